// Money worked exactly: whole pence, exact fractions, and the one rounding of
// a figure to whole pence, half away from zero.
//
// A figure of the return or of the engine is held as a double in pounds, and
// the value it stands for is its shortest round-trip decimal form (10.02, not
// the binary 10.0199999999999995737..). A figure made from others by a rate,
// a gross-up, a share or a ratio is worked here from those decimal values in
// whole numbers, then rounded once: so a true half penny rounds up and a value
// truly below a half never does, whatever binary arithmetic would have made
// of either.
//
// The cost is that of whole pence: a figure that holds whole pence (nearly
// every one) is turned into its pence by one multiplication and one division
// that checks it, and sums, differences and comparisons of fractions over one
// denominator are single operations on whole numbers, done in place. Only a
// value whose numbers outgrow 128 bits is carried in GMP's numbers.
//
// The range worked exactly: every figure the program accepts lies between
// kLowestFigure and kLargestFigure (each field takes its own range within
// them, and a ".tax" file holding a figure outside them is refused when it
// is read). A double holds a decimal of k places as its shortest form while
// a unit of its last place is below 10^-k, as no other decimal of k places
// then lies as near: whole pence below 2^46 pounds (70 million million), so
// a total of 7,000 figures at the limit is exact, and five places (pence at
// a rate of three places) below 2^36 pounds (68,000 million), six times the
// largest figure. Every rounding done here, and every figure a tax is worked
// from inside TExact, is exact at any size.
#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>

// The processor's conversion of a double to 64 bits is an instruction of
// x86-64 alone: 32-bit x86 has SSE2 but converts only to 32 bits.
#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace rtl {

// An amount in whole pence.
using TPence = long long;

// The widest range, in pounds, of any figure the program accepts, typed into
// a field or read from a file: money fields take 0 to 9,999,999,999.99, and
// those a screen opens to negative amounts take them down to -99,999,999.99.
inline constexpr double kLargestFigure = 9999999999.99;
inline constexpr double kLowestFigure = -99999999.99;

class TExact;
class TCommonExact;

// A double below 10^15 in magnitude as a whole number, rounded to the
// nearest. The processor's own conversion rounds to the nearest in the
// current rounding mode: a whole number off by one under another mode fails
// every check made of it here, as any other figure does.
[[gnu::always_inline]] inline long long NearestWhole(double Scaled) {
#if defined(__SSE2__) && defined(__x86_64__)
    return _mm_cvtsd_si64(_mm_set_sd(Scaled));
#else
    return static_cast<long long>(Scaled < 0 ? Scaled - 0.5 : Scaled + 0.5);
#endif
}

// The pence of a figure in pounds that holds whole pence (as nearly every
// figure does): the double nearest n / 100 with n of at most 15 digits has
// that decimal as its shortest form (no other decimal of 15 digits is as
// near), and the multiplication finds n. False for any other figure.
inline bool HeldPence(double Pounds, TPence& Pence) {
    const double scaled = Pounds * 100;
    if (!(__builtin_fabs(scaled) < 1e15)) return false;
    Pence = NearestWhole(scaled);
    return static_cast<double>(Pence) / 100 == Pounds;
}

// An exact value in 64-bit numbers: a whole number of units of 10^-5 and a
// proper fraction of a unit, Units + Rest / Over, with 0 <= Rest < Over and
// the fraction in lowest terms (Over is 1 without one). A decimal of up to
// five places (an amount in pence, a rate of the rate table, an amount at a
// rate) has no fraction; a gross-up, a share or a long decimal keeps its
// exact remainder beside its units. So money, and any value beside it,
// adds, subtracts and compares as whole numbers do, and a fraction is worked
// only where two of them meet.
//
// It is copied as three numbers, for long chains of figures worked many
// times over (the positions of foreign tax credit relief). A result whose
// numbers would pass 64 bits cannot be held here: it counts an overflow
// (Overflows(), per thread) and is 0, and the chain is worked again in
// TExact, which holds every value.
class TFastExact {
public:
    // The units of a pound and of a penny.
    static constexpr long long kUnit = 100000;
    static constexpr long long kUnitsPerPenny = kUnit / 100;

