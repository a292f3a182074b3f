// The workers of the kill-loop tests: the organizer editing one note over
// and over, as its "Edit..." does with the note dialog kept hidden (the
// option not to confirm a note): the note is read, handed to the dialog
// object, saved, and its folder shown again; the same edit with the title
// changed each time, so that each edit renames the note; the organizer's
// move of a note with its pictures, back and forth between two folders, on
// a file system without the no-replace rename; or captures with pictures
// saved as new notes into one folder. The test kills them at random
// moments.
//
// Run once per test, it starts the workers by forking itself once its
// application object is made (offscreen, on this one thread), so that each
// starts in a few milliseconds even on a busy machine: every line
// "<lane> <folder\title>" on its input starts an editor, which prints
// "ready <lane> <pid>" once its first edit is about to begin and
// "edited <lane>" after each; "rename <lane> <folder\title>" an editor
// whose edits give the note the title "<title> moved", and back; every line
// "move <lane> <folder>|<folder>" starts a mover, which prints
// "ready <lane> <pid>" and "moved <lane>" after each move (the mover's note
// is the one "*.html" file of the two folders); and every line
// "save <lane> <folder>|<page file>|<flag>" a saver of the page (a local
// file, its pictures beside it) as a note titled "N" into the store folder
// (flag "no-flag": as on a file system without the no-replace rename),
// which prints "ready <lane> <pid>" and "saved <lane>" after each save.
// A line "aim <lane> <step>|<operation>" starts a worker that runs one
// operation and kills itself at its step-th change of a name (KillAtStep.h;
// "s<step>": stops itself there instead; 0: runs it whole): "move|<note>|
// <folder>" moves a note (a path of names) into a folder with the
// organizer, "save|<folder>|<page file>|<title>" saves the page as a new
// note, "edit|<note>|<title>" edits the note with the organizer, the title
// typed (empty: kept), "keep|<folder>|<title>" edits the note of that title
// with the note dialog (kept hidden), another window rewrites the note
// meanwhile ("the note" becomes "THE NOTE" in place, in one write a kill
// cannot cut), and the dialog keeps the edit as a new note. It prints
// "ready <lane> <pid>" before it begins and "done <lane>" once the
// operation ran whole. It ends when its input does.
// The store and the options are those of the registry named by
// JOTBAND_REGISTRY_DIR.
#include "notesband/automation/JotnoteAddDlg.h"
#include "notesband/capture/AddNoteDlg.h"
#include "notesband/browser/HtmlDocument.h"
#include "notesband/organizer/MainForm.h"
#include "notesband/save/NoteSaver.h"
#include "notesband/store/FileAccess.h"
#include "notesband/store/NoteStore.h"
#include "notesband/store/NoteText.h"
#include "notesband/store/Options.h"
#include "tests/notesband/KillAtStep.h"
#include "tests/notesband/organizer/RetitlingNoteDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QUrl>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {

// Nothing modal in a process nobody sees: what the organizer tells (a notice
// of what recovery could not put right, say) goes to the error stream.
jotband::OrganizerPrompts Unseen() {
    jotband::OrganizerPrompts prompts;
    prompts.Tell = [](const QString& text, const QString& caption) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
    };
    prompts.Ask = [](const QString& text, const QString&, QMessageBox::StandardButtons) {
        std::fprintf(stderr, "asked: %s\n", qPrintable(text));
        return QMessageBox::Yes;
    };
    return prompts;
}

// The title an edit that renames gives: "<title> moved", and back.
QString Retitled(const QString& title) {
    return title.endsWith(QLatin1StringView(" moved")) ? title.chopped(6) : title + QStringLiteral(" moved");
}

[[noreturn]] void Edit(int lane, const QString& note, bool rename) {
    using namespace jotband;
    TOptions options;
    if (!options.Load()) std::_Exit(3);
    TfrmMain organizer(nullptr, -1, &options);
    organizer.SetPrompts(Unseen());
    OrganizerObjects objects;
    objects.NoteDialog = [rename]() -> ComPtr<IJotnoteAddDlg> {
        if (rename) return ComPtr<IJotnoteAddDlg>(new RetitlingNoteDialog(Retitled));
        ComPtr<IJotnoteAddDlg> dialog;
        CreateJotnoteAddDlg(IJotnoteAddDlg::IID, dialog.put());
        return dialog;
    };
    organizer.SetObjects(objects);
    // The note under either of its titles.
    const QString folder = note.section(u'\\', 0, -2), title = note.section(u'\\', -1);
    auto find = [&] {
        QTreeWidgetItem* item = organizer.FindNode(note);
        if (!item && rename) item = organizer.FindNode(folder + u'\\' + Retitled(title));
        return item;
    };
    if (!find()) std::_Exit(4);
    std::printf("ready %d %d\n", lane, int(::getpid()));
    std::fflush(stdout);
    for (;;) {
        QTreeWidgetItem* item = find();
        if (!item) std::_Exit(5);
        organizer.treeNotes->setCurrentItem(item);
        organizer.ShowProps();
        std::printf("edited %d\n", lane);
        std::fflush(stdout);
    }
}

