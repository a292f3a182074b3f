// The land and property pages SA105: page 1 the furnished holiday
// lettings, page 2 the other property income, the result for the year and
// the property flags.
#pragma once

#include "pages/ReturnPages.h"

class TSA105Pages : public TReturnPages {
public:
    TSA105Pages(TTaxDocument& Document, engine::TBrenmor& Engine);

    // Both pages set every one of their boxes on each fill.
    void FillPage(int Number, TPageValues& V) override;

    // Every furnished holiday amount the return holds, added up: above 0
    // means the taxpayer has such lettings to declare.
    double HolidaySum() const;

private:
    void FillPage1(TPageValues& V);
    void FillPage2(TPageValues& V);
};
