/*
 * Recolours widgets through their palettes or the theme, and inserts a line above a group's
 * existing grid rows by lifting out every layout item and putting it back one row lower.
 */
#include "screens/framework/ScreenLooks.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <vector>

#include "controls/Theme.h"
#include "screens/framework/FieldTable.h"

namespace screen_looks {

void ShowControl(const TFieldBinder& Fields, const char* Control, bool On, const QColor& Normal) {
    Fields.SetEnabled(Control, On, Normal);
    QWidget* w = Fields.Control(Control);
    // Labels, combo boxes and other widgets keep the look SetEnabled gave them.
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
        theme::SetColors(w, On ? theme::EntryFieldColor() : QColor(Qt::white), theme::EntryTextColor());
}

void SetTextColor(QWidget* W, const QColor& Color) {
    if (!W) return;
    QPalette p = W->palette();
    for (auto role : {QPalette::WindowText, QPalette::ButtonText}) p.setColor(role, Color);
    W->setPalette(p);
}

void PutAtTop(QGroupBox* Group, QWidget* Line) {
    auto* grid = Group ? qobject_cast<QGridLayout*>(Group->layout()) : nullptr;
    if (!grid) return;
    struct TPlaced {
        QLayoutItem* Item;
        int Row, Col, Rows, Cols;
    };
    std::vector<TPlaced> placed;
    // Taking from the end leaves the indexes of the remaining items unchanged, but fills the
    // vector in reverse.
    while (grid->count() > 0) {
        TPlaced p{};
        grid->getItemPosition(grid->count() - 1, &p.Row, &p.Col, &p.Rows, &p.Cols);
        p.Item = grid->takeAt(grid->count() - 1);
        placed.push_back(p);
    }
    Line->setParent(Group);
    grid->addWidget(Line, 0, 0, 1, 3);
    // Walking backwards restores the original item order; an item from row 0 lands in row 1.
    for (auto it = placed.rbegin(); it != placed.rend(); ++it)
        grid->addItem(it->Item, it->Row + 1, it->Col, it->Rows, it->Cols, it->Item->alignment());
}

}  // namespace screen_looks
