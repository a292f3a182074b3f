/*
 * Implements the outgoings section, from the single lender or loan up to the block that joins all
 * the parts. Reading and saving rest on DescribeFields, which passes the fields to a visitor in a
 * fixed order; the mortgage block then adjusts its lenders in AfterRead. The text export runs top
 * down: the section prints its heading and calls each part in turn, handing on the same text
 * writer, so the order of the calls is the order of the output. Totals are printed as held and are
 * not added up during export.
 */
#include "model/Outgoings.h"

#include "model/ExportWriter.h"

// --------------------------------------------------------------- mortgages

void TOutLender::Clear() {
    ClearFields();
    Header = "[Lender]";
}

void TOutLender::DescribeFields(TFieldVisitor& f) {
    f.Short("Lender", Lender);
    f.Int("Annuity", Annuity);
    f.Real("InterestPaid", InterestPaid);
}

void TOutMortgage::Clear() {
    ClearFields();
    Header = "[Mortgages]";
}

void TOutMortgage::DescribeFields(TFieldVisitor& f) {
    // The lenders come before the two totals, and the totals carry a version mark. AfterRead
    // supplies values for them when the file is older than version 5.
    f.Int("ChangeElection", ChangeElection);
    f.List(LenderList);
    f.Real("TotalMainHome", TotalMainHome, Since(5));
    f.Real("TotalAnnuity", TotalAnnuity, Since(5));
}

// Takes the annuity loans out of the list while keeping their interest. In a version 4 file with
// lenders of 500 (Annuity 0), 120 (Annuity 1) and 30 (Annuity 2), TotalAnnuity becomes 150 and
// only the first lender stays. From version 5 on the total read from the file stands, and the
// lenders are removed without being added to it again.
void TOutMortgage::AfterRead(TReadContext& ctx) {
    if (ctx.Version < 5) {
        // Both totals are zeroed first because the sum below adds to what is there, and a block
        // that is read into twice would otherwise count its old total as well. TotalMainHome is
        // not rebuilt and stays 0 for these files.
        TotalMainHome = 0;
        TotalAnnuity = 0;
        // This sum has to run before the removal below, since the interest of an annuity lender is
        // gone once it is deleted.
        for (const auto& l : LenderList)
            if (l->Annuity > 0) TotalAnnuity += l->InterestPaid;
    }
    // Runs from the last lender to the first so that a deletion moves only items already looked
    // at. Going upwards, deleting index 1 would bring the old index 2 into its place and the loop
    // would step over it. An empty list starts at -1 and skips the loop.
    for (int i = LenderList.Count() - 1; i >= 0; --i)
        if (LenderList[i]->Annuity > 0) LenderList.Delete(i);
    // A list emptied here would be saved as a count the reader refuses:
    // keep one fresh lender, and name the first lender current.
    if (LenderList.Count() == 0) LenderList.AddNew();
    LenderList.CurrentIndex = 0;
}

// After a read the table holds no annuity lenders, so their interest shows only in the single
// amount below it. ChangeElection and TotalMainHome are not printed.
void TOutMortgage::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("MORTGAGES DETAILS", 17, '-');
    w.Blank();
    w.Fmt("%-32s %-13s", "Lender", "Interest paid");
    w.Fmt("%-32s %-13s", std::string(6, '-'), std::string(13, '-'));
    for (const auto& l : LenderList) w.Fmt("%-32s %13.2f", l->Lender, l->InterestPaid);
    w.Blank();
    w.Amount("Mortgage to buy an annuity (not covered by MIRAS): ", TotalAnnuity);
    w.Blank();
}

// ------------------------------------------------------------------- loans

void TOutLoan::Clear() {
    ClearFields();
    Header = "[Loan]";
}

void TOutLoan::DescribeFields(TFieldVisitor& f) {
    f.Short("Name", Name);
    f.Short("Purpose", Purpose);
    f.Real("InterestPaid", InterestPaid);
}

// TotalInterest is the stored figure and need not agree with the rows: loans of 100 and 50 with a
// stored total of 120 print 120.
void TOutLoanList::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("LOANS DETAILS", 13, '-');
    w.Blank();
    w.Fmt("%-32s %-32s %-13s", "Lender", "Purpose", "Interest paid");
    w.Fmt("%-32s %-32s %-13s", std::string(6, '-'), std::string(7, '-'), std::string(13, '-'));
    // The three columns and their two separating spaces make a line of 79 characters, unless a
    // name or purpose is longer than 32 and widens it.
    for (const auto& l : *this) w.Fmt("%-32s %-32s %13.2f", l->Name, l->Purpose, l->InterestPaid);
    w.Blank();
    w.Amount("Total interest paid: ", TotalInterest);
    w.Blank();
}

