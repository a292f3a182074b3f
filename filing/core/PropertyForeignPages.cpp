// The land and property, trusts, non-residence and foreign pages of the
// SA100 body.
#include <cmath>

#include "engine/driver/Brenmor.h"
#include "engine/driver/DeclaredRecords.h"
#include "filing/core/SA100Body.h"
#include "filing/core/Utils.h"
#include "rtl/SysUtils.h"

namespace fbi::body {

namespace {

// These accessors return const references into the document held by the context, so nothing is
// copied and a row can't change the return it reads. The row lambdas capture nothing and reach
// their data through the context they are given, which is why one table can serve different
// returns.
const TProperty& Prop(TCtx& c) { return c.Doc.Income.Property; }
const TOtherIncome& Other(TCtx& c) { return c.Doc.Income.OtherIncome; }
const TNonResidence& NR(TCtx& c) { return c.Doc.PersonalDetails.NonResidence; }
const TForeign& For(TCtx& c) { return c.Doc.Income.Foreign; }
const TForeignOtherIncomeLifeInsList& ForeignLife(TCtx& c) {
    return For(c).ForeignOtherIncome.ForeignOtherIncomeLifeInsList;
}

// Appends one money row per pair, in list order, and gives them all the same When and Cond. Parent
// "OtherProperty/TaxAdjustments" with name "WearAndTear" makes the path
// "OtherProperty/TaxAdjustments/WearAndTear". The parent's own group row is not added here, so
// callers push that themselves.
void AddRows(TRows& r, const std::string& Parent, std::initializer_list<std::pair<const char*, TAmountFn>> Rows,
             TWhen When = TWhen::Always, TPredFn Cond = nullptr) {
    for (const auto& [name, fn] : Rows) r.push_back(Money(Parent + "/" + name, fn, When, Cond));
}

std::string YesNoText(bool b) { return b ? "yes" : "no"; }

// ---------------------------------------------------------------- land and property

// An expense entered only as a total: the single expenses hold a blank and
// the total goes in the last one.
std::string Expense(double Total, double Amount) { return Total > 0 ? std::string(" ") : FormatMoneyXML(Amount); }

// Builds the rows in the order they are pushed, holiday lettings before other property. Figures
// come from two places: c.E gives the values the engine works out, and Prop(c) gives the amounts
// as entered. Keep that choice when changing a row, since the two need not be equal.
TRows PropertyTable() {
    TRows r;
    auto add = [&r](TRow row) { r.push_back(std::move(row)); };
    add(Flag("ClaimingRentARoomRelief", [](TCtx& c) { return Prop(c).QualifyRAR; }));
    add(Text("FromFurnishedHolidayLettings", [](TCtx& c) {
        const TProperty& p = Prop(c);
        // The answer is taken from the fourteen entered amounts and not from engine figures. They
        // are added up and compared with 0 once, so a single entry of 50 with the rest at 0 gives
        // "yes", and all zeros give "no".
        return YesNoText(p.FHIncome + p.FHTotal + p.FHRentRates + p.FHRepairs + p.FHFinanceCharges + p.FHLegalCosts +
                             p.FHServicesCosts + p.FHOtherExpenses + p.FHPrivateUse + p.FHBalancingCharges +
                             p.FHCapitalAllowances + p.FHLossOffsetTotalIncome + p.FHLossCarriedBack +
                             p.FHLossOffsetOther >
                         0);
    }));
    const std::string fh = "FurnishedHolidayLettings";
    add(Group(fh));
    add(Money(fh + "/Income", [](TCtx& c) { return c.E.THOLLETS.Income(); }));
    add(Group(fh + "/Expenses"));
    // FHTotal decides how the whole expense block is filled. With FHTotal 1200, this row and the
    // next four hold one space and OtherExpenses holds 1200. With FHTotal 0 and FHRentRates 300,
    // this row holds 300 and OtherExpenses falls back to FHOtherExpenses.
    add(Text(fh + "/Expenses/RentsEtc", [](TCtx& c) { return Expense(Prop(c).FHTotal, Prop(c).FHRentRates); }));
    add(Text(fh + "/Expenses/RepairsEtc", [](TCtx& c) { return Expense(Prop(c).FHTotal, Prop(c).FHRepairs); }));
    add(Text(fh + "/Expenses/FinanceEtc", [](TCtx& c) { return Expense(Prop(c).FHTotal, Prop(c).FHFinanceCharges); }));
    add(Text(fh + "/Expenses/LegalAndProfessionalCosts",
             [](TCtx& c) { return Expense(Prop(c).FHTotal, Prop(c).FHLegalCosts); }));
    add(Text(fh + "/Expenses/CostOfServicesProvided",
             [](TCtx& c) { return Expense(Prop(c).FHTotal, Prop(c).FHServicesCosts); }));
    // This is the last single expense, so it does not go through Expense: a blank here would lose
    // the total that the other rows leave out. The test must stay the same as in Expense, Total >
    // 0, or the total could be missing or stand beside the single amounts.
    add(Text(fh + "/Expenses/OtherExpenses", [](TCtx& c) {
        return FormatMoneyXML(Prop(c).FHTotal > 0 ? Prop(c).FHTotal : Prop(c).FHOtherExpenses);
    }));
    add(Money(fh + "/Expenses/Total", [](TCtx& c) { return c.E.THOLLETS.TotalExpenses(); }));
    add(Money(fh + "/NetProfit", [](TCtx& c) { return c.E.THOLLETS.NetProfit(); }));
    add(Group(fh + "/TaxAdjustments"));
    AddRows(r, fh + "/TaxAdjustments",
            {{"PrivateUse", [](TCtx& c) { return c.E.THOLLETS.PrivateUse(); }},
             {"BalancingCharges", [](TCtx& c) { return c.E.THOLLETS.BalancingCharges(); }},
             {"TotalAdditions", [](TCtx& c) { return c.E.THOLLETS.TotalAdditions(); }},
             {"CapitalAllowances", [](TCtx& c) { return c.E.THOLLETS.CapitalAllowances(); }}});
    // The loss is made positive before the condition sees it, because TWhen::Positive would
    // otherwise reject a loss the engine returns as a negative number. A Loss() of -250 gives the
    // value 250.
    add(Money(fh + "/Loss", [](TCtx& c) { return std::fabs(c.E.THOLLETS.Loss()); }, TWhen::Positive));
    // The condition is the exact opposite of the one on the loss row, so the two never both apply.
    // With Loss() at -250 this row is off; with Loss() at 0 it is on, even when the profit is
    // itself 0.
    add(Money(fh + "/Profit", [](TCtx& c) { return c.E.THOLLETS.Profit(); }, TWhen::If,
              [](TCtx& c) { return !(std::fabs(c.E.THOLLETS.Loss()) > 0); }));
    // One condition on the sum covers the three rows, so they go in together or not at all.
    // Entries of 0, 400 and 0 pass the test for all three, including the two that are zero.
    AddRows(r, fh,
            {{"LossOffsetAgainstTotalIncome", [](TCtx& c) { return Prop(c).FHLossOffsetTotalIncome; }},
             {"LossCarriedBack", [](TCtx& c) { return Prop(c).FHLossCarriedBack; }},
             {"LossOffsetAgainstOtherIncomeFromProperty", [](TCtx& c) { return Prop(c).FHLossOffsetOther; }}},
            TWhen::If, [](TCtx& c) {
                return Prop(c).FHLossOffsetTotalIncome + Prop(c).FHLossCarriedBack + Prop(c).FHLossOffsetOther > 0;
            });

    const std::string op = "OtherProperty";
    add(Group(op));
    add(Group(op + "/Income"));
    // This takes the same engine figure as the Profit row of the holiday lettings block, which is
    // how that block feeds into the income of this one. Unlike that row it has no condition, so it
    // is there in a loss year too.
    add(Money(op + "/Income/FurnishedHolidayLettingsProfits", [](TCtx& c) { return c.E.THOLLETS.Profit(); }));
    add(Group(op + "/Income/RentsEtc"));
    // The rent comes from the engine but the tax deducted is the amount as entered, so the two
    // rows of this group have different sources.
    AddRows(r, op + "/Income/RentsEtc",
            {{"Income", [](TCtx& c) { return c.E.TOtherRentals.RentsIncome(); }},
             {"TaxDeducted", [](TCtx& c) { return Prop(c).OPTaxDeducted; }}});
    AddRows(r, op + "/Income",
            {{"ChargeablePremium", [](TCtx& c) { return c.E.TOtherRentals.ChargeablePremiums(); }},
             {"ReversePremium", [](TCtx& c) { return c.E.TOtherRentals.ReversePremiums(); }},
             {"TotalIncome", [](TCtx& c) { return c.E.TOtherRentals.TotalIncome(); }}});
    const std::string ex = op + "/Expenses";
    add(Group(ex));
    // The other property expenses follow the same rule as the holiday lettings ones, but are
    // switched by OPTotal. The two totals are independent: one block may be filled with single
    // amounts while the other holds only a total.
    add(Text(ex + "/RentEtc", [](TCtx& c) { return Expense(Prop(c).OPTotal, Prop(c).OPRentRates); }));
    add(Text(ex + "/RepairsEtc", [](TCtx& c) { return Expense(Prop(c).OPTotal, Prop(c).OPRepairs); }));
    add(Text(ex + "/FinanceEtc", [](TCtx& c) { return Expense(Prop(c).OPTotal, Prop(c).OPFinanceCharges); }));
    add(Text(ex + "/LegalAndProfesssionalCosts", [](TCtx& c) { return Expense(Prop(c).OPTotal, Prop(c).OPLegalCosts); }));
    add(Text(ex + "/CostOfServicesProvided", [](TCtx& c) { return Expense(Prop(c).OPTotal, Prop(c).OPServicesCosts); }));
    // With OPTotal 900 this row carries 900 whatever OPOtherExpenses holds, since the rows above
    // it are then blank. With OPTotal 0 it carries OPOtherExpenses.
    add(Text(ex + "/OtherExpenses", [](TCtx& c) {
        return FormatMoneyXML(Prop(c).OPTotal > 0 ? Prop(c).OPTotal : Prop(c).OPOtherExpenses);
    }));
    add(Money(ex + "/Total", [](TCtx& c) { return c.E.TOtherRentals.TotalExpenses(); }));
    add(Money(op + "/NetProfitLoss", [](TCtx& c) { return c.E.TOtherRentals.NetProfitLoss(); }));
    const std::string ta = op + "/TaxAdjustments";
    add(Group(ta));
    AddRows(r, ta,
            {{"PrivateUse", [](TCtx& c) { return c.E.TOtherRentals.PrivateUse(); }},
             {"BalancingCharges", [](TCtx& c) { return c.E.TOtherRentals.BalancingCharges(); }},
             {"TotalTaxAdditions", [](TCtx& c) { return c.E.TOtherRentals.TotalTaxAdditions(); }},
             {"RentARoomExemptAmount", [](TCtx& c) { return c.E.TOtherRentals.RentARoomExemptAmount(); }},
             {"CapitalAllowances", [](TCtx& c) { return c.E.TOtherRentals.CapitalAllowances(); }}});
    // The flag stands between two AddRows calls because AddRows makes money rows only. Joining the
    // two lists into one would move the flag out of its place after CapitalAllowances.
    add(Flag(ta + "/Claim100CapitalAllowances", [](TCtx& c) { return Prop(c).CapitalAllowancesCoverFlatsOverShops; }));
    AddRows(r, ta,
            {{"WearAndTear", [](TCtx& c) { return c.E.TOtherRentals.WearAndTear(); }},
             {"FurnishedHolidayLettingsLosses", [](TCtx& c) { return c.E.TOtherRentals.HolidayLettingsLossesSetOff(); }},
             {"TotalTaxReductions", [](TCtx& c) { return c.E.TOtherRentals.TotalTaxReductions(); }}});
    // The loss is used as it stands here, without the fabs of the holiday lettings block, so it is
    // a positive AdjustedLoss() that turns this row on and the profit row off. An AdjustedLoss()
    // of 0 leaves the profit row on.
    add(Money(op + "/AdjustedLoss", [](TCtx& c) { return c.E.TPROPRTY.AdjustedLoss(); }, TWhen::Positive));
    add(Money(op + "/AdjustedProfit", [](TCtx& c) { return c.E.TPROPRTY.AdjustedProfit(); }, TWhen::If,
              [](TCtx& c) { return !(c.E.TPROPRTY.AdjustedLoss() > 0); }));
    // TWhen::Positive is applied to each of these four by its own value, unlike the three holiday
    // lettings loss rows, which share one test on their sum. One of them may therefore appear
    // without the others.
    AddRows(r, op,
            {{"LossBroughtForward", [](TCtx& c) { return c.E.TPROPRTY.LossBroughtForward(); }},
             {"ProfitForYear", [](TCtx& c) { return c.E.TPROPRTY.ProfitForYear(); }},
             {"LossOffsetAgainstTotalIncome", [](TCtx& c) { return c.E.TPROPRTY.LossOffsetAgainstTotalIncome(); }},
             {"LossToCarryForward", [](TCtx& c) { return c.E.TPROPRTY.LossToCarryForward(); }}},
            TWhen::Positive);
    add(Flag(op + "/IncludesDetailsOfPropertyLetJointly", [](TCtx& c) { return Prop(c).PropertiesLetJointly; }));
    add(Flag(op + "/PropertyIncomeCeased", [](TCtx& c) { return Prop(c).PropertyIncomeStopped; }));
    return r;
}

// ---------------------------------------------------------------- trusts and estates

void AddITT(TRows& r, const std::string& G, TAmountFn Income, TAmountFn Tax, TAmountFn Taxable) {
    // Pushes the group before its children so that the parent comes first in the table. The three
    // functions have the same type, so swapping income, tax and taxable amount in a call still
    // compiles and puts figures under the wrong element.
    r.push_back(Group(G));
    AddRows(r, G, {{"Income", Income}, {"Tax", Tax}, {"TaxableAmount", Taxable}});
}

// Trust income is read from TTRUSTS and estate income from TEstates, each rate through one AddITT
// call. Only the foreign tax of estates and the notes at the end are taken from the entries
// instead of the engine.
TRows TrustTable() {
    TRows r;
    const std::string t = "IncomeFromTrusts";
    r.push_back(Group(t));
    AddITT(r, t + "/RateApplicableToTrusts", [](TCtx& c) { return c.E.TTRUSTS.TrustRateIncome(); },
           [](TCtx& c) { return c.E.TTRUSTS.TrustRateTax(); }, [](TCtx& c) { return c.E.TTRUSTS.TrustRateTaxableAmount(); });
    AddITT(r, t + "/BasicRate", [](TCtx& c) { return c.E.TTRUSTS.BasicRateIncome(); },
           [](TCtx& c) { return c.E.TTRUSTS.BasicRateTax(); }, [](TCtx& c) { return c.E.TTRUSTS.BasicRateTaxableAmount(); });
    AddITT(r, t + "/SavingsRate", [](TCtx& c) { return c.E.TTRUSTS.SavingsRateIncome(); },
           [](TCtx& c) { return c.E.TTRUSTS.SavingsRateTax(); },
           [](TCtx& c) { return c.E.TTRUSTS.SavingsRateTaxableAmount(); });
    AddITT(r, t + "/DividendRate", [](TCtx& c) { return c.E.TTRUSTS.DividendRateIncome(); },
           [](TCtx& c) { return c.E.TTRUSTS.DividendRateTax(); },
           [](TCtx& c) { return c.E.TTRUSTS.DividendRateTaxableAmount(); });
    const std::string e = "IncomeFromEstatesOfDeceased";
    r.push_back(Group(e));
    AddITT(r, e + "/BasicRate", [](TCtx& c) { return c.E.TEstates.BasicRateIncome(); },
           [](TCtx& c) { return c.E.TEstates.BasicRateTax(); }, [](TCtx& c) { return c.E.TEstates.BasicRateTaxableAmount(); });
    AddITT(r, e + "/SavingsRate", [](TCtx& c) { return c.E.TEstates.SavingsRateIncome(); },
           [](TCtx& c) { return c.E.TEstates.SavingsRateTax(); },
           [](TCtx& c) { return c.E.TEstates.SavingsRateTaxableAmount(); });
    // From here on the element names and the engine's names differ in places: the element for the
    // repayable dividend rate is filled by the plain DividendRate methods. Match the rows by the
    // method called when changing them.
    AddITT(r, e + "/RepayableDividendRate", [](TCtx& c) { return c.E.TEstates.DividendRateIncome(); },
           [](TCtx& c) { return c.E.TEstates.DividendRateTax(); },
           [](TCtx& c) { return c.E.TEstates.DividendRateTaxableAmount(); });
    AddITT(r, e + "/NonRepayableBasicRate", [](TCtx& c) { return c.E.TEstates.NonRepayableBasicRateIncome(); },
           [](TCtx& c) { return c.E.TEstates.NonRepayableBasicRateTax(); },
           [](TCtx& c) { return c.E.TEstates.NonRepayableBasicRateTaxableAmount(); });
    AddITT(r, e + "/NonRepayableSavingsRate", [](TCtx& c) { return c.E.TEstates.NonRepayableSavingsRateIncome(); },
           [](TCtx& c) { return c.E.TEstates.NonRepayableSavingsRateTax(); },
           [](TCtx& c) { return c.E.TEstates.NonRepayableSavingsRateTaxableAmount(); });
    AddITT(r, e + "/NonPayableDividendRate", [](TCtx& c) { return c.E.TEstates.NonRepayableDividendRateIncome(); },
           [](TCtx& c) { return c.E.TEstates.NonRepayableDividendRateTax(); },
           [](TCtx& c) { return c.E.TEstates.NonRepayableDividendRateTaxableAmount(); });
    r.push_back(Money(e + "/TotalForeignTax", [](TCtx& c) { return Other(c).EstForeignTax; }));
    // The return type is spelled out because a lambda without it would deduce a plain TStringList
    // and return a copy. With it, the row is handed the list held in the document.
    r.push_back(Memo("AdditionalInformation", [](TCtx& c) -> const TStringList& { return Other(c).EstAddInfo; }));
    return r;
}

// ---------------------------------------------------------------- non-residence

// One of three elements, "yes", chosen by a value of 0, 1 or anything else.
template <int (*Of)(TCtx&)>
void AddChoice(TRows& r, const std::string& No, const std::string& Yes, const std::string& NA) {
    // The three conditions exclude each other and cover every int, so exactly one holds: 0 picks
    // No, 1 picks Yes, and 2 or -1 pick NA. Of is a template argument and not a parameter, which
    // lets the lambdas use it without a capture.
    r.push_back(Literal(No, "yes", [](TCtx& c) { return Of(c) == 0; }));
    r.push_back(Literal(Yes, "yes", [](TCtx& c) { return Of(c) == 1; }));
    r.push_back(Literal(NA, "yes", [](TCtx& c) { return Of(c) != 0 && Of(c) != 1; }));
}

// These are named functions so that they can be given to AddChoice as template arguments. They
// return the raw answer, not a bool, because AddChoice has to tell 0 and 1 from anything else.
int IntendToStay(TCtx& c) { return NR(c).IntendToStay; }
int IntendToLiveOutside(TCtx& c) { return NR(c).IntendToLiveOutside; }
int BeenRelevantChange(TCtx& c) { return NR(c).BeenRelevantChange; }

// The ResidenceStatus answers come first, and several of them decide whether a later section
// applies. Rows are pushed both through add and by AddChoice directly on r; both append to the
// same vector, so the order of the calls is the order of the rows.
TRows NonResidenceTable() {
    TRows r;
    auto add = [&r](TRow row) { r.push_back(std::move(row)); };
    const std::string rs = "ResidenceStatus";
    add(Group(rs));
    // The stored answer is the negative one, so it is turned round here: ClaimingNonRes 0 gives
    // "yes" for UK resident. The flag on the next row takes the stored value unchanged. The
    // ordinarily resident pair below works the same way.
    add(Text(rs + "/UKresident", [](TCtx& c) { return YesNoText(NR(c).ClaimingNonRes == 0); }));
    add(Flag(rs + "/NotUKresident", [](TCtx& c) { return NR(c).ClaimingNonRes; }));
    add(Text(rs + "/OrdinarilyResident", [](TCtx& c) { return YesNoText(NR(c).ClaimingNotOrd == 0); }));
    add(Flag(rs + "/NotOrdinarilyResident", [](TCtx& c) { return NR(c).ClaimingNotOrd; }));
    add(Flag(rs + "/NotDomiciledInTheUK", [](TCtx& c) { return NR(c).ClaimingNonDom; }));
    add(Flag(rs + "/SplitYearTreatment", [](TCtx& c) { return NR(c).ClaimingSplitYear; }));
    // Either of two separate claims is enough. Each is compared with 1, so a value other than 0 or
    // 1 does not count as a claim.
    add(Text(rs + "/ClaimingPersonalAllowances", [](TCtx& c) {
        return YesNoText(NR(c).ClaimingUKAllowances == 1 || NR(c).ClaimingUKAllowancesOther == 1);
    }));
    add(Flag(rs + "/ResidentInAnotherCountry", [](TCtx& c) { return NR(c).ClaimingResidentOutsideUK; }));

    const std::string wy = "NonResidentInTheUKforWholeTaxYear";
    // The section depends on ClaimingNonRes being exactly 1. The rows under it do not repeat that
    // test, so a row moved out of this group would need a condition of its own.
    add(Group(wy, [](TCtx& c) { return NR(c).ClaimingNonRes == 1; }));
    add(Flag(wy + "/WithinFollowingCategories", [](TCtx& c) { return NR(c).ClaimingUKAllowances; }));
    // Elements ending in No carry the opposite answer and not an empty marker:
    // ClaimingUKAllowances 1 gives "no" here, and any other value gives "yes".
    add(Text(wy + "/WithinTheFollowingCategoriesNo", [](TCtx& c) { return YesNoText(NR(c).ClaimingUKAllowances != 1); }));
    // The day count is converted explicitly because the row's function has to yield a double;
    // Whole is used in place of Money since it is a number of days.
    add(Whole(wy + "/DaysInUKthisYear", [](TCtx& c) { return double(NR(c).DaysInUKInTaxYear); }));
    add(Flag(wy + "/UKresidentLastYear", [](TCtx& c) { return NR(c).ResidentLastYear; }));
    add(Text(wy + "/UKresidentLastYearNo", [](TCtx& c) { return YesNoText(NR(c).ResidentLastYear == 0); }));
    add(Whole(wy + "/DaysInUKinLast4Years", [](TCtx& c) { return double(NR(c).DaysInUKSince95); }));
    add(Text(wy + "/CountryOfNationality", [](TCtx& c) { return NR(c).CountryNationality; }));
    add(Text(wy + "/CountryOfResidence", [](TCtx& c) { return NR(c).CountryResidence; }));

    const std::string no = "NotOrdinarilyResidentInTheUKforWholeTaxYear";
    add(Group(no, [](TCtx& c) { return NR(c).ClaimingNotOrd == 1; }));
    // NotOrdLastYear is stored in the negative, so the sense is the reverse of the
    // ResidentLastYear pair above: 0 gives "yes" here, and it is the No element that takes the raw
    // value.
    add(Text(no + "/OrdinarilyResidentLastYear", [](TCtx& c) { return YesNoText(NR(c).NotOrdLastYear == 0); }));
    add(Flag(no + "/OrdinarilyResidentLastYearNo", [](TCtx& c) { return NR(c).NotOrdLastYear; }));
    // The element names are passed in the order No, Yes, NA, to match the values 0, 1 and other.
    // All three are strings, so a wrong order compiles and files the wrong answer.
    AddChoice<IntendToStay>(r, no + "/StayInUKfor3yearsNo", no + "/StayInUKfor3years", no + "/StayInUKfor3yearsNA");
    AddChoice<IntendToLiveOutside>(r, no + "/StayOutOfUKpermanentlyNo", no + "/StayOutOfUKpermanently",
                                   no + "/StayOutOfUKpermanentlyNA");

    add(Group("SplitYearTreatment", [](TCtx& c) { return NR(c).ClaimingSplitYear == 1; }));
    // Each date is checked on its own with TWhen::Valid, so a taxpayer who only arrived or only
    // left in the year can have one date without the other.
    add(Date("SplitYearTreatment/DateOfArrivalInUK", [](TCtx& c) { return NR(c).DateOfArrival; }, TWhen::Valid));
    add(Date("SplitYearTreatment/DateOfDepartureFromUK", [](TCtx& c) { return NR(c).DateOfDeparture; }, TWhen::Valid));

    add(Group("NotDomiciled", [](TCtx& c) { return NR(c).ClaimingNonDom == 1; }));
    // Only a value of 1 counts as having given the full facts. With 1 this pair reads "yes" and
    // "no"; with 0 or anything else it reads "no" and "yes", so the two elements cannot contradict
    // each other.
    add(Text("NotDomiciled/SubmittedFullFacts", [](TCtx& c) { return YesNoText(NR(c).GivenFullFacts == 1); }));
    add(Text("NotDomiciled/SubmittedFullFactsNo", [](TCtx& c) { return YesNoText(NR(c).GivenFullFacts != 1); }));
    AddChoice<BeenRelevantChange>(r, "NotDomiciled/ChangeInCircumstancesNo", "NotDomiciled/ChangeInCircumstances",
                                  "NotDomiciled/ChangeInCircumstancesNA");

    const std::string dt = "DoubleTaxationAgreement";
    // The agreement section hangs on the answer about residence in another country, not on the
    // claim to be non-resident. Someone who is UK resident can therefore still have it.
    add(Group(dt, [](TCtx& c) { return NR(c).ClaimingResidentOutsideUK == 1; }));
    add(Text(dt + "/OtherCountryResidence", [](TCtx& c) { return NR(c).ResidentCountry; }));
    add(Text(dt + "/OtherCountryResidentLastYear", [](TCtx& c) { return YesNoText(NR(c).RegardedAsResident == 1); }));
    add(Text(dt + "/OtherCountryResidentLastYearNo", [](TCtx& c) { return YesNoText(NR(c).RegardedAsResident != 1); }));
    // The path has no parent, so this row is outside the DoubleTaxationAgreement group and its
    // condition. Whether it appears depends on the amount alone.
    add(Money("AmountOfRelief", [](TCtx& c) { return NR(c).AmountOfRelief; }, TWhen::Positive));
    add(Memo("AdditionalInformation", [](TCtx& c) -> const TStringList& { return NR(c).AddInfo; }));
    return r;
}

// ---------------------------------------------------------------- foreign

template <class T>
const T& It(TCtx& c) { return Item<T>(c); }

// Relief is claimed for an item only when it names its country.
template <class T>
std::string Relief(TCtx& c, bool Claims) { return YesNoText(Claims && !It<T>(c).Country.empty()); }

// Every item the engine takes a figure from is filed, with its country or
// without (the review and filing lists ask for it then); a blank one is not.
template <class T>
bool Filed(TCtx& c) { return engine::Declared(It<T>(c)); }

// Expands to two arguments for Each, one giving the number of items and one giving item i. Expr
// must use the name c and is evaluated again on each call. The item leaves as const void*, so the
// compiler can't check that the list matches the row table beside it: the T used in that table
// must be the list's item type.
#define LIST_OF(Expr)                                                      \
    [](TCtx& c) { return (Expr).Count(); }, [](TCtx& c, int i) -> const void* { return (Expr)[i]; }

// The row tables below describe one item of a list, so their names are relative to the item's
// element and have no parent path. It<T>(c) fetches the current item, which is then passed to the
// engine method that works out its figure.
TRows SavingRow() {
    using T = TForeignSaving;
    return {
        Text("Country", [](TCtx& c) { return It<T>(c).Country; }),
        Text("Unremittable", [](TCtx& c) { return YesNoText(c.E.TForSandI.SavingUnremittable(It<T>(c))); }),
        Money("Gross", [](TCtx& c) { return c.E.TForSandI.SavingAmountBeforeTax(It<T>(c)); }),
        Money("ForeignTax", [](TCtx& c) { return c.E.TForSandI.SavingForeignTax(It<T>(c)); }),
        Money("AmountChargeable", [](TCtx& c) { return c.E.TForSandI.SavingAmountChargeable(It<T>(c)); }),
        Text("TaxCreditRelief", [](TCtx& c) { return Relief<T>(c, c.E.TForSandI.SavingClaimsTaxCreditRelief(It<T>(c))); }),
    };
}

// Has the same elements as the savings row and uses the same engine object, TForSandI, but its
// Dividend methods. The type T has to change together with those methods.
TRows DividendRow() {
    using T = TForeignDividend;
    return {
        Text("Country", [](TCtx& c) { return It<T>(c).Country; }),
        Text("Unremittable", [](TCtx& c) { return YesNoText(c.E.TForSandI.DividendUnremittable(It<T>(c))); }),
        Money("Gross", [](TCtx& c) { return c.E.TForSandI.DividendAmountBeforeTax(It<T>(c)); }),
        Money("ForeignTax", [](TCtx& c) { return c.E.TForSandI.DividendForeignTax(It<T>(c)); }),
        Money("AmountChargeable", [](TCtx& c) { return c.E.TForSandI.DividendAmountChargeable(It<T>(c)); }),
        Text("TaxCreditRelief",
             [](TCtx& c) { return Relief<T>(c, c.E.TForSandI.DividendClaimsTaxCreditRelief(It<T>(c))); }),
    };
}

TRows RemittanceRow() {
    using T = TForeignRemittanceDividend;
    // The item's remittance answer is a fixed "no", as no engine method is asked for it. The other
    // elements match those of the dividend row, with TForRem as their source.
    return {
        Text("Country", [](TCtx& c) { return It<T>(c).Country; }),
        Literal("Unremittable", "no"),
        Money("Gross", [](TCtx& c) { return c.E.TForRem.AmountBeforeTax(It<T>(c)); }),
        Money("ForeignTax", [](TCtx& c) { return c.E.TForRem.ForeignTax(It<T>(c)); }),
        Money("AmountChargeable", [](TCtx& c) { return c.E.TForRem.AmountChargeable(It<T>(c)); }),
        Text("TaxCreditRelief", [](TCtx& c) { return Relief<T>(c, c.E.TForRem.ClaimsTaxCreditRelief(It<T>(c))); }),
    };
}

// Differs from the savings row in its UKtax element, which stands between the gross amount and the
// foreign tax.
TRows PensionRow() {
    using T = TForeignOtherIncomePension;
    return {
        Text("Country", [](TCtx& c) { return It<T>(c).Country; }),
        Text("Unremittable", [](TCtx& c) { return YesNoText(c.E.TForOthr.PensionUnremittable(It<T>(c))); }),
        Money("Gross", [](TCtx& c) { return c.E.TForOthr.PensionAmountBeforeTax(It<T>(c)); }),
        Money("UKtax", [](TCtx& c) { return c.E.TForOthr.PensionUKTax(It<T>(c)); }),
        Money("ForeignTax", [](TCtx& c) { return c.E.TForOthr.PensionForeignTax(It<T>(c)); }),
        Money("AmountChargeable", [](TCtx& c) { return c.E.TForOthr.PensionAmountChargeable(It<T>(c)); }),
        Text("TaxCreditRelief",
             [](TCtx& c) { return Relief<T>(c, c.E.TForOthr.PensionClaimsTaxCreditRelief(It<T>(c))); }),
    };
}

// Uses the same engine object as the pension row but has no UK tax element, and its gross amount
// goes under AmountBeforeTax instead of Gross.
TRows BenefitRow() {
    using T = TForeignOtherIncomeSSBenefit;
    return {
        Text("Country", [](TCtx& c) { return It<T>(c).Country; }),
        Text("Unremittable", [](TCtx& c) { return YesNoText(c.E.TForOthr.BenefitUnremittable(It<T>(c))); }),
        Money("AmountBeforeTax", [](TCtx& c) { return c.E.TForOthr.BenefitAmountBeforeTax(It<T>(c)); }),
        Money("ForeignTax", [](TCtx& c) { return c.E.TForOthr.BenefitForeignTax(It<T>(c)); }),
        Money("AmountChargeable", [](TCtx& c) { return c.E.TForOthr.BenefitAmountChargeable(It<T>(c)); }),
        Text("TaxCreditRelief",
             [](TCtx& c) { return Relief<T>(c, c.E.TForOthr.BenefitClaimsTaxCreditRelief(It<T>(c))); }),
    };
}

// A letting and a chargeable premium: each row takes the figures the foreign
// page shows for it (a premium's are its own, the letting ones being 0 for
// it), and a premium says whether it is unremittable.
TRows PropertyRow(bool Premium) {
    using T = TForeignProperty;
    // Premium is read while the table is being built, not while an item is filed. The function is
    // therefore called twice, giving two fixed tables, and the conditions on the lists in
    // ForeignTable decide which of them an item gets.
    TRows r = {Text("Country", [](TCtx& c) { return It<T>(c).Country; })};
    if (Premium) {
        r.push_back(Flag("Unremittable", [](TCtx& c) { return It<T>(c).Unremittable; }));
        r.push_back(Money("Gross", [](TCtx& c) { return c.E.TForProp.PremiumAmountBeforeTax(It<T>(c)); }));
        r.push_back(Money("UKtax", [](TCtx& c) { return c.E.TForProp.PremiumUKTax(It<T>(c)); }));
        r.push_back(Money("ForeignTax", [](TCtx& c) { return c.E.TForProp.PremiumForeignTax(It<T>(c)); }));
        r.push_back(Money("AmountChargeable", [](TCtx& c) { return c.E.TForProp.PremiumAmountChargeable(It<T>(c)); }));
    } else {
        // For a letting, Gross is the TotalTaxableProfits figure and not the rents received. The
        // rents and expenses behind it are listed separately by LandAbroadRow.
        r.push_back(Money("Gross", [](TCtx& c) { return c.E.TForProp.TotalTaxableProfits(It<T>(c)); }));
        r.push_back(Money("UKtax", [](TCtx& c) { return c.E.TForProp.LettingUKTax(It<T>(c)); }));
        r.push_back(Money("ForeignTax", [](TCtx& c) { return c.E.TForProp.LettingForeignTax(It<T>(c)); }));
        r.push_back(Money("AmountChargeable", [](TCtx& c) { return c.E.TForProp.AmountChargeable(It<T>(c)); }));
    }
    if (Premium)
        r.push_back(Text("TaxCreditRelief", [](TCtx& c) {
            return Relief<T>(c, c.E.TForProp.PremiumClaimsTaxCreditRelief(It<T>(c)));
        }));
    else
        r.push_back(Text("TaxCreditRelief", [](TCtx& c) {
            return Relief<T>(c, c.E.TForProp.LettingClaimsTaxCreditRelief(It<T>(c)));
        }));
    return r;
}

// There is no Unremittable element for trust income, here or in the trust dividend row. These
// figures come from the TrustOtherIncome methods of TForOthr.
TRows TrustInterestRow() {
    using T = TForeignTrustOtherIncome;
    return {
        Text("Country", [](TCtx& c) { return It<T>(c).Country; }),
        Money("Gross", [](TCtx& c) { return c.E.TForOthr.TrustOtherIncomeAmountBeforeTax(It<T>(c)); }),
        Money("ForeignTax", [](TCtx& c) { return c.E.TForOthr.TrustOtherIncomeForeignTax(It<T>(c)); }),
        Money("AmountChargeable", [](TCtx& c) { return c.E.TForOthr.TrustOtherIncomeAmountChargeable(It<T>(c)); }),
        Text("TaxCreditRelief",
             [](TCtx& c) { return Relief<T>(c, c.E.TForOthr.TrustOtherIncomeClaimsTaxCreditRelief(It<T>(c))); }),
    };
}

TRows TrustDividendRow() {
    using T = TForeignTrustIncome;
    // Gross and foreign tax are taken from the item as entered, while the chargeable amount and
    // the relief claim come from TForSandI. In the trust interest row above, all the figures come
    // from the engine.
    return {
        Text("Country", [](TCtx& c) { return It<T>(c).Country; }),
        Money("Gross", [](TCtx& c) { return It<T>(c).AmountBeforeTax; }),
        Money("ForeignTax", [](TCtx& c) { return It<T>(c).ForeignTax; }),
        Money("AmountChargeable", [](TCtx& c) { return c.E.TForSandI.TrustIncomeAmountChargeable(It<T>(c)); }),
        Text("TaxCreditRelief",
             [](TCtx& c) { return Relief<T>(c, c.E.TForSandI.TrustIncomeClaimsTaxCreditRelief(It<T>(c))); }),
    };
}

TRows TaxCreditRow() {
    using T = TForeignTaxCredit;
    return {
        Text("Country", [](TCtx& c) { return It<T>(c).Country; }),
        Money("ForeignTax", [](TCtx& c) { return c.E.TForElse.ForeignTax(It<T>(c)); }),
        Money("AmountChargeable", [](TCtx& c) { return c.E.TForElse.ChargeableAmount(It<T>(c)); }),
        Text("TaxCreditRelief", [](TCtx& c) { return Relief<T>(c, c.E.TForElse.ClaimsTaxCreditRelief(It<T>(c))); }),
    };
}

// These items are filed without a country, so the Relief helper, which needs one, is not used.
// Relief here takes ClaimingRelief equal to 1 and a UK gain that is not 0: a claim with
// AmountOfGainUK 0 gives "no". The two periods are free text and are left out when blank.
TRows GainCreditRow() {
    using T = TForeignTaxCreditCG;
    return {
        Money("AmountOfGainUKtaxRules", [](TCtx& c) { return It<T>(c).AmountOfGainUK; }),
        Text("PeriodUKgainAccruedDays", [](TCtx& c) { return It<T>(c).PeriodUKAccrued; }, TWhen::NonBlank),
        Money("AmountOfGainForeignTaxRules", [](TCtx& c) { return It<T>(c).AmountOfGainForeign; }),
        Text("PeriodOfForeignGain", [](TCtx& c) { return It<T>(c).PeriodForeignAccrued; }, TWhen::NonBlank),
        Money("ForeignTaxPaid", [](TCtx& c) { return It<T>(c).ForeignTax; }),
        Text("TaxCreditRelief",
             [](TCtx& c) { return YesNoText(It<T>(c).ClaimingRelief == 1 && It<T>(c).AmountOfGainUK != 0); }),
    };
}

TRows LandAbroadRow() {
    using T = TForeignProperty;
    TRows r = {
        Address("Address", [](TCtx& c) -> const TStringList& { return It<T>(c).Address; },
                [](TCtx&) { return std::string(); }),
        Money("TotalRentsEtc", [](TCtx& c) { return c.E.TForProp.TotalRentsEtc(It<T>(c)); }),
        Flag("MultipleProperties", [](TCtx& c) { return It<T>(c).IncludesIncomeFromMultipleProperties; }),
        Text("IncomeUnremittable", [](TCtx& c) { return YesNoText(c.E.TForProp.LettingUnremittable(It<T>(c))); }),
    };
    // The six expenses are read from the item as entered, and everything from TotalExpenditure on
    // comes from the engine. The rows are pushed without a condition, so unlike the UK pages the
    // adjusted profit and the adjusted loss do not exclude each other.
    for (const auto& [name, fn] : std::initializer_list<std::pair<const char*, TAmountFn>>{
             {"RentRatesEtc", [](TCtx& c) { return It<T>(c).RentRates; }},
             {"RepairsAndRenewals", [](TCtx& c) { return It<T>(c).Repairs; }},
             {"FinanceCharges", [](TCtx& c) { return It<T>(c).FinanceCharges; }},
             {"LegalAndProfessionalCosts", [](TCtx& c) { return It<T>(c).LegalCosts; }},
             {"CostOfServices", [](TCtx& c) { return It<T>(c).ServicesCosts; }},
             {"OtherExpenses", [](TCtx& c) { return It<T>(c).OtherExpenses; }},
             {"TotalExpenditure", [](TCtx& c) { return c.E.TForProp.TotalExpenditure(It<T>(c)); }},
             {"NetProfitLoss", [](TCtx& c) { return c.E.TForProp.NetProfitLoss(It<T>(c)); }},
             {"PrivateUse", [](TCtx& c) { return c.E.TForProp.PrivateUse(It<T>(c)); }},
             {"BalancingCharges", [](TCtx& c) { return c.E.TForProp.BalancingCharges(It<T>(c)); }},
             {"TotalAdditions", [](TCtx& c) { return c.E.TForProp.TotalAdditions(It<T>(c)); }},
             {"CapitalAllowances", [](TCtx& c) { return c.E.TForProp.CapitalAllowances(It<T>(c)); }},
             {"WearAndTear", [](TCtx& c) { return c.E.TForProp.WearAndTear(It<T>(c)); }},
             {"TotalDeductions", [](TCtx& c) { return c.E.TForProp.TotalDeductions(It<T>(c)); }},
             {"AdjustedProfit", [](TCtx& c) { return c.E.TForProp.AdjustedProfit(It<T>(c)); }},
             {"AdjustedLoss", [](TCtx& c) { return c.E.TForProp.AdjustedLoss(It<T>(c)); }}})
        r.push_back(Money(name, fn));
    return r;
}

// Describes one property among several and calls LettingTaxableProfitOrLoss, whereas the
// SingleLetting block uses TaxableProfitOrLoss. The two blocks are not interchangeable.
TRows MultipleLettingRow() {
    using T = TForeignProperty;
    return {
        Text("Country", [](TCtx& c) { return It<T>(c).Country; }),
        Money("TaxableProfitOrLoss", [](TCtx& c) { return c.E.TForProp.LettingTaxableProfitOrLoss(It<T>(c)); }),
        Money("ForeignTax", [](TCtx& c) { return c.E.TForProp.LettingForeignTax(It<T>(c)); }),
        Money("AmountChargeable", [](TCtx& c) { return c.E.TForProp.AmountChargeable(It<T>(c)); }),
    };
}

const TForeignPropertyList& Properties(TCtx& c) { return For(c).ForeignPropertyList; }
// Reads item 0 without looking at the count, so the list must hold at least one property. Its
// callers are the SingleLetting rows, whose group is conditional on OneProperty.
const TForeignProperty& SingleProperty(TCtx& c) { return *Properties(c)[0]; }
bool OneProperty(TCtx& c) { return Properties(c).Count() == 1; }
// The exact opposite of OneProperty, so one of the two letting blocks applies and never both. A
// count of 0 also comes out as true here.
bool SeveralProperties(TCtx& c) { return !OneProperty(c); }

// The notes of the foreign page: its own text, then the foreign life
// insurance gains when there is more than one.
TStringList ForeignNotes(TCtx& c) {
    // Works on a copy, because the lines added below belong to the filed text only and must not
    // end up in the user's own notes.
    TStringList notes = For(c).AddInfo;
    const auto& life = ForeignLife(c);
    if (life.Count() > 1) {
        notes.push_back("Gains on foreign life insurance policies");
        // Each gain becomes one line holding years, notional tax and gain, separated by spaces.
        // This keeps the details of each policy, since the elements for the gains hold only sums
        // once there are several.
        for (const auto& g : life)
            notes.push_back(rtl::IntToStr(g->NumberOfYears) + " " + FormatMoneyXML(g->NotionalTax) + " " +
                            FormatMoneyXML(g->AmountOfGain));
    }
    return notes;
}

// The field is passed as a pointer to member, so one loop serves both the tax and the gain. An
// empty list gives 0, which TWhen::NonZero then leaves out, and a single item gives its own value
// unchanged.
double LifeSum(TCtx& c, double TForeignOtherIncomeLifeIns::*Field) {
    double s = 0;
    for (const auto& g : ForeignLife(c)) s += (*g).*Field;
    return s;
}

TRows ForeignTable() {
    // The item tables are static, so they are built once and stay alive after this function
    // returns. Four of them, letting, premium, landAbroad and multiple, read TForeignProperty;
    // using one in place of another would compile and run, but file the wrong figures.
    static const TRows saving = SavingRow(), dividend = DividendRow(), remittance = RemittanceRow(),
                       pension = PensionRow(), benefit = BenefitRow(), letting = PropertyRow(false),
                       premium = PropertyRow(true), trustInterest = TrustInterestRow(),
                       trustDividend = TrustDividendRow(), credit = TaxCreditRow(), gainCredit = GainCreditRow(),
                       landAbroad = LandAbroadRow(), multiple = MultipleLettingRow();
    TRows r;
    auto add = [&r](TRow row) { r.push_back(std::move(row)); };
    const std::string fs = "ForeignIncomeSavings";
    add(Group(fs));
    add(Group(fs + "/InterestEtc"));
    add(Each(fs + "/InterestEtc/InterestEtcRow", LIST_OF(For(c).ForeignSavingsList), saving));
    add(Money(fs + "/TotalChargeableOnInterestEtc", [](TCtx& c) { return c.E.TForSandI.TotalChargeableOnInterestEtc(); }));
    add(Group(fs + "/Dividends"));
    add(Each(fs + "/Dividends/DividendsRow", LIST_OF(For(c).ForeignDividendList), dividend));
    add(Money(fs + "/TotalChargeableOnDividends", [](TCtx& c) { return c.E.TForSandI.TotalChargeableOnDividends(); }));

    const std::string fo = "ForeignIncomeOther";
    const std::string fi = fo + "/ForeignInc";
    add(Group(fo));
    add(Group(fi));
    // Filed is passed as the condition for the lists in this group, so an item for which
    // engine::Declared is false gets no element. The order of the items that remain is that of the
    // list.
    add(Each(fi + "/ForeignDividends", LIST_OF(For(c).ForeignRemittanceDividendList), remittance,
             Filed<TForeignRemittanceDividend>));
    add(Each(fi + "/ForeignPensions", LIST_OF(For(c).ForeignOtherIncome.ForeignOtherIncomePensionList), pension,
             Filed<TForeignOtherIncomePension>));
    add(Each(fi + "/ForeignBenefits",
             LIST_OF(For(c).ForeignOtherIncome.ForeignOtherIncomeSocialSecurityBenefitList), benefit,
             Filed<TForeignOtherIncomeSSBenefit>));
    // Whatever the premium answer holds, the property is a premium or a
    // letting as the engine counts it, so none is left out.
    add(Each(fi + "/ForeignLandProperty", LIST_OF(Properties(c)), letting, [](TCtx& c) {
        return Filed<TForeignProperty>(c) && !c.E.TForProp.IsChargeablePremium(It<TForeignProperty>(c));
    }));
    add(Each(fi + "/ForeignChargeablePremiums", LIST_OF(Properties(c)), premium, [](TCtx& c) {
        return Filed<TForeignProperty>(c) && c.E.TForProp.IsChargeablePremium(It<TForeignProperty>(c));
    }));
    add(Each(fi + "/ForeignTrustInterest", LIST_OF(For(c).ForeignTrustOtherIncomeList), trustInterest,
             Filed<TForeignTrustOtherIncome>));
    // The totals are asked of the engine and not added up from the rows above, so a change to
    // which items are listed does not change them.
    add(Money(fi + "/TotalUKtaxOnPensionsEtc", [](TCtx& c) { return c.E.TForOthr.TotalUKtaxOnPensionsEtc(); }));
    add(Money(fi + "/TotalChargeableOnPensionsEtc", [](TCtx& c) { return c.E.TForOthr.TotalChargeableOnPensionsEtc(); }));
    const std::string td = fo + "/ForeignIncTrustDividend";
    add(Group(td));
    add(Each(td + "/ForeignTrustDividend", LIST_OF(For(c).ForeignTrustIncomeList), trustDividend));
    add(Money(td + "/ChargeableOnDividendsOverseas", [](TCtx& c) { return c.E.TForSandI.ChargeableOnDividendsOverseas(); }));
    add(Money(fo + "/OffshoreFundsEtc", [](TCtx& c) { return For(c).ForeignOtherIncome.OffshoreFunds; }));
    add(Flag(fo + "/OmittingIncome", [](TCtx& c) { return For(c).ForeignOtherIncome.OmittedIncome; }));
    // Foreign life insurance gains: one item as it stands (its years only
    // when it is the only life gain of the return), several as sums.
    add(Whole(fo + "/NumberOfYears", [](TCtx& c) { return double(ForeignLife(c)[0]->NumberOfYears); }, TWhen::If,
              [](TCtx& c) {
                  // The count is tested first so that item 0 is not read from an empty list. The
                  // value function above reads item 0 with no test of its own and relies on this
                  // condition having passed.
                  return ForeignLife(c).Count() == 1 && ForeignLife(c)[0]->NumberOfYears > 0 && !HasSeveralLifeGains(c.Doc);
              }));
    // With two policies whose gains are 1000 and 500, the Gains row holds 1500, and ForeignNotes
    // lists the two separately. Both sums drop out when they are 0.
    add(Money(fo + "/NotionalIncomeTax", [](TCtx& c) { return LifeSum(c, &TForeignOtherIncomeLifeIns::NotionalTax); },
              TWhen::NonZero));
    add(Money(fo + "/Gains", [](TCtx& c) { return LifeSum(c, &TForeignOtherIncomeLifeIns::AmountOfGain); },
              TWhen::NonZero));

    add(Group("TaxCreditReliefIncome"));
    // The repeated name is intended by the path: the outer element is the group, and each credit
    // is a child of the same name inside it. The capital gains block below has the same shape.
    add(Each("TaxCreditReliefIncome/TaxCreditReliefIncome", LIST_OF(For(c).ForeignTaxCreditList), credit));
    add(Money("TaxCreditReliefIncome/TotalTaxCreditRelief", [](TCtx& c) { return c.E.TTotTCR.TotalTaxCreditRelief(); }));
    add(Group("TaxCreditReliefCapitalGain"));
    add(Each("TaxCreditReliefCapitalGain/TaxCreditReliefCapitalGain", LIST_OF(For(c).ForeignTaxCreditCGList),
             gainCredit));
    add(Money("TaxCreditReliefCapitalGain/TotalTaxCreditReliefGains", [](TCtx& c) { return c.E.TTotTCR.ReliefOnGains(); }));

    const std::string la = "IncomeLandEtcAbroad";
    add(Group(la));
    add(Each(la + "/IncomeLandAndPropertyAbroad", LIST_OF(Properties(c)), landAbroad));
    add(Group(la + "/SingleLetting", OneProperty));
    // These rows have no condition themselves and call SingleProperty, so they depend on the
    // OneProperty condition of the group just above. Removing it would let item 0 be read with an
    // empty list, or describe only the first of several.
    AddRows(r, la + "/SingleLetting",
            {{"TaxableProfitOrAllowableLoss", [](TCtx& c) { return c.E.TForProp.TaxableProfitOrLoss(SingleProperty(c)); }},
             {"LossBroughtForward", [](TCtx& c) { return c.E.TForProp.LossBroughtForward(SingleProperty(c)); }},
             {"TotalTaxableProfits", [](TCtx& c) { return c.E.TForProp.TotalTaxableProfits(SingleProperty(c)); }},
             {"LossToCarryForward", [](TCtx& c) { return c.E.TForProp.LossToCarryForward(SingleProperty(c)); }},
             {"ForeignTaxOneProperty", [](TCtx& c) { return c.E.TForProp.LettingForeignTax(SingleProperty(c)); }}});
    add(Group(la + "/MultipleLettings", SeveralProperties));
    add(Each(la + "/MultipleLettings/MultipleLetting", LIST_OF(Properties(c)), multiple,
             Filed<TForeignProperty>));
    // These totals sit directly under the land element and not inside MultipleLettings, so that
    // group's condition does not cover them and SeveralProperties has to be given again.
    AddRows(r, la,
            {{"TotalTaxableProfit", [](TCtx& c) { return c.E.TForProp.TotalTaxableProfit(); }},
             {"ForeignRentalIncomeLossBF", [](TCtx& c) { return c.E.TForProp.ForeignRentalIncomeLossBF(); }},
             {"ForeignRentalTotalTaxableProfit", [](TCtx& c) { return c.E.TForProp.ForeignRentalTotalTaxableProfit(); }},
             {"ForeignRentalTotalForeignTax", [](TCtx& c) { return c.E.TForProp.ForeignRentalTotalForeignTax(); }},
             {"ForeignRentalAmountChargeable", [](TCtx& c) { return c.E.TForProp.ForeignRentalAmountChargeable(); }},
             {"ForeignRentalLossToCarryForward", [](TCtx& c) { return c.E.TForProp.ForeignRentalLossToCarryForward(); }}},
            TWhen::If, SeveralProperties);
    // A Memo row returns a reference to a list stored in the document, but these notes are put
    // together on the spot and would be gone by then. Emit lets the row build the list, test it
    // and write it while it is still alive.
    add(Emit("AdditionalInformation", [](TXMLObject& P, TCtx& c) {
        const TStringList notes = ForeignNotes(c);
        // The lines are joined and trimmed before the test, so notes made up only of blank lines
        // count as empty. The child is added after the test, which avoids leaving an empty element
        // behind.
        if (!rtl::Trim(LinesToText(notes)).empty()) AddFreeText(*P.AddChild("AdditionalInformation"), notes, c.WrapLines, c.CutTexts);
    }));
    return r;
}

#undef LIST_OF

}  // namespace

// Whether a page is filed at all is the engine's decision, kept apart from the tables, which say
// only what the page contains. Each function here goes with the table function of the same page
// below.
bool LandAndPropertyWritten(TCtx& c) { return c.E.NeedLandPropertyPages(); }
bool TrustWritten(TCtx& c) { return c.E.NeedTrustsPages(); }
bool NonResidenceWritten(TCtx& c) { return c.E.NeedNonResidencePages(); }
bool ForeignWritten(TCtx& c) { return c.E.NeedForeignPages(); }

// The table is built on the first call and the same object is returned from then on. That works
// because the rows hold no data of a particular return, only functions that read it from the
// context. The caller gets a reference and does not own the table.
const TRows& LandAndPropertyRows() {
    static const TRows rows = PropertyTable();
    return rows;
}
const TRows& TrustRows() {
    static const TRows rows = TrustTable();
    return rows;
}
const TRows& NonResidenceRows() {
    static const TRows rows = NonResidenceTable();
    return rows;
}
// The first call also builds the static item tables inside ForeignTable, so all the foreign rows
// are ready once this returns.
const TRows& ForeignRows() {
    static const TRows rows = ForeignTable();
    return rows;
}

}  // namespace fbi::body