    TFastExact() = default;
    // A whole number (a figure's 0), implicitly; never a double, which would
    // lose its fraction on the way (a double is made exact explicitly).
    template <class I>
        requires std::is_integral_v<I> && (sizeof(I) <= sizeof(int))
    TFastExact(I Whole)   // NOLINT: implicit, as a figure's 0
        : FUnits(static_cast<long long>(Whole) * kUnit) {}
    // The decimal a figure in pounds stands for (as TExact); Value itself.
    explicit TFastExact(double Pounds) {
        long long pence;
        if (rtl::HeldPence(Pounds, pence))
            FUnits = pence * kUnitsPerPenny;
        else
            SetDecimal(Pounds);
    }
    explicit TFastExact(const TExact& Value);
    static TFastExact Pence(TPence Pence) {
        if (Pence < kUnitsLimit / kUnitsPerPenny && Pence > -kUnitsLimit / kUnitsPerPenny)
            return Units(Pence * kUnitsPerPenny);
        return Overflow();
    }
    TExact Exact() const;

    [[gnu::always_inline]] friend TFastExact operator+(const TFastExact& A, const TFastExact& B) {
        long long u;
        if (!__builtin_add_overflow(A.FUnits, B.FUnits, &u)) {
            // One fraction at most: it stays as it is.
            if (B.FOver == 1) return TFastExact(u, A.FRest, A.FOver);
            if (A.FOver == 1) return TFastExact(u, B.FRest, B.FOver);
        }
        return Slow(TRoad::Add, A, B);
    }
    [[gnu::always_inline]] friend TFastExact operator-(const TFastExact& A, const TFastExact& B) {
        long long u;
        if (B.FOver == 1 && !__builtin_sub_overflow(A.FUnits, B.FUnits, &u)) return TFastExact(u, A.FRest, A.FOver);
        return Slow(TRoad::Subtract, A, B);
    }
    [[gnu::always_inline]] friend TFastExact operator*(const TFastExact& A, const TFastExact& B) {
        long long p;
        if (A.FOver == 1 && B.FOver == 1 && !__builtin_mul_overflow(A.FUnits, B.FUnits, &p) && p % kUnit == 0)
            return Units(p / kUnit);
        return Slow(TRoad::Multiply, A, B);
    }
    [[gnu::always_inline]] TFastExact operator-() const {
        // -(u + r/d) is (-u - 1) + (d - r)/d.
        if (FUnits != kMinUnits) return FOver == 1 ? Units(-FUnits) : TFastExact(-FUnits - 1, FOver - FRest, FOver);
        return Overflow();
    }
    TFastExact& operator+=(const TFastExact& B) { return *this = *this + B; }
    TFastExact& operator-=(const TFastExact& B) { return *this = *this - B; }

    [[gnu::always_inline]] friend int Compare(const TFastExact& A, const TFastExact& B) {
        // The whole units decide, the fractions only between equal ones.
        if (A.FUnits != B.FUnits) return A.FUnits < B.FUnits ? -1 : 1;
        if (A.FOver == B.FOver) return A.FRest < B.FRest ? -1 : A.FRest > B.FRest ? 1 : 0;
        const __int128 x = static_cast<__int128>(A.FRest) * B.FOver, y = static_cast<__int128>(B.FRest) * A.FOver;
        return x < y ? -1 : x > y ? 1 : 0;
    }
    // The fraction in lowest terms: one value, one form.
    friend bool operator==(const TFastExact& A, const TFastExact& B) {
        return A.FUnits == B.FUnits && A.FRest == B.FRest && A.FOver == B.FOver;
    }
    friend bool operator<(const TFastExact& A, const TFastExact& B) { return Compare(A, B) < 0; }
    friend bool operator>(const TFastExact& A, const TFastExact& B) { return Compare(A, B) > 0; }
    friend bool operator<=(const TFastExact& A, const TFastExact& B) { return Compare(A, B) <= 0; }
    friend bool operator>=(const TFastExact& A, const TFastExact& B) { return Compare(A, B) >= 0; }
    int Sign() const { return FUnits < 0 ? -1 : FUnits > 0 || FRest > 0 ? 1 : 0; }
    bool Zero() const { return (FUnits | FRest) == 0; }

