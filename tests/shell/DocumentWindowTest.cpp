// The document window: opening, editing, saving and reopening a return; the
// close question; refused and damaged files; "New" numbering; the spouse's
// return; the navigator's width; what another program did to the file since
// it was opened; returns reached through symbolic links.
#include <QDir>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QSplitter>
#include <QTest>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "shell/EngineLink.h"
#include "tests/Unprivileged.h"
#include "tests/shell/ShellTestEnv.h"
#include "tests/WaitUntil.h"

namespace {

class TDocumentWindowTest : public TShellTest {
protected:
    // Closes a window the way the user does; true when it closed.
    bool CloseWindow(TMDIChild* Window) {
        const bool closed = Window->SubWindow()->close();
        Settle();
        return closed;
    }
    QStringList Captions() const {
        QStringList c;
        for (TMDIChild* w : Main->DocumentWindows()) c << w->Caption();
        c.sort();
        return c;
    }
    // Files in the temporary folder other than the recently-used list.
    QStringList FolderFiles() const {
        QStringList files = QDir(Folder.path()).entryList(QDir::Files | QDir::Hidden);
        files.removeAll("recent.ini");
        return files;
    }
};

TEST_F(TDocumentWindowTest, OpenEditSaveAndReopen) {
    const QString path = WriteReturn("Smith 2002.tax");
    Main->OpenDocument(path);
    ASSERT_EQ(Main->DocumentWindows().size(), 1u);
    TMDIChild* w = Main->ActiveChild();
    EXPECT_EQ(w->Caption(), path);
    EXPECT_FALSE(Main->StartPageVisible());
    EXPECT_FALSE(w->Modified());
    EXPECT_EQ(w->Document()->PersonalDetails.SurName, "Smith");
    EXPECT_EQ(LastBoundPair().Document, w->Document());

    // An edit as a screen makes it, then Save.
    w->Document()->PersonalDetails.SurName = "Smythe";
    w->SetModified(true);
    EXPECT_TRUE(Main->FileSaveItem->isEnabled());
    Main->FileSave();
    EXPECT_FALSE(w->Modified());
    EXPECT_FALSE(w->Document()->Modified);
    EXPECT_FALSE(Main->FileSaveItem->isEnabled());
    EXPECT_EQ(FolderFiles(), QStringList{"Smith 2002.tax"}) << "no temporary file is left behind";
    EXPECT_TRUE(Prompted->Asked.empty());

    // Closed unmodified without a question, it joins the recently used files.
    ASSERT_TRUE(CloseWindow(w));
    EXPECT_TRUE(Main->DocumentWindows().empty());
    EXPECT_TRUE(Main->StartPageVisible());
    EXPECT_EQ(Main->RecentFiles(), QStringList{path});
    EXPECT_EQ(LastBoundPair().Document, nullptr) << "the engine lets go of a closed return";

    Main->OpenRecentFile(path);
    ASSERT_NE(Main->ActiveChild(), nullptr);
    EXPECT_EQ(Main->ActiveChild()->Document()->PersonalDetails.SurName, "Smythe");
    // Saving again writes the same bytes.
    const std::string first = FileText(path);
    Main->ActiveChild()->SetModified(true);
    ASSERT_TRUE(Main->ActiveChild()->Save());
    EXPECT_EQ(FileText(path), first);
}

TEST_F(TDocumentWindowTest, OneWindowPerFileWhateverTheSpelling) {
    const QString path = WriteReturn("Smith 2002.tax");
    ASSERT_TRUE(QFile::link(path, Folder.filePath("link.tax")));
    Main->OpenDocument(path);
    Prompted->MessageAnswers = {mrOk, mrOk, mrOk};
    Main->OpenDocument(path);
    Main->OpenDocument(Folder.filePath("x/../Smith 2002.tax"));
    Main->OpenDocument(Folder.filePath("link.tax"));
    EXPECT_EQ(Main->DocumentWindows().size(), 1u);
    EXPECT_EQ(Messages(), QStringList(3, "This file is already open"));
}

TEST_F(TDocumentWindowTest, RefusedOrDamagedFilesLeaveNoWindowAndTheFileAlone) {
    struct Case {
        const char* name;
        std::string text;
        QString message;   // empty: any message
    };
    const std::string good = FileText(WriteReturn("good.tax"));
    std::string damaged = good;
    // A word where the file holds a number.
    const size_t at = damaged.find("[Non-residence]\r\n0\r\n");
    ASSERT_NE(at, std::string::npos);
    damaged.replace(at + 17, 1, "abc");
    const std::vector<Case> cases = {
        {"notes.tax", "Some notes\r\nnot a return\r\n", TTaxDocument::NotValidMessage},
        {"damaged.tax", damaged, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Folder.filePath(c.name);
        rtl::SaveFileAtomic(QFile::encodeName(path).toStdString(), c.text);
        Prompted->Asked.clear();
        Prompted->MessageAnswers = {mrOk};
        Main->OpenDocument(path);
        EXPECT_TRUE(Main->DocumentWindows().empty());
        EXPECT_TRUE(Main->StartPageVisible());
        ASSERT_EQ(Messages().size(), 1);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(Messages()[0], c.message);
        }
        EXPECT_EQ(FileText(path), c.text);
        EXPECT_FALSE(Main->IsDocumentOpen(path));
    }
}

TEST_F(TDocumentWindowTest, CloseQuestionYesNoCancel) {
    const QString path = WriteReturn("Smith 2002.tax");
    const std::string before = FileText(path);
    auto openModified = [&] {
        Main->OpenDocument(path);
        TMDIChild* w = Main->ActiveChild();
        w->Document()->PersonalDetails.SurName = "Changed";
        w->SetModified(true);
        return w;
    };

    TMDIChild* w = openModified();
    Prompted->MessageAnswers = {mrCancel};
    EXPECT_FALSE(CloseWindow(w));
    EXPECT_EQ(Messages(), QStringList{"Do you want to save the file " + path + "?"});
    EXPECT_EQ(Main->DocumentWindows().size(), 1u);
    EXPECT_TRUE(w->Modified());

    Prompted->MessageAnswers = {mrNo};
    EXPECT_TRUE(CloseWindow(w));
    EXPECT_TRUE(Main->DocumentWindows().empty());
    EXPECT_EQ(FileText(path), before);

    w = openModified();
    Prompted->MessageAnswers = {mrYes};
    EXPECT_TRUE(CloseWindow(w));
    EXPECT_TRUE(Main->DocumentWindows().empty());
    EXPECT_NE(FileText(path).find("Changed"), std::string::npos);
    EXPECT_EQ(Prompted->Unexpected, 0);
}

TEST_F(TDocumentWindowTest, YesClosesOnlyWhenTheSaveSucceeded) {
    Main->FileNew();
    TMDIChild* w = Main->ActiveChild();
    ASSERT_EQ(w->Caption(), "NewTaxDocument1");
    w->SetModified(true);

    // Yes, then the Save As dialog is cancelled: the window stays.
    Prompted->MessageAnswers = {mrYes};
    Prompted->FileAnswers = {QString()};
    EXPECT_FALSE(CloseWindow(w));
    ASSERT_EQ(Main->DocumentWindows().size(), 1u);
    EXPECT_EQ(Prompted->Asked.back().Caption, "Save tax document file");

    // Yes, then "No" to overwriting an existing file: the window stays, the file too.
    const QString other = WriteReturn("Other.tax");
    const std::string otherText = FileText(other);
    Prompted->MessageAnswers = {mrYes, mrNo};
    Prompted->FileAnswers = {other};
    EXPECT_FALSE(CloseWindow(w));
    EXPECT_EQ(Messages().last(), "File exists.  Do you want to overwrite it?");
    EXPECT_EQ(FileText(other), otherText);
    EXPECT_EQ(w->Caption(), "NewTaxDocument1");

    // Yes, then a file that cannot be written: reported, the window stays.
    Prompted->MessageAnswers = {mrYes, mrOk};
    Prompted->FileAnswers = {Folder.filePath("no such folder/Smith.tax")};
    EXPECT_FALSE(CloseWindow(w));
    EXPECT_EQ(w->Caption(), "NewTaxDocument1");
    EXPECT_TRUE(w->Modified());

    // Yes and a good name: written under it (".tax" added), and closed.
    Prompted->MessageAnswers = {mrYes};
    Prompted->FileAnswers = {Folder.filePath("Smith")};
    EXPECT_TRUE(CloseWindow(w));
    EXPECT_TRUE(QFileInfo(Folder.filePath("Smith.tax")).isFile());
    EXPECT_EQ(Prompted->Unexpected, 0);
}

TEST_F(TDocumentWindowTest, SaveAsUnderAnotherWindowsFileIsRefused) {
    const QString path = WriteReturn("Smith 2002.tax");
    Main->OpenDocument(path);
    Main->FileNew();
    Prompted->FileAnswers = {path};
    Prompted->MessageAnswers = {mrOk};
    EXPECT_FALSE(Main->ActiveChild()->SaveAs());
    EXPECT_EQ(Messages(), QStringList{"This file is already open"});
    EXPECT_EQ(Main->ActiveChild()->Caption(), "NewTaxDocument1");
}

// A return the user may not write is not replaced by Save: the message
// offers Save As, and nothing is written unless a new name is given.
TEST_F(TDocumentWindowTest, AReadOnlyReturnIsNotSavedOver) {
    const QString path = WriteReturn("Smith 2002.tax");
    const std::string before = FileText(path);
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    Main->OpenDocument(path);
    TMDIChild* w = Main->ActiveChild();
    ASSERT_NE(w, nullptr);
    w->Document()->PersonalDetails.SurName = "Smythe";
    w->SetModified(true);

    Prompted->MessageAnswers = {mrNo};
    EXPECT_FALSE(w->Save());
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].contains("read-only")) << Messages()[0].toStdString();
    EXPECT_TRUE(Messages()[0].contains("Save As")) << Messages()[0].toStdString();
    EXPECT_EQ(FileText(path), before);
    EXPECT_TRUE(w->Modified());

    // Yes opens Save As; a new name is written and the window moves to it.
    const QString copy = Folder.filePath("Smith copy.tax");
    Prompted->MessageAnswers = {mrYes};
    Prompted->FileAnswers = {copy};
    EXPECT_TRUE(w->Save());
    EXPECT_EQ(w->Caption(), copy);
    EXPECT_NE(FileText(copy).find("Smythe"), std::string::npos);
    EXPECT_EQ(FileText(path), before);
    EXPECT_EQ(FolderFiles(), (QStringList{"Smith 2002.tax", "Smith copy.tax"}));

    // Save As back over the read-only file is refused by the save itself.
    Prompted->MessageAnswers = {mrYes, mrOk};
    Prompted->FileAnswers = {path};
    EXPECT_FALSE(w->SaveAs());
    EXPECT_TRUE(Messages().last().contains("read-only")) << Messages().last().toStdString();
    EXPECT_EQ(FileText(path), before);
    EXPECT_EQ(Prompted->Unexpected, 0);
}

