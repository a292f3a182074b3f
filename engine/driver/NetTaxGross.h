// An income as the return declares it: the amount after tax, the tax taken
// from it and the amount before tax. The engine works the three out once,
// from what was entered, and taxes and credits exactly them; the pages, the
// repayment claim and the filed body show them, and every question and
// block that declares the income is answered by them. Pounds.
#pragma once

#include "rtl/Money.h"

namespace engine {

struct TNetTaxGross {
    double Net = 0, Tax = 0, Gross = 0;

    // Something to declare: the income's question is answered Yes, and its
    // block is printed and filed, when any of the three is not 0.
    bool Any() const { return Net != 0 || Tax != 0 || Gross != 0; }
    // Each of the three added exactly, as every sum of figures is.
    TNetTaxGross& operator+=(const TNetTaxGross& O) {
        Net = rtl::ExactSum({Net, O.Net});
        Tax = rtl::ExactSum({Tax, O.Tax});
        Gross = rtl::ExactSum({Gross, O.Gross});
        return *this;
    }
};

// The income entered as Net, Tax and Gross (any of them left 0):
//  - before tax, the gross entered, else net + tax;
//  - never less than the tax taken from it (nor below 0): a tax can only
//    have come out of an income at least as large, so an income entered as
//    its tax alone, or below its tax, is declared and taxed as that tax;
//  - the tax as entered (a refund entered as a minus tax stays one);
//  - after tax, what the gross leaves once the tax is taken, in pence.
// So net + tax = gross, and no amount before or after tax is below 0.
TNetTaxGross DeclaredIncome(double Net, double Tax, double Gross);
// The same for an income entered before tax only, with its tax (a pension, a
// benefit, a gain): the gross entered, never less than the tax.
TNetTaxGross DeclaredIncome(double Tax, double Gross);

// Whether the tax entered is more than the income entered with it (the gross,
// else net + tax; for an income entered before tax only, the gross): the
// income is then declared as the tax, and the review list and the entry
// screen say so.
bool TaxBeyondIncome(double Net, double Tax, double Gross);
bool TaxBeyondIncome(double Tax, double Gross);

}  // namespace engine
