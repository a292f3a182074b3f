// Other income.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TAllOthInc : public TStep {
public:
    using TStep::TStep;

    // Not computed yet: other income net.
    double OtherIncomeNet() const { return Placeholder("TAllOthInc.OtherIncomeNet"); }
    // Not computed yet: other income gross.
    double OtherIncomeGross() const { return Placeholder("TAllOthInc.OtherIncomeGross"); }

    // Not computed yet: other income gross entered.
    double OtherIncomeGrossEntered() const { return Placeholder("TAllOthInc.OtherIncomeGrossEntered"); }
    // Not computed yet: other income after losses.
    double OtherIncomeAfterLosses() const { return Placeholder("TAllOthInc.OtherIncomeAfterLosses"); }

    // Not computed yet: other income tax.
    double OtherIncomeTax() const { return Placeholder("TAllOthInc.OtherIncomeTax"); }
};

}  // namespace engine
