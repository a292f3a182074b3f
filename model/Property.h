// The land and property pages of the individual return: background
// answers, furnished holiday lettings and other property income. Owned by
// the income section.
#pragma once

#include "model/ModelBase.h"

class TProperty : public TBlock {
public:
    int PropertiesLetJointly = 0;
    int MainHome = 0;
    int ClaimingRAR = 0;
    int QualifyRAR = 0;
    int FurnishedHoliday = 0;
    // Furnished holiday lettings, in pounds.
    double FHIncome = 0;
    double FHRentRates = 0;
    double FHRepairs = 0;
    double FHFinanceCharges = 0;
    double FHLegalCosts = 0;
    double FHServicesCosts = 0;
    double FHOtherExpenses = 0;
    double FHPrivateUse = 0;
    double FHBalancingCharges = 0;
    double FHCapitalAllowances = 0;
    double FHLossOffsetTotalIncome = 0;
    double FHLossCarriedBack = 0;
    double FHLossOffsetOther = 0;
    double FHTotal = 0;
    int OtherProperty = 0;
    // Other property income, in pounds.
    double OPIncome = 0;
    double OPTaxDeducted = 0;
    double OPChargeablePremiums = 0;
    double OPRentRates = 0;
    double OPRepairs = 0;
    double OPFinanceCharges = 0;
    double OPLegalCosts = 0;
    double OPServicesCosts = 0;
    double OPOtherExpenses = 0;
    double OPPrivateUse = 0;
    double OPBalancingCharges = 0;
    double OPRARExemptAmount = 0;
    double OPCapitalAllowances = 0;
    double OPWearAndTear = 0;
    double OPLossBroughtForward = 0;
    double OPLossOffsetTotalIncome = 0;
    double OPLossCarryForward = 0;
    double OPPooledExpenses = 0;
    double OPTotal = 0;
    double OPReversePremiums = 0;                   // from version 6
    int PropertyIncomeStopped = 0;                  // from version 7
    int CapitalAllowancesCoverFlatsOverShops = 0;   // from version 8

    TProperty() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;

protected:
    const std::vector<std::string>* XmlOrder() const override;
};
