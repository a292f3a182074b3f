// The partnership's foreign income on the partnership return: income with
// and without UK tax deducted, chargeable premiums, offshore funds and the
// partnership's land and property abroad. Owned by the partnership return;
// its header "[Foreign]" is the individual's too.
#pragma once

#include "model/ModelBase.h"

class TPForeignIncomeTax : public TBlock {
public:
    int ID = 0;
    std::string Country;   // Short
    double AmountBeforeTax = 0;
    double UKTax = 0;
    double ForeignTax = 0;

    TPForeignIncomeTax() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

class TPForeignIncomeNoTax : public TBlock {
public:
    int ID = 0;
    std::string Country;   // Short
    int Unremittable = 0;
    double AmountBeforeTax = 0;
    double ForeignTax = 0;

    TPForeignIncomeNoTax() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

class TPForeignProperty : public TBlock {
public:
    int ID = 0;
    std::string PropertyName;        // Short
    std::string Country;             // Short
    TStringList Address;
    std::string PostCode;            // Short
    int Unremittable = 0;
    std::string ReturnPeriodBegins;  // date, pivot 1
    std::string ReturnPeriodEnds;    // date, pivot 1
    double TotalRentsEtAlia = 0;
    int IncludesIncomeFromMultipleProperties = 0;
    double ForeignTax = 0;
    double RentRates = 0;
    double Repairs = 0;
    double FinanceCharges = 0;
    double LegalCosts = 0;
    double ServicesCosts = 0;
    double OtherExpenses = 0;
    double PrivateUse = 0;
    double BalancingCharges = 0;
    double CapitalAllowances = 0;
    double WearAndTear = 0;
    double CurrentYearLosses = 0;

    TPForeignProperty() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    // The property's lines under the section's "FOREIGN PROPERTY" heading.
    void ExportText(TTextWriter& F) override;
};

// The two lists of each kind share one element name; the owner's fields
// tell them apart by place.
extern template class TItemList<TPForeignIncomeTax>;
class TPForeignIncomeTaxList : public TItemList<TPForeignIncomeTax> {
public:
    TPForeignIncomeTaxList()
        : TItemList("PartnershipForeignIncomeTaxList", "NumberOfPartnershipForeignIncomeTaxItems") {}
};

extern template class TItemList<TPForeignIncomeNoTax>;
class TPForeignIncomeNoTaxList : public TItemList<TPForeignIncomeNoTax> {
public:
    TPForeignIncomeNoTaxList()
        : TItemList("PartnershipForeignIncomeNoTaxList", "NumberOfPartnershipForeignIncomeNoTaxItems") {}
};

extern template class TItemList<TPForeignProperty>;
class TPForeignPropertyList : public TItemList<TPForeignProperty> {
public:
    TPForeignPropertyList()
        : TItemList("PartnershipForeignPropertyList", "NumberOfPartnershipForeignPropertyItems") {}
};

class TPForeign : public TBlock {
public:
    TPForeignIncomeTaxList UKTaxInterestList;
    TPForeignIncomeTaxList UKTaxDividendsList;
    TStringList AddInfo;
    TPForeignIncomeNoTaxList NoUKTaxInterestList;
    TPForeignIncomeNoTaxList NoUKTaxDividendsList;
    std::string ReturnPeriodBegins;          // date, pivot 1
    std::string ReturnPeriodEnds;            // date, pivot 1
    std::string ChargeablePremiumsCountry;   // Text
    double ChargeablePremiumsAmountBeforeTax = 0;
    double ChargeablePremiumsForeignTax = 0;
    double DisposalOfOffshoreFunds = 0;
    TPForeignPropertyList PartnershipForeignPropertyList;
    TStringList ForeignPropertyAddInfo;

    TPForeign() { Clear(); }
    // The header, the dates, the country and the three amounts; the lists
    // and the memos are left alone.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
};
