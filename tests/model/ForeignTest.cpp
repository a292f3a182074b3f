#include <gtest/gtest.h>

#include "ModelHarness.h"
#include "model/ExportWriter.h"
#include "model/Foreign.h"
#include "model/ForeignItemList.h"

using namespace harness;

namespace {

template <class T>
class ForeignRoundTrip : public ::testing::Test {};

using ForeignClasses =
    ::testing::Types<TForeignSaving, TForeignDividend, TForeignTrustIncome, TForeignTrustOtherIncome,
                     TForeignOtherIncomePension, TForeignOtherIncomeSSBenefit, TForeignOtherIncomeTrustCo,
                     TForeignRemittanceDividend, TForeignTaxCredit, TForeignTaxCreditCG, TForeignOtherIncomeLifeIns,
                     TForeignOtherIncome, TForeignProperty, TForeign>;
TYPED_TEST_SUITE(ForeignRoundTrip, ForeignClasses);

// A foreign section with something in every list, for the golden files.
void FillForeign(TForeign& f) {
    TForeignSaving* s = f.ForeignSavingsList[0];
    s->ID = 1;
    s->Country = "France";
    s->AmountBeforeTax = 1234.5;
    s->ForeignTax = 185.18;
    s->RelevantDeductions = 10;
    s = f.ForeignSavingsList.AddNew();
    s->ID = 2;
    s->Country = "United States of America";
    s->Unremittable = 1;
    s->ClaimingRelief = 0;
    s->AmountBeforeTax = 12345678.91;
    s->UKTax = 20;
    s->ForeignTax = -50;
    s->ChargeableAmount = 900.75;

    TForeignRemittanceDividend* r = f.ForeignRemittanceDividendList[0];
    r->Country = "Jersey";
    r->AmountBeforeTax = 600;
    r->UKTax = 12.5;
    r->ForeignTax = 60;
    r->ChargeableAmount = 550;
    r->ClaimingRelief = 0;

    TForeignProperty* p = f.ForeignPropertyList[0];
    p->ID = 3;
    p->PropertyName = "Villa Rosa";
    p->Country = "Spain";
    p->Address = {"Calle Mayor 5", "Marbella", "Malaga"};
    p->Unremittable = 1;
    p->TotalRentsEtAlia = 8200;
    p->UKTax = 1.5;
    p->ForeignTax = 820;
    p->ChargeableAmount = 7000;
    p->ChargeablePremium = 1;
    p->RentRates = 400;
    p->Repairs = 250.25;
    p->FinanceCharges = 1200;
    p->LegalCosts = 90;
    p->ServicesCosts = 150;
    p->OtherExpenses = 35.5;
    p->PrivateUse = 100;
    p->BalancingCharges = 20;
    p->RelevantDeductions = 30;
    p->CapitalAllowances = 40;
    p->WearAndTear = 770;
    p->LossesBroughtForward = 300;
    p->IncludesIncomeFromMultipleProperties = 1;
    p->CurrentYearLosses = 60;
    p->Postcode = "29600";
    p->TaxedOnRemittanceBasis = 1;
    f.ForeignPropertyList.AddNew();   // a new property: no address, "Claiming relief"
    f.AddInfoForeignProperty = {"Let for 20 weeks", "Agent: Sol Lettings"};

    TForeignOtherIncome& o = f.ForeignOtherIncome;
    o.ForeignOtherIncomePensionList[0]->Country = "Australia";
    o.ForeignOtherIncomePensionList[0]->AmountBeforeTax = 3000;
    o.ForeignOtherIncomePensionList[0]->ForeignTax = 450;
    o.ForeignOtherIncomeSocialSecurityBenefitList[0]->Country = "Germany";
    o.ForeignOtherIncomeSocialSecurityBenefitList[0]->AmountBeforeTax = 700;
    TForeignOtherIncomeLifeIns* l = o.ForeignOtherIncomeLifeInsList[0];
    l->ID = 4;
    l->Policy = "Policy ABC/123";
    l->AmountOfGain = 5000;
    l->NotionalTax = 1100;
    l->NumberOfYears = 7;
    o.ForeignOtherIncomeTrustCoList[0]->Country = "Isle of Man";   // rendered, not exported
    o.ForeignOtherIncomeTrustCoList[0]->AmountBeforeTax = 80;
    o.OffshoreFunds = 2500;
    o.OmittedIncome = 1;

    TForeignTaxCredit* c = f.ForeignTaxCreditList[0];
    c->Country = "Italy";
    c->ForeignTax = 300;
    c->ChargeableAmount = 2000;
    c->RelevantDeductions = 5;
    TForeignTaxCreditCG* g = f.ForeignTaxCreditCGList[0];
    g->AmountOfGainUK = 10000;
    g->PeriodUKAccrued = "365 days";
    g->AmountOfGainForeign = 12000;
    g->PeriodForeignAccrued = "1 year";
    g->ForeignTax = 1800;
    g->AmountTaxCreditRelief = 1500;

    f.ForeignDividendList[0]->Country = "Netherlands";
    f.ForeignDividendList[0]->AmountBeforeTax = 800;
    f.ForeignDividendList[0]->ForeignTax = 120;
    f.ForeignTrustIncomeList[0]->Country = "Guernsey";
    f.ForeignTrustIncomeList[0]->AmountBeforeTax = 400;
    f.ForeignTrustOtherIncomeList[0]->Country = "Bermuda";
    f.ForeignTrustOtherIncomeList[0]->AmountBeforeTax = 250;
    f.AddInfo = {"Figures from the overseas statements, \xA3 at the year-end rate"};
}

}  // namespace

