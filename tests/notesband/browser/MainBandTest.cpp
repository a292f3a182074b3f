// The Explorer bar band against a scripted site: siting and the browser
// array, the window, focus, keys and the band information.
#include "notesband/band/MainBand.h"
#include "notesband/browser/HtmlDocument.h"
#include "notesband/organizer/MainForm.h"
#include "notesband/runtime/ErrorLog.h"
#include "tests/notesband/NotesbandQtApp.h"
#include "tests/notesband/browser/FakeSite.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include <memory>

using namespace jotband;

namespace {

// A site that is only a window: siting stops at the first missing interface.
class WindowOnlySite final : public ComObject<IOleWindow> {
public:
    // Succeeds while handing back no window, so a caller that looks only at the result sees
    // nothing wrong here.
    HRESULT GetWindow(HWND* out) override {
        *out = nullptr;
        return S_OK;
    }
    HRESULT ContextSensitiveHelp(bool) override { return E_NOTIMPL; }
};

// Makes the band through its factory, as a host would, then casts to the concrete class so that
// tests can also read BrowserIndex. The cast is unchecked and holds only while CreateMainBand
// makes a TMainBand. The checks are EXPECT because ASSERT can't be used in a function that returns
// a value.
ComPtr<TMainBand> NewBand() {
    ComPtr<IDeskBand> band;
    EXPECT_EQ(CreateMainBand(IDeskBand::IID, band.put()), S_OK);
    return ComPtr<TMainBand>(static_cast<TMainBand*>(band.get()));
}

class MainBandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The variables are set before InstallLog runs, and LogText later reads DEBUG.LOG from
        // this same folder.
        qputenv("JOTBAND_LOG_DIR", QFile::encodeName(logDir_.path()));
        // The organizer reads the options, which make the notes folder in the home folder.
        qputenv("JOTBAND_REGISTRY_DIR", QFile::encodeName(logDir_.filePath("registry")));
        // The environment belongs to the whole process and outlives the test, so the old HOME is
        // kept for TearDown to put back.
        oldHome_ = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(logDir_.filePath("home")));
        InstallLog();
    }
    void TearDown() override {
        // The log goes first, while its folder still exists: logDir_ deletes the folder only when
        // the fixture is destroyed, after TearDown.
        RemoveLog();
        qunsetenv("JOTBAND_LOG_DIR");
        qunsetenv("JOTBAND_REGISTRY_DIR");
        qputenv("HOME", oldHome_);
    }
    QByteArray oldHome_;
    // A log that can't be opened reads as empty text, so a test looking for an entry fails on its
    // own check.
    QString LogText() const {
        QFile f(logDir_.filePath("DEBUG.LOG"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QTemporaryDir logDir_;
    // The fake sites get plain pointers to this window and to browser_. As members of the fixture,
    // both outlive the sites and bands local to a test body. A widget also needs a QApplication
    // before the fixture is constructed.
    QWidget hostWindow_;
    HtmlBrowser browser_;
};

}  // namespace

TEST_F(MainBandTest, EachSitingAppendsTheSitesBrowserToTheArray) {
    ComPtr<FakeSite> site(new FakeSite(&hostWindow_, &browser_));
    ComPtr<FakeSite> taskbar(new FakeSite(&hostWindow_, nullptr));

    auto band = NewBand();
    EXPECT_EQ(band->BrowserIndex(), -1);
    // The array is shared by all bands, and entries stay after a band closes, so counts are taken
    // relative to this start. With 3 entries before, ten sitings give 13, the band's index is 12,
    // and slots 3 to 12 hold the same browser.
    const int before = IECount();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(band->SetSite(static_cast<IOleWindow*>(site.get())), S_OK);
    EXPECT_EQ(IECount(), before + 10);
    EXPECT_EQ(band->BrowserIndex(), before + 9);
    for (int i = before; i < before + 10; ++i) EXPECT_EQ(BrowserFrom(IEBrowser(i).get()), &browser_);

    // A site without a browser (a task bar) gets an empty entry.
    auto second = NewBand();
    EXPECT_EQ(second->SetSite(static_cast<IOleWindow*>(taskbar.get())), S_OK);
    EXPECT_EQ(second->BrowserIndex(), before + 10);
    // The empty entry still takes a slot and gives the band a real index, unlike the -1 of a band
    // that was never sited.
    EXPECT_EQ(IEBrowser(before + 10), nullptr);

    // A site lacking an interface stops the siting, logs, and appends nothing.
    ComPtr<WindowOnlySite> bare(new WindowOnlySite);
    auto third = NewBand();
    // The host gets S_OK even though siting stopped. Only the unchanged count, the index of -1 and
    // the log entry show it.
    EXPECT_EQ(third->SetSite(bare.get()), S_OK);
    EXPECT_EQ(IECount(), before + 11);
    EXPECT_EQ(third->BrowserIndex(), -1);
    EXPECT_TRUE(LogText().contains("TMainBand.SetSite")) << LogText().toStdString();
}

TEST_F(MainBandTest, NoSiteChangesNothingAndGetSiteAnswersTheKeptSite) {
    ComPtr<FakeSite> site(new FakeSite(&hostWindow_, &browser_));
    auto band = NewBand();
    ComPtr<IOleWindow> got;
    // With no site kept the answer is E_FAIL. Later in this test a kept site that lacks the asked
    // interface gives E_NOINTERFACE, so the two cases can be told apart.
    EXPECT_EQ(band->GetSite(IOleWindow::IID, got.put()), E_FAIL);
    EXPECT_FALSE(got);

    ASSERT_EQ(band->SetSite(static_cast<IOleWindow*>(site.get())), S_OK);
    const int index = band->BrowserIndex();
    const int count = IECount();
    EXPECT_EQ(band->SetSite(nullptr), S_OK);
    EXPECT_EQ(band->BrowserIndex(), index);
    EXPECT_EQ(IECount(), count);

    EXPECT_EQ(band->GetSite(IOleWindow::IID, got.put()), S_OK);
    // Both sides are cast to the same base before the addresses are compared, since an object with
    // several bases can have a different address for each.
    EXPECT_EQ(static_cast<void*>(got.get()), static_cast<void*>(static_cast<IOleWindow*>(site.get())));
    ComPtr<IDeskBand> notOffered;
    EXPECT_EQ(band->GetSite(IDeskBand::IID, notOffered.put()), E_NOINTERFACE);
    EXPECT_FALSE(notOffered);
    // The kept focus notes still reach the site.
    band->ShowDW(true);
    // Comparing the whole list also proves that siting, and the null site after it, sent no focus
    // note of their own.
    EXPECT_EQ(site->focusNotes, std::vector<bool>({true}));
}

TEST_F(MainBandTest, TheWindowIsMadeOnceAsAChildOfTheSitesWindowAndGoesOnClose) {
    ComPtr<FakeSite> site(new FakeSite(&hostWindow_, &browser_));
    auto band = NewBand();
    ASSERT_EQ(band->SetSite(static_cast<IOleWindow*>(site.get())), S_OK);
    HWND first = nullptr, second = nullptr;
    EXPECT_EQ(band->GetWindow(&first), S_OK);
    EXPECT_EQ(band->GetWindow(&second), S_OK);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->parentWidget(), &hostWindow_);
    // Equal pointers alone would not rule out a second, stray window. The count of children does.
    EXPECT_EQ(hostWindow_.findChildren<TfrmMain*>().size(), 1);
    auto* organizer = qobject_cast<TfrmMain*>(first);
    ASSERT_NE(organizer, nullptr);
    EXPECT_EQ(organizer->BrowserIndex(), band->BrowserIndex());

    EXPECT_EQ(band->ShowDW(true), S_OK);
    EXPECT_EQ(band->HasFocusIO(), S_OK);
    EXPECT_EQ(band->ShowDW(false), S_OK);
    EXPECT_EQ(band->HasFocusIO(), S_FALSE);
    EXPECT_EQ(site->focusNotes, std::vector<bool>({true, false}));
    EXPECT_EQ(band->UIActivateIO(true, nullptr), S_OK);
    EXPECT_EQ(band->HasFocusIO(), S_OK);
    EXPECT_TRUE(site->focusNotes.size() == 2);  // activation does not tell the site

    const int count = IECount();
    EXPECT_EQ(band->CloseDW(0), S_OK);
    // No event loop turn is made between the close and this check, so a window merely queued for
    // deletion would still be found as a child.
    EXPECT_TRUE(hostWindow_.findChildren<TfrmMain*>().empty());
    EXPECT_EQ(band->SetSite(nullptr), S_OK);
    EXPECT_EQ(IECount(), count);  // the band's entry stays
    EXPECT_EQ(band->CloseDW(0), S_OK);  // nothing left to close
}

