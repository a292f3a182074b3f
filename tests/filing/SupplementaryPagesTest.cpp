// The supplementary pages of the SA100 body, built from small returns for
// each rule (jobs, share scheme events, businesses, Lloyd's, partnerships,
// property, foreign lettings, capital gains), and one full return whose
// submission carries every page, parses strictly and whose IRmark is
// recomputed from the text sent.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/driver/Brenmor.h"
#include "filing/core/GovTalk.h"
#include "filing/core/IRMark.h"
#include "filing/core/SA100Body.h"
#include "filing/core/Session.h"
#include "filing/core/Utils.h"
#include "model/BM2001Cons.h"
#include "model/DocumentLoad.h"
#include "model/Utils.h"
#include "pages/PageValues.h"
#include "pages/SA106.h"
#include "pages/formrec.h"
#include "tests/filing/FilingTestEnv.h"
#include "tests/filing/WireXml.h"

using namespace fbi;

namespace {

// Messages that the body code reports through body::SetTell. It sits at namespace level because
// the recorder in SetUp captures nothing and so needs a name it can reach directly. Build does not
// empty it, so a test that builds twice sees the messages of both returns together.
std::vector<std::string> gTold;

// The first child of N named Name, or nullptr.
const TXMLObject* Child(const TXMLObject* N, const std::string& Name) {
    // Passing null through lets calls be nested: Child(Child(row, "Income"), "Money") gives null
    // when the outer element is absent. Reading ->Value from the result still needs the element to
    // exist.
    if (!N) return nullptr;
    for (const auto& c : N->Children)
        if (c->Name == Name) return c;
    return nullptr;
}

size_t ChildCount(const TXMLObject* N) {
    // Adds one for each child pointer that is not null. N is dereferenced unchecked here, unlike
    // in Child, so the element must be known to exist.
    size_t n = 0;
    for (const auto& c : N->Children) n += c != nullptr;
    return n;
}

// The return, the engine and the finished tree (Doc, E, SA100) come from BuiltReturn, and Build
// fills them from the lambda a test passes. The helpers read SA100 afresh on each call, so fetch
// nodes again after another Build instead of keeping pointers taken before it.
class PagesTest : public ::testing::Test, protected filingtest::BuiltReturn {
protected:
    void SetUp() override {
        // GoogleTest makes a new fixture object for each test, but gTold outlives it, so messages
        // left by an earlier test have to be dropped here.
        gTold.clear();
        body::SetTell([](const std::string& Text, bool) { gTold.push_back(Text); });
    }
    // Unhooks the recorder so that tests outside this fixture, which also build a body, do not go
    // on adding to gTold.
    void TearDown() override { body::SetTell(nullptr); }

