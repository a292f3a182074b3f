/*
 * Adds up the state pensions and the list of other pensions, then takes off the exempt amounts for
 * the taxable total. The declared sum of the list is kept until Reset, whereas the tax and the
 * exempt amounts are summed from the list at each call, so Reset must follow an edit to keep them
 * in step.
 */
#include "engine/savings/TPENSIONS.h"

#include "engine/driver/DocParts.h"
#include "engine/savings/DeclaredPence.h"

namespace engine {

double TPENSIONS::StatePension() const { return parts::Pensions(Doc()).StatePension; }

double TPENSIONS::WidowsPension() const {
    return rtl::ExactSum({parts::Pensions(Doc()).WidowsPension, parts::Benefits(Doc()).BereavementAllowance});
}

double TPENSIONS::StatePensionsTotal() const { return rtl::ExactSum({StatePension(), WidowsPension()}); }

TNetTaxGross TPENSIONS::Declared(const TCurrentPension& Pension) const {
    return DeclaredInPence(Pension.TaxDeducted, Pension.GrossAmount);
}

TNetTaxGross TPENSIONS::OtherPensions() const {
    return FOtherPensions.Get([this] {
        return DeclaredTotal(parts::Pensions(Doc()).CurrentPensionList, [](const TCurrentPension& p) {
            // The pension supplies its tax and gross; the net is passed as 0.
            return TNetTaxGross{0, p.TaxDeducted, p.GrossAmount};
        });
    });
}

double TPENSIONS::OtherPensionsGross() const { return OtherPensions().Gross; }

double TPENSIONS::OtherPensionsGrossTotal() const { return OtherPensionsGross(); }

double TPENSIONS::OtherPensionsTax() const {
    TTotal total;
    for (const auto& p : parts::Pensions(Doc()).CurrentPensionList) total += p->TaxDeducted;
    return total;
}

double TPENSIONS::AmountOfDeduction() const {
    TTotal total;
    for (const auto& p : parts::Pensions(Doc()).CurrentPensionList) total += p->ExemptAmount;
    return total;
}

double TPENSIONS::OtherPensionsNet() const { return OtherPensions().Net; }

double TPENSIONS::TotalTaxablePensions() const {
    // Other pensions of 1000, state pensions of 4000 and exempt amounts of 1200 give 3800.
    return rtl::ExactSum({OtherPensionsGrossTotal(), StatePensionsTotal(), -AmountOfDeduction()});
}

}  // namespace engine