    // The value in pounds rounded to whole pence, half away from zero; the
    // same as a value.
    TPence RoundPence() const { return RoundedUnits(kUnitsPerPenny); }
    [[gnu::always_inline]] TFastExact WholePence() const {
        if (FUnits < kUnitsLimit && FUnits > -kUnitsLimit) return Units(RoundedUnits(kUnitsPerPenny) * kUnitsPerPenny);
        return Overflow();
    }
    // The double nearest the value (ties to even).
    double ToDouble() const {
        // Both exact as doubles: one division, correctly rounded.
        if (FOver == 1 && FUnits < kExactInDouble && FUnits > -kExactInDouble)
            return static_cast<double>(FUnits) / static_cast<double>(kUnit);
        return ToDoubleSlow();
    }

    // How many results did not fit 64 bits on this thread so far.
    static unsigned long Overflows();

    // A op B into Out; false, Out unchanged, when the result does not fit
    // (B not 0 for a quotient).
    [[gnu::always_inline]] static bool Add(const TFastExact& A, const TFastExact& B, TFastExact& Out) {
        long long u;
        if (!__builtin_add_overflow(A.FUnits, B.FUnits, &u)) {
            // One fraction at most: it stays as it is.
            if (B.FOver == 1) {
                Out = TFastExact(u, A.FRest, A.FOver);
                return true;
            }
            if (A.FOver == 1) {
                Out = TFastExact(u, B.FRest, B.FOver);
                return true;
            }
        }
        return AddSlow(A, B, Out);
    }
    [[gnu::always_inline]] static bool Negate(const TFastExact& A, TFastExact& Out) {
        if (A.FUnits == kMinUnits) return false;
        // -(u + r/d) is (-u - 1) + (d - r)/d.
        Out = A.FOver == 1 ? Units(-A.FUnits) : TFastExact(-A.FUnits - 1, A.FOver - A.FRest, A.FOver);
        return true;
    }
    [[gnu::always_inline]] static bool Subtract(const TFastExact& A, const TFastExact& B, TFastExact& Out) {
        long long u;
        if (B.FOver == 1 && !__builtin_sub_overflow(A.FUnits, B.FUnits, &u)) {
            Out = TFastExact(u, A.FRest, A.FOver);
            return true;
        }
        TFastExact minus;
        return Negate(B, minus) && Add(A, minus, Out);
    }
    [[gnu::always_inline]] static bool Multiply(const TFastExact& A, const TFastExact& B, TFastExact& Out) {
        // Two decimals whose product is one of five places too (an amount
        // at a rate): the product of the units, over 10^5.
        if (A.FOver == 1 && B.FOver == 1) {
            long long p;
            if (!__builtin_mul_overflow(A.FUnits, B.FUnits, &p) && p % kUnit == 0) {
                Out = Units(p / kUnit);
                return true;
            }
        }
        return MultiplySlow(A, B, Out);
    }
    static bool Divide(const TFastExact& A, const TFastExact& B, TFastExact& Out);


private:
    friend class TExact;
    friend struct TExactRoads;
    friend class TCommonExact;

    long long FUnits = 0;
    long long FRest = 0;
    long long FOver = 1;

    static constexpr long long kExactInDouble = 1LL << 53;
    static constexpr long long kMinUnits = static_cast<long long>(1ULL << 63);
    // Units kept below this in magnitude when whole numbers or pence are
    // made into units, so that they never overflow.
    static constexpr long long kUnitsLimit = 1LL << 62;

    TFastExact(long long Units, long long Rest, long long Over) : FUnits(Units), FRest(Rest), FOver(Over) {}
    static TFastExact Units(long long Units) { return TFastExact(Units, 0, 1); }
    void SetDecimal(double Pounds);
    // Counts an overflow; 0.
    static TFastExact Overflow();
    enum class TRoad { Add, Subtract, Multiply };
    // A op B by the road of fractions; an overflow when it does not fit.
    static TFastExact Slow(TRoad Road, const TFastExact& A, const TFastExact& B);

    static bool AddSlow(const TFastExact& A, const TFastExact& B, TFastExact& Out);
    static bool MultiplySlow(const TFastExact& A, const TFastExact& B, TFastExact& Out);
    // The value rounded to a whole number of Step units, half away from zero,
    // in those steps (Step divides 10^5).
    [[gnu::always_inline]] long long RoundedUnits(long long Step) const {
        // Floor division: the units are q steps and r more, 0 <= r < Step.
        long long q = FUnits / Step, r = FUnits % Step;
        if (r < 0) {
            --q;
            r += Step;
        }
        const long long half = Step / 2;
        // A value at or above 0 goes up from a half; a value below 0 only
        // past one (r and the fraction beyond the half).
        if (FUnits >= 0) return r >= half ? q + 1 : q;
        return r > half || (r == half && FRest > 0) ? q + 1 : q;
    }
    double ToDoubleSlow() const;
};

