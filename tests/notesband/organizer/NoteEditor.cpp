// The editors of the kill-loop tests: the organizer editing one note over
// and over, as its "Edit..." does with the note dialog kept hidden (the
// option not to confirm a note): the note is read, handed to the dialog
// object, saved, and its folder shown again. Or the organizer's move of a
// note with its pictures, back and forth between two folders, on a file
// system without the no-replace rename. The test kills them at random
// moments.
//
// Run once per test, it starts the editors by forking itself once its
// application object is made (offscreen, on this one thread), so that each
// starts in a few milliseconds even on a busy machine: every line
// "<lane> <folder\title>" on its input starts an editor, which prints
// "ready <lane> <pid>" once its first edit is about to begin and
// "edited <lane>" after each; every line "move <lane> <folder>|<folder>"
// starts a mover, which prints "ready <lane> <pid>" and "moved <lane>"
// after each move. The mover's note is the one "*.html" file of the two
// folders. It ends when its input does.
// The store and the options are those of the registry named by
// JOTBAND_REGISTRY_DIR.
#include "notesband/automation/JotnoteAddDlg.h"
#include "notesband/organizer/MainForm.h"
#include "notesband/store/FileAccess.h"
#include "notesband/store/NoteStore.h"
#include "notesband/store/Options.h"

#include <QApplication>
#include <QDir>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {

[[noreturn]] void Edit(int lane, const QString& note) {
    using namespace jotband;
    TOptions options;
    if (!options.Load()) std::_Exit(3);
    TfrmMain organizer(nullptr, -1, &options);
    OrganizerObjects objects;
    objects.NoteDialog = [] {
        ComPtr<IJotnoteAddDlg> dialog;
        CreateJotnoteAddDlg(IJotnoteAddDlg::IID, dialog.put());
        return dialog;
    };
    organizer.SetObjects(objects);
    if (!organizer.FindNode(note)) std::_Exit(4);
    std::printf("ready %d %d\n", lane, int(::getpid()));
    std::fflush(stdout);
    for (;;) {
        organizer.treeNotes->setCurrentItem(organizer.FindNode(note));
        organizer.ShowProps();
        std::printf("edited %d\n", lane);
        std::fflush(stdout);
    }
}

// The note of the two folders, as the organizer moves it.
[[noreturn]] void Move(int lane, const QString& a, const QString& b) {
    using namespace jotband;
    SetMoveNoReplaceFlagError(EOPNOTSUPP);
    std::printf("ready %d %d\n", lane, int(::getpid()));
    std::fflush(stdout);
    for (;;) {
        for (const auto& [from, to] : {std::pair(a, b), std::pair(b, a)}) {
            for (const QString& name : QDir(from).entryList({QStringLiteral("*.html")}, QDir::Files)) {
                MoveNoteFiles(from, name, to);
                std::printf("moved %d\n", lane);
                std::fflush(stdout);
            }
        }
    }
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
        const bool move = std::strncmp(line, "move ", 5) == 0;
        char* start = move ? line + 5 : line;
        char* space = std::strchr(start, ' ');
        if (!space) continue;
        *space = '\0';
        const int lane = std::atoi(start);
        const QString note = QString::fromLocal8Bit(space + 1).trimmed();
        std::fflush(stdout);
        const pid_t pid = ::fork();
        if (pid == 0 && move) Move(lane, note.section(u'|', 0, 0), note.section(u'|', 1, 1));
        if (pid == 0) Edit(lane, note);
        if (pid < 0) {
            std::printf("failed %d\n", lane);
            std::fflush(stdout);
        }
    }
    return 0;
}
