// The main window's commands: their states, the start page's links, the
// edit commands, the exports, the file dialogs' folders, the hand-over of a
// file, the start page's hint and the filing program.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

#include "screens/framework/DlgWarning.h"
#include "shell/HelpWindow.h"
#include "shell/RecentFiles.h"
#include "controls/HtmlView.h"
#include "tests/PictureMessage.h"
#include "tests/shell/ShellTestEnv.h"
#include "tests/WaitUntil.h"

namespace {

// Calls Seen for each event of Type that Object receives.
class TEventRecorder : public QObject {
public:
    // Qt takes a filter off the watched object when the filter is destroyed, so a recorder on a
    // test's stack may end before Object does. Whatever Seen captures by reference must live as
    // long as the recorder, so declare those variables first.
    TEventRecorder(QObject* Object, QEvent::Type Type, std::function<void()> Seen)
        : type_(Type), seen_(std::move(Seen)) {
        Object->installEventFilter(this);
    }
    // Runs before Object handles the event, so seen_ finds the state as it was just before, for a
    // paint the layout about to be drawn.
    bool eventFilter(QObject*, QEvent* E) override {
        if (E->type() == type_) seen_();
        // False passes the event on. True would swallow it, and a recorded paint would then draw
        // nothing.
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> seen_;
};

// The tests queue the user's answers in Prompted before giving a command, since the question is
// asked and answered inside the call, and then read what was asked from Prompted->Asked. Most end
// by checking that Prompted->Unexpected is 0.
class TMainWindowTest : public TShellTest {
protected:
    // The flag starts false, so a true result means that StartPageLink took the address itself; an
    // address it leaves alone, such as "taxyear.html", gives false.
    bool Link(const QString& Address) {
        bool handled = false;
        Main->StartPageLink(QUrl(Address), handled);
        return handled;
    }
    // Gives one entry for each question, in the order asked. A dialog is named by its Text and the
    // rest by their Caption, as in "dialog:DlgWarning" and "open:Open tax document".
    QStringList AskedKinds() const {
        QStringList k;
        for (const auto& a : Prompted->Asked) k << a.Kind + ":" + (a.Kind == "dialog" ? a.Text : a.Caption);
        return k;
    }
    // A new return shown with a line edit of its own on the screen, holding the focus.
    void FocusedFieldOnANewReturn(QLineEdit*& field) {
        // The ASSERT macros return from the function they stand in, which must therefore be void.
        // That is why the field goes out through a reference and why callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE, which ends the test if this set-up failed.
        Main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Main.get(), testwait::kDeadlineMs));
        Main->FileNew();
        // The panel is the field's parent and deletes it, so a test must not, nor use the field
        // once its document window has closed.
        field = new QLineEdit(Main->ActiveChild()->pnlFormDisplay);
        Main->ActiveChild()->pnlFormDisplay->layout()->addWidget(field);
        field->show();
        // A widget has the keyboard focus only while its window is the active one, so the window
        // is activated first and the events are run before the focus is checked.
        QApplication::setActiveWindow(Main.get());
        field->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), field);
    }
};

TEST_F(TMainWindowTest, CommandStatesWithAndWithoutADocument) {
    EXPECT_TRUE(Main->StartPageVisible());
    EXPECT_TRUE(Main->FilePrintItem->isEnabled()) << "prints the start page";
    for (QAction* a : {Main->FileCloseItem, Main->FileSaveItem, Main->FileSaveAsItem, Main->PrintTaxReturnFormsItem,
                       Main->WindowCascadeItem, Main->ExportTextItem})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    EXPECT_FALSE(Main->vrNavigator->isEnabled());
    EXPECT_FALSE(Main->vrFileSave->isEnabled());

    // A new return is unmodified: Save As is on at once, but the Save button stays off until
    // SetModified(true).
    Main->FileNew();
    EXPECT_FALSE(Main->StartPageVisible());
    EXPECT_TRUE(Main->FileCloseItem->isEnabled());
    EXPECT_TRUE(Main->FileSaveAsItem->isEnabled());
    EXPECT_TRUE(Main->vrNavigator->isEnabled());
    EXPECT_FALSE(Main->vrFileSave->isEnabled());
    Main->ActiveChild()->SetModified(true);
    EXPECT_TRUE(Main->vrFileSave->isEnabled());
    EXPECT_TRUE(Main->windowTitle().contains("NewTaxDocument1"));

    // Printing the start page asks for the printer; a cancel prints nothing.
    Prompted->MessageAnswers = {mrNo};
    // The return was marked as modified above, so closing it asks a question. The mrNo queued for
    // it lets the window go without a file dialog, for which no answer is queued.
    Main->FileClose();
    Settle();
    EXPECT_TRUE(Main->StartPageVisible());
    Prompted->PrintAnswers = {false};
    Main->FilePrint();
    // Asked still holds the question from the close, so only the last entry is looked at.
    EXPECT_EQ(Prompted->Asked.back().Kind, "print");
    EXPECT_EQ(Prompted->Unexpected, 0);
}

