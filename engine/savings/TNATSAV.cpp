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

double TNATSAV::OrdinaryAccountTaxable() const {
    return MaxOf(rtl::ExactSum({OrdinaryAccount(), -OrdinaryAccountExemption}), 0);
}

double TNATSAV::TaxableAmount() const {
    return rtl::ExactSum({OrdinaryAccountTaxable(), CapitalBonds(), IncomeBonds(), InvestmentAccount(), DepositBond(),
                          PensionersBond()});
}

double TNATSAV::FixedRateSavingsBondGross() const { return rtl::GrossedUp(FixedRateSavingsBond(), Engine.TVaria.F8); }
double TNATSAV::FirstBondGross() const { return rtl::GrossedUp(FirstNetAmount(), Engine.TVaria.F8); }
double TNATSAV::FirstOptionNet() const { return rtl::ExactSum({FixedRateSavingsBond(), FirstNetAmount()}); }
double TNATSAV::FirstOptionGross() const {
    return rtl::GrossedUp(rtl::ExactSum({FixedRateSavingsBond(), FirstNetAmount()}), Engine.TVaria.F8);
}
double TNATSAV::FirstOptionTax() const { return rtl::Times(FirstOptionGross(), Engine.TVaria.C8); }
// Boxes 10.10 and 10.13 as shown.
double TNATSAV::TotalNationalSavingsGross() const { return rtl::AddPence({TaxableAmount(), FirstOptionGross()}); }

}  // namespace engine
