// The base of every computation step, the cache helper of the cached
// getters, and the date rule of the engine.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "rtl/Money.h"
#include "rtl/SysUtils.h"

class TTaxDocument;

namespace engine {

class TBrenmor;

// What every step, the driver and the rate table share: the bound pair of
// documents. Nothing is computed on Bind.
class TTaxBase {
public:
    TTaxDocument* Document = nullptr;        // the bound return
    TTaxDocument* SpouseDocument = nullptr;  // the spouse's return; nullptr when none is open

    TTaxBase() = default;
    virtual ~TTaxBase() = default;
    TTaxBase(const TTaxBase&) = delete;
    TTaxBase& operator=(const TTaxBase&) = delete;

    // Drops every cached value of the step (clears answered flags, never the
    // values). Empty here; a step that caches overrides it, and must then be
    // in the driver's reset list (TBrenmor::Reset).
    virtual void Reset() {}
    // Drops the cached values that the foreign sources a what-if engine of
    // credit relief leaves out can move (TBrenmor::ResetPosition): all of
    // them, unless the step keeps the sums of its pages, which those
    // sources never change.
    virtual void ResetPosition() { Reset(); }
    // Stores the pair. Only the driver overrides it.
    virtual void Bind(TTaxDocument* Document, TTaxDocument* SpouseDocument);
};

// A computation step: reaches the other steps and the rate table through
// the driver that created it, as Engine.TSORTINC..., Engine.TVaria.C9.
// (The member hides the process-wide Engine() on purpose: a step computes
// for the engine that owns it, whichever instance that is.)
class TStep : public TTaxBase {
public:
    explicit TStep(TBrenmor& engine) : Engine(engine) {}

protected:
    TBrenmor& Engine;

    // The bound document; std::logic_error when nothing is bound (a caller
    // that computes must bind first). Inline: every figure of a page asks.
    TTaxDocument& Doc() const {
        if (!Document) [[unlikely]]
            NotBound();
        return *Document;
    }

private:
    [[noreturn]] static void NotBound();
};

// One cached value: an answered flag and the value. Reset clears the flag
// and keeps the value, so a flag-first getter re-entered during its own
// computation answers with the value of the previous computation.
template <class T>
class TMemo {
public:
    // The cached value, or Compute()'s result, stored and flagged.
    template <class F>
    T Get(F&& Compute) {
        if (!FAnswered) {
            FValue = Compute();
            FAnswered = true;
        }
        return FValue;
    }
    // The same, but the flag is set before computing: a request made while
    // the computation runs gets the value held from the previous one (0 the
    // first time). A computation that throws leaves the flag cleared.
    template <class F>
    T GetFlagFirst(F&& Compute) {
        if (!FAnswered) {
            FAnswered = true;
            try {
                FValue = Compute();
            } catch (...) {
                FAnswered = false;
                throw;
            }
        }
        return FValue;
    }
    // The cached value by reference, computed first when not answered.
    template <class F>
    const T& Ref(F&& Compute) {
        // Not through Get: a copy of a large value would be made and dropped.
        if (!FAnswered) {
            FValue = Compute();
            FAnswered = true;
        }
        return FValue;
    }
    void Reset() { FAnswered = false; }
    bool Answered() const { return FAnswered; }
    const T& Value() const { return FValue; }

private:
    bool FAnswered = false;
    T FValue{};
};

// One cached value per item of a list (a business of the return) until the
// next Reset: a flat table of the items' addresses and their values, its
// room kept from one computation to the next, so that a reset and a look-up
// cost a few instructions and nothing is allocated once it has grown.
template <class T>
class TItemMemo {
public:
    // The value kept for Item, or Compute()'s result, kept.
    template <class F>
    T Get(const void* Item, F&& Compute) {
        if (const TSlot* s = Find(Item)) return s->Value;
        const T value = Compute();
        Put(Item, value);
        return value;
    }
    void Reset() {
        FCount = 0;
        if (++FStamp == 0) {   // every stamp used: the slots are cleared once
            FSlots.assign(FSlots.size(), TSlot{});
            FStamp = 1;
        }
    }

private:
    struct TSlot {
        const void* Item = nullptr;
        unsigned Stamp = 0;   // the slot is in use in the stamp's computation
        T Value{};
    };
    std::vector<TSlot> FSlots;
    unsigned FStamp = 1;
    std::size_t FCount = 0;

