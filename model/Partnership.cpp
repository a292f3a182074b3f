#include "model/Partnership.h"

#include "model/ExportWriter.h"

// ------------------------------------------------------------------ property

void TPartnershipProperty::Clear() {
    ClearFields();
    Header = "[Partnership Property]";
}

void TPartnershipProperty::DescribeFields(TFieldVisitor& f) {
    f.Date("ReturnPeriodBegins", ReturnPeriodBegins, 1);
    f.Date("ReturnPeriodEnds", ReturnPeriodEnds, 1);
    f.Real("FHIncome", FHIncome);
    f.Real("FHTotal", FHTotal);
    f.Real("FHRentRates", FHRentRates);
    f.Real("FHRepairs", FHRepairs);
    f.Real("FHFinanceCharges", FHFinanceCharges);
    f.Real("FHLegalCosts", FHLegalCosts);
    f.Real("FHServicesCosts", FHServicesCosts);
    f.Real("FHOtherExpenses", FHOtherExpenses);
    f.Real("FHPrivateUse", FHPrivateUse);
    f.Real("FHBalancingCharges", FHBalancingCharges);
    f.Real("FHCapitalAllowances", FHCapitalAllowances);
    f.Real("OPIncome", OPIncome);
    f.Real("OPChargeablePremiums", OPChargeablePremiums);
    f.Real("OPReversePremiums", OPReversePremiums);
    f.Real("OPTaxDeducted", OPTaxDeducted);
    f.Real("OPTotal", OPTotal);
    f.Real("OPRentRates", OPRentRates);
    f.Real("OPRepairs", OPRepairs);
    f.Real("OPFinanceCharges", OPFinanceCharges);
    f.Real("OPLegalCosts", OPLegalCosts);
    f.Real("OPServicesCosts", OPServicesCosts);
    f.Real("OPOtherExpenses", OPOtherExpenses);
    f.Real("OPPrivateUse", OPPrivateUse);
    f.Real("OPBalancingCharges", OPBalancingCharges);
    f.Real("OPCapitalAllowances", OPCapitalAllowances);
    f.Real("OPWearAndTear", OPWearAndTear);
    f.Real("OPPooledExpenses", OPPooledExpenses);
    f.Int("OPAllowancesCoverFlatsOverShops", OPAllowancesCoverFlatsOverShops, Since(8));
}

const std::vector<std::string>* TPartnershipProperty::XmlOrder() const {
    // The flats-over-shops answer goes with the capital allowances it
    // qualifies, though the file got it last.
    static const std::vector<std::string> order = {
        "ReturnPeriodBegins", "ReturnPeriodEnds", "FHIncome", "FHTotal", "FHRentRates", "FHRepairs",
        "FHFinanceCharges", "FHLegalCosts", "FHServicesCosts", "FHOtherExpenses", "FHPrivateUse",
        "FHBalancingCharges", "FHCapitalAllowances", "OPIncome", "OPChargeablePremiums", "OPReversePremiums",
        "OPTaxDeducted", "OPTotal", "OPRentRates", "OPRepairs", "OPFinanceCharges", "OPLegalCosts",
        "OPServicesCosts", "OPOtherExpenses", "OPPrivateUse", "OPBalancingCharges", "OPCapitalAllowances",
        "OPAllowancesCoverFlatsOverShops"};
    return &order;
}

namespace {

void ExpenseLines(TExportWriter& w, double rentRates, double repairs, double finance, double legal, double services,
                  double other) {
    w.Amount("Rent/rates      : ", rentRates);
    w.Amount("Repairs         : ", repairs);
    w.Amount("Finance charges : ", finance);
    w.Amount("Legal costs     : ", legal);
    w.Amount("Services costs  : ", services);
    w.Amount("Other expenses  : ", other);
}

}  // namespace

