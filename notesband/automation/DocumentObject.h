// The COM face of a browser's current document (IHTMLDocument2), the
// argument a client hands to IJotnoteAdd.Capture. The face follows its
// browser: it reads whatever document the browser shows at the time of the
// call, and once the browser is gone it reads as no document at all.
#pragma once

#include "notesband/browser/BrowserFacade.h"

namespace jotband {

struct IHTMLDocument2 : IDispatch {
    static constexpr GUID IID = MakeGuid("{332C4425-26CB-11D0-B483-00C04FD90119}");
    using Parent = IDispatch;

protected:
    ~IHTMLDocument2() = default;
};

// A new face of browser's document; late-bound it answers "title", "URL"
// and "charset".
ComPtr<IHTMLDocument2> DocumentObject(Browser* browser);

// The document behind a face made by DocumentObject; null for null, another
// object, a browser since gone, or a browser that has no document yet.
BrowserDocument* DocumentFrom(IDispatch* object);

}  // namespace jotband

namespace jotband {

// Marks the document's selection: text colour, then background (colours
// $00BBGGRR), then clears the selection, through the document's command
// target. No document, nothing marked.
void MarkSelection(BrowserDocument* document, int backColour, int textColour);

}  // namespace jotband
