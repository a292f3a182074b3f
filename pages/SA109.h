// The non-residence pages SA109: the claims to be not resident, not
// ordinarily resident or not domiciled, split-year treatment and residence
// elsewhere, with the relief under double taxation agreements and the
// additional information.
#pragma once

#include "pages/ReturnPages.h"

class TSA109Pages : public TReturnPages {
public:
    TSA109Pages(TTaxDocument& Document, engine::TBrenmor& Engine);

    // Each fill sets every box of its page; the boxes of a claim not made
    // are emptied.
    void FillPage(int Number, TPageValues& V) override;

private:
    void FillPage1(TPageValues& V);
    void FillPage2(TPageValues& V);
};
