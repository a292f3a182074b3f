#include "rtl/Money.h"

#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>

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

// a + b, a - b and a x b, false when the result does not fit.
bool Add(i128 a, i128 b, i128& r) { return !__builtin_add_overflow(a, b, &r); }
bool Sub(i128 a, i128 b, i128& r) { return !__builtin_sub_overflow(a, b, &r); }
bool Mul(i128 a, i128 b, i128& r) { return !__builtin_mul_overflow(a, b, &r); }

// The whole number Pounds x Scale rounds to, half away from zero; false when
// Pounds is not that number over Scale, or the scaled value is 10^15 or more
// (where a decimal of 15 digits no longer has a double of its own).
bool DecimalAt(double Pounds, long long Scale, long long& N) {
    const double scaled = Pounds * static_cast<double>(Scale);
    if (!(std::fabs(scaled) < 1e15)) return false;
    N = static_cast<long long>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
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

// The double nearest Bits x 2^-Scale, ties to even, where Bits has 55 or 56
// bits and Sticky tells that something below them was dropped: every step
// exact. Past 2^-1022 fewer bits are kept (a subnormal); far below, none.
double RoundBits(bool Negative, uint64_t Bits, bool Sticky, long Scale) {
    const int width = 64 - __builtin_clzll(Bits);
    const long lead = width - 1 - Scale;   // the leading bit is 2^lead
    if (lead < -1076) return Negative ? -0.0 : 0.0;
    int keep = 53;
    if (lead < -1022) keep = static_cast<int>(53 - (-1022 - lead));
    const int drop = width - keep;   // at least 2
    const uint64_t half = 1ull << (drop - 1);
    const uint64_t low = Bits & ((half << 1) - 1);
    uint64_t m = Bits >> drop;
    if (low > half || (low == half && (Sticky || (m & 1)))) ++m;
    const double v = std::ldexp(static_cast<double>(m), static_cast<int>(drop - Scale));
    return Negative ? -v : v;
}

int BitLength(u128 v) {
    const uint64_t high = static_cast<uint64_t>(v >> 64);
    if (high) return 128 - __builtin_clzll(high);
    const uint64_t low = static_cast<uint64_t>(v);
    return low ? 64 - __builtin_clzll(low) : 0;
}

// The double nearest Num / Den, Den > 0: the quotient scaled to 55 or 56
// bits in 128-bit division when it fits there (Den of up to 73 bits), else
// false.
bool NearestDouble(i128 Num, i128 Den, double& Out) {
    if (Num == 0) {
        Out = 0;
        return true;
    }
    u128 a = Magnitude(Num), d = static_cast<u128>(Den);
    // a / d lies in [2^(e-1), 2^(e+1)); scaled by 2^k it has 55 or 56 bits.
    const long e = BitLength(a) - BitLength(d);
    const long k = 55 - e;
    if (k >= 0) {
        if (BitLength(a) + k > 127) return false;
        a <<= k;
    } else {
        d <<= -k;
    }
    const u128 q = a / d;
    Out = RoundBits(Num < 0, static_cast<uint64_t>(q), a % d != 0, k);
    return true;
}

// The same for numbers of any size.
double NearestDouble(const mpz_t Num, const mpz_t Den) {
    const int sign = mpz_sgn(Num);
    if (sign == 0) return 0.0;
    mpz_t a, d, q, r;
    mpz_inits(a, d, q, r, nullptr);
    mpz_abs(a, Num);
    mpz_set(d, Den);
    const long e = static_cast<long>(mpz_sizeinbase(a, 2)) - static_cast<long>(mpz_sizeinbase(d, 2));
    const long k = 55 - e;
    if (k >= 0)
        mpz_mul_2exp(a, a, static_cast<mp_bitcnt_t>(k));
    else
        mpz_mul_2exp(d, d, static_cast<mp_bitcnt_t>(-k));
    mpz_tdiv_qr(q, r, a, d);
    const bool sticky = mpz_sgn(r) != 0;
    const uint64_t bits = mpz_get_ui(q);   // below 2^56
    mpz_clears(a, d, q, r, nullptr);
    return RoundBits(sign < 0, bits, sticky, k);
}

}   // namespace

