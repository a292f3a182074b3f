// The personal funds at Lloyd's: dividends and unit trust income
// (TLloydsSharesAndUnitTrusts), interest and other investment income
// (TLloydsInterest) and foreign income (TLloydsForeign), with the item lists
// that the Lloyd's calculators fill. The totals are stored as entered;
// nothing here adds the lists up.
#pragma once

#include "model/ModelBase.h"

// ------------------------------------------------------------ dividend family

// ID, Name and Value: the shape shared by the four dividend items.
class TLloydsDividendItem : public TBlock {
public:
    int ID = 0;
    std::string Name;
    double Value = 0;

    void DescribeFields(TFieldVisitor& f) override;
    // The item's line of the list export: "%-32s %10.2f" (and the tax, where held).
    void ExportText(TTextWriter& F) override;
};

// The two members that also hold a tax amount.
class TLloydsTaxedDividendItem : public TLloydsDividendItem {
public:
    double Tax = 0;

    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
};

class TLloydsDividend : public TLloydsDividendItem {
public:
    TLloydsDividend() { Clear(); }
    void Clear() override;
};

class TLloydsUTDividend : public TLloydsDividendItem {
public:
    TLloydsUTDividend() { Clear(); }
    void Clear() override;
};

class TLloydsScripDividend : public TLloydsTaxedDividendItem {
public:
    TLloydsScripDividend() { Clear(); }
    void Clear() override;
};

class TLloydsUTInterest : public TLloydsTaxedDividendItem {
public:
    TLloydsUTInterest() { Clear(); }
    void Clear() override;
};

extern template class TItemList<TLloydsDividend>;
extern template class TItemList<TLloydsUTDividend>;
extern template class TItemList<TLloydsScripDividend>;
extern template class TItemList<TLloydsUTInterest>;
// A dividend list renders under the element name its owner gives, with the
// count child "NumberOf" + that name first.
template <class T>
class TLloydsDividendListOf : public TItemList<T> {
public:
    explicit TLloydsDividendListOf(const std::string& elementName = "")
        : TItemList<T>(elementName, elementName.empty() ? "" : "NumberOf" + elementName) {}
    // Both names as literals, kept by address: the owned copies cost two
    // allocations a list in every document built.
    template <size_t N, size_t M>
    TLloydsDividendListOf(const char (&elementName)[N], const char (&countName)[M])
        : TItemList<T>(elementName, countName) {}
};

class TLloydsDividendList : public TLloydsDividendListOf<TLloydsDividend> {
public:
    using TLloydsDividendListOf::TLloydsDividendListOf;
    void ExportText(TTextWriter& F) override;
};

class TLloydsUTDividendList : public TLloydsDividendListOf<TLloydsUTDividend> {
public:
    using TLloydsDividendListOf::TLloydsDividendListOf;
    void ExportText(TTextWriter& F) override;
};

class TLloydsScripDividendList : public TLloydsDividendListOf<TLloydsScripDividend> {
public:
    using TLloydsDividendListOf::TLloydsDividendListOf;
    void ExportText(TTextWriter& F) override;
};

class TLloydsUTInterestList : public TLloydsDividendListOf<TLloydsUTInterest> {
public:
    using TLloydsDividendListOf::TLloydsDividendListOf;
    void ExportText(TTextWriter& F) override;
};

class TLloydsSharesAndUnitTrusts : public TBlock {
public:
    double TotalLloydsDividends = 0;
    double TotalLloydsUTDivis = 0;
    double TotalLloydsScripDividends = 0;
    double TotalLloydsScripNotionalTax = 0;
    double TotalLloydsUTInterestDividendsNet = 0;
    double TotalLloydsUTInterestDividendsTax = 0;
    double NonQualifyingDistributions = 0;
    TLloydsDividendList LloydsDividends{"LloydsDividends", "NumberOfLloydsDividends"};
    TLloydsUTDividendList LloydsUTDividends{"LloydsUTDividends", "NumberOfLloydsUTDividends"};
    TLloydsScripDividendList LloydsScripDividends{"LloydsScripDividends", "NumberOfLloydsScripDividends"};
    TLloydsUTInterestList LloydsUTInterestDividends{"LloydsUTInterestDividends", "NumberOfLloydsUTInterestDividends"};

    TLloydsSharesAndUnitTrusts() { Clear(); }
    // The header and the seven totals; the lists are left as they are.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
};

// ------------------------------------------------------------------ interest

// An account of interest received: after tax in the net list, gross in the
// gross list. Amounts two decimals in the file, "0.00;-0.00;0.00" in the XML.
class TLloydsInterestItem : public TBlock {
public:
    int ID = 0;
    std::string Name;
    std::string Account;
    double AmountReceived = 0;

    void DescribeFields(TFieldVisitor& f) override;
};

class TLloydsInterestNet : public TLloydsInterestItem {
public:
    TLloydsInterestNet() { Clear(); }
    void Clear() override;
};

