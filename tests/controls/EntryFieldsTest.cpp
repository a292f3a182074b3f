// The entry fields and grid: what a user may type, values set from code
// firing no user-change signal, and the grid's moves.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFormLayout>
#include <QPainter>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include "controls/CpText.h"
#include "controls/EntryFields.h"
#include "controls/EntryGrid.h"
#include "controls/FakePrompts.h"
#include "tests/QtTestEnv.h"
#include "tests/WaitUntil.h"

namespace {
// Types each character as a key press with that text (QTest's key clicks
// take ASCII only).
void TypeText(QWidget* W, const QString& Text) {
    for (QChar c : Text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(W, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(W, &release);
    }
}

QString Typed(QLineEdit& e, const QString& keys) {
    e.clear();
    TypeText(&e, keys);
    return e.text();
}

// A small window with Field under a caption, the keys typed into it and
// the focus moved on: the field's bubble (a tool tip, a window of its own)
// is still shown. With BM_PNG_DIR set, the window and the bubble where it
// stands are pictured.
void CheckRefusalBubble(QLineEdit& Field, const QString& Caption, const QString& Keys, const QString& Name) {
    QWidget window;
    auto* layout = new QFormLayout(&window);
    layout->addRow(Caption, &Field);
    auto* next = new QLineEdit(&window);
    layout->addRow("Next field", next);
    window.resize(460, 150);
    // The bubble at once, without a fade that would show it later.
    QApplication::setEffectEnabled(Qt::UI_FadeTooltip, false);
    QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window, testwait::kDeadlineMs));
    Field.setFocus();
    Field.clear();
    Field.home(false);
    TypeText(&Field, Keys);
    next->setFocus();
    QApplication::processEvents();
    QWidget* bubble = nullptr;
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == "qtooltip_label" && w->isVisible()) bubble = w;
    EXPECT_NE(bubble, nullptr) << "the bubble stays when the focus has moved on";
    const QString dir = qEnvironmentVariable("BM_PNG_DIR");
    if (dir.isEmpty()) {
        Field.setParent(nullptr);
        return;
    }
    QImage picture(720, 230, QImage::Format_RGB32);
    picture.fill(Qt::lightGray);
    QPainter p(&picture);
    p.drawImage(0, 0, window.grab().toImage());
    if (bubble) p.drawImage(window.mapFromGlobal(bubble->mapToGlobal(QPoint(0, 0))), bubble->grab().toImage());
    p.end();
    picture.save(dir + "/" + Name);
    Field.setParent(nullptr);
}
}  // namespace

// Whatever makes a figure is taken as typed, key by key, never cut to fit:
// the field says on leaving whether it holds it (Accepts) or why not.
TEST(NumericField, EveryFigureIsTakenAsTypedAndOnlyFiguresGetIn) {
    TNumericField money(nullptr, TNumericType::Real);
    TNumericField integer(nullptr, TNumericType::Integer);
    TNumericField widened(nullptr, TNumericType::Real);
    widened.SetRangeLo("-9999999.99");
    widened.SetRangeHi("9999999.99");
    struct Case {
        TNumericField* field;
        const char* keys;
        const char* shown;
        bool holds;
        double value;
    };
    const Case cases[] = {
        {&money, "9999999999.99", "9999999999.99", true, 9999999999.99},   // the largest amount
        {&money, "150000000.00", "150000000.00", true, 150000000},
        {&money, "10000000000", "10000000000", false, 1e10},                // past it, whole
        {&money, "99999999999.99", "99999999999.99", false, 99999999999.99},
        {&money, "0000000000001.50", "0000000000001.50", true, 1.5},          // by value, not by its digits
        {&money, "-5", "-5", false, -5},                                    // no negative amounts
        {&money, "1.234", "1.234", false, 1.234},                           // two decimals
        {&money, "1,500.00", "1,500.00", true, 1500},                       // commas between thousands
        {&money, "12,345,678.91", "12,345,678.91", true, 12345678.91},
        {&money, "1,5", "1,5", false, 15},                                  // a comma out of place
        {&money, "1500,00", "1500,00", false, 150000},
        {&money, "12a.5", "12.5", true, 12.5},                              // a letter makes no figure
        {&integer, "32767", "32767", true, 32767},
        {&integer, "32768", "32768", false, 32768},                         // above the 16-bit range
        {&integer, "1.5", "1.5", false, 1.5},
        {&widened, "-150.00", "-150.00", true, -150},                       // a screen that opened the low bound
        {&widened, "-10000000", "-10000000", false, -1e7},                  // below the low bound
        {&widened, "12345678.91", "12345678.91", false, 12345678.91},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        EXPECT_EQ(Typed(*c.field, c.keys), c.shown);
        EXPECT_EQ(c.field->Accepts(c.shown), c.holds);
        EXPECT_DOUBLE_EQ(c.field->Value(), c.value);
    }
}

