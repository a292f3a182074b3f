// One QCoreApplication for a GoogleTest executable of the add-in's libraries
// that hold no window (the sanitizer build has no Qt Widgets): the
// downloader's calls onto the main thread run on its event loop. A program
// with windows makes a QApplication instead (NotesbandQtApp.h).
#pragma once

#include <QCoreApplication>

#include "tests/notesband/NotesbandApp.h"

inline ::testing::Environment* const kNotesbandCoreApp =
    ::testing::AddGlobalTestEnvironment(new NotesbandApp<QCoreApplication>);
