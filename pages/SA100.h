// The twelve pages of the main tax return SA100: identity (page 1), the
// supplementary-page questions (2), income (3, 4), reliefs, allowances and
// credits (5 to 7), the calculation and repayment (8), personal details
// (9), the pages enclosed and the declaration (10), and the additional
// information, which runs over pages 9 to 12.
#pragma once

#include "pages/ReturnPages.h"

class TSA100Pages : public TReturnPages {
public:
    TSA100Pages(TTaxDocument& Document, engine::TBrenmor& Engine);

    // Each fill first empties every box of its page.
    void FillPage(int Number, TPageValues& V) override;

    // The additional information the user typed, then one item of two line
    // breaks, then OtherPensionsOverflow; rebuilt by the fills of pages 9 to 12.
    TStringList AdditionalInformation;
    void BuildAdditionalInformation();
    // The other pensions after the third, which page 4 has no room for: a
    // heading, the column line and a line per pension; empty with three
    // pensions or fewer.
    std::string OtherPensionsOverflow() const;

private:
    void FillPage1(TPageValues& V);
    void FillPage2(TPageValues& V);
    void FillPage3(TPageValues& V);
    void FillPage4(TPageValues& V);
    void FillPage5(TPageValues& V);
    void FillPage6(TPageValues& V);
    void FillPage7(TPageValues& V);
    void FillPage8(TPageValues& V);
    void FillPage9(TPageValues& V);
    void FillPage10(TPageValues& V);
    void FillPage11(TPageValues& V);
    void FillPage12(TPageValues& V);
    // Items First to Last (1-based, Last 0 for the end) of the additional
    // information, each followed by a line break.
    std::string AdditionalItems(int First, int Last) const;
};