    // Every node at Path ("a/b/c" below SA100), in document order.
    std::vector<const TXMLObject*> All(const std::string& Path) {
        // The search goes down one level at a time and keeps every match, not just the first. For
        // "Employments/Employment" with three jobs the level goes from SA100 to one Employments
        // node to three Employment nodes. Repeated parents each contribute their children, in
        // order.
        std::vector<const TXMLObject*> level{SA100.get()};
        size_t start = 0;
        while (true) {
            const size_t slash = Path.find('/', start);
            // Takes the text up to the next slash, or the rest of the path when there is none. For
            // "a/b" the first pass gives "a" and moves start to 2; the second finds no slash,
            // gives "b" and returns.
            const std::string name = Path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            std::vector<const TXMLObject*> next;
            for (const TXMLObject* n : level)
                for (const auto& c : n->Children)
                    if (c->Name == name) next.push_back(c);
            // A name that matches nothing leaves the level empty. The remaining names then find
            // nothing either, and the result is an empty vector, not an error.
            level = next;
            if (slash == std::string::npos) return level;
            start = slash + 1;
        }
    }
    // Tests presence alone: an element written with an empty value still counts.
    bool Has(const std::string& Path) { return !All(Path).empty(); }
    // Reads the first match only. The "<missing>" marker keeps an absent element apart from one
    // written empty, so expecting "" also proves that the element is there.
    std::string Value(const std::string& Path) {
        const auto n = All(Path);
        return n.empty() ? "<missing>" : n[0]->Value;
    }
    // Lists the children of every node at Path one after another, repeats included. Comparing with
    // a full list therefore checks the order and that nothing else was written.
    std::vector<std::string> Names(const std::string& Path) {
        std::vector<std::string> out;
        for (const TXMLObject* n : All(Path))
            for (const auto& c : n->Children) out.push_back(c->Name);
        return out;
    }
};

// Returns job i, counted from 0, adding entries until the index exists. Asking for job 2 of a
// shorter list also creates the jobs before it, so a lambda can fill jobs without adding them
// first.
TJob& Job(TTaxDocument& d, int i) {
    while (d.Income.Employment.JobList.Count() <= i) d.Income.Employment.JobList.AddNew();
    return *d.Income.Employment.JobList[i];
}

TEST_F(PagesTest, EveryJobIsWrittenWithItsReferenceStripped) {
    Build([](TTaxDocument& d) {
        Job(d, 0).JobEmployer = "Acme & Sons";
        // Holds a slash, a hyphen, a full stop and a space between letters and digits. All four
        // must go, which leaves LN12X9Q.
        Job(d, 0).JobPAYERef = "LN/12-X.9 Q";
        Job(d, 0).JobGrossIncome = 20000;
        Job(d, 0).JobTaxDeducted = 3500.5;
        // February has no 31st, so this is text that is no real date. The start date element is
        // expected to be left out, not filed with a bad value.
        Job(d, 0).JobDateStarted = "31/02/2001";
        Job(d, 1).JobEmployer = "";   // with figures: filed, and told to be named
        Job(d, 1).JobGrossIncome = 500;
        Job(d, 2).JobEmployer = "Third Ltd";
        Job(d, 2).JobAddInfo = {"left in March"};
    });
    ASSERT_EQ(All("Employments/Employment").size(), 3u);
    EXPECT_EQ(Value("Employments/Employment/DetailsOfEmployer/PAYEreference"), "LN12X9Q");
    EXPECT_EQ(Value("Employments/Employment/DetailsOfEmployer/EmployersName"), "Acme & Sons");
    EXPECT_FALSE(Has("Employments/Employment/DetailsOfEmployer/DateEmploymentStarted"));
    EXPECT_EQ(Value("Employments/Employment/Income/Money/Tax"), "3500.50");
    // Compared with the engine's own gross pay for the job, so the test follows the engine's rule
    // and checks that the body files the same figure.
    EXPECT_EQ(Value("Employments/Employment/Income/Money/P60"), FormatMoneyXML(E.TAJOB.GrossPay(*Doc->Income.Employment.JobList[0])));
    // The nameless job keeps its EmployersName element, with nothing in it. Were the element
    // dropped, Child would return null and this line would crash instead of failing.
    EXPECT_EQ(Child(Child(All("Employments/Employment")[1], "DetailsOfEmployer"), "EmployersName")->Value, "");
    EXPECT_EQ(All("Employments/Employment/AdditionalInformation/Line").back()->Value, "left in March");
    // A minister's page once a church is named, every amount 0.00.
    Build([](TTaxDocument& d) { d.Income.Employment.MinistersOfReligion.MORIncome.NameOfChurch = "St Anne"; });
    // The second Build starts from a blank return, so the three jobs above are gone and the
    // Employments page with them.
    EXPECT_FALSE(Has("Employments"));
    EXPECT_EQ(Value("Ministers/Minister/PersonalDetails/NameOfChurch"), "St Anne");
    EXPECT_EQ(Value("Ministers/Minister/OtherIncome/TotalUKtaxPaid"), "0.00");
    // Ends up holding the name of the last child of SA100, which shows that the ministers' page
    // closes the body.
    std::string last;
    for (const auto& c : SA100->Children) last = c->Name;
    EXPECT_EQ(last, "Ministers");
}

TEST_F(PagesTest, ShareSchemeBoxesEventsAndNotes) {
    Build([](TTaxDocument& d) {
        TShareSchemes& s = d.Income.Employment.Shareschemes;
        Job(d, 0).JobEmployer = "Acme";
        auto* a = s.ApprovedTaxableEventList[0];
        a->EventName = "first";
        a->Company = "Alpha plc";
        a->TaxableAmount = 100;
        a->SharesUnlisted = 1;
        a->NumberBought = 250;
        a->DateGranted = "01/05/1999";
        // The list already has an entry at index 0, filled above, so AddNew makes this the second
        // approved event. Events are looked up by position further down, which makes the order of
        // these additions matter.
        auto* b = s.ApprovedTaxableEventList.AddNew();
        b->EventName = "second";
        b->Company = "Beta plc";
        b->TaxableAmount = 50;
        auto* u = s.UnapprovedTaxableEventList[0];
        u->Company = "Gamma";
        // The Opt fields are the grant's figures and the Ex fields the exercise's. Setting both on
        // one event checks which stage the body picks.
        u->OptTaxableAmount = 10;
        u->OptNumberGranted = 5;
        u->ExTaxableAmount = 20;
        u->ExNumberBought = 7;
        u->ExPricePerShare = 1.5;
        auto* k = s.UnapprovedTaxableEventList.AddNew();
        k->Company = "Delta";
        k->ExTaxableAmount = 20;
        k->ExNumberBought = 9;
        k->AmtRecvCancel = 30;
        k->EventName = "cancelled";
        k->TaxCreditRelief = 12;
    });
    ASSERT_TRUE(Has("ShareSchemes"));
    EXPECT_EQ(Names("ShareSchemes/ShareOptions"),
              (std::vector<std::string>{"ApprovedSavingsRelatedOptions", "ApprovedDiscretionaryOptions",
                                        "EnterpriseManagementIncentives", "UnapprovedShareOptions"}));
    const std::string box = "ShareSchemes/ShareOptions/ApprovedSavingsRelatedOptions/Exercise/";
    // Two approved events share this box, and the company filed is that of the first.
    EXPECT_EQ(Value(box + "CompanyName"), "Alpha plc");
    EXPECT_EQ(Value(box + "Unlisted"), "yes");
    EXPECT_EQ(Value(box + "Gross"), FormatMoneyXML(E.TSHARESCHEMES.SavingsRelatedExerciseTaxable()));
    // Gamma, exercised with grant figures left behind, fills the exercise
    // box alone; Delta, cancelled after an exercise, the cancellation box.
    EXPECT_EQ(Names("ShareSchemes/ShareOptions/UnapprovedShareOptions"),
              (std::vector<std::string>{"Exercise", "Cancellation"}));
    // Gamma and Delta both have 20 as their exercise amount. A result of 40.00 would mean that
    // Delta was counted here as well as under its cancellation, and 30.00 that Gamma's grant
    // amount of 10 was added.
    EXPECT_EQ(Value("ShareSchemes/ShareOptions/UnapprovedShareOptions/Exercise/Gross"), "20.00");
    EXPECT_EQ(Value("ShareSchemes/ShareOptions/UnapprovedShareOptions/Cancellation/CompanyName"), "Delta");
    const auto events = All("ShareSchemes/TaxableEvent/ShareOptionEvent");
    // Two approved events come first, then the two unapproved ones, so indexes 0 to 3 are Alpha,
    // Beta, Gamma and Delta. The assertion stops the test before a short list could be indexed
    // past its end.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(Child(Child(events[0], "Exercised"), "NumberOfShares")->Value, "250");
    EXPECT_EQ(Child(events[1], "NameOfCompany")->Value, "Beta plc");
    // Gamma has grant figures, yet once exercised it is filed as an exercise without a Granted
    // element.
    EXPECT_EQ(Child(events[2], "Granted"), nullptr);
    const TXMLObject* exercised = Child(events[2], "Exercised");
    // A fatal check, because the next lines read through this pointer.
    ASSERT_NE(exercised, nullptr);
    EXPECT_EQ(Child(exercised, "NumberOfShares")->Value, "7");
    EXPECT_EQ(Child(exercised, "OptionPricePerShare")->Value, "1.50");
    EXPECT_NE(Child(events[3], "Cancelled"), nullptr);
    EXPECT_EQ(Names("ShareSchemes/SharesAcquired"),
              (std::vector<std::string>{"TaxableAmount", "AlreadyIncluded", "TotalTaxableAmount"}));
    const auto lines = All("ShareSchemes/AdditionalInformation/Line");
    // Guards lines.back(), which is undefined on an empty vector.
    ASSERT_GE(lines.size(), 1u);
    EXPECT_EQ(lines.back()->Value, " - , Beta plc");   // encoded only by the message's writer
}

// Same growth by index as Job: asking for business 1 makes sure that business 0 exists too.
TBusiness& Business(TTaxDocument& d, int i) {
    while (d.Income.SelfEmployment.BusinessList.Count() <= i) d.Income.SelfEmployment.BusinessList.AddNew();
    return *d.Income.SelfEmployment.BusinessList[i];
}

TEST_F(PagesTest, BusinessesByTurnoverAndClass4OnTheChosenOne) {
    Build([](TTaxDocument& d) {
        TBusiness& small = Business(d, 0);
        small.BusinessDetails.Name = "Small";
        // Blank but not empty. The spaces count as no description when the user is told, yet they
        // are filed as typed, and both halves are checked at the end of the test.
        small.BusinessDetails.Description = "  ";
        // The two turnovers, 12000 and 90000, lie on either side of the limit that decides between
        // the short and the detailed form of the page.
        small.BusinessIncome.Turnover = 12000;
        small.BusinessIncome.Expenses = 2000;
        TBusiness& big = Business(d, 1);
        big.BusinessDetails.Name = "Big";
        big.BusinessDetails.Description = "Joinery";
        big.BusinessIncome.Turnover = 90000;
        big.BusinessIncome.EmployeeCostsEx = 20000;
        big.BusinessIncome.FiguresIncludeVAT = 1;
    });
    const auto se = All("SelfEmployments/SelfEmployment");
    ASSERT_EQ(se.size(), 2u);
    EXPECT_NE(Child(se[0], "TurnoverBelowLimit"), nullptr);
    // Below the limit the figures sit under a single child element, while the larger business gets
    // separate elements such as EmployeeCosts and IncludeVAT.
    EXPECT_EQ(ChildCount(Child(se[0], "IncomeAndExpenses")), 1u);
    EXPECT_EQ(Child(se[0], "TaxAdjustments"), nullptr);
    EXPECT_EQ(Child(se[1], "TurnoverBelowLimit"), nullptr);
    EXPECT_EQ(Child(Child(se[1], "IncomeAndExpenses"), "IncludeVAT")->Value, "yes");
    EXPECT_EQ(Child(Child(se[1], "IncomeAndExpenses"), "EmployeeCosts")->Value, "20000.00");
    EXPECT_NE(Child(se[1], "TaxAdjustments"), nullptr);
    // Class 4 contributions are filed once, on the business that BusinessNIC holds after the
    // build. The other business must have no Class4NIC element, or the same charge would appear
    // twice.
    EXPECT_EQ(BusinessNIC.Name, "Big");
    EXPECT_EQ(Child(se[0], "Class4NIC"), nullptr);
    ASSERT_NE(Child(se[1], "Class4NIC"), nullptr);
    EXPECT_EQ(Child(Child(se[1], "Class4NIC"), "Class4NICdue")->Value, FormatMoneyXML(E.TNICS.Class4NICDue()));
    // Just one message, since Big has a description. Checking the count first also makes gTold[0]
    // valid.
    ASSERT_EQ(gTold.size(), 1u);
    EXPECT_EQ(gTold[0], "To file correctly you will have to enter a description for the business Small");
    EXPECT_EQ(Child(Child(se[0], "BusinessDetails"), "Description")->Value, "  ");
}

TEST_F(PagesTest, LloydsSyndicateProfitAndLossAndPartnershipBasis) {
    Build([](TTaxDocument& d) {
        // With a profit of 5000 and a loss of 1000 entered together, neither aggregate element is
        // written, though the page itself is. The next Build enters the profit alone, and then it
        // is filed as 5000.00.
        d.Income.Lloyds.LloydsOtherReceipts.AggregateSyndicateProfits = 5000;
        d.Income.Lloyds.LloydsOutgoings.AggregateSyndicateLosses = 1000;
    });
    ASSERT_TRUE(Has("Lloyds"));
    EXPECT_FALSE(Has("Lloyds/OtherReceipts/SyndicateProfit"));
    EXPECT_FALSE(Has("Lloyds/OutgoingsAndSyndicateLosses/AggregateSyndicateLoss"));
    Build([](TTaxDocument& d) { d.Income.Lloyds.LloydsOtherReceipts.AggregateSyndicateProfits = 5000; });
    EXPECT_EQ(Value("Lloyds/OtherReceipts/SyndicateProfit"), "5000.00");
    EXPECT_TRUE(Has("Lloyds/Class4NIC"));

    // The first pass has a basis period of 06/04/2001 to 05/04/2002, the whole tax year; the
    // second starts on 01/05/2001 and falls short of it.
    for (const bool fullYear : {true, false}) {
        Build([fullYear](TTaxDocument& d) {
            TIndPartner& p = *d.Income.PartnershipIncomeList[0];
            p.Name = "Smith & Co";
            p.ReferenceNumber = "12/34-5 6";
            p.ShareOfProfit = 8000;
            p.UntaxedBasisPeriodStart = fullYear ? "06/04/2001" : "01/05/2001";
            p.UntaxedBasisPeriodEnd = "05/04/2002";
            p.PIUTUKSavingsAllocatedIncome = 300;
            p.PIUTOtherUKAllocatedIncome = 400;
        });
        SCOPED_TRACE(fullYear);
        ASSERT_TRUE(Has("Partnerships/Partnership"));
        EXPECT_EQ(Value("Partnerships/Partnership/PartnershipRefNumber"), "123456");
        EXPECT_TRUE(Has("Partnerships/Partnership/IncomeFromUKsavings/AdjustmentToIncome"));
        // The adjustment to other untaxed income depends on the basis period and appears just for
        // the short one. The savings adjustment checked above is there in both passes.
        EXPECT_EQ(Has("Partnerships/Partnership/OtherUntaxedUKincome/AdjustmentToIncome"), !fullYear);
        EXPECT_FALSE(Has("Partnerships/Partnership/IncomeFromOffshoreFunds"));
        // An amount nobody entered is written as 0.00 here, whereas the offshore funds block
        // without figures is left out entirely.
        EXPECT_EQ(Value("Partnerships/Partnership/ShareOfNotionalIncomeTax"), "0.00");
    }
}

TEST_F(PagesTest, HolidayLettingsAndForeignLettings) {
    Build([](TTaxDocument& d) {
        d.Income.Property.FurnishedHoliday = 1;
        d.Income.Property.FHIncome = 1000;
        // Only a total is given, with no breakdown. The five detailed expense elements are
        // therefore filed as a single space, and the whole 1250 goes to OtherExpenses. Against an
        // income of 1000 that makes a loss of 250.00, filed without a Profit element.
        d.Income.Property.FHTotal = 1250;
    });
    ASSERT_TRUE(Has("LandAndProperty"));
    EXPECT_EQ(Value("LandAndProperty/FromFurnishedHolidayLettings"), "yes");
    for (const char* e : {"RentsEtc", "RepairsEtc", "FinanceEtc", "LegalAndProfessionalCosts", "CostOfServicesProvided"})
        EXPECT_EQ(Value(std::string("LandAndProperty/FurnishedHolidayLettings/Expenses/") + e), " ") << e;
    EXPECT_EQ(Value("LandAndProperty/FurnishedHolidayLettings/Expenses/OtherExpenses"), "1250.00");
    EXPECT_EQ(Value("LandAndProperty/FurnishedHolidayLettings/Loss"), "250.00");
    EXPECT_FALSE(Has("LandAndProperty/FurnishedHolidayLettings/Profit"));

    // One property is filed as a single letting, two as multiple lettings. The element for the
    // loss to carry forward appears in the second case only.
    for (const int properties : {1, 2}) {
        Build([properties](TTaxDocument& d) {
            for (int i = 0; i < properties; ++i) {
                // Adds an entry only when the index is not there yet, so an entry the list already
                // holds is reused and the count of filed rows matches the loop.
                if (d.Income.Foreign.ForeignPropertyList.Count() <= i) d.Income.Foreign.ForeignPropertyList.AddNew();
                TForeignProperty& p = *d.Income.Foreign.ForeignPropertyList[i];
                p.PropertyName = "Villa " + std::to_string(i);
                p.Country = i == 0 ? "France" : "";
                p.TotalRentsEtAlia = 3000;
            }
        });
        SCOPED_TRACE(properties);
        ASSERT_TRUE(Has("Foreign"));
        EXPECT_EQ(All("Foreign/IncomeLandEtcAbroad/IncomeLandAndPropertyAbroad").size(), size_t(properties));
        EXPECT_EQ(Has("Foreign/IncomeLandEtcAbroad/SingleLetting"), properties == 1);
        // The second letting has no country, but its rents are taxed: it is filed all the same.
        EXPECT_EQ(All("Foreign/IncomeLandEtcAbroad/MultipleLettings/MultipleLetting").size(), properties == 1 ? 0u : 2u);
        EXPECT_EQ(Has("Foreign/IncomeLandEtcAbroad/ForeignRentalLossToCarryForward"), properties == 2);
        EXPECT_FALSE(Has("Foreign/AdditionalInformation"));
    }
}

// A box of a page as the body writes it: "£3,811.25" as "3811.25", an empty box as "0.00".
std::string BoxAmount(const TPageValues& V, int Box) {
    // The page shows text for a reader and the body a plain number, so the pound sign (byte A3 in
    // the single-byte text), the commas and the spaces are dropped. Other characters, a minus sign
    // among them, are kept.
    std::string digits;
    for (char ch : V.Text(Box))
        if (ch != '\xA3' && ch != ',' && ch != ' ') digits += ch;
    return digits.empty() ? "0.00" : digits;
}

// Each foreign property is filed with the figures SA106 page 2 shows for
// it: a premium (answer 1) in the premium row with boxes 78 to 81, and
// every other answer, 706 included, as a letting with boxes 71 to 74.
TEST_F(PagesTest, ForeignPropertiesAreFiledWithTheFiguresTheForeignPageShows) {
    TFormIRFormList layouts;
    LoadFormLayouts(BM_BIN_DIR "/irforms.frm", layouts);
    const TFormIRForm* sa106 = layouts.FindForm("SA106");
    ASSERT_NE(sa106, nullptr);
    const struct {
        int Answer;
        const char* Row;           // the body's row for the property
        const char* OtherRow;      // the row it must not get
        // The order must match the fields array in the loop below, since the same index picks the
        // element name and the box.
        int Boxes[4];              // Gross, UKtax, ForeignTax, AmountChargeable
    } cases[] = {
        {0, "ForeignLandProperty", "ForeignChargeablePremiums", {71, 72, 73, 74}},
        {1, "ForeignChargeablePremiums", "ForeignLandProperty", {78, 79, 80, 81}},
        {706, "ForeignLandProperty", "ForeignChargeablePremiums", {71, 72, 73, 74}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Answer);
        Build([&](TTaxDocument& d) {
            TForeignProperty& p = *d.Income.Foreign.ForeignPropertyList[0];
            p.PropertyName = "Villa";
            p.Country = "France";
            p.ChargeablePremium = c.Answer;
            // The rent and the two taxes are different amounts, so a figure filed under the wrong
            // element cannot match by chance.
            p.TotalRentsEtAlia = 3811.25;
            p.UKTax = 120.50;
            p.ForeignTax = 310.75;
            p.ClaimingRelief = 1;
        });
        // Made after Build, because the page is filled from the document and the engine which that
        // call prepared.
        TSA106Pages pages(*Doc, E);
        TPageValues page2(*FindPage(sa106->Pages, 2));
        pages.FillPage(2, page2);

        const std::string path = std::string("Foreign/ForeignIncomeOther/ForeignInc/") + c.Row;
        ASSERT_EQ(All(path).size(), 1u);
        EXPECT_TRUE(All(std::string("Foreign/ForeignIncomeOther/ForeignInc/") + c.OtherRow).empty());
        const char* fields[] = {"Gross", "UKtax", "ForeignTax", "AmountChargeable"};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(fields[i]);
            EXPECT_EQ(Value(path + "/" + fields[i]), BoxAmount(page2, c.Boxes[i]));
            // An empty box and a zero amount both read as 0.00, so the comparison above could
            // succeed with nothing filled in on either side. This check rules that out.
            EXPECT_NE(Value(path + "/" + fields[i]), "0.00");
        }
        EXPECT_EQ(Value(path + "/TaxCreditRelief"), "yes");
    }
}

