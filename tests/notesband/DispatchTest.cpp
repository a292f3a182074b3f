/*
 * Checks the layer that lets one object be called both directly and by name, together with the
 * GUID text form and the shared browser list beneath it. Two small implementations record what
 * reaches them in public fields, so a test can drive an object through IDispatch and then read the
 * effect on the object itself. InvokeByName, Invoke with a numeric id and the plain virtual call
 * should all end in the same method. The later tests compare ServerObjectCount with a value taken
 * at their start, which shows whether references were released.
 */
#include "NotesbandTestEnv.h"

#include "notesband/com/BrowserList.h"
#include "notesband/com/TypeLibrary.h"

using namespace jotband;

TEST(GuidTest, RegistryFormReadsAndPrints) {
    constexpr GUID band = MakeGuid("{B94027E6-F580-4BE5-9DD7-6CF4CEB3000D}");
    EXPECT_EQ(GuidToString(band), "{B94027E6-F580-4BE5-9DD7-6CF4CEB3000D}");
    // Lower-case digits read as the same GUID, while printing gives upper case, so text does not
    // always round-trip unchanged.
    EXPECT_EQ(GuidFromString(u"{b94027e6-f580-4be5-9dd7-6cf4ceb3000d}"), band);
    EXPECT_EQ(GuidToString(IJotnoteAddDlg::IID), "{391DC266-E93E-4D98-8A80-387E8DE6AD20}");
    // Each text breaks the form in one way: empty, no braces, two digits short, a hyphen one place
    // late, a digit that is not hexadecimal, and a trailing space.
    for (const char16_t* bad : {u"", u"B94027E6-F580-4BE5-9DD7-6CF4CEB3000D", u"{B94027E6-F580-4BE5-9DD7-6CF4CEB3000}",
                                u"{B94027E6-F580-4BE5-9DD76-CF4CEB3000D}", u"{G94027E6-F580-4BE5-9DD7-6CF4CEB3000D}",
                                u"{B94027E6-F580-4BE5-9DD7-6CF4CEB3000D} "})
        EXPECT_EQ(GuidFromString(bad), std::nullopt) << QString::fromUtf16(bad).toStdString();
}

namespace {

// A real implementation of two small interfaces, to see late-bound and
// direct calls meet in the same operations.
class Reporter final : public ComObject<IRarezuvoReporter> {
public:
    HRESULT put_Folder(const QString& v) override {
        folder = v;
        return S_OK;
    }
    HRESULT Show() override {
        ++shows;
        // Success starts false and changes only here, so reading it before and after a call by
        // name proves that Show really ran.
        success = VARIANT_TRUE;
        return S_OK;
    }
    HRESULT get_Success(VARIANT_BOOL* out) override {
        *out = success;
        return S_OK;
    }
    HRESULT put_Title(const QString& v) override {
        title = v;
        return S_OK;
    }
    // The non-empty starting title lets a test tell a rejected Put from one that stored an empty
    // string.
    QString folder, title = "Untitled";
    VARIANT_BOOL success = VARIANT_FALSE;
    int shows = 0;
};

class Prefs final : public ComObject<IRarezuvoPrefs> {
public:
    HRESULT Show(std::int32_t page) override {
        pages.push_back(page);
        return S_OK;
    }
    HRESULT get_Success(VARIANT_BOOL* out) override {
        *out = VARIANT_TRUE;
        return S_OK;
    }
    // A result other than S_OK, so the caller can see that the method's own answer comes back
    // through the dispatch call.
    HRESULT ShowAbout() override { return E_PENDING; }
    std::vector<int> pages;
};

}  // namespace

TEST(DispatchTest, ACallByNameReachesTheSameOperationAsTheDirectCall) {
    // Two pointers to one object: calls go in through d, and r keeps the concrete type so that the
    // fields can be read.
    ComPtr<Reporter> r(new Reporter);
    ComPtr<IDispatch> d = r.As<IDispatch>();
    ASSERT_TRUE(d);

    EXPECT_EQ(InvokeByName(d.get(), "Folder", DispKind::Put, {Variant(u"Travel\\Italy")}), S_OK);
    EXPECT_EQ(r->folder, "Travel\\Italy");
    EXPECT_EQ(InvokeByName(d.get(), "title", DispKind::Put, {Variant(u"Trip")}), S_OK);  // names ignore case
    EXPECT_EQ(r->title, "Trip");

    Variant success;
    EXPECT_EQ(InvokeByName(d.get(), "Success", DispKind::Get, {}, &success), S_OK);
    EXPECT_EQ(success, Variant::Bool(false));
    EXPECT_EQ(InvokeByName(d.get(), "SHOW", DispKind::Method), S_OK);
    EXPECT_EQ(r->shows, 1);
    EXPECT_EQ(InvokeByName(d.get(), "Success", DispKind::Get, {}, &success), S_OK);
    EXPECT_EQ(success, Variant::Bool(true));
    VARIANT_BOOL direct = 0;
    r->get_Success(&direct);
    EXPECT_EQ(direct, VARIANT_TRUE);

    // The dispatch ids are the interface's own.
    DISPID id = 0;
    EXPECT_EQ(d->GetIDsOfNames("Success", id), S_OK);
    EXPECT_EQ(id, 4);
    // Id 3 is the Title property; a Put has no value to return, so the result pointer may be null
    // here.
    EXPECT_EQ(d->Invoke(3, DispKind::Put, {Variant(u"By id")}, nullptr), S_OK);
    EXPECT_EQ(r->title, "By id");

    ComPtr<Prefs> p(new Prefs);
    ComPtr<IDispatch> pd = p.As<IDispatch>();
    EXPECT_EQ(InvokeByName(pd.get(), "Show", DispKind::Method, {Variant(4)}), S_OK);
    EXPECT_EQ(InvokeByName(pd.get(), "ShowAbout", DispKind::Method), E_PENDING);  // its result passes through
    EXPECT_EQ(p->pages, std::vector<int>{4});
}

