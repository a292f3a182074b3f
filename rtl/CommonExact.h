// An exact value over one common denominator, for a long chain of figures
// worked many times over from the same few (the positions of foreign tax
// credit relief): every figure the chain starts from is a whole number of
// units of 10^-5 and a fraction of a unit over one denominator, the same
// for all of them, so sums, differences and comparisons stay whole-number
// operations on two 64-bit numbers, with no fraction to reduce, and a value
// is small enough to be passed in registers.
//
// The denominator is set for the chain by a TCommonExact::TScope on the
// thread. A value that cannot be held over it (a product whose fraction
// needs another denominator, a sum past 64 bits) counts a misfit (Misfits(),
// per thread) and is 0: the chain is then worked again in TFastExact.
#pragma once

#include <type_traits>

#include "rtl/Money.h"

namespace rtl {

class TCommonExact {
public:
    static constexpr long long kUnit = TFastExact::kUnit;
    static constexpr long long kUnitsPerPenny = TFastExact::kUnitsPerPenny;
    // The largest common denominator: twice a fraction's numerator and the
    // units times it (an exact value's numerator) stay in range.
    static constexpr long long kLargestOver = 1LL << 60;

    // Sets the common denominator of the values made on the thread while it
    // lasts (the one before it again after).
    class TScope {
    public:
        explicit TScope(long long Over) : FSaved(tOver) { tOver = Over; }
        ~TScope() { tOver = FSaved; }
        TScope(const TScope&) = delete;
        TScope& operator=(const TScope&) = delete;

    private:
        long long FSaved;
    };
    // The least common denominator of Over and the fraction of Value, or 0
    // when there is none within kLargestOver (Value past the 64-bit form,
    // or too many different denominators).
    static long long CommonOver(long long Over, const TExact& Value) {
        // A decimal, as most figures are: nothing to gather.
        if (!Value.FBig && Value.FSmall.FOver == 1) return Over;
        return CommonOverSlow(Over, Value);
    }

    TCommonExact() = default;
    // A whole number (a figure's 0), implicitly; never a double (as TExact).
    template <class I>
        requires std::is_integral_v<I> && (sizeof(I) <= sizeof(int))
    TCommonExact(I Whole)   // NOLINT: implicit, as a figure's 0
        : FUnits(static_cast<long long>(Whole) * kUnit) {}
    // The decimal a figure in pounds stands for (as TExact); Value itself.
    explicit TCommonExact(double Pounds) {
        long long pence;
        // Whole pence (below 10^15 of them), as nearly every figure.
        if (rtl::HeldPence(Pounds, pence))
            FUnits = pence * kUnitsPerPenny;
        else
            *this = TCommonExact(TFastExact(Pounds));
    }
    explicit TCommonExact(const TExact& Value) {
        if (!Value.FBig && Value.FSmall.FOver == 1)
            FUnits = Value.FSmall.FUnits;
        else
            *this = OfSlow(Value);
    }
    explicit TCommonExact(const TFastExact& Value);
    static TCommonExact Pence(TPence Pence) {
        if (Pence < kUnitsLimit / kUnitsPerPenny && Pence > -kUnitsLimit / kUnitsPerPenny)
            return TCommonExact(Pence * kUnitsPerPenny, 0);
        return Misfit();
    }
    // The same value in the 64-bit form, and exactly.
    TFastExact Fast() const;
    TExact Exact() const { return Fast(); }

