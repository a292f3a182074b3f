// The fill code of a form whose pages show one item of a list at a time (a
// job, a share scheme event): the page screen lists the items in a
// selector, and printing may go through every item.
#pragma once

#include <string>
#include <vector>

#include "pages/ReturnPages.h"

class TItemPages : public TReturnPages {
public:
    using TReturnPages::TReturnPages;

    // The texts the page screen's selector lists, in order.
    virtual std::vector<std::string> ItemNames() const = 0;
    // The item the fills show (-1: none), and showing another one without
    // moving the return's own lists.
    virtual int ShownItem() const = 0;
    virtual void ShowItem(int Item) = 0;
    // The page screen opens on its first item: the return's list moves to
    // it as well.
    virtual void LoadItemList() = 0;
    // The user chose Item in the selector: it is shown and becomes the
    // current item of the return's list, so the entry screens open on it.
    virtual void ChooseItem(int Item) = 0;

    void SelectSheet(const TSheet& Sheet) override {
        if (Sheet.Item >= 0) ShowItem(Sheet.Item);
    }
};
