// The foreign section of the income: income from abroad item by item, the
// foreign properties, the other income from abroad and the foreign tax
// credit relief claimed on income or gains entered elsewhere. Owned by the
// income section as its "[Foreign]" block.
#pragma once

#include "model/ModelBase.h"

// ------------------------------------------------------------ income items

// The ten-line block shared by the country items: savings, dividends, trust
// income and trust other income, pensions, social security benefits and the
// income of overseas trusts or companies. The classes differ only in their
// header (given to this constructor) and in the list that holds them.
class TForeignCountryItem : public TBlock {
public:
    int ID = 0;
    std::string Country;            // Short
    int Unremittable = 0;           // 1 = the income cannot be brought to the UK
    double AmountBeforeTax = 0;
    double UKTax = 0;
    double ForeignTax = 0;
    double ChargeableAmount = 0;    // 0 = not given
    int ClaimingRelief = 1;         // a new item claims relief
    double RelevantDeductions = 0;

    explicit TForeignCountryItem(TBlockHeader::TConstant header) : FHeader(header) { Clear(); }
    // The class's header, ClaimingRelief 1, everything else 0 or empty.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;

private:
    TBlockHeader::TConstant FHeader;
};

class TForeignSaving : public TForeignCountryItem {
public:
    TForeignSaving() : TForeignCountryItem("[Foreign Saving]") {}
};

class TForeignDividend : public TForeignCountryItem {
public:
    TForeignDividend() : TForeignCountryItem("[Foreign Dividend]") {}
};

class TForeignTrustIncome : public TForeignCountryItem {
public:
    TForeignTrustIncome() : TForeignCountryItem("[Foreign Trust Income]") {}
};

// Carries the trust income header too: files hold it so, and the two kinds
// are told apart only by the list that holds them.
class TForeignTrustOtherIncome : public TForeignCountryItem {
public:
    TForeignTrustOtherIncome() : TForeignCountryItem("[Foreign Trust Income]") {}
};

class TForeignOtherIncomePension : public TForeignCountryItem {
public:
    TForeignOtherIncomePension() : TForeignCountryItem("[Foreign Pension]") {}
};

class TForeignOtherIncomeSSBenefit : public TForeignCountryItem {
public:
    TForeignOtherIncomeSSBenefit() : TForeignCountryItem("[Foreign Social Security Benefit]") {}
};

class TForeignOtherIncomeTrustCo : public TForeignCountryItem {
public:
    TForeignOtherIncomeTrustCo() : TForeignCountryItem("[Foreign Trust Co]") {}
};

// Income taxable on the remittance basis: the country item without Unremittable.
class TForeignRemittanceDividend : public TBlock {
public:
    int ID = 0;
    std::string Country;
    double AmountBeforeTax = 0;
    double UKTax = 0;
    double ForeignTax = 0;
    double ChargeableAmount = 0;
    int ClaimingRelief = 1;
    double RelevantDeductions = 0;

    TForeignRemittanceDividend() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

// Foreign income entered elsewhere in the return, on which relief is claimed.
class TForeignTaxCredit : public TBlock {
public:
    int ID = 0;
    std::string Country;
    int Unremittable = 0;
    double ForeignTax = 0;
    double ChargeableAmount = 0;
    int ClaimingRelief = 1;
    double RelevantDeductions = 0;

    TForeignTaxCredit() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

// One foreign capital gain on which relief is claimed.
class TForeignTaxCreditCG : public TBlock {
public:
    int ID = 0;
    double AmountOfGainUK = 0;
    std::string PeriodUKAccrued;        // free text, such as a number of days
    double AmountOfGainForeign = 0;
    std::string PeriodForeignAccrued;
    double ForeignTax = 0;
    int ClaimingRelief = 1;
    double AmountTaxCreditRelief = 0;

    TForeignTaxCreditCG() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

// The gain on one foreign life insurance policy.
class TForeignOtherIncomeLifeIns : public TBlock {
public:
    int ID = 0;
    std::string Policy;
    double AmountOfGain = 0;
    double NotionalTax = 0;
    int NumberOfYears = 0;

