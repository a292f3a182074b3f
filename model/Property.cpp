/*
 * Describes, orders and exports the property block, which holds two parallel sets of amounts: FH
 * for furnished holiday lets and OP for other property. DescribeFields fixes the file sequence and
 * marks the fields that came with later versions, and XmlOrder rearranges the same names for XML.
 * ExportText prints the stored figures as they are, with no totals computed and no check that they
 * agree. A new field therefore needs a line in DescribeFields and, if it should be visible, one in
 * ExportText as well.
 */
#include "model/Property.h"

#include "model/ExportWriter.h"

// Also called by the constructor, so a new block and a cleared one have the same header and empty
// fields.
void TProperty::Clear() {
    ClearFields();
    Header = "[Property]";
}

// The calls follow the file sequence, which is why the fields with Since stand at the end: a file
// of version 6 stops after OPReversePremiums, one of version 7 after PropertyIncomeStopped. Put
// later additions after these, with their own version, so that the positions of the older fields
// do not move.
void TProperty::DescribeFields(TFieldVisitor& f) {
    f.Int("PropertiesLetJointly", PropertiesLetJointly);
    f.Int("MainHome", MainHome);
    f.Int("ClaimingRAR", ClaimingRAR);
    f.Int("QualifyRAR", QualifyRAR);
    f.Int("FurnishedHoliday", FurnishedHoliday);
    f.Real("FHIncome", FHIncome);
    f.Real("FHRentRates", FHRentRates);
    f.Real("FHRepairs", FHRepairs);
    f.Real("FHFinanceCharges", FHFinanceCharges);
    f.Real("FHLegalCosts", FHLegalCosts);
    f.Real("FHServicesCosts", FHServicesCosts);
    f.Real("FHOtherExpenses", FHOtherExpenses);
    f.Real("FHPrivateUse", FHPrivateUse);
    f.Real("FHBalancingCharges", FHBalancingCharges);
    f.Real("FHCapitalAllowances", FHCapitalAllowances);
    f.Real("FHLossOffsetTotalIncome", FHLossOffsetTotalIncome);
    f.Real("FHLossCarriedBack", FHLossCarriedBack);
    f.Real("FHLossOffsetOther", FHLossOffsetOther);
    f.Real("FHTotal", FHTotal);
    f.Int("OtherProperty", OtherProperty);
    f.Real("OPIncome", OPIncome);
    f.Real("OPTaxDeducted", OPTaxDeducted);
    f.Real("OPChargeablePremiums", OPChargeablePremiums);
    f.Real("OPRentRates", OPRentRates);
    f.Real("OPRepairs", OPRepairs);
    f.Real("OPFinanceCharges", OPFinanceCharges);
    f.Real("OPLegalCosts", OPLegalCosts);
    f.Real("OPServicesCosts", OPServicesCosts);
    f.Real("OPOtherExpenses", OPOtherExpenses);
    f.Real("OPPrivateUse", OPPrivateUse);
    f.Real("OPBalancingCharges", OPBalancingCharges);
    f.Real("OPRARExemptAmount", OPRARExemptAmount);
    f.Real("OPCapitalAllowances", OPCapitalAllowances);
    f.Real("OPWearAndTear", OPWearAndTear);
    f.Real("OPLossBroughtForward", OPLossBroughtForward);
    f.Real("OPLossOffsetTotalIncome", OPLossOffsetTotalIncome);
    f.Real("OPLossCarryForward", OPLossCarryForward);
    f.Real("OPPooledExpenses", OPPooledExpenses);
    f.Real("OPTotal", OPTotal);
    f.Real("OPReversePremiums", OPReversePremiums, Since(6));
    f.Int("PropertyIncomeStopped", PropertyIncomeStopped, Since(7));
    f.Int("CapitalAllowancesCoverFlatsOverShops", CapitalAllowancesCoverFlatsOverShops, Since(8));
}

// The list ends with the flats-over-shops answer. OPWearAndTear, the OP losses, the pooled
// expenses, OPTotal, OPReversePremiums and PropertyIncomeStopped are not named and so follow the
// named ones. The names must match those in DescribeFields letter for letter. The static list
// outlives the call, so returning its address is valid.
const std::vector<std::string>* TProperty::XmlOrder() const {
    // The flats-over-shops answer goes with the capital allowances it
    // qualifies, though the file got it last.
    static const std::vector<std::string> order = {
        "PropertiesLetJointly", "MainHome", "ClaimingRAR", "QualifyRAR", "FurnishedHoliday",
        "FHIncome", "FHRentRates", "FHRepairs", "FHFinanceCharges", "FHLegalCosts",
        "FHServicesCosts", "FHOtherExpenses", "FHPrivateUse", "FHBalancingCharges", "FHCapitalAllowances",
        "FHLossOffsetTotalIncome", "FHLossCarriedBack", "FHLossOffsetOther", "FHTotal", "OtherProperty",
        "OPIncome", "OPTaxDeducted", "OPChargeablePremiums", "OPRentRates", "OPRepairs",
        "OPFinanceCharges", "OPLegalCosts", "OPServicesCosts", "OPOtherExpenses", "OPPrivateUse",
        "OPBalancingCharges", "OPRARExemptAmount", "OPCapitalAllowances", "CapitalAllowancesCoverFlatsOverShops"};
    return &order;
}

