// The tax summary's pages: the placeholder fill, the figures of each page on
// small returns, the page a file name asks for, and the installed templates
// against the pages' tables.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "IncomeChain.h"
#include "engine/summary/SummaryPages.h"
#include "rtl/Money.h"
#include "rtl/SysUtils.h"
#include "rtl/Template.h"

using chain::TChain;
using engine::SummaryValues;

namespace {

std::vector<std::string> Numbered() {
    std::vector<std::string> v(engine::SummaryValueCount);
    for (size_t i = 0; i < v.size(); ++i) v[i] = "V" + std::to_string(i);
    return v;
}

TEST(SummaryFill, PlaceholdersInOnePass) {
    std::vector<std::string> v = Numbered();
    v[3] = "\xA3" "10.00";
    v[40] = "var40";
    v[7] = "xvar8";
    const engine::TSummaryHeader header{"Ann Smith", "14/12/2002", 3, 8};
    struct TCase {
        const char* Template;
        const char* Expected;
    } cases[] = {
        {"xvar3 and XVAR3", "\xA3" "10.00 and \xA3" "10.00"},
        {"xvar1 xvar12", "V1 V12"},
        {"xvar0|xvar512|xvar006", "V0|V512|V6"},
        // No digits, or past the last value: left as it is.
        {"xvar, xvar600, xvar513, xvar99999999999999999999", "xvar, xvar600, xvar513, xvar99999999999999999999"},
        {"xvName on xvDate, page xvPageNum of xvNumPages", "Ann Smith on 14/12/2002, page 3 of 8"},
        {"XVNAME/xvdate/XvPaGeNuM/xvnumpages", "Ann Smith/14/12/2002/3/8"},
        // Inserted text is never searched again.
        {"xxvar40", "xvar40"},
        {"xvar7", "xvar8"},
    };
    for (const TCase& c : cases) EXPECT_EQ(engine::FillSummaryPage(c.Template, v, header), c.Expected) << c.Template;

    // A name typed by the user shows as typed, escaped for HTML.
    struct TNameCase {
        const char* Name;
        const char* Expected;
    } names[] = {
        {"Mr xvName", "[Mr xvName]"},
        {"Mr xvar1", "[Mr xvar1]"},
        {"Mr xvar", "[Mr xvar]"},
        {"<b>Smith & Co</b>", "[&lt;b&gt;Smith &amp; Co&lt;/b&gt;]"},
    };
    for (const TNameCase& n : names)
        EXPECT_EQ(engine::FillSummaryPage("[xvName]", v, {n.Name, "", 1, 8}), n.Expected) << n.Name;

    // The message files keep their two-digit placeholders.
    EXPECT_EQ(rtl::FillTemplate("xvar0 xvar01", {"a", "b"}), "xvar0 b");
}

TEST(SummaryFill, PageOfAFileName) {
    const std::map<std::string, int> cases = {
        {"summ3.html", 3},          {"./summ1.html", 1},      {"C:\\Brenmor\\HTML\\summ8.html", 8},
        {"/opt/bm/HTML/summ2.html", 2}, {"summ9.html", 0},    {"summ0.html", 0},
        {"summ.html", 0},           {"summ12.html", 0},       {"IDD_REVIEW_SUMMARY.html", 0},
        {"tmpsum.html", 0},         {"summ3.htm", 0},         {"", 0},
    };
    for (const auto& [name, page] : cases) EXPECT_EQ(engine::SummaryPageOfFile(name), page) << name;
    EXPECT_EQ(engine::SummaryFileName(5), "summ5.html");
}

TEST(SummaryFill, Amounts) {
    using engine::TZeroShows;
    EXPECT_EQ(engine::SummaryAmount(0, TZeroShows::Amount), "\xA3" "0.00");
    EXPECT_EQ(engine::SummaryAmount(0, TZeroShows::Blank), " ");
    EXPECT_EQ(engine::SummaryAmount(-0.004, TZeroShows::Amount), "\xA3" "0.00");
    EXPECT_EQ(engine::SummaryAmount(-0.004, TZeroShows::Blank), " ");
    EXPECT_EQ(engine::SummaryAmount(-323.3, TZeroShows::Amount), "\xA3(323.30)");
    EXPECT_EQ(engine::SummaryAmount(1234567.891, TZeroShows::Blank), "\xA3" "1,234,567.89");
}

// An employee paid 20,000 with 3,176.70 deducted: 1,880 at 10% and 13,585
// at 22% after the allowance of 4,535, so nothing is due.
void Employee(TChain& c, double Tax) {
    c.B.Person("10/10/1970");
    c.B.Job("Acme Ltd", 20000, Tax);
    c.Recompute();
}

TEST(SummaryPages, EmployeeWithTheRightTaxDeductedOwesNothing) {
    TChain c;
    Employee(c, 3176.70);
    const std::vector<std::string> p1 = SummaryValues(1, c.E, c.Doc);
    const std::map<int, std::string> page1 = {
        {0, "\xA3" "20,000.00"}, {1, "\xA3" "4,535.00"}, {2, "\xA3" "15,465.00"}, {3, "\xA3" "1,880.00"},
        {4, "\xA3" "188.00"},    {5, "\xA3" "13,585.00"}, {6, "\xA3" "2,988.70"}, {7, "&nbsp;"},
        {9, "&nbsp;"},           {19, "\xA3" "3,176.70"}, {20, "\xA3" "0.00"},   {22, "&nbsp;"},
        {25, "\xA3" "3,176.70"}, {26, "\xA3" "3,176.70"}, {27, "\xA3" "0.00"},   {28, "&nbsp;"},
        {29, "\xA3" "0.00"},     {30, "\xA3" "0.00"},     {31, "\xA3" "0.00"},   {32, "&nbsp;"},
        {33, "&nbsp;"},          {34, "&nbsp;"},          {35, "var35"},
    };
    for (const auto& [i, text] : page1) EXPECT_EQ(p1[static_cast<size_t>(i)], text) << "page 1 value " << i;

    // Only pages 1 and 8 turn a blank into "&nbsp;".
    const std::vector<std::string> p4 = SummaryValues(4, c.E, c.Doc);
    EXPECT_EQ(p4[35], "\xA3" "1,880.00");
    EXPECT_EQ(p4[39], " ");
    EXPECT_EQ(p4[51], "\xA3" "3,176.70");
    EXPECT_EQ(SummaryValues(2, c.E, c.Doc)[40], "var40");
    EXPECT_EQ(SummaryValues(6, c.E, c.Doc)[8], "\xA3" "3,176.70");

    // No student loan: page 8 shows nothing but "&nbsp;".
    const std::vector<std::string> p8 = SummaryValues(8, c.E, c.Doc);
    for (size_t i = 0; i <= 27; ++i) EXPECT_EQ(p8[i], "&nbsp;") << i;
    EXPECT_EQ(p8[28], "var28");
}

TEST(SummaryPages, StudentLoanPage) {
    TChain c;
    c.Doc.OtherInformation.NeedToMakeStudentLoanRepayments = 1;
    Employee(c, 3176.70);
    // 9% of the 10,000 over the threshold of 10,000.
    const std::vector<std::string> p8 = SummaryValues(8, c.E, c.Doc);
    const std::map<int, std::string> page8 = {
        {0, "\xA3" "20,000.00"},  {1, "&nbsp;"},          {14, "\xA3" "20,000.00"}, {15, "\xA3" "0.00"},
        {19, "\xA3" "10,000.00"}, {20, "\xA3" "10,000.00"}, {21, "\xA3" "900.00"},  {22, "\xA3" "0.00"},
        {23, "\xA3" "900.00"},
    };
    for (const auto& [i, text] : page8) EXPECT_EQ(p8[static_cast<size_t>(i)], text) << "page 8 value " << i;
    EXPECT_EQ(SummaryValues(1, c.E, c.Doc)[24], "\xA3" "900.00");
}

// Pay 20,000 with 3,500 deducted; interest of 800 net (1,000 gross, 200
// deducted) and dividends of 900 (1,000 with the credit of 100). Tax by
// bands 188 + 2,988.70 + 200 (savings at 20%) + 100 (dividends at 10%) =
// 3,476.70, less the credit: 3,376.70 against 3,700 deducted.
TEST(SummaryPages, SavingsAndDividendsOverpaid) {
    TChain c;
    c.B.Person("10/10/1970");
    c.B.Job("Acme Ltd", 20000, 3500);
    c.Doc.Income.Savings.Interest.InterestNetTotal = 800;
    c.Doc.Income.Savings.Dividends.UKShareTotalValue = 900;
    c.Recompute();
    struct TCase {
        int Page, Index;
        std::string Text;
    } cases[] = {
        {1, 0, "\xA3" "22,000.00"}, {1, 2, "\xA3" "17,465.00"}, {1, 11, "\xA3" "1,000.00"}, {1, 12, "\xA3" "200.00"},
        {1, 15, "\xA3" "1,000.00"}, {1, 16, "\xA3" "100.00"},   {1, 19, "\xA3" "3,476.70"}, {1, 22, "\xA3" "100.00"},
        {1, 26, "\xA3" "3,700.00"}, {1, 27, "\xA3(323.30)"},    {1, 29, "\xA3(323.30)"},
        {2, 0, "\xA3" "20,000.00"}, {2, 1, " "},                {2, 19, "\xA3" "1,000.00"}, {2, 20, "\xA3" "1,000.00"},
        {2, 26, "\xA3" "22,000.00"}, {2, 27, "\xA3" "20,000.00"}, {2, 28, "\xA3" "0.00"},   {2, 29, "\xA3" "1,000.00"},
        {2, 30, "\xA3" "1,000.00"},
        {7, 0, "\xA3(323.30)"},     {7, 1, " "},                {7, 9, "\xA3" "0.00"},     {7, 10, "\xA3(323.30)"},
        {7, 11, "\xA3(323.30)"},    {7, 13, "\xA3(323.30)"},    {7, 18, "\xA3" "0.00"},    {7, 19, "\xA3" "323.30"},
        {7, 20, " "},
    };
    std::map<int, std::vector<std::string>> pages;
    for (int p : {1, 2, 7}) pages[p] = SummaryValues(p, c.E, c.Doc);
    for (const TCase& k : cases)
        EXPECT_EQ(pages[k.Page][static_cast<size_t>(k.Index)], k.Text) << "page " << k.Page << " value " << k.Index;
    // The same figures as the engine's getters.
    EXPECT_EQ(pages[2][19], engine::SummaryAmount(c.E.TSORTINC.UKInterest(), engine::TZeroShows::Blank));
    EXPECT_EQ(pages[7][19], engine::SummaryAmount(c.E.TSUM.Repayment(), engine::TZeroShows::Amount));
}

// A value as a page shows it, in pence: "£1,234.56", "£(12.00)"; a blank
// (" " or "&nbsp;") is 0.
long long ShownPence(const std::string& Text) {
    if (Text == " " || Text == "&nbsp;") return 0;
    long long pence = 0;
    for (char ch : Text)
        if (ch >= '0' && ch <= '9') pence = pence * 10 + (ch - '0');
    EXPECT_EQ(Text.find('.'), Text.size() - (Text.back() == ')' ? 4 : 3)) << Text;
    return Text.find('(') == std::string::npos ? pence : -pence;
}

// Returns whose figures end in half a penny, or in less: a total adding
// them unrounded would be a penny off the lines shown above it.
//   Pay 16,415.25 with no tax deducted: 188 + 10,000.25 x 22% = 2,388.055 of
//   tax; payments on account are due, half of it each.
//   With interest of 10.01 net (2.5025 deducted) and trust income of 1.19
//   at the trust rate (0.6130.. deducted): two lines of page 6 that show
//   2.50 and 0.61 and add to 3.1155.., shown 3.12 if added unrounded.
//   With a student loan repayment of 9% over 10,000 and tax of 100 from an
//   earlier year's code, payments on account of 300 made, and a refund of 10.
// Returns 3 and 4 are higher-rate taxpayers of their own, with pay of
// 36,415.04 (992.016 of tax at 40%) and venture capital trust subscriptions
// of 100.01 (20.002 off the tax):
//   3: interest of 10.02 net is 12.525 gross (12.53), dividends of 100.26 net
//   111.40 gross, 36.205 of tax at 32.5% (36.21); half of 10.01 paid to a
//   death benefit scheme, 5.005, is deducted (5.01). Its income would total
//   a penny above its lines, and the tax by bands a penny below them.
//   4: interest of 10.01 net, 12.5125 gross (12.51), dividends of 100.04 net,
//   111.1555.. gross (111.16). Unrounded, the tax by bands, after the
//   reductions and less the credits would each be a penny off its lines.
// Return 5 is return 0 with gift aid of 10.01 (12.8333.. gross, shown 12.83,
// widening the basic band) and 20,000.05 of taxable gains: 17,532.58 of them
// at 20%, 3,506.516 (3,506.52), 2,467.47 at 40%, 986.988 (986.99). Unrounded
// the band and the tax on the gains would make 4,493.50 under lines adding
// to 4,493.51.
// Returns 6 to 9 have a step between the lines and the total:
//   6: pay of 30,000 with 5,300.00 deducted and 100 to be coded out in a later
//   year: 5,376.70 charged, 5,300.00 deducted, (23.30) due.
//   7: a non-resident (no allowances) with 40,000 of interest net (10,000
//   deducted) and 900 of dividends: the limit, 10,000, is below the tax less
//   the credits, 14,257.00 - 100.00.
//   8: dividends of 18,000 net and 20,000 of venture capital trust
//   subscriptions: the reduction of 4,000 is more than the 1,546.50 of tax
//   (10% of the 15,465 above the allowance), and the credits find no tax
//   left to be set against.
//   9: a student with pay of 3,000.50 and a loan to repay: the allowance of
//   4,535 leaves 1,534.50 of itself unused, and the threshold of 10,000
//   leaves 6,999.50.
// Returns 10 and 11 repay a student loan over the threshold:
//   10: pay of 25,000.05 and interest of 2,000.08 net (2,500.10 gross, more
//   than the 2,000 of unearned income that counts): 17,500.15 over the
//   threshold, 1,575.0135 due, shown 1,575.01, of which 0.01 is pence not
//   collected; 1,575.00 to pay.
//   11: the same pay with 2,000 deducted by the employer and interest of
//   1,350.06 net (1,687.58 gross, not counted): 15,000.05 over the threshold,
//   1,350.0045 due, so the employer deducted 649.9955 (shown 650.00) beyond
//   it, which is not refunded; nothing to pay.
void HalfPennies(TChain& c, int Level) {
    c.B.Person("10/10/1970");
    if (Level == 6) {
        c.B.Job("Acme Ltd", 30000, 5300);
        c.Doc.OtherInformation.OtherTaxMatters.TaxDue = 100;
        c.Recompute();
        return;
    }
    if (Level == 7) {
        c.Doc.PersonalDetails.NonResidence.ClaimingNonRes = 1;
        c.Doc.Income.Savings.Interest.InterestNetTotal = 40000;
        c.Doc.Income.Savings.Dividends.UKShareTotalValue = 900;
        c.Recompute();
        return;
    }
    if (Level == 9) {
        c.B.Job("Acme Ltd", 3000.50);
        c.Doc.OtherInformation.NeedToMakeStudentLoanRepayments = 1;
        c.Recompute();
        return;
    }
    if (Level == 10 || Level == 11) {
        TJob& job = c.B.Job("Acme Ltd", 25000.05);
        if (Level == 11) job.StudentLoanDeductions = 2000;
        c.Doc.Income.Savings.Interest.InterestNetTotal = Level == 10 ? 2000.08 : 1350.06;
        c.Doc.OtherInformation.NeedToMakeStudentLoanRepayments = 1;
        c.Recompute();
        return;
    }
    if (Level == 8) {
        c.Doc.Income.Savings.Dividends.UKShareTotalValue = 18000;
        c.Doc.Outgoings.OtherOutgoings.TotalVentureCapitalTrust = 20000;
        c.Recompute();
        return;
    }
    if (Level == 5) {
        c.Doc.Outgoings.OtherOutgoings.TotalGiftAid = 10.01;
        TCGTAsset& shares = c.B.Disposal("Shares", 55000.10, 27500.05);
        shares.DateOfAcquisition = "01/05/2000";
        shares.DateOfDisposal = "01/03/2001";
    }
    if (Level == 3 || Level == 4) {
        c.B.Job("Acme Ltd", 36415.04);
        c.Doc.Income.Savings.Interest.InterestNetTotal = Level == 3 ? 10.02 : 10.01;
        c.Doc.Income.Savings.Dividends.UKShareTotalValue = Level == 3 ? 100.26 : 100.04;
        c.Doc.Outgoings.OtherOutgoings.TotalVentureCapitalTrust = 100.01;
        if (Level == 3) c.Doc.Outgoings.OtherOutgoings.Schemes = 10.01;
        c.Recompute();
        return;
    }
    c.B.Job("Acme Ltd", 16415.25);
    if (Level == 1 || Level == 2) {
        c.Doc.Income.Savings.Interest.InterestNetTotal = 10.01;
        c.Doc.Income.OtherIncome.ATTrusts = 1.19;
    }
    if (Level == 2) {
        c.Doc.OtherInformation.NeedToMakeStudentLoanRepayments = 1;
        c.Doc.OtherInformation.OtherTaxMatters.UnpaidTaxEarlierCode = 100;
        c.Doc.OtherInformation.TaxAlreadyPaid.FirstPOA = 300;
        c.Doc.OtherInformation.TaxAlreadyPaid.TaxRefunded = 10;
    }
    c.Recompute();
}

TEST(SummaryPages, EveryTotalIsTheSumOfTheLinesShownAboveIt) {
    // Each total (page, value) with the lines it adds (a line taken off is
    // negative), from the same page unless a page is named.
    struct TLine {
        int Page, Index, Sign;
    };
    struct TTotal {
        int Page, Index;
        std::vector<TLine> Lines;
    };
    const std::vector<TTotal> totals = {
        // The tax by bands, on page 1 and on page 4: each band's tax as shown.
        {1, 19, {{1, 4, 1}, {1, 6, 1}, {1, 8, 1}, {1, 10, 1}, {1, 12, 1}, {1, 14, 1}, {1, 16, 1}, {1, 18, 1}}},
        {4, 51, {{4, 36, 1}, {4, 38, 1}, {4, 40, 1}, {4, 42, 1}, {4, 44, 1}, {4, 46, 1}, {4, 48, 1}, {4, 50, 1}}},
        // Page 5: the tax after reductions, less any reductions beyond the
        // tax, which are not given.
        {5, 18, {{5, 0, 1}, {5, 7, -1}, {5, 9, -1}, {5, 11, -1}, {5, 12, -1}, {5, 13, -1}, {5, 14, -1}, {5, 15, -1},
                 {5, 16, -1}, {5, 17, -1}, {5, 19, 1}}},
        // Page 6's income tax and Class 4, and page 1's charge over its lines:
        // the credits as set against the tax, and what the non-residence
        // limit takes off.
        {6, 4, {{6, 0, 1}, {6, 1, 1}, {6, 2, -1}, {6, 22, -1}, {6, 3, 1}}},
        // The extended basic band, and page 7's capital gains tax.
        {4, 4, {{4, 0, 1}, {4, 1, 1}}},
        {7, 9, {{7, 3, 1}, {7, 5, 1}, {7, 7, 1}, {7, 8, 1}}},
        {1, 25, {{1, 19, 1}, {1, 20, -1}, {1, 21, 1}, {1, 22, -1}, {1, 33, -1}, {1, 23, 1}, {1, 24, 1}}},
        // Page 1's tax due: the charge less the tax deducted and the tax to
        // be coded out in a later year.
        {1, 27, {{1, 25, 1}, {1, 26, -1}, {1, 32, -1}}},
        // Pages 2 and 3: the income by source, by kind, and the deductions and
        // allowances.
        {2, 26, {{2, 0, 1},  {2, 1, 1},  {2, 2, 1},  {2, 3, 1},  {2, 4, 1},  {2, 5, 1},  {2, 6, 1},
                 {2, 7, 1},  {2, 8, 1},  {2, 9, 1},  {2, 10, 1}, {2, 11, 1}, {2, 12, 1}, {2, 13, 1},
                 {2, 14, 1}, {2, 15, 1}, {2, 16, 1}, {2, 17, 1}, {2, 18, 1}, {2, 19, 1}, {2, 20, 1},
                 {2, 21, 1}, {2, 22, 1}, {2, 23, 1}, {2, 24, 1}, {2, 25, 1}}},
        {2, 26, {{2, 27, 1}, {2, 28, 1}, {2, 29, 1}, {2, 30, 1}, {2, 31, 1}, {2, 32, 1}}},
        {2, 27, {{2, 0, 1}, {2, 2, 1}, {2, 3, 1}, {2, 4, 1}, {2, 6, 1}, {2, 9, 1}, {2, 10, 1}, {2, 15, 1}, {2, 21, 1},
                 {2, 25, 1}}},
        {2, 28, {{2, 1, 1}, {2, 11, 1}, {2, 22, 1}}},
        {2, 29, {{2, 7, 1}, {2, 12, 1}, {2, 16, 1}, {2, 19, 1}}},
        {2, 30, {{2, 8, 1}, {2, 13, 1}, {2, 17, 1}, {2, 20, 1}}},
        {2, 31, {{2, 5, 1}, {2, 18, 1}, {2, 23, 1}}},
        {2, 32, {{2, 14, 1}, {2, 24, 1}}},
        {3, 12, {{3, 1, 1}, {3, 2, 1}, {3, 3, 1}, {3, 4, 1}, {3, 5, 1}, {3, 6, 1}, {3, 7, 1}, {3, 8, 1}, {3, 9, 1},
                 {3, 10, 1}, {3, 11, 1}}},
        {3, 13, {{3, 0, 1}, {3, 12, -1}, {3, 14, 1}}},
        {1, 2, {{1, 0, 1}, {1, 1, -1}, {1, 34, 1}}},
        // Page 8: the student loan's earned and unearned income, the income
        // for the repayment (without unearned income of 2,000 or less), the
        // income over the threshold and what is to pay (returns 2, 9, 10 and
        // 11 repay a loan).
        {8, 14, {{8, 0, 1}, {8, 1, 1}, {8, 3, 1}, {8, 5, 1}, {8, 10, 1}}},
        {8, 15, {{8, 2, 1}, {8, 4, 1}, {8, 6, 1}, {8, 7, 1}, {8, 8, 1}, {8, 9, 1}, {8, 11, 1}, {8, 12, 1}, {8, 13, 1}}},
        {8, 16, {{8, 14, 1}, {8, 15, 1}, {8, 25, -1}}},
        {8, 20, {{8, 16, 1}, {8, 17, -1}, {8, 18, -1}, {8, 19, -1}, {8, 24, 1}}},
        {8, 23, {{8, 21, 1}, {8, 22, -1}, {8, 26, 1}, {8, 27, -1}}},
        // Page 1 adds page 5's reductions and page 6's student loan and
        // PAYE lines; its band amounts are page 4's, kind by kind.
        {1, 20, {{5, 7, 1}, {5, 9, 1}, {5, 11, 1}, {5, 12, 1}, {5, 13, 1}, {5, 14, 1}, {5, 15, 1}, {5, 16, 1}, {5, 17, 1},
                 {5, 19, -1}}},
        {1, 24, {{6, 5, 1}, {6, 6, 1}}},
        {1, 3, {{4, 8, 1}, {4, 26, 1}}},
        {1, 5, {{4, 9, 1}, {4, 27, 1}, {4, 32, 1}, {4, 33, 1}}},
        {1, 7, {{4, 10, 1}, {4, 28, 1}, {4, 34, 1}}},
        {1, 29, {{1, 27, 1}, {1, 28, 1}}},
        {1, 30, {{7, 18, 1}, {7, 19, -1}, {7, 20, 1}}},
        {4, 5, {{2, 27, 1}, {2, 31, 1}}},
        // Page 6: the charge, the tax deducted, what is due before gains.
        {6, 7, {{6, 4, 1}, {6, 5, 1}, {6, 6, 1}}},
        {6, 19, {{6, 8, 1}, {6, 9, 1}, {6, 10, 1}, {6, 11, 1}, {6, 12, 1}, {6, 13, 1}, {6, 14, 1}, {6, 15, 1},
                 {6, 16, 1}, {6, 17, 1}, {6, 18, 1}}},
        {6, 21, {{6, 7, 1}, {6, 19, -1}, {6, 20, -1}}},
        // Page 7: the total due and what is paid by 31 January 2003.
        {7, 10, {{7, 0, 1}, {7, 9, 1}}},
        {7, 13, {{7, 11, 1}, {7, 12, 1}}},
        {7, 18, {{7, 13, 1}, {7, 14, -1}, {7, 15, -1}, {7, 16, -1}, {7, 17, -1}, {7, 19, 1}}},
        {7, 21, {{7, 18, 1}, {7, 19, -1}, {7, 20, 1}}},
    };
    for (int level = 0; level <= 11; ++level) {
        SCOPED_TRACE(testing::Message() << "return " << level);
        TChain c;
        HalfPennies(c, level);
        std::map<int, std::vector<std::string>> pages;
        for (int p = 1; p <= 8; ++p) pages[p] = SummaryValues(p, c.E, c.Doc);
        auto shown = [&](int Page, int Index) { return ShownPence(pages[Page][static_cast<size_t>(Index)]); };
        for (const TTotal& t : totals) {
            long long sum = 0;
            for (const TLine& l : t.Lines) sum += l.Sign * shown(l.Page, l.Index);
            EXPECT_EQ(shown(t.Page, t.Index), sum) << "page " << t.Page << " value " << t.Index;
        }
        // The same figure wherever it shows, and as filed.
        EXPECT_EQ(shown(2, 26), shown(3, 0));
        EXPECT_EQ(shown(2, 26), shown(1, 0));
        EXPECT_EQ(shown(2, 26), shown(4, 2));
        EXPECT_EQ(shown(3, 12), shown(1, 1));
        EXPECT_EQ(shown(3, 12), shown(4, 3));
        EXPECT_EQ(shown(3, 13), shown(1, 2));
        EXPECT_EQ(shown(3, 14), shown(1, 34));
        EXPECT_EQ(shown(1, 19), shown(4, 51));
        EXPECT_EQ(shown(1, 19), shown(5, 0));
        EXPECT_EQ(shown(5, 18), shown(6, 0));
        EXPECT_EQ(shown(1, 21), shown(6, 1));
        EXPECT_EQ(shown(1, 22), shown(6, 2));
        EXPECT_EQ(shown(1, 23), shown(6, 3));
        EXPECT_EQ(shown(1, 32), shown(6, 20));
        EXPECT_EQ(shown(1, 33), shown(6, 22));
        EXPECT_EQ(shown(1, 25), shown(6, 7));
        EXPECT_EQ(shown(1, 27), shown(6, 21));
        EXPECT_EQ(shown(1, 29), shown(7, 10));
        EXPECT_EQ(shown(1, 31), shown(7, 20));
        EXPECT_EQ(shown(1, 31), shown(7, 22));
        EXPECT_EQ(shown(7, 21), shown(1, 30));
        EXPECT_EQ(shown(7, 10), std::llround(rtl::RoundPence(c.E.TSUM.TotalTaxDue()) * 100));
    }
    // Worked by hand:
    // - return 0: 2,388.06 due and 1,194.03 on account (half of 2,388.06),
    //   3,582.09 by 31 January; the unrounded figures would add to
    //   3,582.0825, shown as 3,582.08;
    // - return 3: 36,415.04 + 12.53 + 111.40 = 36,538.97 of income
    //   (unrounded 36,538.965), less 4,535.00 + 5.01, 31,998.96 taxable;
    //   990.01 of tax on the 2,475.03 above the basic band, 188.00 +
    //   6,054.40 + 990.01 + 5.01 + 36.21 = 7,273.63 by bands (unrounded
    //   7,273.6245);
    // - return 4: 188.00 + 6,054.40 + 992.02 + 5.00 + 36.13 = 7,275.55 by
    //   bands, 7,255.55 after the 20.00 off (unrounded 7,255.5445..),
    //   7,244.43 less the 11.12 of credits; the tax is worked from them;
    // - return 5: 4,493.51 of capital gains tax;
    // - return 6: 100.00 coded out on page 1 as on page 6, (23.30) due;
    // - return 7: 188.00 + 5,504.00 + 8,240.00 + 325.00 by bands, less
    //   100.00 of credits, less 4,157.00 that the limit takes off: 10,000.00
    //   of income tax;
    // - return 8: 1,546.50 by bands, 4,000.00 of reductions of which 2,453.50
    //   are not given, no credits set against the tax left;
    // - return 9: 1,534.50 of the allowance and 6,999.50 of the threshold
    //   not used, nothing taxed or repaid.
    struct ByHand {
        int ret, page, line;
        const char* shown;
    };
    const ByHand byHand[] = {
        {0, 7, 18, "2,388.06"},  {0, 7, 20, "1,194.03"},  {0, 1, 30, "3,582.09"},  {3, 2, 26, "36,538.97"},
        {3, 3, 13, "31,998.96"}, {3, 1, 8, "990.01"},     {3, 1, 19, "7,273.63"},  {4, 1, 19, "7,275.55"},
        {4, 5, 18, "7,255.55"},  {4, 6, 4, "7,244.43"},   {5, 7, 9, "4,493.51"},   {6, 1, 32, "100.00"},
        {6, 1, 27, "(23.30)"},   {7, 1, 22, "100.00"},    {7, 1, 33, "4,157.00"},     {7, 6, 4, "10,000.00"},
        {8, 5, 19, "2,453.50"},  {8, 1, 20, "1,546.50"},  {8, 1, 25, "0.00"},
        {9, 1, 34, "1,534.50"},  {9, 3, 14, "1,534.50"},  {9, 1, 2, "0.00"},     {9, 8, 24, "6,999.50"},
        {9, 8, 16, "3,000.50"},
        {10, 8, 16, "27,500.15"}, {10, 8, 21, "1,575.01"}, {10, 8, 27, "0.01"}, {10, 8, 23, "1,575.00"},
        {11, 8, 25, "1,687.58"}, {11, 8, 16, "25,000.05"}, {11, 8, 26, "650.00"}, {11, 8, 23, "0.00"},
        {2, 8, 16, "16,415.25"},
    };
    for (const ByHand& b : byHand) {
        SCOPED_TRACE(testing::Message() << "return " << b.ret << ", page " << b.page << " line " << b.line);
        TChain c;
        HalfPennies(c, b.ret);
        EXPECT_EQ(SummaryValues(b.page, c.E, c.Doc)[b.line], std::string("\xA3") + b.shown);
    }
    // The tax due is the figure shown.
    TChain k;
    HalfPennies(k, 4);
    EXPECT_DOUBLE_EQ(k.E.TTOTTAX.IncomeTaxDue(), 7244.43);
}

// Each installed template holds every value its page sets, once, and no
// other; links only to the summary's pages and "goback"; ASCII only, as the
// view reads it as Windows-1252.
TEST(SummaryTemplates, AgreeWithThePages) {
    const std::regex placeholder("xvar([0-9]*)", std::regex::icase);
    const std::regex link("href=\"([^\"]*)\"", std::regex::icase);
    for (int page = 1; page <= engine::SummaryPageCount; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        std::ifstream f(std::string(BM_DATA_DIR) + "/HTML/" + engine::SummaryFileName(page), std::ios::binary);
        ASSERT_TRUE(f);
        const std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        for (unsigned char ch : text) ASSERT_LT(ch, 128) << "not ASCII";
        std::map<int, int> used;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it) {
            ASSERT_FALSE((*it)[1].str().empty()) << "xvar without a number";
            ++used[std::stoi((*it)[1].str())];
        }
        // The page's values run from 0 without a gap, each set once.
        const int last[] = {0, 34, 32, 14, 51, 19, 22, 22, 27};
        std::map<int, int> expected;
        for (const engine::TSummaryFigure& fig : engine::SummaryFigures(page)) ++expected[fig.Index];
        ASSERT_EQ(expected.size(), static_cast<size_t>(last[page] + 1));
        EXPECT_EQ(expected.rbegin()->first, last[page]);
        EXPECT_EQ(used, expected);
        for (const char* name : {"xvName", "xvDate", "xvPageNum", "xvNumPages"})
            EXPECT_NE(text.find(name), std::string::npos) << name;
        std::set<std::string> links;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), link); it != std::sregex_iterator(); ++it) {
            const std::string target = (*it)[1].str();
            links.insert(target);
            EXPECT_TRUE(target == "goback" || engine::SummaryPageOfFile(target) != 0) << target;
        }
        EXPECT_TRUE(links.count("goback"));
        if (page > 1) {
            EXPECT_TRUE(links.count(engine::SummaryFileName(page - 1)));
        }
        if (page < engine::SummaryPageCount) {
            EXPECT_TRUE(links.count(engine::SummaryFileName(page + 1)));
        }
    }
}

}  // namespace
