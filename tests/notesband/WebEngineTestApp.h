// The application of a WebEngine test program, prepared as jotband-host
// prepares its own: shared OpenGL contexts (and no sandbox as root) before
// the QApplication, no GPU and no background requests of Chromium's own.
#pragma once

#include "notesband/browser/WebEngineBrowser.h"
#include "tests/WaitUntil.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

inline std::unique_ptr<QApplication> MakeWebEngineTestApp() {
    jotband::PrepareWebEngine();
    static int argc = 3;
    static char name[] = "jotband_webengine_tests";
    static char gpu[] = "--disable-gpu";
    static char network[] = "--disable-background-networking";
    static char* argv[] = {name, gpu, network, nullptr};
    return std::make_unique<QApplication>(argc, argv);
}

// Points the add-in's registry, error log and data folder, and with home
// also HOME and its configuration folder, into the test's own folder.
inline void UseTestFolders(const QTemporaryDir& dir, bool home = false) {
    qputenv("JOTBAND_REGISTRY_DIR", QFile::encodeName(dir.filePath("registry")));
    qputenv("JOTBAND_LOG_DIR", QFile::encodeName(dir.filePath("log")));
    // The notes index the organizer writes.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath("home/.local/share")));
    if (!home) return;
    qputenv("HOME", QFile::encodeName(dir.filePath("home")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath("home/.config")));
}

#ifdef BM_BIN_DIR
// Registers the built library with jotband-reg, as a user does. Empty when
// it worked, else what went wrong.
inline QString RegisterBuiltLibrary() {
    QProcess reg;
    reg.start(BM_BIN_DIR "/jotband-reg", {BM_BIN_DIR "/libjotband.so"});
    if (!reg.waitForFinished(testwait::kDeadlineMs)) return QStringLiteral("jotband-reg did not finish");
    return reg.exitCode() == 0 ? QString() : QString::fromLocal8Bit(reg.readAllStandardError());
}
#endif