TEST_F(TDocumentWindowTest, AFolderOpenedAsAReturnIsCalledAFolder) {
    ASSERT_TRUE(QDir(Folder.path()).mkdir("Smith 2002.tax"));
    Prompted->MessageAnswers = {mrOk};
    Main->OpenDocument(Folder.filePath("Smith 2002.tax"));
    EXPECT_TRUE(Main->DocumentWindows().empty());
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].contains("is a folder")) << Messages()[0].toStdString();
}

TEST_F(TDocumentWindowTest, NewTakesTheLowestFreeNumber) {
    for (int i = 0; i < 3; ++i) Main->FileNew();
    EXPECT_EQ(Captions(), (QStringList{"NewTaxDocument1", "NewTaxDocument2", "NewTaxDocument3"}));
    TMDIChild* first = nullptr;
    for (TMDIChild* w : Main->DocumentWindows())
        if (w->Caption() == "NewTaxDocument1") first = w;
    ASSERT_TRUE(CloseWindow(first));
    Main->FileNew();
    EXPECT_EQ(Main->ActiveChild()->Caption(), "NewTaxDocument1");
    EXPECT_EQ(Captions(), (QStringList{"NewTaxDocument1", "NewTaxDocument2", "NewTaxDocument3"}));
}

TEST(SpousePairing, ByStatusAndSex) {
    struct Case {
        const char* what;
        int ownMale, ownStart, ownEnd, otherMale, otherStart, otherEnd;
        bool paired;
    };
    const Case cases[] = {
        {"married man and woman, same statuses", 1, 1, 1, 0, 1, 1, true},
        {"married woman and man", 0, 1, 1, 1, 1, 1, true},
        {"same sex", 1, 1, 1, 1, 1, 1, false},
        {"other's end status differs", 1, 1, 1, 0, 1, 4, false},
        {"other's start status differs", 1, 1, 2, 0, 0, 2, false},
        {"not married at the start", 1, 0, 1, 0, 0, 1, false},
        {"separated at the start, same statuses", 1, 2, 2, 0, 2, 2, false},
    };
    for (const Case& c : cases) {
        TTaxDocument own, other;
        own.PersonalDetails.Male = c.ownMale;
        own.PersonalDetails.StartOfYearStatus = c.ownStart;
        own.PersonalDetails.EndOfYearStatus = c.ownEnd;
        other.PersonalDetails.Male = c.otherMale;
        other.PersonalDetails.StartOfYearStatus = c.otherStart;
        other.PersonalDetails.EndOfYearStatus = c.otherEnd;
        EXPECT_EQ(PickSpouseDocument(own, {nullptr, &other}) == &other, c.paired) << c.what;
    }
    // Several candidates: the first in the order examined.
    TTaxDocument own, a, b;
    own.PersonalDetails.StartOfYearStatus = a.PersonalDetails.StartOfYearStatus = b.PersonalDetails.StartOfYearStatus = 1;
    a.PersonalDetails.Male = b.PersonalDetails.Male = 0;
    EXPECT_EQ(PickSpouseDocument(own, {&b, &a}), &b);
    EXPECT_EQ(PickSpouseDocument(own, {&own}), nullptr);
}

