// The trusts pages SA107: page 1 the income from trusts and from the
// estates of deceased persons by rate band, with the tax and the taxable
// amount of each; page 2 the additional information.
#pragma once

#include "pages/ReturnPages.h"

class TSA107Pages : public TReturnPages {
public:
    TSA107Pages(TTaxDocument& Document, engine::TBrenmor& Engine);

    // Page 1 sets boxes 0 to 32 and page 2 box 0 on each fill.
    void FillPage(int Number, TPageValues& V) override;

    // The amounts of these pages: no pound sign, negatives in brackets, zero
    // as one blank.
    static std::string Amount(double X);
};
