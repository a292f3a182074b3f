// The field being typed in when the return is saved or the screen changed:
// a date or an amount it cannot hold is refused as on leaving the field,
// and neither the file nor the return takes it.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidgetItem>

#include "controls/EntryFields.h"
#include "screens/framework/EntryForm.h"
#include "screens/framework/ScreenTable.h"
#include "shell/Navigator.h"
#include "tests/PictureMessage.h"
#include "tests/screens/GridTyping.h"
#include "tests/shell/ShellTestEnv.h"
#include "tests/WaitUntil.h"

namespace {

// With BM_PNG_DIR set, pictures Window with the refusal's bubble where it stands.
void Picture(QWidget* Window, const QString& Name) {
    const QString dir = qEnvironmentVariable("BM_PNG_DIR");
    if (dir.isEmpty()) return;
    QCoreApplication::processEvents();
    QImage picture = Window->grab().toImage();
    QPainter p(&picture);
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == "qtooltip_label" && w->isVisible())
            p.drawImage(Window->mapFromGlobal(w->mapToGlobal(QPoint(0, 0))), w->grab().toImage());
    p.end();
    picture.save(dir + "/" + Name);
}

class TFieldBeingEditedTest : public TShellTest {
protected:
    TMDIChild* W = nullptr;
    QString Path;

    void SetUp() override {
        TShellTest::SetUp();
        Path = WriteReturn("Smith 2002.tax", [](TTaxDocument& Doc) {
            Doc.PersonalDetails.DateOfBirth = "01/01/1960";
            Doc.PersonalDetails.SpouseDateOfBirth = "03/03/1958";
            TCGTAsset& asset = *Doc.CapitalGains.CGTAssetList.Current();
            asset.Description = "Shares in Acme";
            asset.DateOfDisposal = "01/06/2001";
            Doc.Income.Benefits.JobSeekers = 500;
            TTaxCreditChild& child = *Doc.Allowances.AllowancesTaxCredits.TaxCreditChildren.Current();
            child.ChildName = "Lucy Smith";
            child.ChildDateOfBirth = "02/11/1996";
        });
        Main->resize(1100, 800);
        Main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Main.get(), testwait::kDeadlineMs));
        QApplication::setActiveWindow(Main.get());
        Main->OpenDocument(Path);
        W = Main->ActiveChild();
        ASSERT_NE(W, nullptr);
    }

    // Shows screen Id and puts the focus in its control Name, all selected.
    QLineEdit* Focus(int Id, const char* Name) {
        W->GoToScreen(ScreenIndexOfId(Id));
        Settle();
        auto* field = W->CurrentScreen() ? W->CurrentScreen()->findChild<QLineEdit*>(Name) : nullptr;
        if (!field) return nullptr;
        field->setFocus();
        QCoreApplication::processEvents();
        field->selectAll();
        return field;
    }

    static std::unique_ptr<QSignalSpy> RefusalSpy(QLineEdit* Field) {
        if (auto* date = qobject_cast<TDateField*>(Field)) return std::make_unique<QSignalSpy>(date, &TDateField::Refused);
        return std::make_unique<QSignalSpy>(qobject_cast<TNumericField*>(Field), &TNumericField::Refused);
    }

    // A key as the keyboard sends it: to the menu open, else to the focus.
    static void Key(Qt::Key K, Qt::KeyboardModifiers Modifiers = {}) {
        QWidget* to = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
        ASSERT_NE(to, nullptr);
        QTest::keyClick(to, K, Modifiers);
        QCoreApplication::processEvents();
    }

    void OpenMenuWithTheMouse(QMenu* Menu) {
        QMenuBar* bar = Main->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(Menu->menuAction()).center());
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::activePopupWidget(), Menu);
    }

    // The ways a user visits the menus, each leaving the keyboard where Qt
    // leaves it: Alt+E and one Escape, or Alt alone, leave the menu bar with
    // the keys and nothing gives the focus back to the field.
    struct TVisit {
        const char* What;
        std::function<void()> Run;
    };
    std::vector<TVisit> MenuVisits() {
        return {
            {"no menu", [] {}},
            {"File opened and closed with the mouse",
             [this] {
                 OpenMenuWithTheMouse(Main->FileMenu);
                 QMenuBar* bar = Main->menuBar();
                 QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(Main->FileMenu->menuAction()).center());
             }},
            {"File opened with the mouse, Escape twice",
             [this] {
                 OpenMenuWithTheMouse(Main->FileMenu);
                 Key(Qt::Key_Escape);
                 Key(Qt::Key_Escape);
             }},
            {"Alt+E, Escape",
             [] {
                 Key(Qt::Key_E, Qt::AltModifier);
                 Key(Qt::Key_Escape);
             }},
            {"Alt+E, Escape twice",
             [] {
                 Key(Qt::Key_E, Qt::AltModifier);
                 Key(Qt::Key_Escape);
                 Key(Qt::Key_Escape);
             }},
            {"Alt alone", [] { Key(Qt::Key_Alt); }},
        };
    }

    // A click on the navigator's node of screen Id, as the mouse makes it.
    void ClickNode(int Id) {
        TNavigatorTree& tree = *W->TreeView1;
        QTreeWidgetItem* node = tree.Node(ScreenIndexOfId(Id));
        tree.scrollToItem(node);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(node).center());
        Settle();
    }
};

