// The trades and professions of a partnership return. Every partner holds
// one statement item per trade, naming it by its index in TTradeList.
#pragma once

#include "model/ModelBase.h"
#include "model/SubContractors.h"

class TTrade : public TBlock {
public:
    int TradeID = 0;   // set by nothing but ReadText
    std::string BusinessName;
    // Read from version 6, or whenever the file is a partnership document.
    int FullDetailsNotRequired = 0;
    int AccountsDontRun = 0;
    int AccountingDateChanged = 0;
    int SecondChange = 0;
    std::string AccountingPeriodStart;
    std::string AccountingPeriodEnd;
    std::string DateCommenced;
    std::string DateCeased;
    int FiguresProvisional = 0;
    // Accounts, in pounds.
    double Turnover = 0;
    double GoodsTaken = 0;
    double OtherIncomeProfits = 0;
    double DeductionsFromNetProfit = 0;
    int FiguresIncludeVAT = 0;
    int FiguresExcludeVAT = 0;
    int HadForeignTaxDeducted = 0;
    double OverallTotalExpenses = 0;
    // The disallowable parts of the expense headings.
    double DisCostOfSales = 0;
    double DisConstructionIndustryCosts = 0;
    double DisOtherDirectCosts = 0;
    double DisEmployeeCosts = 0;
    double DisPremisesCosts = 0;
    double DisRepairs = 0;
    double DisGeneralAdminExpenses = 0;
    double DisMotorExpenses = 0;
    double DisTravelAndSubsistence = 0;
    double DisAdvertising = 0;
    double DisLegal = 0;
    double DisBadDebts = 0;
    double DisInterest = 0;
    double DisOtherFinanceCharges = 0;
    double DisDepreciationLossProfitOnSale = 0;
    double DisOtherExpenses = 0;
    // The totals of the expense headings.
    double CostOfSales = 0;
    double ConstructionIndustryCosts = 0;
    double OtherDirectCosts = 0;
    double EmployeeCosts = 0;
    double PremisesCosts = 0;
    double Repairs = 0;
    double GeneralAdminExpenses = 0;
    double MotorExpenses = 0;
    double TravelAndSubsistence = 0;
    double Advertising = 0;
    double Legal = 0;
    double BadDebts = 0;
    double Interest = 0;
    double OtherFinanceCharges = 0;
    double DepreciationLossProfitOnSale = 0;
    double OtherExpenses = 0;
    double CapMotorCars = 0;
    double CapOtherPlant = 0;
    double CapAgricultural = 0;
    double CapOther = 0;
    double BalMotorCars = 0;
    double BalOtherPlant = 0;
    double BalAgricultural = 0;
    double BalOther = 0;
    double DeductionsMadeByContractors = 0;
    TSubContractorList SubContractorList;
    double TradeCharges = 0;
    double AnyOtherTaxDeducted = 0;
    // Balance sheet.
    double PlantMachineryEtc = 0;
    double OtherFixedAssets = 0;
    double StockAndWIP = 0;
    double OtherCurrentAssets = 0;
    double BankBuildingSocBalances = 0;
    double CashInHand = 0;
    double TradeCreditors = 0;
    double LoansAndOverdrafts = 0;
    double OtherLiabilities = 0;
    double BalanceAtStartOfPeriod = 0;
    double NetProfitLoss = 0;
    double CapitalIntroduced = 0;
    double Drawings = 0;
    TStringList AddInfo;
    double AdjustmentOnTransFromCashAcc = 0;   // from version 6
    std::string TradeDescription;              // from version 8

    TTrade() { Clear(); }
    // Header set, every other field zero or empty; the subcontractor list
    // is left as it is.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    // Written whatever the description; the partnership export picks the
    // trades that have one.
    void ExportText(TTextWriter& F) override;

protected:
    const std::vector<std::string>* XmlOrder() const override;
};

extern template class TItemList<TTrade>;
class TTradeList : public TItemList<TTrade> {
public:
    TTradeList() : TItemList("TradeList", "NumberOfTrades") {}
};
