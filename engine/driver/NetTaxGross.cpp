#include "engine/driver/NetTaxGross.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "rtl/Money.h"
#include "rtl/SysUtils.h"

namespace engine {

namespace {

// The income before tax as entered: the gross, else net + tax.
double Entered(double Net, double Tax, double Gross) { return Gross > 0 ? Gross : rtl::ExactSum({Net, Tax}); }

// Nothing entered (as for most incomes of a return): nothing declared.
bool Nothing(double Net, double Tax, double Gross) {
    return (std::bit_cast<std::uint64_t>(Net) | std::bit_cast<std::uint64_t>(Tax) | std::bit_cast<std::uint64_t>(Gross)) ==
           0;
}

TNetTaxGross Declare(double Before, double Tax) {
    TNetTaxGross d;
    d.Tax = Tax;
    d.Gross = std::max({Before, Tax, 0.0});
    d.Net = rtl::AddPence({d.Gross, -Tax});
    return d;
}

}  // namespace

TNetTaxGross DeclaredIncome(double Net, double Tax, double Gross) {
    if (Nothing(Net, Tax, Gross)) return {};
    return Declare(Entered(Net, Tax, Gross), Tax);
}
TNetTaxGross DeclaredIncome(double Tax, double Gross) {
    if (Nothing(0, Tax, Gross)) return {};
    return Declare(Gross, Tax);
}

// A tax alone is no net + tax: nothing was entered beside it.
double IncomeBesideTax(double Net, double Tax, double Gross) {
    return Gross > 0 || Net != 0 ? Entered(Net, Tax, Gross) : 0;
}

TTaxTold TaxTold(double Net, double Tax, double Gross, bool MayExceed) {
    if (Net != 0 && Tax != 0 && Gross != 0 && rtl::AddPence({Net, Tax}) != rtl::RoundPence(Gross))
        return TTaxTold::NotAddingUp;
    if (!(Tax > 0)) return TTaxTold::Nothing;
    const double income = IncomeBesideTax(Net, Tax, Gross);
    if (!(income > 0)) return TTaxTold::WithoutIncome;
    return !MayExceed && Tax > income ? TTaxTold::BeyondIncome : TTaxTold::Nothing;
}

}  // namespace engine