// A value past 128 bits, in GMP's rationals, always in lowest terms; shared
// by the copies of the value that holds it.
struct TExact::TBig {
    mpq_t Q;
    std::atomic<long> Count{1};

    TBig() { mpq_init(Q); }
    TBig(const TBig&) = delete;
    TBig& operator=(const TBig&) = delete;
    ~TBig() { mpq_clear(Q); }
};

void TExact::Retain(TBig* Big) { Big->Count.fetch_add(1, std::memory_order_relaxed); }

void TExact::Release(TBig* Big) {
    if (Big->Count.fetch_sub(1, std::memory_order_acq_rel) == 1) delete Big;
}

namespace {

// A GMP rational of E's value, in lowest terms, that the caller clears.
struct TQ {
    mpq_t Q;
    TQ() { mpq_init(Q); }
    ~TQ() { mpq_clear(Q); }
    TQ(const TQ&) = delete;
    TQ& operator=(const TQ&) = delete;
};

}   // namespace

// Takes Value's rational to lowest terms and back into 128 bits when it fits.
TExact TExact::FromBig(TBig* Value) {
    mpq_canonicalize(Value->Q);
    if (FitsI128(mpq_numref(Value->Q)) && FitsI128(mpq_denref(Value->Q))) {
        TExact e(ToI128(mpq_numref(Value->Q)), ToI128(mpq_denref(Value->Q)));
        delete Value;
        return e;
    }
    TExact e;
    e.FBig = Value;
    return e;
}

namespace {

// E's value set into Q.
template <class E>
void SetQ(mpq_t Q, const E& Num, const E& Den) {
    SetI128(mpq_numref(Q), Num);
    SetI128(mpq_denref(Q), Den);
    mpq_canonicalize(Q);
}

}   // namespace

TExact TExact::FractionOf(i128 Num, i128 Den) {
    if (Den == 0) throw std::domain_error("division by zero");
    if (Den < 0) {
        if (Num == kMinNum || Den == kMinNum) {
            TBig* b = new TBig;
            SetI128(mpq_numref(b->Q), Num);
            SetI128(mpq_denref(b->Q), Den);
            mpz_neg(mpq_numref(b->Q), mpq_numref(b->Q));
            mpz_neg(mpq_denref(b->Q), mpq_denref(b->Q));
            return FromBig(b);
        }
        Num = -Num;
        Den = -Den;
    }
    if (Den > kReduceAbove) {
        const u128 g = Gcd(Magnitude(Num), static_cast<u128>(Den));
        if (g > 1) {
            Num /= static_cast<i128>(g);
            Den /= static_cast<i128>(g);
        }
    }
    return TExact(Num, Den);
}

void TExact::SetDecimal(double Pounds) {
    FNum = 0;
    FDen = 1;
    if (!std::isfinite(Pounds) || Pounds == 0) return;
    // Rates and working figures hold a few places.
    for (const long long scale : {1000LL, 100000LL}) {
        long long n = 0;
        if (DecimalAt(Pounds, scale, n)) {
            FNum = n;
            FDen = scale;
            return;
        }
    }
    // A figure that is no short decimal (a gross-up by 0.9, a ratio) is
    // mostly read again and again as the engine adds it up: the last ones
    // read are kept, by their bits.
    struct TKept {
        uint64_t Bits = 0;
        i128 Num = 0, Den = 1;
    };
    static thread_local TKept kept[64];
    const uint64_t bits = std::bit_cast<uint64_t>(Pounds);
    TKept& slot = kept[(bits ^ (bits >> 29) ^ (bits >> 47)) & 63];
    if (slot.Bits == bits) {
        FNum = slot.Num;
        FDen = slot.Den;
        return;
    }
    SetShortest(Pounds);
    if (!FBig) {
        slot.Bits = bits;
        slot.Num = FNum;
        slot.Den = FDen;
    }
}

