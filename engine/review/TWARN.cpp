/*
 * Puts yes/no questions to one return and reports what looks inconsistent or worth a second look.
 * A test combines entries read straight from the document, figures worked out by the other steps
 * of Engine, and thresholds held in TVaria, and hands its answer to Fire, which records a hit in
 * AnyWarning. No test reads another test's answer, so they can run in any order once the engine is
 * bound. SpouseDocument is null when no spouse's return is open, so tests that need it check it
 * before reading through it. Questions about the spouse's own figures go through OnSpousesReturn,
 * and questions about repeated pages go through AnyItem.
 */
#include "engine/review/TWARN.h"

#include <algorithm>

#include "engine/driver/Brenmor.h"
#include "engine/driver/DeclaredRecords.h"
#include "engine/driver/DocParts.h"
#include "engine/driver/TaxedEntries.h"
#include "model/Utils.h"
#include "rtl/SysUtils.h"

namespace engine {

namespace {

// Stops at the first entry that meets the condition; an empty list gives false. The elements are
// pointers or pointer-like and are dereferenced unchecked, so a list passed here must hold no null
// entry.
template <class List, class F>
bool AnyItem(const List& L, F Meets) {
    for (const auto& item : L)
        if (Meets(*item)) return true;
    return false;
}

// A second engine on the rates of E, bound to the spouse's return with this
// return as its spouse; F reads the spouse's figures from it.
template <class F>
auto OnSpousesReturn(TBrenmor& E, TTaxDocument* Own, TTaxDocument* Spouse, F Read) {
    // This engine lives only for the duration of the call. Read must therefore take out plain
    // values, by its result or into captured variables, and never keep a pointer or reference into
    // the engine.
    TBrenmor spouse(E.TVaria);
    // The two returns swap roles here: the spouse's becomes the document and this one becomes its
    // spouse. Swapping the arguments back would make the tests read this return's own figures
    // again.
    spouse.Bind(Spouse, Own);
    spouse.Reset();
    return Read(spouse);
}

// The lines of a memo joined with line breaks.
std::string Joined(const TStringList& Lines) {
    // The break goes between lines only, so one line comes back unchanged and an empty memo gives
    // an empty string. NoAgentDetails relies on the resulting length, where each break counts as
    // two characters.
    std::string s;
    for (size_t i = 0; i < Lines.size(); ++i) {
        if (i > 0) s += "\r\n";
        s += Lines[i];
    }
    return s;
}

}  // namespace

bool TWARN::MarriedAtStart() const { return Doc().PersonalDetails.StartOfYearStatus == 1; }

bool TWARN::MarriedAtEnd() const { return Doc().PersonalDetails.EndOfYearStatus == 1; }

// A birth date equal to C21 still counts as old enough. An elder date of 0 does not, so the
// allowance tests built on this stay quiet when there is no date to go by.
bool TWARN::ElderOldEnough() const {
    const rtl::TDateTime elder = Engine.TMarried.ElderDateOfBirth();
    return elder > 0 && !(elder > Engine.TVaria.C21);
}

// End status 4, which RecentlyWidowed also tests, counts here beside 1, so someone married only at
// the start or only at the end of the year is covered too. A children's tax credit payable, or
// None not ticked, keeps the test quiet.
bool TWARN::AllocMCA() {
    const int end = Doc().PersonalDetails.EndOfYearStatus;
    return Fire(ElderOldEnough() && (MarriedAtStart() || end == 1 || end == 4) && Engine.TCTC.CreditPayable() == 0 &&
                parts::Married(Doc()).None == 1);
}

// The null check must stay first: the last operand dereferences SpouseDocument, and && stops
// before it when no spouse's return is open.
bool TWARN::BothMCA() {
    return Fire(SpouseDocument && ElderOldEnough() && parts::Married(Doc()).AllToYou == 1 &&
                parts::Married(*SpouseDocument).AllToYou == 1);
}

bool TWARN::NeitherMCA() {
    return Fire(SpouseDocument && ElderOldEnough() && parts::Married(Doc()).AllToSpouse == 1 &&
                parts::Married(*SpouseDocument).AllToSpouse == 1);
}

// Fires only when the spouse's return holds a definite contrary choice. If the spouse's return has
// neither AllToYou nor AllToSpouse set, there is no conflict to report. The early exit also goes
// through Fire, where false leaves AnyWarning as it was.
bool TWARN::HalfMCA() {
    if (!SpouseDocument || !ElderOldEnough()) return Fire(false);
    const TMarriedAll& spouse = parts::Married(*SpouseDocument);
    return Fire(parts::Married(Doc()).DivideEqually == 1 && (spouse.AllToYou == 1 || spouse.AllToSpouse == 1));
}

// The same comparison as HalfMCA with the two returns exchanged. As written, both can fire only if
// a return has DivideEqually set together with one of the other two choices.
bool TWARN::SpouseHalfMCA() {
    if (!SpouseDocument || !ElderOldEnough()) return Fire(false);
    const TMarriedAll& own = parts::Married(Doc());
    return Fire(parts::Married(*SpouseDocument).DivideEqually == 1 && (own.AllToYou == 1 || own.AllToSpouse == 1));
}

// The date is checked for validity before DateOf converts it, and a birth date equal to F15 is
// included. Trading income from self-employment and partnerships is added before the test, so a
// loss in one can cancel a profit in the other: 3000 and -3000 give 0 and no warning.
bool TWARN::PensionContributions() {
    const std::string& born = Doc().PersonalDetails.DateOfBirth;
    return Fire(IsValidDate(born) && DateOf(born) >= Engine.TVaria.F15 &&
                Engine.TSORTINC.SelfEmploymentIncome() + Engine.TSORTINC.PartnershipTradingIncome() > 0 &&
                Engine.TPenCont.TotalPensionRelief() == 0);
}

bool TWARN::TaxAsCouple() { return Fire(MarriedAtStart() && MarriedAtEnd() && !SpouseDocument); }

bool TWARN::RecentlyWidowed() { return Fire(MarriedAtStart() && Doc().PersonalDetails.EndOfYearStatus == 4); }

// Gains must be more than 1000 below C57. If C57 were 7000, gains of 5999 would fire and gains of
// 6000 would not.
bool TWARN::CGTTaxFree() {
    return Fire((Engine.TTAXBANDS.DividendUpperRateTax() > 0 || Engine.TTAXBANDS.SavingsHigherRateTax() > 0) &&
                Engine.TCGT.TotalTaxableGains() < Engine.TVaria.C57 - 1000);
}

bool TWARN::InterestNonTaxpayer() {
    return Fire(Engine.TINTEREST.BanksEtcReceivedNetGross() > 0 && Engine.TTOTTAX.TaxAfterReductions() == 0);
}

bool TWARN::GiftAid() { return Fire(Engine.TTOTTAX.TaxAfterReductions() < Engine.TTOTTAX.TaxAtLeastGiftAidTax()); }

// This return's own tax is tested first, so the second engine is built only when there is capital
// gains tax due here and a spouse's return to compare with.
bool TWARN::HigherCGT() {
    if (!SpouseDocument || !(Engine.TCGTAX.CapitalGainsTaxDue() > 0)) return Fire(false);
    return Fire(OnSpousesReturn(Engine, Document, SpouseDocument,
                                [](TBrenmor& s) { return s.TCGT.TotalTaxableGains() == 0; }));
}

// Higher-rate tax on any of the five kinds of income is enough. Without a spouse's return the test
// fires on that alone; with one open, it fires only if the spouse is left with no tax after
// reductions. Only the status at the start of the year is looked at.
bool TWARN::JointIncome() {
    if (!MarriedAtStart()) return Fire(false);
    const TTAXBANDS& b = Engine.TTAXBANDS;
    const double higher = b.NonSavingsHigherRateTax() + b.SavingsHigherRateTax() + b.DividendUpperRateTax() +
                          b.LumpSumsHigherRateTax() + b.TaxedGainsHigherRateTax();
    if (!(higher > 0)) return Fire(false);
    if (!SpouseDocument) return Fire(true);
    return Fire(OnSpousesReturn(Engine, Document, SpouseDocument,
                                [](TBrenmor& s) { return !(s.TTOTTAX.TaxAfterReductions() > 0); }));
}

// This is not the plain opposite of ElderOldEnough, which is also false for an elder date of 0.
// Here the date must actually lie after C21, so a missing date does not bring up the message.
bool TWARN::NoMCA() {
    return Fire(MarriedAtEnd() && Engine.TMarried.ElderDateOfBirth() > Engine.TVaria.C21 &&
                !parts::TaxCredits(Doc()).TaxCreditChildren.HasChildren());
}

// Uses the date of birth on this return alone, not the elder of the couple as the allowance tests
// do.
bool TWARN::NoMaintenanceDeduction() {
    const std::string& born = Doc().PersonalDetails.DateOfBirth;
    return Fire(IsValidDate(born) && DateOf(born) > Engine.TVaria.C21 &&
                parts::OutOther(Doc()).QualifyingMaintenancePayments > 0);
}

bool TWARN::NationalSavings() { return Fire(parts::Savings(Doc()).NationalSavings.OrdinaryAccount > 0); }

// Amount is cleared before anything else so that every early exit leaves 0 in it. A surplus amount
// already entered, for either allowance, means the transfer has been dealt with on this return and
// ends the test.
bool TWARN::TransferTo(double& Amount) {
    Amount = 0;
    const TMarriedAll& m = parts::Married(Doc());
    if (!SpouseDocument || !MarriedAtEnd() || m.AllToSpouse != 1 || m.AmountOfSurplus != 0 ||
        Doc().Allowances.BlindAllowance.SurplusAmount != 0)
        return Fire(false);
    double spouseAllowance = 0;
    const bool fires = OnSpousesReturn(Engine, Document, SpouseDocument, [&](TBrenmor& s) {
        // Stored whatever the answer is, because the spouse's engine is gone once the call
        // returns; the figure reaches Amount only if the test fires.
        spouseAllowance = s.TRRALLOWS.MarriedCouplesAllowance();
        return s.TSurpOpt.SurplusBlindAndMCA();
    });
    if (fires) Amount = spouseAllowance;
    return Fire(fires);
}

// The giving side of TransferTo, answered from this return's own engine. The spouse's return must
// be open, but none of its figures are read.
bool TWARN::TransferFrom() {
    return Fire(SpouseDocument && MarriedAtEnd() && Engine.TRRALLOWS.MarriedCouplesAllowance() > 0 &&
                parts::Married(Doc()).SpouseHasSurplus != 1 && Engine.TSurpOpt.SurplusBlindAndMCA());
}

bool TWARN::Dividends() {
    // Dividend tax credits are set against the tax and never repaid. They go
    // partly unused when the credits on all the dividends (Lloyd's too) are
    // more than the credits the working sets against the tax: no more than
    // the tax with the annual payments' relief, and none on the dividends
    // the allowances cover, even where other tax is due (the basic-rate tax
    // kept on gift aid). When
    // the non-residence limit is below that tax, its own working holds: the
    // limit's credits against the limit's tax on the income it keeps.
    const TTOTTAX& t = Engine.TTOTTAX;
    // Lloyd's dividends come in as dividend plus credit, so their credit is found by multiplying
    // by C7 before it is added to the other credits.
    double credits = rtl::ExactSum(
        {Engine.TNOTTAX.FullDividendCredits(), rtl::Times(Engine.TLISHARES.TotalDividendsPlusCredit(), Engine.TVaria.C7)});
    double used = t.DividendCreditsSetAgainstTax();
    // Both conditions are needed: a claim whose limit is not below the tax leaves the ordinary
    // figures in place.
    const bool limited = parts::NonResidence(Doc()).ClaimingNonRes == 1 &&
                         Engine.TNONRES.NonResidenceLimit() < t.TaxLessDividendCredits();
    if (limited) {
        // Credits and used are replaced together, since comparing one from the ordinary working
        // with one from the limit would mean nothing. With credits of 50 and a limit's tax of 30,
        // used becomes 30 and the test can fire; with a tax of 70, used is 50 and nothing is left
        // over.
        credits = Engine.TNONRES.DividendCredits();
        used = std::min(credits, Engine.TNONRES.TaxAtLeastGiftAidTax());
    }
    // Both sides are rounded to pence first, so a difference that disappears in rounding, such as
    // 100.001 against 100.00, gives no warning.
    return Fire(Engine.TDIVIDENDS.TotalDividends() > 0 && rtl::RoundPence(credits) > rtl::RoundPence(used));
}

// Covers a spouse with surplus blind allowance but without the combined surplus that TransferTo
// reports, so the two do not both fire. Unlike TransferTo, it does not ask how the married
// couple's allowance was allocated.
bool TWARN::TransBlindTo(double& Amount) {
    Amount = 0;
    if (!SpouseDocument || !MarriedAtEnd() || Doc().Allowances.BlindAllowance.SurplusAmount != 0)
        return Fire(false);
    double surplus = 0;
    const bool fires = OnSpousesReturn(Engine, Document, SpouseDocument, [&](TBrenmor& s) {
        surplus = s.TSurpOpt.SurplusBlindAllowance();
        // State 1 is required here; on the giving side, TransBlindFrom1 and TransBlindFrom2 split
        // states 1 and 2 between them.
        return !s.TSurpOpt.SurplusBlindAndMCA() && s.TSurpOpt.SurplusBlindState() == 1;
    });
    if (fires) Amount = surplus;
    return Fire(fires);
}

// The counterpart of TransferTo for a spouse whose surplus is not the combined one. A blind
// allowance surplus entered on this return does not stop it, because only the married couple's
// relief is in question.
bool TWARN::TransMCATo(double& Amount) {
    Amount = 0;
    const TMarriedAll& m = parts::Married(Doc());
    if (!SpouseDocument || !MarriedAtEnd() || m.AllToSpouse != 1 || m.AmountOfSurplus != 0) return Fire(false);
    double relief = 0;
    const bool fires = OnSpousesReturn(Engine, Document, SpouseDocument, [&](TBrenmor& s) {
        relief = s.TSurpOpt.SurplusMCARelief();
        return !s.TSurpOpt.SurplusBlindAndMCA() && s.TSurpOpt.HasSurplusMCARelief();
    });
    if (fires) Amount = relief;
    return Fire(fires);
}

// Needs no choice of allocation, only that SurpToSpouse is still 0. TransBlindFrom1 asks for state
// 1 instead, so at most one of the pair fires.
bool TWARN::TransBlindFrom2() {
    return Fire(MarriedAtEnd() && Doc().Allowances.BlindAllowance.SurpToSpouse == 0 &&
                !Engine.TSurpOpt.SurplusBlindAndMCA() && Engine.TSurpOpt.SurplusBlindState() == 2);
}

bool TWARN::TransBlindFrom1() {
    const TMarriedAll& m = parts::Married(Doc());
    return Fire(MarriedAtEnd() && m.AllToYou == 1 && m.SpouseHasSurplus == 0 && !Engine.TSurpOpt.SurplusBlindAndMCA() &&
                Engine.TSurpOpt.SurplusBlindState() == 1);
}

// Together with TransferFrom this covers the two cases of SurplusBlindAndMCA, so only one of them
// can fire. This one works without the spouse's return being open.
bool TWARN::TransMCAFrom() {
    return Fire(MarriedAtEnd() && Engine.TRRALLOWS.MarriedCouplesAllowance() > 0 &&
                parts::Married(Doc()).SpouseHasSurplus == 0 && !Engine.TSurpOpt.SurplusBlindAndMCA() &&
                Engine.TSurpOpt.HasSurplusMCARelief());
}

bool TWARN::CollectThroughPAYE() { return Fire(parts::OtherTaxMatters(Doc()).CollectPAYE == 1); }

bool TWARN::BusinessLosses() {
    return Fire(Engine.TSELF.TotalAllowableLosses() + Engine.TPARTPROFIT.TotalAllowableLoss() > 0);
}

// Fires when there are trading losses and Class 4 profits but the three adjustments for losses
// from other businesses add up to 0. With a self-employment loss of 500, chargeable profits of
// 8000, no age exception and no adjustment, it fires; an adjustment of 500 silences it.
bool TWARN::NICAdjustments() {
    const TNICS& n = Engine.TNICS;
    return Fire(n.LloydsLossesFromOtherBusinesses() + n.TotalBusinessLossesFromOtherBusinesses() +
                        n.TotalPartnershipLossesFromOtherBusinesses() ==
                    0 &&
                n.TotalChargeableProfits() > 0 && !n.AgeExceptionApplies() &&
                (Engine.TSELF.TotalAllowableLosses() > 0 || Engine.TPARTPROFIT.TotalAllowableLoss() > 0));
}

bool TWARN::NICCarryForward() {
    return Fire(Engine.TNICS.Class4NICAtRate() > 0 &&
                (Engine.TTST.PartnershipLossesAgainstIncome() > 0 || Engine.TTST.SelfEmploymentLossesAgainstIncome() > 0 ||
                 parts::LloydsDeductions(Doc()).LossOffsetAgainstOtherIncomeForCurrentYear > 0));
}

bool TWARN::ExcessAdjustments() { return Fire(Engine.TNICS.AdjustmentsCarriedForward() > 0); }

bool TWARN::QueryRentARoom() {
    return Fire(parts::Property(Doc()).QualifyRAR == 1 &&
                Engine.TTST.HolidayLettingsFigures() + Engine.TTST.OtherPropertyFigures() > 0);
}

bool TWARN::MinistersExclusions() {
    const TMORIncome& i = parts::Ministers(Doc()).MORIncome;
    return Fire(i.PaidAtRateOfXPerYear == 1 && i.ExcludedItems > 0);
}

// Compares two figures worked out by the engine for the same page, so the lambda captures this
// through the reference capture. A loss equal to the profit is accepted.
bool TWARN::PartnershipLossesWrong() {
    return Fire(AnyItem(parts::PartnershipPages(Doc()), [&](const TIndPartner& p) {
        return Engine.TPARTPROP.TaxableProfit(p) < Engine.TPARTUNTAXED.LossSetAgainstOtherProperty(p);
    }));
}

// Works on the amounts as entered. Uses of 400, 300 and 400 make 1100 and fire against an
// allowable loss of 1000; uses of exactly 1000 do not.
bool TWARN::FurnishedLettingLosses() {
    return Fire(AnyItem(parts::PartnershipPages(Doc()), [](const TIndPartner& p) {
        return p.LossSetAgainstOtherProperty + p.LossSetAgainstOtherIncome + p.LandAndPropertyLossToCarryBack >
               p.LandAndPropertyAllowableLoss;
    }));
}

bool TWARN::PartnershipOverlap() {
    return Fire(AnyItem(parts::PartnershipPages(Doc()), [&](const TIndPartner& p) {
        return Engine.TPARTUNTAXED.UntaxedOtherIncome(p) < Engine.TPARTUNTAXED.OverlapReliefUsed(p);
    }));
}

// The reliefs and charges are added before the comparison, so any positive total on a property
// marked as a chargeable premium is enough. Both conditions must hold for the same property, not
// across two of them.
bool TWARN::ChargeablePremiums() {
    const TForProp& f = Engine.TForProp;
    return Fire(AnyItem(Doc().Income.Foreign.ForeignPropertyList, [&](const TForeignProperty& p) {
        return f.TotalExpenditure(p) + f.PrivateUse(p) + f.BalancingCharges(p) + f.CapitalAllowances(p) +
                       f.WearAndTear(p) + f.LossBroughtForward(p) >
                   0 &&
               f.IsChargeablePremium(p);
    }));
}

bool TWARN::CloggedLosses() {
    const TCGTLoss& l = Doc().CapitalGains.CapitalLosses;
    // Starts from the losses used against income and adds this year's use from each clogged loss,
    // so either source alone can bring up the warning.
    double used = l.UsedAgainstIncome;
    for (const auto& c : l.CGTCloggedLossesList) used += c->UsedThisYear;
    return Fire(used > 0);
}

// Tests the opposite setting of PaidAtRateOfXPerYear from MinistersExclusions, so the two cannot
// fire for the same return.
bool TWARN::MinistersExpenses() {
    return Fire(parts::Ministers(Doc()).MORIncome.PaidAtRateOfXPerYear == 0 &&
                Engine.TMOREXP.TotalExpensesPaidOut() > 0);
}

// Adds up the detailed figures of a business that is marked as not needing them. The test is on
// the total, so a new detail field has to be added to this sum to be noticed.
bool TWARN::FullDetailsNotRequired() {
    return Fire(AnyItem(parts::Businesses(Doc()), [&](const TBusiness& b) {
        return b.BusinessDetails.FullDetailsNotRequired == 1 &&
               Engine.TBUSEXP.DirectCosts(b) + b.BusinessIncome.OtherIncomeProfits + b.BusinessAllowance.GoodsEtc +
                       b.BusinessAllowance.DeductionsFromNetProfit + Engine.TBUSEXP.TotalExpenses(b) +
                       Engine.TBUSEXP.DisallowableExpenses(b) + Engine.TCAPITAL.TotalAllowances(b) +
                       Engine.TCAPITAL.TotalBalancingCharges(b) >
                   0;
    }));
}

// Looks for one business with both a single expenses figure and a breakdown entered.
bool TWARN::BusinessExpenses() {
    return Fire(AnyItem(parts::Businesses(Doc()), [&](const TBusiness& b) {
        return b.BusinessIncome.Expenses > 0 && Engine.TBUSEXP.DirectCosts(b) + Engine.TBUSEXP.TotalExpenses(b) > 0;
    }));
}

// This and NoBusinessExpensesBreakdown stand on opposite sides of the turnover limit, and receipts
// equal to the limit fire neither. With a limit of 15000, receipts of 16000 and no breakdown fire
// here; receipts of 14000 with 200 of itemised expenses fire there.
bool TWARN::BusinessExpensesBreakdown() {
    return Fire(AnyItem(parts::Businesses(Doc()), [&](const TBusiness& b) {
        return Engine.TTURNOVER.ReceiptsForLimitTest(b) > Engine.TTURNOVER.TurnoverLimit(b) &&
               Engine.TBUSEXP.DirectCosts(b) + Engine.TBUSEXP.TotalExpenses(b) == 0;
    }));
}

bool TWARN::NoBusinessExpensesBreakdown() {
    return Fire(AnyItem(parts::Businesses(Doc()), [&](const TBusiness& b) {
        return Engine.TTURNOVER.TurnoverLimit(b) > Engine.TTURNOVER.ReceiptsForLimitTest(b) &&
               Engine.TBUSEXP.DirectCosts(b) + Engine.TBUSEXP.TotalExpenses(b) > 0;
    }));
}

bool TWARN::SelfEmploymentExcessOverlap() {
    return Fire(AnyItem(parts::Businesses(Doc()), [&](const TBusiness& b) {
        const double used = Engine.TSELF.OverlapReliefUsed(b);
        // The second condition matters when the period made a loss: an unused relief of 0 is more
        // than a profit of -500, and would otherwise be reported. PartnershipExcessOverlap has the
        // same guard.
        return used > Engine.TSELF.BasisPeriodProfit(b) && used != 0;
    }));
}

bool TWARN::PartnershipExcessOverlap() {
    return Fire(AnyItem(parts::PartnershipPages(Doc()), [&](const TIndPartner& p) {
        const double used = Engine.TPARTPROFIT.OverlapUsed(p);
        return used > Engine.TPARTPROFIT.ProfitAfterBasisAdjustment(p) && used != 0;
    }));
}

// Overlap relief is questioned only when the business shows neither a valid cessation date nor a
// changed accounting date. A cessation date that is not valid counts as none.
bool TWARN::SelfEmploymentQueryOverlap() {
    return Fire(AnyItem(parts::Businesses(Doc()), [](const TBusiness& b) {
        return b.BusinessAllowance.OverlapReliefUsed > 0 && !IsValidDate(b.BusinessDetails.Ceased) &&
               b.BusinessDetails.AccountingDateChanged == 0;
    }));
}

bool TWARN::LettingJointly() { return Fire(parts::Property(Doc()).PropertiesLetJointly == 1); }

// The itemised costs are summed and reported only when a total has been entered as well.
bool TWARN::RentalExpenses() {
    const TProperty& p = parts::Property(Doc());
    return Fire(p.OPTotal > 0 &&
                p.OPRentRates + p.OPRepairs + p.OPFinanceCharges + p.OPLegalCosts + p.OPServicesCosts + p.OPOtherExpenses >
                    0);
}

bool TWARN::RentalExpensesRentARoom() {
    return Fire(Engine.TOtherRentals.RentARoomExemptAmount() > 0 && Engine.TOtherRentals.TotalExpenses() > 0);
}

bool TWARN::AllowsWearAndTear() {
    return Fire(Engine.TOtherRentals.WearAndTear() > 0 && Engine.TOtherRentals.CapitalAllowances() > 0);
}

bool TWARN::RentARoomMaximum() { return Fire(Engine.TOtherRentals.RentARoomExemptAmount() > Engine.TVaria.B98); }

bool TWARN::OtherIncomeLosses() {
    return Fire(Engine.TAllOthInc.OtherIncomeGross() < Engine.TAllOthInc.LossUsedInTaxYear());
}

bool TWARN::PensionCarryBack() {
    return Fire(Engine.TPenCont.PersonalPensionReliefClaimed() < 0 || Engine.TPenCont.RetirementAnnuityReliefClaimed() < 0);
}

bool TWARN::MaximumVCT() { return Fire(parts::OutOther(Doc()).TotalVentureCapitalTrust > Engine.TVaria.C24); }

bool TWARN::MaximumEIS() { return Fire(parts::OutOther(Doc()).EnterpriseAmount > Engine.TVaria.F24); }

bool TWARN::DirectorNoPay() {
    return Fire(AnyItem(parts::Jobs(Doc()), [&](const TJob& j) {
        return j.JobDirector == 1 && Engine.TAJOB.ReceiptsWithLumpSums(j) == 0;
    }));
}

bool TWARN::CGTIncomeLosses() {
    return Fire(Engine.TCGT.TotalTaxableGains() < Engine.TVaria.C57 && Engine.TCGT.TotalIncomeLossesUsed() > 0);
}

bool TWARN::ExcessOutgoings() {
    return Fire(Engine.TTOTINC.GrossIncomeForAgeTest() - Engine.TTOTINC.DeductionsForAgeTest() < 0);
}

bool TWARN::CTCUserCalculated() {
    const TTaxCreditsAll& t = parts::TaxCredits(Doc());
    return Fire(t.AmountOfCreditYouAreClaiming + t.YourShareOfClaim > 0);
}

// The date is validated before it is converted. A child born on E29 itself is not reported, and
// both OwnChild and ChildLookedAfterAtOwnExpense must be 1 for the birth date to matter.
bool TWARN::CTCNoEligibleChildren() {
    const TTaxCreditsAll& t = parts::TaxCredits(Doc());
    if (!IsValidDate(t.DateOfBirthOfChildClaimedFor)) return Fire(false);
    const rtl::TDateTime born = DateOf(t.DateOfBirthOfChildClaimedFor);
    return Fire(born > 0 && born < Engine.TVaria.E29 && t.OwnChild == 1 && t.ChildLookedAfterAtOwnExpense == 1);
}

bool TWARN::CTCSeparatedInYear() { return Fire(parts::TaxCredits(Doc()).LivingWithPartnerForPartOfTaxYear == 1); }

bool TWARN::CTCLowestIncomeAllocation() { return Fire(parts::TaxCredits(Doc()).CreditAllToPartner == 1); }

// Fires only for a claim strictly between 0 and C29, so neither no claim nor the full amount
// brings up the tip.
bool TWARN::CTCChildTip() {
    const double claimed = Engine.TCTC.CreditClaimed();
    return Fire(parts::TaxCredits(Doc()).ChildLivedWithYouThroughOutTaxYear == 0 && 0 < claimed &&
                claimed < Engine.TVaria.C29);
}

bool TWARN::CTCSurplusBlind() { return Fire(MarriedAtEnd() && Engine.TSurpOpt.SurplusBlindAndChildrensTaxCredit()); }

bool TWARN::CTCSurplus() {
    const TTaxCreditsAll& t = parts::TaxCredits(Doc());
    return Fire(t.LivingWithPartnerThroughoutTaxYear == 1 && Engine.TSurpOpt.HasSurplusChildrensTaxCredit() &&
                t.PartnerToHaveSurplus == 0);
}

bool TWARN::PersonalAllowancesForNonResident() { return Fire(Engine.TALLOWS.NonResidentWithoutAllowances()); }

// Checks four separate lists, and one gain without years in any of them is enough. Writing the
// test as !(years > 0) catches 0 and negative entries alike. For ISAs the gain is the engine's
// figure rather than an entry, which is why that lambda needs this.
bool TWARN::LifeGainsNumberOfYears() {
    const TTaxDocument& d = Doc();
    const TLifeInsurance& l = parts::LifeInsurance(d);
    return Fire(AnyItem(d.Income.Foreign.ForeignOtherIncome.ForeignOtherIncomeLifeInsList,
                        [](const TForeignOtherIncomeLifeIns& g) { return g.AmountOfGain > 0 && !(g.NumberOfYears > 0); }) ||
                AnyItem(l.LifeInsuranceGainsNoTax,
                        [](const TLifeInsuranceGainNoTax& g) { return g.Gain > 0 && !(g.Duration > 0); }) ||
                AnyItem(l.LifeInsuranceGains,
                        [](const TLifeInsuranceGain& g) { return g.Gain > 0 && !(g.Duration > 0); }) ||
                AnyItem(l.LifeInsuranceISAs, [this](const TLifeInsuranceISA& g) {
                    return Engine.TLifeIns.VoidISAGain(g) > 0 && !(g.ISAGainNumYears > 0);
                }));
}

// Each call here and below gathers the entries afresh and picks out one kind of finding. The three
// list functions only build text and leave AnyWarning alone, so the matching bool test must be
// called for the warning to be recorded.
bool TWARN::TaxBeyondIncome() { return Fire(AnyTold(TaxedEntries(Engine, Doc()), TTaxTold::BeyondIncome)); }
bool TWARN::TaxWithoutIncome() { return Fire(AnyTold(TaxedEntries(Engine, Doc()), TTaxTold::WithoutIncome)); }
std::string TWARN::TaxBeyondIncomeList() { return ToldList(TaxedEntries(Engine, Doc()), TTaxTold::BeyondIncome); }
std::string TWARN::TaxWithoutIncomeList() { return ToldList(TaxedEntries(Engine, Doc()), TTaxTold::WithoutIncome); }
bool TWARN::TaxNotAddingUp() { return Fire(AnyTold(TaxedEntries(Engine, Doc()), TTaxTold::NotAddingUp)); }
std::string TWARN::TaxNotAddingUpList() { return ToldList(TaxedEntries(Engine, Doc()), TTaxTold::NotAddingUp); }

bool TWARN::NameMissing() { return Fire(AnyDeclaredWithoutName(Doc())); }

// An address shorter than three characters counts as missing. A memo of two blank lines joins to a
// single line break of two characters and is therefore still treated as empty.
bool TWARN::NoAgentDetails() {
    const TPersonalDetails& p = Doc().PersonalDetails;
    return Fire(Doc().OtherInformation.TaxRefund.NomineeIsAgent == 1 &&
                (p.AgentsName.empty() || Joined(p.AgentsAddress).size() < 3));
}

bool TWARN::CGTDisposalDate() {
    return Fire(AnyItem(Doc().CapitalGains.CGTAssetList, [&](const TCGTAsset& a) {
        // A disposal without a valid date is passed over, not reported as outside the year. Dates
        // equal to C4 or C5 count as inside it.
        if (!IsValidDate(a.DateOfDisposal)) return false;
        const rtl::TDateTime d = DateOf(a.DateOfDisposal);
        return d < Engine.TVaria.C4 || d > Engine.TVaria.C5;
    }));
}

bool TWARN::CTCShareOverLimit() {
    return Fire(Engine.TCTC.CreditClaimed() + parts::TaxCredits(Doc()).AmountOfSurplusYouCanHave > Engine.TVaria.C29);
}

// Requires HigherIncomeHadBy to be 1, while CTCPartnerAndUserHigherRate requires 0, so at most one
// of the two fires.
bool TWARN::CTCPartnerHigherIncome() {
    const TTaxCreditsAll& t = parts::TaxCredits(Doc());
    return Fire(t.HigherIncomeHadBy == 1 && t.PartnerIsLiableToHigherRateTax == 1);
}

bool TWARN::CTCPartnerAndUserHigherRate() {
    return Fire(parts::TaxCredits(Doc()).HigherIncomeHadBy == 0 && Engine.TCTC.HigherRateIncome() > 0 &&
                Engine.TCTC.HasQualifyingChild());
}

}  // namespace engine
