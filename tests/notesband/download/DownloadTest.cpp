#include "tests/notesband/download/LoopbackHttp.h"
#include "tests/WaitUntil.h"

#include "notesband/download/DownloadSeams.h"
#include "notesband/download/Downloads.h"
#include "notesband/download/HTTPSupp.h"
#include "notesband/download/InetConst.h"
#include "notesband/runtime/ErrorLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <map>
#include <optional>

using namespace jotband;

namespace {

void EnsureApplication() {
    static int argc = 1;
    static char name[] = "notesband_download_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

std::string Pattern(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = char('a' + i % 26);
    return s;
}

const std::string kImage = Pattern(3000);
const char* const kDate = "Sun, 06 Nov 1994 08:49:37 GMT";

loopback::Response Route(const loopback::Request& r) {
    using loopback::Response;
    const std::string& p = r.path;
    if (p == "/image.png" || p.rfind("/img/", 0) == 0)
        return Response{200, {{"Content-Type", "image/png"}, {"Last-Modified", kDate}}, kImage};
    if (p == "/missing") return Response{404, {{"Content-Type", "text/html"}, {"Last-Modified", kDate}}, "<p>gone</p>"};
    if (p == "/redirect") return Response{302, {{"Location", "/image.png"}}, "moved"};
    if (p == "/to-file") return Response{302, {{"Location", "file:///etc/hostname"}}, ""};
    if (p == "/loop") return Response{302, {{"Location", "/loop"}}, ""};
    if (p == "/page.html") return Response{200, {{"Content-Type", "text/html; charset=utf-8"}}, "<html></html>"};
    if (p == "/cookies")
        return Response{200,
                        {{"Content-Type", "image/gif"},
                         {"Set-Cookie", "session=abc; path=/; expires=Wed, 21 Oct 2026 07:28:00 GMT; HttpOnly"},
                         {"Set-Cookie", "pref=\"a;b\"; Domain=example.test"}},
                        "GIF89a"};
    if (p == "/empty") return Response{200, {{"Content-Type", "image/png"}}, ""};
    if (p == "/slow") {
        Response s{200, {{"Content-Type", "image/jpeg"}}, Pattern(200000)};
        s.dribbleMs = 20;
        s.dribbleFirst = 20000;
        s.dribbleStep = 1000;
        return s;
    }
    if (p == "/big" || p == "/big-unannounced") {
        Response b{200, {{"Content-Type", "image/png"}}, std::string(std::size_t(kDefaultMaxSize) + 1, 'x')};
        b.announceLength = p == "/big";
        return b;
    }
    if (p == "/echo") return Response{200, {{"Content-Type", "text/plain"}}, r.head + r.body};
    return Response{404, {}, ""};
}

// The caller's wait: until the run has ended.
bool RunToEnd(TDownloads& list) { return testwait::Until([&] { return list.State() == 2; }); }

int ClosedPort() {
    loopback::Server s([](const loopback::Request&) { return loopback::Response{}; });
    return s.port();  // closed again when s goes
}

class DownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        ASSERT_GT(server_.port(), 0);
    }
    std::string Url(const std::string& path) const { return server_.url(path); }
    loopback::Server server_{Route};
};

}  // namespace