TEST_F(TMainWindowTest, StartPageKeywordsActInOrder) {
    // One address holding two keywords does both, in the table's order.
    Prompted->FileAnswers = {QString()};
    // A script stands in for the user at a dialog: it is given the open dialog, and what it
    // returns is the dialog's result. The empty file name queued above cancels the open dialog.
    Prompted->DialogScripts.push_back([](QDialog&) { return static_cast<int>(mrOk); });
    // The address names the submission first, yet the open dialog is expected first, which shows
    // that the order does not come from the address.
    EXPECT_TRUE(Link("submit_a_return+open_an_existing_tax_document"));
    EXPECT_EQ(AskedKinds(), (QStringList{"open:Open tax document", "dialog:DlgWarning"}));

    // Again both keywords must act: the first leaves one document window, the second opens help at
    // topic 0, the contents.
    EXPECT_TRUE(Link("start_a_new_tax_document/explore_the_help_files"));
    EXPECT_EQ(Main->DocumentWindows().size(), 1u);
    auto* help = Main->findChild<THelpWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->Topic(), 0);

    EXPECT_TRUE(Link("visit_vantrel_web_site"));
    EXPECT_TRUE(Link("visit_web_site"));
    // Neither address contains the other's keyword, so each opens one site and the list holds
    // exactly two.
    EXPECT_EQ(Opened, (QStringList{"https://www.vantrel.example/", "https://www.brenmor.example/"}));
    EXPECT_FALSE(Link("taxyear.html"));
    EXPECT_EQ(Prompted->Unexpected, 0);

    // No browser set up: a message gives the address to copy.
    SetWebOpener([](const QString&) { return false; });
    // Messages() keeps growing through a test, so the new message is found by comparing with the
    // count before the click.
    const qsizetype before = Messages().size();
    EXPECT_TRUE(Link("visit_web_site"));
    ASSERT_EQ(Messages().size(), before + 1);
    EXPECT_TRUE(Messages().back().startsWith("No web browser is set up")) << Messages().back().toStdString();
    EXPECT_TRUE(Messages().back().endsWith("https://www.brenmor.example/"));
}

// Takes the program's file through three states in turn: absent, which brings up the warning
// dialog; present without the right to run, which gives a message; and able to run, which adds
// neither.
TEST_F(TMainWindowTest, FilingProgramStartsByPathOrIsReportedMissing) {
    QTemporaryDir programs;
    // Points the program's folder at an empty one, so the first start cannot find the filing
    // program whatever is installed on the machine.
    AppFolder = QFile::encodeName(programs.path() + "/").toStdString();
    QString notice;
    // The notice is copied out while the dialog is up, for use after the call. The cast to a
    // reference throws if some other dialog appears, so the wrong one is not read by mistake.
    Prompted->DialogScripts.push_back([&notice](QDialog& d) {
        notice = dynamic_cast<TDlgWarning&>(d).Memo1->text();
        // A picture is saved only when BM_PNG_DIR names a folder; no check depends on it.
        if (const QString dir = qEnvironmentVariable("BM_PNG_DIR"); !dir.isEmpty()) d.grab().save(dir + "/filing-missing.png");
        return static_cast<int>(mrOk);
    });
    Main->StartFilingProgram();
    EXPECT_EQ(AskedKinds(), QStringList{"dialog:DlgWarning"});
    // Where it was looked for, and how to build it.
    EXPECT_TRUE(notice.contains("is not installed beside bm2002 (in " + programs.path() + "/)")) << notice.toStdString();
    EXPECT_TRUE(notice.contains("make build")) << notice.toStdString();

    // Present but not a program: said so.
    QFile program(programs.filePath("bm2002fbi"));
    // A file created this way has no execute permission, so it is found but cannot be started,
    // although its content is a valid script.
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\nexit 0\n");
    program.close();
    Prompted->MessageAnswers = {mrOk};
    Main->StartFilingProgram();
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].startsWith("bm2002fbi could not be started"));

    // A program: started (the folder path holds a blank; no command line is built).
    ASSERT_TRUE(program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    Main->StartFilingProgram();
    // Still the one message from the failed start: a start that works says nothing.
    EXPECT_EQ(Messages().size(), 1);
    EXPECT_EQ(Prompted->Unexpected, 0);
}

