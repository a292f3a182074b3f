/*
 * Grosses up six net amounts of estate income and takes the tax in each as the gross less the net.
 * Figures() does this in one pass, and the taxable, tax and total getters read its result, so they
 * agree with one another. The result is kept under the six amounts and three divisors it came
 * from, so a changed entry or rate brings fresh figures without a Reset. The income getters bypass
 * it and read the document.
 */
#include "engine/property/TEstates.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"
#include "rtl/SysUtils.h"

namespace engine {

namespace {
// The kinds in the order of the figures.
enum { kBasic, kSavings, kDividend, kNonRepayableBasic, kNonRepayableSavings, kNonRepayableDividend };
}  // namespace

double TEstates::BasicRateIncome() const { return parts::OtherIncome(Doc()).BREstates; }
double TEstates::SavingsRateIncome() const { return parts::OtherIncome(Doc()).LREstates; }
double TEstates::DividendRateIncome() const { return parts::OtherIncome(Doc()).DREstates; }
double TEstates::NonRepayableBasicRateIncome() const { return parts::OtherIncome(Doc()).NRBREstates; }
double TEstates::NonRepayableSavingsRateIncome() const { return parts::OtherIncome(Doc()).NRLREstates; }
double TEstates::NonRepayableDividendRateIncome() const { return parts::OtherIncome(Doc()).NRDREstates; }

const TEstates::TFigures& TEstates::Figures() const {
    const TOtherIncome& o = parts::OtherIncome(Doc());
    const double f11 = Engine.TVaria.F11, f8 = Engine.TVaria.F8, h7 = Engine.TVaria.H7;
    // The key has to list every input the lambda reads, nine in all, matching the 9 in the type of
    // FFigures. An input left out could change and still get the old figures back.
    return FFigures.Get({o.BREstates, o.LREstates, o.DREstates, o.NRBREstates, o.NRLREstates, o.NRDREstates, f11, f8, h7},
                        [&] {
                            TFigures f;
                            // Kept in the order of the enum, because the tax loop pairs income[k]
                            // with Taxable[k]. A swap here would set one kind's net against
                            // another kind's gross.
                            const double income[6] = {o.BREstates,   o.LREstates,   o.DREstates,
                                                      o.NRBREstates, o.NRLREstates, o.NRDREstates};
                            // The two dividend kinds are divided as exact fractions, and the
                            // fraction is kept beside its rounded double for callers that
                            // calculate further. A net of 100 over a divisor of 0.75 is 400/3,
                            // which no double can hold. H7 has to be non-zero for the quotient to
                            // exist.
                            f.ExactDividend = rtl::TExact(o.DREstates) / rtl::TExact(h7);
                            f.ExactNonRepayableDividend = rtl::TExact(o.NRDREstates) / rtl::TExact(h7);
                            f.Taxable[kBasic] = rtl::GrossedUp(o.BREstates, f11);
                            f.Taxable[kSavings] = rtl::GrossedUp(o.LREstates, f8);
                            f.Taxable[kDividend] = f.ExactDividend.ToDouble();
                            f.Taxable[kNonRepayableBasic] = rtl::GrossedUp(o.NRBREstates, f11);
                            f.Taxable[kNonRepayableSavings] = rtl::GrossedUp(o.NRLREstates, f8);
                            f.Taxable[kNonRepayableDividend] = f.ExactNonRepayableDividend.ToDouble();
                            // A net of 80 with a divisor of 0.8 is grossed up to 100 and so bears
                            // tax of 20. This loop needs the six taxable amounts above it and has
                            // to run before the tax total below.
                            for (int k = 0; k < 6; ++k) f.Tax[k] = rtl::ExactSum({f.Taxable[k], -income[k]});
                            // Adds the amounts by their pence, so the total matches the six
                            // figures as shown in pence, not the sum of the unrounded quotients.
                            f.TotalTaxable = rtl::AddPence({f.Taxable[0], f.Taxable[1], f.Taxable[2], f.Taxable[3],
                                                            f.Taxable[4], f.Taxable[5]});
                            // Leaves out the two basic-rate taxes, kBasic and kNonRepayableBasic,
                            // which are read through their own getters.
                            f.SavingsAndDividendTax =
                                rtl::AddPence({f.Tax[kSavings], f.Tax[kDividend], f.Tax[kNonRepayableSavings],
                                               f.Tax[kNonRepayableDividend]});
                            return f;
                        });
}

double TEstates::BasicRateTaxableAmount() const { return Figures().Taxable[kBasic]; }
double TEstates::BasicRateTax() const { return Figures().Tax[kBasic]; }
double TEstates::SavingsRateTaxableAmount() const { return Figures().Taxable[kSavings]; }
double TEstates::SavingsRateTax() const { return Figures().Tax[kSavings]; }
double TEstates::DividendRateTaxableAmount() const { return Figures().Taxable[kDividend]; }
rtl::TExact TEstates::ExactDividendRateTaxableAmount() const { return Figures().ExactDividend; }
double TEstates::DividendRateTax() const { return Figures().Tax[kDividend]; }
double TEstates::NonRepayableBasicRateTaxableAmount() const { return Figures().Taxable[kNonRepayableBasic]; }
double TEstates::NonRepayableBasicRateTax() const { return Figures().Tax[kNonRepayableBasic]; }
double TEstates::NonRepayableSavingsRateTaxableAmount() const { return Figures().Taxable[kNonRepayableSavings]; }
double TEstates::NonRepayableSavingsRateTax() const { return Figures().Tax[kNonRepayableSavings]; }
double TEstates::NonRepayableDividendRateTaxableAmount() const { return Figures().Taxable[kNonRepayableDividend]; }
rtl::TExact TEstates::ExactNonRepayableDividendRateTaxableAmount() const {
    return Figures().ExactNonRepayableDividend;
}
double TEstates::NonRepayableDividendRateTax() const { return Figures().Tax[kNonRepayableDividend]; }

double TEstates::TotalTaxableAmount() const { return Figures().TotalTaxable; }
double TEstates::SavingsAndDividendTax() const { return Figures().SavingsAndDividendTax; }

}  // namespace engine