    [[gnu::always_inline]] friend TCommonExact operator+(TCommonExact A, TCommonExact B) {
        long long u, r = A.FRest + B.FRest;
        if (__builtin_add_overflow(A.FUnits, B.FUnits, &u)) return Misfit();
        // Most figures hold no fraction: nothing to carry.
        if (r == 0) return TCommonExact(u, 0);
        if (r >= tOver) {
            r -= tOver;
            if (__builtin_add_overflow(u, 1, &u)) return Misfit();
        }
        return TCommonExact(u, r);
    }
    [[gnu::always_inline]] friend TCommonExact operator-(TCommonExact A, TCommonExact B) {
        long long u, r = A.FRest - B.FRest;
        if (__builtin_sub_overflow(A.FUnits, B.FUnits, &u)) return Misfit();
        if (r == 0) return TCommonExact(u, 0);
        if (r < 0) {
            r += tOver;
            if (__builtin_sub_overflow(u, 1, &u)) return Misfit();
        }
        return TCommonExact(u, r);
    }
    [[gnu::always_inline]] TCommonExact operator-() const { return TCommonExact() - *this; }
    [[gnu::always_inline]] friend TCommonExact operator*(TCommonExact A, TCommonExact B) {
        // Two decimals whose product is one of five places too (an amount
        // at a rate): the product of the units, over 10^5.
        long long p;
        if ((A.FRest | B.FRest) == 0 && !__builtin_mul_overflow(A.FUnits, B.FUnits, &p) && p % kUnit == 0)
            return TCommonExact(p / kUnit, 0);
        return MultiplySlow(A, B);
    }
    TCommonExact& operator+=(TCommonExact B) { return *this = *this + B; }
    TCommonExact& operator-=(TCommonExact B) { return *this = *this - B; }

    [[gnu::always_inline]] friend int Compare(TCommonExact A, TCommonExact B) {
        if (A.FUnits != B.FUnits) return A.FUnits < B.FUnits ? -1 : 1;
        return A.FRest < B.FRest ? -1 : A.FRest > B.FRest ? 1 : 0;
    }
    // One value, one form over the common denominator.
    friend bool operator==(TCommonExact A, TCommonExact B) { return A.FUnits == B.FUnits && A.FRest == B.FRest; }
    friend bool operator<(TCommonExact A, TCommonExact B) { return Compare(A, B) < 0; }
    friend bool operator>(TCommonExact A, TCommonExact B) { return Compare(A, B) > 0; }
    friend bool operator<=(TCommonExact A, TCommonExact B) { return Compare(A, B) <= 0; }
    friend bool operator>=(TCommonExact A, TCommonExact B) { return Compare(A, B) >= 0; }
    int Sign() const { return FUnits < 0 ? -1 : FUnits > 0 || FRest > 0 ? 1 : 0; }

    // The value rounded to whole pence, half away from zero (TFastExact's
    // rule on the same value).
    [[gnu::always_inline]] TCommonExact WholePence() const {
        long long q = FUnits / kUnitsPerPenny, r = FUnits % kUnitsPerPenny;
        // Whole pence already, as most amounts in a band are.
        if ((r | FRest) == 0) return *this;
        if (!(FUnits < kUnitsLimit && FUnits > -kUnitsLimit)) return Misfit();
        if (r < 0) {
            --q;
            r += kUnitsPerPenny;
        }
        constexpr long long half = kUnitsPerPenny / 2;
        const bool up = FUnits >= 0 ? r >= half : r > half || (r == half && FRest > 0);
        return TCommonExact((up ? q + 1 : q) * kUnitsPerPenny, 0);
    }
    // The double nearest the value (ties to even).
    double ToDouble() const {
        if (FRest == 0 && FUnits < kExactInDouble && FUnits > -kExactInDouble)
            return static_cast<double>(FUnits) / static_cast<double>(kUnit);
        return Fast().ToDouble();
    }

    // How many values could not be held on this thread so far.
    static unsigned long Misfits() { return tMisfits; }

private:
    static constexpr long long kExactInDouble = 1LL << 53;
    static constexpr long long kUnitsLimit = 1LL << 62;
    static inline thread_local long long tOver = 1;
    static inline thread_local unsigned long tMisfits = 0;

    // Units + Rest / the common denominator, 0 <= Rest < it.
    long long FUnits = 0;
    long long FRest = 0;

    TCommonExact(long long Units, long long Rest) : FUnits(Units), FRest(Rest) {}
    static TCommonExact Misfit() {
        ++tMisfits;
        return TCommonExact();
    }
    static TCommonExact MultiplySlow(TCommonExact A, TCommonExact B);
    static long long CommonOverSlow(long long Over, const TExact& Value);
    static TCommonExact OfSlow(const TExact& Value);
};

}  // namespace rtl
