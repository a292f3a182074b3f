/*
 * Names the fields of a job's expenses, lump sums and work-abroad blocks for a field visitor, and
 * prints those three blocks as text. The DescribeFields methods list fields in file order under
 * their stored names, so moving or renaming an entry changes the format. Clear puts back the
 * section header and the defaults. The ExportText methods wrap the given text writer in a
 * TExportWriter and write headings and rows through it, straight to the same output.
 */
#include "model/Expenses.h"

#include "model/ExportWriter.h"

// ------------------------------------------------------------------ TSubExpense

void TSubExpense::Clear() {
    ClearFields();
    Header = "[SubExpense]";
    // Ten characters, so a blank date is as wide as a full one. Set after ClearFields, so that the
    // general reset cannot replace it.
    SubExpDate = "  /  /    ";
}

void TSubExpense::DescribeFields(TFieldVisitor& f) {
    f.Int("SubExpID", SubExpID);
    f.Short("SubExpDescription", SubExpDescription);
    f.Date("SubExpDate", SubExpDate, 20);
    f.Real("SubExpAmount", SubExpAmount);
}

// -------------------------------------------------------------------- TExpenses

void TExpenses::Clear() {
    ClearFields();
    Header = "[Expenses]";
}

// The fourteen amounts under Since(6) stand after all the older fields, so a version 5 block ends
// with the sub-expense list.
void TExpenses::DescribeFields(TFieldVisitor& f) {
    f.Real("TravelAndSubsistence", TravelAndSubsistence);
    f.Real("FixedDeductions", FixedDeductions);
    f.Real("ProfessionalFees", ProfessionalFees);
    f.Real("OtherExpenses", OtherExpenses);
    f.Int("HomeToWorkIncluded", HomeToWorkIncluded);
    f.Real("BalancingCharges", BalancingCharges);
    f.Real("TotalExpensesReceived", TotalExpensesReceived);
    f.List(SubExpenseList);
    f.Real("TRUseOfOwnCarForWork", TRUseOfOwnCarForWork, Since(6));
    f.Real("TAUseOfOwnCarForWork", TAUseOfOwnCarForWork, Since(6));
    f.Real("TROtherTravelExpenses", TROtherTravelExpenses, Since(6));
    f.Real("TAOtherTravelExpenses", TAOtherTravelExpenses, Since(6));
    f.Real("TRHotelExpenses", TRHotelExpenses, Since(6));
    f.Real("TAHotelExpenses", TAHotelExpenses, Since(6));
    f.Real("TRPhoneExpenses", TRPhoneExpenses, Since(6));
    f.Real("TAPhoneExpenses", TAPhoneExpenses, Since(6));
    f.Real("TROtherExpenses", TROtherExpenses, Since(6));
    f.Real("TAOtherExpenses", TAOtherExpenses, Since(6));
    f.Real("TRProfessionalFees", TRProfessionalFees, Since(6));
    f.Real("TAProfessionalFees", TAProfessionalFees, Since(6));
    f.Real("TRFixedDeductions", TRFixedDeductions, Since(6));
    f.Real("TAExpenseAllowances", TAExpenseAllowances, Since(6));
}

// Prints only the version 6 amounts; of the older fields, HomeToWorkIncluded alone has an effect,
// and only when it is exactly 1.
void TExpenses::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("EXPENSES DETAILS", 16, '-');
    w.Blank();
    ExportTwoAmountRow(w, "Use of own car for work", TRUseOfOwnCarForWork, TAUseOfOwnCarForWork);
    ExportTwoAmountRow(w, "Other travel expenses  ", TROtherTravelExpenses, TAOtherTravelExpenses);
    ExportTwoAmountRow(w, "Hotel and meal expenses", TRHotelExpenses, TAHotelExpenses);
    ExportTwoAmountRow(w, "Phone expenses         ", TRPhoneExpenses, TAPhoneExpenses);
    ExportTwoAmountRow(w, "Other expenses         ", TROtherExpenses, TAOtherExpenses);
    ExportTwoAmountRow(w, "Professional fees/subs ", TRProfessionalFees, TAProfessionalFees);
    ExportOneAmountRow(w, "Fixed deductions for expenses", TRFixedDeductions);
    // There is no relief figure here, so the label fills 65 columns and the amount starts at
    // column 67, under the received amounts, which span columns 65 to 76.
    w.Fmt("%-65s %-12.2f", "Expense allowances", TAExpenseAllowances);
    if (HomeToWorkIncluded == 1) w.Line(" Travel and subsistence expenses include travelling from home to work");
    w.Blank();
}

