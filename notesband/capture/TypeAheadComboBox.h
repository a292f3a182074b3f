// The page address box of the note dialog: an editable combo box that, while
// the user types, completes the text from its list and selects the part it
// proposed, so the next key replaces it. After Backspace or Delete it does
// not complete, so the user can shorten the text.
#pragma once

#include <QComboBox>

namespace jotband {

class TTypeAheadComboBox : public QComboBox {
public:
    explicit TTypeAheadComboBox(QWidget* parent = nullptr);

    // The key last pressed in the box (a Qt::Key).
    int LastKey() const { return lastKey_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The user changed the text by typing.
    void Change(const QString& text);

    int lastKey_ = 0;
};

}  // namespace jotband
