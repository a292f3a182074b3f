// The [Capital Gains] section of the tax document: the answers about
// disposals, the assets disposed of with their allowable expenses, the
// capital losses with the clogged losses, and the attributed gains.
#pragma once

#include "model/ModelBase.h"
#include "model/CGTWorkingValues.h"

class TCGTAllowableExpense : public TBlock {
public:
    int ID = 0;
    std::string DateIncurred;   // date, pivot 1
    double Amount = 0;

    TCGTAllowableExpense() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

extern template class TItemList<TCGTAllowableExpense>;
class TCGTAllowableExpenseList : public TItemList<TCGTAllowableExpense> {
public:
    TCGTAllowableExpenseList() : TItemList("CGTAllowableExpenseList", "NumberOfAllowableExpenses") {}
};

class TCGTAsset : public TBlock, public TCGTWorkingValues {
public:
    int ID = 0;
    std::string Description;
    int FiguresEstimated = 0;      // 1 = an estimate or valuation was used
    int TypeOfAsset = 0;           // 0 quoted, 1 unquoted shares, 2 land and property, 3 other
    TStringList AddInfo;
    TStringList ReasonForEstimate;
    int CG34Submitted = 0;
    int PurchaserConnected = 0;
    TStringList NatureOfConnection;
    int BusinessAsset = 0;
    double PrivateUsePC = 0;       // percentage of private use
    int ReliefsBeingClaimed = 0;   // 1 = reliefs other than taper relief claimed
    TStringList TypeOfRelief;
    double AmountOfRelief = 0;
    double DisposalProceeds = 0;
    std::string DateOfAcquisition; // date, pivot 1
    std::string DateOfDisposal;    // date, pivot 1
    double GainLoss = 0;           // a loss is negative
    double InitialValue = 0;
    TCGTAllowableExpenseList CGTAllowableExpenseList;
    TStringList PropertyAddress;
    int CloggedLoss = 0;               // from version 7
    double AmountOfCloggedLossUsed = 0;// from version 7

    // Takes the working values of another working asset (or of the
    // engine's compact copy of one); {} clears them.
    void TakeWorkingValues(const TCGTWorkingValues& W) { static_cast<TCGTWorkingValues&>(*this) = W; }

    TCGTAsset() { Clear(); }
    // The header, every field and working value 0 or empty; the expense
    // list is left alone.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;

    // Makes this asset a deep copy of Source: every stored field and new
    // expense objects of equal values (the first current). The working
    // values are set to 0, not copied; XMLNode stays this asset's own.
    void Assign(const TCGTAsset& Source);
};

extern template class TItemList<TCGTAsset>;
class TCGTAssetList : public TItemList<TCGTAsset> {
public:
    TCGTAssetList() : TItemList("CGTAssetList", "NumberOfCGTAssets") {}
};

class TCGTCloggedLoss : public TBlock {
public:
    double BroughtForward = 0;
    double UsedThisYear = 0;

    TCGTCloggedLoss() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

extern template class TItemList<TCGTCloggedLoss>;
class TCGTCloggedLosses : public TItemList<TCGTCloggedLoss> {
public:
    TCGTCloggedLosses() : TItemList("CGTCloggedLossesList", "NumberOfCloggedLosses") {}
};

class TCGTLoss : public TBlock {
public:
    double UnusedLossesLastYear = 0;        // made 6/4/1996 to 5/4/2001, unused
    double UnusedLossesOfEarlierYears = 0;  // made before 6/4/1996, unused
    double UsedAgainstEarlierYearsGains = 0;
    double UsedAgainstIncome = 0;           // against 2001-02 income
    double UsedAgainstIncomeLastYear = 0;   // against 2000-01 income
    double IncomeLosses = 0;
    TStringList AddInfo;                    // from version 6
    TCGTCloggedLosses CGTCloggedLossesList; // from version 7

    TCGTLoss() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

class TAttributedGain : public TBlock {
public:
    int ID = 0;
    std::string Source;
    double Amount = 0;

    TAttributedGain() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

extern template class TItemList<TAttributedGain>;
class TAttributedGainList : public TItemList<TAttributedGain> {
public:
    TAttributedGainList() : TItemList("AttributedGainList", "NumberOfAttributedGains") {}
};

class TCapitalGains : public TBlock {
public:
    int DisposedOfHome = 0;      // only exempt assets or the main home
    int DisposedOverLimit = 0;
    int GainsOverLimit = 0;
    double AddLiabilityOffShore = 0;
    double AprilRPI = 0;
    double MarchRPI = 0;
    TCGTAssetList CGTAssetList;
    TCGTLoss CapitalLosses;
    TAttributedGainList AttributedGainList;
    TStringList AddInfo;
    double AttributedGainsUK = 0;      // from version 6
    double AttributedGainsNonUK = 0;   // from version 6

    TCapitalGains() { Clear(); }
    // The header, the three answers and the five amounts; the lists, the
    // losses block and the memo are left alone.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;

    // DisposalProceeds of every asset added in list order (0 for none).
    double TotalDisposalProceeds() const;
    // True when some asset has ReliefsBeingClaimed exactly 1.
    bool AnyReliefClaimed() const;
};
