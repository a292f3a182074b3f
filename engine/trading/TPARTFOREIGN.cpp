/*
 * Turns the entered foreign figures of one partnership page into taxable amounts and a loss to
 * carry on. Each kind of income starts from its allocated figure, takes in the adjustment and
 * loses its foreign tax; other income then also goes through loss relief. The results feed
 * TPARTUNTAXED, which reads the savings figure and ForeignTaxableTotal. No result is stored here,
 * so the methods can be called in any order and work from the page on each call.
 */
#include "engine/trading/TPARTFOREIGN.h"

#include "engine/driver/Brenmor.h"
#include "model/TaxDoc.h"
#include "model/Utils.h"

namespace engine {

double TPARTFOREIGN::SavingsAllocatedIncome(const TIndPartner& Page) const { return Page.PIFIAllocatedIncome; }
double TPARTFOREIGN::SavingsAdjustment(const TIndPartner& Page) const { return Page.PIFIAdjustment; }
double TPARTFOREIGN::SavingsForeignTax(const TIndPartner& Page) const { return Page.PIFINoTCR; }
double TPARTFOREIGN::OffshoreAllocatedIncome(const TIndPartner& Page) const { return Page.PIFIOFAllocatedIncome; }
double TPARTFOREIGN::OffshoreAdjustment(const TIndPartner& Page) const { return Page.PIFIOFAdjustment; }
double TPARTFOREIGN::OffshoreForeignTax(const TIndPartner& Page) const { return Page.PIFIOFNoTCR; }
double TPARTFOREIGN::OtherAllocatedProfit(const TIndPartner& Page) const { return Page.PIOUFIAllocatedProfit; }
double TPARTFOREIGN::OtherAdjustmentToProfit(const TIndPartner& Page) const { return Page.PIOUFIAdjustmentToProfit; }
double TPARTFOREIGN::OtherAllocatedLoss(const TIndPartner& Page) const { return Page.PIOUFIAllocatedLoss; }
double TPARTFOREIGN::OtherAdjustmentToLoss(const TIndPartner& Page) const { return Page.PIOUFIAdjustmentToLoss; }
double TPARTFOREIGN::OtherForeignTax(const TIndPartner& Page) const { return Page.PIOUFINoTCR; }
double TPARTFOREIGN::OtherLossBroughtForward(const TIndPartner& Page) const { return Page.PIOUFILossBroughtForward; }
// An entered figure, not a result: it lowers OtherLossAvailable and, when above 0, takes the place
// of the computed loss in OtherLossCarriedForward.
double TPARTFOREIGN::OtherLossToCarryForward(const TIndPartner& Page) const { return Page.PIOUFILossCarriedForward; }

double TPARTFOREIGN::SavingsAdjustedIncome(const TIndPartner& Page) const {
    return rtl::ExactSum({SavingsAllocatedIncome(Page), SavingsAdjustment(Page)});
}

double TPARTFOREIGN::OffshoreAdjustedIncome(const TIndPartner& Page) const {
    return rtl::ExactSum({OffshoreAllocatedIncome(Page), OffshoreAdjustment(Page)});
}

double TPARTFOREIGN::OtherAdjustedProfit(const TIndPartner& Page) const {
    return rtl::ExactSum({OtherAllocatedProfit(Page), OtherAdjustmentToProfit(Page)});
}

double TPARTFOREIGN::OtherAdjustedLoss(const TIndPartner& Page) const {
    return rtl::ExactSum({OtherAllocatedLoss(Page), OtherAdjustmentToLoss(Page)});
}

double TPARTFOREIGN::SavingsIncomeForBasisPeriod(const TIndPartner& Page) const {
    return rtl::ExactSum({SavingsAdjustedIncome(Page), -SavingsForeignTax(Page)});
}

// Not floored, unlike the other income: income of 100 with foreign tax of 130 gives -30, which
// lowers ForeignTaxableTotal.
double TPARTFOREIGN::OffshoreTaxableProfit(const TIndPartner& Page) const {
    return rtl::ExactSum({OffshoreAdjustedIncome(Page), -OffshoreForeignTax(Page)});
}

// The floor keeps foreign tax above the profit from turning into a loss here; the losses of the
// page run through OtherAdjustedLoss instead.
double TPARTFOREIGN::OtherProfitAfterTax(const TIndPartner& Page) const {
    return MaxOf(rtl::ExactSum({OtherAdjustedProfit(Page), -OtherForeignTax(Page)}), 0);
}

double TPARTFOREIGN::OtherLossAvailable(const TIndPartner& Page) const {
    return rtl::ExactSum({OtherLossBroughtForward(Page), -OtherLossToCarryForward(Page)});
}

double TPARTFOREIGN::OtherLossUsed(const TIndPartner& Page) const {
    const double profit = OtherProfitAfterTax(Page);
    if (profit <= 0) return 0;
    // With 500 brought forward and 200 kept, 300 is available: a profit of 1000 uses 300, a profit
    // of 250 uses 250. With 600 kept, the available loss is -100 and the outer floor makes it 0,
    // so that OtherTaxableProfit is not raised.
    return MaxOf(MinOf(OtherLossAvailable(Page), profit), 0);
}

double TPARTFOREIGN::OtherTaxableProfit(const TIndPartner& Page) const {
    const double profit = OtherProfitAfterTax(Page);
    if (profit <= 0) return 0;
    return rtl::ExactSum({profit, -OtherLossUsed(Page)});
}

double TPARTFOREIGN::ForeignTaxableTotal(const TIndPartner& Page) const {
    return rtl::ExactSum({OffshoreTaxableProfit(Page), OtherTaxableProfit(Page)});
}

// A figure entered to carry forward wins outright. Otherwise this year's adjusted loss joins what
// is left of the old one: 500 brought forward, 100 of new loss and 300 used leave 300.
double TPARTFOREIGN::OtherLossCarriedForward(const TIndPartner& Page) const {
    if (OtherLossToCarryForward(Page) > 0) return OtherLossToCarryForward(Page);
    return rtl::ExactSum({OtherLossBroughtForward(Page), OtherAdjustedLoss(Page), -OtherLossUsed(Page)});
}

}  // namespace engine
