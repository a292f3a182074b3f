// Incomes declared as net, tax and gross (DeclaredIncome) added over a list
// in whole pence: each amount entered is turned into its pence once, and the
// declared figures are worked and added as whole numbers. An amount that
// holds no whole pence (or a total past 64 bits) sends the whole list down
// the road of figures in pounds, which gives the same figures.
#pragma once

#include "engine/driver/NetTaxGross.h"
#include "rtl/Money.h"

namespace engine {

// DeclaredIncome(Net, Tax, Gross) and DeclaredIncome(Tax, Gross), worked in
// pence when the amounts hold them and the income declared is above 0 (a 0
// keeps the sign DeclaredIncome gives it).
inline TNetTaxGross DeclaredInPence(double Net, double Tax, double Gross) {
    rtl::TPence n = 0, t = 0, g = 0, before;
    if (rtl::AddHeldPence(n, Net) && rtl::AddHeldPence(t, Tax) && rtl::AddHeldPence(g, Gross)) {
        before = g > 0 ? g : n + t;
        const rtl::TPence declared = before > t ? before : t;
        if (declared > 0) return {rtl::PoundsOf(declared - t), Tax, rtl::PoundsOf(declared)};
    }
    return DeclaredIncome(Net, Tax, Gross);
}
inline TNetTaxGross DeclaredInPence(double Tax, double Gross) {
    rtl::TPence t = 0, g = 0;
    if (rtl::AddHeldPence(t, Tax) && rtl::AddHeldPence(g, Gross)) {
        const rtl::TPence declared = g > t ? g : t;
        if (declared > 0) return {rtl::PoundsOf(declared - t), Tax, rtl::PoundsOf(declared)};
    }
    return DeclaredIncome(Tax, Gross);
}

// The declared income of each entry added up: Entered(Item) gives the
// entry's net, tax and gross as DeclaredIncome takes them (net 0 for an
// income entered before tax only).
template <class List, class Entered>
TNetTaxGross DeclaredTotal(const List& Items, Entered&& EnteredOf) {
    rtl::TPence net = 0, tax = 0, gross = 0;
    bool whole = true;
    for (const auto& item : Items) {
        const TNetTaxGross e = EnteredOf(*item);
        rtl::TPence n = 0, t = 0, g = 0;
        if (!rtl::AddHeldPence(n, e.Net) || !rtl::AddHeldPence(t, e.Tax) || !rtl::AddHeldPence(g, e.Gross)) {
            whole = false;
            break;
        }
        // The gross entered, else net + tax; never below the tax nor 0; the
        // net what it leaves after the tax.
        rtl::TPence before = g;
        if (!(g > 0) && __builtin_add_overflow(n, t, &before)) {
            whole = false;
            break;
        }
        const rtl::TPence declared = before > t ? (before > 0 ? before : 0) : (t > 0 ? t : 0);
        if (__builtin_add_overflow(tax, t, &tax) || __builtin_add_overflow(gross, declared, &gross) ||
            __builtin_add_overflow(net, declared - t, &net)) {
            whole = false;
            break;
        }
    }
    if (whole) return {rtl::PoundsOf(net), rtl::PoundsOf(tax), rtl::PoundsOf(gross)};
    TNetTaxGross sum;
    for (const auto& item : Items) {
        const TNetTaxGross e = EnteredOf(*item);
        sum += DeclaredIncome(e.Net, e.Tax, e.Gross);
    }
    return sum;
}

}  // namespace engine
