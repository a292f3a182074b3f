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

// What the review list and the entry screens tell of a tax entered beside
// an income.
enum class TTaxTold {
    Nothing,
    WithoutIncome,   // no income entered beside the tax, or none above 0
    BeyondIncome,    // the tax is more than the income entered beside it
    NotAddingUp,     // net, tax and gross all entered, and net + tax is not the gross
};

// The one rule of every tax entered beside its income, on the personal and
// the partnership return. Net, Tax and Gross as entered (0 for one left
// empty); an income entered before tax only, or one the tax sits beside as
// the total of other figures (pay, rents, turnover, a share of profit),
// comes as Gross with Net 0. The income entered beside the tax is the gross
// when above 0, else net + tax when a net is entered. A tax above 0 is told
// without income when that income is not above 0, and beyond it when it is
// more than that income, unless MayExceed: a tax the law lets exceed the
// income it is entered beside (tax under PAYE, which also collects the tax
// on benefits and on earlier pay). Net and tax, or gross only, tell nothing
// more; nor does a refund (a tax below 0). All three entered (none 0) that
// do not add up, in pence as shown, are told as not adding up before
// anything else, refund or not: the gross entered rules (DeclaredIncome),
// so the net typed beside it is dropped, and a tax above that gross is one
// of the figures that disagree.
TTaxTold TaxTold(double Net, double Tax, double Gross, bool MayExceed = false);
// The income entered beside a tax, as TaxTold weighs it (0 for none).
double IncomeBesideTax(double Net, double Tax, double Gross);

}  // namespace engine
