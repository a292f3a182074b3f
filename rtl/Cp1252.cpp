/*
 * Converts text between Windows-1252 and UTF-8 by way of single code points. One table serves both
 * directions: indexed by byte when decoding, searched by code point when encoding. The UTF-8
 * readers share a strict decoder that moves past a single byte on failure, so their loops always
 * advance and can resume at the next byte. What a failure means is left to the caller: a "?", a
 * Windows-1252 byte, or a plain no.
 */
#include "rtl/Cp1252.h"

#include <cstdint>

namespace rtl {

namespace {
// Code points of the bytes 0x80-0x9F; 0 marks the five unassigned bytes,
// which map to the C1 control of the same number.
const char32_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t ToCodePoint(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0) return kHigh[b - 0x80];
    return b;
}

// Decodes one UTF-8 sequence at s[i]; returns false on malformed input.
bool NextCodePoint(std::string_view s, size_t& i, char32_t& cp) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // n is the number of continuation bytes to follow; -1 marks a byte that cannot start a
    // sequence.
    int n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    // The last byte needed is s[i + n], so E2 82 alone (n = 2, size 2) is refused. The added 1
    // lets a lone ASCII byte at the very end through.
    if (n < 0 || i + n >= s.size() + (n == 0 ? 1 : 0)) {
        ++i;
        return false;
    }
    cp = n == 0 ? c : n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= n; ++k) {
        unsigned char d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80) {
            ++i;
            return false;
        }
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        cp = (cp << 6) | (d & 0x3F);
    }
    // An over-long form (such as C0 BC for "<"), a surrogate or a code point
    // beyond Unicode is malformed: it never stands for the character it mimics.
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[n] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        ++i;
        return false;
    }
    i += n + 1;
    return true;
}

// The byte for cp, or -1 when there is none. ASCII, zero included, returns first, so the table's 0
// marks cannot match in the search.
int ToByte(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int k = 0; k < 32; ++k)
        if (kHigh[k] == cp) return 0x80 + k;
    // Unassigned bytes survive a round trip: U+0081 gives 0x81, while U+0080 gives -1 because byte
    // 0x80 is the euro sign.
    if (cp >= 0x80 && cp <= 0x9F && kHigh[cp - 0x80] == 0) return static_cast<int>(cp);
    return -1;
}
}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void AppendCp1252ToUtf8(std::string& out, std::string_view s) {
    // Plain ASCII runs are copied whole; only the bytes above 0x7F change.
    size_t i = 0;
    while (i < s.size()) {
        size_t run = i;
        while (run < s.size() && static_cast<unsigned char>(s[run]) < 0x80) ++run;
        out.append(s.data() + i, run - i);
        if (run == s.size()) break;
        AppendUtf8(out, ToCodePoint(static_cast<unsigned char>(s[run])));
        i = run + 1;
    }
}

std::string Cp1252ToUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    AppendCp1252ToUtf8(out, s);
    return out;
}

std::string Utf8ToCp1252(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        char32_t cp = 0;
        if (!NextCodePoint(s, i, cp)) {
            out += '?';
            continue;
        }
        int b = ToByte(cp);
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

std::string MessageToUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        // NextCodePoint moves i either way; the start is needed to copy the sequence or to reread
        // the byte that failed.
        const size_t at = i;
        char32_t cp = 0;
        if (NextCodePoint(s, i, cp))
            out.append(s.data() + at, i - at);
        else   // one byte, passed by
            AppendUtf8(out, ToCodePoint(static_cast<unsigned char>(s[at])));
    }
    return out;
}

// The first step leaves only well-formed UTF-8, so a stray E9 comes back as E9, not as "?".
std::string MessageToCp1252(std::string_view s) { return Utf8ToCp1252(MessageToUtf8(s)); }

bool IsCp1252Representable(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        char32_t cp = 0;
        if (!NextCodePoint(s, i, cp) || ToByte(cp) < 0) return false;
    }
    return true;
}

}  // namespace rtl
