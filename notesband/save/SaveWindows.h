// What a save shows on the desktop: its progress window, the add-in's
// TSplashForm, staying above a window of the caller's.
#pragma once

#include "notesband/save/NoteSaver.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace jotband {

// A maker of the progress window for TNoteSaveHooks::progress: the window
// stays above owner (without one, the application's active window).
std::function<std::unique_ptr<TSaveProgress>(const QString& title, const QString& message)> SaveProgressWindow(QWidget* owner);

}  // namespace jotband
