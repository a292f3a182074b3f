// The forms beside the personal return: the repayment claim R40 (four
// pages), the capital gains notice R40CG (two pages drawn without figures)
// and the claim to reduce payments on account SA303 (two pages).
#pragma once

#include "pages/ReturnPages.h"

class TR40Pages : public TReturnPages {
public:
    TR40Pages(TTaxDocument& Document, engine::TBrenmor& Engine);
    void FillPage(int Number, TPageValues& V) override;

private:
    void FillPage1(TPageValues& V);
    void FillPage2(TPageValues& V);
    void FillPage3(TPageValues& V);
    void FillPage4(TPageValues& V);
};

class TR40CGPages : public TReturnPages {
public:
    TR40CGPages(TTaxDocument& Document, engine::TBrenmor& Engine);
    void FillPage(int Number, TPageValues& V) override { V.Clear(); }
};

class TSA303Pages : public TReturnPages {
public:
    TSA303Pages(TTaxDocument& Document, engine::TBrenmor& Engine);
    void FillPage(int Number, TPageValues& V) override;
};
