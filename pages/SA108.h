// The capital gains pages SA108. Page 1 is the short computation, used when
// every disposal is a plain disposal of quoted shares; otherwise pages 2
// and 3 carry the full computation asset by asset. Pages 4 to 6 give the
// details of unquoted shares, land and property and other assets two at a
// time, page 7 the additional information, page 8 the summary; every asset
// flagged as a clogged loss adds a printed extra page 8 marked "SHADOW
// PAGE". Tables with more assets than rows print as further copies.
#pragma once

#include <memory>

#include "model/CapitalGains.h"
#include "pages/ReturnPages.h"

class TSA108Pages : public TReturnPages {
public:
    // Builds the four working lists once from the engine's working asset
    // list and the return: a change to the return shows in a new object.
    TSA108Pages(TTaxDocument& Document, engine::TBrenmor& Engine);
    ~TSA108Pages() override;

    // Each fill first empties every box of its page.
    void FillPage(int Number, TPageValues& V) override;

    // Pages 1 to 6 one sheet per copy (numbered from 1), pages 7 and 8 once
    // without a copy number, and after page 8 a shadow page (Item: the
    // asset's index in the return) for each clogged-loss asset.
    std::vector<TSheet> Sheets(int First, int Last) override;
    void SelectSheet(const TSheet& Sheet) override;
    void EndSheets() override;
    int Copies(int Number) const;

    // Whether the short computation of page 1 stands for the full one.
    bool ShortComputation() const;
    // The acquisition date page 2 shows: the asset's own when it is valid
    // and later than the earliest date shown, else that date.
    std::string AcquisitionDateShown(const TCGTAsset& Asset) const;
    // Whether the asset was acquired on or before 31 March 1982 (the
    // earliest date shown): the return keeps no flag of its own for it, so
    // it comes from the acquisition date.
    bool AcquiredBy31March1982(const TCGTAsset& Asset) const;
    // Page 7's lines, at most 70.
    TStringList AdditionalInformation() const;

    // W1 whole gains, W2 business parts, W3 private parts (copies of the
    // engine's working assets with their working values), W4 the losses
    // (copies of the return's assets with a loss).
    const TCGTAssetList& WholeGains() const { return *FW1; }
    const TCGTAssetList& BusinessParts() const { return *FW2; }
    const TCGTAssetList& PrivateParts() const { return *FW3; }
    const TCGTAssetList& Losses() const { return *FW4; }

private:
    void FillPage1(TPageValues& V);
    void FillPage2(TPageValues& V);
    void FillPage3(TPageValues& V);
    void FillDetails(int Type, TPageValues& V);
    void FillPage7(TPageValues& V);
    void FillPage8(TPageValues& V);
    void FillShadow(const TCGTAsset& Asset, TPageValues& V);
    // The private part of a business part; nullptr, and the message noted,
    // when there is none.
    const TCGTAsset* PrivatePart(const TCGTAsset& BusinessPart);
    // One row of page 3 for a working asset from box B; Whole: the gain is
    // the engine's, else the part's own GainLoss.
    void GainRow(const TCGTAsset& A, int B, bool Whole, TPageValues& V) const;
    // The return's assets of one type, in return order.
    std::vector<const TCGTAsset*> AssetsOfType(int Type) const;

protected:
    std::unique_ptr<TCGTAssetList> FW1, FW2, FW3, FW4;

private:
    int FCopy = 0;     // the copy being drawn, from 0
    int FShadow = -1;  // the asset whose shadow page is drawn; -1 none
};