TEST_F(DownloadTest, EachRouteEndsWithItsStateCodeTextAndHeaders) {
    struct Case {
        std::string url;  // a path of the server, or a whole URL
        int state;
        int code;
        QString text;
        QString contentType;
        qint64 size;
        bool dated = false;
        QStringList cookies = {};
        std::function<void(TDownloadItem&)> setUp = {};
    };
    const QDateTime date(QDate(1994, 11, 6), QTime(8, 49, 37), Qt::UTC);
    const std::string refused = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x.png";
    const Case cases[] = {
        {"/image.png", 2, 0, "", "image/png", 3000, true},
        {"/missing", 3, 2, "File not found", "text/html", 0, true},
        {"/redirect", 2, 0, "", "image/png", 3000, true},
        {"/page.html", 3, 2, "", "text/html; charset=utf-8", 0, false, {},
         [](TDownloadItem& i) { i.RefusedTypes = {QStringLiteral("TEXT/")}; }},
        {"/image.png", 3, 2, "", "image/png", 0, true, {},
         [](TDownloadItem& i) { i.ExpectedType = QStringLiteral("image/gif"); }},
        {"/image.png", 2, 0, "", "image/png", 3000, true, {},
         [](TDownloadItem& i) {
             i.ExpectedType = QStringLiteral("image/gif");
             i.StrictType = false;
         }},
        {"/image.png", 2, 0, "", "image/png", 3000, true, {}, [](TDownloadItem& i) { i.HeadersOnly = true; }},
        {"/cookies", 2, 0, "", "image/gif", 6, false, {"session=abc", "HttpOnly", "pref=\"a;b\""}},
        {"/empty", 2, 0, "", "image/png", 0},
        {"/big", 3, 2, "File too large", "image/png", 0},
        {"/big-unannounced", 3, 2, "File too large", "image/png", 0},
        {"/to-file", 3, 12006, "Redirect refused", "", 0},
        {"/loop", 3, 2, "HTTP Error: 302", "", 0},
        {"file:///etc/hostname", 3, 12006, "Unrecognized scheme", "", 0},
        {"dict://127.0.0.1/x", 3, 12006, "Unrecognized scheme", "", 0},
        {"http://", 3, 12005, "Invalid URL", "", 0},
        {refused, 3, 12029, "Cannot connect", "", 0},
    };
    TDownloads list;
    for (const Case& c : cases) {
        TDownloadItem* item = list.Add();
        item->URL = QString::fromStdString(c.url.front() == '/' ? Url(c.url) : c.url);
        if (c.setUp) c.setUp(*item);
    }
    int done = 0;
    list.OnDone = [&](TDownloads*) { ++done; };
    list.Start();
    ASSERT_TRUE(RunToEnd(list));
    EXPECT_TRUE(testwait::Until([&] { return done == 1; }));  // OnDone follows State 2
    ASSERT_EQ(list.Count(), int(std::size(cases)));
    for (int i = 0; i < list.Count(); ++i) {
        const Case& c = cases[i];
        const TDownloadItem& item = *list.Items(i);
        SCOPED_TRACE(c.url + " case " + std::to_string(i));
        EXPECT_EQ(item.State.load(), c.state);
        EXPECT_EQ(item.ErrorCode, c.code);
        EXPECT_EQ(item.ErrorText, c.text);
        EXPECT_EQ(item.ContentType, c.contentType);
        EXPECT_EQ(item.Size, c.size);
        EXPECT_EQ(item.Progress, 100);
        EXPECT_EQ(item.FileDate, c.dated ? date : QDateTime());
        EXPECT_EQ(item.CookiesReceived, c.cookies);
        if (c.state == 2 && !item.HeadersOnly) {
            EXPECT_EQ(item.Data.size(), c.size);
            EXPECT_EQ(item.Data.constData()[item.Data.size()], '\0');
        } else {
            EXPECT_TRUE(item.Data.isEmpty());  // a failed or head-only answer keeps no body
        }
    }
    EXPECT_EQ(list.Items(0)->Data.toStdString(), kImage);
    // What arrived of the unannounced big body counts, up to the chunk that went over.
    EXPECT_LE(list.TotalBytes(), 3 * 3000 + 6 + kDefaultMaxSize);
    EXPECT_GT(list.TotalBytes(), 3 * 3000 + 6 + kDefaultMaxSize - 65536);
    EXPECT_GT(list.FirstChunkTick(), 0);
}

// A page's picture never starts an FTP login through a redirect; an ftp
// address the page names itself is still fetched.
TEST_F(DownloadTest, ARedirectToFtpIsRefusedWithoutConnecting) {
    QTcpServer ftp;
    ASSERT_TRUE(ftp.listen(QHostAddress::LocalHost));
    int connections = 0;
    QObject::connect(&ftp, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* s = ftp.nextPendingConnection()) {
            ++connections;
            s->abort();
            s->deleteLater();
        }
    });
    const std::string ftpUrl = "ftp://127.0.0.1:" + std::to_string(ftp.serverPort()) + "/x.png";
    loopback::Server redirecting([ftpUrl](const loopback::Request&) {
        return loopback::Response{302, {{"Location", ftpUrl}}, ""};
    });
    TDownloads list;
    TDownloadItem* redirected = list.Add();
    redirected->URL = QString::fromStdString(redirecting.url("/pic.png"));
    TDownloadItem* named = list.Add();
    named->URL = QString::fromStdString(ftpUrl);
    list.Start();
    ASSERT_TRUE(RunToEnd(list));
    // Every connection was made before the run ended: the listener takes
    // all that are waiting at once.
    ASSERT_TRUE(testwait::Until([&] { return connections > 0; }));
    EXPECT_EQ(redirected->State.load(), TDownloadItem::Failed);
    EXPECT_EQ(redirected->ErrorText, QStringLiteral("Redirect refused"));
    EXPECT_EQ(named->State.load(), TDownloadItem::Failed);  // tried: the listener hung up
    EXPECT_EQ(connections, 1);
}