// ---------------------------------------------------------------- pensions

void TOutPersonalPension::Clear() {
    ClearFields();
    Header = "[Personal Pension]";
}

void TOutPersonalPension::DescribeFields(TFieldVisitor& f) {
    f.Short("Provider", Provider);
    f.Short("Reference", Reference);
    f.Real("Payments", Payments);
}

// Serves both the self-employed and the employee list, so this heading appears twice in a pension
// export, each time under the owner's heading. It is printed for an empty list as well.
void TOutPersonalPensionList::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("PERSONAL PENSION DETAILS", 24, '-');
    w.Blank();
    w.Fmt("%-32s %-32s %-13s", "Provider", "Reference", "Payments");
    w.Fmt("%-32s %-32s %-13s", std::string(8, '-'), std::string(9, '-'), std::string(8, '-'));
    for (const auto& p : *this) w.Fmt("%-32s %-32s %13.2f", p->Provider, p->Reference, p->Payments);
    w.Blank();
}

void TOutPension::Clear() {
    ClearFields();
    Header = "[Pension Contributions]";
}

// The retirement annuities are four amounts with no list, while the SE and EC groups each put
// their list ahead of their four amounts. Keep the groups whole, as the visitor sees them in this
// sequence.
void TOutPension::DescribeFields(TFieldVisitor& f) {
    f.Real("RAPaymentsMade", RAPaymentsMade);
    f.Real("RAPaymentsUsed", RAPaymentsUsed);
    f.Real("RAPaymentsCarriedBack", RAPaymentsCarriedBack);
    f.Real("RAPaymentsBroughtBack", RAPaymentsBroughtBack);
    f.List(SEPersonalPensions);
    f.Real("SEPaymentsMade", SEPaymentsMade);
    f.Real("SEPaymentsUsed", SEPaymentsUsed);
    f.Real("SEPaymentsCarriedBack", SEPaymentsCarriedBack);
    f.Real("SEPaymentsBroughtBack", SEPaymentsBroughtBack);
    f.List(ECPersonalPensions);
    f.Real("ECPaymentsMade", ECPaymentsMade);
    f.Real("ECPaymentsUsed", ECPaymentsUsed);
    f.Real("ECPaymentsCarriedBack", ECPaymentsCarriedBack);
    f.Real("ECPaymentsBroughtBack", ECPaymentsBroughtBack);
    f.Real("AmountNotDeducted", AmountNotDeducted);
    f.Real("FSAVCGross", FSAVCGross);
}

namespace {

// The four lines of payments made, used, carried back and brought back.
void PaymentLines(TExportWriter& w, double made, double used, double carriedBack, double broughtBack) {
    // All four amounts are doubles, so the compiler will not notice two of them swapped in a call.
    // Callers pass them in the order made, used, carried back, brought back.
    w.Amount("Payments made in 1997-1998              : ", made);
    w.Amount("1997-1998 payments used in earlier year : ", used);
    w.Amount("1997-1998 payments to be carried back   : ", carriedBack);
    w.Amount("Payments brought back from 1998-1998    : ", broughtBack);
}

}  // namespace

void TOutPension::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("PENSION CONTRIBUTIONS DETAILS", 29, '-');
    w.Blank();
    w.Heading("Retirement annuities", 20, '-');
    PaymentLines(w, RAPaymentsMade, RAPaymentsUsed, RAPaymentsCarriedBack, RAPaymentsBroughtBack);
    w.Blank();
    w.Heading("Self-employed contributions", 27, '-');
    // The list sets up its own writer over the same F, so its table lands between this heading and
    // the payment lines purely through the order of the calls.
    SEPersonalPensions.ExportText(F);
    PaymentLines(w, SEPaymentsMade, SEPaymentsUsed, SEPaymentsCarriedBack, SEPaymentsBroughtBack);
    w.Blank();
    w.Heading("Employee contributions", 22, '-');
    ECPersonalPensions.ExportText(F);
    PaymentLines(w, ECPaymentsMade, ECPaymentsUsed, ECPaymentsCarriedBack, ECPaymentsBroughtBack);
    w.Blank();
    w.Line("Amount of contributions to employer's");
    w.Amount("schemes not deducted at source         : ", AmountNotDeducted);
    // FSAVCGross holds the amount actually paid, whatever its name suggests, so it goes under the
    // net label with no conversion.
    w.Amount("Net amount of FSAVCs paid in 1997-1998 : ", FSAVCGross);
    w.Blank();
}

// ------------------------------------------------------------- maintenance

void TOutMaintenanceItem::Clear() {
    ClearFields();
    Header = "[Maintenance Payment]";
}

