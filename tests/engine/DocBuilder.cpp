/*
 * Fills one in-memory tax document with named items for tests. The list helpers all go through
 * NextItem, which remembers the lists it has served by their address, then write the given values
 * and hand back the item itself. Person and Minister write to single records instead, so they
 * return the builder for chaining and a second call overwrites the first. Values are stored as
 * given, with nothing worked out from them. Release moves the document out, so no helper may be
 * called after it.
 */
#include "DocBuilder.h"

namespace docbuilder {

TDocBuilder& TDocBuilder::Person(const std::string& DateOfBirth, bool Male) {
    TPersonalDetails& p = FDoc->PersonalDetails;
    p.DateOfBirth = DateOfBirth;
    // Sex is held as two flags, and this sets exactly one of them. A test that needs neither has
    // to write the fields directly.
    p.Male = Male ? 1 : 0;
    p.Female = Male ? 0 : 1;
    return *this;
}

TJob& TDocBuilder::Job(const std::string& Employer, double Pay, double TaxDeducted) {
    // The first call takes over the list's single item even if a test has already written to it
    // through With or Doc, so such values stay unless the helper overwrites them.
    TJob& j = NextItem(FDoc->Income.Employment.JobList);
    j.JobEmployer = Employer;
    j.JobGrossIncome = Pay;
    j.JobTaxDeducted = TaxDeducted;
    return j;
}

TDocBuilder& TDocBuilder::Minister(const std::string& Church) {
    FDoc->Income.Employment.MinistersOfReligion.MORIncome.NameOfChurch = Church;
    return *this;
}

TApprTaxableEvent& TDocBuilder::ShareOption(const std::string& EventName) {
    TApprTaxableEvent& e = NextItem(FDoc->Income.Employment.Shareschemes.ApprovedTaxableEventList);
    e.EventName = EventName;
    return e;
}

TBusiness& TDocBuilder::Business(const std::string& Name) {
    TBusiness& b = NextItem(FDoc->Income.SelfEmployment.BusinessList);
    b.BusinessDetails.Name = Name;
    return b;
}

TIndPartner& TDocBuilder::PartnershipPage(const std::string& Name) {
    // This list belongs to the taxpayer's own income; Partner and PartnershipTrade below fill the
    // separate partnership return.
    TIndPartner& p = NextItem(FDoc->Income.PartnershipIncomeList);
    p.Name = Name;
    return p;
}

TCGTAsset& TDocBuilder::Disposal(const std::string& Description, double Proceeds, double GainLoss) {
    TCGTAsset& a = NextItem(FDoc->CapitalGains.CGTAssetList);
    a.Description = Description;
    a.DisposalProceeds = Proceeds;
    // The gain is not derived from the proceeds, so a test must keep the two consistent itself
    // where that matters.
    a.GainLoss = GainLoss;
    return a;
}

TTrade& TDocBuilder::PartnershipTrade(const std::string& Description) {
    TTrade& t = NextItem(FDoc->Partnership.TradeList);
    t.TradeDescription = Description;
    return t;
}

TPartner& TDocBuilder::Partner(const std::string& Name, double PercentShareOfIncome) {
    TPartner& p = NextItem(FDoc->Partnership.PartnershipPartnerList);
    p.PartnerName = Name;
    p.PartnersPCShareOfIncome = PercentShareOfIncome;
    return p;
}

TPForeignProperty& TDocBuilder::PartnershipForeignProperty(const std::string& Name) {
    TPForeignProperty& p = NextItem(FDoc->Partnership.Foreign.PartnershipForeignPropertyList);
    p.PropertyName = Name;
    return p;
}

TPCGTAsset& TDocBuilder::PartnershipDisposal(const std::string& Description, double Proceeds) {
    TPCGTAsset& a = NextItem(FDoc->Partnership.PartnershipCGTAssetList);
    a.Description = Description;
    a.DisposalProceeds = Proceeds;
    return a;
}

TLifeInsuranceGain& TDocBuilder::LifeGain(double Gain, int Years) {
    TLifeInsuranceGain& g = NextItem(FDoc->Income.Savings.LifeInsurance.LifeInsuranceGains);
    g.Gain = Gain;
    g.Duration = Years;
    return g;
}

TLifeInsuranceGainNoTax& TDocBuilder::LifeGainNoTax(double Gain, int Years) {
    // Gains without tax sit in a list of their own, so the first call here fills that list's fresh
    // item whether or not LifeGain has been used.
    TLifeInsuranceGainNoTax& g = NextItem(FDoc->Income.Savings.LifeInsurance.LifeInsuranceGainsNoTax);
    g.Gain = Gain;
    g.Duration = Years;
    return g;
}

TOtherIncomeItem& TDocBuilder::OtherIncomeItem(const std::string& Name, double TaxDeducted, double Net,
                                               double Gross) {
    TOtherIncomeItem& i = NextItem(FDoc->Income.OtherIncome.OtherIncomeItemList);
    i.Name = Name;
    i.TaxDeducted = TaxDeducted;
    // Net comes after the tax in the arguments, and a gross left at 0 is not filled in from net
    // plus tax.
    i.NetAmount = Net;
    i.GrossAmount = Gross;
    return i;
}

}  // namespace docbuilder
