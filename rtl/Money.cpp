#include "rtl/Money.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

namespace rtl {

namespace {

using i128 = __int128;
using u128 = unsigned __int128;

u128 Magnitude(i128 v) { return v < 0 ? -static_cast<u128>(v) : static_cast<u128>(v); }

u128 Gcd(u128 a, u128 b) {
    while (b != 0) {
        const u128 t = a % b;
        a = b;
        b = t;
    }
    return a;
}

// A whole number of any size: a sign and its magnitude in 32-bit limbs, the
// lowest first, with no leading zero limbs (zero has none).
class TBigInt {
public:
    TBigInt() = default;
    explicit TBigInt(i128 v) : FNeg(v < 0) {
        for (u128 m = Magnitude(v); m != 0; m >>= 32) FMag.push_back(static_cast<uint32_t>(m));
    }

    bool IsZero() const { return FMag.empty(); }
    bool Negative() const { return FNeg; }
    int Sign() const { return IsZero() ? 0 : FNeg ? -1 : 1; }

    bool FitsI128() const {
        if (FMag.size() < 4) return true;
        if (FMag.size() > 4) return false;
        // Below 2^127 in magnitude (the one value -2^127 is not needed).
        return (FMag[3] & 0x80000000u) == 0;
    }
    i128 ToI128() const {
        u128 m = 0;
        for (size_t i = FMag.size(); i-- > 0;) m = (m << 32) | FMag[i];
        return FNeg ? -static_cast<i128>(m) : static_cast<i128>(m);
    }
    // Within a unit or two of its last place; for ratios, never for money.
    long double ToLongDouble() const {
        long double r = 0;
        for (size_t i = FMag.size(); i-- > 0;) r = r * 4294967296.0L + FMag[i];
        return FNeg ? -r : r;
    }

    friend TBigInt operator-(TBigInt a) {
        if (!a.IsZero()) a.FNeg = !a.FNeg;
        return a;
    }
    friend TBigInt operator+(const TBigInt& a, const TBigInt& b) {
        if (a.FNeg == b.FNeg) return Signed(AddMag(a.FMag, b.FMag), a.FNeg);
        const int c = CompareMag(a.FMag, b.FMag);
        if (c == 0) return TBigInt();
        return c > 0 ? Signed(SubMag(a.FMag, b.FMag), a.FNeg) : Signed(SubMag(b.FMag, a.FMag), b.FNeg);
    }
    friend TBigInt operator-(const TBigInt& a, const TBigInt& b) { return a + (-b); }
    friend TBigInt operator*(const TBigInt& a, const TBigInt& b) {
        if (a.IsZero() || b.IsZero()) return TBigInt();
        std::vector<uint32_t> r(a.FMag.size() + b.FMag.size(), 0);
        for (size_t i = 0; i < a.FMag.size(); ++i) {
            uint64_t carry = 0;
            for (size_t j = 0; j < b.FMag.size(); ++j) {
                const uint64_t t = static_cast<uint64_t>(a.FMag[i]) * b.FMag[j] + r[i + j] + carry;
                r[i + j] = static_cast<uint32_t>(t);
                carry = t >> 32;
            }
            r[i + b.FMag.size()] = static_cast<uint32_t>(carry);
        }
        return Signed(std::move(r), a.FNeg != b.FNeg);
    }
    // Quotient truncated towards zero and the remainder (of the sign of a).
    static void DivMod(const TBigInt& a, const TBigInt& b, TBigInt& q, TBigInt& r) {
        if (b.IsZero()) throw std::domain_error("division by zero");
        std::vector<uint32_t> quot(a.FMag.size(), 0);
        std::vector<uint32_t> rem;
        for (size_t bit = a.FMag.size() * 32; bit-- > 0;) {
            ShiftLeftOne(rem);
            if ((a.FMag[bit / 32] >> (bit % 32)) & 1u) {
                if (rem.empty()) rem.push_back(0);
                rem[0] |= 1u;
            }
            if (CompareMag(rem, b.FMag) >= 0) {
                rem = SubMag(rem, b.FMag);
                quot[bit / 32] |= 1u << (bit % 32);
            }
        }
        q = Signed(std::move(quot), a.FNeg != b.FNeg);
        r = Signed(std::move(rem), a.FNeg);
    }
    friend int Compare(const TBigInt& a, const TBigInt& b) {
        if (a.Sign() != b.Sign()) return a.Sign() < b.Sign() ? -1 : 1;
        const int c = CompareMag(a.FMag, b.FMag);
        return a.FNeg ? -c : c;
    }
    static TBigInt Gcd(TBigInt a, TBigInt b) {
        a.FNeg = b.FNeg = false;
        while (!b.IsZero()) {
            TBigInt q, r;
            DivMod(a, b, q, r);
            a = std::move(b);
            b = std::move(r);
        }
        return a;
    }
    TBigInt Abs() const {
        TBigInt r = *this;
        r.FNeg = false;
        return r;
    }

private:
    bool FNeg = false;
    std::vector<uint32_t> FMag;