// The StoredAmount fields and StoredDate take part here although the export does not print them.
// Leaving one out would drop its value when the file is saved and change the sequence of the
// fields around it.
void TOutMaintenanceItem::DescribeFields(TFieldVisitor& f) {
    f.Int("OptedForNewRules", OptedForNewRules);
    f.ShortDate("CurrentOrderDate", CurrentOrderDate, 1);
    f.ShortDate("PreviousOrderDate", PreviousOrderDate, 1);
    f.Real("StoredAmount1", StoredAmount1);
    f.Short("PersonReceivingPayment", PersonReceivingPayment);
    f.Int("ExSpouseRemarried", ExSpouseRemarried);
    f.ShortDate("StoredDate", StoredDate, 1);
    f.Real("NewRulesPaidToExSpouse", NewRulesPaidToExSpouse);
    f.Real("StoredAmount2", StoredAmount2);
    f.Real("NewRulesPaidToDSS", NewRulesPaidToDSS);
    f.Real("OldRulesPaidToExSpouse", OldRulesPaidToExSpouse);
    f.Real("OldRulesPaidToChildren", OldRulesPaidToChildren);
    f.Real("StoredAmount3", StoredAmount3);
    f.Real("OldRulesPaidToExSpouse1988", OldRulesPaidToExSpouse1988);
    f.Real("OldRulesPaidToChildren1988", OldRulesPaidToChildren1988);
    f.Real("StoredAmount4", StoredAmount4);
}

void TOutMaintenanceItem::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    // The three labelled texts are joined as short strings: cut at 255.
    w.ShortLine("Date of current order      : " + CurrentOrderDate);
    if (OptedForNewRules == 1) w.Line("Opted to switch to new rules");
    w.ShortLine("Date of previous order     : " + PreviousOrderDate);
    // The label takes 29 of the 255 characters, which leaves 226 for the name. A name of 230
    // characters would lose its last four.
    w.ShortLine("Person receiving payment   : " + PersonReceivingPayment);
    if (ExSpouseRemarried == 1) w.Line("Ex-spouse remarried");
    w.Blank();
    // Both rule blocks are printed for each item, whatever OptedForNewRules says; amounts are not
    // filtered by the choice made.
    w.Line("NEW RULES - POST-MARCH 1988 ORDERS");
    w.Amount("Paid to ex-spouse                 : ", NewRulesPaidToExSpouse);
    w.Amount("Paid to DSS                       : ", NewRulesPaidToDSS);
    w.Blank();
    w.Line("OLD RULES - PRE-MARCH 1988 ORDERS");
    w.Amount("Paid to ex-spouse this year       : ", OldRulesPaidToExSpouse);
    w.Amount("Paid direct to children this year : ", OldRulesPaidToChildren);
    w.Amount("Paid to ex-spouse 1988-1989       : ", OldRulesPaidToExSpouse1988);
    w.Amount("Paid direct to children 1988-1989 : ", OldRulesPaidToChildren1988);
    w.Blank();
}

void TOutMaintenance::Clear() {
    ClearFields();
    Header = "[Maintenance Payments]";
}

void TOutMaintenance::DescribeFields(TFieldVisitor& f) { f.List(MaintenanceItems); }

void TOutMaintenance::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("MAINTENANCE PAYMENT DETAILS", 27, '-');
    w.Blank();
    // Each item ends with a blank line of its own, so none is added between them. With no items
    // only the heading and one blank line remain.
    for (const auto& item : MaintenanceItems) item->ExportText(F);
}

// ----------------------------------------------------------------- section

void TOutgoings::Clear() {
    // When the constructor gets here the members have already been built, and the mortgage,
    // pension, maintenance and other blocks have set their own headers.
    ClearFields();
    Header = "[Outgoings]";
}

void TOutgoings::DescribeFields(TFieldVisitor& f) {
    f.Object(Mortgages);
    // LoanList is a list held directly by the section, with no block around it, so it goes through
    // List while its neighbours go through Object.
    f.List(LoanList);
    f.Object(PensionContributions);
    f.Object(MaintenancePayments);
    f.Object(OtherOutgoings);
}

void TOutgoings::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("RELIEFS DETAILS", 15, '-');
    w.Blank();
    Mortgages.ExportText(F);
    LoanList.ExportText(F);
    PensionContributions.ExportText(F);
    MaintenancePayments.ExportText(F);
    OtherOutgoings.ExportText(F);
}

// The item lists of this file are instantiated here once, not in every file that uses them.
template class TItemList<TOutLender>;
// These pair with the extern template declarations in the header; an item type that has the
// declaration but no line here can fail at link time.
template class TItemList<TOutLoan>;
template class TItemList<TOutPersonalPension>;
template class TItemList<TOutMaintenanceItem>;
