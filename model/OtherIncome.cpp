/*
 * Describes the income records to a visitor field by field, resets them and prints them as a plain
 * text report. Each block hands its fields to TFieldVisitor in one fixed order, and its Clear runs
 * ClearFields before setting the section header and any start value that is not zero. TOtherIncome
 * holds the lists of items and passes them to the visitor between its own amounts. One item type
 * adds a custom field for three amounts that share a line. ExportText works apart from the
 * visitor: it walks the lists directly and picks its own columns, so a field added to
 * DescribeFields does not appear in the report by itself.
 */
#include "model/OtherIncome.h"

#include "model/ExportWriter.h"

// ---------------------------------------------------------------------- items

void TTrust::Clear() {
    ClearFields();
    Header = "[Trust]";
}

// The visitor sees the fields in this order, so moving a line moves the field for whatever visits
// the block. BasicRate is also the code that ExportText matches to choose the trust's table.
void TTrust::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Short("Name", Name);
    f.Real("IncomeReceived", IncomeReceived);
    f.Real("TaxPaid", TaxPaid);
    f.Real("TaxableAmount", TaxableAmount);
    f.Int("BasicRate", BasicRate);
}

void TEstate::Clear() {
    ClearFields();
    Header = "[Estate]";
}

void TEstate::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Short("Name", Name);
    f.Short("Nature", Nature);
    f.Real("IncomeReceived", IncomeReceived);
    f.Real("TaxPaid", TaxPaid);
    f.Real("TaxableAmount", TaxableAmount);
    f.Int("BasicRate", BasicRate);
    f.Int("Repayable", Repayable);
}

void TOtherIncomeItem::Clear() {
    ClearFields();
    Header = "[Other Income Item]";
}

// The three amounts are not described one by one here. FAmounts stands for them as one custom
// field, placed after Name, and does its own reading and writing.
void TOtherIncomeItem::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Short("Name", Name);
    f.Custom(FAmounts);
}

// Stores straight into the owning item through I; the field keeps no amounts of its own. The order
// on the line is tax, net, gross and has to match Write.
void TOtherIncomeItem::TAmountsLine::Read(TTextReader& F, TReadContext&) {
    // The mark is taken before the first number, so TakeAmount receives the start of the line for
    // all three amounts, not the place where reading stopped.
    const TTextReader::TMark line = F.Mark();
    // Declarators in one declaration are evaluated from left to right, so the numbers are taken in
    // file order. Passing the three reads as arguments of a single call would lose that guarantee.
    const double tax = F.ReadReal(false), net = F.ReadReal(false), gross = F.ReadReal(false);
    TakeAmount(F, line, tax, I.TaxDeducted, "TaxDeducted");
    TakeAmount(F, line, net, I.NetAmount, "NetAmount");
    TakeAmount(F, line, gross, I.GrossAmount, "GrossAmount");
    // Moves past the rest of the line once the third amount is taken, so the next field does not
    // start in the middle of it.
    F.SkipLine();
}

// Separator goes between the amounts but not after the last one, so a line holds three amounts and
// two separators.
void TOtherIncomeItem::TAmountsLine::Write(TTextWriter& F) const {
    F.WriteLine(FileAmount(I.TaxDeducted) + I.Separator + FileAmount(I.NetAmount) + I.Separator +
                FileAmount(I.GrossAmount));
}

void TOtherIncomeItem::TAmountsLine::WriteXML(TXMLObject* Parent) const {
    Parent->AddChildWithValue("TaxDeducted", XmlAmount(I.TaxDeducted));
    Parent->AddChildWithValue("NetAmount", XmlAmount(I.NetAmount));
    Parent->AddChildWithValue("GrossAmount", XmlAmount(I.GrossAmount));
}

// Gives the amounts to a visitor under their own names, which the single Custom entry in
// DescribeFields does not do.
void TOtherIncomeItem::TAmountsLine::DescribeAmounts(TFieldVisitor& f) {
    f.Real("TaxDeducted", I.TaxDeducted);
    f.Real("NetAmount", I.NetAmount);
    f.Real("GrossAmount", I.GrossAmount);
}

void TOtherIncomeItem::TAmountsLine::Clear() { I.TaxDeducted = I.NetAmount = I.GrossAmount = 0; }

