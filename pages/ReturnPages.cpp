/*
 * Gives the defaults shared by the page classes and keeps the table that creates them by form
 * name. CreateReturnPages looks a name up and runs the maker stored with it, so callers need no
 * form's class, only TReturnPages. RegisterReturnPages changes that same table, which lasts for
 * the whole run, so a replaced maker serves every later creation.
 */
#include "pages/ReturnPages.h"

#include <algorithm>
#include <map>
#include <utility>

#include "pages/SA100.h"
#include "pages/SA101.h"
#include "pages/SA102.h"
#include "pages/SA103.h"
#include "pages/SA104.h"
#include "pages/SA105.h"
#include "pages/SA106.h"
#include "pages/SA107.h"
#include "pages/SA108.h"
#include "pages/SA109.h"
#include "pages/SA800.h"
#include "pages/SA800PS.h"
#include "pages/SA801.h"
#include "pages/R40.h"
#include "model/TaxDoc.h"
#include "rtl/SysUtils.h"

std::vector<TSheet> TReturnPages::Sheets(int First, int Last) {
    std::vector<TSheet> out;
    // Copy 0 keeps " - Copy" out of the title, and item -1 marks a sheet without an item. First
    // greater than Last gives no sheets.
    for (int n = First; n <= Last; ++n) out.push_back({n, 0, -1});
    return out;
}

std::string TReturnPages::SheetTitle(const TSheet& Sheet, const std::string& FileName) const {
    std::string t = FormName + " - " + FileName + " - Page " + rtl::IntToStr(Sheet.Page);
    if (Sheet.Copy > 0) t += " - Copy " + rtl::IntToStr(Sheet.Copy);
    return t;
}

// Hands the texts over and leaves the list empty, so a later fill can report the same text again.
std::vector<std::string> TReturnPages::TakeMessages() { return std::exchange(FMessages, {}); }

void TReturnPages::AddMessage(const std::string& Text) {
    // Filling a page repeatedly before the messages are taken adds a text only once.
    if (std::find(FMessages.begin(), FMessages.end(), Text) == FMessages.end()) FMessages.push_back(Text);
}

std::string TReturnPages::TaxpayerReference() const {
    const TPersonalDetails& p = Document.PersonalDetails;
    if (!p.UTR.empty()) return p.UTR;
    if (!p.TaxReference.empty()) return p.TaxReference;
    return p.NINumber;
}

namespace {

struct TEntry {
    std::string Name;
    TReturnPagesMaker Maker;
};

template <class T>
TReturnPagesMaker Maker() {
    // Captures nothing: the document and the engine come in at each call, and the pages made keep
    // references to them, so both must outlive the pages.
    return [](TTaxDocument& D, engine::TBrenmor& E) -> std::unique_ptr<TReturnPages> { return std::make_unique<T>(D, E); };
}

// The forms in the order of the print selection; a form's page class adds
// its line here.
std::vector<TEntry>& Registry() {
    // Built on the first call, so registering a form works even before main starts.
    static std::vector<TEntry> r = {
        {"SA100", Maker<TSA100Pages>()},
        {"SA101", Maker<TSA101Pages>()},
        {"SA101M", Maker<TSA101MPages>()},
        {"SA102", Maker<TSA102Pages>()},
        {"SA103", Maker<TSA103Pages>()},
        {"SA103L", Maker<TSA103LPages>()},
        {"SA104", Maker<TSA104Pages>()},
        {"SA104F", Maker<TSA104FPages>()},
        {"SA105", Maker<TSA105Pages>()},
        {"SA106", Maker<TSA106Pages>()},
        {"SA107", Maker<TSA107Pages>()},
        {"SA108", Maker<TSA108Pages>()},
        {"SA109", Maker<TSA109Pages>()},
        {"SA800", Maker<TSA800Pages>()},
        {"SA800PS", Maker<TSA800PSPages>()},
        {"SA800TP", Maker<TSA800TPPages>()},
        {"SA801", Maker<TSA801Pages>()},
        {"SA802", Maker<TSA802Pages>()},
        {"SA803", Maker<TSA803Pages>()},
        {"SA804", Maker<TSA804Pages>()},
        {"R40", Maker<TR40Pages>()},
        {"R40CG", Maker<TR40CGPages>()},
        {"SA303", Maker<TSA303Pages>()},
    };
    return r;
}

}  // namespace

std::unique_ptr<TReturnPages> CreateReturnPages(const std::string& FormName, TTaxDocument& Document,
                                                engine::TBrenmor& Engine) {
    for (const TEntry& e : Registry())
        if (rtl::SameText(e.Name, FormName)) return e.Maker(Document, Engine);
    // An unknown form name gives null, which the caller must test for.
    return nullptr;
}

std::vector<std::string> ReturnPageForms() {
    std::vector<std::string> out;
    for (const TEntry& e : Registry()) out.push_back(e.Name);
    return out;
}

void RegisterReturnPages(const std::string& FormName, TReturnPagesMaker Maker) {
    for (TEntry& e : Registry())
        if (rtl::SameText(e.Name, FormName)) {
            // Replacing the maker alone keeps the form's name and its place in ReturnPageForms; a
            // new name goes to the end.
            e.Maker = std::move(Maker);
            return;
        }
    Registry().push_back({FormName, std::move(Maker)});
}
