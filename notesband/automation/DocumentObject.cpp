/*
 * Wraps a browser in a small COM object that answers three read-only text properties, and finds
 * the browser's document again from such an object. DocumentObject makes the wrapper; DocumentFrom
 * recognises it by asking for the file's own interface, IDocumentFace, and then calls Target. The
 * wrapper stores no document, since Target looks it up anew for each read. MarkSelection is
 * separate and works directly on a document pointer.
 */
#include "notesband/automation/DocumentObject.h"

namespace jotband {

namespace {

// Asked by DocumentFrom only.
struct IDocumentFace : IHTMLDocument2 {
    static constexpr GUID IID = MakeGuid("{0B6C3E2A-5D1F-4E8B-A7C9-3F2E81D4B6A5}");
    using Parent = IHTMLDocument2;
    // The pointer is borrowed: no reference is taken for the caller.
    virtual BrowserDocument* Target() = 0;

protected:
    ~IDocumentFace() = default;
};

// The browser's own dispatch ids of the three properties.
constexpr DISPID DISPID_TITLE = 1012;
constexpr DISPID DISPID_URL = 1025;
constexpr DISPID DISPID_CHARSET = 1032;

class DocumentFace final : public ComObject<IDocumentFace> {
public:
    explicit DocumentFace(ComPtr<IWebBrowser2> browser) : browser_(std::move(browser)) {}

    // Through the browser's face, which forgets a browser that has gone.
    BrowserDocument* Target() override {
        Browser* b = BrowserFrom(browser_.get());
        return b ? b->Document() : nullptr;
    }

    // Case is ignored, so "url" and "URL" both give 1025. For an unknown name id is left
    // untouched.
    HRESULT GetIDsOfNames(const QString& name, DISPID& id) override {
        if (name.compare(QLatin1String("title"), Qt::CaseInsensitive) == 0) id = DISPID_TITLE;
        else if (name.compare(QLatin1String("URL"), Qt::CaseInsensitive) == 0) id = DISPID_URL;
        else if (name.compare(QLatin1String("charset"), Qt::CaseInsensitive) == 0) id = DISPID_CHARSET;
        else return DISP_E_UNKNOWNNAME;
        return S_OK;
    }
    // The checks run in order: access kind, argument count, document, id. An unknown id therefore
    // answers E_FAIL, not DISP_E_MEMBERNOTFOUND, while there is no document.
    HRESULT Invoke(DISPID id, DispKind kind, const std::vector<Variant>& args, Variant* result) override {
        if (kind != DispKind::Get) return DISP_E_MEMBERNOTFOUND;
        if (!args.empty()) return DISP_E_BADPARAMCOUNT;
        BrowserDocument* doc = Target();
        if (!doc) return E_FAIL;
        QString value;
        switch (id) {
        case DISPID_TITLE: value = doc->Title(); break;
        case DISPID_URL: value = doc->Location(); break;
        case DISPID_CHARSET: value = doc->Charset(); break;
        default: return DISP_E_MEMBERNOTFOUND;
        }
        // A caller may pass no result; the property is still read and the call succeeds.
        if (result) *result = Variant(value);
        return S_OK;
    }

private:
    ComPtr<IWebBrowser2> browser_;
};

}  // namespace

ComPtr<IHTMLDocument2> DocumentObject(Browser* browser) {
    if (!browser) return {};
    return ComPtr<IHTMLDocument2>(new DocumentFace(browser->ComObject()));
}

BrowserDocument* DocumentFrom(IDispatch* object) {
    if (!object) return nullptr;
    ComPtr<IDocumentFace> face;
    // Another object does not know this interface id, so it ends as null here instead of being
    // cast to a type it is not.
    if (Failed(object->QueryInterface(IDocumentFace::IID, face.put())) || !face) return nullptr;
    return face->Target();
}

}  // namespace jotband

#include "notesband/store/NoteText.h"

namespace jotband {

void MarkSelection(BrowserDocument* document, int backColour, int textColour) {
    if (!document) return;
    // Both colour commands act on the selected text, so the selection may be cleared only after
    // them.
    document->ExecMshtml(IDM_FORECOLOR, ColorToRGB(static_cast<unsigned int>(textColour)));
    document->ExecMshtml(IDM_BACKCOLOR, ColorToRGB(static_cast<unsigned int>(backColour)));
    document->ExecMshtml(IDM_CLEARSELECTION);
}

}  // namespace jotband
