// A return page screen whose form shows one item of a list at a time (a
// job, a share scheme event): the page base with a selector of the item in
// its top panel.
#pragma once

#include "pages/ItemPages.h"
#include "screens/pages/f_TaxReturnForm.h"

class QComboBox;

// Loads the form's items and fills Selector with their names, the item
// shown current, without signalling a change.
void FillItemSelector(QComboBox* Selector, TItemPages* Pages);

class TfItemReturnForm : public TfTaxReturnForm {
    Q_OBJECT
public:
    TfItemReturnForm(IDocumentHost& Host, QWidget* Panel);

    QLabel* lblItemList;
    QComboBox* cbItemList;

    // The form's fill code; nullptr when the program runs without an engine.
    TItemPages* ItemPages() const { return dynamic_cast<TItemPages*>(Pages()); }

    // Fills the selector with the items and opens on the first, which
    // becomes the current item of the return's list.
    virtual void LoadItemList();
    // The user chose an item: it becomes the return's current item and the
    // page on show is drawn again when it depends on the item.
    void cbItemListChange();
    // Prints as the base does; the item shown stays the one shown.
    void PrintPages(int First, int Last) override;

protected:
    void SetSelector(const QString& Label, const QString& Hint);
    // Whether page Number shows anything of the chosen item.
    virtual bool PageShowsItem(int Number) const { return true; }
};
