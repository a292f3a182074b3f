/*
 * Checks how the outgoings section and its blocks are written, read back, exported and rendered as
 * XML. Mortgages need a round trip of their own, because reading removes lenders with a positive
 * annuity number. Helpers build mortgage text as a file holds it and cut lines off its end to form
 * an older layout, which the annuity test reads at a chosen version. The golden tests set fields
 * by hand, and the last tests look at stored totals, headers and overlong texts.
 */
#include <gtest/gtest.h>

#include "ModelHarness.h"
#include "model/Outgoings.h"

using namespace harness;

namespace {

// Filled, with no annuity lenders (those never survive a read), written,
// read back: every field equal and every line consumed.
template <class T>
void ExpectRoundTripWithoutAnnuities() {
    T filled;
    int seed = 1;
    FillBlock(filled, seed);
    TOutMortgage* m = nullptr;
    // T is either the mortgage block itself or a section that holds one as Mortgages; if constexpr
    // keeps the member access from being compiled for the former.
    if constexpr (std::is_same_v<T, TOutMortgage>) m = &filled;
    else m = &filled.Mortgages;
    // This must follow the fill, which gives each lender a positive annuity number. Left as
    // filled, the lenders would be dropped on reading and the comparison below would fail.
    for (const auto& l : m->LenderList) l->Annuity = 0;
    std::string text = WriteBlock(filled);
    T back;
    TTextReader r(text);
    back.ReadText(r, 8.0);
    EXPECT_TRUE(r.Eof());
    EXPECT_EQ(DumpText(DumpBlock(back)), DumpText(DumpBlock(filled)));
    // The dump skips two kinds of field and rounds numbers to four decimals, so the written text
    // is compared as well.
    EXPECT_EQ(WriteBlock(back), text);
}

// Appends to whatever the list holds. A new mortgage already has one lender, so callers either
// clear the list first or get this one as the second.
TOutLender* AddLender(TOutMortgage& m, const std::string& name, int annuity, double interest) {
    TOutLender* l = m.LenderList.AddNew();
    l->Lender = name;
    l->Annuity = annuity;
    l->InterestPaid = interest;
    return l;
}

// A mortgage block as a file holds it, with the given lenders and totals.
std::string MortgageFile(std::initializer_list<std::tuple<const char*, int, double>> lenders, double mainHome,
                         double annuity) {
    TOutMortgage m;
    // Removes the lender a new mortgage starts with; otherwise it would appear in the text in
    // front of the given ones.
    m.LenderList.Clear();
    for (const auto& [name, a, interest] : lenders) AddLender(m, name, a, interest);
    m.TotalMainHome = mainHome;
    m.TotalAnnuity = annuity;
    return WriteBlock(m);
}

// The text without its last n lines.
std::string WithoutLastLines(std::string text, int n) {
    // The search starts before the final line end, finds the one before it and keeps that: from
    // "a\r\nbb\r\n", 7 characters long, it starts at 4, finds 1 and leaves "a\r\n". The text must
    // end in a line end and have more than n lines.
    for (int i = 0; i < n; ++i) text.resize(text.rfind("\r\n", text.size() - 3) + 2);
    return text;
}

}  // namespace

template <class T>
class OutgoingsRoundTrip : public ::testing::Test {};
using OutgoingsClasses =
    ::testing::Types<TOutCovenant, TOutGiftAidDonation, TOutTraining, TOutVentureCapitalTrust, TOutVentureCapitalTrusts,
                     TOutOther, TOutLender, TOutLoan, TOutPersonalPension, TOutPension, TOutMaintenanceItem,
                     TOutMaintenance>;
// The mortgage block and the whole section are left out of this list because their filled annuity
// lenders would not come back; the test after this suite covers them.
TYPED_TEST_SUITE(OutgoingsRoundTrip, OutgoingsClasses);

TYPED_TEST(OutgoingsRoundTrip, EveryFieldSurvives) { ExpectRoundTrip<TypeParam>(); }

TEST(Outgoings, RoundTripOfTheSectionAndTheMortgages) {
    ExpectRoundTripWithoutAnnuities<TOutMortgage>();
    ExpectRoundTripWithoutAnnuities<TOutgoings>();
}