TEST_F(TDocumentWindowTest, SpousesAreBoundTogetherWhileBothAreOpen) {
    const QString wife = WriteReturn("Ann.tax");
    const QString husband = WriteReturn("John.tax", [](TTaxDocument& d) {
        d.PersonalDetails.FirstNames = "John";
        d.PersonalDetails.Male = 1;
        d.PersonalDetails.Female = 0;
    });
    const QString brother = WriteReturn("Bob.tax", [](TTaxDocument& d) {
        d.PersonalDetails.FirstNames = "Bob";
        d.PersonalDetails.Male = 1;
        d.PersonalDetails.Female = 0;
        d.PersonalDetails.StartOfYearStatus = 0;
    });
    Main->OpenDocument(wife);
    TMDIChild* ann = Main->ActiveChild();
    EXPECT_EQ(ann->FindSpouseDocument(), nullptr) << "one window only";
    Main->OpenDocument(brother);
    TMDIChild* bob = Main->ActiveChild();
    EXPECT_EQ(bob->FindSpouseDocument(), nullptr);
    EXPECT_EQ(ann->FindSpouseDocument(), nullptr);
    Main->OpenDocument(husband);
    TMDIChild* john = Main->ActiveChild();
    EXPECT_EQ(john->FindSpouseDocument(), ann->Document());
    EXPECT_EQ(LastBoundPair().Document, john->Document());
    EXPECT_EQ(LastBoundPair().Spouse, ann->Document());

    Main->ActivateChild(ann);
    EXPECT_EQ(LastBoundPair().Document, ann->Document());
    EXPECT_EQ(LastBoundPair().Spouse, john->Document());

    // Closing the husband's window drops him from the binding at once.
    ASSERT_TRUE(CloseWindow(john));
    EXPECT_EQ(LastBoundPair().Document, ann->Document());
    EXPECT_EQ(LastBoundPair().Spouse, nullptr);
}