// An exact rational number: the 64-bit form of TFastExact, and a value past
// it (a ratio of sums of fractions with many different denominators)
// carried in numbers of any size, so nothing ever overflows.
class TExact {
public:
    static constexpr long long kUnit = TFastExact::kUnit;
    static constexpr long long kUnitsPerPenny = TFastExact::kUnitsPerPenny;

    TExact() = default;
    // A whole number (a figure's 0), implicitly; never a double (as above).
    template <class I>
        requires std::is_integral_v<I> && (sizeof(I) <= sizeof(int))
    TExact(I Whole)   // NOLINT: implicit, as a figure's 0
        : FSmall(Whole) {}
    // The decimal a figure in pounds stands for: its shortest round-trip form
    // (0.22 is 22/100, 12.525 is 12525/1000). Not finite: 0.
    explicit TExact(double Pounds) {
        long long pence;
        if (rtl::HeldPence(Pounds, pence))
            FSmall.FUnits = pence * kUnitsPerPenny;
        else
            SetDecimal(Pounds);
    }
    TExact(const TFastExact& Small) : FSmall(Small) {}   // NOLINT: every such value is one
    TExact(const TExact& Other) : FSmall(Other.FSmall), FBig(Other.FBig) {
        if (FBig) Retain(FBig);
    }
    TExact(TExact&& Other) noexcept : FSmall(Other.FSmall), FBig(Other.FBig) { Other.FBig = nullptr; }
    TExact& operator=(const TExact& Other) {
        if (Other.FBig) Retain(Other.FBig);
        if (FBig) Release(FBig);
        FSmall = Other.FSmall;
        FBig = Other.FBig;
        return *this;
    }
    TExact& operator=(TExact&& Other) noexcept {
        if (this != &Other) {
            if (FBig) Release(FBig);
            FSmall = Other.FSmall;
            FBig = Other.FBig;
            Other.FBig = nullptr;
        }
        return *this;
    }
    ~TExact() {
        if (FBig) Release(FBig);
    }

    // Num / Den; Den must not be 0 (std::domain_error).
    static TExact Fraction(__int128 Num, __int128 Den);
    static TExact Whole(__int128 Value) {
        if (Value < TFastExact::kUnitsLimit / kUnit && Value > -TFastExact::kUnitsLimit / kUnit)
            return TFastExact::Units(static_cast<long long>(Value) * kUnit);
        return Fraction(Value, 1);
    }
    static TExact Pence(TPence Pence) {
        if (Pence < TFastExact::kUnitsLimit / kUnitsPerPenny && Pence > -TFastExact::kUnitsLimit / kUnitsPerPenny)
            return TFastExact::Units(Pence * kUnitsPerPenny);
        return Fraction(Pence, 100);
    }

    [[gnu::always_inline]] friend TExact operator+(const TExact& A, const TExact& B) {
        TFastExact r;
        if (!A.FBig && !B.FBig && TFastExact::Add(A.FSmall, B.FSmall, r)) return r;
        return Large(TOp::Add, A, B);
    }
    [[gnu::always_inline]] friend TExact operator-(const TExact& A, const TExact& B) {
        TFastExact r;
        if (!A.FBig && !B.FBig && TFastExact::Subtract(A.FSmall, B.FSmall, r)) return r;
        return Large(TOp::Add, A, -B);
    }
    [[gnu::always_inline]] friend TExact operator*(const TExact& A, const TExact& B) {
        TFastExact r;
        if (!A.FBig && !B.FBig && TFastExact::Multiply(A.FSmall, B.FSmall, r)) return r;
        return Large(TOp::Multiply, A, B);
    }
    // Division by 0 raises std::domain_error.
    friend TExact operator/(const TExact& A, const TExact& B);
    [[gnu::always_inline]] TExact operator-() const {
        TFastExact r;
        if (!FBig && TFastExact::Negate(FSmall, r)) return r;
        return Negated();
    }
    TExact& operator+=(const TExact& B) { return *this = *this + B; }
    TExact& operator-=(const TExact& B) { return *this = *this - B; }

