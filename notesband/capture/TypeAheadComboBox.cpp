#include "notesband/capture/TypeAheadComboBox.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace jotband {

TTypeAheadComboBox::TTypeAheadComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // The box completes by itself; Qt's own inline completer would fight it.
    setCompleter(nullptr);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) { Change(text); });
}

void TTypeAheadComboBox::keyPressEvent(QKeyEvent* event) {
    // The key is known before the edit it causes is reported.
    lastKey_ = event->key();
    QComboBox::keyPressEvent(event);
}

void TTypeAheadComboBox::Change(const QString& text) {
    if (lastKey_ == Qt::Key_Backspace || lastKey_ == Qt::Key_Delete) return;
    // An empty text would match every entry: nothing to complete.
    if (text.isEmpty()) return;
    const int found = findText(text, Qt::MatchStartsWith);  // from the start, any case
    if (found < 0) return;
    const int typed = static_cast<int>(text.size());
    const QString item = itemText(found);
    setCurrentIndex(found);
    lineEdit()->setText(item);
    lineEdit()->setSelection(typed, static_cast<int>(item.size()) - typed);
}

}  // namespace jotband
