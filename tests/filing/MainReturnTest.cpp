// The main return of the SA100 body, element by element, for small returns
// built for each group of rules: an empty return, savings and dividends,
// allowances (the children's tax credit against the married couple's
// allowance), a repayment to a nominee, and the free text. Figures from the
// engine are checked as their getters give them, or worked by hand.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/driver/Brenmor.h"
#include "filing/core/IRMark.h"
#include "filing/core/SA100Body.h"
#include "filing/core/Utils.h"
#include "model/DocumentLoad.h"
#include "tests/filing/FilingTestEnv.h"

using namespace fbi;

namespace {

// The elements below Node, one line each in document order: "a/b" for a
// group, "a/b=value" for a value.
void List(const TXMLObject& Node, const std::string& Prefix, std::vector<std::string>& Out) {
    // Walks depth first, so a group's own line comes before the lines of its children. Node itself
    // is not listed, and paths are relative to it: listing "ClaimRepayment" gives "Claim=no", not
    // "ClaimRepayment/Claim=no".
    for (const auto& c : Node.Children) {
        const std::string path = Prefix.empty() ? c->Name : Prefix + "/" + c->Name;
        // An element without children counts as a value even when its text is empty, which is why
        // an empty address line appears as "Line=". A group's own text, if it had one, would not
        // be listed.
        if (c->HasChildren()) {
            Out.push_back(path);
            List(*c, path, Out);
        } else {
            Out.push_back(path + "=" + c->Value);
        }
    }
}

// Each test calls Build first and then reads the tree in Main through Listing, Value, Has or
// TopNames. Build may be called several times in one test; each call replaces Doc and Main, while
// the engine E and Scratch carry on for the whole test. Before the first Build, Main is null: Find
// then returns null, but TopNames would dereference it.
class MainReturnTest : public ::testing::Test {
protected:
    engine::TBrenmor E{filingtest::InstalledRates()};
    std::unique_ptr<TTaxDocument> Doc;
    TStringList Scratch;
    std::unique_ptr<TXMLObject> Main;