TEST(NumericField, AKeyOrPasteThatMakesNoFigureIsRefusedAndSaysWhatTheFieldTakes) {
    TNumericField money;
    TNumericField integer(nullptr, TNumericType::Integer);
    QSignalSpy refused(&money, &TNumericField::Refused);
    EXPECT_EQ(Typed(money, "50"), "50");
    TypeText(&money, "-");
    EXPECT_EQ(money.text(), "50") << "a minus after the figure makes none";
    ASSERT_EQ(refused.count(), 1);
    EXPECT_EQ(refused[0][0].toString(), "Enter an amount from 0.00 to 9,999,999,999.99.");

    money.clear();
    QGuiApplication::clipboard()->setText("1500 pounds");
    QTest::keyClick(&money, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(money.text(), "") << "nothing of a text that is no figure gets in";
    EXPECT_EQ(refused.count(), 2);
    // A figure pasted is taken whole, as one typed: within the range or not,
    // with commas between thousands or not; leaving the field judges it.
    for (const char* pasted : {"12345678901234", "1,500.00"}) {
        money.clear();
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(&money, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(money.text(), pasted);
    }
    EXPECT_DOUBLE_EQ(money.Value(), 1500);
    EXPECT_EQ(Typed(money, "12.5"), "12.5");
    EXPECT_EQ(refused.count(), 2) << "figures pass without a word";
    EXPECT_EQ(integer.RangeMessage(), "Enter a whole number from 0 to 32,767.");
    CheckRefusalBubble(money, "Amount", "a", "amount-refused.png");
}

TEST(NumericField, ValueFromCodeIsShownAndSilent) {
    TNumericField money;
    QSignalSpy edited(&money, &QLineEdit::textEdited);
    money.SetValue(1234.5);
    EXPECT_EQ(money.text(), "1234.50");
    money.setProperty("value", 2.675);
    EXPECT_EQ(money.text(), "2.68");
    EXPECT_DOUBLE_EQ(money.property("value").toDouble(), 2.68);
    money.SetValue(0);
    EXPECT_EQ(money.text(), "0.00");
    money.clear();
    EXPECT_DOUBLE_EQ(money.Value(), 0);
    TNumericField integer(nullptr, TNumericType::Integer);
    integer.SetValue(42);
    EXPECT_EQ(integer.text(), "42");
    EXPECT_EQ(edited.count(), 0);
    QTest::keyClicks(&money, "7");
    EXPECT_EQ(edited.count(), 1);
}

TEST(DateField, BlankMaskIsTheModelsEmptyDate) {
    TDateField d;
    EXPECT_EQ(d.DateText(), "  /  /    ");
    EXPECT_EQ(d.Date(), 0);
    QSignalSpy edited(&d, &QLineEdit::textEdited);
    d.SetDateText("05/04/2002");
    EXPECT_EQ(d.DateText(), "05/04/2002");
    EXPECT_EQ(d.Date(), rtl::EncodeDate(2002, 4, 5));
    d.SetDateText("  /  /    ");
    EXPECT_EQ(d.DateText(), "  /  /    ");
    d.SetDate(rtl::EncodeDate(2001, 12, 31));
    EXPECT_EQ(d.property("dateText").toString(), "31/12/2001");
    d.SetDate(0);
    EXPECT_EQ(d.DateText(), "  /  /    ");
    EXPECT_EQ(edited.count(), 0);
}

TEST(DateField, ADateThatDoesNotExistIsRefusedAndEmptyIsAllowed) {
    TDateField d;
    QSignalSpy refused(&d, &TDateField::Refused);
    struct Case { const char* typed; const char* kept; bool refused; };
    const Case cases[] = {
        {"31021960", "05/04/2002", true},
        {"99999999", "05/04/2002", true},
        {"31132001", "05/04/2002", true},
        {"1203", "05/04/2002", true},          // half typed
        {"0102199", "05/04/2002", true},       // a year of three digits, still being typed
        {"01021", "05/04/2002", true},         // and of one
        {"29022000", "29/02/2000", false},     // a leap day
        {"", "  /  /    ", false},             // empty stays allowed
    };
    for (const Case& c : cases) {
        d.SetDateText("05/04/2002");
        refused.clear();
        d.clear();
        d.home(false);
        QTest::keyClicks(&d, c.typed);
        emit d.editingFinished();
        EXPECT_EQ(d.DateText(), c.kept) << c.typed;
        EXPECT_EQ(refused.count(), c.refused ? 1 : 0) << c.typed;
    }
    d.SetDateText("05/04/2002");
    refused.clear();
    d.clear();
    d.home(false);
    QTest::keyClicks(&d, "31021960");
    emit d.editingFinished();
    ASSERT_EQ(refused.count(), 1);
    EXPECT_TRUE(refused[0][0].toString().startsWith("31/02/1960 is not a date")) << refused[0][0].toString().toStdString();
    d.setParent(nullptr);
}

// Left on what it cannot hold, a field says so in one message box, whose
// text is the refusal's, and then has the focus again with what it held.
TEST(EntryFields, LeavingOnWhatTheFieldCannotHoldIsSaidInAMessageBox) {
    TScriptedPrompts prompts;
    QWidget window;
    window.setWindowTitle("Brenmor 2002 - [Smith 2002.tax]");
    auto* layout = new QFormLayout(&window);
    auto* date = new TDateField(&window);
    auto* money = new TNumericField(&window);
    auto* next = new QLineEdit(&window);
    layout->addRow("Date of birth", date);
    layout->addRow("Amount", money);
    layout->addRow("Next field", next);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, testwait::kDeadlineMs));
    QApplication::setActiveWindow(&window);
    struct TCase {
        QLineEdit* Field;
        const char* Held;
        const char* Typed;
        const char* Message;
    };
    const TCase cases[] = {
        {date, "05/04/2002", "31021960", "31/02/1960 is not a date: enter the day, month and year as dd/mm/yyyy, or "
                                         "leave the field empty."},
        {money, "12.50", ".", "Enter an amount from 0.00 to 9,999,999,999.99."},
        // Refused whole, never cut to a figure the field takes.
        {money, "12.50", "10000000000", "Enter an amount from 0.00 to 9,999,999,999.99."},
        {money, "12.50", "-5", "Enter an amount from 0.00 to 9,999,999,999.99."},
        {money, "12.50", "1.234", "1.234 has more than two decimals. Enter an amount from 0.00 to 9,999,999,999.99."},
        {money, "12.50", "1,5",
         "1,5: a comma goes only between thousands, as in 1,500.00. Enter an amount from 0.00 to 9,999,999,999.99."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        // As a screen fills it.
        if (c.Field == date)
            date->SetDateText(c.Held);
        else
            money->SetValue(12.5);
        c.Field->setFocus();
        c.Field->selectAll();
        QTest::keyClicks(c.Field, c.Typed);
        EXPECT_EQ(c.Field->text(), c.Field == date ? c.Field->text() : QString(c.Typed)) << "taken as typed";
        prompts.Asked.clear();
        prompts.MessageAnswers = {mrOk};
        QTest::keyClick(c.Field, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next == c.Field ? nullptr : (c.Field == date ? static_cast<QWidget*>(money) : next))
            << "Tab leaves the field";
        EXPECT_EQ(c.Field->text(), c.Held) << "back to what it held";
        QApplication::processEvents();
        ASSERT_EQ(prompts.Asked.size(), 1u);
        EXPECT_EQ(prompts.Asked[0].Text, c.Message);
        EXPECT_EQ(prompts.Asked[0].Caption, "Brenmor 2002");
        EXPECT_EQ(c.Field->text(), c.Held);
        EXPECT_EQ(QApplication::focusWidget(), c.Field) << "back to be mended";
        if (const QString dir = qEnvironmentVariable("BM_PNG_DIR"); !dir.isEmpty() && c.Field == date) {
            // The box as the real prompts show it.
            QMessageBox box(QMessageBox::Warning, prompts.Asked[0].Caption, prompts.Asked[0].Text, QMessageBox::Ok);
            box.show();
            QApplication::processEvents();
            box.grab().save(dir + "/date-refused-box.png");
        }
    }
    // Passing through without typing says nothing, also over a figure given
    // that the range would not let be typed: every command takes it as it stands.
    prompts.Asked.clear();
    date->setFocus();
    next->setFocus();
    money->SetValue(-5);
    money->setFocus();
    next->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(prompts.Asked.empty());
    EXPECT_EQ(money->text(), "-5.00");
    EXPECT_EQ(QApplication::focusWidget(), next);
    EXPECT_EQ(prompts.Unexpected, 0);
}

TEST(DateField, TwoDigitYearsFollowTheEpoch) {
    struct Case { int yy, epoch, year; };
    for (Case c : {Case{5, 1910, 2005}, Case{9, 1910, 2009}, Case{10, 1910, 1910}, Case{99, 1910, 1999},
                   Case{0, 2000, 2000}, Case{99, 2000, 2099}})
        EXPECT_EQ(TDateField::ExpandYear(c.yy, c.epoch), c.year) << c.yy << " " << c.epoch;

    TDateField d;
    d.SetEpoch(2000);
    d.show();
    d.setFocus();
    d.home(false);
    QTest::keyClicks(&d, "120395");
    emit d.editingFinished();
    EXPECT_EQ(d.DateText(), "12/03/2095");
    d.SetEpoch(1910);
    d.clear();
    d.home(false);
    QTest::keyClicks(&d, "120395");
    emit d.editingFinished();
    EXPECT_EQ(d.DateText(), "12/03/1995");
}

TEST(DateField, TypingIntoAnEmptyFieldStartsAtTheDayWhereverTheCursorIs) {
    QWidget window;
    auto* layout = new QFormLayout(&window);
    auto* d = new TDateField(&window);
    auto* next = new QLineEdit(&window);
    layout->addRow("Date of birth", d);
    layout->addRow("Next field", next);
    window.resize(360, 90);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, testwait::kDeadlineMs));
    QApplication::setActiveWindow(&window);
    // Where a click can leave the cursor: the start, a separator, the middle of the year, the end.
    for (int cursor : {0, 2, 5, 8, 10}) {
        SCOPED_TRACE(cursor);
        d->SetDateText("");
        d->setFocus();
        d->setCursorPosition(cursor);
        QTest::keyClicks(d, "30011961");
        EXPECT_EQ(d->DateText(), "30/01/1961");
    }
    // A real click into the middle of the empty box.
    d->SetDateText("");
    next->setFocus();
    QTest::mouseClick(d, Qt::LeftButton, {}, d->rect().center());
    ASSERT_TRUE(d->hasFocus());
    QTest::keyClicks(d, "30011961");
    QTest::keyClick(d, Qt::Key_Tab);
    EXPECT_EQ(d->DateText(), "30/01/1961");
    // A field that holds a date is typed into where the cursor is, as before.
    d->setFocus();
    d->setCursorPosition(3);
    QTest::keyClicks(d, "02");
    EXPECT_EQ(d->DateText(), "30/02/1961");
}

