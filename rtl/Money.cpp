#include "rtl/Money.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include <gmp.h>

namespace rtl {

namespace {

using i128 = __int128;
using u128 = unsigned __int128;

u128 Magnitude(i128 v) { return v < 0 ? -static_cast<u128>(v) : static_cast<u128>(v); }

// One division brings the larger down below the smaller (often to 0: one
// denominator of money divides the other), then Stein's binary algorithm:
// shifts and subtractions.
uint64_t Gcd64(uint64_t a, uint64_t b) {
    if (a > b) std::swap(a, b);
    if (a == 0) return b;
    b %= a;
    if (b == 0) return a;
    const int shift = __builtin_ctzll(a | b);
    a >>= __builtin_ctzll(a);
    do {
        b >>= __builtin_ctzll(b);
        if (a > b) std::swap(a, b);
        b -= a;
    } while (b != 0);
    return a << shift;
}

// Euclid's algorithm in 128 bits until both numbers fit 64, where the binary
// one is far cheaper than a 128-bit division.
u128 Gcd(u128 a, u128 b) {
    while (((a | b) >> 64) != 0) {
        if (b == 0) return a;
        const u128 t = a % b;
        a = b;
        b = t;
    }
    return Gcd64(static_cast<uint64_t>(a), static_cast<uint64_t>(b));
}

// A GMP whole number set from / read back into 128 bits.
void SetI128(mpz_t z, i128 v) {
    const u128 m = Magnitude(v);
    static_assert(sizeof(mp_limb_t) == 8, "64-bit limbs");
    const mp_limb_t limbs[2] = {static_cast<mp_limb_t>(m), static_cast<mp_limb_t>(m >> 64)};
    mpz_import(z, 2, -1, sizeof(mp_limb_t), 0, 0, limbs);
    if (v < 0) mpz_neg(z, z);
}
// Below 2^127 in magnitude (the one value -2^127 is not needed).
bool FitsI128(const mpz_t z) { return mpz_sizeinbase(z, 2) <= 127; }
i128 ToI128(const mpz_t z) {
    const u128 m = (static_cast<u128>(mpz_getlimbn(z, 1)) << 64) | mpz_getlimbn(z, 0);
    return mpz_sgn(z) < 0 ? -static_cast<i128>(m) : static_cast<i128>(m);
}
// Summed from its 32-bit digits, highest first, in long double: within a unit
// or two of its last place; for ratios, never for money. Always worked this
// way, so that a ratio's double does not change with the library.
long double ToLongDouble(const mpz_t z) {
    size_t count = 0;
    std::vector<uint32_t> digits((mpz_sizeinbase(z, 2) + 31) / 32 + 1);
    mpz_export(digits.data(), &count, 1, sizeof(uint32_t), 0, 0, z);
    long double r = 0;
    for (size_t i = 0; i < count; ++i) r = r * 4294967296.0L + digits[i];
    return mpz_sgn(z) < 0 ? -r : r;
}

// a + b, a - b and a x b, false when the result does not fit.
bool Add(i128 a, i128 b, i128& r) { return !__builtin_add_overflow(a, b, &r); }
bool Sub(i128 a, i128 b, i128& r) { return !__builtin_sub_overflow(a, b, &r); }
bool Mul(i128 a, i128 b, i128& r) { return !__builtin_mul_overflow(a, b, &r); }

// Denominators are kept below this; a larger one is reduced to lowest terms.
constexpr i128 kReduceAbove = static_cast<i128>(1) << 64;

// The whole number Pounds x Scale rounds to, half away from zero, as llround
// without its library call (the truncation and the fraction it leaves are
// exact below 2^53); false when Pounds is not that number over Scale, or the
// scaled value is 10^15 or more.
bool DecimalAt(double Pounds, long long Scale, long long& N) {
    const double scaled = Pounds * static_cast<double>(Scale);
    if (!(std::fabs(scaled) < 1e15)) return false;
    N = static_cast<long long>(scaled);
    if (std::fabs(scaled - static_cast<double>(N)) >= 0.5) N += scaled < 0 ? -1 : 1;
    return static_cast<double>(N) / static_cast<double>(Scale) == Pounds;
}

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

// A value past 128 bits, in GMP's rationals, always in lowest terms.
struct TExact::TBig {
    mpq_t Q;

