#include "rtl/CommonExact.h"

#include <numeric>

namespace rtl {

long long TCommonExact::CommonOverSlow(long long Over, const TExact& Value) {
    if (Over == 0 || Value.FBig) return 0;
    const long long over = Value.FSmall.FOver;
    if (over == 1) return Over;
    const long long common = Over / std::gcd(Over, over);
    long long r;
    if (__builtin_mul_overflow(common, over, &r) || r > kLargestOver) return 0;
    return r;
}

TCommonExact TCommonExact::OfSlow(const TExact& Value) {
    if (Value.FBig) return Misfit();
    return TCommonExact(Value.FSmall);
}

TCommonExact::TCommonExact(const TFastExact& Value) {
    // The fraction over the common denominator, when that is a multiple of
    // the value's own.
    FUnits = Value.FUnits;
    if (Value.FOver == 1) return;
    if (tOver % Value.FOver != 0) {
        *this = Misfit();
        return;
    }
    FRest = Value.FRest * (tOver / Value.FOver);
}

TFastExact TCommonExact::Fast() const {
    if (FRest == 0) return TFastExact::Units(FUnits);
    // The fraction in lowest terms, as TFastExact holds it. The figures of
    // a chain mostly share their fraction (a long decimal that no source
    // moves): the last one reduced is kept.
    struct TReduced {
        long long Rest = 0, Over = 0, Divisor = 1;
    };
    static thread_local TReduced last;
    if (last.Rest != FRest || last.Over != tOver) last = {FRest, tOver, std::gcd(FRest, tOver)};
    return TFastExact(FUnits, FRest / last.Divisor, tOver / last.Divisor);
}

TCommonExact TCommonExact::MultiplySlow(TCommonExact A, TCommonExact B) {
    using i128 = __int128;
    // A value at a whole number of units (an amount at a rate): the value
    // times those units over 10^5, as a whole number of the common
    // denominator's parts (it is held over it only then).
    if (A.FRest != 0 && B.FRest != 0) return TCommonExact(A.Exact() * B.Exact());
    const TCommonExact& f = A.FRest != 0 ? A : B;
    const long long units = A.FRest != 0 ? B.FUnits : A.FUnits;
    i128 parts;
    if (__builtin_mul_overflow(static_cast<i128>(f.FUnits) * tOver + f.FRest, static_cast<i128>(units), &parts) ||
        parts % kUnit != 0)
        return Misfit();
    parts /= kUnit;
    i128 whole = parts / tOver, rest = parts % tOver;
    if (rest < 0) {
        --whole;
        rest += tOver;
    }
    if (!(whole < kUnitsLimit && whole > -kUnitsLimit)) return Misfit();
    return TCommonExact(static_cast<long long>(whole), static_cast<long long>(rest));
}

}  // namespace rtl
