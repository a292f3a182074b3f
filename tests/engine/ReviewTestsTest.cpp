// The warning and filing tests, run through the message key table as the
// review lists run them: each fires on a small return and stays silent on a
// near miss at the boundary it tests.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "IncomeChain.h"
#include "engine/review/ReviewLists.h"
#include "engine/review/TFBIVALID.h"

using chain::TChain;

namespace {

// Looks a message key up by its text in the engine's own table, so the cases run the same test
// function the review lists do. The reference returned points into that table and is not a copy.
// The search is linear and takes the first match; KeyTable in the review list tests checks that no
// key stands there twice.
const engine::TMessageKey& KeyOf(const char* Key) {
    for (const engine::TMessageKey& k : engine::MessageKeys())
        if (std::strcmp(k.Key, Key) == 0) return k;
    // A misspelt or removed key throws here. GoogleTest reports the exception as a failure of the
    // running test, so a case cannot pass by quietly testing nothing.
    throw std::logic_error(std::string("no key ") + Key);
}

// One row of a case table: a change to make to a plain return, the key to run on it and whether it
// should fire. What and Key are bare pointers that the row does not own, so they must outlive it;
// the rows here point at string literals.
struct TCase {
    const char* What;
    const char* Key;
    // Runs after Plain and before the engine recomputes, so it should only enter figures in the
    // return; anything read from the engine here would not yet reflect them.
    std::function<void(TChain&)> Set;
    bool Fires;
};

// A single person of 40 with nothing else entered: no warning fires.
void Plain(TChain& c) { c.B.Person("01/06/1961"); }

// Runs one key's test on the return as it now stands. The key must have a test: the table gives
// the closing messages a null one, and calling that would crash. Amount is passed through for the
// test to fill; RunCases does not check it.
bool RunKey(TChain& c, const char* Key, double& Amount) {
    // The tests read figures the engine has worked out, so the edits made by Set count only after
    // this call. Without it a case would be judged on figures from before its own entries.
    c.Recompute();
    return KeyOf(Key).Test(c.E, Amount);
}

// Builds a new chain for each row, so nothing entered by one case reaches the next and rows can be
// added or reordered freely. The checks are EXPECT, not ASSERT, so one failing row does not stop
// the rest, and the trace puts the key and the description into the failure text.
void RunCases(const std::vector<TCase>& Cases) {
    for (const TCase& k : Cases) {
        SCOPED_TRACE(std::string(k.Key) + ": " + k.What);
        TChain c;
        Plain(c);
        k.Set(c);
        // Cleared before the run so that a flag found set afterwards was set during it, and the
        // check below speaks for this key alone.
        c.E.TWARN.AnyWarning = false;
        double amount = 0;
        EXPECT_EQ(RunKey(c, k.Key, amount), k.Fires);
        // The holder in the table decides this, not the first letters of the key. For a key held
        // as a warning, the shared flag must go up when the test fires and stay down when it is
        // silent; for other holders the flag is not looked at.
        if (KeyOf(k.Key).Holder == engine::TMessageHolder::Warning) {
            EXPECT_EQ(c.E.TWARN.AnyWarning, k.Fires);
        }
    }
}

// Makes the return that of a couple married at both ends of the year, status 1 in each field.
// Dates are day/month/year. With the defaults the taxpayer, born 1 June 1930, is the elder and
// falls before C21, which the cases place at 5 April 1935, while the spouse does not. RunCases has
// already called Plain, so this is a second Person call on the same return, and its birth date is
// the one the cases rely on.
void Married(TChain& c, const char* Born = "01/06/1930", const char* SpouseBorn = "01/01/1936") {
    c.B.Person(Born);
    c.Doc.PersonalDetails.SpouseDateOfBirth = SpouseBorn;
    c.Doc.PersonalDetails.StartOfYearStatus = 1;
    c.Doc.PersonalDetails.EndOfYearStatus = 1;
}

// Adds one disposal and returns the entry itself, so a caller can go on to change it. The last
// argument to Disposal is the gain, and a negative Amount makes a loss: -100 passes -200 and -100.
// The default disposal date lies inside the tax year, 6 April 2001 to 5 April 2002; an empty
// string leaves the disposal undated, which the date warning must let pass.
TCGTAsset& Gain(TChain& c, double Amount, const char* Disposed = "01/06/2001") {
    TCGTAsset& a = c.B.Disposal("Shares", Amount * 2, Amount);
    a.DateOfAcquisition = "01/07/2001";
    a.DateOfDisposal = Disposed;
    return a;
}

}  // namespace

// The age rule is tested from both sides of C21: a birth on 5 April 1935 still counts for the
// allowance and one on 6 April does not. In those two rows the taxpayer is the elder, the spouse
// being born in 1950, so only the taxpayer's date can change the answer.
TEST(WarningTests, PersonalAndMarriage) {
    RunCases({
        {"married, old enough, none allocated", "WARN_ALLOC_MCA", [](TChain& c) { Married(c); }, true},
        {"allocated to the taxpayer", "WARN_ALLOC_MCA",
         [](TChain& c) {
             Married(c);
             // None is cleared as well as AllToYou being set, so the return holds one choice and
             // not two that contradict each other. CoupleAllocations does the same on both
             // returns.
             c.Doc.Allowances.MarriedCouplesAllowance.None = 0;
             c.Doc.Allowances.MarriedCouplesAllowance.AllToYou = 1;
         },
         false},
        {"elder born on C21", "WARN_ALLOC_MCA", [](TChain& c) { Married(c, "05/04/1935", "01/01/1950"); }, true},
        {"elder born a day after C21", "WARN_ALLOC_MCA", [](TChain& c) { Married(c, "06/04/1935", "01/01/1950"); },
         false},
        {"widowed at the end", "WARN_ALLOC_MCA",
         [](TChain& c) {
             Married(c);
             // Must come after Married, which sets both statuses to 1. The start of the year stays
             // married and only the end changes to 4, widowed, so the couple still had part of the
             // year together and the allocation is still asked for.
             c.Doc.PersonalDetails.EndOfYearStatus = 4;
         },
         true},
        {"no spouse's return", "WARN_TAX_AS_COUPLE", [](TChain& c) { Married(c); }, true},
        {"married only at the end", "WARN_TAX_AS_COUPLE",
         [](TChain& c) {
             Married(c);
             // Start 0 with end 1 is a marriage during the year. Married has set the start to 1,
             // so this line has to follow it.
             c.Doc.PersonalDetails.StartOfYearStatus = 0;
         },
         false},
        {"widowed", "WARN_RECENTLY_WIDOWED",
         [](TChain& c) {
             Married(c);
             c.Doc.PersonalDetails.EndOfYearStatus = 4;
         },
         true},
        {"divorced", "WARN_RECENTLY_WIDOWED",
         [](TChain& c) {
             Married(c);
             // Status 3, divorced, also ends the marriage within the year, so this row shows that
             // the warning looks for widowhood and not just for a change from married.
             c.Doc.PersonalDetails.EndOfYearStatus = 3;
         },
         false},
        {"young couple without children", "WARN_NO_MCA", [](TChain& c) { Married(c, "01/01/1960", "01/01/1962"); },
         true},
        {"young couple with a child", "WARN_NO_MCA",
         [](TChain& c) {
             Married(c, "01/01/1960", "01/01/1962");
             // A name alone is enough to make the entry count as a child; no birth date is needed
             // for the warning to fall silent. The first slot is used without being added, so an
             // untouched return must already hold it.
             c.Doc.Allowances.AllowancesTaxCredits.TaxCreditChildren[0]->ChildName = "Ann";
         },
         false},
        {"no elder date", "WARN_NO_MCA", [](TChain& c) { Married(c, "01/01/1960", ""); }, false},
        {"maintenance, born after C21", "WARN_NO_MAINT_DEDUCT",
         [](TChain& c) { c.Doc.Outgoings.OtherOutgoings.QualifyingMaintenancePayments = 1; }, true},
        {"maintenance, born on C21", "WARN_NO_MAINT_DEDUCT",
         [](TChain& c) {
             // A second Person call, after the one in Plain, moves the birth date to C21 itself.
             // The row above keeps Plain's 1961 date, so the two differ only in age.
             c.B.Person("05/04/1935");
             c.Doc.Outgoings.OtherOutgoings.QualifyingMaintenancePayments = 1;
         },
         false},
        {"agent nominee without a name", "WARN_NO_AGENT_DETAILS",
         [](TChain& c) {
             c.Doc.OtherInformation.TaxRefund.NomineeIsAgent = 1;
             c.Doc.PersonalDetails.AgentsAddress = {"1 High St"};
         },
         true},
        {"agent with an address of two characters", "WARN_NO_AGENT_DETAILS",
         [](TChain& c) {
             c.Doc.OtherInformation.TaxRefund.NomineeIsAgent = 1;
             c.Doc.PersonalDetails.AgentsName = "Smith & Co";
             // This row and the next hold the same two letters, on one line here and on two lines
             // there. Only the line break tells them apart, so the test must measure the whole
             // text with its breaks and not count letters.
             c.Doc.PersonalDetails.AgentsAddress = {"AB"};
         },
         true},
        {"agent with an address of two lines", "WARN_NO_AGENT_DETAILS",
         [](TChain& c) {
             c.Doc.OtherInformation.TaxRefund.NomineeIsAgent = 1;
             c.Doc.PersonalDetails.AgentsName = "Smith & Co";
             c.Doc.PersonalDetails.AgentsAddress = {"A", "B"};   // "A", a line break, "B"
         },
         false},
        {"collect through PAYE", "WARN_PAYE", [](TChain& c) { c.Doc.OtherInformation.OtherTaxMatters.CollectPAYE = 1; },
         true},
    });
}

