/*
 * Resets, describes and prints the dividend, interest and foreign income blocks. DescribeFields
 * offers a block's members to a TFieldVisitor one by one, while ExportText lays them out as plain
 * text through a TExportWriter built on the caller's TTextWriter. The three owning blocks write
 * their own heading and then call ExportText on their lists in turn; two templates hold the
 * layouts that several lists share. Foreign items and their list also write their own XML, because
 * the element name of an item depends on the list that holds it. Amounts are passed on as stored,
 * and no step here sums a list or compares it with a total.
 */
#include "model/LloydsFunds.h"

#include "model/ExportWriter.h"

namespace {

// A list heading underlined by its own length.
void ListHeading(TExportWriter& w, const std::string& title, char ch) {
    w.Heading(title, static_cast<int>(title.size()), ch);
    w.Blank();
}

}  // namespace

// ------------------------------------------------------------ dividend family

void TLloydsDividendItem::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Short("Name", Name);
    f.Real("Value", Value);
}

// Writes one bare row, with no heading, since the list export calls it once per item. The %-32s
// pads a short name but does not cut a long one, so a name of 40 characters pushes its amount 8
// places to the right. A Value of 1234.5 fills the ten places as "   1234.50".
void TLloydsDividendItem::ExportText(TTextWriter& F) { TExportWriter(F).Fmt("%-32s %10.2f", Name, Value); }

void TLloydsTaxedDividendItem::DescribeFields(TFieldVisitor& f) {
    // The shared fields go first, so a visitor meets ID, Name and Value in the same order for
    // taxed and untaxed items, with Tax last.
    TLloydsDividendItem::DescribeFields(f);
    f.Real("Tax", Tax);
}

void TLloydsTaxedDividendItem::ExportText(TTextWriter& F) {
    TExportWriter(F).Fmt("%-32s %10.2f %10.2f", Name, Value, Tax);
}

// The header text is what sets this item apart from TLloydsUTDividend, which has the same fields.
// Headers in this family have no inner spaces, unlike "[Lloyds Interest Net]" below, so they
// cannot be built from the class name by one rule.
void TLloydsDividend::Clear() {
    ClearFields();
    Header = "[LloydsDividend]";
}

void TLloydsUTDividend::Clear() {
    ClearFields();
    Header = "[LloydsUTDividend]";
}

void TLloydsScripDividend::Clear() {
    ClearFields();
    Header = "[LloydsScripDividend]";
}

void TLloydsUTInterest::Clear() {
    ClearFields();
    Header = "[LloydsUTInterest]";
}

namespace {

// Shared layout of the four dividend lists: heading, column heads, dashes, then the items. The
// caller must pass as many dash counts as heads, either two or three, and a column format with
// that many places. Any count other than two takes the second branch, which reads index 2 of both
// vectors. An empty list still gets its heading and column heads.
template <class L>
void ExportDividendList(L& list, TTextWriter& F, const std::string& heading, const char* columns,
                        std::initializer_list<std::string> heads, std::initializer_list<int> dashes) {
    TExportWriter w(F);
    ListHeading(w, heading, '=');
    std::vector<std::string> h(heads), d;
    // The dash counts come from the caller and are not measured, so a reworded column head needs
    // its count changed too: "Company name" goes with 12, "Dividend" with 8.
    for (int n : dashes) d.emplace_back(w.Dashes(n));
    if (h.size() == 2) {
        w.Fmt(columns, h[0], h[1]);
        w.Fmt(columns, d[0], d[1]);
    } else {
        w.Fmt(columns, h[0], h[1], h[2]);
        w.Fmt(columns, d[0], d[1], d[2]);
    }
    // The call is virtual, so a taxed item adds its tax column by itself and the template needs no
    // case for it.
    for (const auto& item : list) item->ExportText(F);
}

}  // namespace

void TLloydsDividendList::ExportText(TTextWriter& F) {
    ExportDividendList(*this, F, "LLOYDS DIVIDENDS", "%-32s %-14s", {"Company name", "Dividend"}, {12, 8});
}

void TLloydsUTDividendList::ExportText(TTextWriter& F) {
    // "Dividend distribution" has 21 characters and overruns its 14-wide column, which moves
    // nothing because it is the last one.
    ExportDividendList(*this, F, "LLOYDS UNIT TRUST DIVIDENDS", "%-32s %-14s",
                       {"Unit trust name", "Dividend distribution"}, {15, 21});
}