TEST(Outgoings, Version7FileLeavesTheLinesOfVersion8AtTheirStartValues) {
    // The other outgoings hold every gate at 8 of the section (the one-off
    // total and each donation's one-off flag).
    ExpectVersionGates<TOutOther>(7, TReadContext(7.0));
}

TEST(Outgoings, GoldenExportAndXml) {
    TOutgoings o;
    TOutMortgage& m = o.Mortgages;
    m.ChangeElection = 1;
    m.LenderList[0]->Lender = "Northern Rock Building Society";
    m.LenderList[0]->InterestPaid = 2345.67;
    // The name has 43 characters, so the golden export also shows how a row with an overlong name
    // is laid out.
    AddLender(m, "A lender with a name longer than thirty-two", 0, 12.5);
    // The lenders' interest adds up to 2358.17, not 100, so a total recomputed from the rows would
    // show in the golden files.
    m.TotalMainHome = 100;
    m.TotalAnnuity = 456.78;

    o.LoanList[0]->Name = "Bank of Somewhere";
    o.LoanList[0]->Purpose = "Partnership capital";
    o.LoanList[0]->InterestPaid = 321.09;
    TOutLoan* loan = o.LoanList.AddNew();
    loan->Name = "Family loan";
    loan->InterestPaid = -1.5;
    o.LoanList.TotalInterest = 999.99;   // as entered, not the sum

    TOutPension& p = o.PensionContributions;
    // The used, carried back and brought back amounts differ from one another throughout this
    // block, so a mix-up between fields changes the output.
    p.RAPaymentsMade = 1000;
    p.RAPaymentsUsed = 1.01;
    p.RAPaymentsCarriedBack = 2.02;
    p.RAPaymentsBroughtBack = 3.03;
    p.SEPersonalPensions[0]->Provider = "Old Mutual Assurance";
    p.SEPersonalPensions[0]->Reference = "SE/123";
    p.SEPersonalPensions[0]->Payments = 500;
    p.SEPaymentsMade = 500;
    p.SEPaymentsUsed = 4;
    p.SEPaymentsCarriedBack = 5;
    p.SEPaymentsBroughtBack = 6;
    p.ECPersonalPensions[0]->Provider = "Stakeholder Co";
    p.ECPersonalPensions[0]->Reference = "EC-9";
    p.ECPersonalPensions[0]->Payments = 780;
    p.ECPaymentsMade = 780;
    p.ECPaymentsUsed = 7;
    p.ECPaymentsCarriedBack = 8;
    p.ECPaymentsBroughtBack = 9;
    p.AmountNotDeducted = 12345678.91;
    p.FSAVCGross = 390;

    TOutMaintenanceItem& mi = *o.MaintenancePayments.MaintenanceItems[0];
    mi.OptedForNewRules = 1;
    mi.CurrentOrderDate = "01/06/1995";
    mi.PreviousOrderDate = "01/02/1987";
    mi.StoredAmount1 = 11;
    mi.PersonReceivingPayment = "Jane Doe";
    mi.ExSpouseRemarried = 1;
    mi.StoredDate = "02/02/1990";
    mi.NewRulesPaidToExSpouse = 1200;
    mi.NewRulesPaidToDSS = 300;
    mi.OldRulesPaidToExSpouse = 40;
    mi.OldRulesPaidToChildren = 50;
    mi.OldRulesPaidToExSpouse1988 = 60;
    mi.OldRulesPaidToChildren1988 = 70;
    // The first item has both choices at 1 and this one has both at 2, so the golden export holds
    // the two outcomes side by side.
    TOutMaintenanceItem* second = o.MaintenancePayments.MaintenanceItems.AddNew();
    second->OptedForNewRules = 2;    // prints nothing
    second->ExSpouseRemarried = 2;   // prints nothing
    ExpectGolden(ExportBlock(o), "model/outgoings.export.txt");
    ExpectGolden(XmlOf(o), "model/outgoings.xml");
}