// Same growth by index as Job, for the list of capital gains assets.
TCGTAsset& Asset(TTaxDocument& d, int i) {
    while (d.CapitalGains.CGTAssetList.Count() <= i) d.CapitalGains.CGTAssetList.AddNew();
    return *d.CapitalGains.CGTAssetList[i];
}

// Fills a quoted share disposal (type 0) whose proceeds are 1000 above the gain: a gain of 2000
// gives 3000, a loss of 300 gives 700. It overwrites the type and the dates, so a test that wants
// others must set them after this call.
void QuotedGain(TCGTAsset& a, const std::string& Name, double Gain) {
    a.Description = Name;
    a.TypeOfAsset = 0;
    a.DateOfAcquisition = "01/06/2000";
    a.DateOfDisposal = "01/07/2001";
    a.DisposalProceeds = Gain + 1000;
    a.GainLoss = Gain;
}

TEST_F(PagesTest, CapitalGainsShortAndFullForms) {
    // Quoted shares alone: the short form, the figures below the exempt
    // amount written empty.
    Build([](TTaxDocument& d) {
        QuotedGain(Asset(d, 0), "BT shares", 2000);
        QuotedGain(Asset(d, 1), "Old loss", -300);
        Asset(d, 1).CloggedLoss = 1;
        Asset(d, 1).AddInfo = {"to my brother"};
        d.CapitalGains.DisposedOverLimit = 1;
    });
    ASSERT_TRUE(Has("CapitalGains/GainsOrLossesFromQuotedSecurities"));
    EXPECT_FALSE(Has("CapitalGains/CapitalGainsLiability"));
    const auto q = All("CapitalGains/GainsOrLossesFromQuotedSecurities/QuotedSecurities");
    ASSERT_EQ(q.size(), 2u);
    // The asset's own notes come first and the word for the clogged loss is added after a space,
    // both in one element.
    EXPECT_EQ(Child(q[1], "FurtherInformation")->Value, "to my brother Clogged");
    // Value would give "<missing>" for an absent element, so this shows that TaxableQuotedGains is
    // present and empty.
    EXPECT_EQ(Value("CapitalGains/GainsOrLossesFromQuotedSecurities/TaxableQuotedGains"), "");
    EXPECT_EQ(Names("CapitalGains"),
              (std::vector<std::string>{"GainsOrLossesFromQuotedSecurities", "AdditionalInformation", "CopiedInformation",
                                        "CapitalLosses"}));
    // Counts both disposals, the one with a loss included.
    EXPECT_EQ(Value("CapitalGains/CopiedInformation/TransactionsInQuotedSharesEtc"), "2");
    EXPECT_EQ(Value("CapitalGains/CopiedInformation/ClaimingCloggedLosses"), "yes");

    // An unquoted asset, a business asset with private use, a date before
    // E57: the full form.
    Build([](TTaxDocument& d) {
        QuotedGain(Asset(d, 0), "BT shares", 2000);
        Asset(d, 0).DateOfAcquisition = "01/01/1980";
        TCGTAsset& u = Asset(d, 1);
        QuotedGain(u, "Family & Co shares", 9000);
        u.TypeOfAsset = 1;
        u.AddInfo = {"A&B"};
        TCGTAsset& m = Asset(d, 2);
        QuotedGain(m, "Van", 5000);
        m.TypeOfAsset = 3;
        m.BusinessAsset = 1;
        m.PrivateUsePC = 40;
        QuotedGain(Asset(d, 3), "Loss shares", -700);
        Asset(d, 3).CloggedLoss = 1;
        Asset(d, 3).TypeOfAsset = 1;
        d.CapitalGains.DisposedOverLimit = 1;
    });
    ASSERT_TRUE(Has("CapitalGains/CapitalGainsLiability"));
    const auto plain = All("CapitalGains/CapitalGainsLiability/GainsOnAssetsWithoutMixedUse/AssetsWithoutMixedUse");
    // Four assets are entered but two rows are expected here: the van goes to the mixed use
    // section and the clogged loss to the capital losses.
    ASSERT_EQ(plain.size(), 2u);
    for (const TXMLObject* row : plain) {
        if (Child(row, "Asset")->Value == "BT shares") {
            // An acquisition on 01/01/1980 is filed as 31 March 1982, in year-month-day form; an
            // earlier date is not sent as entered.
            EXPECT_EQ(Child(row, "DateOfAquisition")->Value, "1982-03-31");
        }
    }
    const auto mixed = All("CapitalGains/CapitalGainsLiability/GainsOnAssetsWithMixedUse/AssetsWithMixedUse");
    ASSERT_EQ(mixed.size(), 1u);
    std::vector<const TXMLObject*> tables;
    for (const auto& c : mixed[0]->Children)
        if (c->Name == "MixedUseTable") tables.push_back(c);
    // The one row for the van holds two tables, one for the business part, marked "Bus", and one
    // for the private part, which has no BusinessAsset element at all.
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(Child(tables[0], "BusinessAsset")->Value, "Bus");
    EXPECT_EQ(Child(tables[1], "BusinessAsset"), nullptr);
    EXPECT_EQ(Child(mixed[0], "TypeofDisposal")->Value, "O");
    // Covers both builds of this test, since the messages are cleared only in SetUp.
    EXPECT_TRUE(gTold.empty());
    EXPECT_EQ(Value("CapitalGains/CapitalGainsLiability/CapitalLosses/CapitalLosses/Asset"), "Loss shares Clogged");
    const auto details = All("CapitalGains/UnquotedSharesOrSecurities/Details");
    // One block for each asset of type 1, the gain and the clogged loss alike.
    ASSERT_EQ(details.size(), 2u);
    // The description is held as it reads (the message's writer encodes
    // it); the notes are encoded here already, as every memo is.
    std::vector<std::string> shares;
    // The element is repeated inside one block, first with the description and then with the note,
    // so it is collected by name instead of being read with Child, which stops at the first.
    for (const auto& c : details[0]->Children)
        if (c->Name == "SharesOrSecurities") shares.push_back(c->Value);
    EXPECT_EQ(shares, (std::vector<std::string>{"Family & Co shares", "A&amp;B"}));
    EXPECT_EQ(Value("CapitalGains/CopiedInformation/TransactionsInUnquotedSharesEtc"), "2");
    // The van (type 3) belongs under other assets. No asset here has type 2, so the land and
    // property block must be absent.
    EXPECT_TRUE(Has("CapitalGains/OtherAssets/Details"));
    EXPECT_FALSE(Has("CapitalGains/LandAndPropertyDisposal"));
}

