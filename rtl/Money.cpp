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

// One division brings the larger down below the smaller; then, for numbers
// of 32 bits (a fraction of a unit of an amount at a rate or a gross-up),
// Euclid's algorithm in the processor's 32-bit division, a few steps; for
// larger ones Stein's binary algorithm: shifts and subtractions.
uint64_t Gcd64(uint64_t a, uint64_t b) {
    if (a > b) std::swap(a, b);
    if (a == 0) return b;
    b %= a;
    if (b == 0) return a;
    if (a <= UINT32_MAX) {
        uint32_t x = static_cast<uint32_t>(a), y = static_cast<uint32_t>(b);
        while (y != 0) {
            const uint32_t t = x % y;
            x = y;
            y = t;
        }
        return x;
    }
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

bool Word(i128 v) { return v == static_cast<long long>(v); }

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

// a x b, false when the result does not fit.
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
    // A normal result is m times a power of two, exactly: one multiplication
    // by that power made from its bits.
    const long e = drop - Scale;
    double v;
    if (lead >= -1022 && lead < 1023 && e >= -1022 && e <= 1023)
        v = static_cast<double>(m) * std::bit_cast<double>(static_cast<uint64_t>(1023 + e) << 52);
    else
        v = std::ldexp(static_cast<double>(m), static_cast<int>(e));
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

// A GMP rational that the holder clears.
struct TQ {
    mpq_t Q;
    TQ() { mpq_init(Q); }
    ~TQ() { mpq_clear(Q); }
    TQ(const TQ&) = delete;
    TQ& operator=(const TQ&) = delete;
};

}   // namespace

// A value past the 64-bit form, in GMP's rationals, always in lowest terms;
// shared by the copies of the value that holds it.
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

// The slow roads: a value as a fraction of units, and back.
struct TExactRoads {
    using TBig = TExact::TBig;

    // A value of the 64-bit form as Num / Den pounds: (Units x Over + Rest) /
    // (Over x 10^5), both in 128 bits.
    static i128 Num(const TFastExact& E) { return static_cast<i128>(E.FUnits) * E.FOver + E.FRest; }
    static i128 Den(const TFastExact& E) { return static_cast<i128>(E.FOver) * TFastExact::kUnit; }

    // Units + Rest / Over (0 <= Rest < Over) in the 64-bit form, the
    // fraction in lowest terms, when its denominator then fits 64 bits.
    static bool OfFraction(long long Units, i128 Rest, i128 Over, TFastExact& Out) {
        if (Rest == 0) {
            Out = TFastExact::Units(Units);
            return true;
        }
        if (Word(Over)) {
            const long long g = static_cast<long long>(Gcd64(static_cast<uint64_t>(Rest), static_cast<uint64_t>(Over)));
            Out = TFastExact(Units, static_cast<long long>(Rest) / g, static_cast<long long>(Over) / g);
            return true;
        }
        const i128 g = static_cast<i128>(Gcd(static_cast<u128>(Rest), static_cast<u128>(Over)));
        if (!Word(Over / g)) return false;
        Out = TFastExact(Units, static_cast<long long>(Rest / g), static_cast<long long>(Over / g));
        return true;
    }

    // N / Q units (Q > 0) in the 64-bit form, when its units and the
    // denominator of its fraction fit 64 bits.
    static bool OfUnits(i128 N, i128 Q, TFastExact& Out) {
        if (Word(N) && Word(Q)) {
            // In the processor's own division.
            const long long n = static_cast<long long>(N), q = static_cast<long long>(Q);
            long long u = n / q, rest = n % q;
            if (rest < 0) {
                --u;
                rest += q;
            }
            return OfFraction(u, rest, q, Out);
        }
        i128 u = N / Q, rest = N % Q;
        if (rest < 0) {
            --u;
            rest += Q;
        }
        return Word(u) && OfFraction(static_cast<long long>(u), rest, Q, Out);
    }

