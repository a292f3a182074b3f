// The employment pages: SA101, two pages for each job of the return (the
// page screen shows one job at a time, chosen in its selector), and
// SA101M, the two pages of a minister of religion.
#pragma once

#include "pages/ItemPages.h"

class TJob;

class TSA101Pages : public TItemPages {
public:
    // Shows the first job; the return's job list is left as it is.
    TSA101Pages(TTaxDocument& Document, engine::TBrenmor& Engine);

    // Each fill first empties every box of its page.
    void FillPage(int Number, TPageValues& V) override;

    // Pages First to Last of the job shown.
    std::vector<TSheet> Sheets(int First, int Last) override;
    // Both pages of every job, jobs in list order.
    std::vector<TSheet> AllSheets() override;

    std::vector<std::string> ItemNames() const override;
    int ShownItem() const override { return FShown; }
    void ShowItem(int Item) override;
    void LoadItemList() override;
    void ChooseItem(int Item) override;

    // The job the pages show.
    const TJob& Job() const;

private:
    void FillPage1(TPageValues& V);
    void FillPage2(TPageValues& V);
    int FShown = 0;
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
