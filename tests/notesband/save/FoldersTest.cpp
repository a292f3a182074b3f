// The folders dialog on a store of its own, headless. With BM_RENDER_DIR
// set, the render test writes the dialog as a PNG there for a look by eye.
#include "notesband/folders/NewReport.h"
#include "notesband/store/FileAccess.h"
#include "notesband/store/StoreJournal.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <optional>

#include <sys/wait.h>
#include <unistd.h>

using namespace jotband;

namespace {

class FoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = dir_.filePath("store") + "/";
        for (const char* d : {"Travel/Italy", "Travel/Spain", "Travel/Trip.files", "Work"}) QDir().mkpath(root_ + d);
        prompts_.Ask = [this](const QString& text, const QString&) {
            asked_ += text;
            return answer_;
        };
        prompts_.ShowError = [this](const QString& text, const QString& caption) { shown_ += caption + ":" + text; };
        prompts_.ShowInfo = prompts_.ShowError;
    }
    // The dialog on the store, shown (not modal) with these settings.
    std::unique_ptr<TfrmNewReport> Open(const QString& folder, const QString& proposed, bool newFolder) {
        auto d = std::make_unique<TfrmNewReport>(nullptr, prompts_);
        d->SetRoot(root_);
        d->SetFolder(folder);
        d->SetProposed(proposed);
        d->SetNewFolder(newFolder);
        d->show();
        QApplication::processEvents();
        return d;
    }
    // The open text edit (closed ones linger until deleted later).
    static QLineEdit* Editor(TfrmNewReport& d) {
        for (QLineEdit* line : d.treeFolders->findChildren<QLineEdit*>())
            if (line->isVisible()) return line;
        return nullptr;
    }
    static void Type(TfrmNewReport& d, const QString& text) {
        QLineEdit* line = Editor(d);
        ASSERT_NE(line, nullptr);
        line->setText(text);
        QTest::keyClick(line, Qt::Key_Return);
        QApplication::processEvents();
    }
    bool Exists(const QString& rel) const { return QFileInfo(root_ + rel).isDir(); }
    // A message as shown ("<caption>:<text>") in its box, drawn into
    // BM_RENDER_DIR as file for a look by eye; nothing without it.
    static void RenderBox(QMessageBox::Icon icon, const QString& shown, const QString& file) {
        const QString out = qEnvironmentVariable("BM_RENDER_DIR");
        if (out.isEmpty()) return;
        const qsizetype colon = shown.indexOf(u':');
        QMessageBox box(icon, shown.left(colon), shown.mid(colon + 1));
        box.show();
        QApplication::processEvents();
        QDir().mkpath(out);
        EXPECT_TRUE(box.grab().save(out + "/" + file));
    }
    // Every folder the tree lists, by its path, as far as it is expanded.
    static QStringList Listed(const TfrmNewReport& d) {
        QStringList paths;
        std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
            paths << d.PathOf(item);
            for (int i = 0; i < item->childCount(); ++i) walk(item->child(i));
        };
        for (int i = 0; i < d.treeFolders->topLevelItemCount(); ++i) walk(d.treeFolders->topLevelItem(i));
        return paths;
    }

    QTemporaryDir dir_;
    QString root_;
    FolderPrompts prompts_;
    QStringList asked_, shown_;
    bool answer_ = true;
};

TEST_F(FoldersTest, ANewFolderIsNamedFreeAndMadeSafeOnDisk) {
    // Proposed Italy below Travel, which holds Italy: the node is Italy-1, in edit mode.
    auto d = Open("Travel", "Italy", true);
    QTreeWidgetItem* item = d->treeFolders->currentItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(d->PathOf(item), "Travel\\Italy-1");
    ASSERT_NE(Editor(*d), nullptr);
    EXPECT_EQ(Editor(*d)->text(), "Italy-1");
    EXPECT_FALSE(Exists("Travel/Italy-1"));  // nothing on disk until the edit ends
    Type(*d, "a/b");
    EXPECT_TRUE(Exists("Travel/a b"));
    EXPECT_EQ(item->text(0), "a b");
    EXPECT_EQ(d->Folder, "Travel\\a b");
    // Cancel keeps what was made.
    d->reject();
    EXPECT_TRUE(Exists("Travel/a b"));
}