TEST_F(TDocumentWindowTest, NavigatorWidthIsRestoredAndNeverBelow200) {
    Main->resize(1200, 800);
    Main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Main.get(), testwait::kDeadlineMs));
    Main->FileNew();
    TMDIChild* w = Main->ActiveChild();
    QCoreApplication::processEvents();
    w->OvcSplitter1->setSizes({350, 650});
    w->ToggleNavigator(false);
    EXPECT_FALSE(w->NavigatorVisible);
    EXPECT_EQ(w->OvcSplitter1->sizes().value(0), 0);
    w->ToggleNavigator(true);
    EXPECT_EQ(w->OvcSplitter1->sizes().value(0), 350);

    w->OvcSplitter1->setSizes({150, 850});
    Main->ToggleNavigator();
    Main->ToggleNavigator();
    EXPECT_TRUE(w->NavigatorVisible);
    EXPECT_EQ(w->NavigatorWidth, 200);
    EXPECT_EQ(w->OvcSplitter1->sizes().value(0), 200);
}

}  // namespace

namespace {

TEST_F(TDocumentWindowTest, ExitAsksEachWindowAndStopsAtTheFirstCancel) {
    Main->FileNew();
    Main->ActiveChild()->SetModified(true);
    Main->FileNew();
    Main->ActiveChild()->SetModified(true);
    // The active window is asked first; its Cancel keeps everything open.
    Prompted->MessageAnswers = {mrCancel};
    EXPECT_FALSE(Main->close());
    EXPECT_EQ(Messages(), QStringList{"Do you want to save the file NewTaxDocument2?"});
    EXPECT_EQ(Main->DocumentWindows().size(), 2u);

    Prompted->MessageAnswers = {mrNo, mrNo};
    EXPECT_TRUE(Main->close());
    Settle();
    EXPECT_TRUE(Main->DocumentWindows().empty());
    EXPECT_EQ(Prompted->Unexpected, 0);
}

}  // namespace