TYPED_TEST(ForeignRoundTrip, EveryFieldSurvivesWritingAndReading) { ExpectRoundTrip<TypeParam>(); }

TEST(Foreign, VersionSevenFilesLackTheLinesAddedAtEight) {
    ExpectVersionGates<TForeignProperty>(7);
    // The filled section holds two properties: the second's start values too.
    TForeign fresh, filled, back;
    fresh.ForeignPropertyList.AddNew();
    ExpectVersionGates(fresh, filled, back, 7, TReadContext(7.0));
}

TEST(Foreign, NewSectionFile) {
    // Twelve lists of one new item each (four inside the other income),
    // ClaimingRelief 1 wherever an item has it, two empty memos.
    TForeign f;
    ExpectGolden(WriteBlock(f), "model/foreign.new.tax");
}

TEST(Foreign, GoldenExportAndXml) {
    TForeign f;
    FillForeign(f);
    ExpectGolden(ExportBlock(f), "model/foreign.export.txt");
    ExpectGolden(XmlOf(f), "model/foreign.xml");
}

TEST(Foreign, NewSectionExport) {
    TForeign f;
    std::string text = ExportBlock(f);
    // The new country item's row: empty country, "no" unremittable, "yes" claiming relief.
    const std::string row = std::string(15, ' ') + " no           yes                0.00        0.00        0.00        0.00\r\n";
    EXPECT_NE(text.find("---------- \r\n" + row), std::string::npos);
    EXPECT_NE(text.find("income received by trusts or companies abroad etc.           : 0.00\r\n"), std::string::npos);
    EXPECT_EQ(text.find("Additional information"), std::string::npos);
    EXPECT_NE(text.find("Property         : \r\nCountry          : \r\nClaiming relief\r\n\r\n"), std::string::npos);
}

TEST(Foreign, TrustOtherIncomeItemsCarryTheTrustIncomeHeader) {
    TForeign f;
    EXPECT_EQ(f.ForeignTrustOtherIncomeList[0]->Header, "[Foreign Trust Income]");
    std::string xml = XmlOf(f);
    EXPECT_NE(xml.find("<ForeignTrustOtherIncomeList>\r\n\t\t\t<NumberOfForeignTrustOtherIncomeItems>1"
                       "</NumberOfForeignTrustOtherIncomeItems>\r\n\t\t\t<ForeignTrustIncome>"),
              std::string::npos);
    // A header read from the file is kept, written back and names the element.
    TForeignSaving s;
    TTextReader r("[Odd Saving]\r\n0\r\nX\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n");
    s.ReadText(r, 8.0);
    EXPECT_EQ(WriteBlock(s).substr(0, 14), "[Odd Saving]\r\n");
    EXPECT_EQ(XmlOf(s).substr(0, 12), "\t<OddSaving>");
}