TEST_F(FoldersTest, RenamingToASiblingsNameGivesTheNextNumber) {
    auto d = Open("Travel\\Spain", "", false);
    QTreeWidgetItem* spain = d->treeFolders->currentItem();
    ASSERT_NE(spain, nullptr);
    ASSERT_EQ(spain->text(0), "Spain");
    d->actRename->trigger();
    Type(*d, "Italy");
    EXPECT_EQ(spain->text(0), "Italy-1");
    EXPECT_TRUE(Exists("Travel/Italy-1"));
    EXPECT_FALSE(Exists("Travel/Spain"));
    EXPECT_TRUE(Exists("Travel/Italy"));
    // The same name again changes nothing.
    d->actRename->trigger();
    Type(*d, "Italy-1");
    EXPECT_TRUE(Exists("Travel/Italy-1"));
    EXPECT_FALSE(Exists("Travel/Italy-1-1"));
    d->accept();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(d->Folder, "Travel\\Italy-1");
}

TEST_F(FoldersTest, OkOnAnEmptyStoreAsksForAFolderFirst) {
    QDir(root_).removeRecursively();
    auto d = Open("", "", false);  // an empty store adds a folder at once
    ASSERT_EQ(d->treeFolders->topLevelItemCount(), 1);
    ASSERT_NE(Editor(*d), nullptr);
    QTest::keyClick(Editor(*d), Qt::Key_Escape);  // a cancelled edit leaves the node without a directory
    EXPECT_FALSE(QFileInfo::exists(root_ + "Untitled"));
    d->ConfirmDelFolder = false;
    d->DeleteFolder();
    ASSERT_EQ(d->treeFolders->topLevelItemCount(), 0);

    d->accept();
    EXPECT_EQ(shown_, QStringList{"Error:There are no folders, please create at least one"});
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->treeFolders->topLevelItemCount(), 1);
    Type(*d, "Notes");
    d->accept();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(d->Folder, "Notes");
    EXPECT_TRUE(Exists("Notes"));
}

TEST_F(FoldersTest, DeleteNeedsAFocusedFolderAndAYes) {
    auto d = Open("Nowhere", "", false);
    d->treeFolders->setCurrentItem(nullptr);
    EXPECT_FALSE(d->actDelete->isEnabled());
    EXPECT_FALSE(d->actRename->isEnabled());

    EXPECT_EQ(d->treeFolders->topLevelItemCount(), 2);  // Travel and Work; no images folder
    QTreeWidgetItem* travel = d->treeFolders->topLevelItem(0);
    travel->setExpanded(true);
    ASSERT_EQ(travel->childCount(), 2);
    d->treeFolders->setCurrentItem(travel->child(1));  // Spain
    EXPECT_TRUE(d->actDelete->isEnabled());

    answer_ = false;
    d->actDelete->trigger();
    EXPECT_EQ(asked_, QStringList{"Are you sure to delete folder\n\"Spain\"\nand all it's content?"});
    EXPECT_EQ(shown_, QStringList{"Delete error:Cannot delete selected folder"});
    EXPECT_TRUE(Exists("Travel/Spain"));

    answer_ = true;
    d->actDelete->trigger();
    EXPECT_FALSE(Exists("Travel/Spain"));
    EXPECT_EQ(d->PathOf(d->treeFolders->currentItem()), "Travel\\Italy");  // the previous sibling
    d->actDelete->trigger();
    EXPECT_EQ(d->PathOf(d->treeFolders->currentItem()), "Travel");  // no sibling left: the parent
    EXPECT_TRUE(Exists("Work"));
}