TEST(OtherOutgoings, GoldenExportAndXml) {
    TOutOther o;
    o.CovenantList[0]->ID = 3;
    o.CovenantList[0]->Name = "Oxfam";
    o.CovenantList[0]->NetAmount = 120;
    o.GiftAidDonationList[0]->Name = "RNLI";
    o.GiftAidDonationList[0]->NetAmount = 78;
    // One donation is flagged as one-off and the other is not, so both forms appear in the golden
    // files.
    TOutGiftAidDonation* d = o.GiftAidDonationList.AddNew();
    d->Name = "Cancer Research";
    d->NetAmount = 25.5;
    d->OneOffPayment = 1;
    o.TrainingList[0]->Name = "Night School";
    o.TrainingList[0]->Amount = 250;
    o.VentureCapitalTrusts.ClaimedRelief = 1;
    TOutVentureCapitalTrust& t = *o.VentureCapitalTrusts.VentureCapitalTrustList[0];
    t.ID = 4;
    // Exactly 40 characters long, to try a name of that width.
    t.Name = "Growth VCT plc with a forty-character nm";
    t.DateIssued = "15/01/2002";
    t.Amount = 5000;
    o.ExpensesCeased = 1.1;
    o.LossSecurity = 2.2;
    o.Schemes = 3.3;
    o.EnterpriseAmount = 4.4;
    o.TotalCovenants = 5.5;
    // This equals the two donations, 78 + 25.5, and the one-off amount below equals the flagged
    // one. The covenant, trust and training totals do not match their rows, so they show whether
    // stored values are used.
    o.TotalGiftAid = 103.5;
    o.TotalVentureCapitalTrust = 4000;
    o.TotalTraining = 6.6;
    o.GiftsOfQualifyingInvestmentsReliefClaimed = 7.7;
    o.QualifyingMaintenancePayments = 8.8;
    o.QualifyingAnnuityPayments = 9.9;
    o.QualifyingDistributionsOnRedemption = 10.1;
    o.CompulsoryPaymentsToEmployerForDeathBenefits = 11.11;
    o.OneOffCharitablePaymentsIncluded = 25.5;
    ExpectGolden(ExportBlock(o), "model/otheroutgoings.export.txt");
    ExpectGolden(XmlOf(o), "model/otheroutgoings.xml");
}