TEST_F(MainBandTest, TabIsLeftToTheHostAndOtherKeysAreDispatched) {
    auto band = NewBand();
    QLineEdit edit;
    struct Case {
        int key;
        QString text;
        HRESULT answer;
        QString editText;
    } cases[] = {
        {Qt::Key_Tab, "\t", S_FALSE, ""},
        {Qt::Key_Backtab, "", S_FALSE, ""},
        {Qt::Key_A, "a", S_OK, "a"},
        {Qt::Key_1, "1", S_OK, "a1"},
        {Qt::Key_Backspace, "", S_OK, "a"},
    };
    // The cases share one edit and must run in this order: the text goes from empty to "a", to
    // "a1", and Backspace takes it back to "a". The unchanged empty text after the first two shows
    // that a Tab answered with S_FALSE was not delivered as well.
    for (const Case& c : cases) {
        MSG msg = KeyMessage(&edit, c.key, Qt::NoModifier, c.text);
        EXPECT_EQ(band->TranslateAcceleratorIO(&msg), c.answer) << c.key;
        EXPECT_EQ(edit.text(), c.editText) << c.key;
    }
    // The platform's record: a Tab key-up is left to the host as well.
    MSG up = KeyMessage(&edit, Qt::Key_Tab, Qt::NoModifier, {}, false);
    EXPECT_EQ(up.message, WM_KEYUP);
    EXPECT_EQ(up.wParam, VK_TAB);
    EXPECT_EQ(band->TranslateAcceleratorIO(&up), S_FALSE);
}