// With a plain file standing at the journal's name a folder is not
// deleted: the store's changes cannot be kept, and the message says so.
TEST_F(FoldersTest, DeleteIsRefusedWhileTheStoresJournalCannotBeKept) {
    auto d = Open("Work", "", false);
    QDir(root_ + kJournalName).removeRecursively();  // made as the dialog opened the store
    QFile journal(root_ + kJournalName);
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.close();
    QTreeWidgetItem* work = d->treeFolders->topLevelItem(1);
    ASSERT_EQ(work->text(0), "Work");
    d->treeFolders->setCurrentItem(work);
    d->actDelete->trigger();
    ASSERT_EQ(shown_.size(), 1);
    EXPECT_TRUE(shown_[0].startsWith("Delete error:Cannot delete selected folder\n\nThe folder \"Work\" could not be deleted: "
                                     "a file \".jb-journal\" that this program did not make is in the way"))
        << shown_[0].toStdString();
    EXPECT_TRUE(Exists("Work"));
    EXPECT_EQ(d->treeFolders->topLevelItemCount(), 2);
}

// A folder ".jb-journal" of the user's at the store's top, which the store
// did not make: the store changes nothing. Renaming that folder (as the
// message says to), renaming another and adding one are all refused with
// words saying what is in the way and what to do; nothing is made, renamed
// or moved, and each folder keeps its name in the tree.
TEST_F(FoldersTest, WhileAUsersFolderStandsInTheJournalsPlaceNothingIsMadeOrRenamed) {
    QDir().mkpath(root_ + kJournalName + "/Mine");
    const QStringList before = QDir(root_).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    auto d = Open("Work", "", false);
    auto node = [&](const QString& name) -> QTreeWidgetItem* {
        for (int i = 0; i < d->treeFolders->topLevelItemCount(); ++i)
            if (d->treeFolders->topLevelItem(i)->text(0) == name) return d->treeFolders->topLevelItem(i);
        return nullptr;
    };
    const QString inTheWay = ForeignJournalText();
    EXPECT_TRUE(inTheWay.contains("did not make") && inTheWay.contains("file manager")) << inTheWay.toStdString();
    struct Row {
        const char* folder;  // renamed; none: a folder added
        const char* typed;
        QString told;
    };
    const Row rows[] = {
        {kJournalName, "My journal", "Rename:The folder \".jb-journal\" could not be renamed \"My journal\": " + inTheWay + "."},
        {"Work", "Job", "Rename:The folder \"Work\" could not be renamed \"Job\": " + inTheWay + "."},
        {nullptr, "NewF", "Folders:The folder \"NewF\" cannot be made: " + inTheWay + "."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        shown_.clear();
        if (row.folder) {
            QTreeWidgetItem* item = node(row.folder);
            ASSERT_NE(item, nullptr);
            d->treeFolders->setCurrentItem(item);
            d->actRename->trigger();
        } else {
            d->actAddAfterCur->trigger();
        }
        Type(*d, row.typed);
        EXPECT_EQ(shown_, QStringList{row.told});
        if (row.folder) {
            EXPECT_NE(node(row.folder), nullptr);
        } else {
            // Refused, the folder is never listed as made.
            EXPECT_EQ(node(row.typed), nullptr);
            EXPECT_EQ(d->PathOf(d->treeFolders->currentItem()), "Work");
        }
        EXPECT_EQ(QDir(root_).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    }
    EXPECT_EQ(node("jb-journal"), nullptr);
    EXPECT_TRUE(QFileInfo(root_ + kJournalName + "/Mine").isDir());
    const QString out = qEnvironmentVariable("BM_RENDER_DIR");
    if (!out.isEmpty()) {
        QDir().mkpath(out);
        d->treeFolders->setCurrentItem(node(kJournalName));
        QApplication::processEvents();
        EXPECT_TRUE(d->grab().save(out + "/folders-store-refuses.png"));
        QMessageBox box(QMessageBox::Critical, "Rename", rows[0].told.mid(QStringLiteral("Rename:").size()));
        box.show();
        QApplication::processEvents();
        EXPECT_TRUE(box.grab().save(out + "/folders-rename-refused-journal.png"));
    }
}

// The dialog opens the store before it shows its folders: what an
// operation cut short left (here a save's record and staging folder, its
// process gone) is put right first, so no folder shows as a cut rename
// left it.
TEST_F(FoldersTest, TheDialogOpensTheStoreFirst) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        StoreOperation op;
        QString why;
        ::_exit(op.Begin(root_, &why) && !op.Staging().isEmpty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const QString journal = root_ + kJournalName;
    ASSERT_EQ(QDir(journal).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 4);  // mark, lock, record, staging
    auto d = Open("Work", "", false);
    EXPECT_EQ(QDir(journal).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"jotband-journal", "lock"}));
}

