/*
 * Turns the dividends and unit trust distributions entered for a Lloyd's member's personal funds
 * into gross figures, with the tax credit or notional tax that goes with them. Company and unit
 * trust dividends form one total, stock dividends and non-qualifying distributions the other, and
 * TotalDividendIncome adds the two; TLLOYDS uses it to cap the dividend part of its taxable
 * profit. TotalDividendsPlusCredit alone is kept until Reset.
 */
#include "engine/trading/TLISHARES.h"

#include "engine/driver/Brenmor.h"
#include "model/TaxDoc.h"
#include "rtl/SysUtils.h"

namespace engine {

namespace {
const TLloydsSharesAndUnitTrusts& Shares(const TTaxDocument& D) {
    return D.Income.Lloyds.LloydsPersonalFunds.LloydsSharesAndUnitTrusts;
}
}  // namespace

double TLISHARES::CompanyDividendsNet() const { return Shares(Doc()).TotalLloydsDividends; }
double TLISHARES::UnitTrustDividendsNet() const { return Shares(Doc()).TotalLloydsUTDivis; }
double TLISHARES::StockDividendsNet() const { return Shares(Doc()).TotalLloydsScripDividends; }
double TLISHARES::StockDividendsNotionalTaxEntered() const { return Shares(Doc()).TotalLloydsScripNotionalTax; }
// Tests the entry the same way as StockDividendsGross, so the two must change together. A net of
// 90 with 10 entered gives a gross of 100 and a tax of 10; with nothing entered and H7 at 0.75,
// say, the gross is 120 and the tax 30.
double TLISHARES::StockDividendsNotionalTax() const {
    const double tax = StockDividendsNotionalTaxEntered();
    return tax > 0 ? tax : rtl::ExactSum({StockDividendsGross(), -StockDividendsNet()});
}
double TLISHARES::NonQualifyingDistributions() const { return Shares(Doc()).NonQualifyingDistributions; }
double TLISHARES::NonQualifyingGross() const { return NonQualifyingDistributions(); }

double TLISHARES::CompanyDividendsGross() const { return rtl::GrossedUp(CompanyDividendsNet(), Engine.TVaria.H7); }
double TLISHARES::UnitTrustDividendsGross() const { return rtl::GrossedUp(UnitTrustDividendsNet(), Engine.TVaria.H7); }
double TLISHARES::CompanyDividendsTaxCredit() const {
    return rtl::ExactSum({CompanyDividendsGross(), -CompanyDividendsNet()});
}
double TLISHARES::UnitTrustDividendsTaxCredit() const {
    return rtl::ExactSum({UnitTrustDividendsGross(), -UnitTrustDividendsNet()});
}

double TLISHARES::StockDividendsGross() const {
    // Reads the entry and not StockDividendsNotionalTax, which calls this method when nothing is
    // entered; otherwise the two would call each other without end.
    const double tax = StockDividendsNotionalTaxEntered();
    if (tax > 0) return rtl::ExactSum({StockDividendsNet(), tax});
    return rtl::GrossedUp(StockDividendsNet(), Engine.TVaria.H7);
}

double TLISHARES::NonQualifyingNotionalTax() const {
    // Worked on the distribution but not added to it, so NonQualifyingGross stays the entered
    // figure.
    return rtl::Times(NonQualifyingDistributions(), Engine.TVaria.C7);
}
// The totals of the page's lines, as it shows them: their pence, added.
double TLISHARES::TotalTaxCredit() const {
    return rtl::AddPence({CompanyDividendsTaxCredit(), UnitTrustDividendsTaxCredit()});
}
double TLISHARES::TotalDividendsPlusCredit() const {
    return FTotalDividendsPlusCredit.Get(
        [this] { return rtl::AddPence({CompanyDividendsGross(), UnitTrustDividendsGross()}); });
}
double TLISHARES::TotalNotionalTax() const {
    return rtl::AddPence({StockDividendsNotionalTax(), NonQualifyingNotionalTax()});
}
double TLISHARES::TotalDividendsPlusNotionalTax() const {
    return rtl::AddPence({StockDividendsGross(), NonQualifyingGross()});
}
double TLISHARES::TotalDividendIncome() const {
    // Both parts are already sums of whole pence, so they are added as they are.
    return rtl::ExactSum({TotalDividendsPlusCredit(), TotalDividendsPlusNotionalTax()});
}

}  // namespace engine
