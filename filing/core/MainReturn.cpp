// The main return of the SA100 body: the page flags, savings, pensions,
// gains, other income, reliefs, allowances, the tax calculation, the
// repayment, personal details, further information and the declaration.
#include "engine/driver/Brenmor.h"
#include "engine/driver/DeclaredRecords.h"
#include "filing/core/SA100Body.h"
#include "filing/core/Utils.h"
#include "rtl/SysUtils.h"

namespace fbi::body {

namespace {

// These shorthands hand out references into c.Doc, so nothing is copied and a change of record
// layout is met in one place. They read what was declared; computed figures come from c.E instead.
const TPersonalDetails& PD(TCtx& c) { return c.Doc.PersonalDetails; }
const TTaxRefund& Refund(TCtx& c) { return c.Doc.OtherInformation.TaxRefund; }
const TTaxOtherMatters& Matters(TCtx& c) { return c.Doc.OtherInformation.OtherTaxMatters; }
const TMarriedAll& Married(TCtx& c) { return c.Doc.Allowances.MarriedCouplesAllowance; }
const TBlindAll& Blind(TCtx& c) { return c.Doc.Allowances.BlindAllowance; }
const TTaxCreditsAll& Credits(TCtx& c) { return c.Doc.Allowances.AllowancesTaxCredits; }
const TLifeInsurance& Life(TCtx& c) { return c.Doc.Income.Savings.LifeInsurance; }
const TOutOther& OutOther(TCtx& c) { return c.Doc.Outgoings.OtherOutgoings; }
// The list is asked for afresh on each call and holds plain pointers, so it owns nothing. The
// pension elements, their condition and the pension lines of the further information all take it
// from here, which keeps them agreed on which pensions count and in what order.
std::vector<const TCurrentPension*> CurrentPensions(TCtx& c) { return engine::DeclaredPensions(c.Doc); }

// "Net=... Tax=... Gross=... Deduction=..." of one current pension, as
// declared.
std::string PensionDetails(TCtx& c, const TCurrentPension& p) {
    // Net, tax and gross come from the engine's Declared(), while the deduction is read straight
    // from the pension. The same text is used as an element value and, after "Pension - ", as a
    // line of further information, so a change here shows in both.
    const engine::TNetTaxGross d = c.E.TPENSIONS.Declared(p);
    return "Net=" + FormatMoneyXML(d.Net) + " " + "Tax=" + FormatMoneyXML(d.Tax) + " " + "Gross=" +
           FormatMoneyXML(d.Gross) + " " + "Deduction=" + FormatMoneyXML(p.ExemptAmount);
}

// A gain group's years go out when it is the only life insurance gain:
// no other gain anywhere, one item in its list, and that item's years positive.
template <class List, class Years>
bool OneItem(TCtx& c, const List& L, Years Of) {
    // The order of the tests matters: L[0] is read only once Count() is known to be 1, so an empty
    // list is never indexed. Of picks the field holding the years, as the ISA list names it
    // differently. A single gain of 3 years passes; one of 0 years, or two gains, does not.
    return !HasSeveralLifeGains(c.Doc) && L.Count() == 1 && Of(*L[0]) > 0;
}

// A date of birth goes out (empty when not a date) unless it is a valid
// date later than the rate table's C21.
bool BirthDateSent(TCtx& c, const std::string& Date) {
    // DateOf() is reached only for a valid date. A date equal to C21 is still sent; only a later
    // one is held back.
    return !(IsValidDate(Date) && engine::DateOf(Date) > c.E.TVaria.C21);
}

// As with the other number flags tested here, only 1 means yes, so an answer not given counts as
// no. NomineeBlock() uses this test and its opposite to choose between the agent's details and the
// nominee's.
bool Agent(TCtx& c) { return Refund(c).NomineeIsAgent == 1; }

// The names are relative, so the block can be included under any path. The rows hold no document
// data: each function reads the context it is given, which is why one static copy can serve every
// return.
const TRows& BankBlock() {
    static const TRows rows = {
        Text("NameOfBankOrBuildingSociety", [](TCtx& c) { return Refund(c).BankBuildingSoc; }),
        Stripped("SortCode", [](TCtx& c) { return Refund(c).SortCode; }),
        Stripped("AccountNumber", [](TCtx& c) { return Refund(c).AccountNumber; }),
        Text("NameOfAccountHolder", [](TCtx& c) { return Refund(c).AccountName; }),
        Text("BuildingSocRef", [](TCtx& c) { return Refund(c).BuildingSocRef; }, TWhen::NonBlank),
    };
    return rows;
}

// IAuthorise and NomineeAddress each stand here twice, under opposite conditions, so just one of
// each applies: from the agent's details when the nominee is the agent, otherwise from the
// nominee's own. The block does not ask whether a nominee is paid at all; that test stands on the
// PayToNominee group in front of each use.
const TRows& NomineeBlock() {
    static const TRows rows = {
        Text("AgentsReferenceForYou", [](TCtx& c) { return PD(c).AgentsReference; }, TWhen::If, Agent),
        Text("IAuthorise", [](TCtx& c) { return PD(c).AgentsName; }, TWhen::If, Agent),
        Address("NomineeAddress", [](TCtx& c) -> const TStringList& { return PD(c).AgentsAddress; },
                [](TCtx& c) { return PD(c).AgentsPostCode; }, Agent),
        Text("IAuthorise", [](TCtx& c) { return Refund(c).NomineeName; }, TWhen::If,
             [](TCtx& c) { return !Agent(c); }),
        Address("NomineeAddress", [](TCtx& c) -> const TStringList& { return Refund(c).NomineeAddress; },
                [](TCtx& c) { return Refund(c).NomineePostcode; }, [](TCtx& c) { return !Agent(c); }),
    };
    return rows;
}

// Adds three rows in a fixed order but not the row of the group itself, which each caller adds
// just before the call. It appends to the same vector as add in BuildTable(), so mixing the two
// keeps the rows in the order written.
void AddNetTaxGross(TRows& rows, const std::string& Group, TAmountFn Net, TAmountFn Tax, TAmountFn Gross) {
    rows.push_back(Money(Group + "/Net", Net));
    rows.push_back(Money(Group + "/Tax", Tax));
    rows.push_back(Money(Group + "/Gross", Gross));
}

// Runs before any particular return is looked at: paths are put together here, while every value
// and condition is a function called later with the context. Nothing from a document may therefore
// be read directly in this body. Many of the element names are also box paths in IRMark.cpp;
// renaming one here alone would make FindBox() miss it, and its amount would drop out of the mark
// without an error.
TRows BuildTable() {
    TRows r;
    auto add = [&r](TRow row) { r.push_back(std::move(row)); };

    // The return summary and the pages needed.
    add(Text("FullName", [](TCtx& c) { return rtl::Trim(PD(c).UserName); }));
    add(YesNo("Employment", [](TCtx& c) { return c.E.NeedEmploymentPages(); }));
    add(YesNo("ShareSchemes", [](TCtx& c) { return c.E.NeedShareSchemePages(); }));
    // Lloyd's pages have no question of their own in this table, so needing them also answers yes
    // here.
    add(YesNo("SelfEmployment",
              [](TCtx& c) { return c.E.NeedSelfEmploymentPages() || c.E.NeedLloydsPages(); }));
    add(YesNo("Partnership", [](TCtx& c) { return c.E.NeedPartnershipPages(); }));
    add(YesNo("LandProperty", [](TCtx& c) { return c.E.NeedLandPropertyPages(); }));
    add(YesNo("TaxableIncomeFromOverseas", [](TCtx& c) { return c.E.HasTaxableIncomeFromOverseas(); }));
    add(YesNo("TransferOfAssets", [](TCtx& c) { return c.E.HasTransferOfAssets(); }));
    add(YesNo("TaxCreditReliefClaim", [](TCtx& c) { return c.E.ClaimsTaxCreditRelief(); }));
    add(YesNo("TrustsEtc", [](TCtx& c) { return c.E.NeedTrustsPages(); }));
    add(YesNo("DisposalOfOnlyMainResidence", [](TCtx& c) { return c.E.DisposedOfOnlyMainResidence(); }));
    add(YesNo("DisposalOfAssetsOverLimit", [](TCtx& c) { return c.E.DisposalsOverLimit(); }));
    add(YesNo("ChargeableGainsExemption", [](TCtx& c) { return c.E.GainsOverExemption(); }));
    add(YesNo("NotOrdinarilyResident", [](TCtx& c) { return c.E.NeedNonResidencePages(); }));
    add(YesNo("Step2", [](TCtx& c) { return c.E.NeedSupplementaryPages(); }));

    // Income from UK savings and investments.
    const std::string sav = "IncomeFromUKSavingsAndInvestments";
    add(Group(sav, [](TCtx& c) { return c.E.HasUKSavingsIncome(); }));
    add(Literal(sav + "/Received", "yes"));
    const std::string in = sav + "/Interest";
    add(Group(in, [](TCtx& c) { return c.E.TSORTINC.UKInterest() != 0; }));
    // This is box 10.1 of the mark. Leaving a zero amount out does not alter the mark, as zero
    // times the weight adds nothing, so the NonZero condition can be used on box elements.
    add(Money(in + "/BanksEtcReceivedGross", [](TCtx& c) { return c.E.TINTEREST.BanksEtcReceivedGross(); },
              TWhen::NonZero));
    // The group is judged by its gross figure, the same call that fills its Gross row, so the test
    // and the figure cannot disagree. The unit trust, National Savings and First Option groups
    // follow the same pattern.
    add(Group(in + "/BanksEtcReceivedNet", [](TCtx& c) { return c.E.TINTEREST.BanksEtcReceivedNetGross() != 0; }));
    AddNetTaxGross(r, in + "/BanksEtcReceivedNet", [](TCtx& c) { return c.E.TINTEREST.InterestNetTotal(); },
                   [](TCtx& c) { return c.E.TINTEREST.NetInterestTax(); },
                   [](TCtx& c) { return c.E.TINTEREST.BanksEtcReceivedNetGross(); });
    add(Group(in + "/InterestFromUKAuthorisedUnitTrustsEtc",
              [](TCtx& c) { return c.E.TINTEREST.UnitTrustsEtcGross() != 0; }));
    AddNetTaxGross(r, in + "/InterestFromUKAuthorisedUnitTrustsEtc",
                   [](TCtx& c) { return c.E.TINTEREST.UnitTrustInterestNet(); },
                   [](TCtx& c) { return c.E.TINTEREST.UnitTrustInterestTax(); },
                   [](TCtx& c) { return c.E.TINTEREST.UnitTrustsEtcGross(); });
    add(Group(in + "/NationalSavings", [](TCtx& c) { return c.E.TNATSAV.TaxableAmount() != 0; }));
    add(Money(in + "/NationalSavings/TaxableAmount", [](TCtx& c) { return c.E.TNATSAV.TaxableAmount(); }));
    add(Group(in + "/FirstOption", [](TCtx& c) { return c.E.TNATSAV.FirstOptionGross() != 0; }));
    AddNetTaxGross(r, in + "/FirstOption", [](TCtx& c) { return c.E.TNATSAV.FirstOptionNet(); },
                   [](TCtx& c) { return c.E.TNATSAV.FirstOptionTax(); },
                   [](TCtx& c) { return c.E.TNATSAV.FirstOptionGross(); });
    add(Group(in + "/OtherIncome", [](TCtx& c) { return c.E.TINTEREST.OtherSavings().Any(); }));
    AddNetTaxGross(r, in + "/OtherIncome", [](TCtx& c) { return c.E.TINTEREST.OtherSavingsNet(); },
                   [](TCtx& c) { return c.E.TINTEREST.OtherSavingsTax(); },
                   [](TCtx& c) { return c.E.TINTEREST.OtherIncomeGross(); });
    const std::string dv = sav + "/Dividends";
    // The four terms are the same figures that open the four groups below. A further kind of
    // dividend needs its term in this sum as well as a group of its own, or a return with only
    // that kind would fail the test of the enclosing group.
    add(Group(dv, [](TCtx& c) {
        const engine::TDIVIDENDS& d = c.E.TDIVIDENDS;
        return d.CompanyDividendsGross() + d.UnitTrustDividendsGross() + d.ScripDividendsGross() +
                   d.NonQualifyingAndWrittenOffGross() !=
               0;
    }));
    add(Group(dv + "/DividendsandQualifyingDistributions",
              [](TCtx& c) { return c.E.TDIVIDENDS.CompanyDividendsGross() != 0; }));
    AddNetTaxGross(r, dv + "/DividendsandQualifyingDistributions",
                   [](TCtx& c) { return c.E.TDIVIDENDS.CompanyDividends(); },
                   [](TCtx& c) { return c.E.TDIVIDENDS.CompanyDividendsTaxCredit(); },
                   [](TCtx& c) { return c.E.TDIVIDENDS.CompanyDividendsGross(); });
    add(Group(dv + "/DividendDistributionsFromUKunitTrustEtc",
              [](TCtx& c) { return c.E.TDIVIDENDS.UnitTrustDividendsGross() != 0; }));
    AddNetTaxGross(r, dv + "/DividendDistributionsFromUKunitTrustEtc",
                   [](TCtx& c) { return c.E.TDIVIDENDS.UnitTrustDividends(); },
                   [](TCtx& c) { return c.E.TDIVIDENDS.UnitTrustDividendsTaxCredit(); },
                   [](TCtx& c) { return c.E.TDIVIDENDS.UnitTrustDividendsGross(); });
    add(Group(dv + "/ScripDividends", [](TCtx& c) { return c.E.TDIVIDENDS.ScripDividendsGross() != 0; }));
    AddNetTaxGross(r, dv + "/ScripDividends", [](TCtx& c) { return c.E.TDIVIDENDS.ScripDividends(); },
                   [](TCtx& c) { return c.E.TDIVIDENDS.ScripDividendsNotionalTax(); },
                   [](TCtx& c) { return c.E.TDIVIDENDS.ScripDividendsGross(); });
    add(Group(dv + "/NonQualifyingDistributionsEtcWrittenOff",
              [](TCtx& c) { return c.E.TDIVIDENDS.NonQualifyingAndWrittenOffGross() != 0; }));
    // Net is read from LoansWrittenOff() while Tax and Gross come from the two combined figures,
    // so do not work out one of the three from the other two.
    AddNetTaxGross(r, dv + "/NonQualifyingDistributionsEtcWrittenOff",
                   [](TCtx& c) { return c.E.TDIVIDENDS.LoansWrittenOff(); },
                   [](TCtx& c) { return c.E.TDIVIDENDS.NonQualifyingAndWrittenOffTax(); },
                   [](TCtx& c) { return c.E.TDIVIDENDS.NonQualifyingAndWrittenOffGross(); });

    // UK pensions and social security benefits.
    const std::string pen = "ReceiptOfUKPensionEtc";
    add(Group(pen, [](TCtx& c) { return c.E.HasPensionsOrBenefits(); }));
    add(Literal(pen + "/Received", "yes"));
    const std::string st = pen + "/StatePensionsAndBenefits";
    // The group has no condition of its own. Its seven amounts are boxes 11.1 to 11.7 of the mark,
    // in that order.
    add(Group(st));
    add(Money(st + "/Retirement", [](TCtx& c) { return c.E.TPENSIONS.StatePension(); }));
    add(Money(st + "/Widows", [](TCtx& c) { return c.E.TPENSIONS.WidowsPension(); }));
    add(Money(st + "/WidowedMother", [](TCtx& c) { return c.E.TBENEFITS.WidowedMother(); }));
    add(Money(st + "/IndustrialDeath", [](TCtx& c) { return c.E.TBENEFITS.IndustrialDeath(); }));
    add(Money(st + "/Jobseekers", [](TCtx& c) { return c.E.TBENEFITS.Jobseekers(); }));
    add(Money(st + "/InvalidCare", [](TCtx& c) { return c.E.TBENEFITS.InvalidCare(); }));
    add(Money(st + "/StatutorySickAndMaternityPay", [](TCtx& c) { return c.E.TBENEFITS.StatutorySickAndMaternityPay(); }));
    add(Group(pen + "/TaxableIncapacity", [](TCtx& c) { return c.E.TBENEFITS.Incapacity().Any(); }));
    add(Money(pen + "/TaxableIncapacity/Tax", [](TCtx& c) { return c.E.TBENEFITS.IncapacityTax(); }));
    add(Money(pen + "/TaxableIncapacity/Gross", [](TCtx& c) { return c.E.TBENEFITS.TaxableIncapacity(); }));
    add(Group(pen + "/TotalOtherNonStatePensions", [](TCtx& c) { return c.E.TPENSIONS.OtherPensions().Any(); }));
    AddNetTaxGross(r, pen + "/TotalOtherNonStatePensions", [](TCtx& c) { return c.E.TPENSIONS.OtherPensionsNet(); },
                   [](TCtx& c) { return c.E.TPENSIONS.OtherPensionsTax(); },
                   [](TCtx& c) { return c.E.TPENSIONS.OtherPensionsGross(); });
    add(Money(pen + "/AmountOfDeduction", [](TCtx& c) { return c.E.TPENSIONS.AmountOfDeduction(); }, TWhen::NonZero));
    // The function adds the elements itself, so the name stands both in the path and in the
    // AddChildWithValue() call, and the two must change together. With one pension the condition
    // fails; with three, three elements are written, the first pension included.
    add(Emit(
        pen + "/MoreThanOnePensionDetails",
        [](TXMLObject& Parent, TCtx& c) {
            for (const auto& p : CurrentPensions(c))
                Parent.AddChildWithValue("MoreThanOnePensionDetails", PensionDetails(c, *p));
        },
        [](TCtx& c) { return CurrentPensions(c).size() > 1; }));

    // This total and the NumberOfYears rows below never go out together: OneItem() demands that
    // HasSeveralLifeGains() is false, while this row demands that it is true.
    add(Money(
        "CEGyearsTotal", [](TCtx& c) { return c.E.TTopopt.SlicesInPence(); }, TWhen::If,
        [](TCtx& c) { return HasSeveralLifeGains(c.Doc); }));

    // Gains on UK life insurance policies and refunds. Each group goes out
    // with its gains: a policy that ended within its first year (0 whole
    // years) is declared too; only the number of years is left out.
    const std::string gr = "ReceiptOfGainsOrRefunds";
    add(Group(gr, [](TCtx& c) { return c.E.HasGainsOrRefunds(); }));
    add(Literal(gr + "/Received", "yes"));
    const std::string noTax = gr + "/GainsOnUKlifeInsuranceNoTaxTreatedAsPaid";
    add(Group(noTax, [](TCtx& c) { return c.E.TLifeIns.GainsNoTaxTreatedAsPaid() != 0; }));
    // The value reads item 0, which exists only if the list is not empty. The condition guarantees
    // that, so the two must name the same list and the value must not be asked for when the
    // condition fails. The two rows of years further down are built in the same way.
    add(Whole(
        noTax + "/NumberOfYears", [](TCtx& c) { return double(Life(c).LifeInsuranceGainsNoTax[0]->Duration); },
        TWhen::If,
        [](TCtx& c) { return OneItem(c, Life(c).LifeInsuranceGainsNoTax, [](const auto& g) { return g.Duration; }); }));
    add(Money(noTax + "/Gain", [](TCtx& c) { return c.E.TLifeIns.GainsNoTaxTreatedAsPaid(); }));
    const std::string paid = gr + "/GainsOnUKlifeInsuranceTaxTreatedAsPaid";
    add(Group(paid, [](TCtx& c) { return c.E.TLifeIns.GainsTaxTreatedAsPaid() != 0; }));
    add(Whole(
        paid + "/NumberOfYears", [](TCtx& c) { return double(Life(c).LifeInsuranceGains[0]->Duration); }, TWhen::If,
        [](TCtx& c) { return OneItem(c, Life(c).LifeInsuranceGains, [](const auto& g) { return g.Duration; }); }));
    add(Money(paid + "/Tax", [](TCtx& c) { return c.E.TLifeIns.NotionalTaxOnGains(); }));
    add(Money(paid + "/Gain", [](TCtx& c) { return c.E.TLifeIns.GainsTaxTreatedAsPaid(); }));
    const std::string isa = gr + "/GainsOnVoidIsas";
    // Either figure opens this group, so tax deducted is still declared when the gains come to
    // nothing. The two groups above are judged by their gains alone.
    add(Group(isa, [](TCtx& c) { return c.E.TLifeIns.VoidISAGains() != 0 || c.E.TLifeIns.VoidISATaxDeducted() != 0; }));
    add(Whole(
        isa + "/NumberOfYears", [](TCtx& c) { return double(Life(c).LifeInsuranceISAs[0]->ISAGainNumYears); },
        TWhen::If,
        [](TCtx& c) { return OneItem(c, Life(c).LifeInsuranceISAs, [](const auto& g) { return g.ISAGainNumYears; }); }));
    add(Money(isa + "/Tax", [](TCtx& c) { return c.E.TLifeIns.VoidISATaxDeducted(); }));
    add(Money(isa + "/Gain", [](TCtx& c) { return c.E.TLifeIns.VoidISAGains(); }));
    add(Money(gr + "/CorrespondingDeficiencyRelief", [](TCtx& c) { return Life(c).DeficiencyRelief; }, TWhen::Positive));
    add(Group(gr + "/SurplusAVCRefunds", [](TCtx& c) { return c.E.TLifeIns.SurplusAVCRefund().Any(); }));
    AddNetTaxGross(r, gr + "/SurplusAVCRefunds", [](TCtx& c) { return c.E.TLifeIns.SurplusAVCRefundNet(); },
                   [](TCtx& c) { return c.E.TLifeIns.SurplusAVCRefundTax(); },
                   [](TCtx& c) { return c.E.TLifeIns.SurplusAVCRefundGross(); });

    // Any other income.
    const std::string oi = "ReceiptOfAnyOtherIncomeEtc";
    add(Group(oi, [](TCtx& c) { return c.E.HasOtherIncome(); }));
    add(Literal(oi + "/Received", "yes"));
    add(Group(oi + "/OtherIncome", [](TCtx& c) { return c.E.TAllOthInc.OtherIncome().Any(); }));
    AddNetTaxGross(r, oi + "/OtherIncome", [](TCtx& c) { return c.E.TAllOthInc.OtherIncomeNet(); },
                   [](TCtx& c) { return c.E.TAllOthInc.OtherIncomeTax(); },
                   [](TCtx& c) { return c.E.TAllOthInc.OtherIncomeGross(); });
    // The losses brought and carried forward are sent as declared. Only the losses used this year
    // are worked out by the engine, and only they enter the mark, as box 13.5.
    add(Money(oi + "/LossesBroughtForward", [](TCtx& c) { return c.Doc.Income.OtherIncome.LossBroughtForward; }));
    add(Money(oi + "/LossesUsedThisYear", [](TCtx& c) { return c.E.TAllOthInc.LossesUsedThisYear(); }));
    add(Money(oi + "/LossesCarriedForward", [](TCtx& c) { return c.Doc.Income.OtherIncome.LossSustainedInTaxYear; }));

    // Relief for pension contributions.
    const std::string pr = "ReliefForPensionContributions";
    add(Group(pr, [](TCtx& c) { return c.E.ClaimsPensionRelief(); }));
    add(Literal(pr + "/Claim", "yes"));
    const std::string rac = pr + "/RetirementAnnuityContracts";
    add(Group(rac));
    add(Money(rac + "/PaymentsMade", [](TCtx& c) { return c.E.TPenCont.RetirementAnnuityPaymentsMade(); }));
    add(Money(rac + "/PaymentsUsedInEarlierYears", [](TCtx& c) { return c.E.TPenCont.RetirementAnnuityPaymentsUsed(); }));
    add(Money(rac + "/PaymentsToBeCarriedBack",
              [](TCtx& c) { return c.E.TPenCont.RetirementAnnuityPaymentsCarriedBack(); }));
    add(Money(rac + "/PaymentsBroughtBack", [](TCtx& c) { return c.E.TPenCont.RetirementAnnuityPaymentsBroughtBack(); }));
    add(Money(rac + "/ReliefClaimed", [](TCtx& c) { return c.E.TPenCont.RetirementAnnuityReliefClaimed(); }));
    const std::string se = pr + "/SelfEmployedContributionsToPersonalPension";
    add(Group(se));
    add(Money(se + "/PaymentsMade", [](TCtx& c) { return c.E.TPenCont.PersonalPensionPaymentsMade(); }));
    add(Money(se + "/PaymentsCarriedBack", [](TCtx& c) { return c.E.TPenCont.PersonalPensionPaymentsCarriedBack(); }));
    add(Money(se + "/PaymentsBroughtBack", [](TCtx& c) { return c.E.TPenCont.PersonalPensionPaymentsBroughtBack(); }));
    add(Money(se + "/ReliefClaimed", [](TCtx& c) { return c.E.TPenCont.PersonalPensionReliefClaimed(); }));
    const std::string ee = pr + "/EmployeeContributionsToPersonalPension";
    add(Group(ee));
    // Of all the amounts in the pension relief section, only this one and the next enter the mark,
    // as boxes 14.10 and 14.11.
    add(Money(ee + "/ContributionsNotDeducted", [](TCtx& c) { return c.E.TPenCont.ContributionsNotDeducted(); }));
    add(Money(ee + "/GrossPaymentsMade", [](TCtx& c) { return c.E.TPenCont.GrossPaymentsMade(); }));

    // Other reliefs.
    const std::string rl = "ClaimForFollowingReliefs";
    add(Group(rl, [](TCtx& c) { return c.E.ClaimsOtherReliefs(); }));
    add(Literal(rl + "/Claim", "yes"));
    // The twelve amounts from here on are boxes 15.1 to 15.12 of the mark, in order. Some are
    // taken as declared and others from the engine, so look at the source of each one before
    // changing how a relief is worked out.
    add(Money(rl + "/InterestOnQualifyingLoans", [](TCtx& c) { return c.E.TTOTINC.QualifyingLoanInterest(); }));
    add(Money(rl + "/AlimonyPayments", [](TCtx& c) { return c.E.TRRALLOWS.MaintenanceRelief(); }));
    add(Money(rl + "/VentureCapitalTrusts", [](TCtx& c) { return OutOther(c).TotalVentureCapitalTrust; }));
    add(Money(rl + "/EnterpriseInvestmentSchemes", [](TCtx& c) { return OutOther(c).EnterpriseAmount; }));
    add(Money(rl + "/GiftAid", [](TCtx& c) { return c.E.TOthouts.GiftAidPayments(); }));
    add(Money(rl + "/OneOffPayments", [](TCtx& c) { return OutOther(c).OneOffCharitablePaymentsIncluded; }));
    add(Money(rl + "/GiftsToCharities", [](TCtx& c) { return c.E.TTOTINC.GiftsOfInvestments(); }));
    add(Money(rl + "/PostCessationExpensesEtc", [](TCtx& c) { return c.E.TOthouts.PostCessationExpenses(); }));
    add(Money(rl + "/Annuities", [](TCtx& c) { return c.E.TTOTINC.QualifyingAnnuityPayments(); }));
    // The element name and the source differ: this one carries DeathBenefitRelief(). The name is
    // part of the path of box 15.10, so it cannot be brought into line with the source here alone.
    add(Money(rl + "/PaymentsToATradeUnion", [](TCtx& c) { return c.E.TTOTINC.DeathBenefitRelief(); }));
    add(Money(rl + "/WidowsAndOrphans", [](TCtx& c) { return c.E.TOthouts.WidowsAndOrphansRelief(); }));
    add(Money(rl + "/ReliefOnRedemptionOfBonusSharesEtc", [](TCtx& c) { return c.E.TOthouts.DistributionsOnRedemption(); }));

    // Allowances. The married couple's allowance and the children's tax
    // credit exclude each other by the child's date of birth.
    const std::string al = "ClaimFollowingAllowances";
    add(Group(al, [](TCtx& c) { return c.E.ClaimsAllowances(); }));
    add(Literal(al + "/Claim", "yes"));
    const std::string bl = al + "/BlindPersonsAllowance";
    // A valid date or a named authority is enough to open the group. The date row therefore has a
    // Valid condition of its own, for the case where only the authority was given.
    add(Group(bl, [](TCtx& c) {
        return IsValidDate(Blind(c).DateOfRegistration) || !rtl::Trim(Blind(c).NameOfAuthority).empty();
    }));
    add(Date(bl + "/DateOfRegistration", [](TCtx& c) { return Blind(c).DateOfRegistration; }, TWhen::Valid));
    add(Text(bl + "/LocalAuthority", [](TCtx& c) { return Blind(c).NameOfAuthority; }));
    const std::string mca = al + "/MarriedCouplesAllowance";
    // The same field decides both claims: with a valid date for the child the tax credit group
    // below applies, and without one this group does, provided the engine finds that the allowance
    // is due. A text that is not a valid date counts as no child.
    add(Group(mca, [](TCtx& c) {
        return !IsValidDate(Credits(c).DateOfBirthOfChildClaimedFor) && c.E.TRRALLOWS.QualifiesForMCA();
    }));
    add(Date(mca + "/DateOfBirth", [](TCtx& c) { return PD(c).DateOfBirth; }, TWhen::If,
             [](TCtx& c) { return BirthDateSent(c, PD(c).DateOfBirth); }));
    add(Date(mca + "/SpousesDateOfBirth", [](TCtx& c) { return PD(c).SpouseDateOfBirth; }, TWhen::If,
             [](TCtx& c) { return BirthDateSent(c, PD(c).SpouseDateOfBirth); }));
    const std::string man = mca + "/MCAman";
    // This test and the one on MCAwoman are exact opposites, so one of the two groups always
    // applies. Any value of Male other than 1, an unanswered one included, leads to MCAwoman.
    add(Group(man, [](TCtx& c) { return PD(c).Male == 1; }));
    add(Text(man + "/WifesFullName", [](TCtx& c) { return Married(c).SpouseName; }, TWhen::NonBlank));
    add(Date(man + "/DateOfMarriage", [](TCtx& c) { return Married(c).DateOfMarriage; }, TWhen::Valid));
    add(Flag(man + "/SharedMCA", [](TCtx& c) { return Married(c).DivideEqually; }));
    add(Flag(man + "/MCAtoWife", [](TCtx& c) { return Married(c).AllToSpouse; }));
    add(Date(man + "/DateOfBirthOfFormerWife", [](TCtx& c) { return Married(c).DateOfBirthOfPreviousWife; },
             TWhen::Valid));
    const std::string woman = mca + "/MCAwoman";
    add(Group(woman, [](TCtx& c) { return PD(c).Male != 1; }));
    add(Flag(woman + "/SharedMCA", [](TCtx& c) { return Married(c).DivideEqually; }));
    // Both this row and MCAtoWife say that the wife gets the whole allowance. On the husband's
    // return that is AllToSpouse, on the wife's own return AllToYou, so the two fields must not be
    // made the same.
    add(Flag(woman + "/MCAallocatedToWife", [](TCtx& c) { return Married(c).AllToYou; }));
    add(Text(woman + "/HusbandsFullName", [](TCtx& c) { return Married(c).SpouseName; }, TWhen::NonBlank));
    add(Date(woman + "/DateOfMarriage", [](TCtx& c) { return Married(c).DateOfMarriage; }, TWhen::Valid));
    const std::string ctc = al + "/ChildTaxCredit";
    add(Group(ctc, [](TCtx& c) { return IsValidDate(Credits(c).DateOfBirthOfChildClaimedFor); }));
    add(Date(ctc + "/BirthDateOfChildUnder16", [](TCtx& c) { return Credits(c).DateOfBirthOfChildClaimedFor; },
             TWhen::Valid));
    add(Text(ctc + "/OwnChildOrOwnExpense", [](TCtx& c) {
        return std::string(Credits(c).OwnChild == 1 || Credits(c).ChildLookedAfterAtOwnExpense == 1 ? "yes" : "no");
    }));
    add(Flag(ctc + "/ChildLivedWithYouThroughoutYear",
             [](TCtx& c) { return Credits(c).ChildLivedWithYouThroughOutTaxYear; }));
    add(Money(ctc + "/AgreedShareOfCTC", [](TCtx& c) { return Credits(c).AmountOfCreditYouAreClaiming; },
              TWhen::NonZero));
    add(Text(ctc + "/PartnersSurname", [](TCtx& c) { return Credits(c).PartnersSurname; }, TWhen::NonBlank));
    add(Text(ctc + "/PartnersNINO", [](TCtx& c) { return Credits(c).PartnersNINumber; }, TWhen::NonBlank));
    // This row and the next are opposites taken from one field, so exactly one of them says yes: 0
    // gives "yes" here and "no" for the partner, and any other value the reverse.
    add(Text(ctc + "/HigherIncome",
             [](TCtx& c) { return std::string(Credits(c).HigherIncomeHadBy == 0 ? "yes" : "no"); }));
    add(Text(ctc + "/PartnerHigherIncome",
             [](TCtx& c) { return std::string(Credits(c).HigherIncomeHadBy == 0 ? "no" : "yes"); }));
    add(YesNo(ctc + "/HigherRateTax", [](TCtx& c) { return c.E.TCTC.HigherRateTax(); }));
    // The higher rate question comes first: a taxpayer for whom HigherRateTax() is true gets "no"
    // here even if ClaimAll() is true.
    add(YesNo(ctc + "/IclaimAllCTC", [](TCtx& c) { return !c.E.TCTC.HigherRateTax() && c.E.TCTC.ClaimAll(); }));
    add(YesNo(ctc + "/SeparateClaimsForHalfCTC", [](TCtx& c) { return c.E.TCTC.SeparateClaimsForHalf(); }));
    add(YesNo(ctc + "/PartnerClaimsAllCTC", [](TCtx& c) { return c.E.TCTC.PartnerClaimsAll(); }));
    add(Money(ctc + "/ClaimingShareOfCTC", [](TCtx& c) { return c.E.TCTC.ClaimingShare(); }, TWhen::NonZero));
    const std::string tr = al + "/TransferOfSurplusAllowances";
    // Three amounts and six flags are tested, and they are just the values that the rows of this
    // group read. A new row needs its source added here too, or a return with only that value
    // would not open the group.
    add(Group(tr, [](TCtx& c) {
        return c.E.TALLOWS.BlindPersonsSurplus() != 0 || c.E.TRRALLOWS.MCASurplus() != 0 ||
               Credits(c).AmountOfSurplusYouCanHave != 0 || Married(c).SpouseHasSurplus == 1 ||
               Blind(c).SurpToSpouse == 1 || Married(c).UserHasSurplus == 1 || Blind(c).SurpToUser == 1 ||
               Credits(c).UserToHaveSurplus == 1 || Credits(c).PartnerToHaveSurplus == 1;
    }));
    add(Text(tr + "/SpouseToHaveUnusedAllowances", [](TCtx& c) {
        return std::string(Married(c).SpouseHasSurplus == 1 || Blind(c).SurpToSpouse == 1 ? "yes" : "no");
    }));
    add(Text(tr + "/WantToHaveYourSpousesUnusedAllowances", [](TCtx& c) {
        return std::string(Married(c).UserHasSurplus == 1 || Blind(c).SurpToUser == 1 ? "yes" : "no");
    }));
    add(Flag(tr + "/WantToHavePartnersUnusedCTC", [](TCtx& c) { return Credits(c).UserToHaveSurplus; }));
    add(Flag(tr + "/SurplusCTCtransferedToPartner", [](TCtx& c) { return Credits(c).PartnerToHaveSurplus; }));
    // The three surplus amounts go out only if CalculateTax is 1, but the group's own test does
    // not look at it. A blind person's surplus alone thus opens the group even when CalculateTax
    // is 0, with the yes and no answers in it and no amount.
    const TPredFn calculates = [](TCtx& c) { return Matters(c).CalculateTax == 1; };
    add(Money(tr + "/BlindPersonsSurplus", [](TCtx& c) { return c.E.TALLOWS.BlindPersonsSurplus(); }, TWhen::If,
              calculates));
    add(Money(tr + "/MarriedCouplesSurplus", [](TCtx& c) { return c.E.TRRALLOWS.MCASurplus(); }, TWhen::If,
              calculates));
    add(Money(tr + "/SurplusCTC", [](TCtx& c) { return Credits(c).AmountOfSurplusYouCanHave; }, TWhen::If,
              calculates));

    add(YesNo("StudentLoanLiable", [](TCtx& c) { return c.E.StudentLoanLiable(); }));

    // The tax calculation.
    const std::string ir = "IRToCalculateYourTax";
    add(Group(ir));
    // The answer is fixed, as the tax figures that follow are the program's own. The eight amounts
    // in this group are boxes 18.1 to 18.8 of the mark, 18.2A among them and no 18.7; the question
    // about payments on account takes no part.
    add(Literal(ir + "/IRtoCalculate", "no"));
    add(Money(ir + "/UnpaidTaxIncludedInPAYEcode", [](TCtx& c) { return c.E.TSUM.UnpaidTaxInPAYECode(); }));
    add(Money(ir + "/TaxIncludedInLaterYearsCode", [](TCtx& c) { return c.E.TSUM.TaxCodedInLaterYears(); }));
    add(Money(ir + "/StudentLoanRepaymentDue", [](TCtx& c) { return c.E.TSUM.StudentLoanRepaymentDue(); },
              TWhen::NonZero));
    add(Money(ir + "/TotalTaxDue", [](TCtx& c) { return c.E.TSUM.TotalTaxDue(); }));
    add(Money(ir + "/TaxDueForEarlierYears", [](TCtx& c) { return c.E.TSUM.TaxDueForEarlierYears(); }));
    add(Money(ir + "/OverpaidTaxForEarlierYears", [](TCtx& c) { return c.E.TSUM.TaxOverpaidForEarlierYears(); },
              TWhen::NonZero));
    add(Money(ir + "/FirstPaymentOnAccount", [](TCtx& c) { return c.E.TPAY.FirstPaymentOnAccount(); }));
    add(YesNo(ir + "/ClaimToReduceYourPaymentsOnAccount", [](TCtx& c) { return c.E.TPAY.ClaimsReducedPayments(); }));
    add(Money(ir + "/ReclaimingTaxNow", [](TCtx& c) { return c.E.TCarryBack.TaxReclaimedNow(); }, TWhen::Positive));

    // The repayment. A bank account sent both for another person and for a
    // nominee's account is written once.
    const std::string cr = "ClaimRepayment";
    add(Group(cr));
    add(YesNo(cr + "/Claim", [](TCtx& c) { return c.E.ClaimsRepayment(); }));
    const std::string pd = cr + "/PayDirectly";
    // Both this group and PayByCheque depend on ClaimsRepayment(), so a destination left over in
    // the document has no effect when nothing is claimed.
    add(Group(pd, [](TCtx& c) {
        return c.E.ClaimsRepayment() && (Refund(c).SentToOther == 1 || Refund(c).SentToNomineeAccount == 1);
    }));
    const TPredFn toOther = [](TCtx& c) { return Refund(c).SentToOther == 1; };
    const TPredFn toNomineeAccount = [](TCtx& c) { return Refund(c).SentToNomineeAccount == 1; };
    add(Literal(pd + "/YourBankOrBuildingSoc", "yes", toOther));
    add(Include(pd, BankBlock(), toOther));
    // The mark depends on this element: TMark::Visit() doubles the whole total when it reads "yes"
    // here. Its name, its text and its condition must therefore stay in step with IRMark.cpp.
    add(Literal(pd + "/NomineesBankOrBuildingSoc", "yes", toNomineeAccount));
    add(Group(pd + "/PayToNominee", toNomineeAccount));
    add(Include(pd + "/PayToNominee", NomineeBlock()));
    // The two conditions for the bank block cannot both hold. With SentToOther at 1 it is written
    // above, before the nominee's details, whether or not SentToNomineeAccount is set too; with
    // only SentToNomineeAccount at 1 it is written here, after them.
    add(Include(pd, BankBlock(),
                [](TCtx& c) { return Refund(c).SentToNomineeAccount == 1 && Refund(c).SentToOther != 1; }));
    const std::string pc = cr + "/PayByCheque";
    add(Group(pc, [](TCtx& c) {
        return c.E.ClaimsRepayment() && (Refund(c).SentToYou == 1 || Refund(c).SentToNominee == 1);
    }));
    const TPredFn toYou = [](TCtx& c) { return Refund(c).SentToYou == 1; };
    // The group needs SentToYou or SentToNominee, so within it not being sent to you means being
    // sent to the nominee. If both are set, the taxpayer wins and no nominee is written.
    const TPredFn notToYou = [](TCtx& c) { return Refund(c).SentToYou != 1; };
    add(Literal(pc + "/RepaymentSentToYou", "yes", toYou));
    add(Literal(pc + "/RepaymentToNominee", "yes", notToYou));
    add(Group(pc + "/PayToNominee", notToYou));
    add(Include(pc + "/PayToNominee", NomineeBlock()));

    add(Group("TaxRefunded", [](TCtx& c) { return c.E.HasTaxRefunded(); }));
    add(Literal("TaxRefunded/Refunded", "yes"));
    add(Money("TaxRefunded/Amount", [](TCtx& c) { return c.E.TSUM.TaxRefunded(); }));
    add(Literal("AreYourDetailsWrong", "yes", [](TCtx& c) { return PD(c).IncorrectDetails == 1; }));

    // Personal details.
    const std::string op = "OtherPersonalDetails";
    add(Group(op));
    // The return type is spelled out because a lambda without it would return a copy of the list;
    // with it, the document's own list is handed on.
    add(Address(op + "/TaxPayerAddress", [](TCtx& c) -> const TStringList& { return PD(c).Address; },
                [](TCtx& c) { return PD(c).PostCode; }));
    // Any name that is not empty counts, even one made of blanks. This asks whether there is an
    // agent at all, whereas Agent() asks whether the agent is the nominee for the repayment.
    const TPredFn hasAgent = [](TCtx& c) { return !PD(c).AgentsName.empty(); };
    add(Text(op + "/AgentsName", [](TCtx& c) { return PD(c).AgentsName; }, TWhen::If, hasAgent));
    add(Address(op + "/AgentsAddress", [](TCtx& c) -> const TStringList& { return PD(c).AgentsAddress; },
                [](TCtx& c) { return PD(c).AgentsPostCode; }, hasAgent));
    add(Text(op + "/MaritalStatus", [](TCtx& c) {
        static const char* const codes[] = {"S", "M", "SE", "D", "W"};
        // The status is an index into codes, so 0 gives "S" and 4 gives "W". The range test keeps
        // any other number from reading outside the array and gives an empty text instead. A new
        // status needs both a code and a wider range.
        const int s = PD(c).EndOfYearStatus;
        return std::string(s >= 0 && s <= 4 ? codes[s] : "");
    }));
    add(Date(op + "/DateOfBirth", [](TCtx& c) { return PD(c).DateOfBirth; }));
    add(Text(op + "/NINO", [](TCtx& c) { return PD(c).NINumber; }, TWhen::NonBlank));

    // Further information.
    const std::string fi = "FurtherInformation";
    add(Group(fi));
    // The question is put in the negative, so the answer is turned round: a CollectPAYE of 0 gives
    // "yes", and any other value "no".
    add(Text(fi + "/DoNotWantToPayThroughTaxCoding",
             [](TCtx& c) { return std::string(Matters(c).CollectPAYE == 0 ? "yes" : "no"); }));
    add(Flag(fi + "/TaxReturnContainsProvisionalFigures", [](TCtx& c) { return Matters(c).ProvisionalFigures; }));
    add(Flag(fi + "/ReliefClaimedNowForCertainLosses",
             [](TCtx& c) { return c.Doc.OtherInformation.ClaimingReliefForTradingOrCapitalLosses; }));
    add(Flag(fi + "/PostCessationReceiptsEtc", [](TCtx& c) { return Matters(c).ThreeReliefs; }));
    add(Group(fi + "/AdditionalInformation"));
    // The order of the lines is set here: the taxpayer's own text first, then the extra reliefs,
    // then the pensions. The wrapping and cutting settings in the context are passed on for the
    // free text alone; the added lines go out at their full length.
    add(Emit(fi + "/AdditionalInformation/Line", [](TXMLObject& Info, TCtx& c) {
        AddFreeText(Info, Matters(c).AddInfo, c.WrapLines, c.CutTexts);
        if (Matters(c).ExtraRelief > 0)
            Info.AddChildWithValue("Line", "Extra reliefs being claimed (re 23.5) = " + FormatMoneyXML(Matters(c).ExtraRelief));
        const std::vector<const TCurrentPension*> pensions = CurrentPensions(c);
        // Takes effect from three pensions on and starts at index 1, leaving out the first. Three
        // pensions thus give two lines here, besides the three MoreThanOnePensionDetails elements,
        // while two pensions give none.
        if (pensions.size() > 2)
            for (size_t i = 1; i < pensions.size(); ++i)
                Info.AddChildWithValue("Line", "Pension - " + PensionDetails(c, *pensions[i]));
    }));

    // The declaration of someone signing for the taxpayer.
    const std::string de = "Declaration";
    // PersonalRep both opens the declaration and is sent as the capacity, so someone signing for
    // the taxpayer must state one. The signer's name alone does not bring the section out.
    add(Group(de, [](TCtx& c) { return !PD(c).PersonalRep.empty(); }));
    add(Text(de + "/Capacity", [](TCtx& c) { return PD(c).PersonalRep; }));
    add(Text(de + "/NameOfPersonYouAreSigningFor", [](TCtx& c) { return PD(c).UserName; }));
    const std::string tp = de + "/NameAndAddressOfThirdPartySigner";
    add(Group(tp));
    add(Text(tp + "/NameOfThirdPartySigner", [](TCtx& c) { return PD(c).SignerSignatory; }));
    add(Address(tp + "/AddressOfThirdPartySigner", [](TCtx& c) -> const TStringList& { return PD(c).SignerAddress; },
                [](TCtx& c) { return PD(c).SignerPostCode; }));
    return r;
}

}  // namespace

// The table is built on the first call and shared by later ones, so callers get a reference that
// stays good until the program ends. Anything that varies from one return to the next has to be
// read inside the rows' functions, since BuildTable() does not run again.
const TRows& MainReturnRows() {
    static const TRows rows = BuildTable();
    return rows;
}

}  // namespace fbi::body