TEST(NumericField, AnAmountTypedShowsAsItWillWhenShownAgainOnceLeft) {
    QWidget window;
    auto* layout = new QFormLayout(&window);
    auto* money = new TNumericField(&window);
    auto* whole = new TNumericField(&window, TNumericType::Integer);
    auto* next = new QLineEdit(&window);
    layout->addRow("Pay", money);
    layout->addRow("Hours", whole);
    layout->addRow("Next field", next);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, testwait::kDeadlineMs));
    QApplication::setActiveWindow(&window);
    struct TCase {
        TNumericField* Field;
        const char* Typed;
        const char* Shown;
    };
    const TCase cases[] = {{money, "42500", "42500.00"}, {money, "7.5", "7.50"}, {money, "", ""}, {whole, "007", "7"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        c.Field->setFocus();
        c.Field->clear();
        QTest::keyClicks(c.Field, c.Typed);
        QTest::keyClick(c.Field, Qt::Key_Tab);
        EXPECT_FALSE(c.Field->hasFocus());
        EXPECT_EQ(c.Field->text(), c.Shown);
        QSignalSpy edited(c.Field, &QLineEdit::textEdited);
        c.Field->setFocus();
        next->setFocus();
        EXPECT_EQ(edited.count(), 0) << "passing through changes nothing";
    }
}