    [[gnu::always_inline]] friend int Compare(const TExact& A, const TExact& B) {
        if (!A.FBig && !B.FBig) return Compare(A.FSmall, B.FSmall);
        return CompareSlow(A, B);
    }
    friend bool operator==(const TExact& A, const TExact& B) { return Compare(A, B) == 0; }
    friend bool operator<(const TExact& A, const TExact& B) { return Compare(A, B) < 0; }
    friend bool operator>(const TExact& A, const TExact& B) { return Compare(A, B) > 0; }
    friend bool operator<=(const TExact& A, const TExact& B) { return Compare(A, B) <= 0; }
    friend bool operator>=(const TExact& A, const TExact& B) { return Compare(A, B) >= 0; }
    int Sign() const {
        if (FBig) return SignSlow();
        return FSmall.Sign();
    }

    // The value in pounds rounded to whole pence, half away from zero;
    // std::overflow_error when the pence pass 64 bits (past 92 million
    // billion pounds).
    TPence RoundPence() const {
        if (!FBig) return FSmall.RoundPence();
        return RoundPenceSlow();
    }
    // The same as an exact value, Pence / 100, for a value of any size.
    TExact WholePence() const {
        if (!FBig && FSmall.FUnits < TFastExact::kUnitsLimit && FSmall.FUnits > -TFastExact::kUnitsLimit)
            return TFastExact::Units(FSmall.RoundedUnits(kUnitsPerPenny) * kUnitsPerPenny);
        return WholePenceSlow();
    }
    // The value rounded to a whole number, half away from zero; and with its
    // fraction dropped (towards zero). std::overflow_error past 127 bits.
    __int128 RoundWhole() const;
    __int128 TruncWhole() const;
    // The double nearest the value (ties to even), for any value.
    double ToDouble() const {
        if (!FBig) return FSmall.ToDouble();
        return ToDoubleSlow();
    }
    // The value as a fraction in lowest terms, for messages and tests:
    // 12.525 is "501/40", 0 is "0/1".
    std::string Text() const;

private:
    friend class TFastExact;
    friend struct TExactRoads;
    friend class TCommonExact;
    struct TBig;
    TFastExact FSmall;      // the value, unless FBig holds it
    TBig* FBig = nullptr;   // in lowest terms; shared, never changed once made

    enum class TOp { Add, Multiply, Divide };
    static TExact Large(TOp Op, const TExact& A, const TExact& B);
    void SetDecimal(double Pounds);
    void SetShortest(double Pounds);
    static int CompareSlow(const TExact& A, const TExact& B);
    TExact Negated() const;
    int SignSlow() const;
    TPence RoundPenceSlow() const;
    TExact WholePenceSlow() const;
    double ToDoubleSlow() const;
    static void Retain(TBig* Big);
    static void Release(TBig* Big);
};

// Read wherever a chain in the 64-bit form takes the exact figures of a step.
inline TFastExact::TFastExact(const TExact& Value) {
    if (!Value.FBig) *this = Value.FSmall;
    else *this = Overflow();
}

// The pence of a figure held in pounds: its decimal value rounded to whole
// pence, half away from zero (a figure that holds whole pence gives exactly
// them). Not finite: 0. Past 92 million billion pounds, where no figure of
// the program reaches, the largest pence of that sign.
TPence PenceOfSlow(double Pounds);
inline TPence PenceOf(double Pounds) {
    // Most figures hold whole pence, or lie far from a half penny: there the
    // pence of the scaled value are those of the decimal form, binary error
    // being far below the distance. Only one near a half (or a very large
    // one) is worked exactly.
    const double scaled = Pounds * 100;
    if (__builtin_fabs(scaled) < 1e12) {
        const TPence nearest = NearestWhole(scaled);
        // Exact: both are whole multiples of the last place of scaled.
        const double off = scaled - static_cast<double>(nearest);
        if (__builtin_fabs(off) < 0.49) return nearest;
    }
    return PenceOfSlow(Pounds);
}
// Pence in pounds: the double nearest Pence / 100, whose shortest form is
// the pence written with two places.
inline double PoundsOf(TPence Pence) {
    if (Pence < (1LL << 53) && Pence > -(1LL << 53)) return Pence == 0 ? 0.0 : static_cast<double>(Pence) / 100;
    return TExact::Pence(Pence).ToDouble();
}
// An exact value in pounds rounded to whole pence, as a figure in pounds.
inline double PoundsOf(const TExact& Value) { return Value.WholePence().ToDouble(); }

