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

// The credit on a dividend grossed up by "H7", at "C7", and the gross: a
// ninth of the dividend, and the dividend and its ninth, worked exactly.
rtl::TExact TDIVIDENDS::CreditOn(double Dividends) const {
    return rtl::TExact(Dividends) / rtl::TExact(Engine.TVaria.H7) * rtl::TExact(Engine.TVaria.C7);
}

rtl::TExact TDIVIDENDS::CompanyCredit() const {
    return FCompanyCredit.Get([this] { return CreditOn(CompanyDividends()); });
}

rtl::TExact TDIVIDENDS::UnitTrustCredit() const {
    return FUnitTrustCredit.Get([this] { return CreditOn(UnitTrustDividends()); });
}

double TDIVIDENDS::CompanyDividendsTaxCredit() const { return CompanyCredit().ToDouble(); }

double TDIVIDENDS::UnitTrustDividendsTaxCredit() const { return UnitTrustCredit().ToDouble(); }

double TDIVIDENDS::NonQualifyingNotionalTax() const {
    return rtl::Times(NonQualifyingDistributions(), Engine.TVaria.C7);
}
double TDIVIDENDS::LoansWrittenOffNotionalTax() const {
    return rtl::ExactShare(LoansWrittenOff(), LoansWrittenOffTaxShare.Num, LoansWrittenOffTaxShare.Den).ToDouble();
}
double TDIVIDENDS::CompanyDividendsGross() const {
    return (rtl::TExact(CompanyDividends()) + CompanyCredit()).ToDouble();
}
double TDIVIDENDS::UnitTrustDividendsGross() const {
    return (rtl::TExact(UnitTrustDividends()) + UnitTrustCredit()).ToDouble();
}
double TDIVIDENDS::LoansWrittenOffGross() const {
    return (rtl::TExact(LoansWrittenOff()) +
            rtl::ExactShare(LoansWrittenOff(), LoansWrittenOffTaxShare.Num, LoansWrittenOffTaxShare.Den))
        .ToDouble();
}
double TDIVIDENDS::ScripDividendsGross() const {
    return rtl::ExactSum({ScripDividends(), ScripDividendsNotionalTax()});
}
// The totals add the boxes of the dividends as they show them: their pence.
double TDIVIDENDS::DividendsWithTaxCredit() const {
    return rtl::AddPence({CompanyDividendsGross(), UnitTrustDividendsGross()});
}

double TDIVIDENDS::NonQualifyingAndWrittenOffGross() const {
    return (rtl::TExact(NonQualifyingGross()) + rtl::TExact(LoansWrittenOff()) +
            rtl::ExactShare(LoansWrittenOff(), LoansWrittenOffTaxShare.Num, LoansWrittenOffTaxShare.Den))
        .ToDouble();
}

double TDIVIDENDS::NonQualifyingAndWrittenOffTax() const {
    return (rtl::TExact(NonQualifyingNotionalTax()) +
            rtl::ExactShare(LoansWrittenOff(), LoansWrittenOffTaxShare.Num, LoansWrittenOffTaxShare.Den))
        .ToDouble();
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
