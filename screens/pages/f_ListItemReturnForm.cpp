/*
 * Adds an item selector to the title panel of a page screen and keeps it in step with the pages.
 * CreateItemForm runs the base creation, sets the pages and fills the list; a choice then goes
 * through cbItemListChange to the pages and redraws the page on show.
 */
#include "screens/pages/f_ListItemReturnForm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

#include "controls/CpText.h"
#include "controls/Hints.h"
#include "controls/Kesctrls.h"
#include "controls/Theme.h"
#include "pages/ItemPages.h"
#include "screens/pages/ItemReturnForm.h"
#include "screens/pages/KesTaxFormWindow.h"

void TfListItemReturnForm::CreateItemForm(std::unique_ptr<TReturnPages> Pages, const std::string& Name, int Count,
                                      const QString& Label, const QString& Hint) {
    TfTaxReturnForm::FormCreate();
    lblItemList = new QLabel(Label, Panel1);
    lblItemList->setObjectName("lblItemList");
    {
        QPalette p = lblItemList->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        lblItemList->setPalette(p);
        lblItemList->setFont(theme::DefaultFont(9, true));
        SetTag(lblItemList, 99);
    }
    cbItemList = new QComboBox(Panel1);
    cbItemList->setObjectName("cbItemList");
    cbItemList->setMinimumWidth(220);
    SetHint(cbItemList, Hint);
    if (auto* bar = qobject_cast<QHBoxLayout*>(Panel1->layout())) {
        // The base leaves nine entries in the bar, so at is 8: spacing goes to 8, label to 9,
        // selector to 10, and the stretch moves to 11.
        const int at = bar->count() - 1;   // before the closing stretch
        bar->insertSpacing(at, 16);
        bar->insertWidget(at + 1, lblItemList);
        bar->insertWidget(at + 2, cbItemList);
    }
    if (Pages)
        SetPages(std::move(Pages));
    else
        SetForm(Name, Count);
    // Needs the pages set above, and runs before the connection so that filling the list does not
    // count as a choice.
    LoadItemList();
    connect(cbItemList, &QComboBox::currentIndexChanged, this, &TfListItemReturnForm::cbItemListChange);
}

// Null when the screen has no pages, so callers test it.
TItemPages* TfListItemReturnForm::ItemPages() const { return dynamic_cast<TItemPages*>(Pages()); }

void TfListItemReturnForm::LoadItemList() { FillItemSelector(cbItemList, ItemPages()); }

void TfListItemReturnForm::PrintPages(int First, int Last) {
    TItemPages* pages = ItemPages();
    // Read before the run, because printing selects other sheets.
    const int shown = pages ? pages->ShownItem() : -1;
    TfTaxReturnForm::PrintPages(First, Last);
    if (pages) pages->SelectSheet({PageNumber, 0, shown});
}

void TfListItemReturnForm::cbItemListChange(int Index) {
    TItemPages* pages = ItemPages();
    // A combo box reports -1 when it has no current entry.
    if (!pages || Index < 0) return;
    pages->ChooseItem(Index);
    ShowPage(PageNumber, KESTaxFormWindow1);
}