TEST_F(TMainWindowTest, EditCommandsFollowTheFocusedFieldAndTheClipboard) {
    QLineEdit* field = nullptr;
    ASSERT_NO_FATAL_FAILURE(FocusedFieldOnANewReturn(field));

    // The clipboard outlives a single test, so text left by an earlier one would turn Paste on.
    QApplication::clipboard()->clear();
    field->setText("Smith");
    Main->UpdateCommands();
    EXPECT_FALSE(Main->EditPasteItem->isEnabled()) << "no text on the clipboard";
    EXPECT_FALSE(Main->vrEditPaste->isEnabled());
    EXPECT_FALSE(Main->EditCopyItem->isEnabled()) << "nothing selected";

    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);   // a keyboard selection, no refresh
    EXPECT_TRUE(Main->EditCopyItem->isEnabled());
    EXPECT_TRUE(Main->vrEditCut->isEnabled());
    // End without Shift drops the selection and puts the cursor after the fifth letter; Shift+Home
    // below then selects all of "Smith" backwards. No UpdateCommands call comes between, so the
    // commands must follow the selection by themselves.
    QTest::keyClick(field, Qt::Key_End);
    EXPECT_FALSE(Main->vrEditCopy->isEnabled()) << "the selection went";
    QTest::keyClick(field, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_TRUE(Main->vrEditCopy->isEnabled());
    Main->EditCopy();
    EXPECT_EQ(QApplication::clipboard()->text(), "Smith");
    Main->UpdateCommands();
    EXPECT_TRUE(Main->EditPasteItem->isEnabled());
    field->setText("Mrs ");
    // The cursor stands at the end with nothing selected, so the paste adds to the text and
    // replaces none of it: "Mrs " and "Smith" give "Mrs Smith".
    field->end(false);
    Main->EditPaste();
    EXPECT_EQ(field->text(), "Mrs Smith");
}

TEST_F(TMainWindowTest, TheEditMenuOpenedFromTheKeyboardActsOnTheFieldItCameFrom) {
    QLineEdit* field = nullptr;
    ASSERT_NO_FATAL_FAILURE(FocusedFieldOnANewReturn(field));
    field->setText("Smith");
    field->selectAll();
    // The clipboard starts with a text other than the field's, so finding "Smith" there at the end
    // proves that Copy ran; it also gives Paste something to be enabled for.
    QApplication::clipboard()->setText("Jones");

    // The menu takes over the keyboard while it is open. Cut, Copy and Paste must stay enabled all
    // the same and act on the field that was in use before.
    QTest::keyClick(field, Qt::Key_E, Qt::AltModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->actions().contains(Main->EditCopyItem));
    for (QAction* a : {Main->EditCutItem, Main->EditCopyItem, Main->EditPasteItem})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    EXPECT_TRUE(Main->vrEditCopy->isEnabled());
    if (const QString dir = qEnvironmentVariable("BM_PNG_DIR"); !dir.isEmpty()) {
        QImage picture = Main->grab().toImage();
        QPainter p(&picture);
        // An open menu is a window of its own and is not in the main window's picture, so it is
        // drawn in at its place, converted from screen to window coordinates.
        p.drawImage(Main->mapFromGlobal(menu->mapToGlobal(QPoint(0, 0))), menu->grab().toImage());
        p.end();
        picture.save(dir + "/edit-menu-keyboard.png");
    }
    QTest::keyClick(menu, Qt::Key_C);   // Copy, by its access key
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::clipboard()->text(), "Smith");
}

