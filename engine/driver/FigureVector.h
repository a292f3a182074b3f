// Several figures worked out side by side: every operation is done on all of
// them at once, in vector instructions, and gives each exactly what the same
// operation gives it alone (addition, subtraction, multiplication and
// division are correctly rounded figure by figure; Min, Max and Select
// choose as std::min, std::max and ?: choose, a -0 and a NaN included). The
// rules written over a figure type (the set-off, the bands, notional tax,
// top slicing) therefore give each figure of a vector, to the last bit, what
// they give it as a plain double. Foreign tax credit relief works the
// positions of several sources out at once with it.
#pragma once

#include "rtl/SysUtils.h"

namespace engine {

// The vector types of each width (the compiler takes a vector's size only
// as a constant).
template <int Width>
struct TVectorTypes;
template <>
struct TVectorTypes<2> {
    using TFigures = double __attribute__((vector_size(16)));
    using TBits = long long __attribute__((vector_size(16)));
};
template <>
struct TVectorTypes<4> {
    using TFigures = double __attribute__((vector_size(32)));
    using TBits = long long __attribute__((vector_size(32)));
};

template <int Width>
class TFigureVector {
public:
    using TVector = typename TVectorTypes<Width>::TFigures;
    using TBits = typename TVectorTypes<Width>::TBits;

    // What a comparison gives: a test result for each figure.
    class TMask {
    public:
        explicit TMask(TBits Bits) : FBits(Bits) {}
        TBits Bits() const { return FBits; }

    private:
        TBits FBits;
    };

    TFigureVector() : FV{} {}
    // The same figure in every place.
    TFigureVector(double All) {
        for (int i = 0; i < Width; ++i) FV[i] = All;
    }

    double operator[](int i) const { return FV[i]; }
    void Set(int i, double Figure) { FV[i] = Figure; }

    friend TFigureVector operator+(TFigureVector A, TFigureVector B) { return TFigureVector(A.FV + B.FV); }
    friend TFigureVector operator-(TFigureVector A, TFigureVector B) { return TFigureVector(A.FV - B.FV); }
    friend TFigureVector operator*(TFigureVector A, TFigureVector B) { return TFigureVector(A.FV * B.FV); }
    friend TFigureVector operator/(TFigureVector A, TFigureVector B) { return TFigureVector(A.FV / B.FV); }

    friend TMask operator<(TFigureVector A, TFigureVector B) { return TMask(A.FV < B.FV); }
    friend TMask operator>(TFigureVector A, TFigureVector B) { return TMask(A.FV > B.FV); }
    friend TMask operator!=(TFigureVector A, TFigureVector B) { return TMask(A.FV != B.FV); }

    // Condition's choice for each figure: A where it holds, else B.
    friend TFigureVector Select(TMask Condition, TFigureVector A, TFigureVector B) {
        return TFigureVector(Condition.Bits() ? A.FV : B.FV);
    }
    // std::min(A, B) and std::max(A, B) for each figure: B < A ? B : A and
    // A < B ? B : A. For two figures, the processor's own minimum and
    // maximum, which give the second operand unless the first is less
    // (greater): that choice with B first.
    friend TFigureVector Min(TFigureVector A, TFigureVector B) {
#ifdef __SSE2__
        if constexpr (Width == 2) return TFigureVector(__builtin_ia32_minpd(B.FV, A.FV));
#endif
        return Select(B < A, B, A);
    }
    friend TFigureVector Max(TFigureVector A, TFigureVector B) {
#ifdef __SSE2__
        if constexpr (Width == 2) return TFigureVector(__builtin_ia32_maxpd(B.FV, A.FV));
#endif
        return Select(A < B, B, A);
    }
    friend TFigureVector PositivePart(TFigureVector A) { return Max(A, TFigureVector(0.0)); }
    // Each figure in whole pence, as WholePence gives a plain figure.
    friend TFigureVector WholePence(TFigureVector A) {
        TFigureVector r;
        for (int i = 0; i < Width; ++i) r.FV[i] = rtl::RoundPence(A.FV[i]);
        return r;
    }

    // Rule applied to each figure on its own (a rule that is worked out one
    // figure at a time).
    template <class F>
    friend TFigureVector EachFigure(F Rule, TFigureVector A) {
        TFigureVector r;
        for (int i = 0; i < Width; ++i) r.FV[i] = Rule(A.FV[i]);
        return r;
    }
    template <class F>
    friend TFigureVector EachFigure(F Rule, TFigureVector A, TFigureVector B) {
        TFigureVector r;
        for (int i = 0; i < Width; ++i) r.FV[i] = Rule(A.FV[i], B.FV[i]);
        return r;
    }

private:
    explicit TFigureVector(TVector V) : FV(V) {}
    TVector FV;
};

}  // namespace engine