namespace {

// The filing program writes the correlation ID of a return it filed into the
// file's third line while the return stays open here; saving it here keeps
// what was written.
class TFiledWhileOpenTest : public TDocumentWindowTest {
protected:
    // The file with its third line replaced by Id, as the filing program writes it back.
    void WriteBackId(const QString& Path, const std::string& Id) {
        std::string text = FileText(Path);
        const size_t second = text.find("\r\n") + 2;
        const size_t third = text.find("\r\n", second) + 2;
        text.replace(third, text.find("\r\n", third) - third, Id);
        rtl::SaveFileAtomic(QFile::encodeName(Path).toStdString(), text);
    }
    static std::string ThirdLine(const std::string& Text) {
        const size_t third = Text.find("\r\n", Text.find("\r\n") + 2) + 2;
        return Text.substr(third, Text.find("\r\n", third) - third);
    }
};

TEST_F(TFiledWhileOpenTest, TheIdWrittenSinceTheReturnWasOpenedIsKept) {
    struct TCase {
        const char* What;
        std::string OpenedId;    // in the file when opened here
        std::string WrittenId;   // written back by the filing program since
    };
    const TCase cases[] = {
        {"filed: the ID of the message stored on the gateway", "", "3F2A9C0D41E5"},
        {"the stored message deleted: the ID cleared", "3F2A9C0D41E5", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const QString path = WriteReturn("Filed.tax", [&](TTaxDocument& D) { D.CorrelationID = c.OpenedId; });
        Main->OpenDocument(path);
        TMDIChild* w = Main->ActiveChild();
        ASSERT_NE(w, nullptr);
        WriteBackId(path, c.WrittenId);

        // A figure changed here, then saved.
        w->Document()->Income.Benefits.JobSeekers = 750;
        w->SetModified(true);
        Prompted->Asked.clear();
        Prompted->MessageAnswers = {mrOk};
        ASSERT_TRUE(w->Save());
        const std::string saved = FileText(path);
        EXPECT_EQ(ThirdLine(saved), c.WrittenId);
        EXPECT_NE(saved.find("750.00"), std::string::npos) << "the figure changed here is saved";
        EXPECT_EQ(w->Document()->CorrelationID, c.WrittenId);
        ASSERT_EQ(Messages().size(), 1) << "the user is told";
        if (!c.WrittenId.empty()) {
            EXPECT_TRUE(Messages()[0].contains(QString::fromStdString(c.WrittenId)));
        }

        // Saved again with nothing written elsewhere: no question.
        Prompted->Asked.clear();
        w->SetModified(true);
        ASSERT_TRUE(w->Save());
        EXPECT_TRUE(Prompted->Asked.empty());
        EXPECT_EQ(FileText(path), saved);
        ASSERT_TRUE(CloseWindow(w));
    }
    EXPECT_EQ(Prompted->Unexpected, 0);
}

TEST_F(TFiledWhileOpenTest, AnyOtherChangeOnDiskIsWrittenOverOnlyWhenTheUserAgrees) {
    const QString path = WriteReturn("Smith 2002.tax");
    Main->OpenDocument(path);
    TMDIChild* w = Main->ActiveChild();
    ASSERT_NE(w, nullptr);
    // Saved elsewhere with another surname, and filed with an ID.
    std::string other = FileText(path);
    other.replace(other.find("Smith"), 5, "Jones");
    rtl::SaveFileAtomic(QFile::encodeName(path).toStdString(), other);
    WriteBackId(path, "77AA");
    other = FileText(path);

    w->SetModified(true);
    Prompted->MessageAnswers = {mrNo};
    EXPECT_FALSE(w->Save());
    EXPECT_EQ(FileText(path), other) << "the other program's file stays";
    EXPECT_TRUE(w->Modified());
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].contains("changed by another program")) << Messages()[0].toStdString();
    EXPECT_TRUE(Messages()[0].contains("77AA")) << "the ID is kept all the same";