struct TCase {
    int Screen;
    const char* Control;
    const char* Typed;      // what cannot be held
    const char* Shown;      // how the field shows it
    const char* Refusal;    // how the message starts
    const char* Mended;     // typed to mend it
    std::function<std::string(const TTaxDocument&)> Value;
    const char* Kept;       // the return's value before, and after the refusal
    const char* Saved;      // the value once mended
    const char* Filed;      // the value before as the file holds it
};

bool IsDate(const TCase& C) { return QString(C.Filed).contains('/'); }

const TCase kCases[] = {
    {300, "ovcpfDateOfBirth", "31021960", "31/02/1960", "31/02/1960 is not a date", "28021960",
     [](const TTaxDocument& D) { return D.PersonalDetails.DateOfBirth; }, "01/01/1960", "28/02/1960", "01/01/1960"},
    // A year typed short of its four digits would be read as the year 195.
    {300, "ovcpfSpouseDateOfBirth", "0404195", "04/04/195", "04/04/195 is not a date", "05051958",
     [](const TTaxDocument& D) { return D.PersonalDetails.SpouseDateOfBirth; }, "03/03/1958", "05/05/1958",
     "03/03/1958"},
    // A lone "." would be read as an amount of 0.
    {7100, "ovcnJobseekers", ".", ".", "Enter an amount from 0.00 to", "75",
     [](const TTaxDocument& D) { return std::to_string(static_cast<int>(D.Income.Benefits.JobSeekers)); }, "500",
     "75", "500.00"},
};

TEST_F(TFieldBeingEditedTest, SaveRefusesWhatTheFieldCannotHoldUntilItIsMended) {
    for (const TCase& c : kCases) {
        SCOPED_TRACE(c.Control);
        QLineEdit* field = Focus(c.Screen, c.Control);
        ASSERT_NE(field, nullptr);
        const std::string before = FileText(Path);
        const std::unique_ptr<QSignalSpy> spy = RefusalSpy(field);
        QSignalSpy& refused = *spy;
        QTest::keyClicks(field, c.Typed);
        Prompted->Asked.clear();
        Prompted->MessageAnswers = {mrOk, mrOk};
        QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
        Picture(Main.get(), QString("save-refused-%1.png").arg(c.Screen));
        Settle();
        EXPECT_EQ(FileText(Path), before) << "nothing is saved";
        EXPECT_TRUE(W->Modified());
        ASSERT_EQ(refused.count(), 1);
        EXPECT_TRUE(refused[0][0].toString().startsWith(c.Refusal)) << refused[0][0].toString().toStdString();
        EXPECT_EQ(Messages(), QStringList{refused[0][0].toString()}) << "the refusal is said in a message box";
        EXPECT_EQ(field->text(), c.Shown) << "the typing stays to be mended";
        EXPECT_EQ(QApplication::focusWidget(), field);
        EXPECT_EQ(c.Value(*W->Document()), c.Kept);
        // The tool bar's Save, which takes no focus, refuses it the same way.
        Main->vrFileSave->click();
        Settle();
        EXPECT_EQ(FileText(Path), before);
        EXPECT_EQ(refused.count(), 2);
        EXPECT_EQ(Messages().size(), 2);

        field->selectAll();
        QTest::keyClicks(field, c.Mended);
        QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(W->Modified());
        EXPECT_EQ(c.Value(*W->Document()), c.Saved);
        EXPECT_NE(FileText(Path), before);
        EXPECT_EQ(Prompted->Unexpected, 0);
    }
}

