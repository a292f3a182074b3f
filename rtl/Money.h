// Money worked exactly: whole pence, exact fractions, and the one rounding of
// a figure to whole pence, half away from zero.
//
// A figure of the return or of the engine is held as a double in pounds, and
// the value it stands for is its shortest round-trip decimal form (10.02, not
// the binary 10.0199999999999995737..). A figure made from others by a rate,
// a gross-up, a share or a ratio is worked here from those decimal values in
// whole numbers, then rounded once: so a true half penny rounds up and a value
// truly below a half never does, at any size of figure, whatever binary
// arithmetic would have made of either.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

namespace rtl {

// An amount in whole pence.
using TPence = long long;

// An exact rational number. Whole numbers up to 128 bits carry it; a value
// that outgrows them (a ratio of sums of fractions with many different
// denominators) is carried in numbers of any size, so nothing ever overflows.
class TExact {
public:
    TExact() = default;
    TExact(int Whole) : FNum(Whole) {}   // NOLINT: implicit, as a figure's 0
    // The decimal a figure in pounds stands for: its shortest round-trip form
    // (0.22 is 22/100, 12.525 is 12525/1000). Not finite: 0.
    explicit TExact(double Pounds);
    // Num / Den; Den must not be 0 (std::domain_error).
    static TExact Fraction(__int128 Num, __int128 Den);
    static TExact Whole(__int128 Value) { return Fraction(Value, 1); }
    static TExact Pence(TPence Pence) { return Fraction(Pence, 100); }

    friend TExact operator+(const TExact& A, const TExact& B);
    friend TExact operator-(const TExact& A, const TExact& B);
    friend TExact operator*(const TExact& A, const TExact& B);
    // Division by 0 raises std::domain_error.
    friend TExact operator/(const TExact& A, const TExact& B);
    TExact operator-() const;
    TExact& operator+=(const TExact& B) { return *this = *this + B; }
    TExact& operator-=(const TExact& B) { return *this = *this - B; }

    friend int Compare(const TExact& A, const TExact& B);
    friend bool operator==(const TExact& A, const TExact& B) { return Compare(A, B) == 0; }
    friend bool operator<(const TExact& A, const TExact& B) { return Compare(A, B) < 0; }
    friend bool operator>(const TExact& A, const TExact& B) { return Compare(A, B) > 0; }
    friend bool operator<=(const TExact& A, const TExact& B) { return Compare(A, B) <= 0; }
    friend bool operator>=(const TExact& A, const TExact& B) { return Compare(A, B) >= 0; }
    int Sign() const;

    // The value in pounds rounded to whole pence, half away from zero.
    TPence RoundPence() const;
    // The value rounded to a whole number, half away from zero; and with its
    // fraction dropped (towards zero).
    __int128 RoundWhole() const;
    __int128 TruncWhole() const;
    // The double nearest the value: its shortest form is the value for a
    // decimal of up to 15 digits (a working figure of half pence, a tax at a
    // rate before it is rounded); for a ratio, nearest within a unit of its
    // last place when its numbers pass 2^53.
    double ToDouble() const;
    // The value as a decimal fraction in lowest terms, for messages and tests:
    // "12525/1000" is "501/40".
    std::string Text() const;

private:
    struct TBig;
    // Num / Den with Den > 0, in 128 bits unless Big is set; a denominator
    // above 2^64 is in lowest terms, and so is a Big value.
    __int128 FNum = 0;
    __int128 FDen = 1;
    std::shared_ptr<const TBig> FBig;

    static TExact FromBig(TBig Value);
};

// The pence of a figure held in pounds: its decimal value rounded to whole
// pence, half away from zero (a figure that holds whole pence gives exactly
// them). Not finite: 0.
TPence PenceOf(double Pounds);
// Pence in pounds: the double nearest Pence / 100, whose shortest form is
// the pence written with two places.
double PoundsOf(TPence Pence);
// An exact value in pounds rounded to whole pence, as a figure in pounds.
inline double PoundsOf(const TExact& Value) { return PoundsOf(Value.RoundPence()); }

// Figures worked from figures in pounds, each exact, given as the double
// nearest the exact value: its shortest form is that value whenever it is a
// decimal of up to 15 digits (a tax at a rate before the line that shows it
// rounds it, half of an amount), and a fraction such as a ninth is within a
// unit of its last place, far from any half penny. Pounds x Rate (a rate of
// the rate table: 0.22, 0.875); Pounds / Fraction (a gross-up: interest
// after tax / 0.8, a dividend / 0.9); the sum of Amounts (a figure taken off
// passed negative).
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