    // Builds the main return of the return Fill makes, read from its file
    // as the program reads it.
    void Build(const std::function<void(TTaxDocument&)>& Fill = {}) {
        // Fill's changes are turned into file text and loaded back, so the expected values are
        // those that survive loading, not the ones set in memory. A failed load ends Build here,
        // before Doc and Main are replaced.
        TLoadResult load = LoadTaxDocumentText(filingtest::ReturnText(Fill));
        ASSERT_TRUE(load.Ok()) << load.Message;
        // On a second Build this destroys the document E was bound to, so Bind has to follow
        // before the engine is asked for anything. Pointers or references taken from the earlier
        // Doc are dead from here on.
        Doc = std::move(load.Document);
        E.Bind(Doc.get(), nullptr);
        E.Reset();
        E.FindClass4Business();
        // A new root for each Build keeps elements of an earlier return out of the listing; a
        // check that a group is absent depends on that.
        Main = std::make_unique<TXMLObject>("MainReturn");
        body::TCtx ctx{*Doc, E, Scratch};
        // The rows run last because they read both the document and the engine's figures, so E
        // must already be bound and reset.
        body::ApplyRows(*Main, body::MainReturnRows(), ctx);
    }
    // An empty Group lists the whole main return. A path that is not found gives an empty list,
    // and so does a path to a plain value, so use Has or Value to tell these apart.
    std::vector<std::string> Listing(const std::string& Group = "") {
        std::vector<std::string> out;
        const TXMLObject* node = Group.empty() ? Main.get() : Find(Group);
        if (node) List(*node, "", out);
        return out;
    }
    // Follows Path one name at a time and takes the first child with that name at each level,
    // without going back to try a later one. For repeated elements such as "Line" it therefore
    // reaches just the first. Returns null as soon as a name is missing.
    const TXMLObject* Find(const std::string& Path) {
        const TXMLObject* node = Main.get();
        size_t start = 0;
        while (node) {
            const size_t slash = Path.find('/', start);
            const std::string name = Path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            const TXMLObject* next = nullptr;
            for (const auto& c : node->Children)
                if (c->Name == name) {
                    next = c;
                    break;
                }
            node = next;
            // The last name has been looked up, so the walk must end here: npos + 1 wraps round to
            // 0 and the path would be read again from its start.
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return node;
    }
    bool Has(const std::string& Path) { return Find(Path) != nullptr; }
    // The marker keeps a missing element apart from one that is present with empty text, such as
    // the empty DateOfBirth of the empty return.
    std::string Value(const std::string& Path) {
        const TXMLObject* n = Find(Path);
        return n ? n->Value : "<absent>";
    }
    // Gives the order of the top level. FullName is at index 0 and the fourteen flags from
    // Employment to Step2 take 1 to 14, so index 15 is the place right after Step2.
    std::vector<std::string> TopNames() {
        std::vector<std::string> v;
        for (const auto& c : Main->Children) v.push_back(c->Name);
        return v;
    }
};

// The whole listing is compared, so an added, dropped or moved element fails the test. The zero
// amounts in the tax calculation are written as 0.00, while groups for income and allowances do
// not appear at all.
TEST_F(MainReturnTest, AnEmptyReturnCarriesTheFlagsTheCalculationAndTheDetailsOnly) {
    Build();
    // DoNotWantToPayThroughTaxCoding runs the opposite way to the field behind it: it is "yes"
    // here, where CollectPAYE is not set, and "no" in the personal details test, which sets
    // CollectPAYE to 1.
    EXPECT_EQ(Listing(), (std::vector<std::string>{
                             "FullName=Ann Mary Smith",
                             "Employment=no",
                             "ShareSchemes=no",
                             "SelfEmployment=no",
                             "Partnership=no",
                             "LandProperty=no",
                             "TaxableIncomeFromOverseas=no",
                             "TransferOfAssets=no",
                             "TaxCreditReliefClaim=no",
                             "TrustsEtc=no",
                             "DisposalOfOnlyMainResidence=no",
                             "DisposalOfAssetsOverLimit=no",
                             "ChargeableGainsExemption=no",
                             "NotOrdinarilyResident=no",
                             "Step2=no",
                             "StudentLoanLiable=no",
                             "IRToCalculateYourTax",
                             "IRToCalculateYourTax/IRtoCalculate=no",
                             "IRToCalculateYourTax/UnpaidTaxIncludedInPAYEcode=0.00",
                             "IRToCalculateYourTax/TaxIncludedInLaterYearsCode=0.00",
                             "IRToCalculateYourTax/TotalTaxDue=0.00",
                             "IRToCalculateYourTax/TaxDueForEarlierYears=0.00",
                             "IRToCalculateYourTax/FirstPaymentOnAccount=0.00",
                             "IRToCalculateYourTax/ClaimToReduceYourPaymentsOnAccount=no",
                             "ClaimRepayment",
                             "ClaimRepayment/Claim=no",
                             "OtherPersonalDetails",
                             // An empty memo reads back from the file as one empty line.
                             "OtherPersonalDetails/TaxPayerAddress",
                             "OtherPersonalDetails/TaxPayerAddress/Line=",
                             "OtherPersonalDetails/MaritalStatus=S",
                             "OtherPersonalDetails/DateOfBirth=",
                             "FurtherInformation",
                             "FurtherInformation/DoNotWantToPayThroughTaxCoding=yes",
                             "FurtherInformation/TaxReturnContainsProvisionalFigures=no",
                             "FurtherInformation/ReliefClaimedNowForCertainLosses=no",
                             "FurtherInformation/PostCessationReceiptsEtc=no",
                             "FurtherInformation/AdditionalInformation",
                             "FurtherInformation/AdditionalInformation/Line=",
                         }));
}

TEST_F(MainReturnTest, SavingsAndDividends) {
    Build([](TTaxDocument& d) {
        TSavings& s = d.Income.Savings;
        s.Interest.InterestGrossTotal = 250.75;   // truncated to whole pounds
        s.Interest.InterestNetTotal = 800;        // grossed up at 20%: 1000
        // Here both the net and the tax are entered, so nothing is grossed up: the gross is their
        // sum, 80 + 20 = 100.
        s.UnitTrusts.InterestIncomeTotalValue = 80;
        s.UnitTrusts.InterestIncomeTotalTax = 20;
        s.Dividends.UKShareTotalValue = 900;      // credit one ninth: 100
        // The credit is one ninth again: 45 / 9 = 5, which makes the gross 50.
        s.UnitTrusts.UKDividendTotalValue = 45;
    });
    EXPECT_EQ(Listing("IncomeFromUKSavingsAndInvestments"),
              (std::vector<std::string>{
                  "Received=yes",
                  "Interest",
                  "Interest/BanksEtcReceivedGross=250.00",
                  "Interest/BanksEtcReceivedNet",
                  "Interest/BanksEtcReceivedNet/Net=800.00",
                  "Interest/BanksEtcReceivedNet/Tax=200.00",
                  "Interest/BanksEtcReceivedNet/Gross=1000.00",
                  "Interest/InterestFromUKAuthorisedUnitTrustsEtc",
                  "Interest/InterestFromUKAuthorisedUnitTrustsEtc/Net=80.00",
                  "Interest/InterestFromUKAuthorisedUnitTrustsEtc/Tax=20.00",
                  "Interest/InterestFromUKAuthorisedUnitTrustsEtc/Gross=100.00",
                  "Dividends",
                  "Dividends/DividendsandQualifyingDistributions",
                  "Dividends/DividendsandQualifyingDistributions/Net=900.00",
                  "Dividends/DividendsandQualifyingDistributions/Tax=100.00",
                  "Dividends/DividendsandQualifyingDistributions/Gross=1000.00",
                  "Dividends/DividendDistributionsFromUKunitTrustEtc",
                  "Dividends/DividendDistributionsFromUKunitTrustEtc/Net=45.00",
                  "Dividends/DividendDistributionsFromUKunitTrustEtc/Tax=5.00",
                  "Dividends/DividendDistributionsFromUKunitTrustEtc/Gross=50.00",
              }));
    // The savings come second, after the page flags; the tax calculation
    // carries the engine's figures.
    EXPECT_EQ(TopNames()[15], "IncomeFromUKSavingsAndInvestments");
    // These two compare the filed text with the engine's own getters, so they check that the right
    // figure lands in the right element. They do not work the tax independently.
    EXPECT_EQ(Value("IRToCalculateYourTax/TotalTaxDue"), FormatMoneyXML(E.TSUM.TotalTaxDue()));
    EXPECT_EQ(Value("IRToCalculateYourTax/FirstPaymentOnAccount"), FormatMoneyXML(E.TPAY.FirstPaymentOnAccount()));

    // Only gross interest: no net group, no dividends.
    Build([](TTaxDocument& d) { d.Income.Savings.Interest.InterestGrossTotal = 10; });
    // The 800 of net interest and the dividends of the first Build are gone, as the second return
    // was made from a new document.
    EXPECT_EQ(Listing("IncomeFromUKSavingsAndInvestments"),
              (std::vector<std::string>{"Received=yes", "Interest", "Interest/BanksEtcReceivedGross=10.00"}));
}

TEST_F(MainReturnTest, PensionsAndTheirDetails) {
    Build([](TTaxDocument& d) {
        // Filed with its pence, unlike the gross interest from banks, which is cut to whole
        // pounds.
        d.Income.Pension.StatePension = 3926.40;
        TCurrentPensionList& l = d.Income.Pension.CurrentPensionList;
        // Item 0 can be used without AddNew, as the list already holds one item after loading's
        // defaults are in place. The net is worked as gross less tax: 1000 - 200 = 800.
        l[0]->GrossAmount = 1000;
        l[0]->TaxDeducted = 200;
        l.AddNew()->GrossAmount = 500.5;
        l.AddNew();   // blank: no pension, so no line
        // The fourth item of the list but the third pension filed, because the blank item before
        // it gives no line.
        TCurrentPension* third = l.AddNew();
        third->GrossAmount = 100;
        // The exempt amount is reported as the Deduction and leaves the other figures alone: net
        // and gross both stay at 100.00.
        third->ExemptAmount = 10;
    });
    const std::string p = "ReceiptOfUKPensionEtc";
    EXPECT_EQ(Value(p + "/Received"), "yes");
    EXPECT_EQ(Value(p + "/StatePensionsAndBenefits/Retirement"), "3926.40");
    // Benefits that were not received are still written, as 0.00, while TaxableIncapacity below is
    // left out altogether when there is none.
    for (const char* zero : {"Widows", "WidowedMother", "IndustrialDeath", "Jobseekers", "InvalidCare",
                             "StatutorySickAndMaternityPay"})
        EXPECT_EQ(Value(p + "/StatePensionsAndBenefits/" + zero), "0.00") << zero;
    EXPECT_FALSE(Has(p + "/TaxableIncapacity"));
    // The details are repeated elements with one name, and Find would give just the first, so the
    // children are gathered by hand in document order.
    std::vector<std::string> details;
    for (const auto& c : Find(p)->Children)
        if (c->Name == "MoreThanOnePensionDetails") details.push_back(c->Value);
    EXPECT_EQ(details, (std::vector<std::string>{
                           "Net=800.00 Tax=200.00 Gross=1000.00 Deduction=0.00",
                           "Net=500.50 Tax=0.00 Gross=500.50 Deduction=0.00",
                           "Net=100.00 Tax=0.00 Gross=100.00 Deduction=10.00",
                       }));
    // More than two pensions: the second and later also in the further information.
    EXPECT_EQ(Listing("FurtherInformation/AdditionalInformation"),
              (std::vector<std::string>{"Line=", "Line=Pension - Net=500.50 Tax=0.00 Gross=500.50 Deduction=0.00",
                                        "Line=Pension - Net=100.00 Tax=0.00 Gross=100.00 Deduction=10.00"}));
}

TEST_F(MainReturnTest, TheChildrensTaxCreditExcludesTheMarriedCouplesAllowance) {
    // A man born before the rate table's C21, married: the married couple's allowance.
    auto married = [](TTaxDocument& d) {
        // The dates decide who qualifies: with 1930 against 1936 the man is the older spouse. They
        // are entered as day/month/year and filed as year-month-day, so 12/06/1955 becomes
        // 1955-06-12.
        d.PersonalDetails.DateOfBirth = "01/01/1930";
        d.PersonalDetails.SpouseDateOfBirth = "01/06/1936";   // after C21: not sent
        d.PersonalDetails.Male = 1;
        d.PersonalDetails.Female = 0;
        d.PersonalDetails.StartOfYearStatus = 1;
        d.PersonalDetails.EndOfYearStatus = 1;
        d.Allowances.MarriedCouplesAllowance.SpouseName = "Joan Smith";
        d.Allowances.MarriedCouplesAllowance.DateOfMarriage = "12/06/1955";
        d.Allowances.MarriedCouplesAllowance.DivideEqually = 1;
    };
    Build(married);
    // Checked before the listing, so that a change in the rates or the age rule shows up here and
    // not as a puzzling difference in the elements.
    ASSERT_TRUE(E.TRRALLOWS.QualifiesForMCA());
    EXPECT_EQ(Listing("ClaimFollowingAllowances"),
              (std::vector<std::string>{
                  "Claim=yes",
                  "MarriedCouplesAllowance",
                  "MarriedCouplesAllowance/DateOfBirth=1930-01-01",
                  "MarriedCouplesAllowance/MCAman",
                  "MarriedCouplesAllowance/MCAman/WifesFullName=Joan Smith",
                  "MarriedCouplesAllowance/MCAman/DateOfMarriage=1955-06-12",
                  "MarriedCouplesAllowance/MCAman/SharedMCA=yes",
                  "MarriedCouplesAllowance/MCAman/MCAtoWife=no",
              }));
    EXPECT_EQ(Value("OtherPersonalDetails/MaritalStatus"), "M");

    // The same man claiming the children's tax credit for a child: no
    // married couple's allowance at all, though he qualifies for it.
    Build([&married](TTaxDocument& d) {
        married(d);
        TTaxCreditsAll& c = d.Allowances.AllowancesTaxCredits;
        c.DateOfBirthOfChildClaimedFor = "10/10/1995";
        c.ChildLookedAfterAtOwnExpense = 1;
        c.ChildLivedWithYouThroughOutTaxYear = 1;
        c.PartnersSurname = "Smith";
        // Spaces alone count as no number, so the expected list has no element for it between the
        // surname and the income flags.
        c.PartnersNINumber = "  ";
        // The value 1 stands for the partner: it gives HigherIncome=no and
        // PartnerHigherIncome=yes.
        c.HigherIncomeHadBy = 1;
    });
    // He must still qualify, or the missing group below would prove nothing about the children's
    // tax credit pushing the allowance out.
    ASSERT_TRUE(E.TRRALLOWS.QualifiesForMCA());
    const std::string ctc = "ClaimFollowingAllowances/ChildTaxCredit/";
    EXPECT_FALSE(Has("ClaimFollowingAllowances/MarriedCouplesAllowance"));
    // The fixed texts come from the fields set above; the rest follow the engine, so the list
    // stays right if the rates move the higher rate limit. Claiming all of the credit is "yes"
    // just when the engine reports no higher rate tax and ClaimAll holds.
    std::vector<std::string> expected = {
        "BirthDateOfChildUnder16=1995-10-10",
        "OwnChildOrOwnExpense=yes",
        "ChildLivedWithYouThroughoutYear=yes",
        "PartnersSurname=Smith",
        "HigherIncome=no",
        "PartnerHigherIncome=yes",
        "HigherRateTax=" + BoolToYesNo(E.TCTC.HigherRateTax()),
        "IclaimAllCTC=" + BoolToYesNo(!E.TCTC.HigherRateTax() && E.TCTC.ClaimAll()),
        "SeparateClaimsForHalfCTC=" + BoolToYesNo(E.TCTC.SeparateClaimsForHalf()),
        "PartnerClaimsAllCTC=" + BoolToYesNo(E.TCTC.PartnerClaimsAll()),
    };
    // A share of zero leaves the element out instead of writing 0.00. It is appended because its
    // place is last in the group.
    if (E.TCTC.ClaimingShare() != 0) expected.push_back("ClaimingShareOfCTC=" + FormatMoneyXML(E.TCTC.ClaimingShare()));
    EXPECT_EQ(Listing("ClaimFollowingAllowances/ChildTaxCredit"), expected);

    // A woman: her own group, the husband's name after the flags.
    Build([&married](TTaxDocument& d) {
        married(d);
        d.PersonalDetails.Male = 0;
        d.PersonalDetails.Female = 1;
        // The two birth dates are swapped, so the husband is now the one born before C21. His date
        // is sent as SpousesDateOfBirth and hers is left out, the mirror image of the man's case.
        d.PersonalDetails.DateOfBirth = "01/06/1936";
        d.PersonalDetails.SpouseDateOfBirth = "01/01/1930";
        d.Allowances.MarriedCouplesAllowance.SpouseName = "John Smith";
        // The shared setup divided the allowance equally, so that has to be cleared before all of
        // it is given to her.
        d.Allowances.MarriedCouplesAllowance.DivideEqually = 0;
        d.Allowances.MarriedCouplesAllowance.AllToYou = 1;
    });
    // Her group is compared when the engine lets her claim and finds that she qualifies; otherwise
    // this block is passed over.
    if (E.ClaimsAllowances() && E.TRRALLOWS.QualifiesForMCA()) {
        EXPECT_EQ(Listing("ClaimFollowingAllowances/MarriedCouplesAllowance"),
                  (std::vector<std::string>{
                      "SpousesDateOfBirth=1930-01-01",
                      "MCAwoman",
                      "MCAwoman/SharedMCA=no",
                      "MCAwoman/MCAallocatedToWife=yes",
                      "MCAwoman/HusbandsFullName=John Smith",
                      "MCAwoman/DateOfMarriage=1955-06-12",
                  }));
    }
}

TEST_F(MainReturnTest, BlindPersonsAllowanceAndSurplusTransfers) {
    Build([](TTaxDocument& d) {
        d.Allowances.BlindAllowance.NameOfAuthority = "Exeshire County Council";
        // An unfilled date mask counts as blank, so no registration date is filed beside the
        // authority's name.
        d.Allowances.BlindAllowance.DateOfRegistration = "  /  /    ";
        d.Allowances.BlindAllowance.SurpToSpouse = 1;
        d.Allowances.AllowancesTaxCredits.UserToHaveSurplus = 1;
        d.OtherInformation.OtherTaxMatters.CalculateTax = 0;   // the surplus amounts go only when the taxpayer calculates
    });
    ASSERT_TRUE(E.ClaimsAllowances());
    EXPECT_EQ(Listing("ClaimFollowingAllowances/BlindPersonsAllowance"),
              (std::vector<std::string>{"LocalAuthority=Exeshire County Council"}));
    // Just the four yes/no flags, with no amounts after them, because CalculateTax is 0 in this
    // return.
    EXPECT_EQ(Listing("ClaimFollowingAllowances/TransferOfSurplusAllowances"),
              (std::vector<std::string>{"SpouseToHaveUnusedAllowances=yes", "WantToHaveYourSpousesUnusedAllowances=no",
                                        "WantToHavePartnersUnusedCTC=yes", "SurplusCTCtransferedToPartner=no"}));
    Build([](TTaxDocument& d) {
        d.Allowances.BlindAllowance.SurpToUser = 1;
        d.Allowances.AllowancesTaxCredits.AmountOfSurplusYouCanHave = 264;
        d.Allowances.MarriedCouplesAllowance.SpouseHasSurplus = 1;
    });
    const auto transfer = Listing("ClaimFollowingAllowances/TransferOfSurplusAllowances");
    // Four flags and three amounts. The size is asserted, not merely expected, because a shorter
    // list would make transfer[6] read past the end.
    ASSERT_EQ(transfer.size(), 7u);
    EXPECT_EQ(transfer[0], "SpouseToHaveUnusedAllowances=yes");
    EXPECT_EQ(transfer[1], "WantToHaveYourSpousesUnusedAllowances=yes");
    EXPECT_EQ(transfer[6], "SurplusCTC=264.00");
}

TEST_F(MainReturnTest, ARepaymentToANomineesAccountWritesTheBankOnce) {
    auto nominee = [](TTaxDocument& d) {
        TTaxRefund& r = d.OtherInformation.TaxRefund;
        r.ClaimRepayment = 1;
        // Cleared by hand because the taxpayer is the default receiver: further down, a return
        // that sets nothing but ClaimRepayment gets RepaymentSentToYou=yes.
        r.SentToYou = 0;
        r.SentToNomineeAccount = 1;
        r.BankBuildingSoc = "Exeshire Bank";
        // The sort code is filed without its hyphens and the account number without its space, as
        // 123456 and 12345678.
        r.SortCode = "12-34-56";
        r.AccountNumber = "1234 5678";
        r.AccountName = "K & L Nominees";
        r.BuildingSocRef = "  ";
        r.NomineeName = "K & L Nominees";
        // Three address lines are filed, so "England" is dropped. The blank postcode and the blank
        // reference give no elements either.
        r.NomineeAddress = {"1 Quay St", "Exeter", "Exeshire", "England"};
        r.NomineePostcode = " ";
    };
    // The bank and nominee blocks are kept as separate lists because their order changes: the
    // nominee comes first when he alone is paid, and the bank comes first when SentToOther is set
    // as well.
    const std::vector<std::string> bank = {
        "PayDirectly/NameOfBankOrBuildingSociety=Exeshire Bank", "PayDirectly/SortCode=123456",
        "PayDirectly/AccountNumber=12345678", "PayDirectly/NameOfAccountHolder=K & L Nominees"};
    const std::vector<std::string> toNominee = {
        "PayDirectly/NomineesBankOrBuildingSoc=yes",     "PayDirectly/PayToNominee",
        "PayDirectly/PayToNominee/IAuthorise=K & L Nominees", "PayDirectly/PayToNominee/NomineeAddress",
        "PayDirectly/PayToNominee/NomineeAddress/Line=1 Quay St", "PayDirectly/PayToNominee/NomineeAddress/Line=Exeter",
        "PayDirectly/PayToNominee/NomineeAddress/Line=Exeshire"};
    auto join = [](std::vector<std::vector<std::string>> parts) {
        std::vector<std::string> v;
        for (auto& p : parts) v.insert(v.end(), p.begin(), p.end());
        return v;
    };

    Build(nominee);
    EXPECT_EQ(Listing("ClaimRepayment"), join({{"Claim=yes", "PayDirectly"}, toNominee, bank}));

    // Also to another person's account: the bank block once, after "YourBankOrBuildingSoc".
    Build([&nominee](TTaxDocument& d) {
        nominee(d);
        d.OtherInformation.TaxRefund.SentToOther = 1;
    });
    EXPECT_EQ(Listing("ClaimRepayment"),
              join({{"Claim=yes", "PayDirectly", "PayDirectly/YourBankOrBuildingSoc=yes"}, bank, toNominee}));

    // A cheque to the agent as nominee.
    Build([](TTaxDocument& d) {
        TTaxRefund& r = d.OtherInformation.TaxRefund;
        r.ClaimRepayment = 1;
        r.SentToYou = 0;
        r.SentToNominee = 1;
        // With this flag the name, address, postcode and reference are taken from the agent's
        // fields in PersonalDetails, so NomineeName and NomineeAddress are not set here.
        r.NomineeIsAgent = 1;
        d.PersonalDetails.AgentsName = "Brampton & Co";
        d.PersonalDetails.AgentsReference = "BR/77";
        d.PersonalDetails.AgentsAddress = {"2 Mill Rd"};
        d.PersonalDetails.AgentsPostCode = "EX2 2AB";
    });
    EXPECT_EQ(Listing("ClaimRepayment"),
              (std::vector<std::string>{"Claim=yes", "PayByCheque", "PayByCheque/RepaymentToNominee=yes",
                                        "PayByCheque/PayToNominee", "PayByCheque/PayToNominee/AgentsReferenceForYou=BR/77",
                                        "PayByCheque/PayToNominee/IAuthorise=Brampton & Co",
                                        "PayByCheque/PayToNominee/NomineeAddress",
                                        "PayByCheque/PayToNominee/NomineeAddress/Line=2 Mill Rd",
                                        "PayByCheque/PayToNominee/NomineeAddress/PostCode=EX2 2AB"}));

    // A cheque to the taxpayer; without a claim nothing but "no".
    Build([](TTaxDocument& d) { d.OtherInformation.TaxRefund.ClaimRepayment = 1; });
    EXPECT_EQ(Listing("ClaimRepayment"),
              (std::vector<std::string>{"Claim=yes", "PayByCheque", "PayByCheque/RepaymentSentToYou=yes"}));
    // Everything else about the nominee and the bank stays filled in; ClaimRepayment alone decides
    // whether any of it is filed.
    Build([&nominee](TTaxDocument& d) {
        nominee(d);
        d.OtherInformation.TaxRefund.ClaimRepayment = 0;
    });
    EXPECT_EQ(Listing("ClaimRepayment"), (std::vector<std::string>{"Claim=no"}));
}

TEST_F(MainReturnTest, PersonalDetailsFurtherInformationAndTheDeclaration) {
    Build([](TTaxDocument& d) {
        TPersonalDetails& p = d.PersonalDetails;
        // Five lines go in and the first three are filed, followed by the postcode in an element
        // of its own.
        p.Address = {"12 Orchard Lane", "Little Brampton", "Exeshire", "England", "Europe"};
        p.PostCode = "EX1 2AB";
        p.EndOfYearStatus = 5;
        p.DateOfBirth = "14/03/1956";
        p.NINumber = "AB123456C";
        p.IncorrectDetails = 1;
        p.AgentsName = " ";
        p.PersonalRep = "Executor";
        p.SignerSignatory = "Bob Smith";
        p.SignerAddress = {"3 Elm Rd"};
        TTaxOtherMatters& m = d.OtherInformation.OtherTaxMatters;
        m.CollectPAYE = 1;
        m.ProvisionalFigures = 1;
        m.ThreeReliefs = 2;   // only 1 is "yes"
        // The "&" grows from one character to five when encoded, so 109 characters become 113. The
        // cut at 103 leaves 13 characters of text and 90 of "x" on the first line, and the last 10
        // of "x" on the next.
        m.AddInfo = {"A&B paid " + std::string(100, 'x'), "second line"};
        // Filed as a line of its own after the memo, with the amount to two decimals.
        m.ExtraRelief = 25.5;
        d.OtherInformation.ClaimingReliefForTradingOrCapitalLosses = 1;
    });
    EXPECT_EQ(Value("AreYourDetailsWrong"), "yes");
    EXPECT_EQ(Listing("OtherPersonalDetails"),
              (std::vector<std::string>{
                  "TaxPayerAddress", "TaxPayerAddress/Line=12 Orchard Lane", "TaxPayerAddress/Line=Little Brampton",
                  "TaxPayerAddress/Line=Exeshire", "TaxPayerAddress/PostCode=EX1 2AB",
                  "AgentsName= ",   // not empty, though blank
                  "AgentsAddress", "AgentsAddress/Line=",
                  "MaritalStatus=",   // a code outside 0-4
                  "DateOfBirth=1956-03-14", "NINO=AB123456C"}));
    // The memo is encoded once here ("&" as "&amp;"), then cut at 103
    // characters counting from the start of the whole text.
    const std::string first = "A&amp;B paid " + std::string(100, 'x');   // 113 characters
    EXPECT_EQ(Listing("FurtherInformation"),
              (std::vector<std::string>{
                  "DoNotWantToPayThroughTaxCoding=no", "TaxReturnContainsProvisionalFigures=yes",
                  "ReliefClaimedNowForCertainLosses=yes", "PostCessationReceiptsEtc=no", "AdditionalInformation",
                  "AdditionalInformation/Line=" + first.substr(0, 103), "AdditionalInformation/Line=" + first.substr(103),
                  "AdditionalInformation/Line=second line",
                  "AdditionalInformation/Line=Extra reliefs being claimed (re 23.5) = 25.50"}));
    // The declaration appears here because someone signs for the taxpayer; the empty return has
    // none. The signer's postcode is not set, so the address holds its one line.
    EXPECT_EQ(Listing("Declaration"),
              (std::vector<std::string>{"Capacity=Executor", "NameOfPersonYouAreSigningFor=Ann Mary Smith",
                                        "NameAndAddressOfThirdPartySigner",
                                        "NameAndAddressOfThirdPartySigner/NameOfThirdPartySigner=Bob Smith",
                                        "NameAndAddressOfThirdPartySigner/AddressOfThirdPartySigner",
                                        "NameAndAddressOfThirdPartySigner/AddressOfThirdPartySigner/Line=3 Elm Rd"}));
}

TEST_F(MainReturnTest, LifeInsuranceGainsAndOtherIncomeCarryTheEnginesFigures) {
    Build([](TTaxDocument& d) {
        auto& gains = d.Income.Savings.LifeInsurance.LifeInsuranceGains;
        gains[0]->Gain = 1000;
        gains[0]->Duration = 4;
        gains.AddNew()->Gain = 500;
        gains[1]->Duration = 2;
        TForeignOtherIncomeLifeIns& abroad = *d.Income.Foreign.ForeignOtherIncome.ForeignOtherIncomeLifeInsList[0];
        abroad.AmountOfGain = 600;
        abroad.NumberOfYears = 3;
        // The gross is again net plus tax, 780 + 220 = 1000, and that figure is the ceiling for
        // the losses used this year.
        TOtherIncomeItem& oi = *d.Income.OtherIncome.OtherIncomeItemList[0];
        oi.NetAmount = 780;
        oi.TaxDeducted = 220;
        d.Income.OtherIncome.LossBroughtForward = 300;
        d.Income.OtherIncome.LossUsedInTaxYear = 1200;   // more than the income: only 1000 is used
        // The loss carried forward is this year's 40 alone.
        d.Income.OtherIncome.LossSustainedInTaxYear = 40;
    });
    EXPECT_TRUE(body::HasSeveralLifeGains(*Doc));
    // The slices: 1,000 over 4 years, 500 over 2, and the foreign gain's
    // 600 over 3 years.
    EXPECT_EQ(Value("CEGyearsTotal"), FormatMoneyXML(250 + 250 + 200));
    const std::string paid = "ReceiptOfGainsOrRefunds/GainsOnUKlifeInsuranceTaxTreatedAsPaid/";
    // The two UK gains, 1000 + 500. The foreign gain of 600 counts towards CEGyearsTotal but not
    // here.
    EXPECT_EQ(Value(paid + "Gain"), "1500.00");
    EXPECT_EQ(Value(paid + "Tax"), FormatMoneyXML(1500 * E.TVaria.C9));
    // With a rate of zero the tax check above would compare 0.00 with 0.00 and pass whatever the
    // row did.
    EXPECT_GT(E.TVaria.C9, 0);
    EXPECT_EQ(Listing("ReceiptOfAnyOtherIncomeEtc"),
              (std::vector<std::string>{
                  "Received=yes",
                  "OtherIncome",
                  "OtherIncome/Net=780.00",
                  "OtherIncome/Tax=220.00",
                  "OtherIncome/Gross=1000.00",
                  "LossesBroughtForward=300.00",
                  "LossesUsedThisYear=1000.00",
                  "LossesCarriedForward=40.00",
              }));
    // An empty return leaves the slices' total out instead of writing 0.00.
    Build();
    EXPECT_FALSE(Has("CEGyearsTotal"));
    EXPECT_FALSE(Has("ReceiptOfAnyOtherIncomeEtc"));
}

TEST(LifeGains, SeveralWhenAListHoldsMoreThanOneItemOrTwoHaveAmounts) {
    TTaxDocument d;
    // A new document's gain lists with a blank item in them do not count as several gains.
    EXPECT_FALSE(body::HasSeveralLifeGains(d));
    d.Income.Savings.LifeInsurance.LifeInsuranceGainsNoTax[0]->Gain = 10;
    EXPECT_FALSE(body::HasSeveralLifeGains(d));
    // The amounts are counted across the lists, UK and foreign together, and a negative one counts
    // too: 10 in one list and -5 in another make two.
    d.Income.Foreign.ForeignOtherIncome.ForeignOtherIncomeLifeInsList[0]->AmountOfGain = -5;
    EXPECT_TRUE(body::HasSeveralLifeGains(d));
    TTaxDocument e;
    // A second item in one list is enough by itself, even when both are blank.
    e.Income.Savings.LifeInsurance.LifeInsuranceISAs.AddNew();   // five items, none with an amount
    EXPECT_TRUE(body::HasSeveralLifeGains(e));
    TTaxDocument f;
    // One item in each of two lists, so the list sizes alone would not decide it; the two amounts
    // do. ISAGainAmount counts in the same way as Gain.
    f.Income.Savings.LifeInsurance.LifeInsuranceISAs[0]->ISAGainAmount = 7;
    f.Income.Savings.LifeInsurance.LifeInsuranceGains[0]->Gain = 7;
    EXPECT_TRUE(body::HasSeveralLifeGains(f));
}

}  // namespace
