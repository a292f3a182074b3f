/*
 * Adds an item selector to a tax return page and keeps it in step with the form's item pages.
 * LoadItemList fills the box from the form; a user's choice goes back through cbItemListChange,
 * which makes the item current and redraws the page if it depends on it.
 */
#include "screens/pages/ItemReturnForm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

#include "controls/CpText.h"
#include "controls/Hints.h"
#include "controls/Kesctrls.h"
#include "controls/Theme.h"
#include "screens/pages/KesTaxFormWindow.h"

TfItemReturnForm::TfItemReturnForm(IDocumentHost& Host, QWidget* Panel) : TfTaxReturnForm(Host, Panel) {
    lblItemList = new QLabel(Panel1);
    lblItemList->setObjectName("lblItemList");
    lblItemList->setPalette(lblPage->palette());
    lblItemList->setFont(lblPage->font());
    SetTag(lblItemList, 99);
    cbItemList = new QComboBox(Panel1);
    cbItemList->setObjectName("cbItemList");
    cbItemList->setMinimumWidth(220);
    cbItemList->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // With another kind of layout the two controls still exist as children of the panel but are
    // not placed in it.
    if (auto* bar = qobject_cast<QHBoxLayout*>(Panel1->layout())) {
        const int at = bar->count() - 1;   // before the closing stretch
        bar->insertWidget(at, lblItemList);
        bar->insertWidget(at + 1, cbItemList);
        bar->insertSpacing(at + 2, 16);
    }
    connect(cbItemList, &QComboBox::currentIndexChanged, this, &TfItemReturnForm::cbItemListChange);
}

void TfItemReturnForm::SetSelector(const QString& Label, const QString& Hint) {
    lblItemList->setText(Label);
    SetHint(cbItemList, Hint);
}

void FillItemSelector(QComboBox* Selector, TItemPages* Pages) {
    // Adding the first name to an empty box makes it current, which would run cbItemListChange and
    // choose item 0 before the shown position is set.
    const QSignalBlocker block(Selector);
    Selector->clear();
    if (!Pages) return;
    Pages->LoadItemList();
    for (const std::string& name : Pages->ItemNames()) Selector->addItem(ToQ(name));
    Selector->setCurrentIndex(Pages->ShownPosition());
}

void TfItemReturnForm::LoadItemList() { FillItemSelector(cbItemList, ItemPages()); }

void TfItemReturnForm::cbItemListChange() {
    TItemPages* pages = ItemPages();
    const int index = cbItemList->currentIndex();
    // An index of -1 means that the box has no current entry, so there is no item to choose.
    if (!pages || index < 0) return;
    pages->ChooseItem(index);
    if (PageShowsItem(PageNumber)) ShowPage(PageNumber, KESTaxFormWindow1);
}

void TfItemReturnForm::PrintPages(int First, int Last) {
    TItemPages* pages = ItemPages();
    // Read before the base prints, because printing may move the form to other items; a negative
    // value means that there is nothing to put back.
    const int shown = pages ? pages->ShownItem() : -1;
    TfTaxReturnForm::PrintPages(First, Last);
    if (pages && shown >= 0) pages->ShowItem(shown);
}
