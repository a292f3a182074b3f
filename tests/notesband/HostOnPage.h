// jotband-host's window shown over a small page about tea, the page the
// window tests browse before they open the bands.
#pragma once

#include "notesband/browser/WebEngineBrowser.h"
#include "notesband/host/HostWindow.h"
#include "tests/WaitUntil.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSize>
#include <QString>

inline void OpenHostOnTeaPage(const QString& page, QSize size, jotband::HostWindow*& w) {
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><head><title>Green tea</title></head><body><h2>Green tea</h2><p>Steep for two minutes.</p></body></html>");
    f.close();
    w = new jotband::HostWindow(false);
    w->resize(size);
    w->show();
    w->OpenAddress(page);
    ASSERT_TRUE(w->Browser()->WaitForLoad(testwait::kDeadlineMs));
}
