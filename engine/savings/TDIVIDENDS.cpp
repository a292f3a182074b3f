#include "engine/savings/TDIVIDENDS.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"
#include "rtl/SysUtils.h"

namespace engine {

namespace {
const TDividends& Dividends(const TTaxDocument& D) { return parts::Savings(D).Dividends; }
}  // namespace

double TDIVIDENDS::CompanyDividends() const { return Dividends(Doc()).UKShareTotalValue; }
double TDIVIDENDS::UnitTrustDividends() const { return parts::Savings(Doc()).UnitTrusts.UKDividendTotalValue; }
double TDIVIDENDS::ScripDividends() const { return Dividends(Doc()).UKStockTotalValue; }
double TDIVIDENDS::ScripDividendsNotionalTax() const { return Dividends(Doc()).UKStockTotalTax; }
double TDIVIDENDS::NonQualifyingDistributions() const { return Dividends(Doc()).NQDistAmount; }
double TDIVIDENDS::NonQualifyingGross() const { return NonQualifyingDistributions(); }
double TDIVIDENDS::LoansWrittenOff() const { return Dividends(Doc()).LWOAmount; }

double TDIVIDENDS::CompanyDividendsTaxCredit() const {
    return CompanyDividends() / Engine.TVaria.H7 * Engine.TVaria.C7;
}

double TDIVIDENDS::UnitTrustDividendsTaxCredit() const {
    return UnitTrustDividends() / Engine.TVaria.H7 * Engine.TVaria.C7;
}

double TDIVIDENDS::NonQualifyingNotionalTax() const { return NonQualifyingDistributions() * Engine.TVaria.C7; }
double TDIVIDENDS::LoansWrittenOffNotionalTax() const { return LoansWrittenOff() * LoansWrittenOffTaxShare; }
double TDIVIDENDS::CompanyDividendsGross() const { return CompanyDividends() + CompanyDividendsTaxCredit(); }
double TDIVIDENDS::UnitTrustDividendsGross() const { return UnitTrustDividends() + UnitTrustDividendsTaxCredit(); }
double TDIVIDENDS::LoansWrittenOffGross() const { return LoansWrittenOff() + LoansWrittenOffNotionalTax(); }
double TDIVIDENDS::ScripDividendsGross() const { return ScripDividends() + ScripDividendsNotionalTax(); }
// The totals add the boxes of the dividends as they show them: their pence.
double TDIVIDENDS::DividendsWithTaxCredit() const {
    return rtl::AddPence({CompanyDividendsGross(), UnitTrustDividendsGross()});
}

double TDIVIDENDS::NonQualifyingAndWrittenOffGross() const {
    return NonQualifyingGross() + LoansWrittenOffGross();
}

double TDIVIDENDS::NonQualifyingAndWrittenOffTax() const {
    return NonQualifyingNotionalTax() + LoansWrittenOffNotionalTax();
}

double TDIVIDENDS::ScripAndNonQualifyingGross() const {
    return rtl::AddPence({ScripDividendsGross(), NonQualifyingAndWrittenOffGross()});
}

double TDIVIDENDS::CompanyAndNonQualifyingGross() const {
    return rtl::AddPence({CompanyDividendsGross(), NonQualifyingAndWrittenOffGross()});
}

double TDIVIDENDS::TotalGross() const {
    return rtl::AddPence(
        {CompanyDividendsGross(), UnitTrustDividendsGross(), ScripDividendsGross(), NonQualifyingAndWrittenOffGross()});
}

double TDIVIDENDS::TotalDividends() const { return TotalGross(); }

double TDIVIDENDS::TaxCredits() const {
    return rtl::AddPence({CompanyDividendsTaxCredit(), UnitTrustDividendsTaxCredit()});
}

double TDIVIDENDS::TotalTaxCredits() const { return TaxCredits(); }

}  // namespace engine
