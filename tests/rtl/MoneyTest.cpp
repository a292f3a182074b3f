#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <gmp.h>

#include "rtl/Money.h"

using rtl::TExact;
using rtl::TPence;

namespace {

// Pence x Num / Den rounded half away from zero, in whole numbers: the
// reference every exact figure is checked against.
TPence Reference(TPence Pence, long long Num, long long Den) {
    const __int128 twice = static_cast<__int128>(2) * Pence * Num;
    const __int128 q = (twice + (twice < 0 ? -Den : Den)) / (2 * static_cast<__int128>(Den));
    return static_cast<TPence>(q);
}

// Amounts of pence from a penny to 9,999,999,999.99, the largest a field
// takes: every amount up to 2,000.00 and a spread of larger ones, each with
// its neighbours.
std::vector<TPence> Amounts() {
    std::vector<TPence> a;
    for (TPence p = 0; p <= 200000; ++p) a.push_back(p);
    unsigned long long x = 12345;
    for (int i = 0; i < 50000; ++i) {
        x = x * 6364136223846793005ull + 1442695040888963407ull;
        const TPence p = static_cast<TPence>((x >> 11) % 999999999999ull) + 1;
        a.push_back(p);
        if (p > 1) a.push_back(p - 1);
    }
    for (TPence p = 999999999999 - 1000; p <= 999999999999; ++p) a.push_back(p);
    return a;
}

// The decimal Digits x 10^-Places as text, and the double strtod makes of it:
// correctly rounded by the C library, the reference the nearest double is
// checked against.
double Strtod(unsigned __int128 Digits, int Places, bool Negative) {
    std::string s;
    do {
        s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(Digits % 10)));
        Digits /= 10;
    } while (Digits != 0);
    s = (Negative ? "-" : "") + s + "e-" + std::to_string(Places);
    return std::strtod(s.c_str(), nullptr);
}

// Num / Den (Den > 0) by strtod, from its first 800 decimal places and a
// last digit 1 when anything is left: no double lies between that text and
// the value, so it rounds as the value does.
double StrtodOfFraction(long long Num, const mpz_t Den) {
    mpz_t q, r;
    mpz_inits(q, r, nullptr);
    mpz_set_si(q, Num < 0 ? -Num : Num);
    mpz_ui_pow_ui(r, 10, 800);
    mpz_mul(q, q, r);
    mpz_tdiv_qr(q, r, q, Den);
    std::string s(mpz_sizeinbase(q, 10) + 2, '\0');
    mpz_get_str(s.data(), 10, q);
    s.resize(std::char_traits<char>::length(s.c_str()));
    const int places = mpz_sgn(r) != 0 ? 801 : 800;
    if (mpz_sgn(r) != 0) s += '1';
    mpz_clears(q, r, nullptr);
    s = (Num < 0 ? "-" : "") + s + "e-" + std::to_string(places);
    return std::strtod(s.c_str(), nullptr);
}
double StrtodOfFraction(long long Num, long long Den) {
    mpz_t d;
    mpz_init_set_si(d, Den);
    const double v = StrtodOfFraction(Num, d);
    mpz_clear(d);
    return v;
}

}   // namespace

