// The fill code of one facsimile form, apart from any window: which box of
// which page takes which figure of the return, and which sheets printing
// the form makes. A page screen (or the printing of a selection of forms,
// or the page render tool) creates one for its return and asks it to fill
// a page's box texts.
//
// A form's class sets FormName and PageCount, overrides FillPage and, when
// its pages repeat per item (a job, a business, a partner pair, a sheet of
// a long list), Sheets and SelectSheet.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pages/PageValues.h"

class TTaxDocument;
namespace engine { class TBrenmor; }

// One printed sheet: the page it shows, and for forms printed more than
// once the copy number (from 1; 0 when the form prints each page once) and
// the item the copy shows.
struct TSheet {
    int Page = 1;
    int Copy = 0;
    int Item = -1;
};

class TReturnPages {
public:
    TReturnPages(TTaxDocument& Document, engine::TBrenmor& Engine) : Document(Document), Engine(Engine) {}
    virtual ~TReturnPages() = default;
    TReturnPages(const TReturnPages&) = delete;
    TReturnPages& operator=(const TReturnPages&) = delete;

    std::string FormName;
    int PageCount = 0;

    // Fills page Number (1 to PageCount) of the form into V from the return
    // and the engine. Pages never compute tax: figures come from the
    // engine's getters and fields from the document.
    virtual void FillPage(int Number, TPageValues& V) = 0;

    // The sheets that printing pages First to Last makes, in order; by
    // default each page once.
    virtual std::vector<TSheet> Sheets(int First, int Last);
    // The sheets that printing all of the form makes (from the print
    // selection); forms repeated per item print every item.
    virtual std::vector<TSheet> AllSheets() { return Sheets(1, PageCount); }
    // Makes the sheet's item the one the next fill shows (nothing by default).
    virtual void SelectSheet(const TSheet& Sheet) {}
    // The sheets are printed: the fills show what the screen shows again.
    virtual void EndSheets() {}

    // What the fills found that the user must be told, each text once; the
    // screen takes them after a fill or a print run, never while painting.
    std::vector<std::string> TakeMessages();

    // "<form> - <file name> - Page <n>", and " - Copy <c>" for a copy.
    std::string SheetTitle(const TSheet& Sheet, const std::string& FileName) const;

    // The reference of the page headers: the UTR when there is one, else the
    // tax reference when there is one, else the National Insurance number.
    std::string TaxpayerReference() const;

protected:
    void AddMessage(const std::string& Text);

    TTaxDocument& Document;
    engine::TBrenmor& Engine;

private:
    std::vector<std::string> FMessages;
};

// The page classes that exist, by form name (case ignored): the page
// screens, the printing of a selection of forms and the tools create
// them through it. Each form's class adds itself in ReturnPages.cpp.
using TReturnPagesMaker = std::function<std::unique_ptr<TReturnPages>(TTaxDocument&, engine::TBrenmor&)>;
std::unique_ptr<TReturnPages> CreateReturnPages(const std::string& FormName, TTaxDocument& Document,
                                                engine::TBrenmor& Engine);
// The forms with a page class, in the order of the print selection.
std::vector<std::string> ReturnPageForms();
// Adds (or replaces) a form's page class; tests put a class of their own in
// a form's place.
void RegisterReturnPages(const std::string& FormName, TReturnPagesMaker Maker);