// The money limits are strict: the figure equal to the limit is silent and the next one up fires.
// For VCT 100,000 is silent and 100,000.01 fires; for EIS the pair is 150,000 and 150,001, and for
// rent-a-room 4,250 and 4,251. A change from "greater than" to "at least" would break the silent
// row of each pair.
TEST(WarningTests, LimitsAndLists) {
    RunCases({
        {"VCT above C24", "WARN_MAX_VCT", [](TChain& c) { c.Doc.Outgoings.OtherOutgoings.TotalVentureCapitalTrust = 100000.01; },
         true},
        {"VCT at C24", "WARN_MAX_VCT", [](TChain& c) { c.Doc.Outgoings.OtherOutgoings.TotalVentureCapitalTrust = 100000; },
         false},
        {"EIS above F24", "WARN_MAX_EIS", [](TChain& c) { c.Doc.Outgoings.OtherOutgoings.EnterpriseAmount = 150001; }, true},
        {"EIS at F24", "WARN_MAX_EIS", [](TChain& c) { c.Doc.Outgoings.OtherOutgoings.EnterpriseAmount = 150000; }, false},
        {"rent-a-room above B98", "WARN_RAR_MAX", [](TChain& c) { c.Doc.Income.Property.OPRARExemptAmount = 4251; }, true},
        {"rent-a-room at B98", "WARN_RAR_MAX", [](TChain& c) { c.Doc.Income.Property.OPRARExemptAmount = 4250; }, false},
        {"ordinary account", "WARN_NAT_SAVINGS", [](TChain& c) { c.Doc.Income.Savings.NationalSavings.OrdinaryAccount = 1; },
         true},
        {"two directorships without pay", "WARN_DIRECTOR_NO_PAY",
         [](TChain& c) {
             // Neither job is given any pay. The rows below take one condition away at a time: a
             // director with 20,000 of pay, and an unpaid job that is no directorship, must both
             // be silent.
             c.B.Job("A Ltd").JobDirector = 1;
             c.B.Job("B Ltd").JobDirector = 1;
         },
         true},
        {"a paid directorship", "WARN_DIRECTOR_NO_PAY", [](TChain& c) { c.B.Job("A Ltd", 20000).JobDirector = 1; },
         false},
        {"a job without pay, not a director", "WARN_DIRECTOR_NO_PAY", [](TChain& c) { c.B.Job("A Ltd"); }, false},
        {"ISA gain without years", "WARN_LIFE_INSURANCE_GAINS_NUMBER_OF_YEARS",
         [](TChain& c) {
             c.B.LifeGain(100, 3);
             // The gain above has its 3 years, so only this ISA item, which has an amount and no
             // years, can make the warning fire. It shows that the search covers the ISA list as
             // well as the ordinary gains.
             c.B.Item(c.Doc.Income.Savings.LifeInsurance.LifeInsuranceISAs).ISAGainAmount = 50;
         },
         true},
        // Declared as a gain of its tax, so it is sliced by its years too.
        {"an ISA's tax alone without years", "WARN_LIFE_INSURANCE_GAINS_NUMBER_OF_YEARS",
         [](TChain& c) { c.B.Item(c.Doc.Income.Savings.LifeInsurance.LifeInsuranceISAs).ISAGainTaxDeducted = 5; },
         true},
        {"untaxed gain without years", "WARN_LIFE_INSURANCE_GAINS_NUMBER_OF_YEARS",
         [](TChain& c) { c.B.LifeGainNoTax(100, 0); }, true},
        {"gains with years", "WARN_LIFE_INSURANCE_GAINS_NUMBER_OF_YEARS",
         [](TChain& c) {
             c.B.LifeGain(100, 3);
             c.B.LifeGainNoTax(100, 1);
         },
         false},
        {"a zero gain without years", "WARN_LIFE_INSURANCE_GAINS_NUMBER_OF_YEARS", [](TChain& c) { c.B.LifeGain(0, 0); },
         false},
        // A tax beyond the income it came from, for each income entered
        // with its tax; an income worked out as net plus tax never is. A tax
        // alone has no income beside it.
        {"a pension's tax alone", "WARN_TAX_WITHOUT_INCOME",
         [](TChain& c) { c.B.Item(c.Doc.Income.Pension.CurrentPensionList).TaxDeducted = 22.01; }, true},
        {"a pension's tax equal to its gross", "WARN_TAX_BEYOND_INCOME",
         [](TChain& c) {
             TCurrentPension& p = c.B.Item(c.Doc.Income.Pension.CurrentPensionList);
             // The chained assignment gives both fields the very same double, so the row tests
             // true equality, free of any rounding: tax equal to the gross is not beyond it.
             p.GrossAmount = p.TaxDeducted = 22.01;
         },
         false},
        {"a pension's refund of tax", "WARN_TAX_BEYOND_INCOME",
         [](TChain& c) { c.B.Item(c.Doc.Income.Pension.CurrentPensionList).TaxDeducted = -50; }, false},
        {"incapacity benefit's tax beyond it", "WARN_TAX_BEYOND_INCOME",
         [](TChain& c) {
             c.Doc.Income.Benefits.IncGross = 100;
             // One penny over the 100 of benefit. The two savings rows further down use the same
             // margin, 20.01 of tax against 20, so a test that rounded to whole pounds would miss
             // them.
             c.Doc.Income.Benefits.TaxDeducted = 100.01;
         },
         true},
        {"a void ISA's tax alone", "WARN_TAX_WITHOUT_INCOME",
         [](TChain& c) { c.B.Item(c.Doc.Income.Savings.LifeInsurance.LifeInsuranceISAs).ISAGainTaxDeducted = 5; },
         true},
        {"other income's tax beyond its gross", "WARN_TAX_BEYOND_INCOME",
         [](TChain& c) { c.B.OtherIncomeItem("Commission", 22.01, 0, 10); }, true},
        {"other income's net and tax", "WARN_TAX_BEYOND_INCOME",
         [](TChain& c) { c.B.OtherIncomeItem("Commission", 22.01, 78.02); }, false},
        {"other income's tax alone, worked out", "WARN_TAX_BEYOND_INCOME",
         [](TChain& c) { c.B.OtherIncomeItem("Commission", 22.01, 0); }, false},
        {"other savings' tax beyond their gross", "WARN_TAX_BEYOND_INCOME",
         [](TChain& c) {
             c.Doc.Income.Savings.OtherSavingsList.OtherTaxDeducted = 20.01;
             c.Doc.Income.Savings.OtherSavingsList.OtherGrossAmount = 20;
         },
         true},
        {"Lloyd's other savings' tax beyond their gross", "WARN_TAX_BEYOND_INCOME",
         [](TChain& c) {
             TLloydsInterest& i = c.Doc.Income.Lloyds.LloydsPersonalFunds.LloydsInterest;
             i.TaxDeducted = 20.01;
             i.AmountBeforeTax = 20;
         },
         true},
        // A tax with nothing it could have come from; a tax beside its
        // income is silent.
        {"a job's tax without pay", "WARN_TAX_WITHOUT_INCOME", [](TChain& c) { c.B.Job("A Ltd", 0, 150); }, true},
        {"a job's tax with pay", "WARN_TAX_WITHOUT_INCOME", [](TChain& c) { c.B.Job("A Ltd", 1000, 150); }, false},
        {"a job's refund of tax without pay", "WARN_TAX_WITHOUT_INCOME", [](TChain& c) { c.B.Job("A Ltd", 0, -150); },
         false},
        {"a lump sum's tax without the lump sum", "WARN_TAX_WITHOUT_INCOME",
         [](TChain& c) { c.B.Job("A Ltd").LumpSum.TaxDeducted = 50; }, true},
        {"property tax without rents", "WARN_TAX_WITHOUT_INCOME",
         [](TChain& c) { c.Doc.Income.Property.OPTaxDeducted = 20; }, true},
        {"property tax with rents", "WARN_TAX_WITHOUT_INCOME",
         [](TChain& c) {
             c.Doc.Income.Property.OPIncome = 1000;
             c.Doc.Income.Property.OPTaxDeducted = 220;
         },
         false},
        {"UK tax on a foreign pension of nothing", "WARN_TAX_WITHOUT_INCOME",
         [](TChain& c) { c.B.Item(c.Doc.Income.Foreign.ForeignOtherIncome.ForeignOtherIncomePensionList).UKTax = 5; },
         true},
        {"UK tax on a property abroad without rents", "WARN_TAX_WITHOUT_INCOME",
         [](TChain& c) { c.B.Item(c.Doc.Income.Foreign.ForeignPropertyList).UKTax = 5; }, true},
        {"deductions by contractors without turnover", "WARN_TAX_WITHOUT_INCOME",
         [](TChain& c) { c.B.Business("Joinery").BusinessTaxableProfit.DeductionsMadeByContractors = 180; }, true},
        {"deductions by contractors with turnover", "WARN_TAX_WITHOUT_INCOME",
         [](TChain& c) {
             TBusiness& b = c.B.Business("Joinery");
             b.BusinessIncome.Turnover = 1000;
             // The same 180 as in the row before, now beside 1,000 of turnover. The warning asks
             // whether there is any income the tax could have come from, so the turnover is the
             // only difference between the rows.
             b.BusinessTaxableProfit.DeductionsMadeByContractors = 180;
         },
         false},
        {"disposal before C4", "WARN_CGT_DISPOSAL_DATE", [](TChain& c) { Gain(c, 100, "05/04/2001"); }, true},
        {"disposal after C5", "WARN_CGT_DISPOSAL_DATE", [](TChain& c) { Gain(c, 100, "06/04/2002"); }, true},
        {"disposal on C4", "WARN_CGT_DISPOSAL_DATE", [](TChain& c) { Gain(c, 100, "06/04/2001"); }, false},
        {"disposal on C5", "WARN_CGT_DISPOSAL_DATE", [](TChain& c) { Gain(c, 100, "05/04/2002"); }, false},
        {"disposal without a date", "WARN_CGT_DISPOSAL_DATE", [](TChain& c) { Gain(c, 100, ""); }, false},
        {"letting jointly", "WARN_LETTING_JOINTLY", [](TChain& c) { c.Doc.Income.Property.PropertiesLetJointly = 1; }, true},
        {"rental total and items", "WARN_RENTAL_EXPENSES",
         [](TChain& c) {
             c.Doc.Income.Property.OPTotal = 100;
             // The total and a single item together make the clash. The next row enters the total
             // alone, which is a valid way to give the expenses and must be silent.
             c.Doc.Income.Property.OPRepairs = 10;
         },
         true},
        {"rental total only", "WARN_RENTAL_EXPENSES", [](TChain& c) { c.Doc.Income.Property.OPTotal = 100; }, false},
        {"ministers' excluded items at the higher rate", "WARN_MOR_EXCLUDE",
         [](TChain& c) {
             c.Doc.Income.Employment.MinistersOfReligion.MORIncome.PaidAtRateOfXPerYear = 1;
             c.Doc.Income.Employment.MinistersOfReligion.MORIncome.ExcludedItems = 1;
         },
         true},
        {"excluded items below the rate", "WARN_MOR_EXCLUDE",
         [](TChain& c) { c.Doc.Income.Employment.MinistersOfReligion.MORIncome.ExcludedItems = 1; }, false},
        {"clogged loss used", "WARN_CLOGGED_LOSSES",
         [](TChain& c) { c.B.Item(c.Doc.CapitalGains.CapitalLosses.CGTCloggedLossesList).UsedThisYear = 1; }, true},
        {"losses used against income", "WARN_CLOGGED_LOSSES",
         [](TChain& c) { c.Doc.CapitalGains.CapitalLosses.UsedAgainstIncome = 1; }, true},
        {"no losses used", "WARN_CLOGGED_LOSSES", [](TChain&) {}, false},
    });
}

