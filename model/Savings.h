// The savings section of the income: interest, National Savings, unit
// trusts, dividends, other investment income and life insurance gains.
//
// The item classes with a virtual Clear are subclassed by the partnership
// savings (PSavings.h), whose items differ only by their header; each
// subclass's constructor calls its own Clear, so it holds its own header
// from construction on.
#pragma once

#include "model/LifeInsurance.h"
#include "model/ModelBase.h"

// ------------------------------------------------------------------ interest

// An account whose interest was paid out before tax.
class TInterestGross : public TBlock {
public:
    int ID = 0;
    std::string Name;
    std::string Account;
    double GrossAmountPaid = 0;

    TInterestGross() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

// An account whose interest was paid out after tax.
class TInterestNet : public TBlock {
public:
    int ID = 0;
    std::string Name;
    std::string Account;
    double InterestAfterTax = 0;   // the amount actually received
    double TaxDeducted = 0;
    double GrossAmountBeforeTax = 0;

    TInterestNet() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

extern template class TItemList<TInterestGross>;
class TInterestGrossList : public TItemList<TInterestGross> {
public:
    TInterestGrossList() : TItemList("InterestGrossList", "NumberOfGrossInterestItems") {}
};

extern template class TItemList<TInterestNet>;
class TInterestNetList : public TItemList<TInterestNet> {
public:
    TInterestNetList() : TItemList("InterestNetList", "NumberOfNetInterestItems") {}
};

class TInterest : public TBlock {
public:
    TInterestGrossList InterestGrossList;
    TInterestNetList InterestNetList;
    // The screen's totals (boxes 10.1 and 10.2); never recomputed from the lists.
    double InterestGrossTotal = 0;
    double InterestNetTotal = 0;

    TInterest() { Clear(); }
    // The header and the totals; the lists are left alone.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
};

// ---------------------------------------------------------- National Savings

class TSavingsBonds : public TBlock {
public:
    double OrdinaryAccount = 0;
    double CapitalBonds = 0;
    double IncomeBonds = 0;
    double InvestmentAccount = 0;
    double DepositBond = 0;
    double PensionersBond = 0;
    double FirstNetAmount = 0;
    double FirstTaxDeducted = 0;
    double FirstGrossAmount = 0;
    double FixedRateSavingsBond = 0;   // from version 6

    TSavingsBonds() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
};

// --------------------------------------------------------------- unit trusts

// A distribution from a UK authorised unit trust or open-ended investment
// company. Its element has a fixed name whatever the header, so the
// partnership subclass renders under the same name.
class TUKDividendUnit : public TBlock {
public:
    int ID = 0;
    std::string Name;
    double Dividend = 0;
    double TaxCredit = 0;

    TUKDividendUnit() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    std::string ElementName() const override { return "DividendDistributionFromUKAuthorisedUnitTrust"; }
};

class TForeignDividendUnit : public TBlock {
public:
    int ID = 0;
    std::string Name;
    double Dividend = 0;
    double NotionalTax = 0;

    TForeignDividendUnit() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

// An interest distribution from a unit trust.
class TInterestDividendUnit : public TBlock {
public:
    int ID = 0;
    std::string Name;
    double AmountAfterTax = 0;
    double TaxDeducted = 0;

    TInterestDividendUnit() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

extern template class TItemList<TUKDividendUnit>;
class TUKDividendUnits : public TItemList<TUKDividendUnit> {
public:
    TUKDividendUnits() : TItemList("UKDividendUnitsList", "NumberOfUKDividendUnits") {}
};

extern template class TItemList<TForeignDividendUnit>;
class TForeignDividendUnits : public TItemList<TForeignDividendUnit> {
public:
    TForeignDividendUnits() : TItemList("ForeignDividendUnitsList", "NumberOfForeignDividendUnits") {}
};

extern template class TItemList<TInterestDividendUnit>;
class TInterestDividendUnits : public TItemList<TInterestDividendUnit> {
public:
    TInterestDividendUnits() : TItemList("InterestDividendUnitsList", "NumberOfInterestDividendUnits") {}
};

class TUnitTrusts : public TBlock {
public:
    TUKDividendUnits UKDividendUnitsList;
    TForeignDividendUnits ForeignDividendUnitsList;
    TInterestDividendUnits InterestDividendUnitsList;
    // The screen's totals; never recomputed from the lists.
    double UKDividendTotalValue = 0;
    double ForeignDividendTotalValue = 0;
    double InterestIncomeTotalValue = 0;
    double UKDividendTotalTax = 0;
    double ForeignDividendTotalTax = 0;
    double InterestIncomeTotalTax = 0;

    TUnitTrusts() { Clear(); }
    // The header and the totals; the lists are left alone.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
};

// ----------------------------------------------------------------- dividends

class TDividend : public TBlock {
public:
    int ID = 0;
    std::string Name;   // the company
    double Value = 0;
    double Tax = 0;     // tax credit, or notional tax for scrip and foreign income dividends

    TDividend() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

// Its element name, and the count child "NumberOf" + that name, come from
// the owner.
extern template class TItemList<TDividend>;
class TDividendList : public TItemList<TDividend> {
public:
    explicit TDividendList(const std::string& elementName) : TItemList(elementName, "NumberOf" + elementName) {}
    // Both names as literals, kept by address: the owned copies cost two
    // allocations a list in every document built.
    template <size_t N, size_t M>
    TDividendList(const char (&elementName)[N], const char (&countName)[M]) : TItemList(elementName, countName) {}
};

class TDividends : public TBlock {
public:
    double NQDistAmount = 0;
    double NQDistNotionalTax = 0;
    double LWOAmount = 0;
    double LWONotionalTax = 0;
    TDividendList UKShareDividends{"UKShareDividends", "NumberOfUKShareDividends"};
    TDividendList UKStockDividends{"UKStockDividends", "NumberOfUKStockDividends"};
    TDividendList ForeignDividends{"ForeignDividends", "NumberOfForeignDividends"};
    // The screen's totals; never recomputed from the lists.
    double UKShareTotalValue = 0;
    double UKStockTotalValue = 0;
    double ForeignTotalValue = 0;
    double UKShareTotalTax = 0;
    double UKStockTotalTax = 0;
    double ForeignTotalTax = 0;

    TDividends() { Clear(); }
    // The header and the amounts; the lists are left alone.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
};

// ----------------------------------------------------- other investment income

class TOtherSaving : public TBlock {
public:
    int ID = 0;
    std::string Name;   // the source
    double Net = 0;
    double Tax = 0;
    double Gross = 0;

    TOtherSaving() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

// The items, then three totals of the screen (boxes 10.12 to 10.14), kept
// apart from the items and left out of the XML. Also owned by the
// partnership interest.
extern template class TItemList<TOtherSaving>;
class TOtherSavings : public TItemList<TOtherSaving> {
public:
    double OtherNetAmount = 0;
    double OtherTaxDeducted = 0;
    double OtherGrossAmount = 0;

    TOtherSavings() : TItemList("OtherSavingsList", "NumberOfOtherSavings") {}
    void DescribeTrailer(TFieldVisitor& f) override;
};

// ------------------------------------------------------------------- section

class TSavings : public TBlock {
public:
    TInterest Interest;
    TSavingsBonds NationalSavings;
    TUnitTrusts UnitTrusts;
    TDividends Dividends;
    TOtherSavings OtherSavingsList;
    TLifeInsurance LifeInsurance;

    TSavings() { Clear(); }
    // Only the header; the parts are left alone.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    // The parts' exports, with the rows of the other savings printed here.
    void ExportText(TTextWriter& F) override;
};