void TLloydsScripDividendList::ExportText(TTextWriter& F) {
    ExportDividendList(*this, F, "LLOYDS SCRIP DIVIDENDS", "%-32s %-14s %-14s",
                       {"Company name", "Dividend", "Notional tax"}, {12, 8, 12});
}

void TLloydsUTInterestList::ExportText(TTextWriter& F) {
    // "Amount after tax" is 16 wide in a 14-wide column, so "Tax deducted" starts two places
    // further right. The dash line moves with it, because its second entry is 16 long as well.
    ExportDividendList(*this, F, "LLOYDS INTEREST DIVIDENDS", "%-32s %-14s %-14s",
                       {"Company name", "Amount after tax", "Tax deducted"}, {12, 16, 12});
}

void TLloydsSharesAndUnitTrusts::Clear() {
    ClearFields();
    Header = "[Lloyds Shares And Unit Trusts]";
}

void TLloydsSharesAndUnitTrusts::DescribeFields(TFieldVisitor& f) {
    f.Real("TotalLloydsDividends", TotalLloydsDividends);
    f.Real("TotalLloydsUTDivis", TotalLloydsUTDivis);
    f.Real("TotalLloydsScripDividends", TotalLloydsScripDividends);
    f.Real("TotalLloydsScripNotionalTax", TotalLloydsScripNotionalTax);
    f.Real("TotalLloydsUTInterestDividendsNet", TotalLloydsUTInterestDividendsNet);
    f.Real("TotalLloydsUTInterestDividendsTax", TotalLloydsUTInterestDividendsTax);
    f.Real("NonQualifyingDistributions", NonQualifyingDistributions);
    f.List(LloydsDividends);
    f.List(LloydsUTDividends);
    f.List(LloydsScripDividends);
    f.List(LloydsUTInterestDividends);
}

void TLloydsSharesAndUnitTrusts::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("LLOYDS SHARES AND UNIT TRUSTS", 29);
    w.Blank();
    // Only this total is exported; the lists show the rest.
    w.Amount("Non-qualifying distributions:    ", NonQualifyingDistributions);
    // The lists print in the order in which DescribeFields names them, and without a test for
    // emptiness, so all four headings appear in every export.
    LloydsDividends.ExportText(F);
    LloydsUTDividends.ExportText(F);
    LloydsScripDividends.ExportText(F);
    LloydsUTInterestDividends.ExportText(F);
}

// ------------------------------------------------------------------ interest

void TLloydsInterestItem::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Text("Name", Name);
    f.Text("Account", Account);
    // The item amounts of the interest lists take the LloydsXml options, while the amounts of
    // TLloydsInterest itself and of the foreign blocks take Lloyds. The two are not
    // interchangeable when a field is added.
    f.Real("AmountReceived", AmountReceived, Opts().LloydsXml());
}

void TLloydsInterestNet::Clear() {
    ClearFields();
    Header = "[Lloyds Interest Net]";
}

void TLloydsInterestGross::Clear() {
    ClearFields();
    Header = "[Lloyds Interest Gross]";
}

void TLloydsOtherInvestment::Clear() {
    ClearFields();
    Header = "[Lloyds Other Investment]";
}

void TLloydsOtherInvestment::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Text("Source", Source);
    f.Real("AmountBeforeTax", AmountBeforeTax, Opts().LloydsXml());
    f.Real("TaxDeducted", TaxDeducted, Opts().LloydsXml());
    f.Real("AmountAfterTax", AmountAfterTax, Opts().LloydsXml());
}

namespace {

// Shared by the net and gross lists, whose items have the same fields through TLloydsInterestItem.
// The rows are formatted here, not by the items, so a new column needs a change in the heads, the
// dashes and the row format together.
template <class L>
void ExportInterestList(L& list, TTextWriter& F, const std::string& heading) {
    TExportWriter w(F);
    ListHeading(w, heading, '-');
    w.Fmt("%-32s %-32s %-14s", "Name", "Account", "Amount received");
    w.Fmt("%-32s %-32s %-14s", "----", "-------", w.Dashes(15));
    for (const auto& item : list) w.Fmt("%-32s %-32s %10.2f", item->Name, item->Account, item->AmountReceived);
    w.Blank();
}

}  // namespace