TEST_F(TMainWindowTest, EachMenuGivesEveryItemItsOwnAccessKey) {
    Main->OpenDocument(WriteReturn("Smith 2002.tax"));   // a recent file joins the File menu
    for (QAction* menu : Main->menuBar()->actions()) {
        if (!menu->menu()) continue;
        // A fresh map for each menu: a letter may serve again in another menu, but not twice in
        // the same one.
        QMap<QChar, QString> keys;
        for (QAction* a : menu->menu()->actions()) {
            const QString text = a->text();
            const qsizetype amp = text.indexOf('&');
            // Separators, and texts with no letter after an ampersand, have no access key to
            // compare. In "E&xit" the ampersand is at 1 and the key is the character at 2, "x".
            if (a->isSeparator() || amp < 0 || amp + 1 >= text.size()) continue;
            // Access keys ignore case, so "S" and "s" count as the same key.
            const QChar key = text[amp + 1].toLower();
            EXPECT_FALSE(keys.contains(key)) << menu->text().toStdString() << ": " << text.toStdString() << " and "
                                             << keys.value(key).toStdString();
            keys.insert(key, text);
        }
    }
}

TEST_F(TMainWindowTest, ExportsWriteTheActiveReturn) {
    Main->OpenDocument(WriteReturn("Smith 2002.tax"));
    // The first name has no extension and the file is looked for as "smith.txt", so the text
    // export must add it; the XML name is complete already.
    Prompted->FileAnswers = {Folder.filePath("smith"), Folder.filePath("smith.xml")};
    Main->ExportToASCII();
    Main->SaveAsXML();
    ASSERT_TRUE(QFile::exists(Folder.filePath("smith.txt")));
    ASSERT_TRUE(QFile::exists(Folder.filePath("smith.xml")));
    EXPECT_NE(FileText(Folder.filePath("smith.txt")).find("Smith"), std::string::npos);
    EXPECT_NE(FileText(Folder.filePath("smith.xml")).find("Smith"), std::string::npos);
    EXPECT_EQ(Prompted->Unexpected, 0);
}

TEST_F(TMainWindowTest, ExportsAskBeforeReplacingAFile) {
    const QString path = WriteReturn("Smith 2002.tax");
    Main->OpenDocument(path);
    const std::string sent = "<IRenvelope><IRmark Type=\"generic\">kept</IRmark></IRenvelope>";
    const QString copy = Folder.filePath("Smith 2002.xml");   // as the filing program names it
    const QString notes = Folder.filePath("notes.txt");
    struct TCase {
        const char* What;
        QString Target;
        bool Xml;
        int Answer;
        const char* Asked;   // the start of the question
        bool Replaced;
    };
    // Three rows answer No and must leave the file as it was; the last answers Yes to the question
    // of the first. The rows for the submission copy leave Asked empty because their question is
    // checked by a phrase inside it.
    const TCase cases[] = {
        {"the submission copy, kept", copy, true, mrNo, "", false},
        {"another text file, kept", notes, false, mrNo, "File exists.", false},
        {"the return itself, kept", path, false, mrNo, "This is the tax return itself", false},
        {"the submission copy, replaced when the user agrees", copy, true, mrYes, "", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // The return is compared with its own text; the other targets are written afresh with the
        // same known content before each row, so no row depends on what an earlier one left.
        const std::string before = c.Target == path ? FileText(path) : sent;
        if (c.Target != path) rtl::SaveFileAtomic(QFile::encodeName(c.Target).toStdString(), before);
        // Without this the questions of earlier rows would be counted too, and the check for
        // exactly one would fail from the second row on.
        Prompted->Asked.clear();
        Prompted->FileAnswers = {c.Target};
        Prompted->MessageAnswers = {c.Answer};
        c.Xml ? Main->SaveAsXML() : Main->ExportToASCII();
        ASSERT_EQ(Messages().size(), 1) << "asked before replacing";
        if (c.Target == copy) {
            EXPECT_TRUE(Messages()[0].contains("filing program's copy of the message sent")) << Messages()[0].toStdString();
        } else {
            EXPECT_TRUE(Messages()[0].startsWith(c.Asked)) << Messages()[0].toStdString();
        }
        // Whether the content changed must match the answer given, in both directions.
        EXPECT_EQ(FileText(c.Target) != before, c.Replaced);
    }
    EXPECT_EQ(Prompted->Unexpected, 0);
}

}  // namespace

