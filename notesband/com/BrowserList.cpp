#include "notesband/com/BrowserList.h"

namespace jotband {

namespace {
// Never destroyed: the array is made at the first siting, after the
// library's load object, so as a plain static it would go before that
// object's unload step (IERelease) runs at exit.
std::vector<ComPtr<IWebBrowser2>>& IEArray() {
    static auto* array = new std::vector<ComPtr<IWebBrowser2>>;
    return *array;
}
}  // namespace

int IEAppend(IWebBrowser2* browser) {
    IEArray().emplace_back(browser);
    return static_cast<int>(IEArray().size()) - 1;
}

int IECount() { return static_cast<int>(IEArray().size()); }

ComPtr<IWebBrowser2> IEBrowser(int index) {
    if (index < 0 || index >= IECount()) return nullptr;
    return IEArray()[static_cast<size_t>(index)];
}

void IERelease() {
    // The array is emptied first, so a browser whose release calls back
    // into it finds it empty.
    std::vector<ComPtr<IWebBrowser2>> old;
    old.swap(IEArray());
}

}  // namespace jotband
