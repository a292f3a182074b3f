// The INI reader and the rate table: any text reads as an INI file whose
// own text reads back the same; the rate table loads from it all or
// nothing (a refusal keeps every value it held) and only with finite
// amounts.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "engine/driver/Varia.h"
#include "rtl/IniFiles.h"

namespace {

using engine::TVaria;

// Reads the installed table from disk on the first call and hands out the same object afterwards,
// so the fuzzer does not open the file for every input.
const TVaria& Installed() {
    static TVaria rates;
    // The comma expression turns a load without a usable result into the initialiser of a static,
    // which is what makes it run once. It must stand after rates, the object it fills.
    static const bool loaded = (rates.LoadFromFile(std::string(BM_DATA_DIR) + "/BM2002.INI"), true);
    (void)loaded;
    return rates;
}

// Each key's Kind says which of its member pointers to follow. Amounts are compared exactly, as a
// refused load must leave them untouched, not merely close.
bool SameValues(const TVaria& a, const TVaria& b) {
    for (const TVaria::TKey& k : TVaria::Keys()) {
        switch (k.Kind) {
        case TVaria::TKind::Date:
            if (a.*k.DateField != b.*k.DateField) return false;
            break;
        case TVaria::TKind::Int:
            if (a.*k.IntField != b.*k.IntField) return false;
            break;
        case TVaria::TKind::Real:
            if (a.*k.RealField != b.*k.RealField) return false;
            break;
        case TVaria::TKind::Text:
            if (a.*k.TextField != b.*k.TextField) return false;
            break;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const rtl::TIniFile ini = rtl::TIniFile::FromText(std::string(reinterpret_cast<const char*>(data), size));
    for (const std::string& section : ini.ReadSections()) {
        for (const std::string& key : ini.ReadSection(section)) {
            (void)ini.ReadInteger(section, key, 0);
            (void)ini.ReadFloat(section, key, 0);
            (void)ini.ReadBool(section, key, false);
        }
        (void)ini.ReadSectionValues(section);
    }
    const std::string text = ini.Text();
    // The comparison is with the text of the first reading, not with the raw input, so that
    // reading may tidy the input but a second may change nothing more.
    Require(rtl::TIniFile::FromText(text).Text() == text, "an INI file's text does not read back the same");

    TVaria rates;
    // Starting from known values gives a refusal something to be compared with. Other exception
    // types are not caught and end the run.
    rates.Assign(Installed());
    try {
        rates.Load(ini);
    } catch (const engine::ERateTableError&) {
        Require(SameValues(rates, Installed()), "a refused rate table changed the values it held");
        return 0;
    }
    for (const TVaria::TKey& k : TVaria::Keys()) {
        if (k.Kind == TVaria::TKind::Real)
            Require(std::isfinite(rates.*k.RealField), std::string("rate ") + k.Name + " loaded as no finite amount");
        if (k.Kind == TVaria::TKind::Date)
            Require(std::isfinite(rates.*k.DateField), std::string("date ") + k.Name + " loaded as no finite day");
    }
    return 0;
}