// The page saved again and again as a new note.
[[noreturn]] void Save(int lane, const QString& folder, const QString& page, bool noFlag) {
    using namespace jotband;
    TOptions options;
    if (!options.Load()) std::_Exit(3);
    if (noFlag) SetMoveNoReplaceFlagError(EOPNOTSUPP);
    QFile file(page);
    if (!file.open(QIODevice::ReadOnly)) std::_Exit(4);
    const QString address = QUrl::fromLocalFile(page).toString();
    HtmlBrowser editor;
    editor.SetHtml(QString::fromUtf8(file.readAll()), address);
    TNoteSaveHooks hooks;
    // Nothing modal in a process nobody sees.
    hooks.showError = [](const QString& text, const QString&) { std::fprintf(stderr, "%s\n", qPrintable(text)); };
    hooks.showPicturesNotKept = [](const QStringList& lines) {
        std::fprintf(stderr, "not kept: %s\n", qPrintable(lines.join(u'\n')));
    };
    std::printf("ready %d %d\n", lane, int(::getpid()));
    std::fflush(stdout);
    for (;;) {
        TNoteSaveFields f;
        f.FolderToStore = options.FolderToStore;
        f.Folder = folder;
        f.TitleText = QStringLiteral("N");
        f.AddressText = address;
        f.AddToLastNote = false;
        SaveNote(&editor, f, hooks);
        std::printf("saved %d\n", lane);
        std::fflush(stdout);
    }
}

// The note of the two folders, as the organizer moves it.
[[noreturn]] void Move(int lane, const QString& a, const QString& b) {
    using namespace jotband;
    TOptions options;
    if (!options.Load()) std::_Exit(3);
    SetMoveNoReplaceFlagError(EOPNOTSUPP);
    std::printf("ready %d %d\n", lane, int(::getpid()));
    std::fflush(stdout);
    for (;;) {
        for (const auto& [from, to] : {std::pair(a, b), std::pair(b, a)}) {
            for (const QString& name : QDir(from).entryList({QStringLiteral("*.html")}, QDir::Files)) {
                MoveNoteFiles(options.FolderToStore, from, name, to);
                std::printf("moved %d\n", lane);
                std::fflush(stdout);
            }
        }
    }
}

