// Question 15, other reliefs, as the three places that must agree give it:
// the tax, SA100 page 5 (the question's Yes/No pair and each relief's box)
// and the main return's ClaimForFollowingReliefs group. Each of the twelve
// reliefs alone, and the relief on compulsory payments for widow's,
// widower's and orphan's benefits over the payments that reach its limit.
#include <gtest/gtest.h>

#include "engine/driver/Brenmor.h"
#include "engine/summary/SummaryPages.h"
#include "filing/core/SA100Body.h"
#include "model/DocumentLoad.h"
#include "pages/ReturnPages.h"
#include "pages/formrec.h"
#include "tests/filing/FilingTestEnv.h"

namespace {

const TFormPage& SA100Page5() {
    static const TFormIRFormList layouts = [] {
        TFormIRFormList l;
        LoadFormLayouts(BM_BIN_DIR "/irforms.frm", l);
        return l;
    }();
    return *FindPage(layouts.FindForm("SA100")->Pages, 5);
}

// SA100 page 5's boxes of question 15: the No and Yes of the pair, then
// 15.1 to 15.12.
constexpr int kNo = 13, kYes = 14, kFirstRelief = 15;
const std::string kTicked(1, pagefmt::TickChar);

class OtherReliefsTest : public ::testing::Test {
protected:
    engine::TBrenmor E{filingtest::InstalledRates()};
    std::unique_ptr<TTaxDocument> Doc;
    TStringList Scratch;

    // A return of pay Pay (born 1970, the allowance 4,535) and dividends of
    // DividendsNet, with what Fill adds, read from its file as the program
    // reads it.
    void Build(double Pay, double DividendsNet, const std::function<void(TTaxDocument&)>& Fill) {
        TLoadResult load = LoadTaxDocumentText(filingtest::ReturnText([&](TTaxDocument& d) {
            d.PersonalDetails.DateOfBirth = "10/10/1970";
            while (d.Income.Employment.JobList.Count() < 1) d.Income.Employment.JobList.AddNew();
            TJob& job = *d.Income.Employment.JobList[0];
            job.JobEmployer = "Acme Ltd";
            job.JobGrossIncome = Pay;
            d.Income.Savings.Dividends.UKShareTotalValue = DividendsNet;
            if (Fill) Fill(d);
        }));
        ASSERT_TRUE(load.Ok()) << load.Message;
        Doc = std::move(load.Document);
        E.Bind(Doc.get(), nullptr);
        E.Reset();
        E.FindClass4Business();
    }
    TPageValues Page5() {
        TPageValues v(SA100Page5());
        CreateReturnPages("SA100", *Doc, E)->FillPage(5, v);
        return v;
    }
    // The main return's reliefs group, or nullptr when it is not written.
    std::unique_ptr<TXMLObject> Main;
    const TXMLObject* ReliefsGroup() {
        Main = std::make_unique<TXMLObject>("MainReturn");
        fbi::body::TCtx ctx{*Doc, E, Scratch};
        fbi::body::ApplyRows(*Main, fbi::body::MainReturnRows(), ctx);
        return Main->FindNode("ClaimForFollowingReliefs");
    }
    static std::string Filed(const TXMLObject& Group, const char* Element) {
        for (const TXMLObject* c : Group.Children)
            if (c->Name == Element) return c->Value;
        return "<absent>";
    }
};

TEST_F(OtherReliefsTest, EachReliefAloneIsGivenPrintedAndFiledAsClaimed) {
    // A higher-rate taxpayer: pay 40,000 (8,668.40 by bands, 6,065 of it at
    // 40%) and dividends of 9,000 net, all in the higher band, so that the
    // relief on distributions on redemption (22.5% of them, 2,250 at most)
    // has something to relieve. Each relief takes off what a hand
    // computation gives.
    struct Case {
        const char* Element;
        std::function<void(TTaxDocument&)> Claim;
        double Printed;    // in the relief's box and the element
        double TaxOff;     // the income tax due is this much lower
    };
    const Case cases[] = {
        {"InterestOnQualifyingLoans", [](TTaxDocument& d) { d.Outgoings.LoanList.TotalInterest = 1000; }, 1000, 400},
        {"AlimonyPayments", [](TTaxDocument& d) { d.Outgoings.OtherOutgoings.QualifyingMaintenancePayments = 1000; },
         1000, 100},
        {"VentureCapitalTrusts", [](TTaxDocument& d) { d.Outgoings.OtherOutgoings.TotalVentureCapitalTrust = 1000; },
         1000, 200},
        {"EnterpriseInvestmentSchemes", [](TTaxDocument& d) { d.Outgoings.OtherOutgoings.EnterpriseAmount = 1000; },
         1000, 200},
        // 1,000 gross widens the basic band: 1,000 taxed at 22% instead of 40%.
        {"GiftAid", [](TTaxDocument& d) { d.Outgoings.OtherOutgoings.TotalGiftAid = 780; }, 780, 180},
        // Said to be in the gift aid: no relief of its own.
        {"OneOffPayments", [](TTaxDocument& d) { d.Outgoings.OtherOutgoings.OneOffCharitablePaymentsIncluded = 780; },
         780, 0},
        {"GiftsToCharities",
         [](TTaxDocument& d) { d.Outgoings.OtherOutgoings.GiftsOfQualifyingInvestmentsReliefClaimed = 1000; }, 1000, 400},
        {"PostCessationExpensesEtc", [](TTaxDocument& d) { d.Outgoings.OtherOutgoings.ExpensesCeased = 1000; }, 1000, 400},
        // 1,000 gross deducted at 40%, the 22% kept at source recovered.
        {"Annuities", [](TTaxDocument& d) { d.Outgoings.OtherOutgoings.QualifyingAnnuityPayments = 780; }, 780, 180},
        // Half of 200 is deducted.
        {"PaymentsToATradeUnion", [](TTaxDocument& d) { d.Outgoings.OtherOutgoings.Schemes = 200; }, 100, 40},
        // 22% of at most 100 of payments.
        {"WidowsAndOrphans",
         [](TTaxDocument& d) { d.Outgoings.OtherOutgoings.CompulsoryPaymentsToEmployerForDeathBenefits = 300; }, 22, 22},
        {"ReliefOnRedemptionOfBonusSharesEtc",
         [](TTaxDocument& d) { d.Outgoings.OtherOutgoings.QualifyingDistributionsOnRedemption = 500; }, 500, 500},
    };
    Build(40000, 9000, {});
    const double without = E.TTOTTAX.IncomeTaxDue();
    EXPECT_FALSE(E.ClaimsOtherReliefs());
    EXPECT_EQ(Page5().Text(kNo), kTicked);
    EXPECT_EQ(ReliefsGroup(), nullptr);

    int box = kFirstRelief;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Element);
        Build(40000, 9000, k.Claim);
        EXPECT_NEAR(without - E.TTOTTAX.IncomeTaxDue(), k.TaxOff, 1e-6);
        EXPECT_TRUE(E.ClaimsOtherReliefs());
        const TPageValues v = Page5();
        EXPECT_EQ(v.Text(kNo), "");
        EXPECT_EQ(v.Text(kYes), kTicked);
        for (int b = kFirstRelief; b < kFirstRelief + 12; ++b)
            EXPECT_EQ(v.Text(b), b == box ? pagefmt::MB(k.Printed) : " ") << "box 15." << b - kFirstRelief + 1;
        const TXMLObject* group = ReliefsGroup();
        ++box;
        if (!group) {
            ADD_FAILURE() << "no ClaimForFollowingReliefs";
            continue;
        }
        EXPECT_EQ(Filed(*group, "Claim"), "yes");
        EXPECT_EQ(Filed(*group, k.Element), rtl::FloatToFixed(k.Printed));
    }
}

