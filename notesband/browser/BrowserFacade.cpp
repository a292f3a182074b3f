/*
 * Gives a Browser a COM face and finds the browser again from that face. ComObject makes the face
 * at the first call and hands out the same one from then on, with face_ holding a reference of its
 * own. Invoke reads the browser's state at the moment of the call and keeps no copy. When the
 * browser goes, its destructor empties the face, so references held elsewhere stay valid but lead
 * nowhere.
 */
#include "notesband/browser/BrowserFacade.h"

namespace jotband {

namespace {
// Asked by BrowserFrom only; never handed out beyond this file.
struct IBrowserFace : IWebBrowser2 {
    static constexpr GUID IID = MakeGuid("{6E3B0C51-8A2D-4F7B-9C14-2B7D05E1A9C3}");
    using Parent = IWebBrowser2;
    // Null once the browser has gone.
    virtual Browser* Target() = 0;

protected:
    ~IBrowserFace() = default;
};

constexpr DISPID DISPID_LOCATIONURL = 211;
}  // namespace

// The COM face keeps a plain pointer to its browser; the browser clears it
// when it goes, so an IEArray entry that outlives its window reads as empty.
class Browser::Face final : public ComObject<IBrowserFace> {
public:
    explicit Face(Browser* b) : browser_(b) {}
    void Forget() { browser_ = nullptr; }
    Browser* Target() override { return browser_; }

    HRESULT GetIDsOfNames(const QString& name, DISPID& id) override {
        if (name.compare(QLatin1String("ReadyState"), Qt::CaseInsensitive) == 0) id = DISPID_READYSTATE;
        else if (name.compare(QLatin1String("Silent"), Qt::CaseInsensitive) == 0) id = DISPID_SILENT;
        else if (name.compare(QLatin1String("LocationURL"), Qt::CaseInsensitive) == 0) id = DISPID_LOCATIONURL;
        else return DISP_E_UNKNOWNNAME;
        return S_OK;
    }
    HRESULT Invoke(DISPID id, DispKind kind, const std::vector<Variant>& args, Variant* result) override {
        // Tested before the id, so after Forget even an unknown id answers E_FAIL.
        if (!browser_) return E_FAIL;
        switch (id) {
        case DISPID_READYSTATE:
            if (kind != DispKind::Get) return DISP_E_MEMBERNOTFOUND;
            // A caller may pass no result; the read then still succeeds.
            if (result) *result = Variant(static_cast<std::int32_t>(browser_->GetReadyState()));
            return S_OK;
        case DISPID_LOCATIONURL:
            if (kind != DispKind::Get) return DISP_E_MEMBERNOTFOUND;
            if (result) *result = Variant(browser_->LocationURL());
            return S_OK;
        case DISPID_SILENT:
            if (kind == DispKind::Get) {
                if (result) *result = Variant::Bool(browser_->Silent());
                return S_OK;
            }
            if (kind == DispKind::Put) {
                if (args.size() != 1) return DISP_E_BADPARAMCOUNT;
                VARIANT_BOOL on = 0;
                if (!args[0].Get(on)) return DISP_E_TYPEMISMATCH;
                // Any non-zero value counts as on, since the platform's true is -1 and not 1.
                browser_->SetSilent(on != 0);
                return S_OK;
            }
            return DISP_E_MEMBERNOTFOUND;
        default:
            return DISP_E_MEMBERNOTFOUND;
        }
    }

private:
    Browser* browser_;
};

Browser::Browser() = default;

Browser::~Browser() {
    if (face_) {
        // Forget has to precede Release, which may delete the face when no one else holds it.
        face_->Forget();
        face_->Release();
    }
}

ComPtr<IWebBrowser2> Browser::ComObject() {
    if (!face_) {
        face_ = new Face(this);
        // The browser's own reference: it keeps the face alive while no one outside holds one.
        face_->AddRef();
    }
    return ComPtr<IWebBrowser2>(static_cast<IWebBrowser2*>(face_));
}

Browser* BrowserFrom(IWebBrowser2* face) {
    if (!face) return nullptr;
    ComPtr<IBrowserFace> own;
    // An object that is not one of these faces does not know the private interface, and is told
    // apart by that.
    if (Failed(face->QueryInterface(IBrowserFace::IID, own.put())) || !own) return nullptr;
    return own->Target();
}

}  // namespace jotband
