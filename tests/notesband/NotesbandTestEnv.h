// A fixture that gives each test its own registry and log folders and its
// own home (the options create the notes folder in the documents folder),
// and the server library loaded the way a host loads it. The variables get
// their old values back after each test.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>
#include <utility>
#include <vector>

#include "notesband/com/Com.h"
#include "notesband/com/Registry.h"

// The registry root the tests write options under.
inline constexpr jotband::RegRoot CU = jotband::RegRoot::CurrentUser;

class NotesbandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        registryDir_ = dir_.filePath(QStringLiteral("registry"));
        logDir_ = dir_.filePath(QStringLiteral("log"));
        homeDir_ = dir_.filePath(QStringLiteral("home"));
        Set("JOTBAND_REGISTRY_DIR", registryDir_);
        Set("JOTBAND_LOG_DIR", logDir_);
        Set("HOME", homeDir_);
        Set("XDG_CONFIG_HOME", homeDir_ + QStringLiteral("/.config"));
        // Temporary reports ("tmprep.html") go to the runtime folder: one of
        // the test's own, so suites running at once never show each other's.
        const QString runtime = dir_.filePath(QStringLiteral("runtime"));
        ASSERT_TRUE(QDir().mkpath(runtime));
        ASSERT_TRUE(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        Set("XDG_RUNTIME_DIR", runtime);
    }
    void TearDown() override {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) qputenv(it->first, *it->second);
            else qunsetenv(it->first);
        }
        saved_.clear();
    }
    void Set(const char* name, const QString& value) {
        saved_.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        qputenv(name, QFile::encodeName(value));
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
    QString homeDir_;
    std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_;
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