TEST(TextFields, OnlyWindows1252CharactersGetIn) {
    QLineEdit edit;
    UseCp1252(&edit, 10);
    EXPECT_EQ(Typed(edit, QString::fromUtf8("a\u0100b\u00e9\u20ac")), QString::fromUtf8("ab\u00e9\u20ac"));
    EXPECT_EQ(Typed(edit, "12345678901"), "1234567890");

    TMemoField memo;
    QSignalSpy edited(&memo, &TMemoField::Edited);
    memo.SetLines({"First line", "Caf\xE9 \x80"});
    EXPECT_EQ(memo.toPlainText(), QString::fromUtf8("First line\nCaf\u00e9 \u20ac"));
    EXPECT_EQ(edited.count(), 0);
    memo.moveCursor(QTextCursor::End);
    TypeText(&memo, QString::fromUtf8("!\u0100"));
    EXPECT_EQ(memo.Lines(), (std::vector<std::string>{"First line", "Caf\xE9 \x80!"}));
    EXPECT_GE(edited.count(), 1);
    auto* bad = new QMimeData;   // the clipboard owns it
    bad->setText(QString::fromUtf8("x\u4e2d"));
    QGuiApplication::clipboard()->setMimeData(bad, QClipboard::Clipboard);
    memo.paste();
    EXPECT_EQ(memo.Lines().back(), "Caf\xE9 \x80!");
}