TEST_F(DownloadTest, TheRequestCarriesCookiesRefererAgentReloadAndPostData) {
    TDownloads list;
    TDownloadItem* get = list.Add();
    get->URL = QString::fromStdString(Url("/echo#part"));
    get->CookiesToSend = {QStringLiteral("a=1"), QStringLiteral("path=/"), QStringLiteral("Expires=never"), QStringLiteral("b=2")};
    get->Reload = true;
    get->ExtraHeaders = QStringLiteral("X-One: 1\r\nX-Two: 2");
    TDownloadItem* post = list.Add();
    post->URL = QString::fromStdString(Url("/echo"));
    post->Method = 1;
    post->PostData = "q=tax+return";
    post->Referer = QStringLiteral("http://example.test/page");
    list.Options.UserAgent.clear();  // copied into every item when it is taken
    list.Start();
    ASSERT_TRUE(RunToEnd(list));
    const QString g = QString::fromLatin1(get->Data), p = QString::fromLatin1(post->Data);
    EXPECT_TRUE(g.startsWith(QStringLiteral("GET /echo HTTP/1.1\r\n"))) << g.toStdString();
    for (const char* line : {"Cookie: a=1; b=2\r\n", "Referer: /echo\r\n", "User-Agent: JW\r\n",
                             "Cache-Control: no-cache\r\n", "Pragma: no-cache\r\n", "X-One: 1\r\n", "X-Two: 2\r\n"})
        EXPECT_TRUE(g.contains(QLatin1StringView(line))) << line << g.toStdString();
    EXPECT_TRUE(p.startsWith(QStringLiteral("POST /echo HTTP/1.1\r\n"))) << p.toStdString();
    for (const char* line : {"Referer: http://example.test/page\r\n", "CONTENT-TYPE:application/x-www-form-urlencoded\r\n"})
        EXPECT_TRUE(p.contains(QLatin1StringView(line))) << line << p.toStdString();
    EXPECT_FALSE(p.contains(QStringLiteral("Cookie:")));
    EXPECT_TRUE(p.endsWith(QStringLiteral("\r\nq=tax+return"))) << p.toStdString();
}

TEST_F(DownloadTest, ThreadCountZeroFetchesNothingAndFiftyStartsThirtyWorkers) {
    struct Case {
        int threads;
        int started;
        int fetched;
    };
    for (const Case c : {Case{0, 0, 0}, Case{50, 30, 60}, Case{-1, 0, 0}}) {
        SCOPED_TRACE(c.threads);
        loopback::Server server(Route);
        TDownloads list;
        list.ThreadCount = c.threads;
        for (int i = 0; i < 60; ++i) list.Add()->URL = QString::fromStdString(server.url("/img/" + std::to_string(i) + ".png"));
        int done = 0;
        list.OnDone = [&](TDownloads*) { ++done; };
        list.Start();
        ASSERT_TRUE(RunToEnd(list));
        EXPECT_TRUE(testwait::Until([&] { return done == 1; }));
        EXPECT_EQ(list.StartedWorkers(), c.started);
        int fetched = 0, requests = 0;
        for (int i = 0; i < 60; ++i) {
            fetched += list.Items(i)->State == TDownloadItem::Done && list.Items(i)->Data.size() == 3000;
            requests += server.requests("/img/" + std::to_string(i) + ".png");
        }
        EXPECT_EQ(fetched, c.fetched);
        EXPECT_EQ(requests, c.fetched);  // each item fetched once
    }
}

