// The seven account blocks of a self-employed business: details, income
// and expenses, allowances and adjustments, losses, Class 4 NIC, taxable
// profit and balance sheet. Each TBusiness owns one of each and clears
// them; a block built on its own is cleared by its constructor too.
#pragma once

#include "model/ModelBase.h"

// Name, address, description, accounting and basis period dates, yes/no
// answers (1 yes, 0 no) and additional information.
class TBusinessDetails : public TBlock {
public:
    std::string Name;   // an empty name counts as no business
    TStringList Address;
    std::string Postcode;
    std::string Description;
    std::string StartAccounts;
    std::string EndAccounts;
    int AccountsDontCoverPeriod = 0;
    std::string IncomeTaxPeriodStart;
    std::string IncomeTaxPeriodEnd;
    std::string Commenced;
    std::string Ceased;
    int DetailsChanged = 0;
    TStringList AdditionalInformation;
    int FullDetailsNotRequired = 0;
    int AppliedAntiAvoid = 0;
    int AccountingDateChanged = 0;
    int SecondDateChange = 0;
    int AnyFiguresProvisional = 0;
    int SpecialRulesApply = 0;

    TBusinessDetails() { Clear(); }
    // Header set, texts and dates empty (not the blank date), flags 0, memos empty.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
};

// Turnover, expenses by category (total "Ex" and its disallowable part
// "Dis") and profit figures, in pounds.
class TBusinessIncome : public TBlock {
public:
    double Turnover = 0;
    double Expenses = 0;
    double TaxAlreadyPaid = 0;
    int FiguresIncludeVAT = 0;
    int FiguresExcludeVAT = 0;
    double CostOfSalesEx = 0, CostOfSalesDis = 0;
    double ConstructionEx = 0, ConstructionDis = 0;
    double OtherDirectCostsEx = 0, OtherDirectCostsDis = 0;
    double EmployeeCostsEx = 0, EmployeeCostsDis = 0;
    double PremisesCostsEx = 0, PremisesCostsDis = 0;
    double RepairsEx = 0, RepairsDis = 0;
    double GenAdminEx = 0, GenAdminDis = 0;
    double MotorEx = 0, MotorDis = 0;
    double TravelEx = 0, TravelDis = 0;
    double AdvertsEx = 0, AdvertsDis = 0;
    double LegalEx = 0, LegalDis = 0;
    double BadDebtsEx = 0, BadDebtsDis = 0;
    double InterestEx = 0, InterestDis = 0;
    double OtherFinanceEx = 0, OtherFinanceDis = 0;
    double DepreciationEx = 0, DepreciationDis = 0;
    double OtherEx = 0, OtherDis = 0;
    double OtherIncomeProfits = 0;
    double GrossProfit = 0;
    double NetProfit = 0;

    TBusinessIncome() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    // The category table is written only from a turnover of 15000 up.
    void ExportText(TTextWriter& F) override;
};

// Capital allowances, balancing charges and the adjustments from the
// accounts to the taxable profit.
class TBusinessAllowance : public TBlock {
public:
    double TaxAdjustmentsToNetProfit = 0;
    double TotalDisallowableExpenses = 0;
    double GoodsEtc = 0;
    double TotalAdditions = 0;
    double DeductionsFromNetProfit = 0;
    double NetBusinessProfit = 0;
    double CapAllMotorCars = 0;
    double CapAllOtherPlant = 0;
    double CapAllAgriculture = 0;
    double CapAllOther = 0;
    double CapAllTotal = 0;
    double BalChaMotorCars = 0;
    double BalChaOtherPlant = 0;
    double BalChaAgriculture = 0;
    double BalChaOther = 0;
    double BalChaTotal = 0;
    double AdjustmentForProfitLoss = 0;
    double AdjustmentFarmers = 0;
    double AdjustedNetProfit = 0;
    std::string TransStart;
    std::string TransEnd;
    double TransProfitPrev = 0;
    double TransAdjustedProfit = 0;
    double TransAdjustFarmers = 0;
    double Disclose = 0;
    double OverlapProfitBF = 0;
    double OverlapReliefUsed = 0;
    double AdjustmentForTransitionFromCashAccounting = 0;   // from version 6
    double AdjustmentLiterary = 0;                          // from version 8

    TBusinessAllowance() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;

protected:
    const std::vector<std::string>* XmlOrder() const override;
};

// The loss of the year and its use.
class TBusinessLosses : public TBlock {
public:
    double AllowableLossForYear = 0;
    double LossOffsetAgainstOtherIncome = 0;
    double LossToCarryBack = 0;
    double LossToCarryForward = 0;
    double LossBroughtForward = 0;
    double LossBroughtForwardUsed = 0;
    int CompletedAllPreviousSelfEmploymentScreens = 0;   // from version 8

    TBusinessLosses() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

// The Class 4 National Insurance answers (header "[Business NIC]").
class TBusinessNI : public TBlock {
public:
    int DefermentApplies = 0;
    double AdjustmentsToProfit = 0;
    double NICDue = 0;
    double CYLossesFromOtherBusinesses = 0;   // from version 7
    double CYOtherAdjustments = 0;            // from version 7
    double AdjustmentsBroughtForward = 0;     // from version 7

    TBusinessNI() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

// Profit items outside the accounts and tax deducted.
class TBusinessTaxableProfit : public TBlock {
public:
    double TaxableProfitAfterLosses = 0;
    double AnyOtherIncome = 0;
    double DeductionsMadeByContractors = 0;
    double AnyOtherTaxDeducted = 0;

    TBusinessTaxableProfit() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

// The balance sheet summary (header "[Business Balance Sheet]").
class TBusinessBalance : public TBlock {
public:
    double AssetPlant = 0;
    double AssetOtherFixed = 0;
    double AssetStock = 0;
    double AssetDebtors = 0;
    double AssetBank = 0;
    double AssetCash = 0;
    double LiabilityCreditors = 0;
    double LiabilityLoans = 0;
    double LiabilityOther = 0;
    double CapBalanceStart = 0;
    double CapNetProfit = 0;
    double CapIntroduced = 0;
    double CapDrawings = 0;
    TStringList AdditionalInformation;

    TBusinessBalance() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};