void TLloydsInterestNetList::ExportText(TTextWriter& F) { ExportInterestList(*this, F, "LLOYDS INTEREST NET DETAILS"); }

void TLloydsInterestGrossList::ExportText(TTextWriter& F) {
    ExportInterestList(*this, F, "LLOYDS INTEREST GROSS DETAILS");
}

void TLloydsOtherInvestmentList::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    ListHeading(w, "LLOYDS OTHER INVESTMENT DETAILS", '-');
    const char* columns = "%-32s %-14s %-14s %-14s";
    // Two head lines: the second completes "Amount after tax" and "Amount before tax".
    w.Fmt(columns, "Name", "Amount after ", "Tax deducted ", "Amount before");
    // The empty first and third cells keep the two "tax" words under the second and fourth
    // columns.
    w.Fmt(columns, "", "     tax     ", "", "     tax     ");
    w.Fmt(columns, "----", w.Dashes(13), w.Dashes(13), w.Dashes(13));
    // The printed order is after tax, deducted, before tax, the reverse of DescribeFields. An item
    // with 100 before tax, 20 deducted and 80 after tax prints 80.00, 20.00, 100.00. The arguments
    // must follow the heads, as a swap would still compile.
    for (const auto& item : *this)
        w.Fmt("%-32s %10.2f %10.2f %10.2f", item->Source, item->AmountAfterTax, item->TaxDeducted,
              item->AmountBeforeTax);
    w.Blank();
}

// There is no ClearFields call here, so an object that is cleared for reuse keeps its amounts as
// well as its lists.
void TLloydsInterest::Clear() { Header = "[Lloyds Interest]"; }

void TLloydsInterest::DescribeFields(TFieldVisitor& f) {
    f.List(LloydsInterestNetList);
    f.List(LloydsInterestGrossList);
    f.List(LloydsOtherInvestmentList);
    f.Real("InterestPaidNetTotal", InterestPaidNetTotal, Opts().Lloyds());
    f.Real("InterestNatSavingsFIRST", InterestNatSavingsFIRST, Opts().Lloyds());
    f.Real("AmountAfterTax", AmountAfterTax, Opts().Lloyds());
    f.Real("TaxDeducted", TaxDeducted, Opts().Lloyds());
    f.Real("AmountBeforeTax", AmountBeforeTax, Opts().Lloyds());
    f.Real("BankInterestPaidGross", BankInterestPaidGross, Opts().Lloyds());
    f.Real("NationalSavingsPaidGross", NationalSavingsPaidGross, Opts().Lloyds());
    f.Real("OtherSavingsIncomePaidGross", OtherSavingsIncomePaidGross, Opts().Lloyds());
    f.Real("AccruedIncomeSchemePositive", AccruedIncomeSchemePositive, Opts().Lloyds());
    f.Real("AccruedIncomeSchemeNegative", AccruedIncomeSchemeNegative, Opts().Lloyds());
}

// Prints the lists only; the ten amounts of the block reach a visitor through DescribeFields but
// do not appear in this text.
void TLloydsInterest::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("LLOYDS INTEREST", 15);
    w.Blank();
    LloydsInterestNetList.ExportText(F);
    LloydsInterestGrossList.ExportText(F);
    LloydsOtherInvestmentList.ExportText(F);
}

// ------------------------------------------------------------------- foreign

void TLloydsForeignItem::Clear() {
    ClearFields();
    Header = "[Lloyds Foreign Item]";
}

void TLloydsForeignItem::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Text("Name", Name);
    f.Real("AmountReceived", AmountReceived, Opts().Lloyds());
    f.Real("ForeignTaxDeducetd", ForeignTaxDeducetd, Opts().Lloyds());
    f.Real("UKTaxDeducetd", UKTaxDeducetd, Opts().Lloyds());
}

// TBlock::WriteXML takes only the parent, so the name travels in FItemName, where ElementName
// picks it up. It is cleared afterwards so that a later plain WriteXML(Parent) uses the default
// name again.
void TLloydsForeignItem::WriteXML(TXMLObject* Parent, const std::string& ItemName) {
    FItemName = ItemName;
    TBlock::WriteXML(Parent);
    FItemName.clear();
}