    // Takes Value's rational to lowest terms and into the 64-bit form when
    // it fits there.
    static TExact FromBig(TBig* Value) {
        mpq_canonicalize(Value->Q);
        TFastExact e;
        if (OfRational(Value->Q, e)) {
            delete Value;
            return e;
        }
        TExact big;
        big.FBig = Value;
        return big;
    }

    // Q (in lowest terms) in the 64-bit form, when it fits there: its units
    // and the denominator of the fraction of a unit left.
    static bool OfRational(const mpq_t Q, TFastExact& Out) {
        if (FitsI128(mpq_numref(Q)) && FitsI128(mpq_denref(Q))) {
            i128 units;
            if (Mul(ToI128(mpq_numref(Q)), TFastExact::kUnit, units)) return OfUnits(units, ToI128(mpq_denref(Q)), Out);
        }
        if (mpz_sizeinbase(mpq_denref(Q), 2) > 80) return false;   // no fraction of a unit of 64 bits
        mpz_t n, u, rest;
        mpz_inits(n, u, rest, nullptr);
        mpz_mul_ui(n, mpq_numref(Q), static_cast<unsigned long>(TFastExact::kUnit));
        mpz_fdiv_qr(u, rest, n, mpq_denref(Q));
        bool held = mpz_fits_slong_p(u) && FitsI128(rest);
        if (held) held = OfFraction(mpz_get_si(u), ToI128(rest), ToI128(mpq_denref(Q)), Out);
        mpz_clears(n, u, rest, nullptr);
        return held;
    }

    // Num / Den pounds, Den > 0, as it is held.
    static TExact Of(i128 Num, i128 Den) {
        TFastExact e;
        i128 units;
        if (Mul(Num, TFastExact::kUnit, units) && OfUnits(units, Den, e)) return e;
        TBig* b = new TBig;
        SetI128(mpq_numref(b->Q), Num);
        SetI128(mpq_denref(b->Q), Den);
        return FromBig(b);
    }

    // E's value set into Scratch, or its own rational.
    static const __mpq_struct* QOf(const TExact& E, TQ& Scratch) {
        if (E.FBig) return E.FBig->Q;
        SetI128(mpq_numref(Scratch.Q), Num(E.FSmall));
        SetI128(mpq_denref(Scratch.Q), Den(E.FSmall));
        mpq_canonicalize(Scratch.Q);
        return Scratch.Q;
    }

    // Whole number Num / Den rounded half away from zero (Round) or towards
    // zero, Den > 0, for numbers of any size; std::overflow_error past 127
    // bits.
    static i128 Whole(const mpz_t Num, const mpz_t Den, bool Round) {
        mpz_t q, r;
        mpz_inits(q, r, nullptr);
        mpz_tdiv_qr(q, r, Num, Den);
        if (Round) {
            // |r| >= Den / 2: the half goes away from zero.
            mpz_abs(r, r);
            mpz_mul_2exp(r, r, 1);
            if (mpz_cmp(r, Den) >= 0) {
                if (mpz_sgn(Num) < 0)
                    mpz_sub_ui(q, q, 1);
                else
                    mpz_add_ui(q, q, 1);
            }
        }
        const bool fits = FitsI128(q);
        const i128 whole = fits ? ToI128(q) : 0;
        mpz_clears(q, r, nullptr);
        if (!fits) throw std::overflow_error("amount out of range");
        return whole;
    }
};

using R = TExactRoads;

// ------------------------------------------------------------ 64-bit form

namespace {
thread_local unsigned long GOverflows = 0;
}

unsigned long TFastExact::Overflows() { return GOverflows; }

TFastExact TFastExact::Overflow() {
    ++GOverflows;
    return TFastExact();
}

TFastExact TFastExact::Slow(TRoad Road, const TFastExact& A, const TFastExact& B) {
    TFastExact r;
    bool held = false;
    switch (Road) {
        case TRoad::Add: held = Add(A, B, r); break;
        case TRoad::Subtract: held = Subtract(A, B, r); break;
        case TRoad::Multiply: held = Multiply(A, B, r); break;
    }
    return held ? r : Overflow();
}

