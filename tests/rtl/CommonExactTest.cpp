#include <gtest/gtest.h>

#include <vector>

#include "rtl/CommonExact.h"
#include "rtl/Money.h"

using rtl::TCommonExact;
using rtl::TExact;

namespace {

// Values over a few denominators, of either sign: whole pence and units, a
// half penny, ninths and a gross-up by 0.78 (the fractions of a return), a
// long decimal (a double's exact form), and values next to a penny's half.
std::vector<TExact> Values() {
    std::vector<TExact> v;
    for (long long n : {0LL, 1LL, 499LL, 500LL, 501LL, 1000LL, 123456789LL, 9999999999999LL})
        for (long long sign : {1LL, -1LL}) v.push_back(TExact::Fraction(sign * n, TExact::kUnit));
    for (auto [num, den] : {std::pair{1LL, 9LL}, {-20LL, 9LL}, {112925LL, 78LL}, {-112925LL, 78LL},
                            {13826794871794873LL, 5000000000000LL}, {1LL, 200LL}, {-1LL, 200LL},
                            {100001LL, 200000LL}, {-99999LL, 200000LL}, {4665LL, 4LL}})
        v.push_back(TExact::Fraction(num, den));
    return v;
}

long long CommonOverOf(const std::vector<TExact>& Values) {
    long long over = 1;
    for (const TExact& x : Values) over = TCommonExact::CommonOver(over, x);
    return over;
}

}  // namespace

// Over a denominator common to every value, each operation gives TExact's
// value, and a result that needs another denominator is counted, not held.
TEST(CommonExactTest, WorksEveryValueAsTExactDoes) {
    const std::vector<TExact> v = Values();
    const long long over = CommonOverOf(v);
    ASSERT_GT(over, 1);
    const TCommonExact::TScope scope(over);
    int misfits = 0;
    for (const TExact& a : v) {
        const unsigned long before = TCommonExact::Misfits();
        const TCommonExact ca(a);
        ASSERT_EQ(TCommonExact::Misfits(), before) << a.Text();
        EXPECT_EQ(ca.Exact(), a) << a.Text();
        EXPECT_EQ(ca.Sign(), a.Sign()) << a.Text();
        EXPECT_EQ(ca.ToDouble(), a.ToDouble()) << a.Text();
        EXPECT_EQ(ca.WholePence().Exact(), a.WholePence()) << a.Text();
        EXPECT_EQ((-ca).Exact(), -a) << a.Text();
        for (const TExact& b : v) {
            const TCommonExact cb(b);
            EXPECT_EQ((ca + cb).Exact(), a + b) << a.Text() << " + " << b.Text();
            EXPECT_EQ((ca - cb).Exact(), a - b) << a.Text() << " - " << b.Text();
            EXPECT_EQ(Compare(ca, cb), Compare(a, b)) << a.Text() << " <> " << b.Text();
            EXPECT_EQ(ca == cb, a == b) << a.Text() << " == " << b.Text();
            const unsigned long m = TCommonExact::Misfits();
            const TCommonExact product = ca * cb;
            if (TCommonExact::Misfits() == m)
                EXPECT_EQ(product.Exact(), a * b) << a.Text() << " x " << b.Text();
            else
                ++misfits;
        }
    }
    // Most products of two fractions need a larger denominator.
    EXPECT_GT(misfits, 0);
}

// A fraction at a rate of the rate table is held over the common
// denominator times 100; a value whose fraction the denominator does not
// divide is counted and is 0.
TEST(CommonExactTest, HoldsAFractionAtARateAndCountsWhatItCannotHold) {
    const TExact gross = TExact::Fraction(112925, 78), rate = TExact::Fraction(22, 100);
    const TCommonExact::TScope scope(TCommonExact::CommonOver(1, gross) * 100);
    unsigned long before = TCommonExact::Misfits();
    EXPECT_EQ((TCommonExact(gross) * TCommonExact(rate)).Exact(), gross * rate);
    EXPECT_EQ((TCommonExact(rate) * TCommonExact(gross)).Exact(), gross * rate);
    EXPECT_EQ(TCommonExact::Misfits(), before);
    const TCommonExact ninth(TExact::Fraction(1, 9));
    EXPECT_EQ(TCommonExact::Misfits(), before + 1);
    EXPECT_EQ(ninth.Sign(), 0);
    // A sum past 64 bits.
    before = TCommonExact::Misfits();
    const TCommonExact largest(TExact::Fraction((1LL << 62) - 1, TExact::kUnit));
    EXPECT_EQ(TCommonExact::Misfits(), before);
    (void)(largest + largest + largest);
    EXPECT_EQ(TCommonExact::Misfits(), before + 1);
}
