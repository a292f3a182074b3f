/*
 * Reads a nested text layout in one forward pass: a count of forms, each with a count of pages,
 * each with a count of boxes. Nothing in the text marks which field is which, so the order of the
 * read calls is the file format. The loaded list is then shared through one module-wide pointer.
 */
#include "pages/formrec.h"

#include "rtl/FileUtils.h"
#include "rtl/SysUtils.h"
#include "rtl/TextFile.h"

namespace {
const TFormIRFormList* GLayouts = nullptr;
}

template <class T>
void TLayoutList<T>::ReadText(rtl::TTextReader& F) {
    Clear();
    const int count = F.ReadInteger();
    for (int i = 0; i < count; ++i) {
        // A damaged count must not turn the end of the file into a flood of
        // empty items.
        if (i > 0 && F.ReadPastEnd()) throw rtl::EInOutError("Read beyond end of file");
        Add().ReadText(F);
    }
    if (Count() > 0) CurrentIndex = 0;
}

// The template's body is visible only here, so a list of another item type needs its own line to
// link.
template class TLayoutList<TFormRecord>;
template class TLayoutList<TFormPage>;
template class TLayoutList<TFormIRForm>;

void TFormRecord::ReadText(rtl::TTextReader& F) {
    Id = F.ReadInteger();
    Kind = F.ReadLine();
    FontName = F.ReadLine();
    FontSize = F.ReadInteger();
    FontColor = F.ReadInteger();
    FontStyle = F.ReadInteger();
    Reserved = F.ReadLine();
    Top = F.ReadInteger();
    Left = F.ReadInteger();
    Bottom = F.ReadInteger();
    Right = F.ReadInteger();
    // Kind has to be read by now: it decides whether the value takes six lines or one, and a wrong
    // choice shifts every later field.
    if (MultiLine()) {
        Value.clear();
        for (int i = 0; i < 6; ++i) {
            Value += F.ReadLine();
            Value += "\r\n";
        }
    } else {
        Value = F.ReadLine();
    }
    RightAlign = F.ReadInteger();
}

void TFormPage::ReadText(rtl::TTextReader& F) {
    Number = F.ReadInteger();
    Landscape = F.ReadInteger();
    MetafileName = F.ReadLine();
    Boxes.ReadText(F);
}

void TFormIRForm::ReadText(rtl::TTextReader& F) {
    Name = F.ReadLine();
    Reserved1 = F.ReadLine();
    Reserved2 = F.ReadLine();
    Pages.ReadText(F);
}

const TFormIRForm* TFormIRFormList::FindForm(const std::string& Name) const {
    for (const auto& f : *this)
        if (rtl::SameText(f->Name, Name)) return f.get();
    return nullptr;
}

const TFormPage* FindPage(const TFormPageList& Pages, int Number) {
    for (const auto& p : Pages)
        if (p->Number == Number) return p.get();
    return nullptr;
}

void LoadFormLayouts(const std::string& FileName, TFormIRFormList& List, int* Line) {
    // A file that cannot be opened throws here, before the try, leaving List and Line untouched.
    rtl::TTextReader reader(rtl::ReadFileBytes(FileName));
    try {
        List.ReadText(reader);
    } catch (...) {
        if (Line) *Line = reader.LineNumber();
        // Forms read before the failure are dropped, so callers get a whole layout or an empty
        // one.
        List.Clear();
        throw;
    }
}

const TFormIRFormList* FormLayouts() { return GLayouts; }
// Only the pointer is kept: List must outlive its use through FormLayouts.
void SetFormLayouts(const TFormIRFormList* List) { GLayouts = List; }
