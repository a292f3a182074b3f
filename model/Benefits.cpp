/*
 * Describes the state benefits and pensions of a return to field visitors and writes them as text
 * tables. Each block lists its fields once in DescribeFields, in file order, and a visitor decides
 * what is done with them. The text export is separate code that picks its own fields and labels,
 * so a new field has to be added there by hand if it is to be printed.
 */
#include "model/Benefits.h"

#include "model/ExportWriter.h"

// -------------------------------------------------------------------- TBenefits

void TBenefits::Clear() {
    // Also runs from the constructor, where a virtual call reaches this class's own version, so a
    // new block has its header before any caller sees it.
    ClearFields();
    Header = "[Benefits]";
}

void TBenefits::DescribeFields(TFieldVisitor& f) {
    f.Text("BenefitOffice", BenefitOffice);
    f.Real("Unemployment", Unemployment);
    f.Real("JobSeekers", JobSeekers);
    f.Real("TaxableIncomeSupport", TaxableIncomeSupport);
    f.Real("WidowedMotherAllowance", WidowedMotherAllowance);
    f.Real("InvalidCareAllowance", InvalidCareAllowance);
    f.Real("SSP_SMP", SSP_SMP);
    f.Real("IncGross", IncGross);
    f.Real("TaxDeducted", TaxDeducted);
    // Stands last in the file order because it came with version 8; XmlOrder moves it up beside
    // WidowedMotherAllowance.
    f.Real("BereavementAllowance", BereavementAllowance, Since(8));
}

// Names the same ten fields as DescribeFields, spelled alike, so a renamed field must be changed
// in both. The list is static, which keeps the returned pointer valid after the call.
const std::vector<std::string>* TBenefits::XmlOrder() const {
    static const std::vector<std::string> order = {
        "BenefitOffice", "Unemployment", "JobSeekers", "TaxableIncomeSupport", "WidowedMotherAllowance",
        "BereavementAllowance", "InvalidCareAllowance", "SSP_SMP", "IncGross", "TaxDeducted"};
    return &order;
}

void TBenefits::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    // The number equals the length of the title, here 8 + 1 + 7 = 16, and has to follow any
    // rewording. The other headings keep the same rule.
    w.Heading("BENEFITS DETAILS", 16, '-');
    w.Blank();
    w.Amount("Jobseekers' allowance     : ", JobSeekers);
    w.Amount("Widowed mothers'/parent's allowance: ", WidowedMotherAllowance);
    w.Amount("Bereavement allowance     : ", BereavementAllowance);
    w.Amount("Invalid care allowance    : ", InvalidCareAllowance);
    w.Amount("SSP and SMP paid by DSS   : ", SSP_SMP);
    w.Blank();
    w.Heading("Taxable incapacity benefit", 26, '-');
    w.Amount("Gross taxable amount      : ", IncGross);
    w.Amount("Tax deducted              : ", TaxDeducted);
    w.Blank();
}

// -------------------------------------------------------------- TCurrentPension

void TCurrentPension::Clear() {
    ClearFields();
    Header = "[Current Pension]";
}

void TCurrentPension::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Short("NameOfPayer", NameOfPayer);
    f.Text("AddressOfPayer", AddressOfPayer);
    f.Int("Foreign", Foreign);
    f.Real("GrossAmount", GrossAmount);
    f.Real("TaxDeducted", TaxDeducted);
    f.Real("NetAmount", NetAmount);
    f.Real("ExemptAmount", ExemptAmount);
}

// -------------------------------------------------------------------- TPensions

void TPensions::Clear() {
    ClearFields();
    Header = "[Pension]";
}

void TPensions::DescribeFields(TFieldVisitor& f) {
    f.Real("StatePension", StatePension);
    f.Real("WidowsPension", WidowsPension);
    f.Real("IDBPension", IDBPension);
    f.Real("RefundNet", RefundNet);
    f.Real("RefundNotionalTax", RefundNotionalTax);
    f.Real("CarriedAmount1", CarriedAmount1, Opts().NoXml());
    f.Real("CarriedAmount2", CarriedAmount2, Opts().NoXml());
    f.Real("Exemption", Exemption);
    f.List(CurrentPensionList);
}

void TPensions::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("PENSION INCOME DETAILS", 22, '-');
    w.Blank();
    w.Amount("State retirment pension          : ", StatePension);
    w.Amount("Widow's pensions                 : ", WidowsPension);
    w.Amount("Industrial death benefit pension : ", IDBPension);
    w.Blank();
    w.Heading("Refunds of surplus additional voluntary contributions", 53, '-');
    w.Amount("Amount received     : ", RefundNet);
    w.Amount("Notional tax        : ", RefundNotionalTax);
    w.Blank();
    w.Heading("OTHER PENSIONS AND RETIREMENT ANNUITIES DETAILS", 47, '-');
    w.Blank();
    // "Net amount" and "Tax deducted" fill their 10 and 12 characters exactly, so these
    // left-aligned headings end where the right-aligned amounts below them end.
    w.Fmt("%-15s %-10s %-12s", "Name of payer", "Net amount", "Tax deducted");
    w.Fmt("%-15s %-10s %-12s", "-------------", "----------", "------------");
    // Every pension, also one without a name; a long name pushes the amounts right.
    for (const auto& p : CurrentPensionList) w.Fmt("%-15s %10.2f %12.2f", p->NameOfPayer, p->NetAmount, p->TaxDeducted);
    w.Blank();
    w.Amount("Exemption/deduction : ", Exemption);
    w.Blank();
}

// The item lists of this file are instantiated here once, not in every file that uses them.
template class TItemList<TCurrentPension>;
