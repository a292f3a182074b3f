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
// The range worked exactly: every figure the program accepts lies within
// kLargestFigure (the entry fields stop there, and a ".tax" file holding a
// larger one is refused when it is read). A double holds a decimal of k
// places as its shortest form while a unit of its last place is below
// 10^-k, as no other decimal of k places then lies as near: whole pence
// below 2^46 pounds (70 million million), so a total of 10,000 figures at
// the limit is exact, and five places (pence at a rate of three places)
// below 2^36 pounds (68,000 million). Every rounding done here, and every
// figure a tax is worked from inside TExact, is exact at any size.
#pragma once

#include <initializer_list>
#include <string>

namespace rtl {

// An amount in whole pence.
using TPence = long long;

// The largest amount, in pounds, of any figure the program accepts: typed
// into a field or read from a file.
inline constexpr double kLargestFigure = 99999999.99;

// An exact rational number. Whole numbers up to 128 bits carry it; a value
// that outgrows them (a ratio of sums of fractions with many different
// denominators) is carried in numbers of any size, so nothing ever overflows.
class TExact {
public:
    TExact() = default;
    // Whole numbers are held over 100, as pence are, so that they add to
    // figures without a common denominator to find.
    TExact(int Whole)   // NOLINT: implicit, as a figure's 0
        : FNum(static_cast<__int128>(Whole) * 100), FDen(Whole == 0 ? 1 : 100) {}
    // The decimal a figure in pounds stands for: its shortest round-trip form
    // (0.22 is 22/100, 12.525 is 12525/1000). Not finite: 0.
    explicit TExact(double Pounds) {
        // Whole pence: the double nearest n / 100 with n of at most 15
        // digits has that decimal as its shortest form (no other decimal of
        // 15 digits is as near), and the multiplication finds n.
        const double scaled = Pounds * 100;
        if (scaled < 1e15 && scaled > -1e15) {
            const long long n = static_cast<long long>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
            if (static_cast<double>(n) / 100 == Pounds) {
                if (n != 0) {
                    FNum = n;
                    FDen = 100;
                }
                return;
            }
        }
        SetDecimal(Pounds);
    }
    TExact(const TExact& Other) : FNum(Other.FNum), FDen(Other.FDen), FBig(Other.FBig) {
        if (FBig) Retain(FBig);
    }
    TExact(TExact&& Other) noexcept : FNum(Other.FNum), FDen(Other.FDen), FBig(Other.FBig) { Other.FBig = nullptr; }
    TExact& operator=(const TExact& Other) {
        if (Other.FBig) Retain(Other.FBig);
        if (FBig) Release(FBig);
        FNum = Other.FNum;
        FDen = Other.FDen;
        FBig = Other.FBig;
        return *this;
    }
    TExact& operator=(TExact&& Other) noexcept {
        if (this != &Other) {
            if (FBig) Release(FBig);
            FNum = Other.FNum;
            FDen = Other.FDen;
            FBig = Other.FBig;
            Other.FBig = nullptr;
        }
        return *this;
    }
    ~TExact() {
        if (FBig) Release(FBig);
    }

    // Num / Den; Den must not be 0 (std::domain_error).
    static TExact Fraction(__int128 Num, __int128 Den) {
        if (Den > 0 && Den <= kReduceAbove) return TExact(Num, Den);
        return FractionOf(Num, Den);
    }
    static TExact Whole(__int128 Value) {
        if (Value < kWholeOver100 && Value > -kWholeOver100) return Value == 0 ? TExact() : TExact(Value * 100, 100);
        return TExact(Value, 1);
    }
    static TExact Pence(TPence Pence) { return TExact(Pence, 100); }

    friend TExact operator+(const TExact& A, const TExact& B) {
        if (!A.FBig && !B.FBig) {
            __int128 n;
            if (A.FDen == B.FDen && !__builtin_add_overflow(A.FNum, B.FNum, &n)) return TExact(n, A.FDen);
            // A zero (a band left empty, an amount not entered) adds nothing.
            if (B.FNum == 0) return A;
            if (A.FNum == 0) return B;
        }
        return Sum(A, B);
    }
    friend TExact operator-(const TExact& A, const TExact& B) {
        if (!A.FBig && !B.FBig) {
            __int128 n;
            if (A.FDen == B.FDen && !__builtin_sub_overflow(A.FNum, B.FNum, &n)) return TExact(n, A.FDen);
            if (B.FNum == 0) return A;
        }
        return Sum(A, -B);
    }
    friend TExact operator*(const TExact& A, const TExact& B) {
        // Numbers of 64 bits and denominators of 32 multiply in 128 bits
        // with nothing to check.
        if (!A.FBig && !B.FBig && Word(A.FNum) && Word(B.FNum) && A.FDen < kHalfWord && B.FDen < kHalfWord)
            return TExact(A.FNum * B.FNum, A.FDen * B.FDen);
        return Product(A, B);
    }
    // Division by 0 raises std::domain_error.
    friend TExact operator/(const TExact& A, const TExact& B) { return Quotient(A, B); }
    TExact operator-() const {
        if (!FBig && FNum != kMinNum) return TExact(-FNum, FDen);
        return Negated();
    }
    TExact& operator+=(const TExact& B) { return *this = *this + B; }
    TExact& operator-=(const TExact& B) { return *this = *this - B; }

