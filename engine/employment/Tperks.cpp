#include "engine/employment/Tperks.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"

namespace engine {

double Tperks::BenefitsInKind(const TJob& Job) const {
    const TFringeBenefits& f = parts::FringeBenefits(Job);
    const TOtherFringeBenefits& o = f.OtherFringeBenefit;
    // Mobile telephones and mileage allowance are left out: they are not
    // benefits taxed as pay.
    double other = rtl::ExactSum({o.AssetsTransferred, o.Vouchers, o.LivingAccommodation, o.Vans, o.InterestFreeLoans,
                                  o.PrivateInsurance, o.OtherBenefits});
    return rtl::ExactSum({other, f.JobCarBenefit, f.JobCarFuelBenefit});
}

double Tperks::ExpenseAllowancesReceived(const TJob& Job) const {
    return Engine.TExpenses.ExpenseAllowancesReceived(Job);
}

double Tperks::BenefitsAndExpensePayments(const TJob& Job) const {
    return rtl::ExactSum({BenefitsInKind(Job), ExpenseAllowancesReceived(Job)});
}

}  // namespace engine
