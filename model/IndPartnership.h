// The partnership pages of the individual return: one TIndPartner per
// partnership of which the taxpayer is a member, owned by the income section.
#pragma once

#include "model/ModelBase.h"

class TIndPartner : public TBlock {
public:
    int ID = 0;
    std::string Name;   // an empty name counts as no partnership
    std::string ReferenceNumber;
    std::string TradeOrProfession;
    std::string DateAppointed;
    std::string DateLeft;
    std::string BasisPeriodStart;
    std::string BasisPeriodEnd;
    double AmountsNeeded = 0;
    double ShareOfProfit = 0;
    double ShareOfInterest = 0;
    double Adjustment = 0;
    double FarmersAveraging = 0;
    double AdjustmentOnTransitionFromCashAccounting = 0;
    double ForeignTaxDeduction = 0;
    double OverlapReliefBF = 0;
    double OverlapReliefUsed = 0;
    double AllowableLoss = 0;
    double ShareOfTaxDeducted = 0;
    double ShareOfSC60 = 0;
    double LossOffset = 0;
    double LossToCarryBack = 0;
    double LossesBF = 0;
    double LossesCF = 0;
    double OtherTaxDeducted = 0;
    int DefermentApplies = 0;   // 1 = exempt from Class 4 NICs or deferment applies
    double AdjustmentsToProfit = 0;
    double NICDue = 0;
    double CYLossesFromOtherBusinesses = 0;
    double CYOtherAdjustments = 0;
    double AdjustmentsBroughtForward = 0;
    double DividendShare = 0;
    double DividendForeignTaxNoTCR = 0;
    double SIShare = 0;
    double SIForeignTaxNoTCR = 0;
    double OTIShare = 0;
    double OTITaxNoTCR = 0;
    double TAPShareTaxCredits = 0;
    double TAPShareNotionalIncomeTax = 0;
    double TAPShareOtherTaxDeducted = 0;
    std::string UntaxedBasisPeriodStart;
    std::string UntaxedBasisPeriodEnd;
    double AllocatedProfit = 0;
    double AllocatedLoss = 0;
    double LandAndPropertyAdjustment = 0;
    double LossBroughtForward = 0;
    double LossToCarryForward = 0;
    double LandAndPropertyAllowableLoss = 0;
    double LossSetAgainstOtherProperty = 0;
    double LossSetAgainstOtherIncome = 0;
    double LandAndPropertyLossToCarryBack = 0;
    double PIFIAllocatedIncome = 0;
    double PIFIAdjustment = 0;
    double PIFINoTCR = 0;
    double PIFIOFAllocatedIncome = 0;
    double PIFIOFAdjustment = 0;
    double PIFIOFNoTCR = 0;
    double PIOUFIAllocatedProfit = 0;
    double PIOUFIAdjustmentToProfit = 0;
    double PIOUFIAllocatedLoss = 0;
    double PIOUFIAdjustmentToLoss = 0;
    double PIOUFINoTCR = 0;
    double PIOUFILossBroughtForward = 0;
    double PIOUFILossCarriedForward = 0;
    double PIUTOtherOverlapProfitBroughtForward = 0;
    double PIUTOtherOverlapReliefUsedThisYear = 0;
    double PIUTUKSavingsAllocatedIncome = 0;
    double PIUTUKSavingsAdjustment = 0;
    double PIUTOtherUKAllocatedIncome = 0;
    double PIUTOtherUKAdjustmentToIncome = 0;
    double PIUTOtherUKAllocatedLoss = 0;
    double PIUTOtherUKAdjustmentToLoss = 0;
    double PIUTOtherUKLossBroughtForward = 0;
    double PIUTOtherUKLossCarriedForward = 0;
    TStringList AdditionalInfo;
    double LiteraryAndArtisticAveraging = 0;
    double UKLandAndPropertyLossToSetAgainstOtherIncome = 0;

    TIndPartner() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;

    // True when the page takes the full partnership pages: the signed sum of
    // the dividend, taxed income, tax paid, land and property and untaxed and
    // foreign income amounts is above 0. Trading and loss figures, SIShare,
    // TAPShareOtherTaxDeducted and the two version-8 amounts do not count.
    bool NeedsFullPages() const;

protected:
    const std::vector<std::string>* XmlOrder() const override;
};

extern template class TItemList<TIndPartner>;
class TIndPartnershipList : public TItemList<TIndPartner> {
public:
    TIndPartnershipList() : TItemList("PartnershipIncomeList", "NumberOfPartnerships") {}
    // The heading, then every page that has a name.
    void ExportText(TTextWriter& F) override;
};
