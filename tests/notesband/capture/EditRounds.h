// A note as the store holds it (the head its writer gives it, a link, a
// stored picture and the info block in front), opened in the note dialog
// for editing and saved, ten times over, as the organizer's Edit does it:
// the whole file text goes in, the note is saved under its own name and the
// info block written again. Every round leaves the file as it was.
#pragma once

#include "notesband/capture/AddNoteDlg.h"
#include "notesband/store/InfoBlock.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>

inline void EditAndSaveTenTimes(const QString& store) {
    using namespace jotband;
    const QString url = QStringLiteral("http://example.invalid/rome");
    const QDateTime when(QDate(2002, 3, 4), QTime(10, 20, 30));
    const QString file = store + QStringLiteral("Travel/Trip.html");
    QDir().mkpath(store + QStringLiteral("Travel/Trip.files"));
    QFile picture(store + QStringLiteral("Travel/Trip.files/pic.png"));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write("PIC");
    picture.close();
    QFile note(file);
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n<!-- saved from " + url.toUtf8() +
               "-->\n<HTML>\n<HEAD>\n<TITLE>Trip</TITLE><META HTTP-EQUIV=CONTENT-TYPE CONTENT=\"TEXT/HTML; CHARSET=UTF-8\">\n"
               "<BASE TARGET=\"_TOP\">\n</HEAD>\n<BODY>\n<h2>Rome</h2><p>A walk <a href=\"http://example.invalid/walk\">"
               "there</a> and back <img src=\"Trip.files\\pic.png\" alt=\"p\"></p>\n</BODY>\n</HTML>");
    note.close();
    ASSERT_TRUE(SaveNodeToXML(file, "Trip", "Rome page", url, when, "about Rome"));
    auto read = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray original = read();

    for (int round = 1; round <= 10; ++round) {
        SCOPED_TRACE(round);
        TfrmAddNote d;
        d.FNewNote = false;
        d.FFolderToStore = store;
        d.FFolder = QStringLiteral("Travel");
        d.FTitle = QStringLiteral("Trip");
        d.FRefTitle = QStringLiteral("Rome page");
        d.FBaseURL = url;
        d.FComments = QStringLiteral("about Rome");
        d.FAutoEditOnAppend = true;
        d.FHTML = QString::fromUtf8(read());
        d.FShowMode = 0;
        ASSERT_TRUE(d.DoLoad(false));
        ASSERT_TRUE(d.DoSave());
        ASSERT_TRUE(SaveNodeToXML(file, d.FTitle, "Rome page", d.FBaseURL, when, d.FComments));
        ASSERT_EQ(read().toStdString(), original.toStdString());
    }
    EXPECT_EQ(QDir(store + QStringLiteral("Travel/Trip.files")).entryList(QDir::Files), QStringList{"pic.png"});
}