TEST(DispatchTest, BadCallsAnswerTheirResultAndReachNothing) {
    ComPtr<Reporter> r(new Reporter);
    ComPtr<IDispatch> d = r.As<IDispatch>();
    struct Case {
        const char* name;
        DispKind kind;
        std::vector<Variant> args;
        HRESULT expected;
    };
    // The wrong-type case passes the number 5 for a string: it is refused, not converted to "5".
    const Case cases[] = {
        {"Colour", DispKind::Get, {}, DISP_E_UNKNOWNNAME},
        {"Success", DispKind::Put, {Variant::Bool(true)}, DISP_E_MEMBERNOTFOUND},  // read-only
        {"Title", DispKind::Get, {}, DISP_E_MEMBERNOTFOUND},                      // write-only
        {"Title", DispKind::Put, {}, DISP_E_BADPARAMCOUNT},
        {"Show", DispKind::Method, {Variant(1)}, DISP_E_BADPARAMCOUNT},
        {"Title", DispKind::Put, {Variant(5)}, DISP_E_TYPEMISMATCH},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InvokeByName(d.get(), c.name, c.kind, c.args), c.expected) << c.name;
    EXPECT_EQ(r->shows, 0);
    EXPECT_EQ(r->title, "Untitled");
}

TEST(ComObjectTest, InterfacesOfTheChainAndReferenceCounts) {
    // The count covers the whole process, so only the difference from this starting value means
    // anything.
    const long before = ServerObjectCount().load();
    ComPtr<IRarezuvoReporter> r(new Reporter);
    EXPECT_EQ(ServerObjectCount().load(), before + 1);
    EXPECT_TRUE(r.As<IUnknown>());
    EXPECT_TRUE(r.As<IDispatch>());
    EXPECT_FALSE(r.As<IRarezuvoPrefs>());
    EXPECT_EQ(r.As<IUnknown>().get(), static_cast<IUnknown*>(r.get()));  // one identity
    // Starts as a non-null value, so the null check below proves that the failed query cleared it.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(r->QueryInterface(IClassFactory::IID, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    // The pointers made by As above were temporaries that have already let go, so this drops the
    // last reference and the count falls back.
    r.reset();
    EXPECT_EQ(ServerObjectCount().load(), before);
}

namespace {
class FakeBrowser final : public ComObject<IWebBrowser2> {
public:
    HRESULT GetIDsOfNames(const QString&, DISPID&) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID, DispKind, const std::vector<Variant>&, Variant*) override { return DISP_E_MEMBERNOTFOUND; }
};
}  // namespace

TEST(IEArrayTest, EntriesOnlyGrowAndEmptyOnesReadAsNoBrowser) {
    // Empties the list first, since the indices expected below start from 0, and the baseline
    // count must not include browsers held from earlier.
    IERelease();
    const long before = ServerObjectCount().load();
    for (int i = 0; i < 9; ++i) EXPECT_EQ(IEAppend(nullptr), i);  // a band sited on a task bar, nine times
    {
        // The inner scope ends this test's own reference before the list is read.
        ComPtr<FakeBrowser> browser(new FakeBrowser);
        EXPECT_EQ(IEAppend(browser.get()), 9);
    }
    EXPECT_EQ(IECount(), 10);
    EXPECT_TRUE(IEBrowser(9));  // the array keeps its own reference
    // 0 and 8 are entries appended as null, while -1 and 10 lie just outside the ten entries; all
    // four read alike.
    for (int index : {-1, 0, 8, 10}) EXPECT_FALSE(IEBrowser(index)) << index;
    IERelease();
    EXPECT_EQ(IECount(), 0);
    EXPECT_EQ(ServerObjectCount().load(), before);
}