TEST(WarningTests, TaxCredits) {
    // The return type is written out because a lambda would otherwise deduce a plain value, and
    // every assignment through it would go to a temporary copy instead of the return. The rows
    // capture it by value, which is enough, as it holds no state.
    auto credits = [](TChain& c) -> TTaxCreditsAll& { return c.Doc.Allowances.AllowancesTaxCredits; };
    RunCases({
        {"own figures", "WARN_CTC_USER_CALCULATED", [=](TChain& c) { credits(c).YourShareOfClaim = 1; }, true},
        {"child born on E29", "WARN_CTC_NO_ELIGIBLE_CHILDREN",
         [=](TChain& c) {
             // Born on E29 itself, the last birth date shown as too early being the day before, 4
             // April 1985. Both rows set the same two flags as well, so that the date alone
             // decides.
             credits(c).DateOfBirthOfChildClaimedFor = "05/04/1985";
             credits(c).OwnChild = 1;
             credits(c).ChildLookedAfterAtOwnExpense = 1;
         },
         false},
        {"child born before E29", "WARN_CTC_NO_ELIGIBLE_CHILDREN",
         [=](TChain& c) {
             credits(c).DateOfBirthOfChildClaimedFor = "04/04/1985";
             credits(c).OwnChild = 1;
             credits(c).ChildLookedAfterAtOwnExpense = 1;
         },
         true},
        {"separated", "WARN_CTC_SEPARATED_IN_YEAR", [=](TChain& c) { credits(c).LivingWithPartnerForPartOfTaxYear = 1; },
         true},
        {"all to partner", "WARN_CTC_LOWEST_INCOME_ALLOCATION", [=](TChain& c) { credits(c).CreditAllToPartner = 1; }, true},
        {"share over C29", "VAL_CTC_SHARE_OVER_LIMIT",
         [=](TChain& c) {
             credits(c).YourShareOfClaim = 5000;
             // The share and the surplus are judged together: 5,000 + 200.01 = 5,200.01 is over
             // C29, while 5,000 + 200 = 5,200 in the next row meets it exactly and is silent.
             credits(c).AmountOfSurplusYouCanHave = 200.01;
         },
         true},
        {"share at C29", "VAL_CTC_SHARE_OVER_LIMIT",
         [=](TChain& c) {
             credits(c).YourShareOfClaim = 5000;
             credits(c).AmountOfSurplusYouCanHave = 200;
         },
         false},
        {"partner higher income and rate", "VAL_CTC_PARTNER_HIGHER_INCOME_HRT",
         [=](TChain& c) {
             credits(c).HigherIncomeHadBy = 1;
             // Both facts are needed. The following row leaves this one out and keeps the
             // partner's higher income, and the message must not appear.
             credits(c).PartnerIsLiableToHigherRateTax = 1;
         },
         true},
        {"partner higher income, basic rate", "VAL_CTC_PARTNER_HIGHER_INCOME_HRT",
         [=](TChain& c) { credits(c).HigherIncomeHadBy = 1; }, false},
        {"child not with you all year, part claimed", "WARN_CTC_CHILD_TIP",
         [=](TChain& c) {
             credits(c).DateOfBirthOfChildClaimedFor = "01/01/1995";
             // A share of 2,600 is only part of the full credit, which is what makes the tip worth
             // giving. The next row has the same child and no share of its own, so the full credit
             // is due and the warning stays silent.
             credits(c).YourShareOfClaim = 2600;
         },
         true},
        {"child not with you all year, full credit", "WARN_CTC_CHILD_TIP",
         [=](TChain& c) { credits(c).DateOfBirthOfChildClaimedFor = "01/01/1995"; }, false},
    });
}