// An amount in pounds rounded to whole pence as every figure is shown and
// filed (FloatToFixed, FormatFloat): halves away from zero on the value's
// shortest round-trip decimal form, so RoundPence(6075.075) is 6075.08 and
// RoundPence(-0.005) is -0.01; PoundsOf(PenceOf(Pounds)), and the figure
// itself past 10^15 pounds (where a double holds no fraction of a penny). A
// total of shown figures adds their RoundPence values, and a figure the tax
// is computed from is the one shown. Not finite: 0.
double RoundPence(double Pounds);
// A total of shown figures: the RoundPence values of the amounts added (a
// figure taken off is passed negative), the sum itself in whole pence.
double AddPenceSlow(std::initializer_list<double> Amounts);
inline double AddPence(std::initializer_list<double> Amounts) {
    TPence total = 0;
    for (double a : Amounts) {
        if (std::bit_cast<std::uint64_t>(a) == 0) continue;   // 0, as most amounts are
        if (a >= 9e16 || a <= -9e16 || __builtin_add_overflow(total, PenceOf(a), &total)) return AddPenceSlow(Amounts);
    }
    return PoundsOf(total);
}

// Figures worked from figures in pounds, each the double nearest the exact
// value: its shortest form is that value whenever it is a decimal of up to
// 15 digits (a tax at a rate before the line that shows it rounds it, half of
// an amount), and a fraction such as a ninth is within half a unit of its
// last place, far from any half penny. Pounds x Rate (a rate of the rate
// table: 0.22, 0.875); Pounds / Fraction (a gross-up: interest after tax /
// 0.8, a dividend / 0.9); the sum of Amounts (a figure taken off passed
// negative).
double Times(double Pounds, double Rate);
double GrossedUp(double Pounds, double Fraction);
double ExactSumSlow(std::initializer_list<double> Amounts);
inline double ExactSum(std::initializer_list<double> Amounts) {
    // Most amounts hold whole pence: their sum is the sum of the pence over
    // 100, as the exact sum would find it, with no fraction to add.
    TPence pence = 0;
    for (double a : Amounts) {
        if (std::bit_cast<std::uint64_t>(a) == 0) continue;   // 0, as most amounts are
        TPence p;
        if (!HeldPence(a, p) || __builtin_add_overflow(pence, p, &pence)) return ExactSumSlow(Amounts);
    }
    return PoundsOf(pence);
}
// The same in whole pence, rounded once, half away from zero: Pounds x Rate;
// Pounds x Num / Den (a share: half, a ninth, a percentage of a hundred).
double AtRate(double Pounds, double Rate);
double ShareOf(double Pounds, long long Num, long long Den);
// Pounds x Num / Den exactly, not rounded.
TExact ExactShare(double Pounds, long long Num, long long Den);

// An amount as the engine carries it from one rule to the next: its whole
// pence, so that sums, differences and comparisons are operations on whole
// numbers and a figure of the return is turned into its pence once, where a
// rule reads it. A getter gives it in pounds (Pounds()); sums stay exact in
// pence at any size, as a double no longer holds them past 10^13 pounds.
//
// A figure that holds no whole pence (a gross-up, a product at a rate, an
// amount typed with a fraction of a penny) is carried as the double in
// pounds that the rules give it, and every operation here gives exactly the
// double the same operation gives on the figures in pounds (ExactSum,
// AddPence, MaxOf, a comparison): a figure is the same whichever way it is
// carried.
class TMoney {
public:
    constexpr TMoney() = default;   // 0
    // Whole pounds (a figure's 0), implicitly; never a double, which is
    // made a figure by Of.
    template <class I>
        requires std::is_integral_v<I> && (!std::is_same_v<I, bool>) && (sizeof(I) <= sizeof(int))
    constexpr TMoney(I Pounds)   // NOLINT: implicit, as a figure's 0
        : FPence(static_cast<TPence>(Pounds) * 100) {}
    static TMoney Pence(TPence Pence) { return TMoney(Pence); }
    // An exact value: its pence when it is whole pence of 64 bits, else the
    // double nearest it.
    static TMoney FromExact(const TExact& Value);
    // A figure in pounds: its pence when it holds whole pence, else itself
    // (-0 is 0).
    static TMoney Of(double Pounds) {
        if (std::bit_cast<std::uint64_t>(Pounds) == 0) return TMoney();
        TPence p;
        if (HeldPence(Pounds, p)) return TMoney(p);
        return TMoney(0, Pounds);
    }

