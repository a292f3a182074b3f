// The employment pages: SA101, two pages for each job of the return (the
// page screen shows one job at a time, chosen in its selector), and
// SA101M, the two pages of a minister of religion.
#pragma once

#include "pages/ItemPages.h"

class TJob;

class TSA101Pages : public TItemPages {
public:
    // Shows the first job; the return's job list is left as it is. Printing
    // all of the form prints both pages of every job, jobs in list order.
    TSA101Pages(TTaxDocument& Document, engine::TBrenmor& Engine);

    // Each fill first empties every box of its page.
    void FillPage(int Number, TPageValues& V) override;

    // The job the pages show.
    const TJob& Job() const;

protected:
    std::string ItemName(int ListIndex) const override;
    void MoveList(int ListIndex) override;

private:
    void FillPage1(TPageValues& V);
    void FillPage2(TPageValues& V);
};

class TSA101MPages : public TReturnPages {
public:
    TSA101MPages(TTaxDocument& Document, engine::TBrenmor& Engine);

    // Each fill first empties every box of its page.
    void FillPage(int Number, TPageValues& V) override;

private:
    void FillPage1(TPageValues& V);
    void FillPage2(TPageValues& V);
};