TEST_F(TFieldBeingEditedTest, ANavigatorClickKeepsTheScreenWhoseFieldRefused) {
    for (const TCase& c : kCases) {
        SCOPED_TRACE(c.Control);
        QLineEdit* field = Focus(c.Screen, c.Control);
        ASSERT_NE(field, nullptr);
        const std::unique_ptr<QSignalSpy> spy = RefusalSpy(field);
        QSignalSpy& refused = *spy;
        const QString title = W->lblDataEntryScreen->text();
        QTest::keyClicks(field, c.Typed);
        Prompted->Asked.clear();
        Prompted->MessageAnswers = {mrOk};
        ClickNode(100);
        EXPECT_EQ(W->CurrentScreenId(), c.Screen) << "the screen stays to show why";
        ASSERT_EQ(refused.count(), 1);
        EXPECT_TRUE(refused[0][0].toString().startsWith(c.Refusal));
        EXPECT_EQ(Messages(), QStringList{refused[0][0].toString()}) << "said, not only put back";
        EXPECT_EQ(W->lblDataEntryScreen->text(), title);
        EXPECT_EQ(W->TreeView1->SelectedIndex(), ScreenIndexOfId(c.Screen)) << "the tree stays on the screen shown";
        EXPECT_EQ(QApplication::focusWidget(), field) << "back in the field to mend it";
        // Left by the click, the field went back to what it held.
        W->CommitScreen();
        EXPECT_EQ(c.Value(*W->Document()), c.Kept);

        // Nothing refused: the next click goes.
        ClickNode(100);
        EXPECT_EQ(W->CurrentScreenId(), 100);
        EXPECT_EQ(W->TreeView1->SelectedIndex(), 0);
        EXPECT_EQ(Prompted->Unexpected, 0);
    }
}