    // The figure in pounds, as a getter gives it.
    double Pounds() const {
        // PoundsOf: past 2^53 pence the quotient of the pence as a double
        // is not always the nearest.
        if (Whole()) return PoundsOf(FPence);
        return FPounds;
    }
    // Whether the figure is held as whole pence, and those pence.
    bool Whole() const { return std::bit_cast<std::uint64_t>(FPounds) == 0; }
    TPence WholePence() const { return FPence; }
    // The figure as an exact value of one of the exact forms.
    template <class N>
    N As() const {
        if (Whole()) return N::Pence(FPence);
        return N(FPounds);
    }
    TExact Exact() const { return As<TExact>(); }

    int Sign() const {
        if (Whole()) return FPence < 0 ? -1 : FPence > 0 ? 1 : 0;
        return FPounds < 0 ? -1 : FPounds > 0 ? 1 : 0;
    }
    TMoney operator-() const {
        if (Whole()) return TMoney(-FPence);
        return TMoney(0, -FPounds);
    }
    // As the figures in pounds compare (a NaN compares false).
    friend bool operator<(TMoney A, TMoney B) {
        if (Both(A, B)) return A.FPence < B.FPence;
        return A.Pounds() < B.Pounds();
    }
    friend bool operator>(TMoney A, TMoney B) { return B < A; }
    friend bool operator<=(TMoney A, TMoney B) {
        if (Both(A, B)) return A.FPence <= B.FPence;
        return A.Pounds() <= B.Pounds();
    }
    friend bool operator>=(TMoney A, TMoney B) { return B <= A; }
    friend bool operator==(TMoney A, TMoney B) {
        if (Both(A, B)) return A.FPence == B.FPence;
        return A.Pounds() == B.Pounds();
    }

    // ExactSum of the figures.
    template <class... M>
    [[gnu::always_inline]] friend TMoney Sum(TMoney A, M... More) {
        TPence p = A.FPence;
        if ((A.Whole() && ... && More.Whole()) && !(__builtin_add_overflow(p, More.FPence, &p) || ...))
            return TMoney(p);
        return SumSlow({A, More...});
    }
    // AddPence of the figures: each in whole pence as it is shown.
    template <class... M>
    [[gnu::always_inline]] friend TMoney AddPence(TMoney A, M... More) {
        TPence p = A.FPence;
        if ((A.Whole() && ... && More.Whole()) && !(__builtin_add_overflow(p, More.FPence, &p) || ...))
            return TMoney(p);
        return AddPenceSlow({A, More...});
    }

private:
    TPence FPence = 0;    // the whole pence, when FPounds is 0
    double FPounds = 0;   // else the figure in pounds, never 0

    explicit constexpr TMoney(TPence Pence) : FPence(Pence) {}
    constexpr TMoney(TPence, double Pounds) : FPounds(Pounds) {}
    static TMoney SumSlow(std::initializer_list<TMoney> Figures);
    static TMoney AddPenceSlow(std::initializer_list<TMoney> Figures);
    static bool Both(TMoney A, TMoney B) {
        return (std::bit_cast<std::uint64_t>(A.FPounds) | std::bit_cast<std::uint64_t>(B.FPounds)) == 0;
    }
};

// An exact value in whole pence: the first form of a chain that only adds,
// subtracts and compares amounts (the allocation of losses), where every
// figure nearly always holds whole pence. A figure that does not, or a
// result past 64 bits, counts a misfit (Misfits(), per thread) and is 0:
// the chain is then worked again in TFastExact, where it fits.
class TPenceExact {
public:
    TPenceExact() = default;
    // A whole number of pounds (a figure's 0), implicitly; never a double.
    template <class I>
        requires std::is_integral_v<I> && (!std::is_same_v<I, bool>) && (sizeof(I) <= sizeof(int))
    TPenceExact(I Pounds)   // NOLINT: implicit, as a figure's 0
        : FPence(static_cast<TPence>(Pounds) * 100) {}
    // The decimal a figure in pounds stands for, when it is whole pence.
    explicit TPenceExact(double Pounds) {
        if (std::bit_cast<std::uint64_t>(Pounds) != 0 && !HeldPence(Pounds, FPence)) {
            FPence = 0;
            ++tMisfits;
        }
    }
    explicit TPenceExact(TMoney Figure) {
        if (Figure.Whole()) FPence = Figure.WholePence();
        else *this = TPenceExact(Figure.Pounds());
    }
    static TPenceExact Pence(TPence Pence) { return TPenceExact(Pence, 0); }