void TExact::SetShortest(double Pounds) {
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
    TBig* b = new TBig;
    SetI128(mpq_numref(b->Q), digits);
    mpz_t power;
    mpz_init(power);
    mpz_ui_pow_ui(power, 10, static_cast<unsigned long>(scale < 0 ? -scale : scale));
    mpz_ptr target = scale < 0 ? mpq_denref(b->Q) : mpq_numref(b->Q);
    mpz_mul(target, target, power);
    mpz_clear(power);
    *this = FromBig(b);
}

int TExact::SignSlow() const { return mpq_sgn(FBig->Q); }

TExact TExact::Negated() const {
    TBig* b = new TBig;
    if (FBig)
        mpq_neg(b->Q, FBig->Q);
    else {
        SetQ(b->Q, FNum, FDen);
        mpq_neg(b->Q, b->Q);
    }
    return FromBig(b);
}

namespace {

// A's value as a GMP rational: its own, or its 128-bit numbers set into
// Scratch.
template <class E, class B>
const __mpq_struct* QOf(const E& Num, const E& Den, const B* Big, TQ& Scratch) {
    if (Big) return Big->Q;
    SetQ(Scratch.Q, Num, Den);
    return Scratch.Q;
}

}   // namespace

// A op B in GMP's rationals, for values past 128 bits.
TExact TExact::Large(TOp Op, const TExact& A, const TExact& B) {
    TQ sa, sb;
    TBig* r = new TBig;
    const __mpq_struct *a = QOf(A.FNum, A.FDen, A.FBig, sa), *b = QOf(B.FNum, B.FDen, B.FBig, sb);
    switch (Op) {
        case TOp::Add: mpq_add(r->Q, a, b); break;
        case TOp::Multiply: mpq_mul(r->Q, a, b); break;
        case TOp::Divide: mpq_div(r->Q, a, b); break;
    }
    return FromBig(r);
}

TExact TExact::Sum(const TExact& A, const TExact& B) {
    if (!A.FBig && !B.FBig) {
        if (A.FNum == 0) return B;
        if (B.FNum == 0) return A;
        if (A.FDen != B.FDen && Word(A.FDen) && Word(B.FDen)) {
            // Over the least common denominator, found in the processor's
            // own division; numbers of 64 bits need no checks.
            const uint64_t p = static_cast<uint64_t>(A.FDen), q = static_cast<uint64_t>(B.FDen);
            long long a, b;
            if (p < q && q % p == 0) {
                // One denominator of money divides the other (100 and 10,000).
                a = static_cast<long long>(q / p);
                b = 1;
            } else if (q < p && p % q == 0) {
                a = 1;
                b = static_cast<long long>(p / q);
            } else {
                const uint64_t g = Gcd64(p, q);
                a = static_cast<long long>(q / g);
                b = static_cast<long long>(p / g);
            }
            if (Word(A.FNum) && Word(B.FNum)) return Fraction(A.FNum * a + B.FNum * b, A.FDen * a);
            i128 x, y, num;
            if (Mul(A.FNum, a, x) && Mul(B.FNum, b, y) && Add(x, y, num)) return Fraction(num, A.FDen * a);
        } else if (A.FDen != B.FDen) {
            const i128 g = static_cast<i128>(Gcd(static_cast<u128>(A.FDen), static_cast<u128>(B.FDen)));
            const i128 a = B.FDen / g, b = A.FDen / g;
            i128 x, y, num, den;
            if (Mul(A.FNum, a, x) && Mul(B.FNum, b, y) && Add(x, y, num) && Mul(A.FDen, a, den))
                return Fraction(num, den);
        }
        // Equal denominators whose numbers overflow take the road below.
    }
    return Large(TOp::Add, A, B);
}