    Prompted->Asked.clear();
    Prompted->MessageAnswers = {mrYes};
    ASSERT_TRUE(w->Save());
    const std::string saved = FileText(path);
    EXPECT_EQ(ThirdLine(saved), "77AA");
    EXPECT_NE(saved.find("Smith"), std::string::npos) << "the user chose this window's return";
    EXPECT_EQ(Prompted->Unexpected, 0);
}

}  // namespace

namespace {

// The filing program's write that lands between two readings of one
// opening: the name is a pipe that hands its first reader the file as it
// was, and is replaced, as that reader starts, by a second pipe that hands
// any later reader the file with the ID written back.
TEST_F(TFiledWhileOpenTest, TheIdWrittenAsTheReturnIsOpenedIsKept) {
    const QString made = WriteReturn("Made.tax");
    const std::string before = FileText(made);
    WriteBackId(made, "5C1D09");
    const std::string after = FileText(made);
    const QString path = Folder.filePath("Filed.tax");
    const QByteArray name = QFile::encodeName(path);
    const QByteArray next = QFile::encodeName(Folder.filePath("next"));
    ASSERT_EQ(::mkfifo(name.constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(next.constData(), 0600), 0);
    std::atomic<int> served{0};
    std::thread writer([&] {
        for (const std::string* text : {&before, &after}) {
            const int fd = ::open(name.constData(), O_WRONLY);   // waits for a reader
            if (fd < 0) return;
            if (text == &before) ::rename(next.constData(), name.constData());
            for (size_t done = 0; done < text->size();) {
                const ssize_t n = ::write(fd, text->data() + done, text->size() - done);
                if (n <= 0) break;
                done += static_cast<size_t>(n);
            }
            ++served;   // before the close that ends the reading
            ::close(fd);
        }
    });
    Main->OpenDocument(path);
    // What the window did not read is read here, so that the writer ends.
    while (served < 2) FileText(path);
    writer.join();
    TMDIChild* w = Main->ActiveChild();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Document()->CorrelationID, "");
    // The file as the filing program leaves it: renamed over the name.
    ASSERT_TRUE(QFile::remove(path));
    rtl::SaveFileAtomic(name.toStdString(), after);

    w->Document()->Income.Benefits.JobSeekers = 750;
    w->SetModified(true);
    Prompted->MessageAnswers = {mrOk};
    ASSERT_TRUE(w->Save()) << Messages().join(" | ").toStdString();
    const std::string saved = FileText(path);
    EXPECT_EQ(ThirdLine(saved), "5C1D09") << "the ID written back is not lost";
    EXPECT_NE(saved.find("750.00"), std::string::npos);
    ASSERT_EQ(Messages().size(), 1) << "the user is told";
    EXPECT_TRUE(Messages()[0].contains("5C1D09"));
    EXPECT_EQ(Prompted->Unexpected, 0);
}

// A return opened through a symbolic link, or saved under a name that is
// one: the link stays, and the file it names gets the return, written whole
// in that file's own folder.
class TLinkedReturnTest : public TDocumentWindowTest {
protected:
    static bool IsLink(const QString& Path) { return QFileInfo(Path).isSymLink(); }
    // Entries of Dir other than those named, hidden ones included.
    static QStringList Others(const QString& Dir, const QStringList& Named) {
        QStringList all = QDir(Dir).entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& n : Named) all.removeAll(n);
        all.removeAll("recent.ini");
        return all;
    }
};