TEST(TextFields, TabLeavesAMemoAndATabFromAFileStays) {
    QWidget form;
    auto* memo = new TMemoField(&form);
    auto* next = new QLineEdit(&form);
    next->move(0, 200);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, testwait::kDeadlineMs));
    memo->setFocus();
    QTest::keyClicks(memo, "1 Road");
    QTest::keyClick(memo, Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "Town");
    EXPECT_EQ(memo->Lines(), (std::vector<std::string>{"1 Road"}));
    EXPECT_EQ(next->text(), "Town");

    memo->SetLines({"1	Road"});
    EXPECT_EQ(memo->Lines(), (std::vector<std::string>{"1\tRoad"}));
}

TEST(TextFields, TabsNeverGetInByKeyOrPaste) {
    // A memo alone in its window: Tab has nowhere to go, and still types nothing.
    TMemoField memo;
    memo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo, testwait::kDeadlineMs));
    memo.setFocus();
    QTest::keyClicks(&memo, "Bonus");
    QTest::keyClick(&memo, Qt::Key_Tab);
    QTest::keyClick(&memo, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(memo.toPlainText(), "Bonus");

    // Pasted, a tab becomes a blank, in a memo and in a line of text.
    QLineEdit line;
    KeepTabsOut(&line);
    QSignalSpy edited(&line, &QLineEdit::textEdited);
    QGuiApplication::clipboard()->setText("paid\tin\tMarch");
    memo.moveCursor(QTextCursor::End);
    memo.paste();
    line.paste();
    EXPECT_EQ(memo.toPlainText(), "Bonuspaid in March");
    EXPECT_EQ(line.text(), "paid in March");
    EXPECT_EQ(line.cursorPosition(), 13);
    EXPECT_GE(edited.count(), 1) << "still the user's change";
    // Set from code (read from a file), a tab stays.
    line.setText("a\tb");
    EXPECT_EQ(line.text(), "a\tb");
}

