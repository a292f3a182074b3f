// A fixture that gives each test its own registry and log folders, and the
// server library loaded the way a host loads it.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "notesband/Com.h"

class NotesbandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        registryDir_ = dir_.filePath(QStringLiteral("registry"));
        logDir_ = dir_.filePath(QStringLiteral("log"));
        qputenv("JOTBAND_REGISTRY_DIR", QFile::encodeName(registryDir_));
        qputenv("JOTBAND_LOG_DIR", QFile::encodeName(logDir_));
    }
    void TearDown() override {
        qunsetenv("JOTBAND_REGISTRY_DIR");
        qunsetenv("JOTBAND_LOG_DIR");
    }
    QString LogText() const {
        QFile f(logDir_ + QStringLiteral("/DEBUG.LOG"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QStringList LogLines() const {
        QStringList lines = LogText().split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        return lines;
    }

    QTemporaryDir dir_;
    QString registryDir_;
    QString logDir_;
};

// The four entry points of build/bin/libjotband.so, loaded once.
struct ServerLibrary {
    using GetClassObject = jotband::HRESULT (*)(const jotband::GUID*, const jotband::GUID*, void**);
    using Plain = jotband::HRESULT (*)();
    QString path;
    GetClassObject DllGetClassObject = nullptr;
    Plain DllCanUnloadNow = nullptr;
    Plain DllRegisterServer = nullptr;
    Plain DllUnregisterServer = nullptr;
};