TEST_F(DownloadTest, AnEmptyListFinishesAtOnceAndFinishedItemsMarkedForRemovalGo) {
    TDownloads list;
    int done = 0;
    list.OnDone = [&](TDownloads*) { ++done; };
    list.Start();
    ASSERT_TRUE(RunToEnd(list));
    EXPECT_TRUE(testwait::Until([&] { return done == 1; }));  // OnDone follows State 2
    list.ResetState();
    EXPECT_EQ(list.State(), 0);

    // With a progress routine an item goes only after its last notice.
    for (const bool routine : {false, true}) {
        SCOPED_TRACE(routine);
        loopback::Server server(Route);
        list.ResetState();
        list.Clear();
        for (int i = 0; i < 7; ++i) {
            TDownloadItem* item = list.Add();
            item->URL = QString::fromStdString(server.url("/img/" + std::to_string(i) + ".png"));
            item->RemoveWhenDone = i % 2 == 0;
        }
        int finished = 0;
        const TDownloads::ProgressRoutine count = [](void* n, TDownloadItem* item) {
            *static_cast<int*>(n) += item->State == TDownloadItem::Done;
        };
        list.SetProgressHandler(routine ? count : nullptr, &finished);
        list.ThreadCount = 2;
        const int before = done;
        list.Start();
        ASSERT_TRUE(RunToEnd(list));
        EXPECT_TRUE(testwait::Until([&] { return done == before + 1; }));
        EXPECT_EQ(finished, routine ? 7 : 0);
        ASSERT_EQ(list.Count(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(list.Items(i)->URL, QString::fromStdString(server.url("/img/" + std::to_string(2 * i + 1) + ".png")));
            EXPECT_EQ(list.Items(i)->State.load(), TDownloadItem::Done);
        }
        for (int i = 0; i < 7; ++i) EXPECT_EQ(server.requests("/img/" + std::to_string(i) + ".png"), 1) << i;
    }
}

TEST_F(DownloadTest, StopHalfWayEndsTheItemStoppedWithNoFurtherNotificationAndTakesNoNewItem) {
    struct Seen {
        TDownloads* list = nullptr;
        bool stopped = false;
        int before = 0;
        int after = 0;
        qint64 sizeAtStop = 0;
    } seen;
    TDownloads list;
    seen.list = &list;
    list.ThreadCount = 1;
    TDownloadItem* slow = list.Add();
    slow->URL = QString::fromStdString(Url("/slow"));
    list.Add()->URL = QString::fromStdString(Url("/image.png"));
    list.SetProgressHandler(
        [](void* data, TDownloadItem* item) {
            auto* s = static_cast<Seen*>(data);
            if (s->stopped) {
                ++s->after;
                return;
            }
            ++s->before;
            if (item->Size > 0) {
                s->sizeAtStop = item->Size;
                s->stopped = true;
                s->list->Stop();
            }
        },
        &seen);
    list.Start();
    ASSERT_TRUE(RunToEnd(list));
    EXPECT_EQ(server_.slowBodiesSentWhole(), 0);  // the run ended before the slow body did
    ASSERT_TRUE(seen.stopped);
    // Taken, first chunk: two notices, or one when the first waited until the chunk came.
    EXPECT_GE(seen.before, 1);
    EXPECT_LE(seen.before, 2);
    EXPECT_EQ(seen.after, 0);
    EXPECT_EQ(slow->ErrorCode, 6);
    EXPECT_EQ(slow->ErrorText, QStringLiteral("Stopped"));
    EXPECT_EQ(slow->State.load(), TDownloadItem::Failed);
    EXPECT_GT(slow->Size, 0);
    EXPECT_LT(slow->Size, 200000);
    EXPECT_TRUE(list.Stopped());
    EXPECT_EQ(list.Items(1)->State.load(), TDownloadItem::Ready);
    EXPECT_EQ(server_.requests("/image.png"), 0);
}

// Workers post their notices and go on: a user-interface thread that is busy
// holds no download up. Its notices then come one an item, each with the
// item finished, and all of them before the run counts as ended.
TEST_F(DownloadTest, ProgressNeverHoldsAWorkerAndPiledUpNoticesComeAsOneAnItem) {
    struct Seen {
        int calls = 0;
        std::map<TDownloadItem*, int> finished;
    } seen;
    constexpr int kItems = 12;
    TDownloads list;
    list.ThreadCount = 4;
    for (int i = 0; i < kItems; ++i) list.Add()->URL = QString::fromStdString(Url("/img/" + std::to_string(i) + ".png"));
    list.SetProgressHandler(
        [](void* data, TDownloadItem* item) {
            auto* s = static_cast<Seen*>(data);
            ++s->calls;
            if (item->State == TDownloadItem::Done && item->Data.size() == 3000) ++s->finished[item];
        },
        &seen);
    list.Start();
    // This thread processes no event meanwhile.
    auto allDone = [&] {
        for (int i = 0; i < kItems; ++i)
            if (list.Items(i)->State != TDownloadItem::Done) return false;
        return true;
    };
    ASSERT_TRUE(testwait::UntilUnpumped(allDone));
    EXPECT_EQ(seen.calls, 0);
    ASSERT_TRUE(testwait::Until([&] { return list.State() == 2; }));
    // Read at once: State 2 comes after the last notices, not before.
    EXPECT_EQ(seen.calls, kItems);
    EXPECT_EQ(int(seen.finished.size()), kItems);
    for (const auto& [item, count] : seen.finished) EXPECT_EQ(count, 1) << item->URL.toStdString();
    // Each worker kept its connection for its next items.
    EXPECT_LE(server_.connections(), list.ThreadCount);
}

namespace {
// Clears the seams however the test ends.
struct SeamsReset {
    ~SeamsReset() {
        download_seams::beforeProgress = nullptr;
        download_seams::endLeftToDelivery = nullptr;
    }
};

// Waits, without processing events, until done() holds.
bool WaitUnpumped(const std::function<bool()>& done) { return testwait::UntilUnpumped(done); }
}  // namespace

// A worker that finishes an item while a notice of it is being delivered:
// the answer's body is held back until the delivery of the item's first
// notice has made its check, and that delivery is then held before the
// routine's call until the worker is through. The item's end still reaches
// the routine once, with the data.
TEST_F(DownloadTest, AnItemFinishedDuringADeliveryReachesTheRoutineOnceWithItsData) {
    struct Case {
        int status;
        int state;
        qsizetype size;
    };
    for (const Case c : {Case{200, TDownloadItem::Done, 3000}, Case{404, TDownloadItem::Failed, 0}}) {
        SCOPED_TRACE(c.status);
        std::atomic<bool> bodyReleased{false}, leftToDelivery{false};
        loopback::Server server([&](const loopback::Request&) {
            loopback::Response held{c.status, {{"Content-Type", "image/png"}}, kImage};
            held.release = [&] { return bodyReleased.load(); };
            return held;
        });
        SeamsReset reset;
        bool held = false;
        download_seams::endLeftToDelivery = [&](TDownloadItem*) { leftToDelivery = true; };
        download_seams::beforeProgress = [&](TDownloadItem* item) {
            if (held || item->State != TDownloadItem::Running) return;
            held = true;
            bodyReleased = true;
            WaitUnpumped([&] { return leftToDelivery || item->State != TDownloadItem::Running; });
        };
        // What the routine saw of each end; like the note saving's client it
        // lets a picture's data go once written.
        std::vector<qsizetype> ends;
        TDownloads list;
        list.ThreadCount = 1;
        TDownloadItem* item = list.Add();
        item->URL = QString::fromStdString(server.url("/held.png"));
        list.SetProgressHandler(
            [](void* data, TDownloadItem* item) {
                if (item->State == TDownloadItem::Running) return;
                static_cast<std::vector<qsizetype>*>(data)->push_back(item->Data.size());
                item->Data = QByteArray();
            },
            &ends);
        list.Start();
        ASSERT_TRUE(RunToEnd(list));
        EXPECT_TRUE(held);
        EXPECT_EQ(ends, std::vector<qsizetype>{c.size});
        EXPECT_EQ(item->State.load(), c.state);
    }
}

// An item marked RemoveWhenDone stays in the list while a notice of it
// waits or is being delivered, and goes once none is left, no longer the
// list's current item: after a Stop, whether the notice waits for events or
// the routine itself stopped the run and still looks at its item when the
// run has ended.
TEST_F(DownloadTest, AnItemMarkedForRemovalGoesOnlyWhenNoNoticeOfItIsLeft) {
    for (const bool stopInRoutine : {false, true}) {
        SCOPED_TRACE(stopInRoutine);
        struct Seen {
            TDownloads* list = nullptr;
            bool stopInRoutine = false;
            int calls = 0;
            int countAtEnd = -1;  // the list's items when the run had ended, seen from the routine
            qint64 sizeAtEnd = -1;
        } seen;
        TDownloads list;
        seen.list = &list;
        seen.stopInRoutine = stopInRoutine;
        list.ThreadCount = 1;
        TDownloadItem* slow = list.Add();
        slow->URL = QString::fromStdString(Url("/slow"));
        slow->RemoveWhenDone = true;
        list.SetProgressHandler(
            [](void* data, TDownloadItem* item) {
                auto* s = static_cast<Seen*>(data);
                ++s->calls;
                if (!s->stopInRoutine || item->Size == 0) return;
                s->list->Stop();
                WaitUnpumped([&] { return s->list->State() == 2; });
                s->countAtEnd = s->list->Count();
                s->sizeAtEnd = item->Size;
            },
            &seen);
        list.Start();
        if (stopInRoutine) {
            ASSERT_TRUE(RunToEnd(list));
            EXPECT_EQ(seen.countAtEnd, 1);
            EXPECT_GT(seen.sizeAtEnd, 0);
        } else {
            // Its first notices wait: this thread processes no event.
            ASSERT_TRUE(WaitUnpumped([&] { return slow->Size > 0; }));
            list.Stop();
            ASSERT_TRUE(WaitUnpumped([&] { return list.State() == 2; }));
            EXPECT_EQ(list.Count(), 1);
            QCoreApplication::processEvents();
            EXPECT_EQ(seen.calls, 0);  // stopped: the waiting notices are dropped
        }
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(list.CurrentItem(), nullptr);  // it names no item that has gone
    }
}

// An item that receives nothing for the inactivity limit fails and the run
// ends; one whose bytes keep coming, however slowly, runs past the limit.
TEST_F(DownloadTest, AnItemSilentForTheInactivityLimitFailsWithTimeoutAndTheRunEnds) {
    EXPECT_EQ(TDownloads().InactivityLimit, 60000);
    loopback::Server server([](const loopback::Request& r) {
        loopback::Response out{200, {{"Content-Type", "image/png"}}, Pattern(4000)};
        if (r.path == "/silent") out.silent = true;
        if (r.path == "/stalled") {
            out.stall = true;
            out.dribbleFirst = 500;
        }
        if (r.path == "/trickle") {
            out.dribbleMs = 150;
            out.dribbleFirst = 100;
            out.dribbleStep = 100;
        }
        return out;
    });
    struct Case {
        const char* path;
        int state;
        int code;
        const char* text;
        qint64 size;
    };
    const Case cases[] = {
        {"/silent", TDownloadItem::Failed, 12002, "Timeout", 0},
        {"/stalled", TDownloadItem::Failed, 12002, "Timeout", 0},
        {"/trickle", TDownloadItem::Done, 0, "", 4000},  // about twice the limit in all
        {"/image.png", TDownloadItem::Done, 0, "", 4000},
    };
    TDownloads list;
    // Twenty times the trickle's pauses, so that a busy machine's late
    // wake-ups never look like silence.
    list.InactivityLimit = 3000;
    list.ThreadCount = 4;
    for (const Case& c : cases) list.Add()->URL = QString::fromStdString(server.url(c.path));
    list.Start();
    ASSERT_TRUE(RunToEnd(list));
    for (int i = 0; i < list.Count(); ++i) {
        const Case& c = cases[i];
        const TDownloadItem& item = *list.Items(i);
        SCOPED_TRACE(c.path);
        EXPECT_EQ(item.State.load(), c.state);
        EXPECT_EQ(item.ErrorCode, c.code);
        EXPECT_EQ(item.ErrorText, QLatin1StringView(c.text));
        EXPECT_EQ(item.Size.load(), c.size);
        EXPECT_EQ(item.Data.size(), c.size);
    }
}

TEST_F(DownloadTest, DestroyingARunningListReturnsAndNoNoticeRunsOnTheUnpumpedUserInterfaceThreadAfterwards) {
    int calls = 0;
    {
        TDownloads list;
        list.ThreadCount = 4;
        for (int i = 0; i < 4; ++i) list.Add()->URL = QString::fromStdString(Url("/slow"));
        list.SetProgressHandler([](void* data, TDownloadItem*) { ++*static_cast<int*>(data); }, &calls);
        list.Start();
        // No events processed: each item's first bytes came, and their
        // notices pile up for this thread.
        ASSERT_TRUE(testwait::UntilUnpumped([&] {
            for (int i = 0; i < list.Count(); ++i)
                if (list.Items(i)->Size == 0) return false;
            return true;
        }));
    }
    EXPECT_EQ(server_.slowBodiesSentWhole(), 0);  // it returned without waiting for the slow bodies
    QCoreApplication::processEvents();  // nothing queued by the list may run now
    EXPECT_EQ(calls, 0);
}

TEST_F(DownloadTest, CredentialsNeverReachTheErrorTextOrTheLog) {
    QTemporaryDir logDir;
    qputenv("JOTBAND_LOG_DIR", QFile::encodeName(logDir.path()));
    InstallLog();
    TDownloads list;
    TDownloadItem* item = list.Add();
    item->URL = QString::fromStdString("http://jot:s3cret-pw@127.0.0.1:" + std::to_string(server_.port()) + "/missing");
    TDownloadItem* named = list.Add();
    named->URL = QString::fromStdString("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x");
    named->UserName = QStringLiteral("jot");
    named->Password = QStringLiteral("s3cret-pw");
    list.Start();
    ASSERT_TRUE(RunToEnd(list));
    RemoveLog();
    qunsetenv("JOTBAND_LOG_DIR");
    EXPECT_EQ(item->ErrorText, QStringLiteral("File not found"));
    EXPECT_EQ(named->ErrorText, QStringLiteral("Cannot connect"));
    EXPECT_EQ(item->Name(), QString::fromStdString("http://***@127.0.0.1:" + std::to_string(server_.port()) + "/missing"));
    QFile log(logDir.filePath(QStringLiteral("DEBUG.LOG")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("/missing: 2 File not found"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("s3cret"))) << text.toStdString();
}

TEST(DownloadTextTest, ErrorTextsDatesAndCookieFields) {
    const std::pair<int, const char*> inet[] = {{12001, "Out of handles"}, {12017, "Operation cancelled"},
                                                {12033, "Invalid proxy request"}, {6, "Stopped"},
                                                {12034, "Internet Error: 12034"}, {0, "Internet Error: 0"}};
    for (auto [code, text] : inet) EXPECT_EQ(GetWinInetError(code), QLatin1StringView(text)) << code;
    const std::pair<int, const char*> http[] = {{404, "File not found"}, {504, "Gateway timeout"}, {400, "Bad request"},
                                                {409, "HTTP Conflict"}, {302, "HTTP Error: 302"}, {402, "HTTP Error: 402"}};
    for (auto [status, text] : http) EXPECT_EQ(GetHTTPError(status), QLatin1StringView(text)) << status;

    const QDateTime d(QDate(1994, 11, 6), QTime(8, 49, 37), Qt::UTC);
    const std::pair<const char*, std::optional<QDateTime>> dates[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", d},
        {"Sunday, 06-Nov-94 08:49:37 GMT", d},
        {"Sun Nov  6 08:49:37 1994", std::nullopt},
        {"Sun, 31 Feb 1994 08:49:37 GMT", std::nullopt},
        {"Sun, 06 Foo 1994 08:49:37 GMT", std::nullopt},
        {"Sun, 06 Nov 1994 25:00:00 GMT", std::nullopt},
        {"", std::nullopt},
    };
    for (auto [text, want] : dates) EXPECT_EQ(ParseDate(QString::fromLatin1(text)), want) << text;

    EXPECT_EQ(SplitHeaderFields(QStringLiteral("  a=1;  b=\"x; y\";;c"), QLatin1Char(';')),
              (QStringList{"a=1", "b=\"x; y\"", "c"}));
    EXPECT_EQ(CookieHeaderValue({"a=1", "PATH=/", "expires=x", "domain=d"}), QStringLiteral("a=1; domain=d"));
    EXPECT_EQ(RedactedUrl(QStringLiteral("ftp://u:p@host/f")), QStringLiteral("ftp://***@host/f"));

    TInternetOptions a, b;
    b.UserAgent = QStringLiteral("x");
    b.ServerThreads = 9;
    b.ConnectTimeout = 5;
    a.Assign(b);
    EXPECT_EQ(a.UserAgent, QStringLiteral("x"));
    EXPECT_EQ(a.ConnectTimeout, 5);
    EXPECT_EQ(a.ServerThreads, 4);
}

namespace {
// A server script run by the system's python3 on loopback; it prints its
// port on its first line. Port 0 when it cannot run here.
class PythonServer {
public:
    PythonServer(const QString& folder, const char* script, const QStringList& arguments) {
        const QString path = folder + QStringLiteral("/server.py");
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return;
        f.write(script);
        f.close();
        process_.start(QStringLiteral("/usr/bin/python3"), QStringList{path} + arguments);
        // The port is printed once the server listens; a script that cannot
        // run ends without printing it.
        port_ = testwait::NextLine(process_).toInt();
    }
    ~PythonServer() {
        process_.kill();
        process_.waitForFinished(testwait::kDeadlineMs);
    }
    int port() const { return port_; }

private:
    QProcess process_;
    int port_ = 0;
};

const char* const kFtpServer =
    "import sys, logging\n"
    "logging.disable(logging.CRITICAL)\n"
    "from pyftpdlib.authorizers import DummyAuthorizer\n"
    "from pyftpdlib.handlers import FTPHandler\n"
    "from pyftpdlib.servers import FTPServer\n"
    "a = DummyAuthorizer()\n"
    "a.add_user('jot', 'pw-secret', sys.argv[1], perm='elr')\n"
    "a.add_anonymous(sys.argv[1])\n"
    "FTPHandler.authorizer = a\n"
    "FTPHandler.auth_failed_timeout = 0\n"
    "s = FTPServer(('127.0.0.1', 0), FTPHandler)\n"
    "print(s.socket.getsockname()[1], flush=True)\n"
    "s.serve_forever(timeout=0.2)\n";

const char* const kHttpsServer =
    "import ssl, sys, http.server\n"
    "ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)\n"
    "ctx.load_cert_chain(sys.argv[1], sys.argv[2])\n"
    "class H(http.server.BaseHTTPRequestHandler):\n"
    "    def do_GET(self):\n"
    "        self.send_response(200)\n"
    "        self.send_header('Content-Length', '2')\n"
    "        self.end_headers()\n"
    "        self.wfile.write(b'ok')\n"
    "    def log_message(self, *a):\n"
    "        pass\n"
    "s = http.server.HTTPServer(('127.0.0.1', 0), H)\n"
    "s.socket = ctx.wrap_socket(s.socket, server_side=True)\n"
    "print(s.server_address[1], flush=True)\n"
    "s.serve_forever()\n";
}  // namespace

TEST(DownloadFtpTest, AFileItsTimeAMissingFileAndARefusedLogin) {
    EnsureApplication();
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("root")));
    const QString root = dir.filePath(QStringLiteral("root"));
    QFile pic(root + QStringLiteral("/pic.png"));
    ASSERT_TRUE(pic.open(QIODevice::WriteOnly));
    const QByteArray content = QByteArray::fromStdString(Pattern(50000));
    pic.write(content);
    const QDateTime written(QDate(2001, 4, 5), QTime(10, 0, 0), Qt::UTC);
    ASSERT_TRUE(pic.setFileTime(written, QFileDevice::FileModificationTime));
    pic.close();
    PythonServer ftp(dir.path(), kFtpServer, {root});
    if (ftp.port() == 0) GTEST_SKIP() << "python3-pyftpdlib does not run here";
    const QString base = QStringLiteral("ftp://127.0.0.1:%1/").arg(ftp.port());
    const QString withLogin = QStringLiteral("ftp://jot:pw-secret@127.0.0.1:%1/").arg(ftp.port());

    TDownloads list;
    TDownloadItem* anonymous = list.Add();
    anonymous->URL = base + QStringLiteral("pic.png");
    TDownloadItem* login = list.Add();
    login->URL = withLogin + QStringLiteral("pic.png");
    TDownloadItem* headers = list.Add();
    headers->URL = base + QStringLiteral("pic.png");
    headers->HeadersOnly = true;
    TDownloadItem* missing = list.Add();
    missing->URL = base + QStringLiteral("none.png");
    TDownloadItem* refused = list.Add();
    refused->URL = base + QStringLiteral("pic.png");
    refused->UserName = QStringLiteral("jot");
    refused->Password = QStringLiteral("wrong-pw");
    list.Start();
    ASSERT_TRUE(RunToEnd(list));

    for (TDownloadItem* item : {anonymous, login}) {
        EXPECT_EQ(item->State.load(), TDownloadItem::Done) << item->ErrorText.toStdString();
        EXPECT_EQ(item->Data, content);
        EXPECT_EQ(item->FileDate, written);
    }
    EXPECT_EQ(headers->State.load(), TDownloadItem::Done);
    EXPECT_EQ(headers->Size, content.size());
    EXPECT_TRUE(headers->Data.isEmpty());
    EXPECT_EQ(headers->FileDate, written);
    EXPECT_EQ(missing->State.load(), TDownloadItem::Failed);
    EXPECT_EQ(missing->ErrorCode, 550);  // the server's own reply
    EXPECT_TRUE(missing->ErrorText.startsWith(QStringLiteral("550 "))) << missing->ErrorText.toStdString();
    EXPECT_EQ(refused->State.load(), TDownloadItem::Failed);
    EXPECT_EQ(refused->ErrorCode, 12015);
    EXPECT_EQ(refused->ErrorText, QStringLiteral("Login failure"));
}

TEST(DownloadHttpsTest, AServerWhoseCertificateNobodyVouchesForIsRefused) {
    EnsureApplication();
    QTemporaryDir dir;
    const QString key = dir.filePath(QStringLiteral("key.pem")), cert = dir.filePath(QStringLiteral("cert.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                                               QStringLiteral("ec"), QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                                               QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                                               QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert});
    if (!openssl.waitForFinished(testwait::kDeadlineMs) || openssl.exitCode() != 0) GTEST_SKIP() << "no openssl command";
    PythonServer https(dir.path(), kHttpsServer, {cert, key});
    ASSERT_GT(https.port(), 0);
    TDownloads list;
    TDownloadItem* item = list.Add();
    item->URL = QStringLiteral("https://127.0.0.1:%1/self-signed.png").arg(https.port());
    list.Start();
    ASSERT_TRUE(RunToEnd(list));
    EXPECT_EQ(item->State.load(), TDownloadItem::Failed);
    EXPECT_EQ(item->ErrorCode, 12045);  // the certificate's authority is not trusted
    EXPECT_EQ(item->ErrorText, QStringLiteral("Internet Error: 12045"));
    EXPECT_TRUE(item->Data.isEmpty());
}
