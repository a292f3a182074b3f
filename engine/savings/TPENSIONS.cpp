#include "engine/savings/TPENSIONS.h"

#include "engine/driver/DocParts.h"

namespace engine {

double TPENSIONS::StatePension() const { return parts::Pensions(Doc()).StatePension; }

double TPENSIONS::WidowsPension() const {
    return rtl::ExactSum({parts::Pensions(Doc()).WidowsPension, parts::Benefits(Doc()).BereavementAllowance});
}

double TPENSIONS::StatePensionsTotal() const { return rtl::ExactSum({StatePension(), WidowsPension()}); }

TNetTaxGross TPENSIONS::Declared(const TCurrentPension& Pension) const {
    return DeclaredIncome(Pension.TaxDeducted, Pension.GrossAmount);
}

TNetTaxGross TPENSIONS::OtherPensions() const {
    TNetTaxGross sum;
    for (const auto& p : parts::Pensions(Doc()).CurrentPensionList) sum += Declared(*p);
    return sum;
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
    return rtl::ExactSum({OtherPensionsGrossTotal(), StatePensionsTotal(), -AmountOfDeduction()});
}

}  // namespace engine