    static TBigInt Signed(std::vector<uint32_t> mag, bool neg) {
        while (!mag.empty() && mag.back() == 0) mag.pop_back();
        TBigInt r;
        r.FMag = std::move(mag);
        r.FNeg = neg && !r.FMag.empty();
        return r;
    }
    static int CompareMag(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
        for (size_t i = a.size(); i-- > 0;)
            if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
        return 0;
    }
    static std::vector<uint32_t> AddMag(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        std::vector<uint32_t> r(std::max(a.size(), b.size()) + 1, 0);
        uint64_t carry = 0;
        for (size_t i = 0; i + 1 < r.size(); ++i) {
            const uint64_t t = carry + (i < a.size() ? a[i] : 0) + (i < b.size() ? b[i] : 0);
            r[i] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
        r.back() = static_cast<uint32_t>(carry);
        return r;
    }
    // a - b, with a >= b.
    static std::vector<uint32_t> SubMag(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        std::vector<uint32_t> r(a.size(), 0);
        int64_t borrow = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            int64_t t = static_cast<int64_t>(a[i]) - (i < b.size() ? b[i] : 0) - borrow;
            borrow = t < 0;
            if (t < 0) t += int64_t{1} << 32;
            r[i] = static_cast<uint32_t>(t);
        }
        while (!r.empty() && r.back() == 0) r.pop_back();
        return r;
    }
    static void ShiftLeftOne(std::vector<uint32_t>& m) {
        uint32_t carry = 0;
        for (uint32_t& limb : m) {
            const uint32_t next = limb >> 31;
            limb = (limb << 1) | carry;
            carry = next;
        }
        if (carry) m.push_back(carry);
    }
};

// a + b, a - b and a x b, false when the result does not fit.
bool Add(i128 a, i128 b, i128& r) { return !__builtin_add_overflow(a, b, &r); }
bool Sub(i128 a, i128 b, i128& r) { return !__builtin_sub_overflow(a, b, &r); }
bool Mul(i128 a, i128 b, i128& r) { return !__builtin_mul_overflow(a, b, &r); }

// Denominators are kept below this; a larger one is reduced to lowest terms.
constexpr i128 kReduceAbove = static_cast<i128>(1) << 64;

// Q rounded to a whole number, half away from zero, from Num / Den, Den > 0.
i128 RoundQuotient(i128 Num, i128 Den) {
    constexpr i128 kLong = std::numeric_limits<long long>::max();
    if (Num <= kLong && Num >= -kLong && Den <= kLong) {
        // The common case, in the processor's own division.
        const long long n = static_cast<long long>(Num), d = static_cast<long long>(Den);
        const long long q = n / d, r = n % d;
        const unsigned long long m =
            r < 0 ? 0ull - static_cast<unsigned long long>(r) : static_cast<unsigned long long>(r);
        if (m >= static_cast<unsigned long long>(d) - m) return n < 0 ? q - 1 : q + 1;
        return q;
    }
    const i128 q = Num / Den, r = Num % Den;
    // |r| >= Den / 2, compared without overflow.
    const u128 twice = Magnitude(r);
    if (twice >= static_cast<u128>(Den) - twice) return Num < 0 ? q - 1 : q + 1;
    return q;
}

}   // namespace

struct TExact::TBig {
    TBigInt Num, Den;   // Den > 0, lowest terms
};

TExact TExact::FromBig(TBig Value) {
    const TBigInt g = TBigInt::Gcd(Value.Num, Value.Den);
    if (!g.IsZero() && Compare(g, TBigInt(1)) != 0) {
        TBigInt q, r;
        TBigInt::DivMod(Value.Num, g, q, r);
        Value.Num = q;
        TBigInt::DivMod(Value.Den, g, q, r);
        Value.Den = q;
    }
    TExact e;
    if (Value.Num.FitsI128() && Value.Den.FitsI128()) {
        e.FNum = Value.Num.ToI128();
        e.FDen = Value.Den.ToI128();
        return e;
    }
    e.FBig = std::make_shared<const TBig>(std::move(Value));
    return e;
}

TExact::TBig TExact::AsBig() const {
    if (FBig) return *FBig;
    return TBig{TBigInt(FNum), TBigInt(FDen)};
}

TExact TExact::Fraction(i128 Num, i128 Den) {
    if (Den == 0) throw std::domain_error("division by zero");
    TExact e;
    if (Den < 0) {
        if (Num == std::numeric_limits<i128>::min() || Den == std::numeric_limits<i128>::min())
            return FromBig(TBig{-TBigInt(Num), -TBigInt(Den)});
        Num = -Num;
        Den = -Den;
    }
    e.FNum = Num;
    e.FDen = Den;
    if (Den > kReduceAbove) {
        const u128 g = Gcd(Magnitude(Num), static_cast<u128>(Den));
        if (g > 1) {
            e.FNum = Num / static_cast<i128>(g);
            e.FDen = Den / static_cast<i128>(g);
        }
    }
    return e;
}

TExact::TExact(double Pounds) {
    if (!std::isfinite(Pounds) || Pounds == 0) return;
    // Most figures hold whole pence, and rates a few places: a value that is
    // the double nearest n / 10^k, n of at most 15 digits, has that decimal
    // as its shortest form (no other of 15 digits is as near).
    for (const long long scale : {100LL, 1000LL, 100000LL}) {
        const double scaled = Pounds * static_cast<double>(scale);
        if (!(std::fabs(scaled) < 1e15)) break;
        const long long n = std::llround(scaled);
        if (static_cast<double>(n) / static_cast<double>(scale) == Pounds) {
            FNum = n;
            FDen = scale;
            return;
        }
    }
    // The shortest form in scientific notation: d.ddde[+-]x.
    char buf[64];
    const char* end = std::to_chars(buf, buf + sizeof buf, Pounds, std::chars_format::scientific).ptr;
    const char* p = buf;
    const bool neg = *p == '-';
    if (neg) ++p;
    i128 digits = 0;
    int places = 0;   // digits after the point
    bool point = false;
    for (; p != end && *p != 'e'; ++p) {
        if (*p == '.') {
            point = true;
            continue;
        }
        digits = digits * 10 + (*p - '0');
        if (point) ++places;
    }
    int exponent = 0;
    if (p != end) std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
    const int scale = exponent - places;   // value = digits x 10^scale
    if (neg) digits = -digits;
    // Up to 17 digits times a power of ten below 10^20: in 128 bits.
    if (scale > -20 && scale < 20) {
        i128 power = 1;
        for (int i = 0; i < (scale < 0 ? -scale : scale); ++i) power *= 10;
        *this = scale < 0 ? Fraction(digits, power) : Whole(digits * power);
        return;
    }
    TBigInt num(digits), den(1);
    const TBigInt ten(10);
    for (int i = 0; i < scale; ++i) num = num * ten;
    for (int i = 0; i > scale; --i) den = den * ten;
    *this = FromBig(TBig{num, den});
}

int TExact::Sign() const {
    if (FBig) return FBig->Num.Sign();
    return FNum < 0 ? -1 : FNum > 0 ? 1 : 0;
}

TExact TExact::operator-() const {
    if (!FBig && FNum != std::numeric_limits<i128>::min()) return Fraction(-FNum, FDen);
    TBig b = AsBig();
    b.Num = -b.Num;
    return FromBig(std::move(b));
}

TExact operator+(const TExact& A, const TExact& B) {
    if (!A.FBig && !B.FBig) {
        i128 num, den, x, y;
        if (A.FDen == B.FDen) {
            if (Add(A.FNum, B.FNum, num)) return TExact::Fraction(num, A.FDen);
        } else {
            const i128 g = static_cast<i128>(Gcd(static_cast<u128>(A.FDen), static_cast<u128>(B.FDen)));
            const i128 a = B.FDen / g, b = A.FDen / g;
            if (Mul(A.FNum, a, x) && Mul(B.FNum, b, y) && Add(x, y, num) && Mul(A.FDen, a, den))
                return TExact::Fraction(num, den);
        }
    }
    const TExact::TBig a = A.AsBig(), b = B.AsBig();
    return TExact::FromBig({a.Num * b.Den + b.Num * a.Den, a.Den * b.Den});
}

TExact operator-(const TExact& A, const TExact& B) { return A + (-B); }

TExact operator*(const TExact& A, const TExact& B) {
    if (!A.FBig && !B.FBig) {
        i128 num, den;
        if (Mul(A.FNum, B.FNum, num) && Mul(A.FDen, B.FDen, den)) return TExact::Fraction(num, den);
    }
    const TExact::TBig a = A.AsBig(), b = B.AsBig();
    return TExact::FromBig({a.Num * b.Num, a.Den * b.Den});
}

TExact operator/(const TExact& A, const TExact& B) {
    if (B.Sign() == 0) throw std::domain_error("division by zero");
    if (!A.FBig && !B.FBig) {
        i128 num, den;
        if (Mul(A.FNum, B.FDen, num) && Mul(A.FDen, B.FNum, den)) {
            if (den > 0) return TExact::Fraction(num, den);
            i128 n, d;
            if (Sub(0, num, n) && Sub(0, den, d)) return TExact::Fraction(n, d);
        }
    }
    const TExact::TBig a = A.AsBig(), b = B.AsBig();
    TBigInt num = a.Num * b.Den, den = a.Den * b.Num;
    if (den.Negative()) {
        num = -num;
        den = -den;
    }
    return TExact::FromBig({num, den});
}

int Compare(const TExact& A, const TExact& B) {
    if (!A.FBig && !B.FBig) {
        i128 x, y;
        if (A.FDen == B.FDen) return A.FNum < B.FNum ? -1 : A.FNum > B.FNum ? 1 : 0;
        if (Mul(A.FNum, B.FDen, x) && Mul(B.FNum, A.FDen, y)) return x < y ? -1 : x > y ? 1 : 0;
    }
    const TExact::TBig a = A.AsBig(), b = B.AsBig();
    return Compare(a.Num * b.Den, b.Num * a.Den);
}

i128 TExact::RoundWhole() const {
    if (!FBig) return RoundQuotient(FNum, FDen);
    TBigInt q, r;
    TBigInt::DivMod(FBig->Num, FBig->Den, q, r);
    // |r| >= Den / 2: the half goes away from zero.
    if (Compare(r.Abs() * TBigInt(2), FBig->Den) >= 0) q = q + TBigInt(FBig->Num.Negative() ? -1 : 1);
    if (!q.FitsI128()) throw std::overflow_error("amount out of range");
    return q.ToI128();
}

i128 TExact::TruncWhole() const {
    if (!FBig) return FNum / FDen;
    TBigInt q, r;
    TBigInt::DivMod(FBig->Num, FBig->Den, q, r);
    if (!q.FitsI128()) throw std::overflow_error("amount out of range");
    return q.ToI128();
}

TPence TExact::RoundPence() const {
    const i128 pence = (*this * TExact(100)).RoundWhole();
    if (pence > std::numeric_limits<TPence>::max() || pence < std::numeric_limits<TPence>::min())
        throw std::overflow_error("amount out of range");
    return static_cast<TPence>(pence);
}

double TExact::ToDouble() const {
    // Both exact as doubles: one division, correctly rounded, gives the
    // double nearest the value.
    constexpr i128 kExactInDouble = static_cast<i128>(1) << 53;
    if (!FBig && FNum < kExactInDouble && FNum > -kExactInDouble && FDen < kExactInDouble)
        return static_cast<double>(FNum) / static_cast<double>(FDen);
    if (!FBig) return static_cast<double>(static_cast<long double>(FNum) / static_cast<long double>(FDen));
    return static_cast<double>(FBig->Num.ToLongDouble() / FBig->Den.ToLongDouble());
}

std::string TExact::Text() const {
    auto digits = [](TBigInt v) {
        if (v.IsZero()) return std::string("0");
        const bool neg = v.Negative();
        v = v.Abs();
        std::string s;
        const TBigInt ten(10);
        while (!v.IsZero()) {
            TBigInt q, r;
            TBigInt::DivMod(v, ten, q, r);
            s += static_cast<char>('0' + (r.IsZero() ? 0 : static_cast<int>(r.ToI128())));
            v = q;
        }
        if (neg) s += '-';
        return std::string(s.rbegin(), s.rend());
    };
    TBig b = AsBig();
    const TBigInt g = TBigInt::Gcd(b.Num, b.Den);
    if (!b.Num.IsZero()) {
        TBigInt q, r;
        TBigInt::DivMod(b.Num, g, q, r);
        b.Num = q;
        TBigInt::DivMod(b.Den, g, q, r);
        b.Den = q;
    }
    return digits(b.Num) + "/" + digits(b.Den);
}

TPence PenceOf(double Pounds) {
    if (!std::isfinite(Pounds)) return 0;
    // Most figures lie far from a half penny: there the pence of the scaled
    // value are those of the decimal form, binary error being far below the
    // distance. Only one near a half (or a very large one) is worked exactly.
    const double a = std::fabs(Pounds) * 100;
    if (a < 1e12) {
        const double whole = std::trunc(a);
        const double fraction = a - whole;
        if (fraction < 0.49 || fraction > 0.51) {
            const TPence pence = static_cast<TPence>(whole) + (fraction > 0.5 ? 1 : 0);
            return Pounds < 0 ? -pence : pence;
        }
    }
    return TExact(Pounds).RoundPence();
}

double PoundsOf(TPence Pence) { return Pence == 0 ? 0.0 : static_cast<double>(Pence) / 100; }

double AtRate(double Pounds, double Rate) { return PoundsOf(TExact(Pounds) * TExact(Rate)); }

double GrossedUp(double Pounds, double Fraction) {
    if (Fraction == 0) return 0;
    return (TExact(Pounds) / TExact(Fraction)).ToDouble();
}

double ExactSum(std::initializer_list<double> Amounts) {
    TExact sum;
    for (double a : Amounts) sum += TExact(a);
    return sum.ToDouble();
}

TExact ExactShare(double Pounds, long long Num, long long Den) { return TExact(Pounds) * TExact::Fraction(Num, Den); }

double Times(double Pounds, double Rate) { return (TExact(Pounds) * TExact(Rate)).ToDouble(); }

double ShareOf(double Pounds, long long Num, long long Den) { return PoundsOf(ExactShare(Pounds, Num, Den)); }

}   // namespace rtl
