// Filled tax documents in memory for engine tests.
//
//   TDocBuilder b;
//   b.Person("01/01/1950", true).Minister("St Mary's");
//   b.Business("Joinery").BusinessIncome.Turnover = 12000;
//   b.With([](TTaxDocument& d) { d.Income.Property.QualifyRAR = 1; });
//   engine.Bind(&b.Doc(), nullptr);
//
// Item helpers fill a list's fresh first item on their first call and append
// new items after that, so a document holds exactly the items a test names;
// they return the item for further fields.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "model/TaxDoc.h"

namespace docbuilder {

class TDocBuilder {
public:
    TDocBuilder() : FDoc(std::make_unique<TTaxDocument>()) {}

    // The document being built (owned by the builder until Release).
    TTaxDocument& Doc() { return *FDoc; }
    std::unique_ptr<TTaxDocument> Release() { return std::move(FDoc); }

    // Any field without a helper of its own.
    TDocBuilder& With(const std::function<void(TTaxDocument&)>& Set) {
        Set(*FDoc);
        return *this;
    }

    // Personal details: date of birth (dd/mm/yyyy) and sex.
    TDocBuilder& Person(const std::string& DateOfBirth, bool Male = true);
    // A job with its employer's name, pay and tax deducted.
    TJob& Job(const std::string& Employer, double Pay = 0, double TaxDeducted = 0);
    // A minister of religion's appointment at the named church.
    TDocBuilder& Minister(const std::string& Church);
    // A share scheme event (an approved savings-related option) by name.
    TApprTaxableEvent& ShareOption(const std::string& EventName);
    // A self-employed business by name.
    TBusiness& Business(const std::string& Name);
    // A partnership page (the taxpayer's share in a partnership) by name.
    TIndPartner& PartnershipPage(const std::string& Name);
    // A disposal with its proceeds and gain (negative for a loss).
    TCGTAsset& Disposal(const std::string& Description, double Proceeds, double GainLoss = 0);
    // A trade of the partnership return by its description.
    TTrade& PartnershipTrade(const std::string& Description);
    // A partner of the partnership return with the percentage share of income.
    TPartner& Partner(const std::string& Name, double PercentShareOfIncome = 0);
    // A foreign property of the partnership return by name.
    TPForeignProperty& PartnershipForeignProperty(const std::string& Name);
    // A chargeable asset the partnership disposed of, with its proceeds.
    TPCGTAsset& PartnershipDisposal(const std::string& Description, double Proceeds);
    // A gain on a UK life policy: with tax treated as paid, or without.
    TLifeInsuranceGain& LifeGain(double Gain, int Years);
    TLifeInsuranceGainNoTax& LifeGainNoTax(double Gain, int Years);
    // An item of other income: tax deducted, net and gross amounts.
    TOtherIncomeItem& OtherIncomeItem(const std::string& Name, double TaxDeducted, double Net, double Gross = 0);
    // The next item of any list, by the same rule as the helpers above.
    template <class List>
    auto& Item(List& L) {
        return NextItem(L);
    }

private:
    // The list's first item when no helper has used the list yet, else a new one.
    template <class List>
    auto& NextItem(List& L) {
        if (FUsed.insert(&L).second && L.Count() == 1) return *L[0];
        return *L.AddNew();
    }

    std::unique_ptr<TTaxDocument> FDoc;
    std::set<const void*> FUsed;
};

}  // namespace docbuilder