TEST_F(OtherReliefsTest, WidowsAndOrphansReliefIsBasicRateTaxOnAtMostAHundredOfPayments) {
    // The same relief for a basic-rate taxpayer (pay 20,000: 3,176.70 by
    // bands) and a higher-rate one (pay 40,000: 8,668.40): 22% of the
    // payments, on no more than 100 of them, in whole pence. The tax, the
    // box, the summary's line and the filed element show that one figure.
    struct Case {
        double Payments, Relief;
    };
    const Case cases[] = {{0, 0},       {10, 2.20},   {80, 17.60}, {99.99, 22.00},
                          {100, 22.00}, {100.01, 22}, {300, 22}};
    for (double pay : {20000.0, 40000.0})
        for (const Case& k : cases) {
            SCOPED_TRACE(testing::Message() << "pay " << pay << ", payments " << k.Payments);
            Build(pay, 0, [&](TTaxDocument& d) {
                d.Outgoings.OtherOutgoings.CompulsoryPaymentsToEmployerForDeathBenefits = k.Payments;
            });
            EXPECT_DOUBLE_EQ(E.TTOTTAX.WidowsAndOrphansReduction(), k.Relief);
            EXPECT_NEAR(E.TTOTTAX.TaxAfterReductions(), (pay == 20000 ? 3176.70 : 8668.40) - k.Relief, 1e-6);
            const TPageValues v = Page5();
            const std::vector<std::string> summary = engine::SummaryValues(5, E, *Doc);
            const TXMLObject* group = ReliefsGroup();
            if (k.Relief == 0) {
                EXPECT_EQ(v.Text(kNo), kTicked);
                EXPECT_EQ(v.Text(kFirstRelief + 10), "");
                EXPECT_EQ(group, nullptr);
                EXPECT_EQ(summary[15], " ");
                continue;
            }
            EXPECT_EQ(v.Text(kYes), kTicked);
            EXPECT_EQ(v.Text(kFirstRelief + 10), pagefmt::MB(k.Relief));
            EXPECT_EQ(summary[15], engine::SummaryAmount(k.Relief, engine::TZeroShows::Blank));
            if (!group) {
                ADD_FAILURE() << "no ClaimForFollowingReliefs";
                continue;
            }
            EXPECT_EQ(Filed(*group, "WidowsAndOrphans"), rtl::FloatToFixed(k.Relief));
        }
}

}  // namespace