TEST(Foreign, HasTrustOrOffshoreIncome) {
    struct Case {
        double trust, trustOther, offshore;
        int unremittable;
        bool expected;
    } cases[] = {
        {0, 0, 0, 0, false},        // a new section
        {0, 0, 0.01, 0, true},      // only the offshore funds
        {100, -100, 0, 0, false},   // a signed sum: the two cancel
        {50, 0, 0, 1, true},        // unremittable income counts
        {0, 0, -0.01, 0, false},
    };
    for (const Case& c : cases) {
        TForeign f;
        f.ForeignTrustIncomeList[0]->AmountBeforeTax = c.trust;
        f.ForeignTrustIncomeList[0]->Unremittable = c.unremittable;
        f.ForeignTrustOtherIncomeList[0]->AmountBeforeTax = c.trustOther;
        f.ForeignOtherIncome.OffshoreFunds = c.offshore;
        // Other lists and fields do not count.
        f.ForeignSavingsList[0]->AmountBeforeTax = 1000;
        f.ForeignDividendList[0]->AmountBeforeTax = 1000;
        f.ForeignTrustIncomeList[0]->ChargeableAmount = 1000;
        EXPECT_EQ(f.HasTrustOrOffshoreIncome(), c.expected) << c.trust << " " << c.trustOther << " " << c.offshore;
    }
    TForeign f;   // every item of both lists is added
    f.ForeignTrustIncomeList[0]->AmountBeforeTax = -10;
    f.ForeignTrustIncomeList.AddNew()->AmountBeforeTax = 4;
    f.ForeignTrustOtherIncomeList.AddNew()->AmountBeforeTax = 7;
    EXPECT_TRUE(f.HasTrustOrOffshoreIncome());
    f.ForeignTrustOtherIncomeList[1]->AmountBeforeTax = 6;
    EXPECT_FALSE(f.HasTrustOrOffshoreIncome());
}

TEST(Foreign, PropertyBlockCutsItsFirstTwoLinesTo255) {
    TForeignProperty p;
    p.PropertyName = std::string(255, 'n');
    p.Country = std::string(300, 'c');
    std::string text = ExportBlock(p);
    EXPECT_EQ(text.substr(0, 257), "Property         : " + std::string(236, 'n') + "\r\n");
    EXPECT_EQ(text.substr(257, 257), "Country          : " + std::string(236, 'c') + "\r\n");
}

TEST(ForeignItemList, AddSortedKeepsDescendingRatiosStable) {
    struct Case {
        std::vector<double> added;
        std::vector<int> order;   // the indexes into `added`, as the list holds them
    } cases[] = {
        {{}, {}},
        {{0.2}, {0}},
        {{0.2, 0.3, 0.25}, {1, 2, 0}},
        {{0.2, 0.3, 0.25, 0.3}, {1, 3, 2, 0}},   // equal ratios stay in the order added
        {{0, 0, 0}, {0, 1, 2}},
        {{0.1, 0, 0.5, 0, 0.1}, {2, 0, 4, 1, 3}},
        {{0.3, 0.1, 0.3, 0.2, 0.1, 0.3}, {0, 2, 5, 3, 1, 4}},
    };
    // Added one by one, all at once, or the first half one by one and the
    // rest at once: the same order. Way 3 is way 2 on one list filled again
    // and again, emptied in between: its kept entries, for longer and shorter
    // lists, give the same order and nothing of the fill before.
    TForeignItemList reused;
    for (int way = 0; way < 4; ++way)
        for (const Case& c : cases) {
            SCOPED_TRACE(way);
            TForeignItemList own;
            TForeignItemList& list = way == 3 ? reused : own;
            list.Clear();
            std::vector<std::unique_ptr<TForeignItem>> batch;
            for (size_t i = 0; i < c.added.size(); ++i) {
                auto item = std::make_unique<TForeignItem>();
                item->Country = std::to_string(i);
                item->ForeignTaxRatio = c.added[i];
                if (way == 0 || (way >= 2 && i < c.added.size() / 2)) list.AddSorted(std::move(item));
                else batch.push_back(std::move(item));
            }
            list.AddAllSorted(batch);
            EXPECT_TRUE(batch.empty());
            ASSERT_EQ(list.Count(), static_cast<int>(c.order.size()));
            for (size_t i = 0; i < c.order.size(); ++i)
                EXPECT_EQ(list[static_cast<int>(i)]->Country, std::to_string(c.order[i])) << "position " << i;
        }
    TForeignItemList list;
    EXPECT_THROW(list.Items(0), rtl::EListError);
    TForeignItem fresh;
    EXPECT_EQ(fresh.Income + fresh.ForeignTax + fresh.ForeignTaxRatio + fresh.Deductions, 0);
    EXPECT_FALSE(fresh.ClaimsRelief);
    EXPECT_EQ(fresh.Kind, 0);
}

