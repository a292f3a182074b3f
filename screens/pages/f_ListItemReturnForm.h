// The base of the page screens whose form repeats per item of a list of the
// return (a business, a partnership): a selector in the title panel lists
// the form's items; choosing one shows its pages and makes it the current
// item of the return's list, so the entry screens open on it afterwards.
#pragma once

#include "screens/pages/f_TaxReturnForm.h"

class TItemPages;

class TfListItemReturnForm : public TfTaxReturnForm {
    Q_OBJECT
public:
    using TfTaxReturnForm::TfTaxReturnForm;

    QLabel* lblItemList = nullptr;
    QComboBox* cbItemList = nullptr;

    // Fills the selector from the form's items and shows the first.
    void LoadItemList();
    void cbItemListChange(int Index);

    TItemPages* ItemPages() const;

    // Printing shows other items (and sheets of long lists, partner pairs)
    // sheet by sheet; afterwards the screen shows again the item chosen and
    // the first sheet of the page on show.
    void PrintPages(int First, int Last) override;

protected:
    // The base's creation, then the selector with its label and hint, the
    // fill code and the item list.
    void CreateItemForm(std::unique_ptr<TReturnPages> Pages, const std::string& Name, int Count,
                        const QString& Label, const QString& Hint);
};
