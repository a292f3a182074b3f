/*
 * Reads the foreign income of the Lloyd's personal funds from the return and builds it up in
 * layers: entered amounts, then a gross figure for each kind, then totals across the kinds. Each
 * call goes back to the return and nothing is kept here, so the methods can be called in any
 * order.
 */
#include "engine/trading/TLIFOREIGN.h"

#include "engine/driver/Brenmor.h"
#include "model/TaxDoc.h"

namespace engine {

namespace {
const TLloydsForeign& Foreign(const TTaxDocument& D) { return D.Income.Lloyds.LloydsPersonalFunds.LloydsForeign; }
}  // namespace

double TLIFOREIGN::NonUKInterestNet() const { return Foreign(Doc()).NonUKInterestAmountReceived; }
double TLIFOREIGN::NonUKInterestForeignTax() const { return Foreign(Doc()).NonUKInterestForeignTaxDeducted; }
double TLIFOREIGN::NonUKInterestUKTax() const { return Foreign(Doc()).NonUKInterestUKTaxDeducted; }

// Adds both taxes back to the amount received: 80 received, 15 foreign tax and 5 UK tax give 100.
double TLIFOREIGN::NonUKInterestGross() const {
    return rtl::ExactSum({NonUKInterestNet(), NonUKInterestForeignTax(), NonUKInterestUKTax()});
}

double TLIFOREIGN::OverseasDividendsNet() const { return Foreign(Doc()).OverseasDividendsAmountReceived; }
double TLIFOREIGN::OverseasDividendsForeignTax() const { return Foreign(Doc()).OverseasDividendsForeignTaxDeducted; }
double TLIFOREIGN::OverseasDividendsUKTax() const { return Foreign(Doc()).OverseasDividendsUKTaxDeducted; }

double TLIFOREIGN::OverseasDividendsGross() const {
    return rtl::ExactSum({OverseasDividendsNet(), OverseasDividendsForeignTax(), OverseasDividendsUKTax()});
}

double TLIFOREIGN::OtherForeignIncomeNet() const { return Foreign(Doc()).OtherForeignIncomeAmountReceived; }

double TLIFOREIGN::OtherForeignIncomeForeignTax() const {
    return Foreign(Doc()).OtherForeignIncomeForeignTaxDeducted;
}

double TLIFOREIGN::OtherForeignIncomeUKTax() const { return Foreign(Doc()).OtherForeignIncomeUKTaxDeducted; }

double TLIFOREIGN::OtherForeignIncomeGross() const {
    return rtl::ExactSum({OtherForeignIncomeNet(), OtherForeignIncomeForeignTax(), OtherForeignIncomeUKTax()});
}

double TLIFOREIGN::TotalForeignTax() const {
    return rtl::ExactSum({NonUKInterestForeignTax(), OverseasDividendsForeignTax(), OtherForeignIncomeForeignTax()});
}

// Leaves out the UK tax on dividends, so a caller that needs all the UK tax must add
// OverseasDividendsUKTax itself.
double TLIFOREIGN::TotalUKTax() const { return rtl::ExactSum({NonUKInterestUKTax(), OtherForeignIncomeUKTax()}); }

// Here the dividends' UK tax is included, through their gross amount; this total therefore exceeds
// the three net amounts plus TotalForeignTax and TotalUKTax by that tax.
double TLIFOREIGN::TotalNonUKIncomeGross() const {
    return rtl::ExactSum({NonUKInterestGross(), OverseasDividendsGross(), OtherForeignIncomeGross()});
}

}  // namespace engine
