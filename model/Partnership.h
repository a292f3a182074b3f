// The partnership return held by a partnership's tax document: its details,
// tax office and agent, the front-page answers, trades, partners, taxed
// interest, chargeable assets, land and property, foreign and savings pages.
//
// The block is read only for a partnership document; the lines of its
// extension (agent onwards) only in the newer partner layout from version 7.
// It is always written whole.
#pragma once

#include "model/ModelBase.h"
#include "model/PForeign.h"
#include "model/PSavings.h"
#include "model/Partners.h"
#include "model/PartnershipTrades.h"

// The partnership's land and property (FH: furnished holiday lettings,
// OP: other property income).
class TPartnershipProperty : public TBlock {
public:
    std::string ReturnPeriodBegins;
    std::string ReturnPeriodEnds;
    double FHIncome = 0;
    double FHTotal = 0;
    double FHRentRates = 0;
    double FHRepairs = 0;
    double FHFinanceCharges = 0;
    double FHLegalCosts = 0;
    double FHServicesCosts = 0;
    double FHOtherExpenses = 0;
    double FHPrivateUse = 0;
    double FHBalancingCharges = 0;
    double FHCapitalAllowances = 0;
    double OPIncome = 0;
    double OPChargeablePremiums = 0;
    double OPReversePremiums = 0;
    double OPTaxDeducted = 0;
    double OPTotal = 0;
    double OPRentRates = 0;
    double OPRepairs = 0;
    double OPFinanceCharges = 0;
    double OPLegalCosts = 0;
    double OPServicesCosts = 0;
    double OPOtherExpenses = 0;
    double OPPrivateUse = 0;
    double OPBalancingCharges = 0;
    double OPCapitalAllowances = 0;
    double OPWearAndTear = 0;
    double OPPooledExpenses = 0;
    int OPAllowancesCoverFlatsOverShops = 0;   // from version 8

    TPartnershipProperty() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;

protected:
    const std::vector<std::string>* XmlOrder() const override;
};

// A chargeable asset the partnership disposed of.
class TPCGTAsset : public TBlock {
public:
    int ID = 0;   // set by nothing but ReadText
    std::string Description;
    int QuotedShares = 0;
    double DisposalProceeds = 0;
    TStringList FurtherInformation;

    TPCGTAsset() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
};

extern template class TItemList<TPCGTAsset>;
class TPCGTAssetList : public TItemList<TPCGTAsset> {
public:
    TPCGTAssetList() : TItemList("PartnershipCGTAssetList", "NumberOfPartnershipCGTAssets") {}
    // A heading, then every asset.
    void ExportText(TTextWriter& F) override;
};

// An item of taxed interest of the partnership itself (no screen edits it).
class TPInterestNet : public TBlock {
public:
    int ID = 0;
    std::string Name;
    std::string Account;
    double NetAmount = 0;
    double TaxDeducted = 0;
    double GrossAmount = 0;

    TPInterestNet() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

// Kept apart from the partnership savings' list of the same name
// (PSavings.h), which holds the individual's interest items.
extern template class TItemList<TPInterestNet>;
namespace TPrtners {
class TPInterestNetList : public TItemList<TPInterestNet> {
public:
    TPInterestNetList() : TItemList("PartnershipInterestNetList", "NumberOfPartnershipInterestNetItems") {}
};
}  // namespace TPrtners

class TPartnership : public TBlock {
public:
    std::string PartnershipName;
    TStringList Address;   // without the postcode
    std::string PostCode;
    int InvolvedInTrade = 1;
    std::string TaxReference;
    std::string TaxInspector;
    TStringList TaxOfficeAddress;
    std::string TaxOfficePostcode;   // from version 8
    std::string DateOfIssue;
    std::string TaxOfficePhone;
    std::string OfficialUse;
    int ReceivedAnyOtherIncome = 0;
    double UKTaxedInterest = 0;
    double IncomeTaxDeducted = 0;
    int DetailsWrong = 0;
    std::string TelephoneNumber;
    std::string AgentPhone;
    int FiguresProvisional = 0;
    TStringList AddInfo;
    int NumberOfPartners = 0;   // as entered
    std::string Capacity;
    TTradeList TradeList;
    TPartnerList PartnershipPartnerList;
    TPrtners::TPInterestNetList PartnershipInterestNetList;
    // The extension.
    std::string AgentName;
    TStringList AgentAddress;
    std::string AgentPostcode;
    int IncludesACompany = 0;
    int IncludesNonResident = 0;
    int IncludesControlledAbroad = 0;
    int CompletedOnBehalfOfEEIG = 0;
    TStringList CGTAddInfo;
    TPCGTAssetList PartnershipCGTAssetList;
    TPartnershipProperty PartnershipProperty;
    TPForeign Foreign;
    TPSavings PartnershipSavings;

    TPartnership() { Clear(); }
    // The header, InvolvedInTrade 1, every other value 0 or empty; the
    // lists and owned blocks are left alone.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    // Both first give an emptied partner list one fresh partner, current,
    // so the block always holds a partner.
    void WriteText(TTextWriter& F) override;
    void WriteXML(TXMLObject* Parent) override;
    void ExportText(TTextWriter& F) override;

private:
    void EnsurePartner();
};
