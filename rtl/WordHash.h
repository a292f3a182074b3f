// Hashing a short name a machine word at a time, for the tables that look
// up element names while a document is parsed.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace rtl {

inline uint64_t Load64(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

inline uint32_t Load32(const char* p) {
    uint32_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Every byte of the name, eight at a time, with no read outside it (the
// last word overlaps the one before): a multiply per word, where a byte-wise
// hash made one or more per byte. Callers mix the result down to their slots.
inline uint64_t WordHash(std::string_view s) {
    constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;
    const char* p = s.data();
    const size_t n = s.size();
    uint64_t h = (n + 1) * kMul;
    if (n >= 8) {
        const char* last = p + n - 8;
        for (; p < last; p += 8) h = (h ^ Load64(p)) * kMul;
        h = (h ^ Load64(last)) * kMul;
    } else if (n >= 4) {
        h = (h ^ (uint64_t(Load32(p)) << 32 | Load32(p + n - 4))) * kMul;
    } else if (n > 0) {
        const auto b = [](char c) { return uint64_t(static_cast<unsigned char>(c)); };
        h = (h ^ (b(p[0]) << 16 | b(p[n / 2]) << 8 | b(p[n - 1]))) * kMul;
    }
    return h;
}

}  // namespace rtl