// Land and property are filed with their description and, after " - ",
// their additional information: none leaves no dash behind.
TEST_F(PagesTest, ALandDisposalsDescriptionTakesADashOnlyBeforeMoreInformation) {
    for (bool more : {false, true}) {
        SCOPED_TRACE(more ? "with information" : "without");
        Build([more](TTaxDocument& d) {
            TCGTAsset& a = Asset(d, 0);
            QuotedGain(a, "Field at Low Lane", 9000);
            a.TypeOfAsset = 2;
            if (more) a.AddInfo = {"Sold in two lots"};
        });
        // Checking the exact text in both passes catches a trailing " - " as well as a lost note.
        EXPECT_EQ(Value("CapitalGains/LandAndPropertyDisposal/Details/LandAndProperty"),
                  more ? "Field at Low Lane - Sold in two lots" : "Field at Low Lane");
    }
}

// A return with every page, sent as the program sends it.
void FullReturn(TTaxDocument& d) {
    // Each group of assignments below brings in one or more pages of the body. The submission test
    // expects an exact list of pages and looks for several single boxes, so removing a group here
    // breaks it there.
    Job(d, 0).JobEmployer = "Acme";
    Job(d, 0).JobGrossIncome = 30000;
    Job(d, 0).JobTaxDeducted = 6000;
    d.Income.Employment.MinistersOfReligion.MORIncome.NameOfChurch = "St Anne";
    d.Income.Employment.MinistersOfReligion.MORIncome.SalaryStipendAmount = 9000;
    auto* ev = d.Income.Employment.Shareschemes.AcquiredTaxableEventList[0];
    ev->Company = "Alpha";
    ev->EventName = "bonus shares";
    ev->AsPaymentFromJob = 1;
    ev->TaxableAmount = 400;
    TBusiness& b = Business(d, 0);
    b.BusinessDetails.Name = "Joinery";
    b.BusinessDetails.Description = "Joiner";
    b.BusinessIncome.Turnover = 40000;
    b.BusinessIncome.EmployeeCostsEx = 9000;
    d.Income.Lloyds.LloydsOtherReceipts.AggregateSyndicateProfits = 3000;
    TIndPartner& p = *d.Income.PartnershipIncomeList[0];
    // The ampersand makes the strict parse in the submission test depend on the writer escaping
    // text properly.
    p.Name = "Smith & Co";
    p.ShareOfProfit = 5000;
    d.Income.Property.OtherProperty = 1;
    d.Income.Property.OPIncome = 6000;
    d.Income.Property.OPRepairs = 500;
    d.Income.OtherIncome.EstForeignTax = 12;
    d.Income.OtherIncome.BRTrusts = 600;
    d.PersonalDetails.NonResidence.ClaimingNonRes = 1;
    d.PersonalDetails.NonResidence.AmountOfRelief = 75;
    d.Income.Foreign.ForeignSavingsList[0]->Country = "Spain";
    d.Income.Foreign.ForeignSavingsList[0]->AmountBeforeTax = 800;
    d.Income.Foreign.ForeignSavingsList[0]->ForeignTax = 80;
    QuotedGain(Asset(d, 0), "BT shares", 12000);
    d.CapitalGains.DisposedOverLimit = 1;
    d.CapitalGains.GainsOverLimit = 1;
}

