#include "engine/capitalgains/RPITable.h"

#include "rtl/IniFiles.h"

namespace {

const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// March 1982 to April 1998: the months an indexation factor can be taken from.
bool Needed(int Year, int Month) {
    return (Year > 1982 || Month >= 3) && (Year < 1998 || (Year == 1998 && Month <= 4));
}

// The installed file writes its numbers with a point, whatever the
// separator in force while it is read.
class TPointDecimals {
public:
    TPointDecimals() : FSaved(rtl::FormatSettings().DecimalSeparator) { rtl::FormatSettings().DecimalSeparator = '.'; }
    ~TPointDecimals() { rtl::FormatSettings().DecimalSeparator = FSaved; }
    TPointDecimals(const TPointDecimals&) = delete;
    TPointDecimals& operator=(const TPointDecimals&) = delete;

private:
    char FSaved;
};

}  // namespace

double TRPITable::At(int Year, int Month) const {
    if (Year < kFirstRPIYear || Year > kLastRPIYear || Month < 1 || Month > 12) return 0;
    return Value[Month - 1][Year - kFirstRPIYear];
}

TRPITable LoadRPITable(const rtl::TIniFile& Ini) {
    TPointDecimals point;
    const std::string file = Ini.FileName().empty() ? std::string("BM2002.INI") : Ini.FileName();
    const std::string prefix = "The tax year's rates could not be loaded: ";
    TRPITable t;
    // A value that is not a number is reported before a month left out: it
    // is the more particular fault.
    std::string missing, missingSection;
    const char* missingKey = nullptr;
    for (int year = kFirstRPIYear; year <= kLastRPIYear; ++year) {
        const std::string section = "RPI - " + std::to_string(year);
        for (int m = 0; m < 12; ++m) {
            const std::string text = Ini.ReadString(section, kMonths[m], "");
            double v = 0;
            if (!text.empty() && !rtl::TryStrToFloat(text, v))
                throw ERPIError(prefix + "key \"" + kMonths[m] + "\" in section [" + section + "] of \"" + file +
                                    "\" holds \"" + text + "\", which is not a number.",
                                file, kMonths[m]);
            if (text.empty() && Needed(year, m + 1) && !missingKey) {
                missingKey = kMonths[m];
                missingSection = section;
                missing = Ini.ValueExists(section, kMonths[m])
                              ? prefix + "key \"" + kMonths[m] + "\" in section [" + section + "] of \"" + file +
                                    "\" has no value; it must be a number."
                              : prefix + "the key \"" + kMonths[m] + "\" is missing from section [" + section +
                                    "] of \"" + file + "\".";
            }
            t.Value[m][year - kFirstRPIYear] = v;
        }
    }
    if (missingKey) throw ERPIError(missing, file, missingKey);
    return t;
}