TEST_F(TLinkedReturnTest, SaveWritesTheFileTheLinkNames) {
    ASSERT_TRUE(QDir(Folder.path()).mkdir("store"));
    const QString target = WriteReturn("store/Smith 2002.tax");
    struct TCase {
        const char* What;
        QString Link;
        QString PointsTo;   // as the link holds it
    };
    const TCase cases[] = {
        {"a relative link into another folder", Folder.filePath("rel.tax"), "store/Smith 2002.tax"},
        {"an absolute link", Folder.filePath("abs.tax"), target},
        {"a link to a link", Folder.filePath("twice.tax"), "rel.tax"},
    };
    double figure = 100;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(QFile::link(c.PointsTo, c.Link)) << c.Link.toStdString();
    }
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Main->OpenDocument(c.Link);
        TMDIChild* w = Main->ActiveChild();
        ASSERT_NE(w, nullptr);
        w->Document()->Income.Benefits.JobSeekers = ++figure;
        w->SetModified(true);
        ASSERT_TRUE(w->Save());
        EXPECT_TRUE(IsLink(c.Link)) << "the link stays a link";
        EXPECT_EQ(QFile::symLinkTarget(c.Link), QFileInfo(QDir(Folder.path()).filePath(c.PointsTo)).absoluteFilePath());
        EXPECT_NE(FileText(target).find(rtl::FloatToFixed(figure, 2)), std::string::npos) << "the file named gets it";
        EXPECT_EQ(Others(Folder.filePath("store"), {"Smith 2002.tax"}), QStringList{}) << "no copy left beside it";
        EXPECT_EQ(Others(Folder.path(), {"rel.tax", "abs.tax", "twice.tax", "store"}), QStringList{});
        EXPECT_EQ(w->Caption(), c.Link) << "the window keeps the name it was opened by";
        ASSERT_TRUE(CloseWindow(w));
    }
    EXPECT_EQ(Prompted->Unexpected, 0);
}

TEST_F(TLinkedReturnTest, SaveAsAndExportOntoALinkWriteTheFileItNames) {
    ASSERT_TRUE(QDir(Folder.path()).mkdir("store"));
    const QString target = WriteReturn("store/Old.tax");
    const QString link = Folder.filePath("Old link.tax");
    ASSERT_TRUE(QFile::link("store/Old.tax", link));
    const QString exported = Folder.filePath("store/Smith.txt");
    ASSERT_TRUE(rtl::FileExists(QFile::encodeName(target).toStdString()));
    { QFile f(exported); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }
    const QString exportLink = Folder.filePath("Smith.txt");
    ASSERT_TRUE(QFile::link("store/Smith.txt", exportLink));

    Main->FileNew();
    TMDIChild* w = Main->ActiveChild();
    ASSERT_NE(w, nullptr);
    w->Document()->PersonalDetails.SurName = "Newman";
    w->SetModified(true);
    Prompted->FileAnswers = {link, exportLink};
    Prompted->MessageAnswers = {mrYes, mrYes};
    ASSERT_TRUE(w->SaveAs());
    EXPECT_TRUE(IsLink(link));
    EXPECT_NE(FileText(target).find("Newman"), std::string::npos);
    Main->ExportToASCII();
    EXPECT_TRUE(IsLink(exportLink));
    EXPECT_NE(FileText(exported).find("Newman"), std::string::npos);
    EXPECT_EQ(Others(Folder.path(), {"Old link.tax", "Smith.txt", "store"}), QStringList{});
    EXPECT_EQ(Messages().size(), 2) << Messages().join(" | ").toStdString();   // the two "File exists" questions
    EXPECT_EQ(Prompted->Unexpected, 0);
}

