// One Qt application object of kind App for a GoogleTest executable of the
// add-in, made before the first test and destroyed after the last:
// NotesbandCoreApp.h for the libraries that hold no window,
// NotesbandQtApp.h for window tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>

template <class App>
class NotesbandApp : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "jotband_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<App>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<App> app_;
};