TEST(FullSubmission, EveryPageParsesStrictlyAndTheMarkIsRecomputed) {
    // Locals are destroyed in reverse order, so the engine, the folder and the configuration all
    // outlive the session, which is given the engine's address.
    engine::TBrenmor engine{filingtest::InstalledRates()};
    filingtest::TempFolder folder;
    TFbiConfig config;
    TFilingSession s(config, &engine);
    // The return is written out as a file and opened through the session, so the whole path from
    // saved text to outgoing message is exercised, not just the body builder.
    s.OpenFile(folder.Write("Full 2002.tax", filingtest::ReturnText(FullReturn)));
    ASSERT_TRUE(s.DocumentOpen);
    s.Credentials = {"AGENT01", "secret"};
    ASSERT_TRUE(s.BuildSubmission().Ok);
    // The checks below work on this text alone, not on the tree in memory, so they see what the
    // writer did to the values.
    const std::string text = MessageText(*s.SubmissionMessage);
    wire::TDoc doc = wire::Parse(text);
    ASSERT_NE(doc, nullptr) << text;
    std::vector<std::string> pages;
    for (const xmlNode* n : wire::Elements(wire::FindAll(doc, "GovTalkMessage/Body/IRenvelope/SA100").at(0)))
        pages.push_back(wire::Name(n));
    // The order is that of the body, not the order in which FullReturn fills the pages, and the
    // comparison also fails on an extra page.
    EXPECT_EQ(pages, (std::vector<std::string>{"MainReturn", "Employments", "ShareSchemes", "SelfEmployments", "Lloyds",
                                               "Partnerships", "LandAndProperty", "Trust", "CapitalGains",
                                               "Nonresidence", "Foreign", "Ministers"}));
    const wire::TRecomputed again = wire::Recompute(doc);
    // MarkSent is the mark found in the message and Mark the one worked out again from it; both
    // must equal what the session reports. The check that it is not empty matters, because three
    // empty strings would agree too.
    EXPECT_EQ(again.MarkSent, s.IRmarkText);
    EXPECT_EQ(again.Mark, s.IRmarkText);
    EXPECT_FALSE(s.IRmarkText.empty());
    // The boxes of the mark that this return fills are on the wire.
    for (const char* path : {"Nonresidence/AmountOfRelief", "CapitalGains/CopiedInformation/ChargeableGains",
                             "Trust/IncomeFromEstatesOfDeceased/TotalForeignTax",
                             "ShareSchemes/SharesAcquired/TotalTaxableAmount",
                             "Ministers/Minister/OtherIncome/TotalTaxableIncome"})
        EXPECT_EQ(wire::FindAll(doc, std::string("GovTalkMessage/Body/IRenvelope/SA100/") + path).size(), 1u) << path;
}

// Every box of the IRmark's table is at the path of some row of the pages.
TEST(BodyPaths, EveryBoxOfTheIRmarkIsWrittenBySomeRow) {
    const auto paths = body::ElementPaths();
    const std::string sa100 = kSA100Path;
    int boxes = 0;
    for (const TWantObject& row : BoxTable()) {
        ++boxes;
        // ElementPaths gives paths below SA100, while ExpectedPath starts at the top of the
        // message, so the common prefix is cut off before they are compared.
        const std::string path = ExpectedPath(row.Box).substr(sa100.size());
        EXPECT_NE(std::find(paths.begin(), paths.end(), path), paths.end()) << row.Box << " " << path;
    }
    // Keeps the loop from succeeding on an empty or shortened table. Adding or removing a box in
    // the table means changing this number as well.
    EXPECT_EQ(boxes, 72);
}

}  // namespace
