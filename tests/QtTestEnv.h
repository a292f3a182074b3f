// One QApplication for a GoogleTest executable of widget tests, created
// before the first test and destroyed after the last (the tests run with the
// offscreen platform).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "controls/Theme.h"

class TQtTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "bm_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
        theme::InstallFontSubstitutes();
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};

inline ::testing::Environment* const QtTestEnvironment =
    ::testing::AddGlobalTestEnvironment(new TQtTestEnvironment);