void TPartnershipProperty::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("Partnership Property", 20, '-');
    w.Label("Return period\t\t\t: ", ReturnPeriodBegins + " - " + ReturnPeriodEnds);
    w.Amount("Total income from furnished holiday lets : ", FHIncome);
    w.Blank();
    w.Heading("Expenses", 8, '-');
    w.Amount("Expenses total if income < \xA3" "15,000       : ", FHTotal);
    w.Blank();
    ExpenseLines(w, FHRentRates, FHRepairs, FHFinanceCharges, FHLegalCosts, FHServicesCosts, FHOtherExpenses);
    w.Blank();
    w.Heading("Adjustments", 11, '-');
    w.Amount("Private use       : ", FHPrivateUse);
    w.Amount("Balancing charges : ", FHBalancingCharges);
    w.Amount("Capital allowances: ", FHCapitalAllowances);
    w.Blank();
    w.Heading("Other property income", 21, '-');
    w.Blank();
    w.Amount("Rents and other income : ", OPIncome);
    w.Amount("Chargeable premiums    : ", OPChargeablePremiums);
    w.Amount("Reverse premiums       : ", OPReversePremiums);
    w.Amount("Tax deducted           : ", OPTaxDeducted);
    w.Amount("Pooled expenses        : ", OPPooledExpenses);
    w.Blank();
    w.Heading("Expenses", 8, '-');
    w.Amount("Expenses total if income < \xA3" "15,000       : ", OPTotal);
    w.Blank();
    ExpenseLines(w, OPRentRates, OPRepairs, OPFinanceCharges, OPLegalCosts, OPServicesCosts, OPOtherExpenses);
    w.Blank();
    w.Heading("Adjustments", 11, '-');
    w.Amount("Private use              : ", OPPrivateUse);
    w.Amount("Balancing charges        : ", OPBalancingCharges);
    w.Amount("Capital allowances       : ", OPCapitalAllowances);
    w.Line(OPAllowancesCoverFlatsOverShops == 1 ? "Allowances cover flats over shops"
                                                : "Allowances don't cover flats over shops");
    w.Amount("Wear and tear            : ", OPWearAndTear);
    w.Blank();
}

// -------------------------------------------------------------------- assets

void TPCGTAsset::Clear() {
    ClearFields();
    Header = "[Partnership CGT Asset]";
}

void TPCGTAsset::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Text("Description", Description);
    f.Int("QuotedShares", QuotedShares);
    f.Real("DisposalProceeds", DisposalProceeds);
    f.Memo("FurtherInformation", FurtherInformation);
}

void TPCGTAsset::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Label("Description  \t\t\t: ", Description);
    w.Label("Quoted shares\t\t\t: ", FlagToText(QuotedShares));
    w.Amount("Disposal proceeds\t\t: ", DisposalProceeds);
    w.Lines("Further information   : ", FurtherInformation, 15);
    w.Blank();
}

void TPCGTAssetList::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Blank();
    w.Heading("Capital gains on assets", 23, '-');
    for (const auto& a : *this) a->ExportText(F);
}

// ------------------------------------------------------------------ interest

void TPInterestNet::Clear() {
    ClearFields();
    Header = "[Partnership Interest Paid Net]";
}

void TPInterestNet::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Text("Name", Name);
    f.Text("Account", Account);
    f.Real("NetAmount", NetAmount);
    f.Real("TaxDeducted", TaxDeducted);
    f.Real("GrossAmount", GrossAmount);
}

// --------------------------------------------------------------- partnership

void TPartnership::Clear() {
    ClearFields();
    Header = "[Partnership]";
    InvolvedInTrade = 1;
}