TEST(WarningTests, FiguresOfTheEngine) {
    // Higher-rate tax on savings of 60,000.
    auto richSaver = [](TChain& c) { c.Doc.Income.Savings.Interest.InterestGrossTotal = 60000; };
    // A whole year's accounts: the turnover limit is 15,001 (C37 scaled, plus 1).
    auto business = [](TChain& c, double Turnover, double DirectCosts) {
        TBusiness& b = c.B.Business("Joinery");
        // These dates matter to the limit: shorter accounts would scale C37 down and the 15,001
        // that the rows below rely on would no longer be the boundary.
        b.BusinessDetails.StartAccounts = "06/04/2001";
        b.BusinessDetails.EndAccounts = "05/04/2002";
        b.BusinessIncome.Turnover = Turnover;
        // The only expense item entered, so 0 stands for accounts without a breakdown and 100 for
        // accounts with one. That choice decides which of the two breakdown warnings can fire.
        b.BusinessIncome.CostOfSalesEx = DirectCosts;
        // Returns a pointer because a lambda with no stated return type would hand back a copy of
        // the business, and later edits would miss the return. The business belongs to the return
        // being built, so the pointer is still good after the lambda ends.
        return &b;
    };
    // The two breakdown warnings meet at the limit without overlapping. Without items 15,002 fires
    // and 15,001 does not; with items 15,000 fires and 15,001 does not. Receipts of exactly 15,001
    // therefore raise neither.
    RunCases({
        {"gains of 6499.99 under the exemption less 1000", "WARN_CGT_TAX_FREE",
         [=](TChain& c) {
             richSaver(c);
             // The limit is 6,500, an exemption of 7,500 less 1,000. Gains of 6,499.99 fall a
             // penny short and fire; 6,500 in the next row does not. Both rows need the savings
             // income too, since the warning is only for someone paying higher-rate tax on
             // savings.
             Gain(c, 6499.99);
         },
         true},
        {"gains of 6500", "WARN_CGT_TAX_FREE",
         [=](TChain& c) {
             richSaver(c);
             Gain(c, 6500);
         },
         false},
        {"gains, no higher-rate savings", "WARN_CGT_TAX_FREE", [](TChain&) {}, false},
        {"higher rate, no spouse's return", "WARN_JOINT_INCOME",
         [=](TChain& c) {
             Married(c, "01/01/1960", "01/01/1962");
             richSaver(c);
         },
         true},
        {"basic rate only", "WARN_JOINT_INCOME", [](TChain& c) { Married(c, "01/01/1960", "01/01/1962"); }, false},
        {"receipts above the limit without items", "WARN_BUSINESS_EXPENSES_BREAKDOWN",
         [=](TChain& c) { business(c, 15002, 0); }, true},
        {"receipts at the limit without items", "WARN_BUSINESS_EXPENSES_BREAKDOWN",
         [=](TChain& c) { business(c, 15001, 0); }, false},
        {"receipts below the limit with items", "WARN_NO_BUSINESS_EXPENSES_BREAKDOWN",
         [=](TChain& c) { business(c, 15000, 100); }, true},
        {"receipts at the limit with items", "WARN_NO_BUSINESS_EXPENSES_BREAKDOWN",
         [=](TChain& c) { business(c, 15001, 100); }, false},
        {"overlap relief in a continuing business", "WARN_SELF_QUERY_OVERLAP",
         [=](TChain& c) { business(c, 1000, 0)->BusinessAllowance.OverlapReliefUsed = 10; }, true},
        {"overlap relief on cessation", "WARN_SELF_QUERY_OVERLAP",
         [=](TChain& c) {
             TBusiness* b = business(c, 1000, 0);
             b->BusinessAllowance.OverlapReliefUsed = 10;
             // The same relief as in the row before, but the business now ends within the year,
             // when using overlap relief is to be expected. Only a business that carries on draws
             // the query.
             b->BusinessDetails.Ceased = "01/01/2002";
         },
         false},
    });
}

