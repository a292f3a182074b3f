// One capture for both browsers: a page at a loopback address with a
// relative link, a picture the server has (twice, once with its address
// last in the tag), one it answers 404 for, one a folder named as the
// capture's pictures folder holds already, a local picture inside the store,
// a script and an event attribute. The server also has a large picture and
// ones whose names hold a blank and a "#". Each fixture has its own store folder
// and its own server on an ephemeral port.
#pragma once

#include "notesband/save/NoteSaver.h"
#include "notesband/store/InfoBlock.h"
#include "tests/notesband/download/LoopbackHttp.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

struct SaveFixture {
    SaveFixture() {
        store = dir.filePath(QStringLiteral("store")) + u'/';
        QDir().mkpath(store + QStringLiteral("Trips"));
        hooks.showError = [this](const QString& text, const QString& caption) { errors += caption + u':' + text; };
        hooks.showPicturesNotKept = [this](const QStringList& lines) {
            errors += QStringLiteral("Pictures not kept:") + lines.join(u'\n');
        };
    }

    static QByteArray Picture() { return QByteArrayLiteral("\x89PNG-picture-bytes"); }

    QString Url(const char* path) const { return QString::fromStdString(server.url(path)); }
    QString PageUrl() const { return Url("/pages/page.html"); }

    static void Write(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(path.left(path.lastIndexOf(u'/')));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The page, with the local picture and the stored one in place.
    QString Page() {
        Write(store + QStringLiteral("Shared/logo.png"), "LOGO");
        Write(store + QStringLiteral("Trips/Trip.files/stored.png"), "OLD");
        const QString logo = QUrl::fromLocalFile(store + QStringLiteral("Shared/logo.png")).toString();
        return QStringLiteral("<p>Hello <a href=\"other.html\">other</a></p>"
                              "<p><img src=\"/pic.png\" alt=\"a\"> <img src=\"/missing.png\" alt=\"b\"> "
                              "<img src=\"%1\" alt=\"c\"> <img src=\"/stored.png\" alt=\"d\"> <img alt=\"e\" src=\"/pic.png\"></p>"
                              "<script>document.title = 'x';</script><p onclick=\"go()\">end</p>")
            .arg(logo);
    }

    jotband::TNoteSaveFields Fields(const QString& title) const {
        jotband::TNoteSaveFields f;
        f.FolderToStore = store;
        f.Folder = QStringLiteral("Trips");
        f.TitleText = title;
        f.AddressText = PageUrl();
        f.AddToLastNote = false;
        f.RefTitle = QStringLiteral("Trip page");
        f.Comments = QStringLiteral("seen & kept");
        return f;
    }

    // The note written from Page() titled Trip: as "Trip-1", since a
    // folder "Trip.files" stands in its folder, and is never taken for its
    // pictures.
    void CheckCapture(const jotband::TNoteSaveFields& f) const {
        const QString trip = store + QStringLiteral("Trips/Trip-1");
        // The note's first four lines are its info block, written with it.
        const jotband::ByteLines lines = jotband::ReadByteLines(Read(trip + QStringLiteral(".html")));
        ASSERT_GT(lines.size(), 4);
        EXPECT_EQ(lines[0], jotband::kInfoWarning);
        jotband::NodeInfo info;
        ASSERT_TRUE(jotband::LoadNodeFromFile(store, trip + QStringLiteral(".html"), info, false));
        EXPECT_EQ(info.OrigTitle, QStringLiteral("Trip page"));
        EXPECT_EQ(info.OrigURL, PageUrl());
        EXPECT_EQ(info.Comments, QStringLiteral("seen & kept"));
        EXPECT_LT(std::abs(info.Date.secsTo(QDateTime::currentDateTime())), 60);
        const QString note = QString::fromUtf8(lines.mid(4).join('\n'));
        EXPECT_EQ(f.Title, QStringLiteral("Trip-1"));
        EXPECT_TRUE(note.startsWith(QStringLiteral(
            "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n<!-- saved from %1-->\n<HTML>\n<HEAD>\n"
            "<TITLE>Trip-1</TITLE><META HTTP-EQUIV=CONTENT-TYPE CONTENT=\"TEXT/HTML; CHARSET=UTF-8\">\n"
            "<BASE TARGET=\"_TOP\">\n</HEAD>\n<BODY>\n").arg(PageUrl())))
            << note.toStdString();
        EXPECT_TRUE(note.endsWith(QStringLiteral("\n</BODY>\n</HTML>")));
        EXPECT_EQ(note.count(QStringLiteral("CHARSET=")), 1);
        const QStringList expected{
            QStringLiteral("href=\"%1\"").arg(Url("/pages/other.html")),
            QStringLiteral("src=\"Trip-1.files\\pic.png\" alt=\"a\""),
            QStringLiteral("src=\"%1\" alt=\"b\"").arg(Url("/missing.png")),
            QStringLiteral("src=\"Trip-1.files\\logo.png\" alt=\"c\""),
            QStringLiteral("src=\"Trip-1.files\\stored.png\" alt=\"d\""),
            QStringLiteral("alt=\"e\" src=\"Trip-1.files\\pic.png\">"),  // the address last in its tag
        };
        for (const QString& text : expected) EXPECT_TRUE(note.contains(text)) << text.toStdString() << "\n" << note.toStdString();
        EXPECT_FALSE(note.contains(QStringLiteral("<script"), Qt::CaseInsensitive)) << note.toStdString();
        EXPECT_FALSE(note.contains(QStringLiteral("onclick"), Qt::CaseInsensitive)) << note.toStdString();
        EXPECT_TRUE(note.contains(QStringLiteral("<p>end</p>")));
        EXPECT_EQ(f.HTML, note.mid(note.indexOf(QStringLiteral("<BODY>\n")) + 7).chopped(16));

        EXPECT_EQ(Read(trip + QStringLiteral(".files/pic.png")), Picture());
        EXPECT_EQ(Read(trip + QStringLiteral(".files/logo.png")), QByteArray("LOGO"));
        EXPECT_EQ(Read(trip + QStringLiteral(".files/stored.png")), QByteArray("FETCHED-AGAIN"));
        EXPECT_EQ(QDir(trip + QStringLiteral(".files")).entryList(QDir::Files, QDir::Name),
                  (QStringList{"logo.png", "pic.png", "stored.png"}));
        // The folder of the other title is left as it was.
        EXPECT_EQ(QDir(store + QStringLiteral("Trips/Trip.files")).entryList(QDir::Files, QDir::Name), QStringList{"stored.png"});
        EXPECT_EQ(Read(store + QStringLiteral("Trips/Trip.files/stored.png")), QByteArray("OLD"));
        // The picture the server did not have is named after the save.
        EXPECT_EQ(errors, QStringList{QStringLiteral("Pictures not kept:%1: File not found").arg(Url("/missing.png"))});
        EXPECT_EQ(f.PrevTitle, QStringLiteral("Trip-1"));
        EXPECT_EQ(f.PrevFolder, QStringLiteral("Trips"));
        EXPECT_EQ(f.BaseURL, PageUrl());
        EXPECT_FALSE(f.WasAdded);
    }

    QTemporaryDir dir;
    QString store;
    loopback::Server server{[](const loopback::Request& r) {
        loopback::Response out;
        if (r.path == "/pic.png") {
            out.headers = {{"Content-Type", "image/png"}};
            out.body = Picture().toStdString();
        } else if (r.path == "/big.png") {
            out.body = std::string(64 * 1024, 'b');
        } else if (r.path == "/tour%20blue.png") {
            out.body = "BLUE";
        } else if (r.path == "/hash%23tag.png") {
            out.body = "HASH";
        } else if (r.path == "/stored.png") {
            out.body = "FETCHED-AGAIN";
        } else if (r.path == "/one/logo.png") {
            out.body = "LOGO-ONE";
        } else if (r.path == "/two/logo.png") {
            out.body = "LOGO-TWO";
        } else if (r.path == "/pages/Shop.files/logo.png") {
            out.body = "LOGO-OF-THE-PAGE";
        } else {
            out.status = 404;
            out.body = "none";
        }
        return out;
    }};
    QStringList errors;
    jotband::TNoteSaveHooks hooks;
};
