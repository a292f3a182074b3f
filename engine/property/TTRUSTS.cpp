/*
 * Grosses up four net amounts of trust income and takes the tax in each as the gross less the net.
 * Figures() works everything together and keeps it under the amounts and divisors used; the
 * taxable, tax and total getters pick their figure from that one result.
 */
#include "engine/property/TTRUSTS.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"
#include "rtl/SysUtils.h"

namespace engine {

namespace {
// The kinds in the order of the figures.
enum { kBasic, kTrust, kSavings, kDividend };
}  // namespace

double TTRUSTS::BasicRateIncome() const { return parts::OtherIncome(Doc()).BRTrusts; }
double TTRUSTS::TrustRateIncome() const { return parts::OtherIncome(Doc()).ATTrusts; }
double TTRUSTS::SavingsRateIncome() const { return parts::OtherIncome(Doc()).LRTrusts; }
double TTRUSTS::DividendRateIncome() const { return parts::OtherIncome(Doc()).DRTrusts; }

const TTRUSTS::TFigures& TTRUSTS::Figures() const {
    const TOtherIncome& o = parts::OtherIncome(Doc());
    const double f11 = Engine.TVaria.F11, f12 = Engine.TVaria.F12, f8 = Engine.TVaria.F8, h7 = Engine.TVaria.H7;
    // The key holds all eight values the lambda works from. A new input to the calculation has to
    // be added here too, or its change would go unnoticed.
    return FFigures.Get({o.BRTrusts, o.ATTrusts, o.LRTrusts, o.DRTrusts, f11, f12, f8, h7}, [&] {
        TFigures f;
        // In the enum's order, so that income[k] is the net behind Taxable[k] in the tax loop.
        const double income[4] = {o.BRTrusts, o.ATTrusts, o.LRTrusts, o.DRTrusts};
        // Kept as a fraction for ExactDividendRateTaxableAmount, and rounded to a double just once
        // for the taxable amount.
        f.ExactDividend = rtl::TExact(o.DRTrusts) / rtl::TExact(h7);
        f.Taxable[kBasic] = rtl::GrossedUp(o.BRTrusts, f11);
        f.Taxable[kTrust] = rtl::GrossedUp(o.ATTrusts, f12);
        f.Taxable[kSavings] = rtl::GrossedUp(o.LRTrusts, f8);
        f.Taxable[kDividend] = f.ExactDividend.ToDouble();
        // A net of 55 with a divisor of 0.55 gives a gross of 100 and tax of 45.
        for (int k = 0; k < 4; ++k) f.Tax[k] = rtl::ExactSum({f.Taxable[k], -income[k]});
        // The totals add the page's boxes as it shows them: their pence.
        f.TotalTaxable = rtl::AddPence({f.Taxable[0], f.Taxable[1], f.Taxable[2], f.Taxable[3]});
        // Reads the taxes set by the loop above, so it has to come after it. The basic-rate and
        // trust-rate taxes stay out.
        f.SavingsAndDividendTax = rtl::AddPence({f.Tax[kSavings], f.Tax[kDividend]});
        return f;
    });
}

double TTRUSTS::BasicRateTaxableAmount() const { return Figures().Taxable[kBasic]; }
double TTRUSTS::BasicRateTax() const { return Figures().Tax[kBasic]; }
double TTRUSTS::TrustRateTaxableAmount() const { return Figures().Taxable[kTrust]; }
double TTRUSTS::TrustRateTax() const { return Figures().Tax[kTrust]; }
double TTRUSTS::SavingsRateTaxableAmount() const { return Figures().Taxable[kSavings]; }
double TTRUSTS::SavingsRateTax() const { return Figures().Tax[kSavings]; }
double TTRUSTS::DividendRateTaxableAmount() const { return Figures().Taxable[kDividend]; }
// For callers that calculate further and should not start from a rounded amount.
rtl::TExact TTRUSTS::ExactDividendRateTaxableAmount() const { return Figures().ExactDividend; }
double TTRUSTS::DividendRateTax() const { return Figures().Tax[kDividend]; }

double TTRUSTS::TotalTaxableAmount() const { return Figures().TotalTaxable; }
double TTRUSTS::SavingsAndDividendRateTax() const { return Figures().SavingsAndDividendTax; }

}  // namespace engine
