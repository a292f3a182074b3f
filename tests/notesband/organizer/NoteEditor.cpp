// The editors of the kill-loop test: the organizer editing one note over
// and over, as its "Edit..." does with the note dialog kept hidden (the
// option not to confirm a note): the note is read, handed to the dialog
// object, saved, and its folder shown again. The test kills editors at
// random moments.
//
// Run once per test, it starts the editors by forking itself once its
// application object is made (offscreen, on this one thread), so that each
// starts in a few milliseconds even on a busy machine: every line
// "<lane> <folder\title>" on its input starts one, which prints
// "ready <lane> <pid>" once its first edit is about to begin and
// "edited <lane>" after each. It ends when its input does.
// The store and the options are those of the registry named by
// JOTBAND_REGISTRY_DIR.
#include "notesband/automation/JotnoteAddDlg.h"
#include "notesband/organizer/MainForm.h"
#include "notesband/store/Options.h"

#include <QApplication>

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
        char* space = std::strchr(line, ' ');
        if (!space) continue;
        *space = '\0';
        const int lane = std::atoi(line);
        const QString note = QString::fromLocal8Bit(space + 1).trimmed();
        std::fflush(stdout);
        const pid_t pid = ::fork();
        if (pid == 0) Edit(lane, note);
        if (pid < 0) {
            std::printf("failed %d\n", lane);
            std::fflush(stdout);
        }
    }
    return 0;
}
