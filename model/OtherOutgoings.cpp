/*
 * Holds the behaviour of the remaining reliefs blocks: covenants, Gift Aid, training, venture
 * capital trusts and the single amounts. Each block does its work through two methods: Clear
 * resets it and sets its header, and DescribeFields hands the fields by name to whatever visitor
 * is passed in. TOutOther owns the lists and is the one block here with a text export, which reads
 * the items directly instead of asking them to print themselves. Since the constructors call
 * Clear, a block has its header from the moment it exists.
 */
#include "model/OtherOutgoings.h"

#include "model/ExportWriter.h"

void TOutCovenant::Clear() {
    ClearFields();
    Header = "[Covenant]";
}

// A visitor meets the fields in the order of these calls, so moving a line changes the sequence
// for every visitor. The quoted name is separate from the member name, and renaming the member
// alone leaves it as it was.
void TOutCovenant::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Short("Name", Name);
    f.Real("NetAmount", NetAmount);
}

void TOutGiftAidDonation::Clear() {
    ClearFields();
    Header = "[Gift Aid Donation]";
}

void TOutGiftAidDonation::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Short("Name", Name);
    f.Real("NetAmount", NetAmount);
    // The Since(8) mark ties this flag to files from version 8 on. A field added later needs its
    // own mark, or it would count as part of the older layouts too.
    f.Int("OneOffPayment", OneOffPayment, Since(8));
}

void TOutTraining::Clear() {
    ClearFields();
    Header = "[Vocational Training]";
}

void TOutTraining::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Short("Name", Name);
    f.Real("Amount", Amount);
}

void TOutVentureCapitalTrust::Clear() {
    ClearFields();
    // TOutTraining sets the same text, so Header alone cannot tell the two block types apart.
    Header = "[Vocational Training]";
}

void TOutVentureCapitalTrust::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Short("Name", Name);
    f.ShortDate("DateIssued", DateIssued, 1);
    f.Real("Amount", Amount);
}

void TOutVentureCapitalTrusts::Clear() {
    ClearFields();
    Header = "[Venture Capital Trusts]";
}

void TOutVentureCapitalTrusts::DescribeFields(TFieldVisitor& f) {
    f.Int("ClaimedRelief", ClaimedRelief);
    f.List(VentureCapitalTrustList);
}

void TOutOther::Clear() {
    ClearFields();
    Header = "[Other Outgoings]";
}

// The trusts go in through Object and not List because their list is wrapped in a block that also
// carries ClaimedRelief.
void TOutOther::DescribeFields(TFieldVisitor& f) {
    f.List(CovenantList);
    f.List(GiftAidDonationList);
    f.List(TrainingList);
    f.Object(VentureCapitalTrusts);
    f.Real("ExpensesCeased", ExpensesCeased);
    f.Real("LossSecurity", LossSecurity);
    f.Real("Schemes", Schemes);
    f.Real("EnterpriseAmount", EnterpriseAmount);
    f.Real("TotalCovenants", TotalCovenants);
    f.Real("TotalGiftAid", TotalGiftAid);
    f.Real("TotalVentureCapitalTrust", TotalVentureCapitalTrust);
    f.Real("TotalTraining", TotalTraining);
    f.Real("GiftsOfQualifyingInvestmentsReliefClaimed", GiftsOfQualifyingInvestmentsReliefClaimed, Since(7));
    f.Real("QualifyingMaintenancePayments", QualifyingMaintenancePayments, Since(7));
    f.Real("QualifyingAnnuityPayments", QualifyingAnnuityPayments, Since(7));
    f.Real("QualifyingDistributionsOnRedemption", QualifyingDistributionsOnRedemption, Since(7));
    f.Real("CompulsoryPaymentsToEmployerForDeathBenefits", CompulsoryPaymentsToEmployerForDeathBenefits, Since(7));
    f.Real("OneOffCharitablePaymentsIncluded", OneOffCharitablePaymentsIncluded, Since(8));
}

// Prints the three direct lists, the trusts and four single amounts. The stored totals, the
// amounts from versions 7 and 8 and the one-off flag of a donation are not printed, so the text
// cannot serve to rebuild the section.
void TOutOther::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    // The number equals the length of the title, 21 characters here, and each heading below
    // follows the same rule. A reworded title needs a new number.
    w.Heading("OTHER RELIEFS DETAILS", 21, '-');
    w.Blank();

    w.Heading("Charitable covenants or annuities", 33, '-');
    w.Blank();
    w.Fmt("%-32s %-11s", "Name of charity", "Amount paid");
    w.Fmt("%-32s %-11s", std::string(15, '-'), std::string(11, '-'));
    // The widths are minimums: a name under 32 characters is padded, a longer one pushes its
    // amount to the right. An amount of 1234.5 prints as 1234.50 with four spaces before it. An
    // empty list leaves just the titles.
    for (const auto& c : CovenantList) w.Fmt("%-32s %11.2f", c->Name, c->NetAmount);
    w.Blank();

    w.Heading("Gift aid donations", 18, '-');
    w.Blank();
    w.Fmt("%-32s %-11s", "Name of charity", "Amount paid");
    w.Fmt("%-32s %-11s", std::string(15, '-'), std::string(11, '-'));
    for (const auto& d : GiftAidDonationList) w.Fmt("%-32s %11.2f", d->Name, d->NetAmount);
    w.Blank();

    w.Heading("Vocational training", 19, '-');
    w.Blank();
    w.Fmt("%-32s %-11s", "Name of organisation", "Amount paid");
    w.Fmt("%-32s %-11s", std::string(20, '-'), std::string(11, '-'));
    for (const auto& t : TrainingList) w.Fmt("%-32s %11.2f", t->Name, t->Amount);
    w.Blank();

    w.Heading("Venture capital trusts", 22, '-');
    w.Blank();
    // Only the value 1 prints the line. The blank line after it is written either way, so an
    // unclaimed relief shows as two blank lines in a row.
    if (VentureCapitalTrusts.ClaimedRelief == 1) w.Line("Claimed relief");
    w.Blank();
    // The header's date column is 11 wide and the rows' 13; the title and
    // its underline are 13 long, so the columns still line up.
    w.Fmt("%-32s %-11s %11s", "Name of trust", "Date of issue", "Amount paid");
    w.Fmt("%-32s %-11s %11s", std::string(13, '-'), std::string(13, '-'), std::string(11, '-'));
    // DateIssued is a string and is printed as held; an empty one still takes up its 13 columns,
    // which keeps the amount in place.
    for (const auto& t : VentureCapitalTrusts.VentureCapitalTrustList)
        w.Fmt("%-32s %-13s %11.2f", t->Name, t->DateIssued, t->Amount);
    w.Blank();

    w.Heading("Other reliefs", 13, '-');
    w.Blank();
    w.Amount("Expenses paid after ceasing in business : ", ExpensesCeased);
    w.Amount("Losses on discounted securities         : ", LossSecurity);
    w.Amount("Enterprise investment scheme            : ", EnterpriseAmount);
    // This label is too long for one line. Its second half is padded so that the colon falls in
    // column 41, under those of the amounts above.
    w.Line("Payments to trade union or friendly");
    w.Amount("society for death benefits              : ", Schemes);
    w.Blank();
}

// The item lists of this file are instantiated here once, not in every file that uses them.
template class TItemList<TOutCovenant>;
// Each of these lines answers an extern template declaration in the header, which keeps other
// files from instantiating the list themselves. A new item type needs both halves, or the linker
// may find no code for its list.
template class TItemList<TOutGiftAidDonation>;
template class TItemList<TOutTraining>;
template class TItemList<TOutVentureCapitalTrust>;