namespace {

TEST_F(TMainWindowTest, FileDialogsStartBesideTheReturnNeverInTheProgramFolder) {
    const QString program = QString::fromStdString(AppFolder);
    // Reads the place offered by the latest dialog, so it has to be called straight after the
    // command. For a save it is the folder with the suggested name, for an open the folder alone.
    auto lastDir = [this] { return Prompted->Asked.back().Dir; };

    // Nothing open and nothing used yet: the user's documents folder (or home).
    Prompted->FileAnswers = {QString()};
    Main->FileOpen();
    const QString documents = lastDir();
    EXPECT_TRUE(QFileInfo(documents).isDir()) << documents.toStdString();
    // Compared as folders, not as strings, so that the slash at the end of AppFolder makes no
    // difference.
    EXPECT_NE(QDir(documents), QDir(program));

    // With a return open: its folder, and its name for the exports.
    const QString path = WriteReturn("Smith 2002.tax");
    Main->OpenDocument(path);
    // Three empty names cancel the two exports and Save As, so nothing is written and the return
    // keeps its name.
    Prompted->FileAnswers = {QString(), QString(), QString()};
    Main->ExportToASCII();
    EXPECT_EQ(lastDir(), Folder.filePath("Smith 2002.txt"));
    Main->SaveAsXML();
    // Not "Smith 2002.xml", the filing program's copy of the message it sent.
    EXPECT_EQ(lastDir(), Folder.filePath("Smith 2002_export.xml"));
    Main->FileSaveAs();
    EXPECT_EQ(lastDir(), Folder.filePath("Smith 2002.tax"));

    // A new return has no folder of its own: the last folder used.
    Main->FileNew();
    Prompted->FileAnswers = {QString()};
    Main->FileSaveAs();
    // The folder is the one "Smith 2002.tax" was opened from. The name is the window's own, with
    // no extension.
    EXPECT_EQ(lastDir(), Folder.filePath("NewTaxDocument1"));

    // Saving elsewhere makes that the last folder.
    QDir(Folder.path()).mkpath("other");
    Prompted->FileAnswers = {Folder.filePath("other/Jones.tax")};
    Main->FileSaveAs();
    // The new return on top has no folder, so the next dialog has to fall back on the last one
    // used. With Jones.tax still active, its own folder would give the same answer and prove
    // nothing.
    Main->FileNew();
    Prompted->FileAnswers = {QString()};
    Main->FileOpen();
    EXPECT_EQ(lastDir(), Folder.filePath("other"));
    EXPECT_EQ(Prompted->Unexpected, 0);
}

TEST_F(TMainWindowTest, HandedOverFilesThatCannotOpenAreReported) {
    // A name that is not a full path.
    Prompted->MessageAnswers = {mrOk, mrOk};
    Main->HandOver("Smith 2002.tax");
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].contains("could not be opened")) << Messages()[0].toStdString();
    EXPECT_TRUE(Messages()[0].contains("Smith 2002.tax"));

    // A file that is not a return.
    QFile bad(Folder.filePath("notes.tax"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("Dear Sir\r\n");
    bad.close();
    Main->HandOver(bad.fileName());
    // The count includes the message for the relative name, so this hand-over added one.
    EXPECT_EQ(Messages().size(), 2);
    EXPECT_TRUE(Main->DocumentWindows().empty());

    // A missing file opens an empty window bearing its name.
    Main->HandOver(Folder.filePath("Jones 2002.tax"));
    ASSERT_EQ(Main->DocumentWindows().size(), 1u);
    EXPECT_EQ(Main->ActiveChild()->Caption(), Folder.filePath("Jones 2002.tax"));
    EXPECT_EQ(Prompted->Unexpected, 0);
}

// A return holding a figure past the largest amount the program takes is
// refused, naming the figure, the screen and entry it belongs to and its
// line, and left as it is.
TEST_F(TMainWindowTest, AReturnHoldingAFigurePastTheLargestIsRefusedByItsScreenAndEntry) {
    const QString path = WriteReturn("Smith 2002.tax", [](TTaxDocument& d) {
        // 1e10 is 10,000,000,000.00, one penny more than the largest amount of 9,999,999,999.99,
        // so it tests the very edge of the limit.
        d.Income.Employment.JobList.AddNew()->JobGrossIncome = 1e10;
    });
    const std::string before = FileText(path);
    Prompted->MessageAnswers = {mrOk};
    // Has to be set up before the hand-over, since the message comes and goes inside that call.
    PictureNextMessage(*Prompted, Main.get(), "figure-refused.png");
    Main->HandOver(path);
    ASSERT_EQ(Messages().size(), 1);
    // The expected text stops after "(line ", so the test does not depend on where the figure
    // stands in the file.
    EXPECT_TRUE(Messages()[0].contains("could not be opened: The amount 10,000,000,000.00 in \"Taxable income (Q1.8)\" "
                                       "on the screen \"Income and tax paid\" (record 2) is more than the program "
                                       "takes (at most 9,999,999,999.99) (line "))
        << Messages()[0].toStdString();
    EXPECT_TRUE(Main->DocumentWindows().empty());
    EXPECT_EQ(FileText(path), before);
    EXPECT_EQ(Prompted->Unexpected, 0);
}

TEST_F(TMainWindowTest, StartPageIsLaidOutOnceAtTheSizeTheWindowComesUpWith) {
    // Maximised, the window takes the screen's size only as it comes up: the
    // page is not laid out before at the size it had, nor again after.
    THtmlView& page = *Main->FrameViewer1;
    int paints = 0;
    qreal paintedWidth = -1;
    // The width is taken at the first paint only, before the page is drawn. A layout put right
    // later would still show here as a first paint at the wrong width.
    TEventRecorder firstPaint(page.viewport(), QEvent::Paint, [&] {
        if (paints++ == 0) paintedWidth = page.document()->pageSize().width();
    });
    Main->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Main.get(), testwait::kDeadlineMs));
    Settle();
    ASSERT_GT(paints, 0);
    EXPECT_EQ(paintedWidth, page.viewport()->width());
    EXPECT_EQ(page.document()->pageSize().width(), page.viewport()->width());
    // The two widths could also agree after a second layout, so the number of layouts is checked
    // as well.
    EXPECT_EQ(page.Layouts(), 1);
}