// A folder is never given a name under which it would vanish (one ending in
// ".files", taken for a note's pictures): renaming and new folders alike
// are refused with a message, and OK does not choose such a folder.
TEST_F(FoldersTest, ANameThatWouldHideAFolderIsRefusedWithAMessage) {
    auto d = Open("Work", "", false);
    QTreeWidgetItem* work = d->treeFolders->currentItem();
    ASSERT_NE(work, nullptr);
    d->actRename->trigger();
    Type(*d, "Work.files");
    const QString why = "a name ending in \".files\" is kept for the pictures of a note, and a folder of that name would "
                        "not show.";
    EXPECT_EQ(shown_, QStringList{"Folders:The folder \"Work\" could not be renamed \"Work.files\": " + why});
    EXPECT_EQ(work->text(0), "Work");
    EXPECT_TRUE(Exists("Work"));
    EXPECT_FALSE(QFileInfo::exists(root_ + "Work.files"));
    RenderBox(QMessageBox::Critical, shown_.value(0), "folders-name-refused.png");

    // A new folder refused its name is not listed: the folder focused before
    // is again, and OK chooses that one.
    shown_.clear();
    d->actAddAfterCur->trigger();
    Type(*d, "Pics.files");
    EXPECT_EQ(shown_, QStringList{"Folders:The folder cannot be named \"Pics.files\": " + why});
    EXPECT_FALSE(QFileInfo::exists(root_ + "Pics.files"));
    EXPECT_EQ(Listed(*d), QStringList({"Travel", "Work"}));
    EXPECT_EQ(d->PathOf(d->treeFolders->currentItem()), "Work");
    d->accept();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(d->Folder, "Work");
    EXPECT_FALSE(QFileInfo::exists(root_ + "Pics.files"));
}

