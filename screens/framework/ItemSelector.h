// A list-only record selector: a drop-down whose entries are the keys of a
// model list's items and whose choice makes an item the list's current one.
// Choosing another item saves the screen into the item shown, switches and
// loads the new item; the switch itself does not mark the document
// modified. Screens that show a record chosen elsewhere (the benefits,
// expenses and lump sums of the current job) use it.
#pragma once

#include <QObject>

#include "screens/framework/RecordSelector.h"

class QComboBox;
class TfEntryForm;

class TItemSelector : public QObject {
    Q_OBJECT
public:
    // Selector becomes a list-only combo box of Screen.
    TItemSelector(TfEntryForm& Screen, QComboBox* Selector, TRecordList List);

    TRecordList List;

    // The entries: every item's key in list order, the current one chosen.
    // No change event.
    void Fill();
    // The user chose entry Index: the screen is saved into the item shown;
    // another item becomes current and is loaded; a field that refuses what
    // it shows stops it first, and the item shown stays chosen.
    void Switch(int Index);

private:
    TfEntryForm& screen_;
    QComboBox* selector_;
};