// A menu visited before the typing, as a user looks around first, or while
// typing: each way of committing the screen still refuses what cannot be
// held, says so in one message, and never lets it into the file.
TEST_F(TFieldBeingEditedTest, AfterAMenuVisitEveryPathRefusesWithTheSameMessage) {
    const std::vector<TVisit> visits = MenuVisits();
    struct TPath {
        const char* What;
        std::function<void()> Run;
        bool FromTheField = false;   // a key the field itself takes
    };
    auto fromFileMenu = [this](Qt::Key Item) {
        Key(Qt::Key_F, Qt::AltModifier);
        Key(Item);
    };
    const std::vector<TPath> paths = {
        {"Tab", [this] { Key(Qt::Key_Tab); }, true},
        {"File > Save with the mouse",
         [this] {
             OpenMenuWithTheMouse(Main->FileMenu);
             ASSERT_TRUE(Main->FileSaveItem->isEnabled());
             QTest::mouseClick(Main->FileMenu, Qt::LeftButton, {},
                               Main->FileMenu->actionGeometry(Main->FileSaveItem).center());
         }},
        {"Alt+F, S", [=] { fromFileMenu(Qt::Key_S); }},
        {"Ctrl+S", [this] { Key(Qt::Key_S, Qt::ControlModifier); }},
        {"the tool bar's Save", [this] { QTest::mouseClick(Main->vrFileSave, Qt::LeftButton); }},
        {"Alt+F, A (Save As)", [=] { fromFileMenu(Qt::Key_A); }},
        {"Alt+F, C (Close)", [=] { fromFileMenu(Qt::Key_C); }},
        {"Alt+F, E (Export as text)", [=] { fromFileMenu(Qt::Key_E); }},
        {"Alt+F, M (Save as XML)", [=] { fromFileMenu(Qt::Key_M); }},
        {"Alt+F, T (Print tax return forms)", [=] { fromFileMenu(Qt::Key_T); }},
        {"a navigator click", [this] { ClickNode(100); }},
        {"the next-screen button", [this] { QTest::mouseClick(W->vbNextPage, Qt::LeftButton); }},
        {"a navigator click on the review", [this] { ClickNode(9700); }},
    };
    for (const TCase& c : kCases)
        for (const TVisit& visit : visits)
            for (const bool whileTyping : {false, true})
            for (const TPath& path : paths) {
                SCOPED_TRACE(std::string(c.Control) + ", " + visit.What + (whileTyping ? " after the typing" : "") +
                             ", " + path.What);
                ASSERT_EQ(Main->ActiveChild(), W);
                QLineEdit* field = Focus(c.Screen, c.Control);
                ASSERT_NE(field, nullptr);
                if (!whileTyping) {
                    visit.Run();
                    Settle();
                    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
                    // Back in the field to type, as a user clicks it.
                    if (!field->hasFocus()) QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
                    ASSERT_TRUE(field->hasFocus());
                }
                field->selectAll();
                QTest::keyClicks(field, c.Typed);
                if (whileTyping) {
                    visit.Run();
                    Settle();
                    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
                    EXPECT_EQ(field->text(), c.Shown);
                    // A key of the field's own needs the field: the user clicks it first.
                    if (path.FromTheField && !field->hasFocus())
                        QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
                }
                Prompted->Asked.clear();
                Prompted->MessageAnswers = {mrOk, mrOk, mrOk};
                path.Run();
                Settle();
                ASSERT_EQ(Main->ActiveChild(), W) << "the window stays open";
                EXPECT_EQ(W->CurrentScreenId(), c.Screen);
                EXPECT_EQ(Messages().size(), 1) << Messages().join(" | ").toStdString();
                EXPECT_EQ(Prompted->Asked.size(), 1u) << "no question or dialog before the refusal";
                if (!Messages().isEmpty()) {
                    EXPECT_TRUE(Messages()[0].startsWith(c.Refusal)) << Messages()[0].toStdString();
                }
                EXPECT_EQ(QApplication::focusWidget(), field) << "back in the field to mend it";
                // The next save, whatever the field shows now, takes nothing impossible.
                Key(Qt::Key_S, Qt::ControlModifier);
                Settle();
                EXPECT_EQ(c.Value(*W->Document()), c.Kept);
                // Saved through the screen, blank dates are written as the blank mask:
                // the file is compared by what it holds for the field.
                const std::string saved = FileText(Path);
                EXPECT_NE(saved.find(std::string("\r\n") + c.Filed + "\r\n"), std::string::npos);
                if (IsDate(c)) {
                    EXPECT_EQ(saved.find(c.Shown), std::string::npos) << "nothing impossible in the file";
                }
                EXPECT_EQ(Prompted->Unexpected, 0);
                // As it was, for the next case (on the field shown anew, should the screen have gone).
                field = Focus(c.Screen, c.Control);
                ASSERT_NE(field, nullptr);
                QTest::keyClicks(field, QString(c.Kept).remove('/'));
                Prompted->MessageAnswers = {};
                Key(Qt::Key_S, Qt::ControlModifier);
                Settle();
                ASSERT_FALSE(W->Modified());
            }
    EXPECT_EQ(Prompted->Unexpected, 0);
}

