// Incomes declared as net, tax and gross (DeclaredIncome) added over a list
// in whole pence: each amount entered is turned into its pence once, and the
// declared figures are worked and added as whole numbers. An amount that
// holds no whole pence (or a total past 64 bits) sends the whole list down
// the road of figures in pounds, which gives the same figures.
#pragma once

#include "engine/driver/NetTaxGross.h"
#include "rtl/Money.h"

namespace engine {

// The income declared, in pence: the gross entered, else net + tax; never
// below the tax nor 0. False when net + tax passes 64 bits.
inline bool DeclaredPenceOf(rtl::TPence Net, rtl::TPence Tax, rtl::TPence Gross, rtl::TPence& Declared) {
    rtl::TPence before = Gross;
    if (!(Gross > 0) && __builtin_add_overflow(Net, Tax, &before)) return false;
    Declared = before > Tax ? (before > 0 ? before : 0) : (Tax > 0 ? Tax : 0);
    return true;
}

// DeclaredIncome(Net, Tax, Gross) and DeclaredIncome(Tax, Gross), worked in
// pence when the amounts hold them and the income declared is above 0 (a 0
// keeps the sign DeclaredIncome gives it).
inline TNetTaxGross DeclaredInPence(double Net, double Tax, double Gross) {
    rtl::TPence n = 0, t = 0, g = 0, declared = 0;
    if (rtl::AddHeldPence(n, Net) && rtl::AddHeldPence(t, Tax) && rtl::AddHeldPence(g, Gross) &&
        DeclaredPenceOf(n, t, g, declared) && declared > 0)
        return {rtl::PoundsOf(declared - t), Tax, rtl::PoundsOf(declared)};
    return DeclaredIncome(Net, Tax, Gross);
}
inline TNetTaxGross DeclaredInPence(double Tax, double Gross) {
    rtl::TPence t = 0, g = 0, declared = 0;
    if (rtl::AddHeldPence(t, Tax) && rtl::AddHeldPence(g, Gross) && DeclaredPenceOf(0, t, g, declared) &&
        declared > 0)
        return {rtl::PoundsOf(declared - t), Tax, rtl::PoundsOf(declared)};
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
        // The net is what the income declared leaves after the tax.
        rtl::TPence declared = 0;
        if (!DeclaredPenceOf(n, t, g, declared) || __builtin_add_overflow(tax, t, &tax) ||
            __builtin_add_overflow(gross, declared, &gross) || __builtin_add_overflow(net, declared - t, &net)) {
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
