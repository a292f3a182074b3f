/*
 * Works out National Savings income in two groups: interest taken as gross, less an exemption on
 * the ordinary account, and bonds received net, which are grossed up. Figures gathers the amounts
 * and the two rates into a key and reworks the set when one of them differs from last time. No
 * Reset is therefore needed after an edit, and the getters of worked figures just pick a field.
 */
#include "engine/savings/TNATSAV.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"
#include "model/Utils.h"
#include "rtl/SysUtils.h"

namespace engine {

namespace {
const TSavingsBonds& Bonds(const TTaxDocument& D) { return parts::Savings(D).NationalSavings; }
}  // namespace

double TNATSAV::OrdinaryAccount() const { return Bonds(Doc()).OrdinaryAccount; }
double TNATSAV::CapitalBonds() const { return Bonds(Doc()).CapitalBonds; }
double TNATSAV::IncomeBonds() const { return Bonds(Doc()).IncomeBonds; }
double TNATSAV::InvestmentAccount() const { return Bonds(Doc()).InvestmentAccount; }
double TNATSAV::DepositBond() const { return Bonds(Doc()).DepositBond; }
double TNATSAV::PensionersBond() const { return Bonds(Doc()).PensionersBond; }
double TNATSAV::FixedRateSavingsBond() const { return Bonds(Doc()).FixedRateSavingsBond; }
double TNATSAV::FirstNetAmount() const { return Bonds(Doc()).FirstNetAmount; }

// The reference points into the kept figures, which the next call with other amounts overwrites,
// so the getters copy their number out at once.
const TNATSAV::TFigures& TNATSAV::Figures() const {
    const TSavingsBonds& b = Bonds(Doc());
    const double f8 = Engine.TVaria.F8, c8 = Engine.TVaria.C8;
    // Whatever the lambda reads from the document or the rates must also be in this key, or a
    // change to it would go on giving the old figures. A new input needs the array size in the
    // header raised too; a key with too few values compiles, its tail filled with zeros.
    return FFigures.Get({b.OrdinaryAccount, b.CapitalBonds, b.IncomeBonds, b.InvestmentAccount, b.DepositBond,
                         b.PensionersBond, b.FixedRateSavingsBond, b.FirstNetAmount, f8, c8},
                        [&] {
                            TFigures f;
                            // Interest of 100 leaves 30 taxable; 50 leaves 0, not -20, so unused
                            // exemption does not reduce the other interest in TaxableAmount.
                            f.OrdinaryAccountTaxable =
                                MaxOf(rtl::ExactSum({b.OrdinaryAccount, -OrdinaryAccountExemption}), 0);
                            f.TaxableAmount = rtl::ExactSum({f.OrdinaryAccountTaxable, b.CapitalBonds, b.IncomeBonds,
                                                             b.InvestmentAccount, b.DepositBond, b.PensionersBond});
                            f.FixedRateSavingsBondGross = rtl::GrossedUp(b.FixedRateSavingsBond, f8);
                            f.FirstBondGross = rtl::GrossedUp(b.FirstNetAmount, f8);
                            f.FirstOptionNet = rtl::ExactSum({b.FixedRateSavingsBond, b.FirstNetAmount});
                            // Grosses up the joined net and does not add the two bond grosses
                            // above, which are left out of the total. With F8 at 0.8 and C8 at
                            // 0.2, bonds of 80 and 160 give a net of 240, a gross of 300 and a tax
                            // of 60.
                            f.FirstOptionGross = rtl::GrossedUp(f.FirstOptionNet, f8);
                            f.FirstOptionTax = rtl::Times(f.FirstOptionGross, c8);
                            // Boxes 10.10 and 10.13 as shown.
                            f.TotalGross = rtl::AddPence({f.TaxableAmount, f.FirstOptionGross});
                            return f;
                        });
}

double TNATSAV::OrdinaryAccountTaxable() const { return Figures().OrdinaryAccountTaxable; }
double TNATSAV::TaxableAmount() const { return Figures().TaxableAmount; }
double TNATSAV::FixedRateSavingsBondGross() const { return Figures().FixedRateSavingsBondGross; }
double TNATSAV::FirstBondGross() const { return Figures().FirstBondGross; }
double TNATSAV::FirstOptionNet() const { return Figures().FirstOptionNet; }
double TNATSAV::FirstOptionGross() const { return Figures().FirstOptionGross; }
double TNATSAV::FirstOptionTax() const { return Figures().FirstOptionTax; }
double TNATSAV::TotalNationalSavingsGross() const { return Figures().TotalGross; }

}  // namespace engine
