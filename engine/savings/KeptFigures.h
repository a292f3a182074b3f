// The figures a step works out from a few amounts of the return and the
// rates, kept beside the amounts they were worked from: asked for again with
// the same amounts, bit for bit, they are not worked again. Nothing ties them
// to a reset: an amount edited since is another key, so every getter still
// gives what working it out afresh gives.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>

namespace engine {

template <std::size_t K, class T>
class TKeptFigures {
public:
    template <class F>
    const T& Get(const std::array<double, K>& Key, F&& Work) {
        if (!FHeld || std::memcmp(Key.data(), FKey.data(), sizeof(double) * K) != 0) {
            FHeld = false;   // a Work that throws leaves nothing kept
            FValue = Work();
            FKey = Key;
            FHeld = true;
        }
        return FValue;
    }

private:
    std::array<double, K> FKey{};
    T FValue{};
    bool FHeld = false;
};

}  // namespace engine
