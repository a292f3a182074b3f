// Typing into an item grid's cell as a user does (focus, open the cell's
// editor, replace its text and leave with Tab) or as a committed edit, and
// the names grid calculators go by in test output.
#pragma once

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "screens/framework/GridCalculator.h"
#include "screens/framework/ItemGrid.h"

// A cell set as a committed edit, then left, as the grid reports it.
inline void Enter(TItemGrid& Grid, int Row, int Col, const QString& Text) {
    Grid.item(Row, Col)->setText(Text);
    emit Grid.CellExit(Row, Col);
}

// A calculator named by its class in test names and failures.
inline void PrintTo(const TGridCalcInfo* Info, std::ostream* Os) { *Os << Info->ClassName; }
inline void PrintTo(const TGridCalcInfo& Info, std::ostream* Os) { *Os << Info.ClassName; }

// The cell's editor, opened as a click opens it, its text selected (null
// for a tick cell).
inline QLineEdit* OpenCell(TItemGrid& Grid, int Row, int Col) {
    Grid.setFocus();
    Grid.setCurrentCell(Row, Col);
    const QModelIndex index = Grid.model()->index(Row, Col);
    if (!Grid.indexWidget(index)) Grid.edit(index);
    auto* line = qobject_cast<QLineEdit*>(Grid.indexWidget(index));
    if (line) line->selectAll();
    return line;
}

inline void Type(TItemGrid& Grid, int Row, int Col, const QString& Text) {
    QLineEdit* line = OpenCell(Grid, Row, Col);
    ASSERT_NE(line, nullptr) << Row << "," << Col;
    QTest::keyClicks(line, Text);
    QTest::keyClick(line, Qt::Key_Tab);
}