// FItemName is filled only while the two-argument WriteXML runs; an empty one means the item is
// rendered under the name TBlock gives it.
std::string TLloydsForeignItem::ElementName() const {
    return FItemName.empty() ? TBlock::ElementName() : FItemName;
}

void TLloydsForeignItemList::WriteXML(TXMLObject* Parent) {
    // A list without an element name writes nothing at all, not even its items.
    if (ListElement().empty()) return;
    XMLNode = Parent->AddChild(std::string(ListElement()));
    // The count goes in before the items. A named list with two items gives its element a count
    // child of "2" and then the two items; an empty one still gives the element, with a count of
    // "0".
    XMLNode->AddChildWithValue(std::string(CountElement()), std::to_string(Count()));
    // This calls the overload with a name, so the same item class appears as "NonUKInterestItem"
    // in one list and "OverseasDividendItem" in another.
    for (const auto& item : *this) item->WriteXML(XMLNode, FItemName);
}

void TLloydsForeignItemList::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    ListHeading(w, "LLOYDS FOREIGN INCOME ITEMS", '-');
    const char* columns = "%-32s %-14s %-14s %-14s";
    w.Fmt(columns, "Name", "Amount received", "Foreign tax ded", "UK tax ded");
    w.Fmt(columns, "----", w.Dashes(15), w.Dashes(15), w.Dashes(15));
    for (const auto& item : *this)
        w.Fmt("%-32s %10.2f %10.2f %10.2f", item->Name, item->AmountReceived, item->ForeignTaxDeducetd,
              item->UKTaxDeducetd);
    w.Blank();
}

void TLloydsForeign::Clear() {
    ClearFields();
    Header = "[Lloyds Foreign]";
}

void TLloydsForeign::DescribeFields(TFieldVisitor& f) {
    f.List(NonUKInterestList);
    f.List(OverseasDividendsList);
    f.List(OtherForeignIncomeList);
    f.Real("NonUKInterestAmountReceived", NonUKInterestAmountReceived, Opts().Lloyds());
    f.Real("NonUKInterestForeignTaxDeducted", NonUKInterestForeignTaxDeducted, Opts().Lloyds());
    f.Real("NonUKInterestUKTaxDeducted", NonUKInterestUKTaxDeducted, Opts().Lloyds());
    f.Real("OverseasDividendsAmountReceived", OverseasDividendsAmountReceived, Opts().Lloyds());
    f.Real("OverseasDividendsForeignTaxDeducted", OverseasDividendsForeignTaxDeducted, Opts().Lloyds());
    f.Real("OverseasDividendsUKTaxDeducted", OverseasDividendsUKTaxDeducted, Opts().Lloyds());
    f.Real("OtherForeignIncomeAmountReceived", OtherForeignIncomeAmountReceived, Opts().Lloyds());
    f.Real("OtherForeignIncomeForeignTaxDeducted", OtherForeignIncomeForeignTaxDeducted, Opts().Lloyds());
    f.Real("OtherForeignIncomeUKTaxDeducted", OtherForeignIncomeUKTaxDeducted, Opts().Lloyds());
}

void TLloydsForeign::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("LLOYDS FOREIGN", 14);
    w.Blank();
    // The three lists share one class and each prints the title "LLOYDS FOREIGN INCOME ITEMS", so
    // these section headings are the only thing that tells them apart in the text. The numbers are
    // the title lengths counted by hand and must change with the titles.
    w.Heading("Non-UK Interest", 15, '-');
    NonUKInterestList.ExportText(F);
    w.Blank();
    w.Heading("Overseas dividends", 18, '-');
    OverseasDividendsList.ExportText(F);
    w.Blank();
    w.Heading("Other foreign income", 20, '-');
    OtherForeignIncomeList.ExportText(F);
}

// The item lists of this file are instantiated here once, not in every file that uses them.
template class TItemList<TLloydsDividend>;
// Each line pairs with an "extern template" declaration in the header, which stops other files
// from instantiating the list themselves. A new item type declared that way needs its line here,
// or the link fails.
template class TItemList<TLloydsUTDividend>;
template class TItemList<TLloydsScripDividend>;
template class TItemList<TLloydsUTInterest>;
template class TItemList<TLloydsInterestNet>;
template class TItemList<TLloydsInterestGross>;
template class TItemList<TLloydsOtherInvestment>;
template class TItemList<TLloydsForeignItem>;