// Another window made active takes the screen's values: what the field
// cannot hold goes back to what it held, with one message saying why, and
// neither the return nor its file takes it, whatever menu was visited first.
TEST_F(TFieldBeingEditedTest, AnotherWindowMadeActiveLeavesNothingImpossibleInTheReturn) {
    const QString other = WriteReturn("Jones 2002.tax");
    Main->OpenDocument(other);
    TMDIChild* second = Main->ActiveChild();
    ASSERT_NE(second, W);
    Main->MdiArea->setActiveSubWindow(W->SubWindow());
    Settle();
    ASSERT_EQ(Main->ActiveChild(), W);
    const std::vector<TVisit> visits = MenuVisits();
    struct TSwitch {
        const char* What;
        std::function<void()> Run;
    };
    const std::vector<TSwitch> switches = {
        {"the Window menu", [] {
             Key(Qt::Key_W, Qt::AltModifier);
             Key(Qt::Key_2);
         }},
        {"Ctrl+N", [] { Key(Qt::Key_N, Qt::ControlModifier); }},
    };
    for (const TCase& c : kCases)
        for (const TVisit& visit : visits)
            for (const TSwitch& to : switches) {
                SCOPED_TRACE(std::string(c.Control) + ", " + visit.What + ", " + to.What);
                QLineEdit* field = Focus(c.Screen, c.Control);
                ASSERT_NE(field, nullptr);
                const QString kept = field->text();
                QTest::keyClicks(field, c.Typed);
                visit.Run();
                Settle();
                Prompted->Asked.clear();
                Prompted->MessageAnswers = {mrOk};
                to.Run();
                Settle();
                ASSERT_NE(Main->ActiveChild(), W) << "the other window is active";
                EXPECT_EQ(Messages().size(), 1) << Messages().join(" | ").toStdString();
                if (!Messages().isEmpty()) {
                    EXPECT_TRUE(Messages()[0].startsWith(c.Refusal)) << Messages()[0].toStdString();
                }
                EXPECT_EQ(c.Value(*W->Document()), c.Kept) << "the return never took it";
                // A new window goes again; the return's window comes back as it was left.
                if (Main->ActiveChild() != second) Main->FileClose();
                Main->MdiArea->setActiveSubWindow(W->SubWindow());
                Settle();
                ASSERT_EQ(Main->ActiveChild(), W);
                EXPECT_EQ(field->text(), kept);
                W->Save();
                EXPECT_EQ(c.Value(*W->Document()), c.Kept);
                if (IsDate(c)) {
                    EXPECT_EQ(FileText(Path).find(c.Shown), std::string::npos) << "nothing impossible in the file";
                }
                EXPECT_EQ(Prompted->Unexpected, 0);
            }
}

// Leaving a record selector saves the record and shows it again, which
// would put back what a field held over what was typed in it without a
// word (a menu worked from the keyboard left the field showing it): the
// field refuses it with the message, and neither the return nor its file
// takes it.
TEST_F(TFieldBeingEditedTest, LeavingTheRecordSelectorRefusesWhatAFieldCannotHold) {
    for (const TVisit& visit : MenuVisits()) {
        SCOPED_TRACE(visit.What);
        QLineEdit* field = Focus(9000, "ovcpfDateOfDisposal");
        ASSERT_NE(field, nullptr);
        QTest::keyClicks(field, "30022002");
        visit.Run();
        Settle();
        auto* selector = W->CurrentScreen()->findChild<QComboBox*>("cbAsset");
        auto* other = W->CurrentScreen()->findChild<QLineEdit*>("ovcnDisposalProceeds");
        ASSERT_NE(selector, nullptr);
        ASSERT_NE(other, nullptr);
        Prompted->Asked.clear();
        Prompted->MessageAnswers = {mrOk, mrOk};
        QTest::mouseClick(selector->lineEdit(), Qt::LeftButton, {}, selector->lineEdit()->rect().center());
        QTest::mouseClick(other, Qt::LeftButton, {}, other->rect().center());
        Settle();
        ASSERT_EQ(Messages().size(), 1) << Messages().join(" | ").toStdString();
        EXPECT_TRUE(Messages()[0].startsWith("30/02/2002 is not a date")) << Messages()[0].toStdString();
        EXPECT_EQ(W->Document()->CapitalGains.CGTAssetList.Current()->DateOfDisposal, "01/06/2001");
        EXPECT_EQ(QApplication::focusWidget(), field) << "back in the field to mend it";
        // Given up, the field goes back to what it held, and the file holds that.
        field->selectAll();
        QTest::keyClicks(field, "01062001");
        Prompted->MessageAnswers = {};
        Key(Qt::Key_S, Qt::ControlModifier);
        Settle();
        EXPECT_FALSE(W->Modified());
        EXPECT_EQ(FileText(Path).find("30/02/2002"), std::string::npos);
        EXPECT_EQ(Prompted->Unexpected, 0);
    }
}

