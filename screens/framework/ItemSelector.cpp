/*
 * Fills a combo box from a record list and turns the user's choice into the list's current item.
 * Fill and Switch both work from List, which holds the current index.
 */
#include "screens/framework/ItemSelector.h"

#include <QComboBox>

#include "controls/CpText.h"
#include "screens/framework/EntryForm.h"

TItemSelector::TItemSelector(TfEntryForm& Screen, QComboBox* Selector, TRecordList List_)
    : QObject(&Screen), List(std::move(List_)), screen_(Screen), selector_(Selector) {
    selector_->setEditable(false);
    MarkAsChooser(selector_);
    connect(selector_, &QComboBox::activated, this, &TItemSelector::Switch);
}

void TItemSelector::Fill() {
    const QSignalBlocker block(selector_);
    selector_->clear();
    for (int i = 0; i < List.Count(); ++i) selector_->addItem(ToQ(List.Key(i)));
    selector_->setCurrentIndex(List.CurrentIndex());
}

void TItemSelector::Switch(int Index) {
    if (!screen_.FinishEditing()) {
        // The item being typed in stays shown, to be mended.
        Fill();
        return;
    }
    // The save has to come before SetCurrentIndex, while the item on the screen is still the
    // current one.
    screen_.SaveControls();
    if (Index >= 0 && Index < List.Count() && Index != List.CurrentIndex()) {
        List.SetCurrentIndex(Index);
        screen_.LoadControls();
    }
}