TEST(WarningTests, DividendCreditsNotFullyUsed) {
    // Pay of 4,535.10 uses the allowance and leaves 0.01 of tax; dividends of
    // 18,000 (20,000 gross) then bear 2,000 of tax and carry 2,000 of
    // credits. A venture capital subscription takes 20% of itself off the
    // tax, so the credits end just under, equal to or just over the tax they
    // are set against.
    auto dividends = [](TChain& c, double Pay, double Subscribed) {
        // A pay of 0 adds no job at all, so the allowance falls on the dividends instead: 20,000
        // less 4,535 leaves 15,465, or 1,546.50 of tax. The row that uses this subscribes 20,000,
        // whose 4,000 of relief is more than that tax.
        if (Pay > 0) c.B.Job("Acme Ltd", Pay);
        c.Doc.Income.Savings.Dividends.UKShareTotalValue = 18000;
        // Worked through for pay of 4,535.10: the tax starts at 2,000.01. Subscribing 0.05 takes
        // off 0.01 and leaves 2,000.00, equal to the credits and silent. Subscribing 0.10 takes
        // off 0.02 and leaves 1,999.99, less than the 2,000 of credits, so the warning fires.
        c.Doc.Outgoings.OtherOutgoings.TotalVentureCapitalTrust = Subscribed;
    };
    // A non-resident claiming no UK allowances. With 40,000 of interest
    // taxed at source (10,000 deducted) and dividends of 900 (100 of
    // credits) the limit, 10,000, is below the ordinary tax and takes the
    // credits whole; with dividends of 9,000 alone the limit is 0 and the
    // ordinary tax, 1,000 less the reductions, is set against 1,000 of
    // credits.
    auto nonResident = [](TChain& c, double InterestNet, double DividendsNet, double Subscribed) {
        c.Doc.PersonalDetails.NonResidence.ClaimingNonRes = 1;
        c.Doc.Income.Savings.Interest.InterestNetTotal = InterestNet;
        c.Doc.Income.Savings.Dividends.UKShareTotalValue = DividendsNet;
        // With dividends of 9,000 alone, a subscription of 100 takes 20 off the 1,000 of tax and
        // leaves 980 against 1,000 of credits, which fires. A subscription of 0 leaves the two
        // equal, which is silent.
        c.Doc.Outgoings.OtherOutgoings.TotalVentureCapitalTrust = Subscribed;
    };
    RunCases({
        {"credits a penny under the tax", "WARN_DIVIDENDS", [=](TChain& c) { dividends(c, 4535.10, 0); }, false},
        {"credits equal to the tax", "WARN_DIVIDENDS", [=](TChain& c) { dividends(c, 4535.10, 0.05); }, false},
        {"credits a penny over the tax", "WARN_DIVIDENDS", [=](TChain& c) { dividends(c, 4535.10, 0.10); }, true},
        {"credits far under the tax", "WARN_DIVIDENDS",
         [=](TChain& c) {
             c.B.Job("Acme Ltd", 30000);
             // Dividends of 900 carry 100 of credits. Pay of 30,000 brings far more tax than that,
             // so the credits are used in full; this is the everyday case in which the warning
             // must not appear.
             c.Doc.Income.Savings.Dividends.UKShareTotalValue = 900;
         },
         false},
        {"reductions beyond the tax", "WARN_DIVIDENDS", [=](TChain& c) { dividends(c, 0, 20000); }, true},
        // The allowances cover part of the dividends: the credits on that part
        // are lost. Pay of 4,525 leaves 10 of the allowance against 1,000 of
        // dividends: 99.00 of tax against 100.00 of credits.
        {"allowances leave less tax than the credits", "WARN_DIVIDENDS",
         [=](TChain& c) {
             c.B.Job("Acme Ltd", 4525);
             c.Doc.Income.Savings.Dividends.UKShareTotalValue = 900;
         },
         true},
        {"allowances cover most of the dividends", "WARN_DIVIDENDS",
         [=](TChain& c) { c.Doc.Income.Savings.Dividends.UKShareTotalValue = 4500; }, true},
        {"no tax at all", "WARN_DIVIDENDS", [=](TChain& c) { c.Doc.Income.Savings.Dividends.UKShareTotalValue = 900; },
         true},
        // The allowances take all the dividends, so none of the credits is
        // set against the tax, though gift aid of 780 keeps 220 of
        // basic-rate tax due, more than the 100 of credits.
        {"allowances take the dividends, gift aid's tax is due", "WARN_DIVIDENDS",
         [=](TChain& c) {
             c.Doc.Income.Savings.Dividends.UKShareTotalValue = 900;
             c.Doc.Outgoings.OtherOutgoings.TotalGiftAid = 780;
         },
         true},
        {"allowances used up before the dividends", "WARN_DIVIDENDS",
         [=](TChain& c) {
             // Pay equal to the allowance leaves nothing of it for the dividends. The 1,000 gross
             // then bears 100 of tax, just matching the 100 of credits. Pay only 10 lower, in the
             // row with 4,525, is enough to make the warning fire.
             c.B.Job("Acme Ltd", 4535);
             c.Doc.Income.Savings.Dividends.UKShareTotalValue = 900;
         },
         false},
        {"non-resident, the limit below the tax takes the credits", "WARN_DIVIDENDS",
         [=](TChain& c) { nonResident(c, 40000, 900, 0); }, false},
        {"non-resident, credits over the tax after reductions", "WARN_DIVIDENDS",
         [=](TChain& c) { nonResident(c, 0, 9000, 100); }, true},
        {"non-resident, credits equal to the tax", "WARN_DIVIDENDS",
         [=](TChain& c) { nonResident(c, 0, 9000, 0); }, false},
    });
}

// The spouse tests compute on a second engine: after them every figure read
// from the engine is the taxpayer's.
TEST(WarningTests, SpouseReturnLeavesTheTaxpayersFigures) {
    TChain c;
    Married(c, "01/01/1960", "01/01/1962");
    c.Doc.Income.Savings.Interest.InterestGrossTotal = 60000;
    Gain(c, 20000);
    // Bind keeps the address of this builder's return and does not copy it, as the pointer checks
    // below show. The builder must therefore stay alive for as long as the engine is recomputed or
    // tested with it.
    docbuilder::TDocBuilder spouse;
    spouse.Person("01/01/1962", false);
    // The spouse's return mirrors the taxpayer's: each gives the other's birth date, and both have
    // the same status at the start and end of the year, so the two describe one marriage.
    spouse.Doc().PersonalDetails.SpouseDateOfBirth = "01/01/1960";
    spouse.Doc().PersonalDetails.StartOfYearStatus = 1;
    spouse.Doc().PersonalDetails.EndOfYearStatus = 1;
    // A pension of 3,000 is below the allowance of 4,535, so the spouse pays no tax. That is what
    // lets the joint income warning fire even though the spouse's return is there.
    spouse.Doc().Income.Pension.StatePension = 3000;
    c.E.Bind(&c.Doc, &spouse.Doc());
    c.Recompute();
    // Taken before any test runs, as the values to compare with later. The comparisons are exact,
    // not within a tolerance, because figures that are only read again must come back the same to
    // the last bit.
    const double tax = c.E.TTOTTAX.TaxAfterReductions();
    const double gains = c.E.TCGT.TotalTaxableGains();
    // An ASSERT because the rest depends on it: with no capital gains tax due, the higher-gains
    // warning would have nothing to fire on.
    ASSERT_GT(c.E.TCGTAX.CapitalGainsTaxDue(), 0);

    // The tests are called directly from here on, not through RunKey. RunKey recomputes first,
    // which would put right any figures that an earlier spouse test had left behind, and the check
    // below could then never fail.
    double amount = 0;
    EXPECT_TRUE(KeyOf("WARN_HIGHER_CGT").Test(c.E, amount)) << "the spouse has no gains";
    EXPECT_TRUE(KeyOf("WARN_JOINT_INCOME").Test(c.E, amount)) << "the spouse pays no tax";
    // The same warning fires for a married couple when no spouse's return is bound, as in
    // PersonalAndMarriage. With one bound it has to be silent.
    EXPECT_FALSE(KeyOf("WARN_TAX_AS_COUPLE").Test(c.E, amount));
    // The answers are dropped on purpose. These keys are run only for what they might do to the
    // engine's figures, which the checks after them look at.
    for (const char* key : {"WARN_TRANSFER_TO", "WARN_TRANS_BLIND_TO", "WARN_TRANS_MCA_TO"}) KeyOf(key).Test(c.E, amount);

    // The documents and figures are read here before the next Recompute, so they show the state in
    // which the tests left the engine.
    EXPECT_EQ(c.E.Document, &c.Doc);
    EXPECT_EQ(c.E.SpouseDocument, &spouse.Doc());
    EXPECT_EQ(c.E.TTOTTAX.TaxAfterReductions(), tax);
    EXPECT_EQ(c.E.TCGT.TotalTaxableGains(), gains);
    // Working everything out again from the bound returns must give the same tax. This would catch
    // a test that had altered an entry in the taxpayer's return, which the cached figures alone
    // might hide.
    c.Recompute();
    EXPECT_EQ(c.E.TTOTTAX.TaxAfterReductions(), tax);

    // The spouse with gains of her own: no warning.
    Gain(c, 0);
    // Built by hand because Gain takes a chain and the spouse has only a builder. The gain of
    // 10,000 is above the exemption of 7,500, so the spouse has taxable gains as well.
    TCGTAsset& hers = spouse.Disposal("Shares", 20000, 10000);
    hers.DateOfAcquisition = "01/07/2001";
    hers.DateOfDisposal = "01/06/2001";
    // The spouse's return was changed in place and its address is the same, so there is no need to
    // bind it again; recomputing is enough to take the new disposal in.
    c.Recompute();
    EXPECT_FALSE(KeyOf("WARN_HIGHER_CGT").Test(c.E, amount));
}