// A grid cell is typed in as a box is: Lucy Smith's date of birth typed as
// 30/02/1996 is refused with the boxes' message however its editing ends,
// the cell keeps (or, for a command, shows to be mended) what it held, and
// neither the return nor its file ever loses the child.
TEST_F(TFieldBeingEditedTest, AGridCellRefusesAnImpossibleDateAndTheChildStays) {
    struct TEnd {
        const char* What;
        std::function<void(TItemGrid&)> Run;
        bool Command;   // a command that leaves the focus in the cell: the typing stays to be mended
    };
    const std::vector<TEnd> ends = {
        {"Tab", [](TItemGrid&) { Key(Qt::Key_Tab); }, false},
        {"Enter", [](TItemGrid&) { Key(Qt::Key_Return); }, false},
        {"a click on another cell",
         [](TItemGrid& G) { QTest::mouseClick(G.viewport(), Qt::LeftButton, {}, G.visualRect(G.model()->index(2, 0)).center()); },
         false},
        {"a click on a box of the screen",
         [this](TItemGrid&) {
             auto* box = W->CurrentScreen()->findChild<QLineEdit*>("ovcnNumberOfChildrenEligibleForEDC");
             ASSERT_NE(box, nullptr);
             QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
         },
         false},
        {"Ctrl+S", [](TItemGrid&) { Key(Qt::Key_S, Qt::ControlModifier); }, true},
        {"Alt+E, Escape, Ctrl+S",
         [](TItemGrid&) {
             Key(Qt::Key_E, Qt::AltModifier);
             Key(Qt::Key_Escape);
             Settle();
             Key(Qt::Key_S, Qt::ControlModifier);
         },
         true},
        {"the tool bar's Save", [this](TItemGrid&) { QTest::mouseClick(Main->vrFileSave, Qt::LeftButton); }, true},
        // The click takes the focus: the cell is left, and the screen stays.
        {"a navigator click", [this](TItemGrid&) { ClickNode(100); }, false},
    };
    for (const TEnd& end : ends) {
        SCOPED_TRACE(end.What);
        const std::string before = FileText(Path);
        // The screen shown afresh.
        W->GoToScreen(ScreenIndexOfId(100));
        Settle();
        W->GoToScreen(ScreenIndexOfId(8800));
        Settle();
        auto* grid = W->CurrentScreen()->findChild<TItemGrid*>("gridTaxCreditChildren");
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(grid->CellText(0, 1), "02/11/1996");
        // Double-clicked, as a user opens the cell.
        grid->scrollToTop();
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
        Settle();
        auto* editor = qobject_cast<TDateField*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "the cell's editor has the focus";
        editor->selectAll();
        QTest::keyClicks(editor, "30021996");
        Prompted->Asked.clear();
        Prompted->MessageAnswers = {mrOk, mrOk};
        if (std::string(end.What) == "Tab") PictureNextMessage(*Prompted, Main.get(), "grid-cell-refused-on-tab.png");
        if (std::string(end.What) == "Ctrl+S") PictureNextMessage(*Prompted, Main.get(), "grid-cell-refused-on-save.png");
        end.Run(*grid);
        Settle();
        // (A message box pictured as the program shows it leaves no window active.)
        QApplication::setActiveWindow(Main.get());
        Settle();
        ASSERT_EQ(Messages().size(), 1) << Messages().join(" | ").toStdString();
        EXPECT_EQ(Messages()[0],
                  "30/02/1996 is not a date: enter the day, month and year as dd/mm/yyyy, or leave the field empty.")
            << "the message of the date boxes";
        EXPECT_EQ(W->CurrentScreenId(), 8800) << "the screen stays";
        EXPECT_TRUE(FileText(Path) == before) << "nothing was saved";
        auto* mending = qobject_cast<TDateField*>(QApplication::focusWidget());
        ASSERT_NE(mending, nullptr) << "back in the cell to mend it: "
                                    << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
        EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, 1));
        EXPECT_EQ(mending->DateTextQ().toStdString(), end.Command ? "30/02/1996" : "02/11/1996");
        if (end.Command) Key(Qt::Key_Escape);   // the typing given up
        EXPECT_EQ(grid->CellText(0, 1), "02/11/1996");
        Key(Qt::Key_S, Qt::ControlModifier);
        Settle();
        EXPECT_FALSE(W->Modified());
        const TTaxCreditChildren& children = W->Document()->Allowances.AllowancesTaxCredits.TaxCreditChildren;
        ASSERT_EQ(children.Count(), 1);
        EXPECT_EQ(children.Items(0)->ChildName, "Lucy Smith");
        EXPECT_EQ(children.Items(0)->ChildDateOfBirth, "02/11/1996");
        const std::string saved = FileText(Path);
        EXPECT_NE(saved.find("\r\nLucy Smith\r\n02/11/1996\r\n"), std::string::npos);
        EXPECT_EQ(saved.find("30/02/1996"), std::string::npos);
        EXPECT_EQ(Prompted->Unexpected, 0);
    }
}