TEST(TextFields, MemoTextSplitsLikeTheStringList) {
    struct Case { std::string text; std::vector<std::string> lines; };
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"\n", {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(TextToLines(c.text), c.lines) << c.text;
    EXPECT_EQ(LinesToText({"a", "", "b"}), "a\n\nb");
}

class GridTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid.SetColumns({{"Name", TCellKind::String},
                         {"Date", TCellKind::Date},
                         {"Amount", TCellKind::Numeric},
                         {"Tick", TCellKind::Tick}});
        grid.SetRowLimit(3);
    }
    TEntryGrid grid;
};

TEST_F(GridTest, ValuesFromCodeAreSilentAndUserEditsAreReported) {
    QSignalSpy changed(&grid, &TEntryGrid::CellChanged);
    grid.SetCellText(0, 0, "Bank");
    grid.SetCellValue(0, 2, 1234.5);
    grid.SetCellChecked(0, 3, true);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(grid.CellText(0, 2), "1234.50");
    EXPECT_DOUBLE_EQ(grid.CellValue(0, 2), 1234.5);
    EXPECT_TRUE(grid.CellChecked(0, 3));
    grid.SetCellValue(1, 2, 0);
    EXPECT_EQ(grid.CellText(1, 2), "");

    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid, testwait::kDeadlineMs));
    grid.setCurrentCell(1, 2);   // always in edit mode: the editor opens
    auto* editor = qobject_cast<TNumericField*>(grid.indexWidget(grid.model()->index(1, 2)));
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "1,212.34");
    EXPECT_EQ(editor->text(), "1,212.34");
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(changed.last()[0].toInt(), 1);
    QSignalSpy exits(&grid, &TEntryGrid::CellExit);
    grid.EndEditing();
    EXPECT_EQ(grid.CellText(1, 2), "1212.34");
    EXPECT_EQ(exits.count(), 1);

    grid.item(2, 3)->setCheckState(Qt::Checked);   // as a click on the tick does
    EXPECT_EQ(changed.last()[0].toInt(), 2);
    EXPECT_EQ(changed.last()[1].toInt(), 3);
}

TEST_F(GridTest, TabAndArrowsWrapBetweenRowsButNotPastTheEnds) {
    struct Case { int row, col; bool forward; int toRow, toCol; };
    const Case cases[] = {
        {0, 1, true, 0, 2},  {0, 3, true, 1, 0},   // right from the last column: next row
        {2, 3, true, 2, 3},                        // the last cell stays
        {1, 0, false, 0, 3},                       // left from the first column: row above
        {0, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        const QModelIndex to = grid.NextCell(c.row, c.col, c.forward);
        EXPECT_EQ(to.row(), c.toRow) << c.row << "," << c.col;
        EXPECT_EQ(to.column(), c.toCol) << c.row << "," << c.col;
    }
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid, testwait::kDeadlineMs));
    grid.setCurrentCell(0, 3);
    EXPECT_EQ(grid.currentColumn(), 3);   // moving to a cell moves nowhere else
    QTest::keyClick(grid.viewport(), Qt::Key_Return);   // Enter acts as an arrow key
    EXPECT_EQ(grid.currentRow(), 1);
    EXPECT_EQ(grid.currentColumn(), 0);
    auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(grid.currentIndex()));
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "Bank");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grid.CellText(1, 0), "Bank");
    EXPECT_EQ(grid.currentColumn(), 1);
    QTest::keyClick(grid.indexWidget(grid.currentIndex()), Qt::Key_Tab);
    EXPECT_EQ(grid.currentColumn(), 2);
}
