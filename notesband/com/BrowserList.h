// The browser array shared by every band of the library. A band appends its
// browser each time a host gives it a site and keeps the index; the
// organizer and the toolbar window look their browser up by it. The array
// only grows while the library is loaded; an entry is empty when the host
// offered no browser (a band on a task bar), and index -1 means no browser.
// Only the UI thread touches it, so it is not locked.
#pragma once

#include "notesband/com/Dispatch.h"

#include <vector>

namespace jotband {

// The browser object the host offers its bands. The browser facade fills in
// its operations; the array only holds references to it.
struct IWebBrowser2 : IDispatch {
    static constexpr GUID IID = MakeGuid("{D30C1661-CDAF-11D0-8A3E-00C04FC9E26E}");
    using Parent = IDispatch;

protected:
    ~IWebBrowser2() = default;
};

// Appends browser (which may be null) and answers its index.
int IEAppend(IWebBrowser2* browser);
// The number of entries in use, which is also the next free index.
int IECount();
// The browser at index, null for an empty entry, -1 or an index out of range.
ComPtr<IWebBrowser2> IEBrowser(int index);
// Drops every reference; the library calls it when it unloads.
void IERelease();

}  // namespace jotband