    friend TPenceExact operator+(TPenceExact A, TPenceExact B) {
        TPence p;
        if (__builtin_add_overflow(A.FPence, B.FPence, &p)) return Misfit();
        return TPenceExact(p, 0);
    }
    friend TPenceExact operator-(TPenceExact A, TPenceExact B) {
        TPence p;
        if (__builtin_sub_overflow(A.FPence, B.FPence, &p)) return Misfit();
        return TPenceExact(p, 0);
    }
    TPenceExact& operator+=(TPenceExact B) { return *this = *this + B; }
    TPenceExact& operator-=(TPenceExact B) { return *this = *this - B; }
    friend bool operator==(TPenceExact A, TPenceExact B) { return A.FPence == B.FPence; }
    friend bool operator<(TPenceExact A, TPenceExact B) { return A.FPence < B.FPence; }
    friend bool operator>(TPenceExact A, TPenceExact B) { return A.FPence > B.FPence; }
    friend bool operator<=(TPenceExact A, TPenceExact B) { return A.FPence <= B.FPence; }
    friend bool operator>=(TPenceExact A, TPenceExact B) { return A.FPence >= B.FPence; }
    int Sign() const { return FPence < 0 ? -1 : FPence > 0 ? 1 : 0; }

    TPence AsPence() const { return FPence; }
    // Whole pence already, rounded.
    TPenceExact WholePence() const { return *this; }
    // The double nearest the value; the value as a figure carried in pence.
    double ToDouble() const { return PoundsOf(FPence); }
    TMoney Money() const { return TMoney::Pence(FPence); }

    // How many figures could not be held on this thread so far.
    static unsigned long Misfits() { return tMisfits; }

private:
    TPence FPence = 0;
    static inline thread_local unsigned long tMisfits = 0;

    TPenceExact(TPence Pence, int) : FPence(Pence) {}
    static TPenceExact Misfit() {
        ++tMisfits;
        return TPenceExact();
    }
};

// An exact value of any of the exact forms as a figure carried in pence.
inline TMoney MoneyOf(const TPenceExact& Value) { return Value.Money(); }
template <class N>
TMoney MoneyOf(const N& Value) {
    return TMoney::Of(Value.ToDouble());
}

// Pounds' pence added to Pence, when it holds whole pence (a 0 adds
// nothing); false when it does not.
[[gnu::always_inline]] inline bool AddHeldPence(TPence& Pence, double Pounds) {
    if (std::bit_cast<std::uint64_t>(Pounds) == 0) return true;
    TPence p;
    if (!HeldPence(Pounds, p)) return false;
    Pence += p;
    return true;
}

// ExactSum of figures in pounds (amounts of the return), carried in pence:
// each turned into its pence once, and a 0 (as most amounts of a return
// are) not at all.
template <class... D>
    requires(std::is_same_v<D, double> && ...)
[[gnu::always_inline]] inline TMoney SumOf(double A, D... More) {
    // Each below 10^15 pence: the sum of fewer than 9,000 cannot overflow.
    TPence pence = 0;
    if ((AddHeldPence(pence, A) && ... && AddHeldPence(pence, More))) return TMoney::Pence(pence);
    return TMoney::Of(ExactSumSlow({A, More...}));
}

// The tag of a rule's figure carried in pence: a getter in pounds,
// X(Business), gives X(Business, InPence).Pounds().
struct TInPence {};
inline constexpr TInPence InPence{};

// MaxOf, MinOf and std::max(Amount, 0.0) of figures carried in pence: the
// figure they choose.
inline TMoney MaxOf(TMoney A, TMoney B) { return A >= B ? A : B; }
inline TMoney MinOf(TMoney A, TMoney B) { return A > B ? B : A; }
inline TMoney PositivePart(TMoney Amount) { return Amount < TMoney() ? TMoney() : Amount; }

}   // namespace rtl