TExact TExact::Product(const TExact& A, const TExact& B) {
    if (!A.FBig && !B.FBig) {
        i128 num, den;
        if (Mul(A.FNum, B.FNum, num) && Mul(A.FDen, B.FDen, den)) return Fraction(num, den);
    }
    return Large(TOp::Multiply, A, B);
}

TExact TExact::Quotient(const TExact& A, const TExact& B) {
    if (B.Sign() == 0) throw std::domain_error("division by zero");
    if (!A.FBig && !B.FBig) {
        i128 num, den;
        if (Mul(A.FNum, B.FDen, num) && Mul(A.FDen, B.FNum, den) &&
            (den > 0 || (Sub(0, num, num) && Sub(0, den, den)))) {
            // A ratio is kept in lowest terms, so that the figures worked
            // from it keep small numbers.
            if (den > (static_cast<i128>(1) << 32)) {
                const u128 g = Gcd(Magnitude(num), static_cast<u128>(den));
                if (g > 1) {
                    num /= static_cast<i128>(g);
                    den /= static_cast<i128>(g);
                }
            }
            return Fraction(num, den);
        }
    }
    return Large(TOp::Divide, A, B);
}

int TExact::CompareSlow(const TExact& A, const TExact& B) {
    if (!A.FBig && !B.FBig) {
        i128 x, y;
        if (Mul(A.FNum, B.FDen, x) && Mul(B.FNum, A.FDen, y)) return x < y ? -1 : x > y ? 1 : 0;
    }
    TQ sa, sb;
    const int c = mpq_cmp(QOf(A.FNum, A.FDen, A.FBig, sa), QOf(B.FNum, B.FDen, B.FBig, sb));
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

TPence TExact::RoundPenceSlow() const {
    const i128 pence = (*this * TExact(100)).RoundWhole();
    if (pence > std::numeric_limits<TPence>::max() || pence < std::numeric_limits<TPence>::min())
        throw std::overflow_error("amount out of range");
    return static_cast<TPence>(pence);
}

TExact TExact::WholePenceSlow() const {
    if (!FBig) {
        i128 scaled;
        if (Mul(FNum, 100, scaled)) return Fraction(RoundQuotient(scaled, FDen), 100);
    }
    TQ v;
    const __mpq_struct* q = QOf(FNum, FDen, FBig, v);
    mpz_t whole, rest;
    mpz_inits(whole, rest, nullptr);
    mpz_mul_ui(whole, mpq_numref(q), 100);
    mpz_tdiv_qr(whole, rest, whole, mpq_denref(q));
    // |rest| >= Den / 2: the half goes away from zero.
    mpz_abs(rest, rest);
    mpz_mul_2exp(rest, rest, 1);
    if (mpz_cmp(rest, mpq_denref(q)) >= 0) {
        if (mpq_sgn(q) < 0)
            mpz_sub_ui(whole, whole, 1);
        else
            mpz_add_ui(whole, whole, 1);
    }
    TBig* b = new TBig;
    mpz_set(mpq_numref(b->Q), whole);
    mpz_set_ui(mpq_denref(b->Q), 100);
    mpz_clears(whole, rest, nullptr);
    return FromBig(b);
}

double TExact::ToDoubleSlow() const {
    if (!FBig) {
        double v;
        if (NearestDouble(FNum, FDen, v)) return v;
        TQ q;
        SetQ(q.Q, FNum, FDen);
        return NearestDouble(mpq_numref(q.Q), mpq_denref(q.Q));
    }
    return NearestDouble(mpq_numref(FBig->Q), mpq_denref(FBig->Q));
}

std::string TExact::Text() const {
    auto digits = [](const mpz_t v) {
        std::string s(mpz_sizeinbase(v, 10) + 2, '\0');
        mpz_get_str(s.data(), 10, v);
        s.resize(std::char_traits<char>::length(s.c_str()));
        return s;
    };
    TQ scratch;
    if (!FBig && FNum == 0) {
        // Zero keeps the denominator it was made with.
        SetI128(mpq_denref(scratch.Q), FDen);
        return "0/" + digits(mpq_denref(scratch.Q));
    }
    const __mpq_struct* q = QOf(FNum, FDen, FBig, scratch);
    return digits(mpq_numref(q)) + "/" + digits(mpq_denref(q));
}

// ---------------------------------------------------------------- figures

TPence PenceOf(double Pounds) {
    // Most figures hold whole pence, or lie far from a half penny: there the
    // pence of the scaled value are those of the decimal form, binary error
    // being far below the distance. Only one near a half (or a very large
    // one) is worked exactly.
    const double scaled = Pounds * 100;
    if (scaled < 1e12 && scaled > -1e12) {
        const double a = std::fabs(scaled);
        const TPence whole = static_cast<TPence>(a);
        const double fraction = a - static_cast<double>(whole);
        if (fraction < 0.49 || fraction > 0.51) {
            const TPence pence = whole + (fraction > 0.5 ? 1 : 0);
            return Pounds < 0 ? -pence : pence;
        }
    }
    if (!std::isfinite(Pounds)) return 0;
    // Past 92 million billion pounds the pence do not fit.
    constexpr double kPenceLimit = 9.2e16;
    if (Pounds >= kPenceLimit) return std::numeric_limits<TPence>::max();
    if (Pounds <= -kPenceLimit) return std::numeric_limits<TPence>::min();
    return TExact(Pounds).RoundPence();
}

double RoundPence(double Pounds) {
    // At 10^15 pounds and more a double's shortest form has at most one
    // place: it holds whole pence.
    if (!(Pounds < 1e15 && Pounds > -1e15)) return std::isfinite(Pounds) ? Pounds : 0;
    return PoundsOf(PenceOf(Pounds));
}

double AddPence(std::initializer_list<double> Amounts) {
    TPence total = 0;
    bool fits = true;
    for (double a : Amounts)
        fits = fits && !(a >= 9e16 || a <= -9e16) && !__builtin_add_overflow(total, PenceOf(a), &total);
    if (fits) return PoundsOf(total);
    // Past 92 million billion pounds: the figures are whole pence already.
    TExact sum;
    for (double a : Amounts) sum += TExact(RoundPence(a));
    return sum.ToDouble();
}

double AtRate(double Pounds, double Rate) { return PoundsOf(TExact(Pounds) * TExact(Rate)); }

double GrossedUp(double Pounds, double Fraction) {
    if (Fraction == 0) return 0;
    return (TExact(Pounds) / TExact(Fraction)).ToDouble();
}

double ExactSum(std::initializer_list<double> Amounts) {
    // Most amounts hold whole pence: their sum is the sum of the pence over
    // 100, as the exact sum below would find it, with no fraction to add.
    long long pence = 0;
    bool whole = true;
    for (double a : Amounts) {
        const double scaled = a * 100;
        if (!(scaled < 1e15 && scaled > -1e15)) {
            whole = false;
            break;
        }
        const long long n = static_cast<long long>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
        if (static_cast<double>(n) / 100 != a || __builtin_add_overflow(pence, n, &pence)) {
            whole = false;
            break;
        }
    }
    if (whole) return PoundsOf(pence);
    TExact sum;
    for (double a : Amounts) sum += TExact(a);
    return sum.ToDouble();
}

TExact ExactShare(double Pounds, long long Num, long long Den) { return TExact(Pounds) * TExact::Fraction(Num, Den); }

double Times(double Pounds, double Rate) { return (TExact(Pounds) * TExact(Rate)).ToDouble(); }

double ShareOf(double Pounds, long long Num, long long Den) { return PoundsOf(ExactShare(Pounds, Num, Den)); }

}   // namespace rtl
