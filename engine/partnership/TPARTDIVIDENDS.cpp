/*
 * Works out the dividend lines of a partnership's savings pages from the tax document, reading it
 * afresh on each call. The amounts received come first and the gross figures are built on them; a
 * credit or notional tax is then the gap between the two, unless it is entered or taken as a share
 * of the amount. Totals at the end add the finished lines in pence, and TPARTINTEREST takes
 * TotalGross into its own savings total. The rates in TVaria must be set before a call.
 */
#include "engine/partnership/TPARTDIVIDENDS.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"
#include "engine/partnership/EnteredTotal.h"
#include "rtl/SysUtils.h"

namespace engine {

using partnership::EnteredTotalElseItems;

namespace {
const TPDividends& Dividends(const TTaxDocument& D) { return parts::PartnershipSavings(D).PartnershipDividends; }
}  // namespace

double TPARTDIVIDENDS::UKShareDividends() const {
    // An entered total of 500 wins over items of 200 and 250; with a total of 0 or below, the
    // items count and give 450.
    const TPDividends& d = Dividends(Doc());
    return EnteredTotalElseItems(d.UKShareTotalValue, d.UKShareDividends, [](const TDividend& i) { return i.Value; });
}

double TPARTDIVIDENDS::UKShareDividendsGross() const { return rtl::GrossedUp(UKShareDividends(), Engine.TVaria.H7); }
// Taken as gross less net, not from the rate a second time, so that net and credit add back to the
// gross.
double TPARTDIVIDENDS::UKShareTaxCredit() const {
    return rtl::ExactSum({UKShareDividendsGross(), -UKShareDividends()});
}

double TPARTDIVIDENDS::UnitTrustDividends() const {
    const TPUnitTrusts& u = parts::PartnershipSavings(Doc()).PartnershipUnitTrusts;
    return EnteredTotalElseItems(u.UKDividendTotalValue, u.PartnershipDividendUnitsList,
                                 [](const TUKDividendUnit& i) { return i.Dividend; });
}

double TPARTDIVIDENDS::UnitTrustDividendsGross() const {
    return rtl::GrossedUp(UnitTrustDividends(), Engine.TVaria.H7);
}
double TPARTDIVIDENDS::UnitTrustTaxCredit() const {
    return rtl::ExactSum({UnitTrustDividendsGross(), -UnitTrustDividends()});
}

double TPARTDIVIDENDS::StockDividends() const {
    const TPDividends& d = Dividends(Doc());
    return EnteredTotalElseItems(d.UKStockTotalValue, d.UKStockDividends, [](const TDividend& i) { return i.Value; });
}

double TPARTDIVIDENDS::StockDividendsNotionalTax() const {
    const double tax = StockDividendsNotionalTaxEntered();
    return tax > 0 ? tax : rtl::ExactSum({StockDividendsGross(), -StockDividends()});
}

// Kept apart from StockDividendsNotionalTax because the gross needs the entered tax alone: if it
// asked that method instead, the two would call each other without end. Value and tax choose
// between total and items separately, so an entered value total can go with the items' tax.
double TPARTDIVIDENDS::StockDividendsNotionalTaxEntered() const {
    const TPDividends& d = Dividends(Doc());
    return EnteredTotalElseItems(d.UKStockTotalTax, d.UKStockDividends, [](const TDividend& i) { return i.Tax; });
}

// Dividends of 90 with an entered tax of 10 give 100, and the notional tax stays 10. Without a tax
// above 0, the notional tax is whatever this gross exceeds 90 by.
double TPARTDIVIDENDS::StockDividendsGross() const {
    const double tax = StockDividendsNotionalTaxEntered();
    return tax > 0 ? rtl::ExactSum({StockDividends(), tax}) : rtl::GrossedUp(StockDividends(), Engine.TVaria.H7);
}

double TPARTDIVIDENDS::NonQualifyingDistributions() const { return Dividends(Doc()).NQDistAmount; }

// At the dividend rate "C7", as the individual's own distributions are
// (TDIVIDENDS): the figure reaches every partner's statement column.
double TPARTDIVIDENDS::NonQualifyingNotionalTax() const {
    return rtl::Times(NonQualifyingDistributions(), Engine.TVaria.C7);
}

// With distributions of 500 and loans of 900, the joint gross is 500 + 1,000 = 1,500: tax is added
// for the loans alone.
double TPARTDIVIDENDS::NonQualifyingGross() const { return NonQualifyingDistributions(); }
double TPARTDIVIDENDS::LoansWrittenOff() const { return Dividends(Doc()).LWOAmount; }
double TPARTDIVIDENDS::LoansWrittenOffAmount() const { return LoansWrittenOff(); }

// The same share as the individual's loans written off (TDIVIDENDS).
double TPARTDIVIDENDS::LoansWrittenOffNotionalTax() const {
    // Loans of 900 give a tax of 100. The fraction is held in TDIVIDENDS, so a change there
    // changes this return as well.
    const TDIVIDENDS::TShare share = TDIVIDENDS::LoansWrittenOffTaxShare;
    return rtl::ExactShare(LoansWrittenOff(), share.Num, share.Den).ToDouble();
}

double TPARTDIVIDENDS::LoansWrittenOffGross() const {
    return rtl::ExactSum({LoansWrittenOff(), LoansWrittenOffNotionalTax()});
}

double TPARTDIVIDENDS::NonQualifyingAndLoansNotionalTax() const {
    return rtl::ExactSum({NonQualifyingNotionalTax(), LoansWrittenOffNotionalTax()});
}

double TPARTDIVIDENDS::NonQualifyingAndLoansGross() const {
    return rtl::ExactSum({NonQualifyingGross(), LoansWrittenOffGross()});
}

// The totals add the lines the savings page shows above them, in whole
// pence as shown (the statement's columns take them as they are).
double TPARTDIVIDENDS::TaxCredits() const { return rtl::AddPence({UKShareTaxCredit(), UnitTrustTaxCredit()}); }

// Distributions and loans enter as one joint line, so their tax is brought to pence once, not
// separately.
double TPARTDIVIDENDS::NotionalTax() const {
    return rtl::AddPence({StockDividendsNotionalTax(), NonQualifyingAndLoansNotionalTax()});
}

double TPARTDIVIDENDS::TotalGross() const {
    return rtl::AddPence(
        {UKShareDividendsGross(), UnitTrustDividendsGross(), StockDividendsGross(), NonQualifyingAndLoansGross()});
}

}  // namespace engine