TEST_F(TMainWindowTest, AWindowOpeningOnKeptRecentFilesListsThemInTheFileMenu) {
    const QString store = Folder.filePath("kept.ini");
    {
        // The list is closed at the end of this block, before the window below opens the same
        // store.
        TRecentFiles kept(store);
        kept.Add("/returns/Smith 2002.tax");
        kept.Add("/returns/Jones 2002.tax");
    }
    TMainForm::TOptions options;
    options.RecentFilesStore = store;
    TMainForm main(options);
    // Jones was added last and so comes first.
    const QStringList newestFirst{"/returns/Jones 2002.tax", "/returns/Smith 2002.tax"};
    EXPECT_EQ(main.RecentFiles(), newestFirst);
    // As the menu opens, and again after a menu that was opened before.
    for (int opening = 0; opening < 2; ++opening) {
        // Sent by hand in place of opening the menu. The second round would show entries listed
        // twice or lost when the menu is filled again.
        emit main.FileMenu->aboutToShow();
        QStringList listed;
        // Recent files are the entries whose access key is a digit, as in "&1". Their full path is
        // read from the status tip.
        for (QAction* a : main.FileMenu->actions())
            if (a->text().startsWith('&') && a->text().at(1).isDigit()) listed << a->statusTip();
        EXPECT_EQ(listed, newestFirst);
    }
}

