/*
 * Describes and prints the income, benefits, expenses and lump sums of a minister of religion.
 * TMinistersOfReligion owns the four sections and passes both jobs on to them in one fixed order.
 * Each section names its fields to a TFieldVisitor in DescribeFields and writes its own heading
 * and rows in ExportText, all onto the same TTextWriter. Most rows go through shared row helpers
 * with one or two amounts, but the benefit amounts are turned into fixed-width scientific text by
 * GeneralRealText first.
 */
#include "model/Ministers.h"

#include <charconv>
#include <cmath>

#include "model/ExportWriter.h"

std::string GeneralRealText(double v) {
    // Right-aligns the special values in the same 23 places. It relies on s being no longer than
    // that, since the subtraction is unsigned; the texts passed here have three or four
    // characters.
    auto pad = [](std::string s) { return std::string(23 - s.size(), ' ') + s; };
    // NaN and infinity must leave before the digit code, as to_chars would give letters for them
    // and no exponent to parse.
    if (std::isnan(v)) return pad("Nan");
    if (std::isinf(v)) return pad(v < 0 ? "-Inf" : "+Inf");
    // Negative zero compares as not below zero, so it gets the blank and prints like plain zero.
    const std::string sign = v < 0 ? "-" : " ";
    // These starting values are the whole answer for zero, which skips the block below and prints
    // as " 0.00000000000000E+0000".
    std::string digits(15, '0');
    int exp = 0;
    if (v != 0) {
        // The shortest decimal form that reads back as v, e.g. "1.2345e+02".
        char buf[64];
        // The sign is already held apart, so only the magnitude is converted. The longest shortest
        // form of a double has 17 digits, a point and a short exponent, well within the buffer,
        // which is why the error code is not looked at.
        auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
        std::string t(buf, res.ptr);
        size_t e = t.find('e');
        // The text after the "e" carries its sign, as in "+02" or "-01", and stoi accepts both.
        exp = std::stoi(t.substr(e + 1));
        std::string all;
        // Drops the point and leaves bare digits, "12345" for 123.45. A value with a single digit,
        // such as 5, has no point in "5e+00" and passes through unchanged.
        for (char c : t.substr(0, e))
            if (c != '.') all += c;
        // Only forms of 16 or 17 digits need rounding. The sixteenth digit decides it: 0.1 + 0.2
        // reads back as 0.30000000000000004, whose sixteenth digit is 0, so it is cut to
        // 3.00000000000000E-0001.
        if (all.size() > 15) {
            bool up = all[15] >= '5';
            all.resize(15);
            // Adds one to the last kept digit and carries leftwards: each 9 becomes 0 and the
            // carry goes on, while the first other digit takes it and ends the loop. If up is
            // still true afterwards, all 15 digits were nines.
            for (int i = 14; up && i >= 0; --i) {
                if (all[static_cast<size_t>(i)] == '9') {
                    all[static_cast<size_t>(i)] = '0';
                } else {
                    ++all[static_cast<size_t>(i)];
                    up = false;
                }
            }
            if (up) {   // 9.99...95 carried over into the next power of ten
                all.insert(all.begin(), '1');
                // Takes off the last zero again, so the length stays 15 after the 1 was put in
                // front. For example, 9.999999999999998 becomes 1.00000000000000E+0001.
                all.resize(15);
                ++exp;
            }
        }
        digits = all + std::string(15 - all.size(), '0');
    }
    std::string es = std::to_string(std::abs(exp));
    // Pads the exponent to four digits, "2" to "0002". The min keeps the unsigned subtraction from
    // wrapping around should the text ever be longer than four.
    es.insert(0, 4 - std::min<size_t>(4, es.size()), '0');
    return sign + digits.substr(0, 1) + "." + digits.substr(1) + "E" + (exp < 0 ? "-" : "+") + es;
}

// ------------------------------------------------------------------- TMORIncome

void TMORIncome::Clear() {
    ClearFields();
    Header = "[MORIncome]";
}