// Both money sections are written in full; FurnishedHoliday and OtherProperty do not switch them
// on or off. Those two answers, MainHome, ClaimingRAR and OPLossCarryForward do not appear in the
// text at all.
void TProperty::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("PROPERTY DETAILS", 16, '-');
    w.Blank();
    if (PropertyIncomeStopped == 1)
        w.Line("All property income stopped in 2001-02 and I don't expect to receive any in 2002-03");
    w.Blank();

    w.Heading("Furnished holiday lets details", 30, '-');
    w.Blank();
    if (PropertiesLetJointly == 1) w.Line("Some properties let jointly");
    w.Amount("Total income from furnished holiday lets : ", FHIncome);
    w.Blank();
    w.Heading("Expenses", 8, '-');
    // The literal is split because a hex escape takes in all the hex digits that follow it:
    // written as one, \xA3 would swallow the 1 and 5 of "15,000". The byte A3 is the pound sign in
    // Latin-1. The limit exists only in the label; FHIncome is not compared with it, and the
    // itemised expenses follow in either case.
    w.Amount("Expenses total if income < \xA3" "15,000       : ", FHTotal);
    w.Blank();
    w.Amount("Rent/rates      : ", FHRentRates);
    w.Amount("Repairs         : ", FHRepairs);
    w.Amount("Finance charges : ", FHFinanceCharges);
    w.Amount("Legal costs     : ", FHLegalCosts);
    w.Amount("Services costs  : ", FHServicesCosts);
    w.Amount("Other expenses  : ", FHOtherExpenses);
    w.Blank();
    w.Heading("Adjustments", 11, '-');
    w.Amount("Private use       : ", FHPrivateUse);
    w.Amount("Balancing charges : ", FHBalancingCharges);
    w.Amount("Capital allowances: ", FHCapitalAllowances);
    w.Blank();
    w.Heading("Losses", 6, '-');
    w.Amount("Offset against total income: ", FHLossOffsetTotalIncome);
    w.Amount("Carried back               : ", FHLossCarriedBack);
    w.Amount("Offset against other income: ", FHLossOffsetOther);
    w.Blank();

    // From here the OP fields are used. Several labels repeat those of the holiday section, so
    // take care to change the right half.
    w.Heading("Other property income", 21, '-');
    w.Blank();
    // This depends on QualifyRAR, not on ClaimingRAR. The exempt amount further down is written
    // whatever either of them holds.
    if (QualifyRAR == 1) w.Line("Total income within Rent-a-room scheme");
    w.Amount("Rents and other income : ", OPIncome);
    w.Amount("Chargeable premiums    : ", OPChargeablePremiums);
    w.Amount("Reverse premiums       : ", OPReversePremiums);
    w.Amount("Tax deducted           : ", OPTaxDeducted);
    w.Amount("Pooled expenses        : ", OPPooledExpenses);
    w.Blank();
    w.Heading("Expenses", 8, '-');
    // OPTotal is the stored single figure, not a sum of the lines below it. The split literal is
    // needed for the same reason as in the holiday section.
    w.Amount("Expenses total if income < \xA3" "15,000       : ", OPTotal);
    w.Blank();
    w.Amount("Rent/rates      : ", OPRentRates);
    w.Amount("Repairs         : ", OPRepairs);
    w.Amount("Finance charges : ", OPFinanceCharges);
    w.Amount("Legal costs     : ", OPLegalCosts);
    w.Amount("Services costs  : ", OPServicesCosts);
    w.Amount("Other expenses  : ", OPOtherExpenses);
    w.Blank();
    w.Heading("Adjustments", 11, '-');
    w.Amount("Private use              : ", OPPrivateUse);
    w.Amount("Balancing charges        : ", OPBalancingCharges);
    w.Amount("Rent-a-room exempt amount: ", OPRARExemptAmount);
    w.Amount("Capital allowances       : ", OPCapitalAllowances);
    // Kept directly under the capital allowances amount, because it qualifies that figure; the XML
    // order pairs the two in the same way.
    if (CapitalAllowancesCoverFlatsOverShops == 1) w.Line("Capital allowances cover flats over shops");
    w.Amount("Wear and tear            : ", OPWearAndTear);
    w.Blank();
    w.Heading("Losses", 6, '-');
    w.Amount("Brought forward from previous year : ", OPLossBroughtForward);
    w.Amount("Offset against total income        : ", OPLossOffsetTotalIncome);
    w.Blank();
}