    TForeignOtherIncomeLifeIns() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

// ------------------------------------------------------------------- lists

extern template class TItemList<TForeignSaving>;
class TForeignSavingsList : public TItemList<TForeignSaving> {
public:
    TForeignSavingsList() : TItemList("ForeignSavingsList", "NumberOfForeignSavings") {}
};

extern template class TItemList<TForeignDividend>;
class TForeignDividendList : public TItemList<TForeignDividend> {
public:
    TForeignDividendList() : TItemList("ForeignDividendList", "NumberOfForeignDividends") {}
};

extern template class TItemList<TForeignTrustIncome>;
class TForeignTrustIncomeList : public TItemList<TForeignTrustIncome> {
public:
    TForeignTrustIncomeList() : TItemList("ForeignTrustIncomeList", "NumberOfForeignTrustIncomeItems") {}
};

extern template class TItemList<TForeignTrustOtherIncome>;
class TForeignTrustOtherIncomeList : public TItemList<TForeignTrustOtherIncome> {
public:
    TForeignTrustOtherIncomeList()
        : TItemList("ForeignTrustOtherIncomeList", "NumberOfForeignTrustOtherIncomeItems") {}
};

extern template class TItemList<TForeignOtherIncomePension>;
class TForeignOtherIncomePensionList : public TItemList<TForeignOtherIncomePension> {
public:
    TForeignOtherIncomePensionList()
        : TItemList("ForeignOtherIncomePensionList", "NumberOfForeignOtherIncomePensions") {}
};

extern template class TItemList<TForeignOtherIncomeSSBenefit>;
class TForeignOtherIncomeSSBenefitList : public TItemList<TForeignOtherIncomeSSBenefit> {
public:
    TForeignOtherIncomeSSBenefitList()
        : TItemList("ForeignOtherIncomeSocialSecurityBenefitList", "NumberOfForeignOtherIncomeSocialSecurityBenefits") {}
};

extern template class TItemList<TForeignOtherIncomeTrustCo>;
class TForeignOtherIncomeTrustCoList : public TItemList<TForeignOtherIncomeTrustCo> {
public:
    // The stray "T" of the count name is what the files' readers expect.
    TForeignOtherIncomeTrustCoList()
        : TItemList("ForeignOtherIncomeTrustCoList", "NumberOfTForeignOtherIncomeTrustCos") {}
};

extern template class TItemList<TForeignRemittanceDividend>;
class TForeignRemittanceDividendList : public TItemList<TForeignRemittanceDividend> {
public:
    TForeignRemittanceDividendList()
        : TItemList("ForeignRemittanceDividendList", "NumberOfTForeignRemittanceDividendItems") {}
};

extern template class TItemList<TForeignTaxCredit>;
class TForeignTaxCreditList : public TItemList<TForeignTaxCredit> {
public:
    TForeignTaxCreditList() : TItemList("ForeignTaxCreditList", "NumberOfForeignTaxCredits") {}
};

extern template class TItemList<TForeignTaxCreditCG>;
class TForeignTaxCreditCGList : public TItemList<TForeignTaxCreditCG> {
public:
    TForeignTaxCreditCGList() : TItemList("ForeignTaxCreditCGList", "NumberOfForeignTaxCreditCGs") {}
};

extern template class TItemList<TForeignOtherIncomeLifeIns>;
class TForeignOtherIncomeLifeInsList : public TItemList<TForeignOtherIncomeLifeIns> {
public:
    TForeignOtherIncomeLifeInsList()
        : TItemList("ForeignOtherIncomeLifeInsList", "NumberOfForeignOtherIncomeLifeInsurances") {}
};

// ----------------------------------------------------------- other income

class TForeignOtherIncome : public TBlock {
public:
    TForeignOtherIncomePensionList ForeignOtherIncomePensionList;
    TForeignOtherIncomeSSBenefitList ForeignOtherIncomeSocialSecurityBenefitList;
    TForeignOtherIncomeLifeInsList ForeignOtherIncomeLifeInsList;
    TForeignOtherIncomeTrustCoList ForeignOtherIncomeTrustCoList;
    // Offshore funds, non-resident trusts, income of trusts or companies abroad.
    double OffshoreFunds = 0;
    // 1 = such income left out of OffshoreFunds under the anti-avoidance exemption.
    int OmittedIncome = 0;

    TForeignOtherIncome() { Clear(); }
    // The header and the two figures; the lists are left alone.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

// --------------------------------------------------------------- property

class TForeignProperty : public TBlock {
public:
    int ID = 0;
    std::string PropertyName;   // Short; the screen lists the properties by it
    std::string Country;        // Short
    TStringList Address;
    int Unremittable = 0;
    double TotalRentsEtAlia = 0;
    double UKTax = 0;
    double ForeignTax = 0;
    double ChargeableAmount = 0;
    int ClaimingRelief = 1;
    int ChargeablePremium = 0;  // 1 = premiums received, included in TotalRentsEtAlia
    double RentRates = 0;
    double Repairs = 0;
    double FinanceCharges = 0;
    double LegalCosts = 0;
    double ServicesCosts = 0;
    double OtherExpenses = 0;
    double PrivateUse = 0;
    double BalancingCharges = 0;
    double RelevantDeductions = 0;
    double CapitalAllowances = 0;
    double WearAndTear = 0;
    double LossesBroughtForward = 0;
    int IncludesIncomeFromMultipleProperties = 0;   // from version 6
    double CurrentYearLosses = 0;                   // from version 6
    std::string Postcode;                           // from version 8
    int TaxedOnRemittanceBasis = 0;                 // from version 8

    TForeignProperty() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    // The property's block of the foreign section's export.
    void ExportText(TTextWriter& F) override;

protected:
    const std::vector<std::string>* XmlOrder() const override;
};

extern template class TItemList<TForeignProperty>;
class TForeignPropertyList : public TItemList<TForeignProperty> {
public:
    TForeignPropertyList() : TItemList("ForeignPropertyList", "NumberOfForeignProperties") {}
};

// ---------------------------------------------------------------- section

class TForeign : public TBlock {
public:
    TForeignSavingsList ForeignSavingsList;
    TForeignRemittanceDividendList ForeignRemittanceDividendList;
    TForeignPropertyList ForeignPropertyList;
    TForeignOtherIncome ForeignOtherIncome;
    TForeignTaxCreditList ForeignTaxCreditList;
    TForeignTaxCreditCGList ForeignTaxCreditCGList;
    TForeignTrustIncomeList ForeignTrustIncomeList;             // from version 6
    TForeignTrustOtherIncomeList ForeignTrustOtherIncomeList;   // from version 6
    TForeignDividendList ForeignDividendList;                   // from version 6
    TStringList AddInfo;
    TStringList AddInfoForeignProperty;                         // from version 6

    TForeign() { Clear(); }
    // The header and the two memos emptied; the lists and the other income
    // part are left alone.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    // The whole foreign section of the export, every list's rows included.
    void ExportText(TTextWriter& F) override;

    // True when the trust income and trust other income amounts before tax
    // and the offshore funds add up to more than 0. A signed sum: a negative
    // amount lowers it. Unremittable, relief and chargeable amounts do not count.
    bool HasTrustOrOffshoreIncome() const;
};
