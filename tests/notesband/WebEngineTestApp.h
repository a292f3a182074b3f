// The application of a WebEngine test program, prepared as jotband-host
// prepares its own: shared OpenGL contexts (and no sandbox as root) before
// the QApplication, no GPU and no background requests of Chromium's own.
#pragma once

#include "notesband/browser/WebEngineBrowser.h"

#include <QApplication>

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
