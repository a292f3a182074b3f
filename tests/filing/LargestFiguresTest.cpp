// Figures up to the largest a field takes, 9,999,999,999.99, are read from
// the file, worked exactly, printed and filed. The expected figures were
// worked apart from the program, from the decimal texts as exact fractions
// (Python's fractions), each rounded once, half away from zero.
#include <gtest/gtest.h>

#include "engine/summary/SummaryPages.h"
#include "tests/filing/FilingTestEnv.h"

namespace {

class LargestFiguresTest : public ::testing::Test, protected filingtest::BuiltReturn {
protected:
    void SetUp() override {
        Build([](TTaxDocument& d) {
            d.PersonalDetails.DateOfBirth = "10/10/1970";
            TJob& a = *d.Income.Employment.JobList.Current();
            a.JobEmployer = "Acme Ltd";
            a.JobGrossIncome = 9999999999.99;
            a.JobTaxDeducted = 1234567890.12;
            TJob& b = *d.Income.Employment.JobList.AddNew();
            b.JobEmployer = "Beta Ltd";
            b.JobGrossIncome = 150000000.00;
            d.Income.Savings.Interest.InterestNetTotal = 1234567890.12;
            d.Income.Savings.Dividends.UKShareTotalValue = 150000000.00;
            d.Income.Pension.RefundNet = 1234567890.12;   // a surplus AVC refund
        });
    }
    // The values of every element at Path below SA100, in order.
    std::vector<std::string> FiledAll(const std::string& Path) const {
        std::vector<const TXMLObject*> nodes{SA100.get()};
        for (size_t at = 0; at <= Path.size();) {
            const size_t slash = std::min(Path.find('/', at), Path.size());
            const std::string name = Path.substr(at, slash - at);
            std::vector<const TXMLObject*> next;
            for (const TXMLObject* n : nodes)
                for (const TXMLObject* c : n->Children)
                    if (c->Name == name) next.push_back(c);
            nodes = next;
            at = slash + 1;
        }
        std::vector<std::string> values;
        for (const TXMLObject* n : nodes) values.push_back(n->Value);
        return values;
    }
    std::string Shown(const std::string& Form, int Number, int Box) { return Page(Form, Number).Text(Box); }
    std::string SummaryLine(int Number, int Line) {
        E.Reset();
        return engine::SummaryValues(Number, E, *Doc)[static_cast<size_t>(Line)];
    }
};

TEST_F(LargestFiguresTest, AreReadWorkedPrintedAndFiledExactly) {
    // As the file holds them.
    EXPECT_EQ(Doc->Income.Employment.JobList[0]->JobGrossIncome, 9999999999.99);
    EXPECT_EQ(Doc->Income.Pension.RefundNet, 1234567890.12);

    struct TBox {
        const char* Form;
        int Page, Box;
        const char* Shown;
    };
    const TBox boxes[] = {
        {"SA100", 3, 3, "\xA3" "1,234,567,890.12"},   // interest after tax
        {"SA100", 3, 4, "\xA3" "308,641,972.53"},     // / 0.8, less the net
        {"SA100", 3, 5, "\xA3" "1,543,209,862.65"},
        {"SA100", 3, 16, "\xA3" "150,000,000.00"},    // dividends
        {"SA100", 3, 17, "\xA3" "16,666,666.67"},     // / 0.9, less the net
        {"SA100", 3, 18, "\xA3" "166,666,666.67"},
        {"SA100", 4, 26, "\xA3" "1,234,567,890.12"},  // the surplus AVC refund
        {"SA100", 4, 28, "\xA3" "1,234,567,890.12"},
    };
    for (const TBox& b : boxes) EXPECT_EQ(Shown(b.Form, b.Page, b.Box), b.Shown) << b.Form << " " << b.Page << " " << b.Box;
    // The first page of each job's SA101, as printing the form fills it.
    TFormIRFormList layouts;
    LoadFormLayouts(BM_BIN_DIR "/irforms.frm", layouts);
    std::vector<std::string> pay, tax;
    std::unique_ptr<TReturnPages> sa101 = CreateReturnPages("SA101", *Doc, E);
    for (const TSheet& sheet : sa101->AllSheets()) {
        if (sheet.Page != 1) continue;
        TPageValues v(*FindPage(layouts.FindForm("SA101")->Pages, 1));
        sa101->SelectSheet(sheet);
        sa101->FillPage(1, v);
        pay.push_back(v.Text(8));
        tax.push_back(v.Text(11));
    }
    EXPECT_EQ(pay, (std::vector<std::string>{"\xA3" "9,999,999,999.99", "\xA3" "150,000,000.00"}));
    EXPECT_EQ(tax, (std::vector<std::string>{"\xA3" "1,234,567,890.12", ""}));

    struct TLine {
        int Page, Line;
        const char* Shown;
    };
    const TLine lines[] = {
        {2, 26, "\xA3" "13,094,444,419.43"},   // total income: pay, interest, dividends and the refund
        {4, 39, "\xA3" "11,384,533,955.11"},   // pay and refund above the allowance and the bands
        {4, 40, "\xA3" "4,553,813,582.04"},    // at 40%: 4,553,813,582.044
        {4, 46, "\xA3" "617,283,945.06"},      // interest at 40%
        {4, 50, "\xA3" "54,166,666.67"},       // dividends at 32.5%: 54,166,666.66775
        {4, 51, "\xA3" "5,225,270,436.17"},
        {5, 12, "\xA3" "271,604,935.83"},      // the refund's basic rate: 271,604,935.8264
        {6, 21, "\xA3" "3,393,788,971.02"},    // less the credits and the tax deducted
        {7, 20, "\xA3" "1,696,894,485.51"},    // half of it on account
    };
    for (const TLine& l : lines) EXPECT_EQ(SummaryLine(l.Page, l.Line), l.Shown) << l.Page << " " << l.Line;

    const std::string interest = "MainReturn/IncomeFromUKSavingsAndInvestments/Interest/BanksEtcReceivedNet/";
    const std::string dividends =
        "MainReturn/IncomeFromUKSavingsAndInvestments/Dividends/DividendsandQualifyingDistributions/";
    const std::string refund = "MainReturn/ReceiptOfGainsOrRefunds/SurplusAVCRefunds/";
    const std::pair<std::string, std::vector<std::string>> filed[] = {
        {"Employments/Employment/Income/Money/P60", {"9999999999.99", "150000000.00"}},
        {"Employments/Employment/Income/Money/Tax", {"1234567890.12", "0.00"}},
        {interest + "Net", {"1234567890.12"}},
        {interest + "Tax", {"308641972.53"}},
        {interest + "Gross", {"1543209862.65"}},
        {dividends + "Gross", {"166666666.67"}},
        {refund + "Gross", {"1234567890.12"}},
        {"MainReturn/IRToCalculateYourTax/TotalTaxDue", {"3393788971.02"}},
        {"MainReturn/IRToCalculateYourTax/FirstPaymentOnAccount", {"1696894485.51"}},
    };
    for (const auto& [path, values] : filed) EXPECT_EQ(FiledAll(path), values) << path;
}

}  // namespace