// Sets the allocation chosen on each return side by side and expects the one warning that fits the
// conflict. No row expects more than one warning, and the last two, where the returns agree,
// expect none.
TEST(WarningTests, CoupleAllocations) {
    struct TCouple {
        const char* What;
        // The three Own figures are the choice on the taxpayer's return, the three His figures the
        // one on the spouse's. "You" and "Spouse" are read from the return they stand on, so
        // HisYou means that the spouse claims the whole allowance. An agreed pair is therefore
        // OwnYou with HisSpouse, not OwnYou with HisYou.
        int OwnYou, OwnSpouse, OwnHalf, HisYou, HisSpouse, HisHalf;
        bool Both, Neither, Half, SpouseHalf;
    };
    const TCouple cases[] = {
        {"both claim all", 1, 0, 0, 1, 0, 0, true, false, false, false},
        {"both give all away", 0, 1, 0, 0, 1, 0, false, true, false, false},
        {"own halves, spouse claims all", 0, 0, 1, 1, 0, 0, false, false, true, false},
        {"spouse halves, own gives away", 0, 1, 0, 0, 0, 1, false, false, false, true},
        {"both halve", 0, 0, 1, 0, 0, 1, false, false, false, false},
        {"agreed", 1, 0, 0, 0, 1, 0, false, false, false, false},
    };
    for (const TCouple& k : cases) {
        SCOPED_TRACE(k.What);
        TChain c;
        Married(c);
        docbuilder::TDocBuilder spouse;
        // The same birth date that Married gives the spouse by default. If either is changed, the
        // other must follow, or the two returns would describe different people.
        spouse.Person("01/01/1936", false);
        TMarriedAll& own = c.Doc.Allowances.MarriedCouplesAllowance;
        TMarriedAll& his = spouse.Doc().Allowances.MarriedCouplesAllowance;
        // None is cleared on both returns before the flags go in, since a return that still said
        // "none" would hold two answers. Each row then sets exactly one flag on each side.
        own.None = his.None = 0;
        own.AllToYou = k.OwnYou, own.AllToSpouse = k.OwnSpouse, own.DivideEqually = k.OwnHalf;
        his.AllToYou = k.HisYou, his.AllToSpouse = k.HisSpouse, his.DivideEqually = k.HisHalf;
        c.E.Bind(&c.Doc, &spouse.Doc());
        c.Recompute();
        double a = 0;
        EXPECT_EQ(KeyOf("WARN_BOTH_MCA").Test(c.E, a), k.Both);
        EXPECT_EQ(KeyOf("WARN_NEITHER_MCA").Test(c.E, a), k.Neither);
        EXPECT_EQ(KeyOf("WARN_HALF_MCA").Test(c.E, a), k.Half);
        EXPECT_EQ(KeyOf("WARN_SPOUSE_HALF_MCA").Test(c.E, a), k.SpouseHalf);
        // Without the spouse's return none of them can tell.
        c.E.Bind(&c.Doc, nullptr);
        // The taxpayer's choice is left as it was and only the spouse's return is gone.
        // Recomputing makes sure that the silence expected below is judged on the single return
        // and not on figures from the bound pair.
        c.Recompute();
        for (const char* key : {"WARN_BOTH_MCA", "WARN_NEITHER_MCA", "WARN_HALF_MCA", "WARN_SPOUSE_HALF_MCA"})
            EXPECT_FALSE(KeyOf(key).Test(c.E, a)) << key;
    }
}

// ------------------------------------------------------------- filing tests

TEST(FilingTests, MaskMatcher) {
    // Nine bracketed places, each standing for one character: two letters, six digits and a
    // letter. The text has to fill them all and have nothing left over.
    const char* nino = "[A-Z][A-Z][0-9][0-9][0-9][0-9][0-9][0-9][A-Z]";
    EXPECT_TRUE(engine::MatchesMask("AB123456C", nino));
    // Lower case passes although the mask names only capitals, so the letter ranges are matched
    // without regard to case.
    EXPECT_TRUE(engine::MatchesMask("ab123456c", nino));
    EXPECT_FALSE(engine::MatchesMask("AB12345C", nino));
    // The first nine characters fit the mask, so this row fails only because the match must reach
    // the end of the text. The row before it has eight characters and fails for being too short.
    EXPECT_FALSE(engine::MatchesMask("AB123456CD", nino));
    EXPECT_FALSE(engine::MatchesMask("", nino));
    // The text has the right length of nine, so it is the byte E9, which is no letter from A to Z,
    // that must be refused. The literal is split because a hex escape takes in every hex digit
    // after it and would otherwise swallow the digits that follow.
    EXPECT_FALSE(engine::MatchesMask("A\xE9" "123456C", nino));
}