    TBig() { mpq_init(Q); }
    TBig(const TBig& Other) : TBig() { mpq_set(Q, Other.Q); }
    TBig(TBig&& Other) noexcept : TBig() { mpq_swap(Q, Other.Q); }
    TBig& operator=(const TBig&) = delete;
    ~TBig() { mpq_clear(Q); }

    // The value of E in lowest terms: its own, or its 128-bit numbers set
    // into Scratch.
    static const __mpq_struct* Of(const TExact& E, TBig& Scratch) {
        if (E.FBig) return E.FBig->Q;
        SetI128(mpq_numref(Scratch.Q), E.FNum);
        SetI128(mpq_denref(Scratch.Q), E.FDen);
        mpq_canonicalize(Scratch.Q);
        return Scratch.Q;
    }
};

TExact TExact::FromBig(TBig Value) {
    mpq_canonicalize(Value.Q);
    TExact e;
    if (FitsI128(mpq_numref(Value.Q)) && FitsI128(mpq_denref(Value.Q))) {
        e.FNum = ToI128(mpq_numref(Value.Q));
        e.FDen = ToI128(mpq_denref(Value.Q));
        return e;
    }
    e.FBig = std::make_shared<const TBig>(std::move(Value));
    return e;
}

TExact TExact::Fraction(i128 Num, i128 Den) {
    TExact e;
    if (Den > 0 && Den <= kReduceAbove) {
        // The common case: kept as it is.
        e.FNum = Num;
        e.FDen = Den;
        return e;
    }
    if (Den == 0) throw std::domain_error("division by zero");
    if (Den < 0) {
        if (Num == std::numeric_limits<i128>::min() || Den == std::numeric_limits<i128>::min())
        {
            TBig b;
            SetI128(mpq_numref(b.Q), Num);
            SetI128(mpq_denref(b.Q), Den);
            mpz_neg(mpq_numref(b.Q), mpq_numref(b.Q));
            mpz_neg(mpq_denref(b.Q), mpq_denref(b.Q));
            return FromBig(std::move(b));
        }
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
        long long n = 0;
        if (DecimalAt(Pounds, scale, n)) {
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
    TBig b;
    SetI128(mpq_numref(b.Q), digits);
    mpz_t power;
    mpz_init(power);
    mpz_ui_pow_ui(power, 10, static_cast<unsigned long>(scale < 0 ? -scale : scale));
    mpz_mul(scale < 0 ? mpq_denref(b.Q) : mpq_numref(b.Q), scale < 0 ? mpq_denref(b.Q) : mpq_numref(b.Q), power);
    mpz_clear(power);
    *this = FromBig(std::move(b));
}

int TExact::Sign() const {
    if (FBig) return mpq_sgn(FBig->Q);
    return FNum < 0 ? -1 : FNum > 0 ? 1 : 0;
}

TExact TExact::operator-() const {
    if (!FBig && FNum != std::numeric_limits<i128>::min()) {
        // A denominator above kReduceAbove is in lowest terms already.
        TExact e;
        e.FNum = -FNum;
        e.FDen = FDen;
        return e;
    }
    TBig scratch, b;
    mpq_neg(b.Q, TBig::Of(*this, scratch));
    return FromBig(std::move(b));
}

TExact operator+(const TExact& A, const TExact& B) {
    if (!A.FBig && !B.FBig) {
        i128 num, den, x, y;
        if (A.FDen == B.FDen) {
            if (Add(A.FNum, B.FNum, num)) return TExact::Fraction(num, A.FDen);
        } else {
            i128 a, b;
            constexpr i128 kWord = static_cast<i128>(1) << 64;
            if (A.FDen < kWord && B.FDen < kWord) {
                // Both denominators in 64 bits: the processor's own division.
                const uint64_t p = static_cast<uint64_t>(A.FDen), q = static_cast<uint64_t>(B.FDen);
                const uint64_t g = Gcd64(p, q);
                a = q / g;
                b = p / g;
            } else {
                const i128 g = static_cast<i128>(Gcd(static_cast<u128>(A.FDen), static_cast<u128>(B.FDen)));
                a = B.FDen / g;
                b = A.FDen / g;
            }
            if (Mul(A.FNum, a, x) && Mul(B.FNum, b, y) && Add(x, y, num) && Mul(A.FDen, a, den))
                return TExact::Fraction(num, den);
        }
    }
    TExact::TBig sa, sb, r;
    mpq_add(r.Q, TExact::TBig::Of(A, sa), TExact::TBig::Of(B, sb));
    return TExact::FromBig(std::move(r));
}

TExact operator-(const TExact& A, const TExact& B) { return A + (-B); }

TExact operator*(const TExact& A, const TExact& B) {
    if (!A.FBig && !B.FBig) {
        i128 num, den;
        if (Mul(A.FNum, B.FNum, num) && Mul(A.FDen, B.FDen, den)) return TExact::Fraction(num, den);
    }
    TExact::TBig sa, sb, r;
    mpq_mul(r.Q, TExact::TBig::Of(A, sa), TExact::TBig::Of(B, sb));
    return TExact::FromBig(std::move(r));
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
    TExact::TBig sa, sb, r;
    mpq_div(r.Q, TExact::TBig::Of(A, sa), TExact::TBig::Of(B, sb));
    return TExact::FromBig(std::move(r));
}

int Compare(const TExact& A, const TExact& B) {
    if (!A.FBig && !B.FBig) {
        i128 x, y;
        if (A.FDen == B.FDen) return A.FNum < B.FNum ? -1 : A.FNum > B.FNum ? 1 : 0;
        if (Mul(A.FNum, B.FDen, x) && Mul(B.FNum, A.FDen, y)) return x < y ? -1 : x > y ? 1 : 0;
    }
    TExact::TBig sa, sb;
    const int c = mpq_cmp(TExact::TBig::Of(A, sa), TExact::TBig::Of(B, sb));
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

i128 TExact::RoundWhole() const {
    if (!FBig) return RoundQuotient(FNum, FDen);
    mpz_t q, r;
    mpz_inits(q, r, nullptr);
    mpz_tdiv_qr(q, r, mpq_numref(FBig->Q), mpq_denref(FBig->Q));
    // |r| >= Den / 2: the half goes away from zero.
    mpz_abs(r, r);
    mpz_mul_2exp(r, r, 1);
    if (mpz_cmp(r, mpq_denref(FBig->Q)) >= 0) {
        if (mpq_sgn(FBig->Q) < 0)
            mpz_sub_ui(q, q, 1);
        else
            mpz_add_ui(q, q, 1);
    }
    const bool fits = FitsI128(q);
    const i128 whole = fits ? ToI128(q) : 0;
    mpz_clears(q, r, nullptr);
    if (!fits) throw std::overflow_error("amount out of range");
    return whole;
}

i128 TExact::TruncWhole() const {
    if (!FBig) return FNum / FDen;
    mpz_t q;
    mpz_init(q);
    mpz_tdiv_q(q, mpq_numref(FBig->Q), mpq_denref(FBig->Q));
    const bool fits = FitsI128(q);
    const i128 whole = fits ? ToI128(q) : 0;
    mpz_clear(q);
    if (!fits) throw std::overflow_error("amount out of range");
    return whole;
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
    return static_cast<double>(ToLongDouble(mpq_numref(FBig->Q)) / ToLongDouble(mpq_denref(FBig->Q)));
}

std::string TExact::Text() const {
    auto digits = [](const mpz_t v) {
        std::string s(mpz_sizeinbase(v, 10) + 2, '\0');
        mpz_get_str(s.data(), 10, v);
        s.resize(std::char_traits<char>::length(s.c_str()));
        return s;
    };
    TBig scratch;
    if (!FBig && FNum == 0) {
        // Zero keeps the denominator it was made with.
        SetI128(mpq_denref(scratch.Q), FDen);
        return "0/" + digits(mpq_denref(scratch.Q));
    }
    const __mpq_struct* q = TBig::Of(*this, scratch);
    return digits(mpq_numref(q)) + "/" + digits(mpq_denref(q));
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
    // Most amounts hold whole pence: their sum is the sum of the pence over
    // 100, as the exact sum below would find it, with no fraction to add.
    i128 pence = 0;
    bool whole = true;
    for (double a : Amounts) {
        long long n = 0;
        if (!DecimalAt(a, 100, n)) {
            whole = false;
            break;
        }
        pence += n;
    }
    if (whole) return TExact::Fraction(pence, 100).ToDouble();
    TExact sum;
    for (double a : Amounts) sum += TExact(a);
    return sum.ToDouble();
}

TExact ExactShare(double Pounds, long long Num, long long Den) { return TExact(Pounds) * TExact::Fraction(Num, Den); }

double Times(double Pounds, double Rate) { return (TExact(Pounds) * TExact(Rate)).ToDouble(); }

double ShareOf(double Pounds, long long Num, long long Den) { return PoundsOf(ExactShare(Pounds, Num, Den)); }

}   // namespace rtl