void TFastExact::SetDecimal(double Pounds) {
    TExact e;
    e.SetDecimal(Pounds);
    *this = e.FBig ? Overflow() : e.FSmall;
}

TExact TFastExact::Exact() const { return *this; }

bool TFastExact::AddSlow(const TFastExact& A, const TFastExact& B, TFastExact& Out) {
    // The units added, the fractions over their common denominator, and a
    // whole unit they make carried.
    long long units;
    if (__builtin_add_overflow(A.FUnits, B.FUnits, &units)) return false;
    i128 rest, over;
    if (A.FOver == B.FOver) {
        rest = static_cast<i128>(A.FRest) + B.FRest;
        over = A.FOver;
    } else {
        rest = static_cast<i128>(A.FRest) * B.FOver + static_cast<i128>(B.FRest) * A.FOver;
        over = static_cast<i128>(A.FOver) * B.FOver;
    }
    if (rest >= over) {
        rest -= over;
        if (__builtin_add_overflow(units, 1LL, &units)) return false;
    }
    return R::OfFraction(units, rest, over, Out);
}

bool TFastExact::MultiplySlow(const TFastExact& A, const TFastExact& B, TFastExact& Out) {
    // Nothing at a fraction (most amounts of a return are 0).
    if (A.Zero() || B.Zero()) {
        Out = TFastExact();
        return true;
    }
    // A fraction at a rate (a decimal): (u + r/d) x b units over 10^5 is
    // the whole part u x b over 10^5, q and s/10^5 units, and the rest
    // (s x d + r x b) / (d x 10^5), all in 64 bits when it fits them.
    if (A.FOver == 1 || B.FOver == 1) {
        const TFastExact& f = A.FOver == 1 ? B : A;
        const long long b = A.FOver == 1 ? A.FUnits : B.FUnits;
        long long w, sd, rb, num, den;
        if (!__builtin_mul_overflow(f.FUnits, b, &w) && !__builtin_mul_overflow(f.FOver, kUnit, &den)) {
            long long q = w / kUnit, s = w % kUnit;
            if (s < 0) {
                --q;
                s += kUnit;
            }
            if (!__builtin_mul_overflow(s, f.FOver, &sd) && !__builtin_mul_overflow(f.FRest, b, &rb) &&
                !__builtin_add_overflow(sd, rb, &num)) {
                long long u = num / den, rest = num % den;
                if (rest < 0) {
                    --u;
                    rest += den;
                }
                long long units;
                if (__builtin_add_overflow(q, u, &units)) return false;
                return R::OfFraction(units, rest, den, Out);
            }
        }
    }
    // (a / (p x 10^5)) x (b / (q x 10^5)) is a x b / (p x q x 10^5) units.
    i128 num, over;
    return Mul(R::Num(A), R::Num(B), num) && Mul(static_cast<i128>(A.FOver) * B.FOver, kUnit, over) &&
           R::OfUnits(num, over, Out);
}

bool TFastExact::Divide(const TFastExact& A, const TFastExact& B, TFastExact& Out) {
    if (A.Zero() && !B.Zero()) {
        Out = TFastExact();
        return true;
    }
    // Two decimals (a gross-up by 0.9, a rate of 0.78): the units' ratio, in
    // the processor's own division.
    long long n;
    if (A.FOver == 1 && B.FOver == 1 && B.FUnits != kMinUnits && !__builtin_mul_overflow(A.FUnits, kUnit, &n)) {
        long long d = B.FUnits;
        if (d < 0) {
            n = -n;   // a multiple of 10^5: never the least 64-bit number
            d = -d;
        }
        long long u = n / d, rest = n % d;
        if (rest < 0) {
            --u;
            rest += d;
        }
        return R::OfFraction(u, rest, d, Out);
    }
    // (a / (p x 10^5)) / (b / (q x 10^5)) is a x q x 10^5 / (p x b) units.
    i128 num, den;
    if (!Mul(R::Num(A), static_cast<i128>(B.FOver) * kUnit, num) || !Mul(R::Num(B), A.FOver, den)) return false;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    return R::OfUnits(num, den, Out);
}