TEST(FilingTests, Cases) {
    // Each call adds another disposal, so a row calls it once and sets its one field on the
    // result. The disposal is otherwise complete, which leaves that field as the only thing under
    // test.
    auto asset = [](TChain& c) -> TCGTAsset& { return Gain(c, 100); };
    // The texts made of lines are measured with their line break included, so on a single line the
    // limits fall between 26 and 27 characters for the connection and between 108 and 109 for the
    // reason. The description is a plain string without a break, and there 80 passes and 81 fires.
    // Plain enters no reference, so the empty rows need no setting up.
    RunCases({
        {"ten digits", "VAL_FBI_UTR", [](TChain& c) { c.Doc.PersonalDetails.UTR = "1234567890"; }, false},
        {"nine digits", "VAL_FBI_UTR", [](TChain& c) { c.Doc.PersonalDetails.UTR = "123456789"; }, true},
        {"ten with a space", "VAL_FBI_UTR", [](TChain& c) { c.Doc.PersonalDetails.UTR = "12345 7890"; }, true},
        {"empty", "VAL_FBI_UTR", [](TChain&) {}, true},
        {"two letters, six digits, a letter", "VAL_FBI_NINO",
         [](TChain& c) { c.Doc.PersonalDetails.NINumber = "ab123456c"; }, false},
        {"two letters, six digits", "VAL_FBI_NINO", [](TChain& c) { c.Doc.PersonalDetails.NINumber = "AB123456"; }, false},
        {"two digits, a letter, five digits", "VAL_FBI_NINO",
         [](TChain& c) { c.Doc.PersonalDetails.NINumber = "12A34567"; }, false},
        {"two letters, five digits, a letter", "VAL_FBI_NINO",
         [](TChain& c) { c.Doc.PersonalDetails.NINumber = "AB12345C"; }, true},
        {"empty number", "VAL_FBI_NINO", [](TChain&) {}, true},
        {"no sort code", "VAL_FBI_SORTCODE", [](TChain&) {}, false},
        {"six digits", "VAL_FBI_SORTCODE", [](TChain& c) { c.Doc.OtherInformation.TaxRefund.SortCode = "123456"; }, false},
        {"with hyphens", "VAL_FBI_SORTCODE", [](TChain& c) { c.Doc.OtherInformation.TaxRefund.SortCode = "12-34-56"; },
         true},
        {"a good PAYE reference", "VAL_FBI_PAYE_REFERENCE",
         [](TChain& c) {
             c.B.Job("A Ltd", 100).JobPAYERef = "123/AB456";
             // The reference is needed in two places, on the job and in the personal details. The
             // next row leaves out this one and fires although the job's own reference is good.
             c.Doc.PersonalDetails.EmployersPAYERef = "123/AB456";
         },
         false},
        {"a good job reference, none in the personal details", "VAL_FBI_PAYE_REFERENCE",
         [](TChain& c) { c.B.Job("A Ltd", 100).JobPAYERef = "123/AB456"; }, true},
        {"a reference with a space", "VAL_FBI_PAYE_REFERENCE",
         [](TChain& c) { c.B.Job("A Ltd", 100).JobPAYERef = "123/AB 456"; }, true},
        {"an 18-character reference", "VAL_FBI_PAYE_REFERENCE",
         [](TChain& c) { c.B.Job("A Ltd", 100).JobPAYERef = "123/AB456789012345"; }, true},
        {"a named job without a reference", "VAL_FBI_PAYE_REFERENCE", [](TChain& c) { c.B.Job("A Ltd", 100); }, true},
        {"one business", "VAL_FBI_MAX_MULTIPLE_SETS_OF_ACCOUNTS", [](TChain& c) { c.B.Business("A"); }, true},
        {"one business", "VAL_FBI_MULTIPLE_BUSINESSES", [](TChain& c) { c.B.Business("A"); }, false},
        {"two businesses", "VAL_FBI_MULTIPLE_BUSINESSES",
         [](TChain& c) {
             c.B.Business("A");
             c.B.Business("B");
         },
         true},
        {"a disposal", "VAL_FBI_CGT_NUMBER_OF_DISPOSALS", [](TChain& c) { Gain(c, 9000); }, true},
        {"a loss", "VAL_FBI_CGT_NUMBER_OF_DISPOSALS", [](TChain& c) { Gain(c, -100); }, true},
        {"nothing", "VAL_FBI_CGT_NUMBER_OF_DISPOSALS", [](TChain&) {}, false},
        {"description of 80", "VAL_FBI_CGT_ASSET_DESCRIPTION",
         [=](TChain& c) { asset(c).Description = std::string(80, 'x'); }, false},
        {"description of 81", "VAL_FBI_CGT_ASSET_DESCRIPTION",
         [=](TChain& c) { asset(c).Description = std::string(81, 'x'); }, true},
        {"one empty line of information", "VAL_FBI_CGT_ADDITIONAL_INFORMATION",
         [=](TChain& c) { asset(c).AddInfo = {""}; }, false},
        {"one line of information", "VAL_FBI_CGT_ADDITIONAL_INFORMATION",
         [=](TChain& c) { asset(c).AddInfo = {"abc"}; }, true},
        {"losses information", "VAL_FBI_CGT_ADDITIONAL_INFORMATION_P7",
         [](TChain& c) { c.Doc.CapitalGains.CapitalLosses.AddInfo = {"x"}; }, true},
        {"connection of 26 and its break", "VAL_FBI_CGT_NATURE_OF_CONNECTION",
         [=](TChain& c) { asset(c).NatureOfConnection = {std::string(26, 'x')}; }, false},
        {"connection of 27 and its break", "VAL_FBI_CGT_NATURE_OF_CONNECTION",
         [=](TChain& c) { asset(c).NatureOfConnection = {std::string(27, 'x')}; }, true},
        {"reason of 108 and its break", "VAL_FBI_CGT_REASON_FOR_ESTIMATE",
         [=](TChain& c) { asset(c).ReasonForEstimate = {std::string(108, 'x')}; }, false},
        {"reason of 109 and its break", "VAL_FBI_CGT_REASON_FOR_ESTIMATE",
         [=](TChain& c) { asset(c).ReasonForEstimate = {std::string(109, 'x')}; }, true},
        {"business other tax", "VAL_FBI_ANY_OTHER_TAX_DEDUCTED",
         [](TChain& c) { c.B.Business("A").BusinessTaxableProfit.AnyOtherTaxDeducted = 1; }, true},
        {"partnership other tax", "VAL_FBI_PARTNER_ANY_OTHER_TAX_DEDUCTED",
         [](TChain& c) { c.B.PartnershipPage("P").OtherTaxDeducted = 1; }, true},
        {"a child all year", "VAL_FBI_CTC",
         [](TChain& c) { c.Doc.Allowances.AllowancesTaxCredits.ChildLivedWithYouThroughOutTaxYear = 1; }, true},
    });
}

