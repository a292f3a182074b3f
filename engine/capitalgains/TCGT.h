// Capital gains: the working list of the gains, the losses set against
// them and taper relief, and the taxable gains after the annual exempt
// amount "C57". Pounds.
//
// The working list Assets holds copies of the return's disposals with a
// gain (losses are not copied). A business asset partly in private use is
// split into its private share (a non-business copy) and its business share,
// each with its own taper percentage. The list runs from the highest
// chargeable percentage (least taper) down, so losses go first where they
// save most. For each copy in that order, the losses of the year, the losses
// set against income, the unused losses of last year and those of earlier
// years are set against what is left of its gain; the losses brought forward
// only bring the total gains down to the exempt amount left after the
// attributed gains. Then each copy's gain after losses is tapered.
//
// The list is worked out on first use after a reset and then stays as it is
// until the first use after the next reset. The figures are worked out on
// compact copies that hold what they read; the full copies of Assets (every
// field of the disposal) are made from them on the first walk of the list
// after they were worked out, assigned into the copies of the last list. A
// page may walk that list while it asks for figures: no figure touches it.
#pragma once

#include <memory>
#include <vector>

#include "engine/driver/TaxBase.h"
#include "model/CGTWorkingValues.h"

class TCGTAsset;
class TCGTAssetList;

namespace engine {

class TCGT : public TStep {
public:
    explicit TCGT(TBrenmor& engine);
    ~TCGT() override;

    // Per asset (a disposal of the return or a copy of the working list).
    double AssetGainLoss(const TCGTAsset& Asset) const;
    double AssetGain(const TCGTAsset& Asset) const;   // the gain, else 0
    double AssetLoss(const TCGTAsset& Asset) const;   // the loss as a positive amount, else 0
    bool IsMixedUseAsset(const TCGTAsset& Asset) const;
    double PrivateUsePercentage(const TCGTAsset& Asset) const;   // 100 unless mixed use
    bool IsPartPrivateUse(const TCGTAsset& Asset) const;         // strictly between 0 and 100
    double AssetPrivateUseGain(const TCGTAsset& Asset) const;
    double AssetGainForLosses(const TCGTAsset& Asset) const;
    // The year's losses available, up to the asset's gain for losses.
    double AssetYearLossesUsed(const TCGTAsset& Asset) const;
    double AssetGainAfterYearLosses(const TCGTAsset& Asset) const;   // at least 0
    // The losses against income, up to the gain after the year's losses.
    double AssetIncomeLossesUsed(const TCGTAsset& Asset) const;
    // The gain less the four amounts allocated to the copy.
    double AssetGainAfterLosses(const TCGTAsset& Asset) const;
    double AssetTaperedGain(const TCGTAsset& Asset) const;   // the copy's tapered gain, at least 0
    double TaperedGainOf(const TCGTAsset& Asset) const;      // the same
    // The percentage of the gain that stays chargeable, from the asset's
    // dates: "B59".."B68" for a business asset, "C59".."C68" for another,
    // by whole years held from "E59" (a non-business asset held before
    // "E60" earns a year more); the tenth applies beyond ten years.
    double TaperPercentage(const TCGTAsset& Asset) const;

    // From the return.
    double LossesUsedAgainstEarlierGains() const;
    double LossesUsedAgainstIncome() const;   // this year's and last year's
    double AttributedGains() const;           // UK and non-UK
    double IncomeLosses() const;
    double UnusedLossesLastYear() const;
    double UnusedLossesEarlierYears() const;
    double TotalLosses() const;                // every disposal's loss
    double UnusedCloggedLosses() const;
    double CloggedLossesUsed() const;
    // The losses with the first clogged loss's GainLoss added (taken off).
    double LossesOfYear() const;
    double CloggedLossesBroughtForwardUsed() const;
    double YearLossesAvailable() const;
    double LossesLessUnusedClogged() const;
    double ExemptAmountLeft() const;           // "C57" less the attributed gains, at least 0

    // Over the working list.
    double TotalGains() const;
    double TotalIncomeLossesUsed() const;
    double TotalGainsAfterLosses() const;
    double YearLossesAllocated() const;
    double IncomeLossesAllocated() const;
    double LossesLastYearAllocated() const;
    double LossesEarlierYearsAllocated() const;
    double BroughtForwardLossesAllocated() const;
    double BroughtForwardLossesUsed() const;
    double GainsAboveExemptAmountLeft() const;    // at least 0
    double GainsBeyondExemptAmountLeft() const;   // the same
    double TotalTaperedGains() const;
    double TotalTaxableGains() const;             // with the attributed gains
    double GainsAfterExemptAmount() const;        // less "C57", at least 0

    // The working list, worked out first when a reset has dropped it.
    // Empty when no document is bound. Should the return have lost one of
    // the disposals the copies are made from since the list was worked out
    // (with no reset between), the list is worked out again from the return
    // as it is, never read from a disposal that has gone.
    const TCGTAssetList& Assets() const;

    // Drops the working list (and a shared one); the next use works it out
    // again.
    void Reset() override;

    // Until the next reset, the working list is Source's (worked out there
    // first if need be) when Source is bound to the same return: the list
    // reads only the return's gains and the rate table, so a second engine
    // that computes the same pair on a copy of the rates (the carry-back)
    // need not work it out again. nullptr ends the sharing.
    void ShareListOf(const TCGT* Source);

private:
    // One copy of the working list as the figures read it: the fields of a
    // TCGTAsset copy that the working out sets or reads, its amounts carried
    // in pence, and the disposal it was made from (at Index of the return's
    // list).
    struct TCopy {
        const TCGTAsset* Disposal = nullptr;
        int Index = 0;
        TMoney GainLoss;
        int BusinessAsset = 0;
        double PrivateUsePC = 0;
        double TaperPercent = 0;
        int SplitForPrivateUse = 0;
        TMoney TaperedGain, AllocYearLosses, AllocIncomeLosses, AllocLossesLastYear, AllocLossesEarlierYears;
        // The working values as a full copy holds them.
        TCGTWorkingValues Values() const;
    };

    mutable std::vector<TCopy> FCopies, FUnsorted;
    mutable bool FBuilt = false;
    // Two sums the tax asks for many times per computation, taken when the
    // list is worked out.
    mutable TMoney FTotalGains, FTotalTaperedGains;
    mutable std::unique_ptr<TCGTAssetList> FAssets;
    mutable bool FAssetsMade = false;   // FAssets holds the copies of FCopies
    // The full copies of the last list, taken back for the next.
    mutable std::vector<std::unique_ptr<TCGTAsset>> FSpare;
    const TCGT* FShared = nullptr;

    // The engine whose list this one uses: the shared one's, else its own.
    const TCGT& Owner() const { return FShared && FShared->Document == Document ? *FShared : *this; }
    // The compact working list, worked out first when a reset has dropped it.
    const std::vector<TCopy>& Copies() const;

    // Over the working list, of one per-copy figure.
    template <class F>
    double SumAssets(F Figure) const;

    void BuildAssetList() const;
    void AllocateLosses() const;
    void ApplyTaper() const;
    void MakeAssets() const;
};

}  // namespace engine
