// The savings of a partnership on the partnership return: dividends, unit
// trust income, interest taxed and untaxed, and other income.
//
// The partnership items reuse the individual's classes and change only the
// header. The partnership calculators rebuild the gross interest, dividend
// and unit trust lists with the individual classes, so those lists own
// base-class items: each item writes the header it holds and renders under
// the element named after it, and a list reads every block into its
// partnership subclass with the header as held.
#pragma once

#include "model/ModelBase.h"
#include "model/Savings.h"

// ----------------------------------------------------------------- dividends

class TPDividend : public TDividend {
public:
    TPDividend() { Clear(); }
    void Clear() override;
};

extern template class TItemList<TPDividend, TDividend>;
class TPDividendList : public TItemList<TPDividend, TDividend> {
public:
    // Both lists of the dividends render under the same element name.
    TPDividendList() : TItemList("PartnershipDividendList", "NumberOfPartnershipDividendItems") {}
};

class TPDividends : public TBlock {
public:
    double NQDistAmount = 0;
    double NQDistNotionalTax = 0;
    double LWOAmount = 0;
    double LWONotionalTax = 0;
    TPDividendList UKShareDividends;
    TPDividendList UKStockDividends;
    double UKShareTotalValue = 0;
    double UKStockTotalValue = 0;
    double UKShareTotalTax = 0;
    double UKStockTotalTax = 0;

    TPDividends() { Clear(); }
    // The header and the amounts; the lists are left alone.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
};

// --------------------------------------------------------------- unit trusts

// Renders under the fixed element of TUKDividendUnit.
class TPUKDividendUnit : public TUKDividendUnit {
public:
    TPUKDividendUnit() { Clear(); }
    void Clear() override;
};

class TPInterestDividendUnit : public TInterestDividendUnit {
public:
    TPInterestDividendUnit() { Clear(); }
    void Clear() override;
};

extern template class TItemList<TPUKDividendUnit, TUKDividendUnit>;
class TPUKDividendUnits : public TItemList<TPUKDividendUnit, TUKDividendUnit> {
public:
    TPUKDividendUnits()
        : TItemList("PartnershipDividendUnitsList", "NumberOfPartnershipDividendUnitsItems") {}
};

extern template class TItemList<TPInterestDividendUnit, TInterestDividendUnit>;
class TPInterestDividendUnits : public TItemList<TPInterestDividendUnit, TInterestDividendUnit> {
public:
    TPInterestDividendUnits()
        : TItemList("PartnershipInterestDividendUnitsList", "NumberOfPartnershipInterestDividendUnitsItems") {}
};

class TPUnitTrusts : public TBlock {
public:
    TPUKDividendUnits PartnershipDividendUnitsList;
    TPInterestDividendUnits PartnershipInterestDividendUnitsList;
    double UKDividendTotalValue = 0;
    double UKDividendTotalTax = 0;
    double InterestIncomeTotalValue = 0;
    double InterestIncomeTotalTax = 0;

    TPUnitTrusts() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
};

// ------------------------------------------------------------------ interest

// Its Clear sets only the header; a new item's other fields are those of a
// new TInterestGross.
class TPInterestGross : public TInterestGross {
public:
    TPInterestGross() { Clear(); }
    void Clear() override;
};

extern template class TItemList<TPInterestGross, TInterestGross>;
class TPInterestGrossList : public TItemList<TPInterestGross, TInterestGross> {
public:
    // The three gross lists render under the same element name.
    TPInterestGrossList()
        : TItemList("PartnershipInterestGrossList", "NumberOfPartnershipInterestGrossItems") {}
};

extern template class TItemList<TInterestNet>;
namespace PSavings {
// The taxed interest of the partnership savings: items of the individual's
// net interest class. Not the partnership return's own net interest list.
class TPInterestNetList : public TItemList<TInterestNet> {
public:
    TPInterestNetList() : TItemList("PartnershipInterestNetList", "NumberOfPartnershipInterestNetItems") {}
};
}  // namespace PSavings

class TPInterest : public TBlock {
public:
    PSavings::TPInterestNetList PartnershipInterestNetList;
    double InterestNetTotal = 0;
    double NatSavFirstOption = 0;
    // Carries its own three totals, apart from the OI totals below.
    TOtherSavings OtherSavingsList;
    double OIAmountAfterTaxTotal = 0;
    double OITaxDeductedTotal = 0;
    double OIGrossTotal = 0;
    std::string ReturnPeriodBegins;
    std::string ReturnPeriodEnds;
    TPInterestGrossList BankAndBuildingSocietyGrossList;
    TPInterestGrossList NationalSavingsGrossList;
    TPInterestGrossList OtherSavingsGrossList;
    double BankAndBuildingSocietyGrossTotal = 0;
    double NationalSavingsGrossTotal = 0;
    double OtherSavingsGrossTotal = 0;

    TPInterest() { Clear(); }
    // The header, the amounts and the dates; the lists are left alone.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
};

// -------------------------------------------------------------- other income

class TPOtherIncomeItem : public TBlock {
public:
    int ID = 0;
    std::string Name;   // the source
    double NetAmount = 0;
    double TaxDeducted = 0;
    double GrossAmount = 0;

    TPOtherIncomeItem() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

extern template class TItemList<TPOtherIncomeItem>;
class TPOtherIncomeItemList : public TItemList<TPOtherIncomeItem> {
public:
    TPOtherIncomeItemList() : TItemList("PartnershipOtherIncomeList", "NumberOfPartnershipOtherIncomeItems") {}
};

class TPOtherIncome : public TBlock {
public:
    TPOtherIncomeItemList PartnershipOtherIncomeList;   // received with UK tax deducted
    double OIINetTotal = 0;
    double OIITaxTotal = 0;
    double OIIGrossTotal = 0;
    // The return period of the income received without UK tax deducted.
    std::string OIReturnPeriodBegins;
    std::string OIReturnPeriodEnds;
    double OIProfit = 0;
    double OILoss = 0;

    TPOtherIncome() { Clear(); }
    void Clear() override;
    // The XML follows the file order, so the profit and loss have their own
    // elements "OIProfit" and "OILoss" after the dates.
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
};

// ------------------------------------------------------------------- section

class TPSavings : public TBlock {
public:
    TPDividends PartnershipDividends;
    TPUnitTrusts PartnershipUnitTrusts;
    TPInterest PartnershipInterest;
    TPOtherIncome PartnershipSavingsOtherIncome;

    TPSavings() { Clear(); }
    // Only the header; the parts are left alone.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
};