TEST_F(TMainWindowTest, StartupLeftForLaterRunsOnceBeforeTheFirstDocumentWindow) {
    // Done: every document way opens after it, and it runs once.
    int runs = 0;
    // The function is kept and not run here; runs must still be 0 until a command first needs a
    // document window.
    Main->DeferStartup([&] {
        ++runs;
        EXPECT_TRUE(Main->DocumentWindows().empty());
        return true;
    });
    Main->HandOver(Folder.filePath("Jones 2002.tax"));
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(Main->DocumentWindows().size(), 1u);
    Main->FileNew();
    // Startup has already been done, so this reports success without running it again, and runs
    // stays at 1.
    EXPECT_TRUE(Main->FinishStartup());
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Main->DocumentWindows().size(), 2u);

    // Failed (the program is ending), or still running (a message it shows
    // runs the loop): no document window opens, and it is not tried again.
    Main->DeferStartup([&] {
        ++runs;
        // Asks for a window while startup is still running, as a command could from inside a
        // message loop, and must get none.
        EXPECT_EQ(Main->NewDocumentWindow(Folder.filePath("Brown 2002.tax")), nullptr);
        return false;
    });
    Main->FileNew();
    Main->HandOver(Folder.filePath("Green 2002.tax"));
    // FileNew ran the function and it failed. The hand-over and this call must remember that and
    // not run it again, so runs goes from 1 to 2 and the two windows from before remain the only
    // ones.
    EXPECT_FALSE(Main->FinishStartup());
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(Main->DocumentWindows().size(), 2u);
    EXPECT_EQ(Prompted->Unexpected, 0);
}

TEST_F(TMainWindowTest, StartPagePictureHintLeavesWithThePointer) {
    Main->resize(900, 700);
    Main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Main.get(), testwait::kDeadlineMs));
    Main->FrameViewer1->LoadFromFile(QString(BM_DATA_DIR) + "/HTML/taxyear.html");
    QCoreApplication::processEvents();
    // The "goback.jpg" picture is the first thing on the page.
    QPoint over;
    // Tries every second pixel of the top left corner until a hint appears. A null point is (0, 0)
    // and the scan starts at 2, so a point that was found cannot be taken for none.
    for (int y = 2; y < 80 && over.isNull(); y += 2)
        for (int x = 2; x < 200 && over.isNull(); x += 2) {
            Main->FrameViewer1ImageOver(QPoint(x, y));
            if (!Main->StatusLineText->text().isEmpty()) over = QPoint(x, y);
        }
    ASSERT_FALSE(over.isNull()) << "no picture found";
    EXPECT_EQ(Main->StatusLineText->text(), "Back to previous page");
    EXPECT_TRUE(Main->StatusLineText->font().bold());

    // Off the picture, over text further down: the hint goes.
    Main->FrameViewer1ImageOver(QPoint(over.x(), 300));
    EXPECT_EQ(Main->StatusLineText->text(), "");

    // Leaving the page takes it too.
    Main->FrameViewer1ImageOver(over);
    ASSERT_EQ(Main->StatusLineText->text(), "Back to previous page");
    QEvent leave(QEvent::Leave);
    // Delivered at once to the viewport, the widget that the pointer is over, so the result can be
    // checked on the next line.
    QCoreApplication::sendEvent(Main->FrameViewer1->viewport(), &leave);
    EXPECT_EQ(Main->StatusLineText->text(), "");
}


TEST_F(TMainWindowTest, StartPagePicturesAreReadAtTheSizeThePageGives) {
    Main->FrameViewer1->LoadFromFile(QString(BM_DATA_DIR) + "/HTML/startup.html");
    QTextDocument* page = Main->FrameViewer1->document();
    int pictures = 0;
    for (QTextBlock block = page->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // Text fragments give an invalid image format and are passed over.
            const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
            if (!image.isValid()) continue;
            ++pictures;
            const QVariant data = page->resource(QTextDocument::ImageResource, QUrl(image.name()));
            const QPixmap picture = data.value<QPixmap>();
            EXPECT_FALSE(picture.isNull()) << image.name().toStdString();
            // The page's sizes are fractional numbers, so they are rounded to whole pixels before
            // the comparison.
            EXPECT_EQ(picture.size(), QSize(qRound(image.width()), qRound(image.height()))) << image.name().toStdString();
        }
    // Also keeps the test from passing on a page that failed to load, where the loop would have
    // checked nothing.
    EXPECT_EQ(pictures, 6);
}

}  // namespace