    friend int Compare(const TExact& A, const TExact& B) {
        if (!A.FBig && !B.FBig) {
            if (A.FDen == B.FDen) return A.FNum < B.FNum ? -1 : A.FNum > B.FNum ? 1 : 0;
            if (Word(A.FNum) && Word(B.FNum) && Word(A.FDen) && Word(B.FDen)) {
                const __int128 x = A.FNum * B.FDen, y = B.FNum * A.FDen;
                return x < y ? -1 : x > y ? 1 : 0;
            }
        }
        return CompareSlow(A, B);
    }
    friend bool operator==(const TExact& A, const TExact& B) { return Compare(A, B) == 0; }
    friend bool operator<(const TExact& A, const TExact& B) { return Compare(A, B) < 0; }
    friend bool operator>(const TExact& A, const TExact& B) { return Compare(A, B) > 0; }
    friend bool operator<=(const TExact& A, const TExact& B) { return Compare(A, B) <= 0; }
    friend bool operator>=(const TExact& A, const TExact& B) { return Compare(A, B) >= 0; }
    int Sign() const {
        if (FBig) return SignSlow();
        return FNum < 0 ? -1 : FNum > 0 ? 1 : 0;
    }

    // The value in pounds rounded to whole pence, half away from zero;
    // std::overflow_error when the pence pass 64 bits (past 92 million
    // billion pounds).
    TPence RoundPence() const {
        long long pence;
        if (!FBig && PenceOf64(FNum, FDen, pence)) return pence;
        return RoundPenceSlow();
    }
    // The same as an exact value, Pence / 100, for a value of any size.
    TExact WholePence() const {
        long long pence;
        if (!FBig && PenceOf64(FNum, FDen, pence)) return TExact(pence, 100);
        return WholePenceSlow();
    }
    // The value rounded to a whole number, half away from zero; and with its
    // fraction dropped (towards zero). std::overflow_error past 127 bits.
    __int128 RoundWhole() const;
    __int128 TruncWhole() const;
    // The double nearest the value (ties to even), for any value.
    double ToDouble() const {
        // Both exact as doubles: one division, correctly rounded.
        if (!FBig && FNum < kExactInDouble && FNum > -kExactInDouble && FDen < kExactInDouble)
            return static_cast<double>(FNum) / static_cast<double>(FDen);
        return ToDoubleSlow();
    }
    // The value as a decimal fraction in lowest terms, for messages and tests:
    // "12525/1000" is "501/40".
    std::string Text() const;

private:
    struct TBig;
    // Num / Den with Den > 0, in 128 bits unless FBig is set; a denominator
    // above 2^64 is in lowest terms, and so is a value in FBig.
    __int128 FNum = 0;
    __int128 FDen = 1;
    TBig* FBig = nullptr;   // shared, never changed once made

    // Denominators are kept at most this; a larger one is reduced to lowest
    // terms.
    static constexpr __int128 kReduceAbove = static_cast<__int128>(1) << 64;
    static constexpr __int128 kHalfWord = static_cast<__int128>(1) << 32;
    static constexpr __int128 kExactInDouble = static_cast<__int128>(1) << 53;
    static constexpr __int128 kWholeOver100 = static_cast<__int128>(1) << 100;
    static constexpr __int128 kMinNum = static_cast<__int128>(static_cast<unsigned __int128>(1) << 127);

    TExact(__int128 Num, __int128 Den) : FNum(Num), FDen(Den) {}
    // Fits 64 bits.
    static bool Word(__int128 V) { return V == static_cast<long long>(V); }
    // Num / Den rounded to whole pence, half away from zero, for the
    // denominators of money (whole pounds, pence, a rate's places) and
    // numbers of 64 bits; false for any other.
    static bool PenceOf64(__int128 Num, __int128 Den, long long& Pence) {
        if (!Word(Num)) return false;
        const long long n = static_cast<long long>(Num);
        if (Den == 100) {
            Pence = n;
            return true;
        }
        if (Den == 1) return !__builtin_mul_overflow(n, 100LL, &Pence);
        long long unit;   // Den / 100
        switch (static_cast<long long>(Den)) {
            case 1000: unit = 10; break;
            case 10000: unit = 100; break;
            case 100000: unit = 1000; break;
            case 1000000: unit = 10000; break;
            default: return false;
        }
        const long long q = n / unit, r = n % unit;
        const long long twice = 2 * (r < 0 ? -r : r);
        Pence = twice >= unit ? (n < 0 ? q - 1 : q + 1) : q;
        return true;
    }

    void SetDecimal(double Pounds);
    void SetShortest(double Pounds);
    static TExact FractionOf(__int128 Num, __int128 Den);
    enum class TOp { Add, Multiply, Divide };
    static TExact Large(TOp Op, const TExact& A, const TExact& B);
    static TExact Sum(const TExact& A, const TExact& B);
    static TExact Product(const TExact& A, const TExact& B);
    static TExact Quotient(const TExact& A, const TExact& B);
    static int CompareSlow(const TExact& A, const TExact& B);
    TExact Negated() const;
    int SignSlow() const;
    TPence RoundPenceSlow() const;
    TExact WholePenceSlow() const;
    double ToDoubleSlow() const;
    static void Retain(TBig* Big);
    static void Release(TBig* Big);
    static TExact FromBig(TBig* Value);
};

// The pence of a figure held in pounds: its decimal value rounded to whole
// pence, half away from zero (a figure that holds whole pence gives exactly
// them). Not finite: 0. Past 92 million billion pounds, where no figure of
// the program reaches, the largest pence of that sign.
TPence PenceOf(double Pounds);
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
double AddPence(std::initializer_list<double> Amounts);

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
double ExactSum(std::initializer_list<double> Amounts);
// The same in whole pence, rounded once, half away from zero: Pounds x Rate;
// Pounds x Num / Den (a share: half, a ninth, a percentage of a hundred).
double AtRate(double Pounds, double Rate);
double ShareOf(double Pounds, long long Num, long long Den);
// Pounds x Num / Den exactly, not rounded.
TExact ExactShare(double Pounds, long long Num, long long Den);

}   // namespace rtl
