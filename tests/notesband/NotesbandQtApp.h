// One QApplication for a GoogleTest executable of the add-in's window tests.
#pragma once

#include <QApplication>

#include "tests/notesband/NotesbandApp.h"

inline ::testing::Environment* const kNotesbandQtApp = ::testing::AddGlobalTestEnvironment(new NotesbandApp<QApplication>);