// Reading drops lenders whose annuity number is above zero; 0 and -1 stay. In the version 4 case
// 50 and 7.25 are dropped and make the annuity total 57.25, while the lender with -1 adds nothing.
// Cutting the last two lines removes both totals from that text, so the main home total stays at 0
// despite the 8 passed in.
TEST(Outgoings, AnnuityLendersAreDroppedOnReading) {
    struct Case {
        const char* name;
        double version;
        std::string file;
        std::vector<std::string> lendersLeft;
        double mainHome, annuity;
    };
    const Case cases[] = {
        // The totals are read from version 5: nothing is added to them.
        {"version 8", 8.0, MortgageFile({{"Home Bank", 0, 100}, {"Annuity Co", 1, 50}}, 10, 20), {"Home Bank"}, 10, 20},
        // Before version 5 the annuity total is rebuilt from the annuity lenders.
        {"version 4", 4.0,
         WithoutLastLines(
             MortgageFile({{"Home Bank", 0, 100}, {"Annuity Co", 1, 50}, {"Second", 3, 7.25}, {"Negative", -1, 1}}, 8, 9),
             2),
         {"Home Bank", "Negative"}, 0, 57.25},
        // Every lender an annuity: one fresh lender stays, current.
        {"all annuities", 8.0, MortgageFile({{"A", 1, 1}, {"B", 2, 2}}, 0, 3), {""}, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TOutMortgage m;
        TTextReader r(c.file);
        m.ReadText(r, c.version);
        EXPECT_TRUE(r.Eof());
        std::vector<std::string> names;
        for (const auto& l : m.LenderList) names.push_back(l->Lender);
        EXPECT_EQ(names, c.lendersLeft);
        // Dropping lenders must leave the first remaining one current, even when the list was
        // emptied and got a fresh lender.
        EXPECT_EQ(m.LenderList.CurrentIndex, 0);
        EXPECT_EQ(m.LenderList.Current(), m.LenderList[0]);
        EXPECT_DOUBLE_EQ(m.TotalMainHome, c.mainHome);
        EXPECT_DOUBLE_EQ(m.TotalAnnuity, c.annuity);
        // What is saved reads back to the same.
        TOutMortgage again;
        // Read at 8.0 whatever the first version was, since the text is now written with both
        // totals. A second read must neither drop a lender nor add to the annuity total again.
        TTextReader r2(WriteBlock(m));
        again.ReadText(r2, 8.0);
        EXPECT_EQ(WriteBlock(again), WriteBlock(m));
        EXPECT_EQ(again.LenderList.Count(), static_cast<int>(c.lendersLeft.size()));
    }
}

// The totals are set against their rows on purpose: 99 beside interest of 10, and 7 beside a
// donation of 50. Reading must keep them and not recompute them.
TEST(Outgoings, StoredTotalsAndOddHeadersAreKeptAsRead) {
    TOutgoings o;
    o.LoanList[0]->InterestPaid = 10;
    o.LoanList.TotalInterest = 99;
    o.OtherOutgoings.GiftAidDonationList[0]->NetAmount = 50;
    o.OtherOutgoings.TotalGiftAid = 7;
    o.OtherOutgoings.VentureCapitalTrusts.VentureCapitalTrustList[0]->Header = "[Venture Trust]";
    o.OtherOutgoings.VentureCapitalTrusts.ClaimedRelief = 2;
    TOutgoings back;
    TTextReader r(WriteBlock(o));
    back.ReadText(r, 8.0);
    EXPECT_DOUBLE_EQ(back.LoanList.TotalInterest, 99);
    EXPECT_DOUBLE_EQ(back.OtherOutgoings.TotalGiftAid, 7);
    EXPECT_EQ(back.OtherOutgoings.VentureCapitalTrusts.VentureCapitalTrustList[0]->Header, "[Venture Trust]");
    std::string text = WriteBlock(back);
    // Pins the order in the text: the last loan's interest, then the list's total, then the next
    // block's header.
    EXPECT_NE(text.find("\r\n10.00\r\n99.00\r\n[Pension Contributions]\r\n"), std::string::npos);
    std::string xml = XmlOf(back);
    // A venture capital trust renders under the element named from its header.
    EXPECT_LT(xml.find("<VentureCapitalTrustList>"), xml.find("<VentureTrust>"));
    // Needed beside the order check above: a missing element gives npos, which is larger than any
    // position and would satisfy that check.
    EXPECT_NE(xml.find("<VentureTrust>"), std::string::npos);
    EXPECT_NE(xml.find("<ClaimedRelief>2</ClaimedRelief>"), std::string::npos);
    EXPECT_EQ(ExportBlock(back).find("Claimed relief"), std::string::npos);
    // The loans' total is stored but never rendered, and maintenance has no element.
    EXPECT_EQ(xml.find("TotalInterest"), std::string::npos);
    // The tags are left open so that an element with attributes, or a longer name such as
    // MaintenanceItems, would be caught too.
    EXPECT_EQ(xml.find("<MaintenancePayments"), std::string::npos);
    EXPECT_EQ(xml.find("<MaintenanceItem"), std::string::npos);
    // A new trust still carries the vocational training header.
    EXPECT_EQ(TOutVentureCapitalTrust().Header, "[Vocational Training]");
}

// A line is cut at 255 characters, label included: the label takes 29, so 226 of the 255 letters
// remain.
TEST(Outgoings, LongTextsInTheExport) {
    TOutMaintenanceItem item;
    item.PersonReceivingPayment = std::string(255, 'p');
    std::string text = ExportBlock(item);
    // Each inner search finds one line end and the next starts 2 characters after it, so this
    // holds the first three lines without the third line end. The line itself is then what follows
    // the last line end in it.
    std::string third = text.substr(0, text.find("\r\n", text.find("\r\n", text.find("\r\n") + 2) + 2));
    std::string line = third.substr(third.rfind("\r\n") + 2);
    EXPECT_EQ(line.size(), 255u);
    EXPECT_EQ(line, "Person receiving payment   : " + std::string(226, 'p'));
    // Names wider than their column are printed whole and push the row right.
    TOutMortgage m;
    m.LenderList[0]->Lender = std::string(40, 'L');
    m.LenderList[0]->InterestPaid = 1;
    // The amount keeps its leading blanks after the 40 letters, so the name is neither cut nor
    // allowed to eat into the number's column.
    EXPECT_NE(ExportBlock(m).find(std::string(40, 'L') + "          1.00\r\n"), std::string::npos);
}