// A folder that cannot be made (its name refused, the store refusing
// changes) is told and never listed as made: the node goes from the tree,
// the folder focused before is focused again, and nothing is made on disk.
// OK pressed while its name is typed keeps the dialog open; a sub-folder
// asked for below a new folder (its edit cancelled) that cannot be made is
// refused with it.
TEST_F(FoldersTest, AFolderRefusedIsNeverListed) {
    const QString hidden = "Folders:The folder cannot be named \"Pics.files\": a name ending in \".files\" is kept for the "
                           "pictures of a note, and a folder of that name would not show.";
    auto refuses = [](const QString& name) {
        return "Folders:The folder \"" + name + "\" cannot be made: " + ForeignJournalText() + ".";
    };
    struct Row {
        const char* what;
        bool storeRefuses;
        std::function<void(TfrmNewReport&)> act;
        QStringList told;
    };
    const Row rows[] = {
        {"a name that would hide it, typed", false,
         [&](TfrmNewReport& d) {
             d.actAddAfterCur->trigger();
             Type(d, "Pics.files");
         },
         {hidden}},
        {"a name that would hide it, OK pressed as it is typed", false,
         [&](TfrmNewReport& d) {
             d.actAddFolder->trigger();
             Editor(d)->setText("Pics.files");
             d.accept();
             EXPECT_TRUE(d.isVisible());
             EXPECT_NE(d.result(), QDialog::Accepted);
         },
         {hidden}},
        {"the store refusing changes, Add Folder", true,
         [&](TfrmNewReport& d) {
             d.actAddAfterCur->trigger();
             Type(d, "NewF");
         },
         {refuses("NewF")}},
        {"the store refusing changes, Add Sub-Folder, OK as it is typed", true,
         [&](TfrmNewReport& d) {
             d.actAddFolder->trigger();
             Editor(d)->setText("NewF");
             d.accept();
             EXPECT_TRUE(d.isVisible());
         },
         {refuses("NewF")}},
        {"the store refusing changes, a sub-folder of a new folder", true,
         [&](TfrmNewReport& d) {
             d.actAddAfterCur->trigger();
             Editor(d)->setText("NewF");
             QTest::keyClick(Editor(d), Qt::Key_Escape);  // the new folder is not made yet
             d.actAddFolder->trigger();
             if (Editor(d)) Type(d, "Inner");
         },
         {refuses("Untitled")}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        QDir(root_ + kJournalName).removeRecursively();
        if (row.storeRefuses) QDir().mkpath(root_ + kJournalName + "/Mine");  // a user's folder in the journal's place
        shown_.clear();
        auto d = Open("Travel\\Italy", "", false);
        const QStringList listed = Listed(*d);
        const QStringList onDisk = QDir(root_).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const QStringList inTravel = QDir(root_ + "Travel").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        row.act(*d);
        EXPECT_EQ(shown_, row.told);
        EXPECT_EQ(Listed(*d), listed);
        EXPECT_EQ(d->PathOf(d->treeFolders->currentItem()), "Travel\\Italy");
        EXPECT_EQ(QDir(root_).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), onDisk);
        EXPECT_EQ(QDir(root_ + "Travel").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), inTravel);
        EXPECT_TRUE(QDir(root_ + "Travel/Italy").entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        if (const QString out = qEnvironmentVariable("BM_RENDER_DIR"); !out.isEmpty() && row.what == QStringLiteral("the store refusing changes, Add Folder")) {
            QDir().mkpath(out);
            QApplication::processEvents();
            EXPECT_TRUE(d->grab().save(out + "/folders-add-refused-tree.png"));
            QMessageBox box(QMessageBox::Critical, "Folders", row.told[0].mid(QStringLiteral("Folders:").size()));
            box.show();
            QApplication::processEvents();
            EXPECT_TRUE(box.grab().save(out + "/folders-add-refused.png"));
        }
    }
    // A store the user may not write (root writes it all the same).
    if (::geteuid() == 0) return;
    QDir(root_ + kJournalName).removeRecursively();
    ASSERT_TRUE(QFile::setPermissions(root_, QFile::ReadOwner | QFile::ExeOwner));
    shown_.clear();
    auto d = Open("Travel\\Italy", "", false);
    const QStringList listed = Listed(*d);
    d->actAddAfterCur->trigger();
    Type(*d, "NewF");
    ASSERT_EQ(shown_.size(), 1);
    EXPECT_TRUE(shown_[0].startsWith("Folders:The folder \"NewF\" cannot be made: ")) << shown_[0].toStdString();
    EXPECT_EQ(Listed(*d), listed);
    EXPECT_FALSE(QFileInfo::exists(root_ + "Travel/NewF"));
    ASSERT_TRUE(QFile::setPermissions(root_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// A name that leaves nothing once made safe (".", "..", blanks, characters
// a name cannot hold alone) is refused saying why, for a new folder and a
// rename alike: no folder is made or renamed, the tree lists the folders
// on disk, and OK pressed as such a name is typed keeps the dialog open.
TEST_F(FoldersTest, ANameThatLeavesNothingIsRefusedSayingWhy) {
    const QString dots = "a name cannot be made of dots alone (\".\" and \"..\" name a folder itself and the one above it).";
    const struct {
        const char* typed;
        QString whyNew, whyRename;
    } rows[] = {
        {".", "The folder cannot be named \".\": " + dots, "The folder \"Work\" could not be renamed \".\": " + dots},
        {"..", "The folder cannot be named \"..\": " + dots, "The folder \"Work\" could not be renamed \"..\": " + dots},
        {" . . ", "The folder cannot be named \". .\": " + dots, "The folder \"Work\" could not be renamed \". .\": " + dots},
        {"   ", "The folder cannot be made: a name cannot be blank.",
         "The folder \"Work\" could not be renamed \"\": a name cannot be blank."},
        {"&$%", "The folder cannot be named \"&$%\": nothing is left of it once the characters a name cannot hold are taken out.",
         "The folder \"Work\" could not be renamed \"&$%\": nothing is left of it once the characters a name cannot hold are "
         "taken out."},
    };
    // The store's journal aside, which the dialog makes as it opens the store.
    const auto onDisk = [&] {
        QStringList names = QDir(root_).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.removeAll(kJournalName);
        return names;
    };
    const QStringList before = onDisk();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        shown_.clear();
        auto d = Open("Work", "", false);
        d->actAddAfterCur->trigger();
        Type(*d, row.typed);
        EXPECT_EQ(Listed(*d), QStringList({"Travel", "Work"}));
        EXPECT_EQ(d->PathOf(d->treeFolders->currentItem()), "Work");
        d->actRename->trigger();
        Type(*d, row.typed);
        EXPECT_EQ(d->treeFolders->currentItem()->text(0), "Work");
        // OK as the name is typed: refused, and the dialog stays.
        d->actAddFolder->trigger();
        Editor(*d)->setText(row.typed);
        d->accept();
        EXPECT_TRUE(d->isVisible());
        EXPECT_NE(d->result(), QDialog::Accepted);
        EXPECT_EQ(shown_, QStringList({"Folders:" + row.whyNew, "Folders:" + row.whyRename, "Folders:" + row.whyNew}));
        EXPECT_EQ(Listed(*d), QStringList({"Travel", "Work"}));
        EXPECT_EQ(onDisk(), before);
        EXPECT_TRUE(QDir(root_ + "Work").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
        if (const QString out = qEnvironmentVariable("BM_RENDER_DIR"); !out.isEmpty() && row.typed == QStringLiteral(".")) {
            QDir().mkpath(out);
            QApplication::processEvents();
            EXPECT_TRUE(d->grab().save(out + "/folders-dot-refused-tree.png"));
            RenderBox(QMessageBox::Critical, shown_.value(0), "folders-dot-refused.png");
        }
        d->reject();
    }
}

// A folder that cannot be made is told with why, and not listed: a name
// longer than a folder's may be, and a folder whose parent has become a
// file meanwhile.
TEST_F(FoldersTest, AFolderThatCannotBeMadeIsToldAndNotListed) {
    const QString tooLong(300, u'x');
    struct Row {
        QAction* TfrmNewReport::*add;
        QString name, told, png;
    };
    const Row rows[] = {
        {&TfrmNewReport::actAddAfterCur, tooLong,
         "The folder cannot be named \"" + tooLong.left(38) + "..." + tooLong.left(19) +
             "\": the name is too long: 300 bytes, and a folder name may have at most 255, the file system's limit.",
         ""},
        {&TfrmNewReport::actAddFolder, "Inner", "The folder \"Inner\" cannot be made: the folder does not exist.",
         "folders-not-made.png"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.left(20).toStdString());
        shown_.clear();
        auto d = Open("Work", "", false);
        ASSERT_TRUE(QDir(root_ + "Work").removeRecursively());
        QFile file(root_ + "Work");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        (d.get()->*row.add)->trigger();
        Type(*d, row.name);
        EXPECT_EQ(shown_, QStringList{"Folders:" + row.told});
        EXPECT_EQ(Listed(*d), QStringList({"Travel", "Work"}));
        const QString out = qEnvironmentVariable("BM_RENDER_DIR");
        if (!out.isEmpty() && !row.png.isEmpty()) {
            QMessageBox box(QMessageBox::Critical, "Folders", row.told);
            box.show();
            QApplication::processEvents();
            QDir().mkpath(out);
            EXPECT_TRUE(box.grab().save(out + "/" + row.png));
        }
        ASSERT_TRUE(QFile::remove(root_ + "Work"));
        ASSERT_TRUE(QDir().mkpath(root_ + "Work"));
    }
}

TEST_F(FoldersTest, TheDialogRenders) {
    QDir().mkpath(root_ + "Travel/Italy/Rome");
    auto d = Open("Travel\\Italy", "Venice trip", true);
    QApplication::processEvents();
    const QImage image = d->grab().toImage();
    EXPECT_EQ(image.size(), QSize(441, 302));
    const QString out = qEnvironmentVariable("BM_RENDER_DIR");
    if (!out.isEmpty()) {
        QDir().mkpath(out);
        image.save(out + "/folders.png");
    }
}

}  // namespace

namespace {

// The longest run of characters a box cannot break a line in.
qsizetype LongestWord(const QString& text) {
    qsizetype longest = 0;
    for (const QString& word : text.split(QRegularExpression("\\s+"))) longest = std::max(longest, word.size());
    return longest;
}

}  // namespace

// A name longer than a file system's may be is refused for a new folder and
// for a rename alike, saying why and the limit, in a message a box holds
// whole: the name is quoted by its start and end, with its closing quote.
TEST_F(FoldersTest, ANameTooLongIsRefusedSayingWhyInAMessageThatFits) {
    const QString name(300, u'a');
    const QString why = "the name is too long: 300 bytes, and a folder name may have at most 255, the file system's limit.";
    const QString quoted = "\"" + QString(38, u'a') + "..." + QString(19, u'a') + "\"";
    auto d = Open("Work", "", false);
    d->actAddAfterCur->trigger();
    Type(*d, name);
    d->actRename->trigger();  // Work is focused again
    Type(*d, name);
    ASSERT_EQ(shown_, QStringList({"Folders:The folder cannot be named " + quoted + ": " + why,
                                   "Folders:The folder \"Work\" could not be renamed " + quoted + ": " + why}));
    EXPECT_EQ(Listed(*d), QStringList({"Travel", "Work"}));
    for (const QString& text : shown_) {
        EXPECT_LE(LongestWord(text), 64) << text.toStdString();
        QMessageBox box(QMessageBox::Critical, "Folders", text.mid(QStringLiteral("Folders:").size()));
        box.show();
        QApplication::processEvents();
        EXPECT_LE(box.width(), 700);
    }
    RenderBox(QMessageBox::Critical, shown_.value(0), "folders-name-too-long.png");
}

// A name typed that the store changes, for a new folder or a rename, is
// told with the name made and why; a name kept as typed tells nothing.
TEST_F(FoldersTest, TheNameMadeOfATypedNameIsTold) {
    const struct {
        const char* typed;
        bool rename;
        const char* made;
        const char* told;  // empty: nothing
    } rows[] = {
        {"x/y", false, "Travel\\x y", "The folder is named \"x y\", not \"x/y\": a folder name cannot hold \"/\"."},
        {"Italy", false, "Travel\\Italy-1", "The folder is named \"Italy-1\", not \"Italy\": a folder \"Italy\" is there already."},
        {"It:aly", true, "Travel\\It aly", "The folder is named \"It aly\", not \"It:aly\": a folder name cannot hold \":\"."},
        {"a*b?c*", false, "Travel\\a b c",
         "The folder is named \"a b c\", not \"a*b?c*\": a folder name cannot hold \"*\" or \"?\"."},
        {"Italy/", true, "Travel\\Italy-1",
         "The folder is named \"Italy-1\", not \"Italy/\": a folder name cannot hold \"/\", and a folder \"Italy\" is there "
         "already."},
        {"Rome", false, "Travel\\Rome", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        QDir(root_ + "Travel/Spain").removeRecursively();
        QDir().mkpath(root_ + "Travel/Spain");
        shown_.clear();
        auto d = Open(row.rename ? "Travel\\Spain" : "Travel", "New", !row.rename);
        if (row.rename) d->actRename->trigger();
        Type(*d, QString::fromUtf8(row.typed));
        EXPECT_EQ(d->PathOf(d->treeFolders->currentItem()), QString::fromUtf8(row.made));
        EXPECT_TRUE(Exists(QString::fromUtf8(row.made).replace(u'\\', u'/')));
        EXPECT_EQ(shown_, *row.told ? QStringList{"Folders:" + QString::fromUtf8(row.told)} : QStringList());
        QDir(root_ + QString::fromUtf8(row.made).replace(u'\\', u'/')).removeRecursively();
    }
    RenderBox(QMessageBox::Information, "Folders:" + QString::fromUtf8(rows[4].told), "folders-name-made.png");
}

// What the dialog made, renamed and deleted is told to every other view of
// the store as it closes, by OK or Cancel alike, once; the dialog hears
// nothing of its own.
TEST_F(FoldersTest, EveryChangeIsToldToTheOtherViewsAsTheDialogCloses) {
    answer_ = true;
    QObject view;
    QList<QList<FolderChange>> told;
    WatchStoreFolders(&view, [&](const QList<FolderChange>& changes) { told << changes; });
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        told.clear();
        QDir().mkpath(root_ + "Work");
        QDir(root_ + "Travel/Madrid").removeRecursively();
        QDir().mkpath(root_ + "Travel/Spain");
        auto d = Open("Travel\\Spain", "", false);
        d->actRename->trigger();
        Type(*d, "Madrid");
        d->actAddAfterCur->trigger();
        Type(*d, "Lisbon");
        SCOPED_TRACE(shown_.join("|").toStdString());
        d->treeFolders->setCurrentItem(d->treeFolders->topLevelItem(1));
        ASSERT_EQ(d->PathOf(d->treeFolders->currentItem()), "Work");
        d->DeleteFolder();
        EXPECT_TRUE(told.isEmpty());  // nothing while the dialog is open
        if (ok) d->accept();
        else d->reject();
        d.reset();
        EXPECT_EQ(told, (QList<QList<FolderChange>>{{{root_, "Travel\\Spain", "Travel\\Madrid"},
                                                     {root_, "", "Travel\\Lisbon"},
                                                     {root_, "Work", ""}}}));
        QDir(root_ + "Travel/Lisbon").removeRecursively();
    }
}

// Where a folder is after changes: a renamed folder's own and inner paths
// follow it, a deleted one's are nowhere, another store's changes are none
// of this store's.
TEST(StoreViews, AFolderFollowsItsRenamesAndIsGoneWithItsDelete) {
    const QList<FolderChange> changes{{"/s/", "Travel\\Spain", "Travel\\Madrid"},
                                      {"/s", "Travel", "Trips"},
                                      {"/s/", "Work", ""},
                                      {"/other/", "Music", "Songs"}};
    const struct {
        const char* path;
        std::optional<QString> after;
    } rows[] = {{"Travel\\Spain", "Trips\\Madrid"}, {"Travel\\Spain\\Old", "Trips\\Madrid\\Old"}, {"Travel", "Trips"},
                {"Travel\\Italy", "Trips\\Italy"},  {"Travelling", "Travelling"},              {"Work", std::nullopt},
                {"Work\\2002", std::nullopt},       {"Music", "Music"},                         {"", ""}};
    for (const auto& row : rows) EXPECT_EQ(FolderAfter("/s/", QString::fromUtf8(row.path), changes), row.after) << row.path;
}