// The order and the key texts here are what a visitor sees, so renaming a member does not rename
// its key. PaidAtRateOfXPerYear is stored as an integer but read as a yes/no flag in ExportText.
void TMORIncome::DescribeFields(TFieldVisitor& f) {
    f.Text("NatureOfAppointment", NatureOfAppointment);
    f.Text("NameOfChurch", NameOfChurch);
    f.Int("PaidAtRateOfXPerYear", PaidAtRateOfXPerYear);
    f.Real("SalaryStipendAmount", SalaryStipendAmount);
    f.Real("SalaryStipendTaxPaid", SalaryStipendTaxPaid);
    f.Real("Fees", Fees);
    f.Real("Offerings", Offerings);
    f.Real("GiftsAndGrantsAmount", GiftsAndGrantsAmount);
    f.Real("GiftsAndGrantsTaxPaid", GiftsAndGrantsTaxPaid);
    f.Real("ExpensesPaidForYou", ExpensesPaidForYou);
    f.Real("ExcludedItems", ExcludedItems);
    f.Real("AccommVouchersCards", AccommVouchersCards);
    f.Real("RoundSumExpensesAmount", RoundSumExpensesAmount);
    f.Real("RoundSumExpensesTaxPaid", RoundSumExpensesTaxPaid);
    f.Real("MileageAllowance", MileageAllowance);
    f.Real("OtherIncomeThisPostAmount", OtherIncomeThisPostAmount);
    f.Real("OtherIncomeThisPostTaxPaid", OtherIncomeThisPostTaxPaid);
    f.Real("StudentLoanDeductions", StudentLoanDeductions);
    f.Real("ChaplaincyIncomeAmount", ChaplaincyIncomeAmount);
    f.Real("ChaplaincyIncomeTaxPaid", ChaplaincyIncomeTaxPaid);
    f.Real("OtherIncomeAmount", OtherIncomeAmount);
    f.Real("OtherIncomeTaxPaid", OtherIncomeTaxPaid);
    f.Real("ClergyPensionAmount", ClergyPensionAmount);
    f.Real("ClergyPensionTaxPaid", ClergyPensionTaxPaid);
    f.Real("ForeignEarningsTaxableAmount", ForeignEarningsTaxableAmount);
    f.Real("ForeignEarningsNotClaimingTCR", ForeignEarningsNotClaimingTCR);
    f.Memo("AdditionalInformation", AdditionalInformation);
}

void TMORIncome::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("INCOME", 6, '=');
    w.Blank();
    w.Label("Nature of appointment: ", NatureOfAppointment);
    w.Label("Name of church       : ", NameOfChurch);
    // Only the value 1 counts as yes; 0 and any other number print the "Not paid" line. The
    // literal is split after \xA3 because a hex escape takes in all the hex digits that follow, so
    // the 8 of "8,500" would become part of it. The byte A3 is the pound sign in Latin-1 and
    // Windows-1252.
    w.Line(PaidAtRateOfXPerYear == 1 ? "Paid at rate of \xA3" "8,500+ per year"
                                     : "Not paid at rate of \xA3" "8,500+ per year");
    // The two head lines are read downwards, as "Amount received" and "UK Tax paid". The empty
    // first cell skips the 50 places of the row labels, so the heads end at places 66 and 82.
    w.Fmt("%-50s %15s %15s", "", " Amount", "UK Tax");
    w.Fmt("%-50s %15s %15s", "", "received", " paid");
    ExportTwoAmountRow(w, "Salary or stipend", SalaryStipendAmount, SalaryStipendTaxPaid);
    ExportOneAmountRow(w, "Fees", Fees);
    ExportOneAmountRow(w, "Offerings", Offerings);
    ExportTwoAmountRow(w, "Gifts and grants", GiftsAndGrantsAmount, GiftsAndGrantsTaxPaid);
    ExportOneAmountRow(w, "Expenses paid for you", ExpensesPaidForYou);
    ExportOneAmountRow(w, "Excluded items", ExcludedItems);
    ExportOneAmountRow(w, "Accommodation, vouchers, cards", AccommVouchersCards);
    ExportTwoAmountRow(w, "Round sum expenses and rent allowances", RoundSumExpensesAmount, RoundSumExpensesTaxPaid);
    ExportOneAmountRow(w, "Mileage allowance", MileageAllowance);
    ExportTwoAmountRow(w, "Other income from this post", OtherIncomeThisPostAmount, OtherIncomeThisPostTaxPaid);
    ExportOneAmountRow(w, "Student loan deductions", StudentLoanDeductions);
    ExportTwoAmountRow(w, "Chaplaincy income", ChaplaincyIncomeAmount, ChaplaincyIncomeTaxPaid);
    ExportTwoAmountRow(w, "Other income as a minister", OtherIncomeAmount, OtherIncomeTaxPaid);
    ExportTwoAmountRow(w, "Clergy pension", ClergyPensionAmount, ClergyPensionTaxPaid);
    ExportOneAmountRow(w, "Foreign earnings taxable amount", ForeignEarningsTaxableAmount);
    ExportOneAmountRow(w, "Foreign tax for which tax credit relief not claimed", ForeignEarningsNotClaimingTCR);
    w.Blank();
    // The 22 is the length of the title, counted by hand, as are the numbers in the Heading calls.
    w.MemoBlock("Additional information", 22, AdditionalInformation);
    w.Blank();
}

// ----------------------------------------------------------------- TMORBenefits

void TMORBenefits::Clear() {
    ClearFields();
    Header = "[MORBenefits]";
}

void TMORBenefits::DescribeFields(TFieldVisitor& f) {
    f.Real("CarBenefit", CarBenefit);
    f.Real("CarFuelBenefit", CarFuelBenefit);
    f.Real("VicarageServices", VicarageServices);
    f.Real("Loans", Loans);
    f.Real("OtherBenefits", OtherBenefits);
    f.List(CompanyCarList);
}