// Another window made active takes the screen's values: the cell being
// typed in goes back to the date it held, says why once, and neither the
// return nor its file loses the child.
TEST_F(TFieldBeingEditedTest, AnotherWindowMadeActiveLeavesTheChildAsItWas) {
    W->GoToScreen(ScreenIndexOfId(8800));
    Settle();
    auto* grid = W->CurrentScreen()->findChild<TItemGrid*>("gridTaxCreditChildren");
    ASSERT_NE(grid, nullptr);
    QLineEdit* editor = OpenCell(*grid, 0, 1);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "30021996");
    Prompted->Asked.clear();
    Prompted->MessageAnswers = {mrOk};
    Key(Qt::Key_N, Qt::ControlModifier);
    Settle();
    ASSERT_NE(Main->ActiveChild(), W);
    EXPECT_EQ(Messages().size(), 1) << Messages().join(" | ").toStdString();
    const TTaxCreditChildren& children = W->Document()->Allowances.AllowancesTaxCredits.TaxCreditChildren;
    ASSERT_EQ(children.Count(), 1);
    EXPECT_EQ(children.Items(0)->ChildDateOfBirth, "02/11/1996");
    Main->FileClose();
    Main->MdiArea->setActiveSubWindow(W->SubWindow());
    Settle();
    ASSERT_EQ(Main->ActiveChild(), W);
    W->Save();
    EXPECT_NE(FileText(Path).find("\r\nLucy Smith\r\n02/11/1996\r\n"), std::string::npos);
    EXPECT_EQ(FileText(Path).find("30/02/1996"), std::string::npos);
    EXPECT_EQ(Prompted->Unexpected, 0);
}

// A child typed with a name and no date of birth is not one the return can
// hold: the note under the grid names the row and what it needs, and saving
// leaves it in the grid to be completed rather than dropping it unseen.
TEST_F(TFieldBeingEditedTest, AChildWithoutADateOfBirthIsNamedAndStaysToBeCompleted) {
    W->GoToScreen(ScreenIndexOfId(8800));
    Settle();
    auto* grid = W->CurrentScreen()->findChild<TItemGrid*>("gridTaxCreditChildren");
    ASSERT_NE(grid, nullptr);
    auto* note = W->CurrentScreen()->findChild<QLabel*>("lblLeftOut");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isHidden());
    Type(*grid, 1, 0, "Tom Smith");
    const QString said = "Row 2 is left out of the return until it has both a child name and a date of birth.";
    EXPECT_EQ(note->text(), said);
    EXPECT_FALSE(note->isHidden());
    Picture(Main.get(), "grid-row-left-out.png");
    // Saved as the note says: without the child, who stays in the grid.
    Key(Qt::Key_S, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(FileText(Path).find("Tom Smith"), std::string::npos);
    grid = W->CurrentScreen()->findChild<TItemGrid*>("gridTaxCreditChildren");
    note = W->CurrentScreen()->findChild<QLabel*>("lblLeftOut");
    EXPECT_EQ(grid->CellText(1, 0), "Tom Smith") << "the typing stays after the save";
    EXPECT_EQ(note->text(), said);
    EXPECT_FALSE(note->isHidden());
    // Completed, the child is kept and the note goes.
    Type(*grid, 1, 1, "01052000");
    EXPECT_TRUE(note->isHidden());
    Key(Qt::Key_S, Qt::ControlModifier);
    Settle();
    EXPECT_NE(FileText(Path).find("\r\nTom Smith\r\n01/05/2000\r\n"), std::string::npos);
    EXPECT_NE(FileText(Path).find("\r\nLucy Smith\r\n02/11/1996\r\n"), std::string::npos);
    EXPECT_EQ(Prompted->Unexpected, 0);
}

}  // namespace
