/*
 * Fills the rate table from an ini file by walking a list of keys, each tied to its field by a
 * pointer to member. LoadFromFile opens the file and hands it to Load, which sets the installed
 * number and date format, converts each key into a scratch table and copies that over this one at
 * the end. Any failure leaves by an exception before the copy. Adding a rate therefore takes a
 * field in TRateValues and an entry in Keys(), with no new reading code.
 */
#include "engine/driver/Varia.h"

#include <filesystem>

#include "rtl/IniFiles.h"

namespace engine {

namespace {

// Takes all four pointers so that each kind of key has the same shape; one is set and three are
// null. &TVaria::C9 has the type of the base TRateValues, which declares the field, and is
// converted to a pointer into TVaria by this call.
constexpr TVaria::TKey Make(const char* n, TVaria::TKind k, rtl::TDateTime TVaria::*d, int TVaria::*i,
                            std::string TVaria::*t, double TVaria::*r) {
    return {n, k, d, i, t, r};
}

}  // namespace

// K(C9, Real): the key "C9" read into TVaria::C9 as a number; the key is the
// field's own name, so the two cannot drift apart.
#define K(name, kind) Make(#name, TVaria::TKind::kind, KIND_##kind(name))
// Each KIND_ macro supplies Make's last four arguments in the order date, int, text, real. K takes
// both the TKind and the macro from the same word, so tag and pointer agree: K(E4, Int) gives
// TKind::Int with only IntField set, while K(E4, Real) would not compile, as E4 is an int.
#define KIND_Date(n) &TVaria::n, nullptr, nullptr, nullptr
#define KIND_Int(n) nullptr, &TVaria::n, nullptr, nullptr
#define KIND_Text(n) nullptr, nullptr, &TVaria::n, nullptr
#define KIND_Real(n) nullptr, nullptr, nullptr, &TVaria::n

const std::vector<TVaria::TKey>& TVaria::Keys() {
    // Built at the first call and kept for the run. The order decides which fault is reported when
    // a file has several. A field of TRateValues left out of the list would go back to 0 at each
    // load, since Load copies the whole scratch table.
    static const std::vector<TKey> keys = {
        K(C3, Date), K(C4, Date), K(C5, Date), K(C6, Date), K(E4, Int),
        K(E5, Int), K(E6, Int), K(C7, Real), K(C8, Real), K(C9, Real),
        K(C10, Real), K(C11, Real), K(F7, Real), K(F8, Real), K(F9, Real),
        K(F10, Real), K(F11, Real), K(F12, Real), K(H2, Text), K(H3, Real),
        K(H4, Real), K(H7, Real), K(H11, Real), K(C13, Real), K(C14, Real),
        K(C15, Real), K(E14, Date), K(E15, Date), K(F14, Date), K(F15, Date),
        K(C18, Real), K(C19, Real), K(C20, Real), K(F18, Real), K(F19, Real),
        K(F20, Real), K(B21, Date), K(C21, Date), K(C22, Real), K(C23, Real),
        K(C24, Real), K(F23, Real), K(F24, Real), K(C27, Real), K(C28, Real),
        K(C29, Real), K(E29, Date), K(C32, Real), K(C33, Real), K(C34, Real),
        K(B35, Date), K(B36, Date), K(C35, Date), K(C36, Date), K(C37, Real),
        K(C39, Real), K(F39, Real), K(F40, Real), K(F41, Real), K(F42, Real),
        K(F43, Real), K(F44, Real), K(F45, Real), K(B42, Real), K(B43, Real),
        K(B44, Real), K(B45, Real), K(C42, Real), K(C43, Real), K(C44, Real),
        K(C45, Real), K(C47, Real), K(C48, Real), K(C49, Real), K(B51, Real),
        K(B52, Real), K(B53, Real), K(B54, Real), K(C51, Real), K(C52, Real),
        K(C53, Real), K(C54, Real), K(E56, Date), K(C57, Real), K(E57, Date),
        K(E59, Date), K(E60, Date), K(B59, Real), K(B60, Real), K(B61, Real),
        K(B62, Real), K(B63, Real), K(B64, Real), K(B65, Real), K(B66, Real),
        K(B67, Real), K(B68, Real), K(C59, Real), K(C60, Real), K(C61, Real),
        K(C62, Real), K(C63, Real), K(C64, Real), K(C65, Real), K(C66, Real),
        K(C67, Real), K(C68, Real), K(B71, Real), K(B72, Real), K(B74, Real),
        K(B75, Real), K(B76, Real), K(B77, Real), K(B78, Real), K(B79, Real),
        K(B81, Real), K(B82, Real), K(B84, Real), K(B85, Real), K(B87, Real),
        K(B88, Real), K(B89, Real), K(B92, Real), K(B93, Real), K(B94, Real),
        K(B96, Date), K(B98, Real), K(B103, Real), K(B104, Real), K(B105, Real),
        K(B106, Real), K(B107, Real), K(B108, Real), K(B110, Real), K(B111, Real),
        K(C71, Real), K(C72, Real), K(C74, Real), K(C75, Real), K(C76, Real),
        K(C77, Real), K(C78, Real), K(C79, Real), K(C81, Real), K(C82, Real),
        K(C84, Real), K(C85, Real), K(C87, Real), K(C88, Real), K(C89, Real),
        K(C103, Real), K(C104, Real), K(C105, Real), K(C106, Real), K(C107, Real),
        K(C108, Real), K(D74, Date), K(E74, Real), K(E75, Real), K(E81, Real),
        K(E82, Real), K(F74, Real), K(F75, Real), K(F81, Real), K(F82, Real),
    };
    return keys;
}

#undef K
#undef KIND_Date
#undef KIND_Int
#undef KIND_Text
#undef KIND_Real

namespace {

// The format the installed file is written in, in force while it is read.
class TInstalledFormat {
public:
    // The settings are saved before the body changes them, and the destructor puts them back on a
    // normal return and when Load throws alike.
    TInstalledFormat() : FSaved(rtl::FormatSettings()) {
        rtl::TFormatSettings& fs = rtl::FormatSettings();
        fs.DecimalSeparator = '.';
        fs.DateSeparator = '/';
        fs.ShortDateFormat = "dd/MM/yyyy";
        fs.TwoDigitYearCenturyWindow = 90;
    }
    ~TInstalledFormat() { rtl::FormatSettings() = FSaved; }
    // A copy would restore the settings a second time, at the end of its own life, undoing
    // whatever had been set since.
    TInstalledFormat(const TInstalledFormat&) = delete;
    TInstalledFormat& operator=(const TInstalledFormat&) = delete;

private:
    rtl::TFormatSettings FSaved;
};

const char* const kCannotLoad = "The tax year's rates could not be loaded: ";

// A table with no file name still needs something to call it in a message; the exception's
// FileName field keeps the empty name.
std::string ShownName(const std::string& fileName) { return fileName.empty() ? "BM2002.INI" : fileName; }

// Never returns, so Load goes on past a failed conversion in no case. With C9 set to "abc" the
// message ends: holds "abc", which is not a number. An empty value has its own wording, as there
// is nothing to quote.
[[noreturn]] void Malformed(const std::string& file, const char* key, const std::string& value, const char* what) {
    if (value.empty())
        throw ERateTableError(std::string(kCannotLoad) + "key \"" + key + "\" in section [" + TVaria::Section + "] of \"" +
                                  ShownName(file) + "\" has no value; it must be " + what + ".",
                              file, key);
    throw ERateTableError(std::string(kCannotLoad) + "key \"" + key + "\" in section [" + TVaria::Section +
                              "] of \"" + ShownName(file) + "\" holds \"" + value + "\", which is not " + what + ".",
                          file, key);
}

}  // namespace

void TVaria::Load(const rtl::TIniFile& Ini) {
    TInstalledFormat format;
    const std::string& file = Ini.FileName();
    // An empty name means there is no file to look for, so the keys alone decide. For a named file
    // this check tells a missing file, reported with an empty key, from a missing key.
    if (!file.empty() && !std::filesystem::exists(file))
        throw ERateTableError(std::string(kCannotLoad) + "the file \"" + file + "\" was not found.", file, "");

    // Conversions write straight into this scratch table, so a bad value halfway down the list
    // cannot leave the live one half new and half old.
    TVaria loaded;
    for (const TKey& k : Keys()) {
        if (!Ini.ValueExists(Section, k.Name))
            throw ERateTableError(std::string(kCannotLoad) + "the key \"" + k.Name + "\" is missing from section [" +
                                      Section + "] of \"" + ShownName(file) + "\".",
                                  file, k.Name);
        const std::string value = Ini.ReadString(Section, k.Name, "");
        // The kind says which pointer is set; following one of the null ones would be undefined. A
        // new TKind needs a case here, or its field would stay 0.
        switch (k.Kind) {
        case TKind::Date:
            if (!rtl::TryStrToDate(value, loaded.*k.DateField)) Malformed(file, k.Name, value, "a date (dd/mm/yyyy)");
            break;
        case TKind::Int:
            if (!rtl::TryStrToInt(value, loaded.*k.IntField)) Malformed(file, k.Name, value, "a whole number");
            break;
        case TKind::Real:
            if (!rtl::TryStrToFloat(value, loaded.*k.RealField)) Malformed(file, k.Name, value, "a number");
            break;
        case TKind::Text:
            // Text needs no conversion, so an empty value is accepted here, unlike a missing key.
            loaded.*k.TextField = value;
            break;
        }
    }
    // A table kept from before C23 held the relief itself (22) rather than
    // the payments relieved: taken as the payments, it would give a fifth of
    // the relief without a word.
    if (loaded.C23 < 100)
        throw ERateTableError(std::string(kCannotLoad) + "key \"C23\" in section [" + Section + "] of \"" +
                                  ShownName(file) + "\" holds \"" + Ini.ReadString(Section, "C23", "") +
                                  "\", the relief on payments for widow's and orphan's benefits as an earlier "
                                  "version kept it; it must now be the most of the payments that is relieved (100 "
                                  "for 2001-02). Install the rate table that came with this version.",
                              file, "C23");
    // Reached once every key has converted and C23 has passed its check: 100 is accepted, 22
    // refused.
    Assign(loaded);
}

void TVaria::LoadFromFile(const std::string& FileName) {
    // Checked before the file is opened. An empty name fails here, though Load accepts a table
    // without one.
    if (!std::filesystem::exists(FileName))
        throw ERateTableError(std::string(kCannotLoad) + "the file \"" + FileName + "\" was not found.", FileName, "");
    Load(rtl::TIniFile(FileName, false));
}

}  // namespace engine
