// One QCoreApplication for a GoogleTest executable of the add-in's libraries
// that hold no window (the sanitizer build has no Qt Widgets), made before
// the first test and destroyed after the last: the downloader's calls onto
// the main thread run on its event loop. A program with windows makes a
// QApplication instead (NotesbandQtApp.h).
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>

class NotesbandCoreApp : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "jotband_core_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QCoreApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QCoreApplication> app_;
};

inline ::testing::Environment* const kNotesbandCoreApp = ::testing::AddGlobalTestEnvironment(new NotesbandCoreApp);
