// The figures a step works out from a few amounts of the return and the
// rates, kept beside the amounts they were worked from: asked for again with
// the same amounts, bit for bit, they are not worked again. Nothing ties them
// to a reset: an amount edited since is another key, so every getter still
// gives what working it out afresh gives.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace engine {

template <std::size_t K, class T>
class TKeptFigures {
public:
    template <class F>
    [[gnu::always_inline]] const T& Get(const std::array<double, K>& Key, F&& Work) {
        if (FHeld && Same(Key)) [[likely]]
            return FValue;
        return Keep(Key, Work);
    }

private:
    std::array<double, K> FKey{};
    T FValue{};
    bool FHeld = false;

    [[gnu::always_inline]] bool Same(const std::array<double, K>& Key) const {
        std::uint64_t differ = 0;
        for (std::size_t i = 0; i < K; ++i)
            differ |= std::bit_cast<std::uint64_t>(Key[i]) ^ std::bit_cast<std::uint64_t>(FKey[i]);
        return differ == 0;
    }
    template <class F>
    [[gnu::noinline]] const T& Keep(const std::array<double, K>& Key, F& Work) {
        FHeld = false;   // a Work that throws leaves nothing kept
        FValue = Work();
        FKey = Key;
        FHeld = true;
        return FValue;
    }
};

}  // namespace engine
