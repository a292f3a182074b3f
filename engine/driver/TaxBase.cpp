#include "engine/driver/TaxBase.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <unordered_set>

#include "model/TaxDoc.h"
#include "model/Utils.h"

namespace engine {

void TTaxBase::Bind(TTaxDocument* document, TTaxDocument* spouseDocument) {
    Document = document;
    SpouseDocument = spouseDocument;
}

void TStep::NotBound() { throw std::logic_error("No tax document is bound to the engine"); }

namespace {
std::mutex PlaceholderLock;
std::unordered_set<const char*>& PlaceholderSet() {
    static std::unordered_set<const char*> Uses;
    return Uses;
}
}  // namespace

double Placeholder(const char* Figure) {
    std::lock_guard<std::mutex> Lock(PlaceholderLock);
    PlaceholderSet().insert(Figure);
    return 0;
}

std::vector<std::string> PlaceholderUses() {
    std::lock_guard<std::mutex> Lock(PlaceholderLock);
    std::vector<std::string> Names(PlaceholderSet().begin(), PlaceholderSet().end());
    std::sort(Names.begin(), Names.end());
    Names.erase(std::unique(Names.begin(), Names.end()), Names.end());
    return Names;
}

void ClearPlaceholderUses() {
    std::lock_guard<std::mutex> Lock(PlaceholderLock);
    PlaceholderSet().clear();
}

namespace {

// True when the short date format puts the day first, the month second and
// the year last (the general conversion's own default when the format names
// fewer than the three).
bool DayMonthYearOrder(const std::string& Format) {
    char order[3] = {0, 0, 0};
    int n = 0;
    for (char c : Format) {
        const char k = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        if ((k == 'D' || k == 'M' || k == 'Y') && std::find(order, order + n, k) == order + n) {
            order[n++] = k;
            if (n == 3) break;
        }
    }
    return n != 3 || (order[0] == 'D' && order[1] == 'M' && order[2] == 'Y');
}

// DayMonthYearOrder of the format, worked out again only when the format
// is not the one of the last call: the format is one for the whole run.
bool DayMonthYearFormat(const std::string& Format) {
    thread_local std::string last;
    thread_local bool dayMonthYear = false, known = false;
    if (!known || Format != last) {
        last = Format;
        dayMonthYear = DayMonthYearOrder(Format);
        known = true;
    }
    return dayMonthYear;
}

bool Digits(const std::string& S, size_t From, size_t Count, int& Value) {
    Value = 0;
    for (size_t i = From; i < From + Count; ++i) {
        const char c = S[i];
        if (c < '0' || c > '9') return false;
        Value = Value * 10 + (c - '0');
    }
    return true;
}

}  // namespace

// Dates are read on every computation of the allowances, many times per
// return, and the general conversion looks up the clock for its two-digit
// year window each time. A full "dd/mm/yyyy" date under a day-month-year
// format needs no window: it is converted directly, to the same day number
// the general conversion gives. Everything else goes the general way.
rtl::TDateTime DateOf(const std::string& S) {
    const rtl::TFormatSettings& fs = rtl::FormatSettings();
    const char sep = fs.DateSeparator;
    if (S.size() == 10 && S[2] == sep && S[5] == sep && sep != ' ' &&
        !(sep >= '0' && sep <= '9') && DayMonthYearFormat(fs.ShortDateFormat)) {
        // The same few dates (of birth, of the gains) are read again on
        // every computation: the last ones converted are kept, by their ten
        // characters.
        struct TKept {
            std::uint64_t Head = 0;
            std::uint16_t Tail = 0;
            rtl::TDateTime Day = 0;
            bool Kept = false;
        };
        thread_local TKept kept[8];
        std::uint64_t head;
        std::uint16_t tail;
        std::memcpy(&head, S.data(), sizeof head);
        std::memcpy(&tail, S.data() + sizeof head, sizeof tail);
        TKept& slot = kept[(head ^ (head >> 24) ^ (head >> 48) ^ tail) & 7];
        if (slot.Kept && slot.Head == head && slot.Tail == tail) return slot.Day;
        int day = 0, month = 0, year = 0;
        if (Digits(S, 0, 2, day) && Digits(S, 3, 2, month) && Digits(S, 6, 4, year)) {
            rtl::TDateTime d = 0;
            // 30/12/1899 is day 0, the value of no date, either way.
            if (!rtl::TryEncodeDate(year, month, day, d)) d = 0;
            slot = {head, tail, d, true};
            return d;
        }
    }
    rtl::TDateTime d = 0;
    if (!IsValidDate(S) || !rtl::TryStrToDate(S, d)) return 0;
    return d;
}

}  // namespace engine