TEST(ForeignItemList, CopyOfTakesEveryFieldInTheSourcesOrder) {
    // The source's order is not the order its entries were given out in,
    // so a copy in place of the entries would show.
    TForeignItemList source;
    const double ratios[] = {0.1, 0.3, 0.2, 0.3, 0};
    for (int i = 0; i < 5; ++i) {
        auto item = std::make_unique<TForeignItem>();
        item->Country = "Country " + std::to_string(i);
        item->Income = 100 + i;
        item->ForeignTax = 10 + i;
        item->ForeignTaxRatio = ratios[i];
        item->ClaimsRelief = i % 2 == 0;
        item->Deductions = i;
        item->Kind = 1 + i % 3;
        item->PositionWith = 2 * i;
        item->PositionWithout = 2 * i + 1;
        source.AddSorted(std::move(item));
    }
    // Into a fresh list, one whose kept entries are more than the source's
    // (nothing of them stays), and one with fewer (it grows).
    TForeignItemList fresh, longer, shorter;
    for (int i = 0; i < 8; ++i) longer.NewEntry().Country = "old";
    longer.AddNewSorted();
    shorter.NewEntry().Country = "old";
    shorter.AddNewSorted();
    for (TForeignItemList* copy : {&fresh, &longer, &shorter}) {
        copy->CopyOf(source);
        ASSERT_EQ(copy->Count(), source.Count());
        for (int i = 0; i < source.Count(); ++i) {
            SCOPED_TRACE(i);
            const TForeignItem& a = *source[i];
            const TForeignItem& b = *(*copy)[i];
            EXPECT_NE(&a, &b);
            EXPECT_EQ(b.Country, a.Country);
            EXPECT_EQ(b.Income, a.Income);
            EXPECT_EQ(b.ForeignTax, a.ForeignTax);
            EXPECT_EQ(b.ForeignTaxRatio, a.ForeignTaxRatio);
            EXPECT_EQ(b.ClaimsRelief, a.ClaimsRelief);
            EXPECT_EQ(b.Deductions, a.Deductions);
            EXPECT_EQ(b.Kind, a.Kind);
            EXPECT_EQ(b.PositionWith, a.PositionWith);
            EXPECT_EQ(b.PositionWithout, a.PositionWithout);
        }
        // Entries added after a copy go in their place by ratio.
        auto item = std::make_unique<TForeignItem>();
        item->Country = "added";
        item->ForeignTaxRatio = 0.25;
        copy->AddSorted(std::move(item));
        EXPECT_EQ((*copy)[2]->Country, "added");
    }
    EXPECT_EQ(source[0]->Country, "Country 1");   // 0.3, 0.3, 0.2, 0.1, 0
    EXPECT_EQ(source[1]->Country, "Country 3");
    // A copy of itself changes nothing; a copy of an empty list empties.
    source.CopyOf(source);
    EXPECT_EQ(source.Count(), 5);
    TForeignItemList empty;
    fresh.CopyOf(empty);
    EXPECT_EQ(fresh.Count(), 0);
}