void TMORBenefits::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("BENEFITS", 8, '=');
    w.Blank();
    // These amounts appear in scientific form, not with two decimals: a car benefit of 1500 prints
    // as " 1.50000000000000E+0003". The labels are padded to one length and the texts have one
    // width, so the column lines up.
    w.Label("Car benefit                         : ", GeneralRealText(CarBenefit));
    w.Label("Car fuel benefit                    : ", GeneralRealText(CarFuelBenefit));
    w.Label("Vicarage or manse services benefits : ", GeneralRealText(VicarageServices));
    w.Label("Interest-free and low-interest loans: ", GeneralRealText(Loans));
    w.Label("Other benefits                      : ", GeneralRealText(OtherBenefits));
    CompanyCarList.ExportText(F);
}

// ----------------------------------------------------------------- TMORExpenses

void TMORExpenses::Clear() {
    ClearFields();
    Header = "[MORExpenses]";
}

// Each kind of expense is a pair with the relief first and the amount second; ServiceBenefitCap
// stands alone at the end.
void TMORExpenses::DescribeFields(TFieldVisitor& f) {
    f.Real("RentTaxRelief", RentTaxRelief);
    f.Real("RentAmount", RentAmount);
    f.Real("MaintenanceTaxRelief", MaintenanceTaxRelief);
    f.Real("MaintenanceAmount", MaintenanceAmount);
    f.Real("TravellingCapAllTaxRelief", TravellingCapAllTaxRelief);
    f.Real("TravellingCapAllAmount", TravellingCapAllAmount);
    f.Real("BooksRelief", BooksRelief);
    f.Real("BooksAmount", BooksAmount);
    f.Real("StationeryRelief", StationeryRelief);
    f.Real("StationeryAmount", StationeryAmount);
    f.Real("RobesRelief", RobesRelief);
    f.Real("RobesAmount", RobesAmount);
    f.Real("SecretarialRelief", SecretarialRelief);
    f.Real("SecretarialAmount", SecretarialAmount);
    f.Real("OtherExpensesRelief", OtherExpensesRelief);
    f.Real("OtherExpensesAmount", OtherExpensesAmount);
    f.Real("ServiceBenefitCap", ServiceBenefitCap);
}

void TMORExpenses::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    const char* head = "%-50s %15s %15s";
    w.Heading("EXPENSES", 8, '=');
    w.Blank();
    w.Fmt(head, "", "Tax relief", "Amount");
    w.Fmt(head, "", "claimed", "received");
    w.Fmt(head, "", "----------", "--------");
    // The relief goes in the first amount column and the sum received in the second, to match the
    // heads above. The income section uses the same helper with the amount first and the tax
    // second, so rows cannot be copied between the two without checking the order.
    ExportTwoAmountRow(w, "Rent", RentTaxRelief, RentAmount);
    ExportTwoAmountRow(w, "Maintenance etc of vicarage/manse", MaintenanceTaxRelief, MaintenanceAmount);
    ExportTwoAmountRow(w, "Travelling and capital allowances", TravellingCapAllTaxRelief, TravellingCapAllAmount);
    ExportTwoAmountRow(w, "Books", BooksRelief, BooksAmount);
    ExportTwoAmountRow(w, "Stationery, postage and telephone", StationeryRelief, StationeryAmount);
    ExportTwoAmountRow(w, "Robes and expenses of divine service", RobesRelief, RobesAmount);
    ExportTwoAmountRow(w, "Secretarial", SecretarialRelief, SecretarialAmount);
    ExportTwoAmountRow(w, "Other expenses", OtherExpensesRelief, OtherExpensesAmount);
    // The cap is a single figure, so it has a format of its own: the label padded to 65 places and
    // the value right-aligned in 12, where 250 prints as "      250.00".
    w.Fmt("%-65s %12.2f", "Service benefit cap", ServiceBenefitCap);
}

// ----------------------------------------------------------------- TMORLumpSums

void TMORLumpSums::Clear() {
    ClearFields();
    Header = "[MORLumpSums]";
}

// The lump sum fields are not listed in this class's methods. Both this and ExportText hand the
// whole object to a shared helper, so a field added to the class alone would be neither described
// nor printed.
void TMORLumpSums::DescribeFields(TFieldVisitor& f) { DescribeLumpSumAmounts(f, *this, Opts()); }

void TMORLumpSums::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("LUMP SUMS", 9, '-');
    w.Blank();
    ExportLumpSumLines(w, *this);
}

// --------------------------------------------------------- TMinistersOfReligion

void TMinistersOfReligion::Clear() { Header = "[MinistersOfReligion]"; }

// The sections are nested objects, described in the order in which they are exported. Clear above
// sets only this block's header and does not reach into them, so a reset of the whole has to clear
// each section too.
void TMinistersOfReligion::DescribeFields(TFieldVisitor& f) {
    f.Object(MORIncome);
    f.Object(MORBenefits);
    f.Object(MORExpenses);
    f.Object(MORLumpSums);
}

void TMinistersOfReligion::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("MINISTER OF RELIGION DETAILS", 28, '=');
    w.Blank();
    // No section is tested for content, so all four are called on to print even when nothing was
    // entered. The order of the calls is the order in the text, as they share F.
    MORIncome.ExportText(F);
    MORBenefits.ExportText(F);
    MORExpenses.ExportText(F);
    MORLumpSums.ExportText(F);
}