TEST(Exact, FiguresStandForTheirDecimalForm) {
    struct Case {
        double Pounds;
        const char* Text;
    } cases[] = {
        {0, "0/1"},
        {0.22, "11/50"},
        {0.875, "7/8"},
        {12.525, "501/40"},
        {-0.005, "-1/200"},
        {10.02, "501/50"},
        {99999999.99, "9999999999/100"},
        {1e-7, "1/10000000"},
        {1e25, "10000000000000000000000000/1"},
        {1.0 / 3, "3333333333333333/10000000000000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(TExact(c.Pounds).Text(), c.Text) << c.Pounds;
    EXPECT_EQ(TExact(NAN).Sign(), 0);
    EXPECT_EQ(TExact(HUGE_VAL).Sign(), 0);
    // A whole number becomes exact of itself; a double only when asked, so
    // none is cut to a whole number on the way.
    static_assert(std::is_convertible_v<int, TExact> && std::is_convertible_v<int, rtl::TFastExact>);
    static_assert(!std::is_convertible_v<double, TExact> && !std::is_convertible_v<double, rtl::TFastExact>);
    static_assert(std::is_constructible_v<TExact, double> && std::is_constructible_v<rtl::TFastExact, double>);
    EXPECT_EQ(TExact(7).Text(), "7/1");
}

// The one rounding: a true half penny rounds away from zero, anything below
// a half does not, however near; whatever the size.
TEST(Exact, RoundsToPenceHalfAwayFromZero) {
    struct Case {
        TExact Value;
        TPence Pence;
    } cases[] = {
        {TExact(12.525), 1253},
        {TExact(-12.525), -1253},
        {TExact(12.524999999999), 1252},
        {TExact(0.945), 95},
        {TExact(-0.005), -1},
        {TExact(0.004999), 0},
        {TExact(99999999.995), 10000000000},
        {TExact(99999999.99499), 9999999999},
        // 2,601.499999999143.. pence: a true value a hair below the half.
        {TExact::Fraction(260149999999914, 10000000000000) + TExact::Fraction(3, 1000000000000000000), 2601},
        {TExact::Fraction(1, 3), 33},
        {TExact::Fraction(-2, 3), -67},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Value.RoundPence(), c.Pence) << c.Value.Text();
}

// Each rate, gross-up and share of the year on amounts of pence from a penny
// to 9,999,999,999.99: the pence are the exact result rounded half away from
// zero, worked in whole numbers.
TEST(Exact, RatesGrossUpsAndSharesOfEveryAmountAreExact) {
    struct Rate {
        const char* What;
        double (*Worked)(double Pounds);
        long long Num, Den;
    } rates[] = {
        {"x 0.1", [](double p) { return rtl::AtRate(p, 0.1); }, 1, 10},
        {"x 0.2", [](double p) { return rtl::AtRate(p, 0.2); }, 2, 10},
        {"x 0.22", [](double p) { return rtl::AtRate(p, 0.22); }, 22, 100},
        {"x 0.325", [](double p) { return rtl::AtRate(p, 0.325); }, 325, 1000},
        {"x 0.4", [](double p) { return rtl::AtRate(p, 0.4); }, 4, 10},
        {"x 0.07", [](double p) { return rtl::AtRate(p, 0.07); }, 7, 100},
        {"x 0.09", [](double p) { return rtl::AtRate(p, 0.09); }, 9, 100},
        {"x 0.875", [](double p) { return rtl::AtRate(p, 0.875); }, 875, 1000},
        {"x 0.85", [](double p) { return rtl::AtRate(p, 0.85); }, 85, 100},
        {"/ 0.8", [](double p) { return rtl::GrossedUp(p, 0.8); }, 100, 80},
        {"/ 0.9", [](double p) { return rtl::GrossedUp(p, 0.9); }, 10, 9},
        {"/ 0.78", [](double p) { return rtl::GrossedUp(p, 0.78); }, 100, 78},
        {"/ 0.66", [](double p) { return rtl::GrossedUp(p, 0.66); }, 100, 66},
        {"half", [](double p) { return rtl::ShareOf(p, 1, 2); }, 1, 2},
        {"a ninth", [](double p) { return rtl::ShareOf(p, 1, 9); }, 1, 9},
        {"7 months of 12", [](double p) { return rtl::ShareOf(p, 7, 12); }, 7, 12},
    };
    const std::vector<TPence> amounts = Amounts();
    for (const Rate& r : rates) {
        int wrong = 0;
        for (TPence p : amounts) {
            for (TPence signedPence : {p, -p}) {
                const double shown = r.Worked(rtl::PoundsOf(signedPence));
                const TPence exact = Reference(signedPence, r.Num, r.Den);
                if (rtl::PenceOf(shown) != exact && ++wrong <= 3)
                    ADD_FAILURE() << r.What << " of " << signedPence << "p gives " << shown << ", not " << exact << "p";
            }
        }
        EXPECT_EQ(wrong, 0) << r.What;
    }
}

// Sums and differences of figures as large as the program takes, and the
// halves they leave: worked from the figures' pence they are exact, where
// binary arithmetic carries errors larger than the distance to the half.
TEST(Exact, HalvesLeftOfLargeFiguresStayHalves) {
    // 250,000.08 less 249,999.00 tapered at 87.5%: 0.945, shown 0.95.
    const TExact left = TExact(250000.08) - TExact(249999.00);
    EXPECT_EQ((left * TExact(0.875)).RoundPence(), 95);
    // Every pair of large figures a few pence apart: what is left of them,
    // taken at each rate, rounds as the reference does.
    unsigned long long x = 99;
    for (int i = 0; i < 100000; ++i) {
        x = x * 6364136223846793005ull + 1442695040888963407ull;
        const TPence big = static_cast<TPence>((x >> 11) % 999999999999ull) + 1;
        const TPence small = big - static_cast<TPence>(x % 1000);
        const TPence diff = big - small;
        const TExact d = TExact(rtl::PoundsOf(big)) - TExact(rtl::PoundsOf(small));
        for (auto [num, den] : {std::pair{875LL, 1000LL}, {1, 2}, {1, 10}, {22, 100}, {325, 1000}})
            ASSERT_EQ((d * TExact::Fraction(num, den)).RoundPence(), Reference(diff, num, den))
                << big << " - " << small << " x " << num << "/" << den;
    }
    // PenceOf takes the pence of such figures as they are, for sums too.
    EXPECT_EQ(rtl::PenceOf(250000.08 - 249999.00), 108);
    EXPECT_EQ(rtl::PenceOf(99999999.99 + 0.01), 10000000000);
    EXPECT_EQ(rtl::PenceOf(9999999999.99 + 0.01), 1000000000000);
}

// Fractions whose numbers outgrow 128 bits (slices of gains over many
// different numbers of years) are still exact: nothing overflows, and a value
// a hair off a half penny rounds by the side it is on.
TEST(Exact, FractionsOfAnySizeStayExact) {
    const int primes[] = {2,  3,  5,  7,  11, 13, 17, 19, 23, 29,  31,  37,  41,  43,  47, 53,
                          59, 61, 67, 71, 73, 79, 83, 89, 97, 101, 103, 107, 109, 113, 127};
    TExact sum;
    for (int p : primes) sum += TExact(99999999.99) / TExact::Whole(p);
    TExact back = sum;
    for (int p : primes) back -= TExact(99999999.99) / TExact::Whole(p);
    EXPECT_EQ(back.Sign(), 0);
    EXPECT_EQ((sum * TExact::Whole(7)) / TExact::Whole(7), sum);
    EXPECT_LT(TExact::Fraction(1, 3), sum);
    TExact tiny = TExact(1);
    for (int p : primes) tiny = tiny / TExact::Whole(p);
    for (int p : primes) tiny = tiny / TExact::Whole(p);
    const TExact half = TExact::Fraction(1, 200);
    EXPECT_EQ((half + tiny).RoundPence(), 1);
    EXPECT_EQ((half - tiny).RoundPence(), 0);
    EXPECT_EQ((-half + tiny).RoundPence(), 0);
    EXPECT_EQ((-half - tiny).RoundPence(), -1);
    EXPECT_GT(half + tiny, half);
    double approx = 0;
    for (int p : primes) approx += 99999999.99 / p;
    EXPECT_NEAR(sum.ToDouble(), approx, approx * 1e-14);
    EXPECT_THROW(sum / TExact(), std::domain_error);
    EXPECT_THROW(TExact::Fraction(1, 0), std::domain_error);
}

// A sum of amounts that all hold whole pence is taken as a sum of pence; any
// other amount sends the whole sum the exact way. Both give the same double
// and the same form, down to a zero's sign and a ratio past 2^53.
TEST(Exact, SumsOfPenceAgreeWithTheExactSum) {
    const std::vector<std::vector<double>> cases = {
        {10.02, 0.01, -3.5},
        {0.0, -0.0},
        {-0.0},
        {},
        {9999999999999.99, 9999999999999.99, -0.01},   // past 2^53 pence
        {0.1, 0.2},
        {1.0 / 3, 10.02},                               // not a decimal of pence
        {1e15, 0.01},                                   // past the scaled range
        {99999999.99, 0.005},                           // a half penny
        {std::nan(""), 1.0},
    };
    for (const auto& amounts : cases) {
        TExact exact;
        for (double a : amounts) exact += TExact(a);
        const double expected = exact.ToDouble();
        double got = 0;
        switch (amounts.size()) {
            case 0: got = rtl::ExactSum({}); break;
            case 1: got = rtl::ExactSum({amounts[0]}); break;
            case 2: got = rtl::ExactSum({amounts[0], amounts[1]}); break;
            default: got = rtl::ExactSum({amounts[0], amounts[1], amounts[2]}); break;
        }
        EXPECT_EQ(std::signbit(got), std::signbit(expected)) << amounts.size();
        EXPECT_EQ(got, expected) << (amounts.empty() ? 0 : amounts[0]);
    }
    // A value past 128 bits negates, sums back to 128 bits and prints whole.
    TExact big = TExact(0.1) / TExact::Whole(3);
    for (int p : {7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47}) big = big / TExact::Whole(p);
    for (int i = 0; i < 4; ++i) big = big * TExact(1.0 / 3);
    EXPECT_EQ((big + (-big)).Text(), "0/1");
    EXPECT_EQ((big - big).Sign(), 0);
    EXPECT_EQ(-(-big), big);
    EXPECT_EQ(TExact::Fraction(0, -100).Text(), "0/1");
    EXPECT_EQ((TExact(2.5) * big / big).Text(), "5/2");
}

// A figure carried in pence is the figure in pounds: sums, sums of shown
// pence, comparisons and the pounds given agree with the same on doubles,
// for whole pence, fractions of a penny, the largest amounts and pence past
// 2^53 and past 64 bits.
TEST(Exact, FiguresCarriedInPenceAreTheFiguresInPounds) {
    using rtl::TMoney;
    const std::vector<std::vector<double>> cases = {
        {10.02, 0.01, -3.5},
        {0.1, 0.2, -0.3},
        {1.0 / 3, 10.02, 0.005},
        {9999999999.99, 9999999999.99, -0.01},
        {-99999999.99, 0.125, 12.345},
        {0.0, -0.0, 0.0},
    };
    for (const auto& a : cases) {
        SCOPED_TRACE(a[0]);
        const TMoney x = TMoney::Of(a[0]), y = TMoney::Of(a[1]), z = TMoney::Of(a[2]);
        EXPECT_EQ(Sum(x, y, z).Pounds(), rtl::ExactSum({a[0], a[1], a[2]}));
        EXPECT_EQ(AddPence(x, y, z).Pounds(), rtl::AddPence({a[0], a[1], a[2]}));
        EXPECT_EQ((-x).Pounds(), a[0] == 0 ? 0.0 : -a[0]);
        EXPECT_EQ(x < y, a[0] < a[1]);
        EXPECT_EQ(x <= z, a[0] <= a[2]);
        EXPECT_EQ(y == z, a[1] == a[2]);
        EXPECT_EQ(x.Exact(), TExact(a[0]));
    }
    // Pence no double holds: the pounds given are the nearest double, and a
    // sum past 64 bits stays exact until it is given.
    const long long top = std::numeric_limits<long long>::max();
    for (long long p : {(1LL << 53) + 1, (1LL << 53) + 3, 999999999999LL * 10000 + 7, top, -top}) {
        SCOPED_TRACE(p);
        EXPECT_EQ(TMoney::Pence(p).Pounds(), TExact::Pence(p).ToDouble());
    }
    EXPECT_EQ(Sum(TMoney::Pence(top), TMoney::Pence(top), TMoney::Pence(-top)).WholePence(), top);
    EXPECT_EQ(AddPence(TMoney::Pence(top), TMoney::Pence(1), TMoney::Pence(-2)).WholePence(), top - 1);
    // A figure far past any amount is its double.
    EXPECT_EQ(TMoney::FromExact(TExact(1e300)).Pounds(), 1e300);
    EXPECT_EQ(Sum(TMoney::Of(1e300), TMoney::Of(-1e300), TMoney::Of(0.01)).Pounds(), 0.01);
}

// Every double an exact value is given as is the nearest one, ties to even,
// checked against strtod of the value written out: products of figures and
// rates (whose numbers pass 2^53, where one division no longer rounds once),
// decimals of many places, and fractions that are no decimals.
TEST(Exact, TheDoubleGivenIsTheNearest) {
    EXPECT_EQ(rtl::Times(81935840.803204, 0.875), 71693860.7028035);
    unsigned long long x = 2024;
    auto next = [&x] {
        x = x * 6364136223846793005ull + 1442695040888963407ull;
        return x >> 11;
    };
    static const long long kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000,
                                        1000000000, 10000000000, 100000000000, 1000000000000};
    int wrong = 0;
    for (int i = 0; i < 200000 && wrong < 5; ++i) {
        // A figure of up to 15 digits with 2 to 12 places, at a rate of 1 to
        // 6 places: Times against the exact product written out.
        const int places = 2 + static_cast<int>(next() % 11);
        const long long n = static_cast<long long>(next() % 1000000000000000ull) * (next() % 2 ? 1 : -1);
        const int ratePlaces = 1 + static_cast<int>(next() % 6);
        const long long rate = static_cast<long long>(next() % kPowers[ratePlaces]);
        const double pounds = Strtod(static_cast<unsigned __int128>(n < 0 ? -n : n), places, n < 0);
        const double r = Strtod(static_cast<unsigned __int128>(rate), ratePlaces, false);
        const unsigned __int128 product = static_cast<unsigned __int128>(n < 0 ? -n : n) * rate;
        const double expected = Strtod(product, places + ratePlaces, n < 0 && rate != 0);
        if (rtl::Times(pounds, r) != expected && ++wrong)
            ADD_FAILURE() << "Times(" << pounds << ", " << r << ") is " << rtl::Times(pounds, r) << ", not "
                          << expected;
        // A decimal of up to 19 digits and 6 to 12 places.
        const int decimals = 6 + static_cast<int>(next() % 7);
        const long long digits = static_cast<long long>(next() * 2 + (next() & 1));
        if (TExact::Fraction(digits, kPowers[decimals]).ToDouble() !=
                Strtod(static_cast<unsigned __int128>(digits), decimals, false) &&
            ++wrong)
            ADD_FAILURE() << digits << "e-" << decimals;
        // A fraction of numbers up to 2^62 that is no decimal.
        const long long num = static_cast<long long>(next() >> (next() % 40)) * (next() % 2 ? 1 : -1);
        const long long den = 3 + static_cast<long long>(next() >> (next() % 50));
        if (TExact::Fraction(num, den).ToDouble() != StrtodOfFraction(num, den) && ++wrong)
            ADD_FAILURE() << num << "/" << den;
    }
    EXPECT_EQ(wrong, 0);
    // Gross-ups and ratios past 128 bits too.
    EXPECT_EQ(rtl::GrossedUp(10.02, 0.9), StrtodOfFraction(1002, 90));
    TExact big = TExact(1);
    mpz_t den;
    mpz_init_set_ui(den, 1);
    for (int i = 0; i < 3; ++i)
        for (int p : {3, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47}) {
            big = big / TExact::Whole(p);
            mpz_mul_ui(den, den, static_cast<unsigned long>(p));
        }
    EXPECT_EQ((TExact::Whole(-5) * big).ToDouble(), StrtodOfFraction(-5, den));
    mpz_clear(den);
}

namespace {

// A value made from Num / Den, and the same in GMP's rationals: the
// reference every operation is checked against.
struct TPair {
    TExact Value;
    mpq_t Q;
    TPair(__int128 Num, __int128 Den) : Value(TExact::Fraction(Num, Den)) {
        mpq_init(Q);
        auto set = [](mpz_t z, __int128 v) {
            const unsigned __int128 m = v < 0 ? -static_cast<unsigned __int128>(v) : static_cast<unsigned __int128>(v);
            mpz_set_ui(z, static_cast<unsigned long>(m >> 64));
            mpz_mul_2exp(z, z, 64);
            mpz_add_ui(z, z, static_cast<unsigned long>(m));
            if (v < 0) mpz_neg(z, z);
        };
        set(mpq_numref(Q), Num);
        set(mpq_denref(Q), Den);
        if (Den < 0) {
            mpz_neg(mpq_numref(Q), mpq_numref(Q));
            mpz_neg(mpq_denref(Q), mpq_denref(Q));
        }
        mpq_canonicalize(Q);
    }
    TPair(const TPair&) = delete;
    ~TPair() { mpq_clear(Q); }
};

std::string TextOf(const mpq_t Q) {
    char* s = mpq_get_str(nullptr, 10, Q);
    std::string t = s;
    void (*release)(void*, size_t);
    mp_get_memory_functions(nullptr, nullptr, &release);
    release(s, t.size() + 1);
    return t.find('/') == std::string::npos ? t + "/1" : t;
}

// A GMP whole number below 2^120 in 128 bits.
__int128 Int128Of(const mpz_t Z) {
    mpz_t m;
    mpz_init(m);
    mpz_abs(m, Z);
    const unsigned __int128 low = mpz_getlimbn(m, 0), high = mpz_size(m) > 1 ? mpz_getlimbn(m, 1) : 0;
    mpz_clear(m);
    const __int128 v = static_cast<__int128>((high << 64) | low);
    return mpz_sgn(Z) < 0 ? -v : v;
}

// Q rounded to a whole multiple of 1 / Scale, half away from zero, in those
// steps, when it fits 64 bits.
long long RoundedOf(const mpq_t Q, unsigned long Scale) {
    mpz_t n, q, r;
    mpz_inits(n, q, r, nullptr);
    mpz_mul_ui(n, mpq_numref(Q), Scale);
    mpz_tdiv_qr(q, r, n, mpq_denref(Q));
    mpz_abs(r, r);
    mpz_mul_2exp(r, r, 1);
    if (mpz_cmp(r, mpq_denref(Q)) >= 0) {
        if (mpz_sgn(n) < 0)
            mpz_sub_ui(q, q, 1);
        else
            mpz_add_ui(q, q, 1);
    }
    const long long v = mpz_get_si(q);
    mpz_clears(n, q, r, nullptr);
    return v;
}

}   // namespace

// Every operation on every pair of a spread of values (decimals of up to
// and past five places, fractions over small and large denominators, values
// near the edge of 64-bit units and past it, of both signs) gives the value
// GMP's rationals give; comparisons, signs and roundings agree with them.
// So does the 64-bit form, for every result it holds.
TEST(Exact, EveryOperationAgreesWithRationalsOfAnySize) {
    std::vector<std::unique_ptr<TPair>> v;
    const __int128 unitEdge = static_cast<__int128>(1) << 63;   // units of 10^-5 past 64 bits
    const __int128 nums[] = {0, 1, 7, 22, 500, 12525, 99999999999, 1000000000000000, 1234567890123456789,
                             unitEdge / 100000 - 1, unitEdge / 100000, unitEdge / 100000 + 1};
    const __int128 dens[] = {1, 2, 3, 8, 9, 12, 78, 100, 1000, 100000, 1000000, 10000000000000, 39000,
                             1000003, 63114211936, static_cast<__int128>(1) << 62,
                             static_cast<__int128>(1) << 70};
    unsigned long long x = 7;
    for (__int128 n : nums)
        for (__int128 d : dens) {
            x = x * 6364136223846793005ull + 1442695040888963407ull;
            if ((x >> 60) % 3 != 0) continue;   // a third of the grid
            v.push_back(std::make_unique<TPair>(n, d));
            v.push_back(std::make_unique<TPair>(-n - static_cast<__int128>(x % 5), d));
        }
    // Halves of a penny and a hair either side of them, of both signs, and
    // fractions that make whole units together.
    for (auto [n, d] : {std::pair<__int128, __int128>{1, 200}, {-1, 200}, {-4999, 1000000}, {-1499999, 300000000},
                        {-1500001, 300000000}, {-2, 3}, {1, 3}, {2, 3}, {-1, 3}, {6, 7}})
        v.push_back(std::make_unique<TPair>(n, d));
    // Made by the roads the engine takes.
    for (double d : {0.22, -0.875, 12.525, 1.0 / 3, 2765.3589743589746, -99999999.995}) {
        auto p = std::make_unique<TPair>(0, 1);
        p->Value = TExact(d);
        mpq_set_d(p->Q, d);   // the binary value: replaced by the decimal below
        mpq_set_str(p->Q, TExact(d).Text().c_str(), 10);
        mpq_canonicalize(p->Q);
        v.push_back(std::move(p));
    }
    int wrong = 0, heldFast = 0, overflowed = 0;
    mpq_t r;
    mpq_init(r);
    auto check = [&](const TExact& Got, const mpq_t Want, const char* Op, const TPair& A, const TPair& B) {
        if (Got.Text() != TextOf(Want) && ++wrong <= 10)
            ADD_FAILURE() << TextOf(A.Q) << " " << Op << " " << TextOf(B.Q) << " gave " << Got.Text() << ", not "
                          << TextOf(Want);
    };
    for (const auto& a : v) {
        EXPECT_EQ(a->Value.Text(), TextOf(a->Q));
        EXPECT_EQ(a->Value.Sign(), mpq_sgn(a->Q));
        if (mpz_sizeinbase(mpq_numref(a->Q), 2) < 100) {
            // Both fit 64 bits: the pence of a value up to 92 million billion
            // pounds, and its whole pounds.
            const long long pence = RoundedOf(a->Q, 100);
            if (std::llabs(pence) < (1LL << 62)) {
                EXPECT_EQ(a->Value.RoundPence(), pence) << TextOf(a->Q);
                EXPECT_EQ(a->Value.WholePence().Text(), TExact::Pence(pence).Text()) << TextOf(a->Q);
                EXPECT_EQ(static_cast<long long>(a->Value.RoundWhole()), RoundedOf(a->Q, 1)) << TextOf(a->Q);
                mpz_t t;
                mpz_init(t);
                mpz_tdiv_q(t, mpq_numref(a->Q), mpq_denref(a->Q));
                EXPECT_EQ(static_cast<long long>(a->Value.TruncWhole()), mpz_get_si(t)) << TextOf(a->Q);
                mpz_clear(t);
            }
        }
        for (const auto& b : v) {
            mpq_add(r, a->Q, b->Q);
            check(a->Value + b->Value, r, "+", *a, *b);
            mpq_sub(r, a->Q, b->Q);
            check(a->Value - b->Value, r, "-", *a, *b);
            mpq_mul(r, a->Q, b->Q);
            check(a->Value * b->Value, r, "x", *a, *b);
            if (mpq_sgn(b->Q) != 0) {
                mpq_div(r, a->Q, b->Q);
                check(a->Value / b->Value, r, "/", *a, *b);
            }
            const int c = mpq_cmp(a->Q, b->Q);
            if (Compare(a->Value, b->Value) != (c < 0 ? -1 : c > 0 ? 1 : 0) && ++wrong <= 10)
                ADD_FAILURE() << "compare " << TextOf(a->Q) << " with " << TextOf(b->Q);
            // The 64-bit form gives the same values, or counts an overflow.
            const unsigned long before = rtl::TFastExact::Overflows();
            const rtl::TFastExact fa(a->Value), fb(b->Value);
            if (rtl::TFastExact::Overflows() != before) continue;
            auto fast = [&](rtl::TFastExact Got, auto Op, const char* Name) {
                if (rtl::TFastExact::Overflows() != before) {
                    ++overflowed;
                    return;
                }
                Op(r, a->Q, b->Q);
                check(Got.Exact(), r, Name, *a, *b);
                ++heldFast;
                // In its one form: equal to the same value made afresh.
                if (mpz_sizeinbase(mpq_numref(r), 2) < 120 && mpz_sizeinbase(mpq_denref(r), 2) < 120) {
                    const TPair made(Int128Of(mpq_numref(r)), Int128Of(mpq_denref(r)));
                    if (!(Got == rtl::TFastExact(made.Value)) && ++wrong <= 10)
                        ADD_FAILURE() << TextOf(a->Q) << " " << Name << " " << TextOf(b->Q) << " not in one form";
                }
            };
            fast(fa + fb, mpq_add, "+ (64-bit)");
            fast(fa - fb, mpq_sub, "- (64-bit)");
            fast(fa * fb, mpq_mul, "x (64-bit)");
            if (Compare(fa, fb) != (c < 0 ? -1 : c > 0 ? 1 : 0) || (fa == fb) != (c == 0))
                if (++wrong <= 10) ADD_FAILURE() << "64-bit compare " << TextOf(a->Q) << " with " << TextOf(b->Q);
        }
        const unsigned long before = rtl::TFastExact::Overflows();
        const rtl::TFastExact fa(a->Value);
        if (rtl::TFastExact::Overflows() == before) {
            EXPECT_EQ(fa.RoundPence(), a->Value.RoundPence()) << TextOf(a->Q);
            EXPECT_EQ(fa.Sign(), a->Value.Sign()) << TextOf(a->Q);
            EXPECT_EQ(fa.ToDouble(), a->Value.ToDouble()) << TextOf(a->Q);
            EXPECT_EQ((-fa).Exact(), -a->Value) << TextOf(a->Q);
        }
    }
    mpq_clear(r);
    EXPECT_EQ(wrong, 0);
    // Most of the pairs are worked in 64 bits; some overflow.
    EXPECT_GT(heldFast, 3 * overflowed);
    EXPECT_GT(overflowed, 0);
}