    std::size_t Home(const void* Item) const {
        const auto a = reinterpret_cast<std::uintptr_t>(Item);
        return static_cast<std::size_t>((a >> 4) * 0x9E3779B97F4A7C15ull >> 20) & (FSlots.size() - 1);
    }
    const TSlot* Find(const void* Item) const {
        if (FSlots.empty()) return nullptr;
        for (std::size_t i = Home(Item);; i = (i + 1) & (FSlots.size() - 1)) {
            const TSlot& s = FSlots[i];
            if (s.Stamp != FStamp) return nullptr;
            if (s.Item == Item) return &s;
        }
    }
    void Put(const void* Item, const T& Value) {
        if ((FCount + 1) * 2 > FSlots.size()) Grow();
        std::size_t i = Home(Item);
        while (FSlots[i].Stamp == FStamp) i = (i + 1) & (FSlots.size() - 1);
        FSlots[i] = {Item, FStamp, Value};
        ++FCount;
    }
    void Grow() {
        std::vector<TSlot> old = std::move(FSlots);
        FSlots.assign(old.empty() ? 16 : old.size() * 2, TSlot{});
        const std::size_t count = FCount;
        FCount = 0;
        for (const TSlot& s : old)
            if (s.Stamp == FStamp) Put(s.Item, s.Value);
        FCount = count;
    }
};

// The last entry of Spare, taken out, or a new T when there is none: the
// working lists keep the entries of the last computation to fill again. A
// reused entry holds what it was last given; the caller sets every field.
template <class T>
std::unique_ptr<T> TakeSpare(std::vector<std::unique_ptr<T>>& Spare) {
    if (Spare.empty()) return std::make_unique<T>();
    std::unique_ptr<T> t = std::move(Spare.back());
    Spare.pop_back();
    return t;
}

// The value of a figure whose computation is not built yet: 0, so the chain
// that reads it still runs. Every such getter returns through this one
// helper, so they can all be found, and each use is recorded, so a page or a
// summary can tell that a figure it shows was not computed instead of passing
// a 0 off as a result. Figure names the getter, "STEP.Getter".
double Placeholder(const char* Figure);
// The figures that went through Placeholder since the last ClearPlaceholderUses,
// sorted, each once.
std::vector<std::string> PlaceholderUses();
void ClearPlaceholderUses();

using rtl::InPence;
using rtl::TInPence;
using rtl::TMoney;

// An amount, or 0 when it is below 0 (std::max(Amount, 0.0), so a -0 or a
// NaN passes as it is).
inline double PositivePart(double Amount) { return std::max(Amount, 0.0); }

// std::min, std::max and ?: under the names the rules use that are written
// over a figure type, so that they work exact figures out too.
inline double Min(double A, double B) { return std::min(A, B); }
inline double Max(double A, double B) { return std::max(A, B); }
inline double Select(bool Condition, double A, double B) { return Condition ? A : B; }
// An amount in whole pence, as it is shown (rtl::RoundPence).
inline double WholePence(double Amount) { return rtl::RoundPence(Amount); }

// A total of figures added exactly, one at a time, and given as the figure
// nearest it: whole pence added as whole numbers at any size, and a figure
// with a fraction of a penny kept exactly beside them.
class TTotal {
public:
    TTotal& operator+=(rtl::TMoney Figure) {
        rtl::TPence sum;
        // Past 64 bits the pence are left as they were and the figure is
        // added exactly beside them.
        if (!Figure.Whole() || __builtin_add_overflow(FPence, Figure.WholePence(), &sum)) AddExact(Figure);
        else FPence = sum;
        return *this;
    }
    TTotal& operator-=(rtl::TMoney Figure) { return *this += -Figure; }
    TTotal& operator+=(double Figure) { return *this += rtl::TMoney::Of(Figure); }
    TTotal& operator-=(double Figure) { return *this += rtl::TMoney::Of(-Figure); }
    rtl::TMoney Money() const {
        if (!FExact) return rtl::TMoney::Pence(FPence);
        return rtl::TMoney::FromExact(rtl::TExact::Pence(FPence) + *FExact);
    }
    double Value() const { return Money().Pounds(); }
    operator double() const { return Value(); }   // NOLINT: a total is read as a figure

private:
    rtl::TPence FPence = 0;
    // Only a figure that is not whole pence (or pence past 64 bits) comes
    // here: made only then.
    std::unique_ptr<rtl::TExact> FExact;
    void AddExact(rtl::TMoney Figure) {
        if (!FExact) FExact = std::make_unique<rtl::TExact>();
        *FExact += Figure.Exact();
    }
};

// The exact value of a figure that holds whole pence (a sum of amounts as
// entered, which binary addition may leave a trace off): its pence.
template <class N = rtl::TExact>
inline N PenceFigure(double Pounds) {
    return N::Pence(rtl::PenceOf(Pounds));
}

// The same rules on exact figures (rtl::TExact, its 64-bit form
// rtl::TFastExact, rtl::TCommonExact over one computation's common
// denominator, and rtl::TPenceExact in whole pence), which foreign tax
// credit relief, top slicing and the allocation of losses work in.
template <class N>
concept ExactFigure = std::is_same_v<N, rtl::TExact> || std::is_same_v<N, rtl::TFastExact> ||
                      std::is_same_v<N, rtl::TCommonExact> || std::is_same_v<N, rtl::TPenceExact>;
template <ExactFigure N>
inline N PositivePart(const N& Amount) {
    return Amount.Sign() > 0 ? Amount : N();
}
template <ExactFigure N>
inline N Min(const N& A, const N& B) {
    return B < A ? B : A;
}
template <ExactFigure N>
inline N Max(const N& A, const N& B) {
    return A < B ? B : A;
}
template <ExactFigure N>
inline N Select(bool Condition, const N& A, const N& B) {
    return Condition ? A : B;
}
template <ExactFigure N>
inline N WholePence(const N& Amount) {
    return Amount.WholePence();
}

// A date text as a day number counted from 30/12/1899, under the date
// settings in force; 0 (earlier than every real date) for a text that is
// not a valid date, an empty text or a blank date mask.
rtl::TDateTime DateOf(const std::string& S);

}  // namespace engine