class TLloydsInterestGross : public TLloydsInterestItem {
public:
    TLloydsInterestGross() { Clear(); }
    void Clear() override;
};

class TLloydsOtherInvestment : public TBlock {
public:
    int ID = 0;
    std::string Source;
    double AmountBeforeTax = 0;
    double TaxDeducted = 0;
    double AmountAfterTax = 0;

    TLloydsOtherInvestment() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

// The items have no export of their own: each list writes their lines.
extern template class TItemList<TLloydsInterestNet>;
class TLloydsInterestNetList : public TItemList<TLloydsInterestNet> {
public:
    TLloydsInterestNetList() : TItemList("LloydsInterestNetList", "NumberOfNetInterestItems") {}
    void ExportText(TTextWriter& F) override;
};

extern template class TItemList<TLloydsInterestGross>;
class TLloydsInterestGrossList : public TItemList<TLloydsInterestGross> {
public:
    TLloydsInterestGrossList() : TItemList("LloydsInterestGrossList", "NumberOfGrossInterestItems") {}
    void ExportText(TTextWriter& F) override;
};

extern template class TItemList<TLloydsOtherInvestment>;
class TLloydsOtherInvestmentList : public TItemList<TLloydsOtherInvestment> {
public:
    TLloydsOtherInvestmentList() : TItemList("LloydsOtherInvestmentList", "NumberOfOtherInvestmentItems") {}
    void ExportText(TTextWriter& F) override;
};

// Amounts in the file and the XML by "0.00;-0.00;0.00".
class TLloydsInterest : public TBlock {
public:
    TLloydsInterestNetList LloydsInterestNetList;
    TLloydsInterestGrossList LloydsInterestGrossList;
    TLloydsOtherInvestmentList LloydsOtherInvestmentList;
    double InterestPaidNetTotal = 0;
    double InterestNatSavingsFIRST = 0;
    double AmountAfterTax = 0;
    double TaxDeducted = 0;
    double AmountBeforeTax = 0;
    double BankInterestPaidGross = 0;
    double NationalSavingsPaidGross = 0;
    double OtherSavingsIncomePaidGross = 0;
    double AccruedIncomeSchemePositive = 0;
    double AccruedIncomeSchemeNegative = 0;

    // The amounts start at 0 here; Clear sets the header only.
    TLloydsInterest() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
};

// ------------------------------------------------------------------- foreign

// Amounts in the file and the XML by "0.00;-0.00;0.00".
class TLloydsForeignItem : public TBlock {
public:
    int ID = 0;
    std::string Name;
    double AmountReceived = 0;
    double ForeignTaxDeducetd = 0;
    double UKTaxDeducetd = 0;

    TLloydsForeignItem() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    using TBlock::WriteXML;
    // Renders the item under the element name its list's owner chooses.
    void WriteXML(TXMLObject* Parent, const std::string& ItemName);
    std::string ElementName() const override;

private:
    std::string FItemName;
};

// The owner names both the list element and the item elements.
extern template class TItemList<TLloydsForeignItem>;
class TLloydsForeignItemList : public TItemList<TLloydsForeignItem> {
public:
    explicit TLloydsForeignItemList(const std::string& listName = "", std::string itemName = "")
        : TItemList(listName, listName.empty() ? "" : "NumberOfForeignItems"), FItemName(std::move(itemName)) {}
    // The list's name as a literal, kept by address (a named list's count
    // element is always "NumberOfForeignItems").
    template <size_t N>
    TLloydsForeignItemList(const char (&listName)[N], std::string itemName)
        : TItemList(listName, "NumberOfForeignItems"), FItemName(std::move(itemName)) {
        static_assert(N > 1, "a named list");
    }
    void WriteXML(TXMLObject* Parent) override;
    void ExportText(TTextWriter& F) override;
    const std::string& ItemName() const { return FItemName; }

private:
    std::string FItemName;
};

class TLloydsForeign : public TBlock {
public:
    TLloydsForeignItemList NonUKInterestList{"NonUKInterestList", "NonUKInterestItem"};
    TLloydsForeignItemList OverseasDividendsList{"OverseasDividendsList", "OverseasDividendItem"};
    TLloydsForeignItemList OtherForeignIncomeList{"OtherForeignIncomeList", "OtherForeignIncomeItem"};
    double NonUKInterestAmountReceived = 0;
    double NonUKInterestForeignTaxDeducted = 0;
    double NonUKInterestUKTaxDeducted = 0;
    double OverseasDividendsAmountReceived = 0;
    double OverseasDividendsForeignTaxDeducted = 0;
    double OverseasDividendsUKTaxDeducted = 0;
    double OtherForeignIncomeAmountReceived = 0;
    double OtherForeignIncomeForeignTaxDeducted = 0;
    double OtherForeignIncomeUKTaxDeducted = 0;

    TLloydsForeign() { Clear(); }
    // The header and the nine amounts; the lists are left as they are.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
};