void TPartnership::DescribeFields(TFieldVisitor& f) {
    f.Text("PartnershipName", PartnershipName);
    f.Memo("Address", Address);
    f.Text("PostCode", PostCode);
    f.Int("InvolvedInTrade", InvolvedInTrade);
    f.Text("TaxReference", TaxReference);
    f.Text("TaxInspector", TaxInspector);
    f.Memo("TaxOfficeAddress", TaxOfficeAddress);
    f.Text("TaxOfficePostcode", TaxOfficePostcode, Since(8));
    f.Date("DateOfIssue", DateOfIssue, 1);
    f.Text("TaxOfficePhone", TaxOfficePhone);
    f.Text("OfficialUse", OfficialUse);
    f.Int("ReceivedAnyOtherIncome", ReceivedAnyOtherIncome);
    f.Real("UKTaxedInterest", UKTaxedInterest);
    f.Real("IncomeTaxDeducted", IncomeTaxDeducted);
    f.Int("DetailsWrong", DetailsWrong);
    f.Text("TelephoneNumber", TelephoneNumber);
    f.Text("AgentPhone", AgentPhone);
    f.Int("FiguresProvisional", FiguresProvisional);
    f.Memo("AddInfo", AddInfo);
    f.Int("NumberOfPartners", NumberOfPartners);
    f.Text("Capacity", Capacity);
    f.List(TradeList);
    f.List(PartnershipPartnerList);
    f.List(PartnershipInterestNetList);
    f.Text("AgentName", AgentName, PartnerExtension());
    f.Memo("AgentAddress", AgentAddress, PartnerExtension());
    f.Text("AgentPostcode", AgentPostcode, PartnerExtension());
    f.Int("IncludesACompany", IncludesACompany, PartnerExtension());
    f.Int("IncludesNonResident", IncludesNonResident, PartnerExtension());
    f.Int("IncludesControlledAbroad", IncludesControlledAbroad, PartnerExtension());
    f.Int("CompletedOnBehalfOfEEIG", CompletedOnBehalfOfEEIG, PartnerExtension());
    f.Memo("CGTAddInfo", CGTAddInfo, PartnerExtension());
    f.List(PartnershipCGTAssetList, PartnerExtension());
    f.Object(PartnershipProperty, PartnerExtension());
    f.Object(Foreign, PartnerExtension());
    f.Object(PartnershipSavings, PartnerExtension());
}

void TPartnership::EnsurePartner() {
    if (PartnershipPartnerList.Count() > 0) return;
    PartnershipPartnerList.AddNew()->Clear();
    PartnershipPartnerList.CurrentIndex = 0;
}

void TPartnership::WriteText(TTextWriter& F) {
    EnsurePartner();
    TBlock::WriteText(F);
}

void TPartnership::WriteXML(TXMLObject* Parent) {
    EnsurePartner();
    TBlock::WriteXML(Parent);
}

void TPartnership::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("PARTNERSHIP DETAILS", 19, '-');
    w.Blank();
    w.Label("Name             : ", PartnershipName);
    w.Lines("Address          : ", Address, 15);
    w.Label("Postcode          : ", PostCode);
    if (InvolvedInTrade == 1) w.Line("Partnership was involved in trade/profession in the tax year");
    w.Label("Telephone         : ", TelephoneNumber);
    w.Label("Agent's phone    : ", AgentPhone);
    w.Label("Capacity signing  : ", Capacity);
    if (DetailsWrong == 1) w.Line("Some of the details on p1 of the return are wrong");
    if (FiguresProvisional == 1) w.Line("Some figures are provisional");
    if (ReceivedAnyOtherIncome == 1) w.Line("The partnership received other income not entered here");
    w.Label("Tax reference     : ", TaxReference);
    w.Label("Tax inspector     : ", TaxInspector);
    w.Lines("Tax office address: ", TaxOfficeAddress, 20);
    w.Label("Postcode          : ", TaxOfficePostcode);
    w.Label("Date of issue     : ", DateOfIssue);
    w.Label("Tax office phone  : ", TaxOfficePhone);
    w.Label("Official use      : ", OfficialUse);
    w.Blank();
    w.MemoBlock("Additional information", 22, AddInfo);
    w.Blank();
    for (const auto& t : TradeList)
        if (!t->TradeDescription.empty()) t->ExportText(F);
    for (const auto& p : PartnershipPartnerList)
        if (!p->PartnerName.empty()) p->ExportText(F);
    PartnershipCGTAssetList.ExportText(F);
    PartnershipProperty.ExportText(F);
    Foreign.ExportText(F);
    PartnershipSavings.ExportText(F);
}

// The item lists of this file are instantiated here once, not in every file that uses them.
template class TItemList<TPCGTAsset>;
template class TItemList<TPInterestNet>;