// Gives each amount a different value and moves the caller's seed on by three. A seed of 5 yields
// 5.25, 6.25 and 7.25 and leaves 8, so two swapped amounts would show up.
void TOtherIncomeItem::TAmountsLine::Fill(int& seed) {
    I.TaxDeducted = seed++ + 0.25;
    I.NetAmount = seed++ + 0.25;
    I.GrossAmount = seed++ + 0.25;
}

// Uses a fixed bar instead of Separator, so items with equal amounts give the same dump whatever
// separator they were created with.
std::string TOtherIncomeItem::TAmountsLine::Dump() const {
    return FileAmount(I.TaxDeducted) + "|" + FileAmount(I.NetAmount) + "|" + FileAmount(I.GrossAmount);
}

void TMaintenanceIncomeItem::Clear() {
    ClearFields();
    Header = "[Maintenance Income Item]";
    // Has to follow ClearFields, which would otherwise have the last word on the start value.
    // ExportText recognises this blank date and leaves such an item out.
    OriginalOrder = BlankDate();
}

void TMaintenanceIncomeItem::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.ShortDate("OriginalOrder", OriginalOrder, 1);
    f.ShortDate("SecondDate", SecondDate, 1);
    f.Real("Amount", Amount);
    f.Real("Amount8889", Amount8889);
    f.Real("Amount9798", Amount9798);
    f.Int("ClaimExemption", ClaimExemption);
}

// ---------------------------------------------------------------- the section

void TOtherIncome::Clear() {
    ClearFields();
    Header = "[Other Income]";
}

// The order mixes lists, amounts and the memo and differs from the report, which prints the
// trusts' foreign tax before that of the estates. Fields marked Since(6) belong to versions from 6
// on, so their mark must stay with them if they are moved.
void TOtherIncome::DescribeFields(TFieldVisitor& f) {
    f.List(TrustList);
    f.List(EstateList);
    f.Real("EstForeignTax", EstForeignTax);
    f.Real("TrstForeignTax", TrstForeignTax);
    f.Memo("EstAddInfo", EstAddInfo);
    f.Real("BRTrusts", BRTrusts);
    f.Real("ATTrusts", ATTrusts);
    f.Real("LRTrusts", LRTrusts);
    f.Real("DRTrusts", DRTrusts, Since(6));
    f.Real("BREstates", BREstates);
    f.Real("LREstates", LREstates);
    f.Real("DREstates", DREstates, Since(6));
    f.Real("NRBREstates", NRBREstates);
    f.Real("NRLREstates", NRLREstates);
    f.Real("NRDREstates", NRDREstates, Since(6));
    f.List(OtherIncomeItemList);
    f.Real("LossBroughtForward", LossBroughtForward);
    f.Real("LossUsedInTaxYear", LossUsedInTaxYear);
    f.Real("LossSustainedInTaxYear", LossSustainedInTaxYear);
    f.List(MaintenanceIncomeItemList);
}

