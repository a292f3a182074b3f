/*
 * Resets, describes and prints gains on life insurance policies and void insurance ISAs. Three
 * small record types hold the rows, and TLifeInsurance gathers their lists together with the
 * section-level amounts. DescribeFields sets the names, file order and starting versions, while
 * the text export lays the same lists out as fixed-width tables.
 */
#include "model/LifeInsurance.h"

#include "model/ExportWriter.h"

void TLifeInsuranceGain::Clear() {
    ClearFields();
    Header = "[Life Insurance Gain]";
}

// NotionalTax is described here but has no column in the text export; it is also what sets this
// record apart from the one without notional tax.
void TLifeInsuranceGain::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Short("Policy", Policy);
    f.Real("Gain", Gain);
    f.Real("NotionalTax", NotionalTax);
    f.Int("Duration", Duration);
}

void TLifeInsuranceGainNoTax::Clear() {
    ClearFields();
    Header = "[Life Insurance Gain No Tax]";
}

void TLifeInsuranceGainNoTax::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Short("Policy", Policy);
    f.Real("Gain", Gain);
    f.Int("Duration", Duration);
}

void TLifeInsuranceISA::Clear() {
    ClearFields();
    Header = "[Life Insurance ISA]";
}

void TLifeInsuranceISA::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Real("ISAGainAmount", ISAGainAmount);
    f.Real("ISAGainTaxDeducted", ISAGainTaxDeducted);
    f.Short("ISAPolicy", ISAPolicy);
    f.Int("ISAGainNumYears", ISAGainNumYears);
}

void TLifeInsurance::Clear() {
    ClearFields();
    Header = "[Life Insurance]";
}

void TLifeInsurance::DescribeFields(TFieldVisitor& f) {
    f.List(LifeInsuranceGains);
    f.List(LifeInsuranceGainsNoTax);
    f.Real("DeficiencyRelief", DeficiencyRelief);
    f.Real("ISAGainAmount", ISAGainAmount, Since(6));
    f.Real("ISAGainTaxDeducted", ISAGainTaxDeducted, Since(6));
    // The options are chained, so the field has both a starting version and the XML amount format.
    // ISAGainNumYears in the list rows is described without that format.
    f.Int("ISAGainNumYears", ISAGainNumYears, Since(6).MoneyXml());
    // Starts one version after the three single ISA values above and is kept apart from them;
    // neither is filled from the other here.
    f.List(LifeInsuranceISAs, Since(7));
}

// The headings of the three tables are written even when a list is empty. The void-ISA table takes
// its rows from the list alone, not from the section-level ISA values.
void TLifeInsurance::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("LIFE INSURANCE DETAILS", 22, '-');
    w.Blank();
    w.Amount("Amount of deficiency relief : ", DeficiencyRelief);
    w.Blank();

    w.Heading("LIFE INSURANCE GAINS WITH NOTIONAL TAX", 38, '-');
    w.Blank();
    w.Fmt("%-32s %-8s %-8s", "Policy", "Gain", "Duration");
    w.Fmt("%-32s %-8s %-8s", "------", "----", "--------");
    // The widths pad but do not cut: a policy name of 40 characters pushes its two figures 8
    // columns to the right. A gain of 1234.5 prints as 1234.50 with one blank before it.
    for (const auto& g : LifeInsuranceGains) w.Fmt("%-32s %8.2f %8d", g->Policy, g->Gain, g->Duration);
    w.Blank();

    w.Heading("LIFE INSURANCE GAINS WITHOUT NOTIONAL TAX", 41, '-');
    w.Blank();
    w.Fmt("%-32s %-8s %-8s", "Policy", "Gain", "Duration");
    w.Fmt("%-32s %-8s %-8s", "------", "----", "--------");
    for (const auto& g : LifeInsuranceGainsNoTax) w.Fmt("%-32s %8.2f %8d", g->Policy, g->Gain, g->Duration);
    w.Blank();

    w.Heading("GAINS ON INSURANCE ISAs WHICH HAVE BECOME VOID", 46, '-');
    w.Blank();
    // "Tax deducted" overflows its column of 8, so "Duration" stands four
    // columns right of its values.
    w.Fmt("%-32s %-8s %-8s %-8s", "Policy", "Gain", "Tax deducted", "Duration");
    // Twelve dashes match the length of "Tax deducted", which keeps the last underline below
    // "Duration".
    w.Fmt("%-32s %-8s %-8s %-8s", "------", "----", std::string(12, '-'), "--------");
    for (const auto& i : LifeInsuranceISAs)
        w.Fmt("%-32s %8.2f %8.2f %8d", i->ISAPolicy, i->ISAGainAmount, i->ISAGainTaxDeducted, i->ISAGainNumYears);
    w.Blank();
}

// The item lists of this file are instantiated here once, not in every file that uses them.
template class TItemList<TLifeInsuranceGain>;
// Answers the extern template declaration in the header; without it, code using this list could
// find no definition when linking.
template class TItemList<TLifeInsuranceGainNoTax>;
template class TItemList<TLifeInsuranceISA>;