double TFastExact::ToDoubleSlow() const {
    // A fraction of small numbers (a ninth of an amount): both exact as
    // doubles, one division, correctly rounded; in 64 bits.
    long long n, d;
    if (!__builtin_mul_overflow(FUnits, FOver, &n) && !__builtin_add_overflow(n, FRest, &n) &&
        !__builtin_mul_overflow(FOver, kUnit, &d) && n < kExactInDouble && n > -kExactInDouble && d < kExactInDouble)
        return static_cast<double>(n) / static_cast<double>(d);
    const i128 num = R::Num(*this), den = R::Den(*this);
    // Both exact as doubles: one division, correctly rounded.
    if (num < kExactInDouble && num > -kExactInDouble && den < kExactInDouble)
        return static_cast<double>(static_cast<long long>(num)) / static_cast<double>(static_cast<long long>(den));
    double v;
    if (NearestDouble(num, den, v)) return v;
    TQ q;
    SetI128(mpq_numref(q.Q), R::Num(*this));
    SetI128(mpq_denref(q.Q), R::Den(*this));
    mpq_canonicalize(q.Q);
    return NearestDouble(mpq_numref(q.Q), mpq_denref(q.Q));
}

// ------------------------------------------------------------------ TExact

TExact TExact::Fraction(i128 Num, i128 Den) {
    if (Den == 0) throw std::domain_error("division by zero");
    if (Den < 0) {
        constexpr i128 kMin = static_cast<i128>(static_cast<u128>(1) << 127);
        if (Num == kMin || Den == kMin) {
            TBig* b = new TBig;
            SetI128(mpq_numref(b->Q), Num);
            SetI128(mpq_denref(b->Q), Den);
            mpz_neg(mpq_numref(b->Q), mpq_numref(b->Q));
            mpz_neg(mpq_denref(b->Q), mpq_denref(b->Q));
            return R::FromBig(b);
        }
        Num = -Num;
        Den = -Den;
    }
    return R::Of(Num, Den);
}

void TExact::SetDecimal(double Pounds) {
    if (!std::isfinite(Pounds) || Pounds == 0) return;
    // Rates and working figures hold a few places.
    long long units = 0;
    if (DecimalAt(Pounds, kUnit, units)) {
        FSmall.FUnits = units;
        return;
    }
    // A figure that is no short decimal (a gross-up by 0.9, a ratio) is
    // mostly read again and again as the engine adds it up: the last ones
    // read are kept, by their bits.
    struct TKept {
        uint64_t Bits = 0;
        TFastExact Value;
    };
    static thread_local TKept kept[256];
    const uint64_t bits = std::bit_cast<uint64_t>(Pounds);
    TKept& slot = kept[(bits * 0x9E3779B97F4A7C15ull) >> 56];
    if (slot.Bits == bits) {
        FSmall = slot.Value;
        return;
    }
    SetShortest(Pounds);
    if (!FBig) slot = {bits, FSmall};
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
        *this = scale < 0 ? R::Of(digits, power) : Whole(digits * power);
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
    *this = R::FromBig(b);
}

// A op B in GMP's rationals, for values past the 64-bit form.
TExact TExact::Large(TOp Op, const TExact& A, const TExact& B) {
    TQ sa, sb;
    TBig* r = new TBig;
    const __mpq_struct *a = R::QOf(A, sa), *b = R::QOf(B, sb);
    switch (Op) {
        case TOp::Add: mpq_add(r->Q, a, b); break;
        case TOp::Multiply: mpq_mul(r->Q, a, b); break;
        case TOp::Divide: mpq_div(r->Q, a, b); break;
    }
    return R::FromBig(r);
}