TEST_F(MainBandTest, BandInformationFillsOnlyWhatTheHostAsksFor) {
    auto band = NewBand();
    DESKBANDINFO only;
    only.dwMask = DBIM_TITLE;
    only.ptMinSize = {7, 7};
    only.ptActual = {9, 9};
    // Only the title is asked for, so the values 7 and 9 put in beforehand must survive. They
    // differ from the band's own sizes, which makes an unasked write visible.
    EXPECT_EQ(band->GetBandInfo(0, 0, &only), S_OK);
    EXPECT_EQ(std::u16string(only.wszTitle), u"Jotwell");
    EXPECT_EQ(only.ptMinSize, (POINTL{7, 7}));
    EXPECT_EQ(only.ptActual, (POINTL{9, 9}));
    EXPECT_EQ(only.dwModeFlags, 0u);
    EXPECT_EQ(only.dwMask, DBIM_TITLE);

    DESKBANDINFO all;
    all.dwMask = 0x7F;
    EXPECT_EQ(band->GetBandInfo(0, 0, &all), S_OK);
    EXPECT_EQ(all.ptMinSize, (POINTL{-1, 34}));
    EXPECT_EQ(all.ptMaxSize, (POINTL{64, -1}));
    EXPECT_EQ(all.ptIntegral, (POINTL{1, 1}));
    EXPECT_EQ(all.ptActual, (POINTL{36, 40}));
    EXPECT_EQ(all.dwModeFlags, DBIMF_VARIABLEHEIGHT);
    // The mask is also an answer: 0x7F asks for everything, and 0x3F comes back because bit 0x40,
    // the background colour, is cleared. The title-only call above gets its mask back unchanged.
    EXPECT_EQ(all.dwMask, 0x3Fu);
    EXPECT_EQ(band->GetBandInfo(0, 0, nullptr), S_OK);
    EXPECT_EQ(band->ContextSensitiveHelp(true), E_NOTIMPL);
    EXPECT_EQ(band->ResizeBorderDW(nullptr, nullptr, false), E_NOTIMPL);
}