// A record the engine takes figures from but that has no name is taxed
// and declared all the same: the review list and the filing list both say
// it must be named before filing. A name alone, or amounts the engine never
// takes, are silent.
TEST(FilingTests, FiguresWithoutAName) {
    // Like TCase but without a key, because each record is run under two keys below and must give
    // the same answer for both.
    struct TRecord {
        const char* What;
        std::function<void(TChain&)> Set;
        bool Fires;
    };
    const TRecord records[] = {
        {"a job with pay and no employer", [](TChain& c) { c.B.Job("", 20000, 4000); }, true},
        {"a job with a lump sum alone", [](TChain& c) { c.B.Job("").LumpSum.OtherIncRedundancy = 20000; }, true},
        {"a job with a car benefit alone", [](TChain& c) { c.B.Job("").FringeBenefits.JobCarBenefit = 1200; }, true},
        {"a named job", [](TChain& c) { c.B.Job("A Ltd", 20000, 4000); }, false},
        {"a job with payroll giving alone", [](TChain& c) { c.B.Job("").JobPayrollGiving = 100; }, false},
        {"a business with turnover and no name", [](TChain& c) { c.B.Business("").BusinessIncome.Turnover = 5000; },
         true},
        {"a business with a loss brought forward alone",
         [](TChain& c) { c.B.Business("").BusinessLosses.LossBroughtForward = 500; }, true},
        {"a named business", [](TChain& c) { c.B.Business("Joinery").BusinessIncome.Turnover = 5000; }, false},
        {"a business with a balance sheet alone",
         [](TChain& c) { c.B.Business("").BusinessBalanceSheet.AssetCash = 500; }, false},
        {"a partnership share with no name", [](TChain& c) { c.B.PartnershipPage("").ShareOfProfit = 3000; }, true},
        {"a named partnership", [](TChain& c) { c.B.PartnershipPage("Smith & Co").ShareOfProfit = 3000; }, false},
        {"a stipend with neither appointment nor church",
         [](TChain& c) { c.Doc.Income.Employment.MinistersOfReligion.MORIncome.SalaryStipendAmount = 9000; }, true},
        {"a stipend with a church",
         [](TChain& c) {
             // Naming the church is enough without the appointment. The row above has the same
             // 9,000 stipend and neither of them, and fires.
             c.B.Minister("St Mary's");
             c.Doc.Income.Employment.MinistersOfReligion.MORIncome.SalaryStipendAmount = 9000;
         },
         false},
        {"a minister's car benefit alone",
         [](TChain& c) { c.Doc.Income.Employment.MinistersOfReligion.MORBenefits.CarBenefit = 1500; }, true},
        // Foreign items are filed under their country, and relieved only with it.
        {"a foreign pension with no country",
         [](TChain& c) {
             TForeignOtherIncomePension& p = c.B.Item(c.Doc.Income.Foreign.ForeignOtherIncome.ForeignOtherIncomePensionList);
             p.AmountBeforeTax = 5000;
             p.UKTax = 1000;
         },
         true},
        {"foreign interest with its foreign tax alone",
         [](TChain& c) { c.B.Item(c.Doc.Income.Foreign.ForeignSavingsList).ForeignTax = 150; }, true},
        {"relief claimed on income entered elsewhere, no country",
         [](TChain& c) {
             TForeignTaxCredit& t = c.B.Item(c.Doc.Income.Foreign.ForeignTaxCreditList);
             t.ForeignTax = 300;
             t.ChargeableAmount = 2000;
         },
         true},
        {"a property abroad with rents, named but no country",
         [](TChain& c) {
             TForeignProperty& p = c.B.Item(c.Doc.Income.Foreign.ForeignPropertyList);
             // A property's name does not stand in for its country, so the record still fires. The
             // next row is the reverse, a country and no name, and is silent.
             p.PropertyName = "Villa";
             p.TotalRentsEtAlia = 3000;
         },
         true},
        {"a property abroad with a country and no name",
         [](TChain& c) {
             TForeignProperty& p = c.B.Item(c.Doc.Income.Foreign.ForeignPropertyList);
             p.Country = "Spain";
             p.TotalRentsEtAlia = 3000;
         },
         false},
        {"a foreign dividend with its country",
         [](TChain& c) {
             TForeignDividend& d = c.B.Item(c.Doc.Income.Foreign.ForeignDividendList);
             d.Country = "France";
             d.AmountBeforeTax = 800;
         },
         false},
        {"a disposal with a gain and no description", [](TChain& c) { c.B.Disposal("", 30000, 20000); }, true},
        {"a disposal with a loss and no description", [](TChain& c) { c.B.Disposal("", 1000, -500); }, true},
        {"a described disposal", [](TChain& c) { c.B.Disposal("Shares", 30000, 20000); }, false},
        {"a disposal with its dates alone",
         [](TChain& c) { c.B.Disposal("", 0).DateOfDisposal = "01/06/2001"; }, false},
        // A share scheme event is filed under its company.
        {"an unapproved option exercised, no company",
         [](TChain& c) {
             TUnapprTaxableEvent& e = c.B.Item(c.Doc.Income.Employment.Shareschemes.UnapprovedTaxableEventList);
             // An event's own name does not count either: only the company identifies it, as the
             // later row with a company and the same 4,000 shows.
             e.EventName = "Options 2001";
             e.ExTaxableAmount = 4000;
         },
         true},
        {"shares acquired as pay, no company and no name",
         [](TChain& c) {
             TAcqTaxableEvent& e = c.B.Item(c.Doc.Income.Employment.Shareschemes.AcquiredTaxableEventList);
             e.AsPaymentFromJob = 1;
             e.TaxableAmount = 2000;
         },
         true},
        {"an option exercised with its company",
         [](TChain& c) {
             TUnapprTaxableEvent& e = c.B.Item(c.Doc.Income.Employment.Shareschemes.UnapprovedTaxableEventList);
             e.Company = "Acme plc";
             e.ExTaxableAmount = 4000;
         },
         false},
        {"an exercise amount left under a cancellation, no company",
         [](TChain& c) {
             TApprTaxableEvent& e = c.B.Item(c.Doc.Income.Employment.Shareschemes.ApprovedTaxableEventList);
             e.AmtRecvCancel = 50;
             // The 4,000 belongs to an exercise, but an amount received for cancellation is
             // entered as well, and the engine then does not take the exercise figure. The record
             // must stay silent in spite of the large amount.
             e.TaxableAmount = 4000;
         },
         false},
        {"a foreign pension's country alone",
         [](TChain& c) { c.B.Item(c.Doc.Income.Foreign.ForeignOtherIncome.ForeignOtherIncomePensionList).Country = "Spain"; },
         false},
    };
    std::vector<TCase> cases;
    // Each record becomes two cases, one for the review list and one for the filing list. A record
    // that fires in one and not in the other would mean that the two lists disagree about what
    // needs a name.
    for (const TRecord& r : records)
        for (const char* key : {"WARN_NAME_MISSING", "VAL_FBI_NAME_MISSING"}) cases.push_back({r.What, key, r.Set, r.Fires});
    // A job with figures is filed with its PAYE reference, named or not.
    cases.push_back({"a job with pay and neither employer nor reference", "VAL_FBI_PAYE_REFERENCE",
                     [](TChain& c) {
                         c.B.Job("", 20000, 4000);
                         // The reference in the personal details is filled in so that it cannot be
                         // the cause. What is left to fire on is the job, which has pay and no
                         // reference of its own.
                         c.Doc.PersonalDetails.EmployersPAYERef = "123/AB456";
                     },
                     true});
    cases.push_back({"an empty job beside a good one", "VAL_FBI_PAYE_REFERENCE",
                     [](TChain& c) {
                         c.B.Job("A Ltd", 100).JobPAYERef = "123/AB456";
                         // An entry with neither a name nor figures is passed over, so its missing
                         // reference must not spoil a return whose other job is complete.
                         c.B.Job("");
                         c.Doc.PersonalDetails.EmployersPAYERef = "123/AB456";
                     },
                     false});
    RunCases(cases);
}

TEST(FilingTests, ShareSchemeEventsAcrossLists) {
    // The seventh event: none, one with a company, one taxed without a company.
    for (int extra : {0, 1, 2}) {
        TChain c;
        Plain(c);
        TShareSchemes& s = c.Doc.Income.Employment.Shareschemes;
        // Two events in this list and one in each of the next four make six, all with a company.
        // Six is the most the filing test accepts, and spreading them shows that it adds up across
        // the lists instead of judging each one alone.
        c.B.Item(s.ApprovedTaxableEventList).Company = "A";
        c.B.Item(s.ApprovedTaxableEventList).Company = "B";
        c.B.Item(s.DiscretionaryTaxableEventList).Company = "C";
        c.B.Item(s.UnapprovedTaxableEventList).Company = "D";
        c.B.Item(s.AcquiredTaxableEventList).Company = "E";
        c.B.Item(s.ApprovedAllEmployeeEventList).Company = "F";
        // The entry is added in all three runs, so with extra at 0 there are seven entries but
        // only six that count: an empty one is ignored.
        TEnterpriseManagementIncentiveEvent& seventh = c.B.Item(s.EnterpriseManagementIncentiveEventList);
        if (extra == 1) seventh.Company = "G";
        // A taxable amount makes the event count even with no company, so leaving the company out
        // is no way under the limit.
        if (extra == 2) seventh.TaxableAmount = 1000;
        double a = 0;
        EXPECT_EQ(RunKey(c, "VAL_FBI_MAX_SHARESCHEMES", a), extra != 0) << extra;
    }
}