// -------------------------------------------------------------------- TLumpSums

void TLumpSums::Clear() {
    ClearFields();
    Header = "[Lump Sum]";
}

// The gate reaches ExemptionPortion only; the other eight amounts are described for every version.
void TLumpSums::DescribeFields(TFieldVisitor& f) { DescribeLumpSumAmounts(f, *this, Since(6)); }

void TLumpSums::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("LUMP SUMS DETAILS", 17, '-');
    w.Blank();
    ExportLumpSumLines(w, *this);
}

// ------------------------------------------------------------------ TDatePeriod

void TDatePeriod::Clear() {
    ClearFields();
    Header = "[Date Period]";
    // DateID is not among the described fields, so it is reset by hand.
    DateID = 0;
}

void TDatePeriod::DescribeFields(TFieldVisitor& f) {
    f.Text("DateFrom", DateFrom);
    f.Text("DateTo", DateTo);
}

void TDatePeriod::WriteXML(TXMLObject* Parent) {
    TBlock::WriteXML(Parent);
    XMLNode->AddChildWithValue("DateID", std::to_string(DateID));
    // The base call must come first, as it supplies XMLNode. With DateFrom and DateTo written,
    // DateID is appended as child 2 and Move(2, 0) brings it to the front.
    XMLNode->Children.Move(XMLNode->Children.Count() - 1, 0);
}

// ------------------------------------------------------------------ TWorkAbroad

void TWorkAbroad::Clear() {
    // Assigns field by field without ClearFields. A caller that reuses the block must empty
    // Address and DatePeriodList itself.
    Header = "[Work Abroad]";
    ID = 0;
    Occupation.clear();
    ForeignEarningsDeduction = 0;
    ForeignEarningsNotTaxable = 0;
    ForeignTaxCreditNotClaimed = 0;
}

void TWorkAbroad::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Short("Occupation", Occupation);
    f.Memo("Address", Address);
    f.Real("ForeignEarningsDeduction", ForeignEarningsDeduction);
    f.Real("ForeignEarningsNotTaxable", ForeignEarningsNotTaxable);
    f.Real("ForeignTaxCreditNotClaimed", ForeignTaxCreditNotClaimed);
    f.List(DatePeriodList);
}

void TWorkAbroad::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("WORK ABROAD DETAILS", 19, '-');
    // The 255-character cut counts the 15-character label, so at most 240 characters of the
    // occupation are printed.
    w.ShortLine("Occupation   : " + Occupation);
    // The indent of 15 equals the label's length, which lines up the further address lines.
    w.Lines("Address      : ", Address, 15);
    w.Amount("Foreign earnings deduction          : ", ForeignEarningsDeduction);
    w.Amount("Foreign earnings not taxable in UK  : ", ForeignEarningsNotTaxable);
    w.Amount("Foreign tax (tax credit not claimed): ", ForeignTaxCreditNotClaimed);
    w.Blank();
    w.Line("From        To");
    w.Line("----------  ----------");
    // A period without a start date is skipped, even if it has an end date.
    for (const auto& p : DatePeriodList)
        if (!p->DateFrom.empty()) w.Line(p->DateFrom + "  " + p->DateTo);
}

// The item lists of this file are instantiated here once, not in every file that uses them.
template class TItemList<TSubExpense>;
template class TItemList<TDatePeriod>;