// One operation, cut at its step (see the top of the file).
[[noreturn]] void Aim(int lane, const QString& spec) {
    using namespace jotband;
    const QStringList parts = spec.split(u'|');
    TOptions options;
    if (!options.Load() || parts.size() < 3) std::_Exit(3);
    const bool stop = parts[0].startsWith(u's');
    const int step = parts[0].mid(stop ? 1 : 0).toInt();
    auto arm = [&] {
        std::printf("ready %d %d\n", lane, int(::getpid()));
        std::fflush(stdout);
        if (stop) testenv::StopAtStep(step);
        else testenv::KillAtStep(step);
    };
    const QString& kind = parts[1];
    if (kind == u"save" && parts.size() == 5) {
        QFile file(parts[3]);
        if (!file.open(QIODevice::ReadOnly)) std::_Exit(4);
        const QString address = QUrl::fromLocalFile(parts[3]).toString();
        HtmlBrowser editor;
        editor.SetHtml(QString::fromUtf8(file.readAll()), address);
        TNoteSaveHooks hooks;
        hooks.showError = [](const QString& text, const QString&) { std::fprintf(stderr, "%s\n", qPrintable(text)); };
        hooks.showPicturesNotKept = [](const QStringList&) {};
        TNoteSaveFields f;
        f.FolderToStore = options.FolderToStore;
        f.Folder = parts[2];
        f.TitleText = parts[4];
        f.AddressText = address;
        arm();
        if (!SaveNote(&editor, f, hooks)) std::_Exit(5);
    } else if (kind == u"keep" && parts.size() == 4) {
        const QString folder = parts[2], title = parts[3];
        const QString note = PathWithSlash(options.FolderToStore) + folder + u'/' + title + QStringLiteral(".html");
        QFile file(note);
        if (!file.open(QIODevice::ReadOnly)) std::_Exit(4);
        TfrmAddNote d;
        d.FNewNote = false;
        d.FFolderToStore = options.FolderToStore;
        d.FFolder = folder;
        d.FTitle = title;
        const QByteArray read = file.readAll();
        d.FHTML = QString::fromUtf8(read);
        file.close();
        d.ShowError = [](const QString& text, const QString&) { std::fprintf(stderr, "%s\n", qPrintable(text)); };
        d.ShowPicturesNotKept = [](const QStringList& lines) { std::fprintf(stderr, "not kept: %s\n", qPrintable(lines.join(u'\n'))); };
        d.AskYesNo = [](const QString&, const QString&) { return true; };
        arm();
        if (!d.DoLoad(false)) std::_Exit(5);
        QCoreApplication::processEvents();
        const QByteArray theirs = QByteArray(read).replace("the note", "THE NOTE");
        if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered) || file.write(theirs) != theirs.size()) std::_Exit(4);
        file.close();
        d.Document()->SetBodyHtml(d.Document()->BodyHtml().replace(QStringLiteral("the note"), QStringLiteral("kept edit")));
        if (!d.DoSave()) std::_Exit(5);
    } else if ((kind == u"move" || kind == u"edit") && parts.size() == 4) {
        TfrmMain organizer(nullptr, -1, &options);
        organizer.SetPrompts(Unseen());
        OrganizerObjects objects;
        const QString title = parts[3];
        objects.NoteDialog = [title]() -> ComPtr<IJotnoteAddDlg> {
            return ComPtr<IJotnoteAddDlg>(new RetitlingNoteDialog([title](const QString& t) { return title.isEmpty() ? t : title; }));
        };
        organizer.SetObjects(objects);
        QTreeWidgetItem* note = organizer.FindNode(parts[2]);
        if (!note) std::_Exit(4);
        if (kind == u"move") {
            QTreeWidgetItem* folder = organizer.FindNode(parts[3]);
            if (!folder) std::_Exit(4);
            arm();
            const bool moved = organizer.MoveNodes({note}, folder);
            // What it tells goes out (to the error stream) before it ends.
            testenv::KillAtStep(0);
            QCoreApplication::processEvents();
            if (!moved) std::_Exit(5);
        } else {
            organizer.treeNotes->setCurrentItem(note);
            arm();
            organizer.ShowProps();
        }
    } else {
        std::_Exit(6);
    }
    testenv::KillAtStep(0);
    std::printf("done %d\n", lane);
    std::fflush(stdout);
    std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    // The editors are never waited for: they go when killed.
    std::signal(SIGCHLD, SIG_IGN);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's own event loop: its wake-up descriptor shared by the editors
    // matters not, as an edit never waits for an event.
    qputenv("QT_NO_GLIB", "1");
    QApplication app(argc, argv);
    char line[4096];
    while (std::fgets(line, sizeof line, stdin)) {
        // The kind of worker, by its first word; an editor's line has none.
        QByteArray kind;
        char* start = line;
        for (const char* word : {"move ", "rename ", "save ", "aim "}) {
            if (std::strncmp(line, word, std::strlen(word)) == 0) {
                kind = QByteArray(word).trimmed();
                start = line + std::strlen(word);
            }
        }
        char* space = std::strchr(start, ' ');
        if (!space) continue;
        *space = '\0';
        const int lane = std::atoi(start);
        const QString note = QString::fromLocal8Bit(space + 1).trimmed();
        std::fflush(stdout);
        const pid_t pid = ::fork();
        if (pid == 0 && kind == "aim") Aim(lane, note);
        if (pid == 0 && kind == "move") Move(lane, note.section(u'|', 0, 0), note.section(u'|', 1, 1));
        if (pid == 0 && kind == "save")
            Save(lane, note.section(u'|', 0, 0), note.section(u'|', 1, 1), note.section(u'|', 2, 2) == u"no-flag");
        if (pid == 0) Edit(lane, note, kind == "rename");
        if (pid < 0) {
            std::printf("failed %d\n", lane);
            std::fflush(stdout);
        }
    }
    return 0;
}
