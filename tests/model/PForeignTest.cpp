/*
 * Checks that the foreign income block and its item classes keep their data through the text
 * format, and that their export and XML match stored golden files. Each class first goes through a
 * generic write-and-read check from the harness. The later tests use either a new block or one
 * filled by FillPForeign, so they show both the empty and the busy layout. Dates get a test of
 * their own, because reading can change them: what comes back need not be the text that was
 * written.
 */
#include <gtest/gtest.h>

#include "ModelHarness.h"
#include "model/PForeign.h"

using namespace harness;

namespace {

template <class T>
class PForeignRoundTrip : public ::testing::Test {};

using PForeignClasses = ::testing::Types<TPForeignIncomeTax, TPForeignIncomeNoTax, TPForeignProperty, TPForeign>;
// A class added to the list above gets the round trip with no further code.
TYPED_TEST_SUITE(PForeignRoundTrip, PForeignClasses);

// Expects a newly constructed block: index 0 of each list is used without adding an item, so it
// relies on every list starting with one. The figures feed the golden files, and changing one
// means renewing both.
void FillPForeign(TPForeign& f) {
    TPForeignIncomeTax* t = f.UKTaxInterestList[0];
    t->ID = 1;
    t->Country = "Ireland";
    t->AmountBeforeTax = 1500;
    t->UKTax = 300;
    t->ForeignTax = 75.5;
    // From here t points at the second item, whose ID is left at its start value.
    t = f.UKTaxInterestList.AddNew();
    t->Country = "Federal Republic of Germany";   // wider than its column
    t->AmountBeforeTax = 12345678.91;
    t->UKTax = -1;
    f.UKTaxDividendsList[0]->Country = "Canada";
    f.UKTaxDividendsList[0]->AmountBeforeTax = 640;
    f.UKTaxDividendsList[0]->UKTax = 64;
    f.UKTaxDividendsList[0]->ForeignTax = 96;
    f.AddInfo = {"Interest from the Dublin deposit account"};

    TPForeignIncomeNoTax* n = f.NoUKTaxInterestList[0];
    n->ID = 2;
    n->Country = "Belgium";
    n->Unremittable = 1;
    n->AmountBeforeTax = 220;
    n->ForeignTax = 33;
    f.NoUKTaxDividendsList[0]->Country = "Japan";
    f.NoUKTaxDividendsList[0]->AmountBeforeTax = 90;
    f.NoUKTaxDividendsList[0]->ForeignTax = 13.5;

    f.ReturnPeriodBegins = "06/04/2001";
    f.ReturnPeriodEnds = "05/04/2002";
    f.ChargeablePremiumsCountry = "France";
    f.ChargeablePremiumsAmountBeforeTax = 2000;
    f.ChargeablePremiumsForeignTax = 250;
    f.DisposalOfOffshoreFunds = 1234.56;

    TPForeignProperty* p = f.PartnershipForeignPropertyList[0];
    p->ID = 3;
    p->PropertyName = "Les Pins";
    p->Country = "France";
    p->Address = {"12 Rue des Pins", "Nice"};
    p->PostCode = "06000";
    p->Unremittable = 1;
    p->ReturnPeriodBegins = "01/05/2001";
    p->ReturnPeriodEnds = "30/04/2002";
    p->TotalRentsEtAlia = 9600;
    p->IncludesIncomeFromMultipleProperties = 1;
    p->ForeignTax = 960;
    p->RentRates = 500;
    p->Repairs = 320.4;
    p->FinanceCharges = 2100;
    p->LegalCosts = 80;
    p->ServicesCosts = 60;
    p->OtherExpenses = 15;
    p->PrivateUse = 200;
    p->BalancingCharges = 10;
    p->CapitalAllowances = 45;
    p->WearAndTear = 864;
    p->CurrentYearLosses = 120;
    // The second property stays blank, so the goldens also show an empty property after a full
    // one.
    f.PartnershipForeignPropertyList.AddNew();
    f.ForeignPropertyAddInfo = {"Both properties are let through agents"};
}

}  // namespace

TYPED_TEST(PForeignRoundTrip, EveryFieldSurvivesWritingAndReading) { ExpectRoundTrip<TypeParam>(); }

TEST(PForeign, NewSectionFile) {
    TPForeign f;
    ExpectGolden(WriteBlock(f), "model/pforeign.new.tax");
    // Read back, the empty dates come back as the blank date; all else as written.
    TPForeign back;
    // Reaching the end of the text after ReadText shows that the reader takes exactly as many
    // lines as the writer puts out.
    TTextReader r(WriteBlock(f));
    back.ReadText(r, 8.0);
    EXPECT_TRUE(r.Eof());
    EXPECT_EQ(back.ReturnPeriodBegins, BlankDate());
    EXPECT_EQ(back.PartnershipForeignPropertyList[0]->ReturnPeriodEnds, BlankDate());
    EXPECT_EQ(back.UKTaxDividendsList.Count(), 1);
}

TEST(PForeign, GoldenExportAndXml) {
    TPForeign f;
    FillPForeign(f);
    ExpectGolden(ExportBlock(f), "model/pforeign.export.txt");
    ExpectGolden(XmlOf(f), "model/pforeign.xml");
}

TEST(PForeign, NewSectionExport) {
    TPForeign f;
    std::string text = ExportBlock(f);
    // The no-UK-tax row ends in "false" padded to 11 characters.
    EXPECT_NE(text.find(std::string(15, ' ') + "        0.00        0.00 false      \r\n"), std::string::npos);
    EXPECT_NE(text.find("Return period =  - \r\n"), std::string::npos);
    // The one new property under the heading, then no notes.
    EXPECT_NE(text.find("FOREIGN PROPERTY\r\n----------------\r\n\r\nProperty         : \r\n"), std::string::npos);
    EXPECT_EQ(text.find("Additional information"), std::string::npos);
    // The export must close with the last property line and two empty lines, so text added after
    // it fails here.
    const std::string end = "Current year losses   : 0.00\r\n\r\n\r\n";
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
}

TEST(PForeign, DatesAreReadWithPivotOne) {
    struct Case {
        const char* line;
        const char* expected;
    } cases[] = {
        {"06/04/00", "06/04/2000"},
        {"06/04/01", "06/04/1901"},
        {"06/04/99", "06/04/1999"},
        {"06/04/2001", "06/04/2001"},
        {"", "  /  /    "},
    };
    // The same text goes into a date of the block and a date of a property, since each is read by
    // its own class. With pivot 1 only year 00 falls in 2000, so 01 becomes 1901, while a
    // four-digit year is kept.
    for (const Case& c : cases) {
        TPForeign f;
        f.ReturnPeriodBegins = c.line;
        f.PartnershipForeignPropertyList[0]->ReturnPeriodEnds = c.line;
        TPForeign back;
        TTextReader r(WriteBlock(f));
        back.ReadText(r, 8.0);
        EXPECT_EQ(back.ReturnPeriodBegins, c.expected) << c.line;
        EXPECT_EQ(back.PartnershipForeignPropertyList[0]->ReturnPeriodEnds, c.expected) << c.line;
    }
}
