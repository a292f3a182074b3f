// One QApplication for a GoogleTest executable of the add-in's window
// tests, made before the first test and destroyed after the last.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

class NotesbandQtApp : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "jotband_window_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};

inline ::testing::Environment* const kNotesbandQtApp = ::testing::AddGlobalTestEnvironment(new NotesbandQtApp);
