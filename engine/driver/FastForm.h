// Exact working in the 64-bit form first. Every exact value of a return
// fits rtl::TFastExact but for the rarest figures, and a chain worked in it
// runs in half the code of the same chain in rtl::TExact; TFastExact counts
// every result that does not fit it. A step that keeps an exact chain works
// it here once in the 64-bit form and, only when something did not fit,
// again in TExact: both forms are exact, so the figures are the same.
#pragma once

#include <type_traits>

#include "rtl/Money.h"

namespace engine {

// Work(std::type_identity<N>{}) for N = rtl::TFastExact, made exact by
// ToExact; Work for N = rtl::TExact when a figure did not fit.
template <class W, class C>
auto InFastFormFirst(W&& Work, C&& ToExact) {
    const unsigned long before = rtl::TFastExact::Overflows();
    const auto fast = Work(std::type_identity<rtl::TFastExact>{});
    if (rtl::TFastExact::Overflows() == before) return ToExact(fast);
    return Work(std::type_identity<rtl::TExact>{});
}

// The same for a Work that sets its results where it keeps them: again in
// rtl::TExact, setting every one of them anew, when a figure did not fit.
template <class W>
void InFastFormFirst(W&& Work) {
    const unsigned long before = rtl::TFastExact::Overflows();
    Work(std::type_identity<rtl::TFastExact>{});
    if (rtl::TFastExact::Overflows() != before) Work(std::type_identity<rtl::TExact>{});
}

// The same for a Work of sums, differences and comparisons of amounts,
// first in whole pence (rtl::TPenceExact), where such a chain nearly always
// fits.
template <class W>
void InWholePenceFirst(W&& Work) {
    const unsigned long before = rtl::TPenceExact::Misfits();
    Work(std::type_identity<rtl::TPenceExact>{});
    if (rtl::TPenceExact::Misfits() != before) InFastFormFirst(Work);
}

}  // namespace engine