// Only reads the section. The band totals are not printed, and a table's heading and column titles
// appear even when no item falls into it.
void TOtherIncome::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("OTHER INCOME DETAILS", 20, '-');
    w.Blank();

    w.Heading("Trusts details", 14, '-');
    w.Blank();
    // One block per band code; a trust of any other code is in no block.
    const char* trustBands[] = {"Income taxed at savings rate", "Income taxed at basic rate",
                                "Income taxed at the rate applicable to trusts", "Income taxed at dividend rate"};
    // The loop index is both the position in trustBands and the BasicRate code looked for, so the
    // order of the headings must follow the codes. A trust with code 3 is listed under the
    // dividend rate.
    for (int band = 0; band < 4; ++band) {
        const std::string_view heading = trustBands[band];
        // The underline takes its length from the heading: the first one has 28 characters and
        // gets 28 dashes.
        w.Heading(heading, static_cast<int>(heading.size()), '-');
        w.Blank();
        const char* columns = "%-32s %-17s %-14s %-14s";
        w.Fmt(columns, "Name/details of trust/settlement", "Income receivable", "Tax paid      ", "Taxable amount");
        w.Fmt(columns, w.Dashes(32), w.Dashes(17), w.Dashes(14), w.Dashes(14));
        for (const auto& t : TrustList)
            if (t->BasicRate == band)
                w.Fmt("%-32s %17.2f %14.2f %14.2f", t->Name, t->IncomeReceived, t->TaxPaid, t->TaxableAmount);
        w.Blank();
    }
    w.Amount("Foreign tax for which tax credit relief not claimed : ", TrstForeignTax);
    w.Blank();

    w.Heading("Estates details", 15, '-');
    w.Blank();
    // Each row pairs a heading with the two values an estate must have to be listed under it. Code
    // 2 means the dividend rate here, while for trusts it is the rate applicable to trusts, so the
    // two tables cannot share their codes.
    struct EstateBlock {
        const char* heading;
        int basicRate;
        int repayable;
        int dashes;
    } estateBlocks[] = {
        {"Income bearing basic rate tax", 1, 1, 29},
        {"Income bearing savings rate tax", 0, 1, 29},
        {"Income bearing dividend rate tax", 2, 1, 29},
        {"Income bearing non-repayable basic rate tax", 1, 0, 43},
        {"Income bearing non-repayable savings rate tax", 0, 0, 43},
        {"Income bearing non-repayable dividend rate tax", 2, 0, 43},
    };
    // Both values must match. An estate with BasicRate 2 and Repayable 0 appears in the last block
    // only, and one with a code outside the table appears in none.
    for (const EstateBlock& b : estateBlocks) {
        w.Heading(b.heading, b.dashes, '-');
        w.Blank();
        const char* columns = "%-32s %-15s %-15s %-15s";
        w.Fmt(columns, "Name of deceased                ", "Income received", "Tax paid       ", "Taxable amount ");
        w.Fmt(columns, w.Dashes(32), w.Dashes(15), w.Dashes(15), w.Dashes(15));
        for (const auto& e : EstateList)
            if (e->BasicRate == b.basicRate && e->Repayable == b.repayable)
                w.Fmt("%-32s %15.2f %15.2f %15.2f", e->Name, e->IncomeReceived, e->TaxPaid, e->TaxableAmount);
        w.Blank();
    }
    w.Amount("Foreign tax for which tax credit relief not claimed : ", EstForeignTax);
    w.Blank();
    w.MemoBlock("Additional information", 22, EstAddInfo);

    w.Blank();
    w.Heading("Maintenance details", 18, '-');
    w.Blank();
    const char* maintenanceColumns = "%-14s %-12s %-12s %-15s";
    w.Fmt(maintenanceColumns, "Original order", "Amount 88-89", "Amount 97-98", "Claim exemption");
    w.Fmt(maintenanceColumns, w.Dashes(14), w.Dashes(12), w.Dashes(12), w.Dashes(15));
    for (const auto& m : MaintenanceIncomeItemList) {
        // A missing date can be empty or blank in either the short or the full form. Such an item
        // is skipped whatever its amounts are.
        if (m->OriginalOrder.empty() || m->OriginalOrder == BlankDateShort() || m->OriginalOrder == BlankDate())
            continue;
        // Only the value 1 prints as yes; any other value prints as no.
        w.Fmt("%-14s %12.2f %12.2f %-15s", m->OriginalOrder, m->Amount8889, m->Amount9798,
              m->ClaimExemption == 1 ? "yes" : "no");
    }

    w.Blank();
    w.Heading("Other income details", 20, '-');
    w.Blank();
    const char* otherColumns = "%-32s %-12s %-12s %-12s";
    // Net comes before tax in this table, unlike the order tax, net, gross on the item's own line.
    w.Fmt(otherColumns, "Source        ", "Net amount  ", "Tax deducted", "Gross amount");
    w.Fmt(otherColumns, w.Dashes(14), w.Dashes(12), w.Dashes(12), w.Dashes(12));
    for (const auto& o : OtherIncomeItemList)
        w.Fmt("%-32s %12.2f %12.2f %12.2f", o->Name, o->NetAmount, o->TaxDeducted, o->GrossAmount);

    w.Blank();
    w.Blank();
    w.Amount("Losses brought forward        : ", LossBroughtForward);
    w.Amount("Losses used in 1997-1998      : ", LossUsedInTaxYear);
    w.Amount("Losses sustained in 1997-1998 : ", LossSustainedInTaxYear);
    w.Blank();
}

// The item lists of this file are instantiated here once, not in every file that uses them.
template class TItemList<TTrust>;
template class TItemList<TEstate>;
template class TItemList<TOtherIncomeItem>;
template class TItemList<TMaintenanceIncomeItem>;