TExact operator/(const TExact& A, const TExact& B) {
    if (B.Sign() == 0) throw std::domain_error("division by zero");
    // Nothing grossed up or shared out (most amounts of a return are 0).
    if (!A.FBig && A.FSmall.Zero()) return TExact();
    TFastExact r;
    if (!A.FBig && !B.FBig && TFastExact::Divide(A.FSmall, B.FSmall, r)) return r;
    return TExact::Large(TExact::TOp::Divide, A, B);
}

int TExact::SignSlow() const { return mpq_sgn(FBig->Q); }

TExact TExact::Negated() const {
    TQ v;
    TBig* b = new TBig;
    mpq_neg(b->Q, R::QOf(*this, v));
    return R::FromBig(b);
}

int TExact::CompareSlow(const TExact& A, const TExact& B) {
    TQ sa, sb;
    const int c = mpq_cmp(R::QOf(A, sa), R::QOf(B, sb));
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

i128 TExact::RoundWhole() const {
    if (!FBig) return FSmall.RoundedUnits(kUnit);
    return R::Whole(mpq_numref(FBig->Q), mpq_denref(FBig->Q), true);
}

i128 TExact::TruncWhole() const {
    if (!FBig) {
        // Floor division, one up for a value below 0 with anything left.
        long long q = FSmall.FUnits / kUnit, r = FSmall.FUnits % kUnit;
        if (r < 0) {
            --q;
            r += kUnit;
        }
        return FSmall.FUnits < 0 && (r > 0 || FSmall.FRest > 0) ? q + 1 : q;
    }
    return R::Whole(mpq_numref(FBig->Q), mpq_denref(FBig->Q), false);
}

TPence TExact::RoundPenceSlow() const {
    mpz_t scaled;
    mpz_init(scaled);
    mpz_mul_ui(scaled, mpq_numref(FBig->Q), 100);
    i128 pence = 0;
    try {
        pence = R::Whole(scaled, mpq_denref(FBig->Q), true);
    } catch (...) {
        mpz_clear(scaled);
        throw;
    }
    mpz_clear(scaled);
    if (pence > std::numeric_limits<TPence>::max() || pence < std::numeric_limits<TPence>::min())
        throw std::overflow_error("amount out of range");
    return static_cast<TPence>(pence);
}

TExact TExact::WholePenceSlow() const {
    if (!FBig) return Fraction(FSmall.RoundedUnits(kUnitsPerPenny), 100);
    mpz_t whole, rest;
    mpz_inits(whole, rest, nullptr);
    mpz_mul_ui(whole, mpq_numref(FBig->Q), 100);
    mpz_tdiv_qr(whole, rest, whole, mpq_denref(FBig->Q));
    // |rest| >= Den / 2: the half goes away from zero.
    mpz_abs(rest, rest);
    mpz_mul_2exp(rest, rest, 1);
    if (mpz_cmp(rest, mpq_denref(FBig->Q)) >= 0) {
        if (mpq_sgn(FBig->Q) < 0)
            mpz_sub_ui(whole, whole, 1);
        else
            mpz_add_ui(whole, whole, 1);
    }
    TBig* b = new TBig;
    mpz_set(mpq_numref(b->Q), whole);
    mpz_set_ui(mpq_denref(b->Q), 100);
    mpz_clears(whole, rest, nullptr);
    return R::FromBig(b);
}

double TExact::ToDoubleSlow() const { return NearestDouble(mpq_numref(FBig->Q), mpq_denref(FBig->Q)); }

std::string TExact::Text() const {
    auto digits = [](const mpz_t v) {
        std::string s(mpz_sizeinbase(v, 10) + 2, '\0');
        mpz_get_str(s.data(), 10, v);
        s.resize(std::char_traits<char>::length(s.c_str()));
        return s;
    };
    TQ scratch;
    const __mpq_struct* q = R::QOf(*this, scratch);
    return digits(mpq_numref(q)) + "/" + digits(mpq_denref(q));
}

// ---------------------------------------------------------------- figures

namespace {
// Whole numbers of this size and below are exact as doubles.
constexpr TPence kPenceInDouble = 1LL << 53;
}   // namespace

TPence PenceOfSlow(double Pounds) {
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

double AddPenceSlow(std::initializer_list<double> Amounts) {
    // Past 92 million billion pounds: the figures are whole pence already.
    TExact sum;
    for (double a : Amounts) sum += TExact(RoundPence(a));
    return sum.ToDouble();
}

double AtRate(double Pounds, double Rate) { return PoundsOf(TExact(Pounds) * TExact(Rate)); }

double GrossedUp(double Pounds, double Fraction) {
    if (std::bit_cast<std::uint64_t>(Pounds) == 0 || Fraction == 0) return 0;
    // Two figures in whole pence (an amount after tax, a fraction such as
    // 0.9): their ratio is that of their pence, and both exact as doubles,
    // one division rounds it correctly.
    TPence a, b;
    if (HeldPence(Pounds, a) && HeldPence(Fraction, b) && a < kPenceInDouble && a > -kPenceInDouble)
        return a == 0 ? 0.0 : static_cast<double>(a) / static_cast<double>(b);
    return (TExact(Pounds) / TExact(Fraction)).ToDouble();
}

TMoney TMoney::SumSlow(std::initializer_list<TMoney> Figures) {
    TExact sum;
    for (TMoney f : Figures) sum += f.Exact();
    return FromExact(sum);
}

TMoney TMoney::AddPenceSlow(std::initializer_list<TMoney> Figures) {
    TExact sum;
    for (TMoney f : Figures) sum += f.Whole() ? TExact::Pence(f.FPence) : TExact(RoundPence(f.FPounds));
    return FromExact(sum);
}

TMoney TMoney::FromExact(const TExact& Value) {
    // Whole pence of 64 bits stay exact; anything else (a figure far past
    // any amount too) is its nearest double.
    static const TExact top = TExact::Pence(std::numeric_limits<TPence>::max()),
                        bottom = TExact::Pence(std::numeric_limits<TPence>::min());
    if (Value <= top && Value >= bottom && Value.WholePence() == Value) return Pence(Value.RoundPence());
    return Of(Value.ToDouble());
}

double ExactSumSlow(std::initializer_list<double> Amounts) {
    TExact sum;
    for (double a : Amounts) sum += TExact(a);
    return sum.ToDouble();
}

TExact ExactShare(double Pounds, long long Num, long long Den) {
    // An amount in whole pence: one fraction of its pence, Pence x Num /
    // (Den x 100), exact in 128 bits.
    TPence pence;
    if (HeldPence(Pounds, pence)) {
        if (Den == 0) throw std::domain_error("division by zero");
        if (pence == 0) return TExact();
        return TExact::Fraction(static_cast<i128>(pence) * Num, static_cast<i128>(Den) * 100);
    }
    return TExact(Pounds) * TExact::Fraction(Num, Den);
}

double Times(double Pounds, double Rate) {
    // An amount in whole pence at a rate in whole pence (0.22, 0.4): the
    // product of the pence, over 10^4, is exact as a double while it is below
    // 2^53, and one division rounds it correctly.
    TPence a, b, p;
    if (HeldPence(Pounds, a) && HeldPence(Rate, b) && !__builtin_mul_overflow(a, b, &p) && p < kPenceInDouble &&
        p > -kPenceInDouble)
        return p == 0 ? 0.0 : static_cast<double>(p) / 1e4;
    return (TExact(Pounds) * TExact(Rate)).ToDouble();
}

double ShareOf(double Pounds, long long Num, long long Den) { return PoundsOf(ExactShare(Pounds, Num, Den)); }

}   // namespace rtl