// A name beyond ASCII shows in a message as it is, whichever way the
// message comes: a damaged return (whose own "£", in Windows-1252, shows
// too), an export onto a read-only file, a save into a folder that takes no
// file.
TEST_F(TDocumentWindowTest, MessagesShowFileNamesAsTheyAre) {
    const QString folder = QString::fromUtf8("Returns é £");
    ASSERT_TRUE(QDir(Folder.path()).mkdir(folder));
    const QString named = folder + QString::fromUtf8("/Smith é £");

    // Damaged: a sum of money where the file holds its version.
    std::string damaged = FileText(WriteReturn(named + ".tax"));
    const size_t at = damaged.find("\r\n8.0\r\n");
    ASSERT_NE(at, std::string::npos);
    damaged.replace(at + 2, 3, "\xA3" "5");
    const QString damagedPath = Folder.filePath(named + " damaged.tax");
    rtl::SaveFileAtomic(QFile::encodeName(damagedPath).toStdString(), damaged);
    Prompted->MessageAnswers = {mrOk};
    Main->OpenDocument(damagedPath);
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].contains(damagedPath)) << Messages()[0].toStdString();
    EXPECT_TRUE(Messages()[0].contains(QString::fromUtf8("'£5' is not a valid floating point value")))
        << Messages()[0].toStdString();

    const QString path = Folder.filePath(named + ".tax");
    Main->OpenDocument(path);
    TMDIChild* w = Main->ActiveChild();
    ASSERT_NE(w, nullptr);

    // An export onto a read-only file.
    const QString exported = Folder.filePath(named + ".txt");
    { QFile f(exported); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }
    ASSERT_TRUE(QFile::setPermissions(exported, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    Prompted->Asked.clear();
    Prompted->FileAnswers = {exported};
    Prompted->MessageAnswers = {mrYes, mrOk};   // "File exists", then the refusal
    Main->ExportToASCII();
    ASSERT_EQ(Messages().size(), 2);
    EXPECT_TRUE(Messages()[1].contains("\"" + exported + "\". The file is read-only.")) << Messages()[1].toStdString();

    // A save into a folder the user may not write, as an ordinary user.
    ::chmod(QFile::encodeName(Folder.path()).constData(), 0755);
    ::chmod(QFile::encodeName(path).constData(), 0666);
    ::chmod(QFile::encodeName(Folder.filePath(folder)).constData(), 0555);
    w->SetModified(true);
    Prompted->Asked.clear();
    Prompted->MessageAnswers = {mrOk};
    const auto refused = testenv::RunUnprivileged([&] {
        return w->Save() ? std::string() : Messages().join(" | ").toStdString();
    });
    ::chmod(QFile::encodeName(Folder.filePath(folder)).constData(), 0755);
    if (!refused) GTEST_SKIP() << "cannot run as an ordinary user";
    const QString message = QString::fromStdString(*refused);
    EXPECT_TRUE(message.startsWith("Cannot save file \"" + path + "\": no file can be created in the folder \"" +
                                   Folder.filePath(folder) + "\"."))
        << *refused;
    EXPECT_TRUE(message.contains("Permission denied")) << *refused;
    if (const QString pictures = qEnvironmentVariable("BM_PNG_DIR"); !pictures.isEmpty()) {
        QMessageBox box;
        box.setWindowTitle("Brenmor 2002");
        box.setIcon(QMessageBox::Critical);
        box.setText(message);
        box.show();
        box.grab().save(pictures + "/save-refused-non-ascii-name.png");
    }
}

// The file opened here has become something that cannot be read: saving
// over it asks first, as any other change on disk does.
TEST_F(TFiledWhileOpenTest, AFileThatCanNoLongerBeReadIsReplacedOnlyWhenTheUserAgrees) {
    struct TCase {
        const char* What;
        std::function<void(const QString&)> Make;
        bool SavedOnYes;   // the name can take the return once the user agrees
    };
    const TCase cases[] = {
        {"a socket", [](const QString& Path) {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             ASSERT_GE(fd, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const QByteArray name = QFile::encodeName(Path);
             ASSERT_LT(static_cast<size_t>(name.size()), sizeof address.sun_path);
             std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
             ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             ::close(fd);
         },
         true},
        {"a folder", [](const QString& Path) { ASSERT_TRUE(QDir().mkdir(Path)); }, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const QString path = WriteReturn(QString("%1.tax").arg(c.What));
        Main->OpenDocument(path);
        TMDIChild* w = Main->ActiveChild();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QFile::remove(path));
        c.Make(path);
        w->SetModified(true);

        Prompted->Asked.clear();
        Prompted->MessageAnswers = {mrNo};
        EXPECT_FALSE(w->Save());
        ASSERT_EQ(Messages().size(), 1);
        EXPECT_TRUE(Messages()[0].contains("can no longer be read")) << Messages()[0].toStdString();
        EXPECT_FALSE(QFileInfo(path).isFile()) << "left as it is";
        EXPECT_TRUE(QFileInfo::exists(path));
        EXPECT_TRUE(w->Modified());

        Prompted->Asked.clear();
        Prompted->MessageAnswers = {mrYes, mrOk};
        EXPECT_EQ(w->Save(), c.SavedOnYes);
        EXPECT_EQ(QFileInfo(path).isFile(), c.SavedOnYes);
        EXPECT_EQ(Messages().size(), c.SavedOnYes ? 1 : 2) << "a write that fails says why";
        w->SetModified(false);
        ASSERT_TRUE(CloseWindow(w));
    }
    EXPECT_EQ(Prompted->Unexpected, 0);
}

}  // namespace
