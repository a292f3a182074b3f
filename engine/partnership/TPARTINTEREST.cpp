/*
 * Works out the interest lines of a partnership's savings pages and decides whether those pages
 * are needed. Taxed sources have net, tax and gross figures, the missing ones being derived at the
 * rate F8; untaxed sources have a gross figure only. The lines are then added in pence, and
 * TotalSavingsIncome joins them with figures from TPARTDIVIDENDS and TPARTTOTALS.
 * SavingsPagesNeeded compares that total with the net interest alone, so both must count net
 * interest in the same whole pence.
 */
#include "engine/partnership/TPARTINTEREST.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"
#include "engine/partnership/EnteredTotal.h"
#include "rtl/SysUtils.h"

namespace engine {

using partnership::EnteredTotalElseItems;

namespace {
const TPInterest& Interest(const TTaxDocument& D) { return parts::PartnershipSavings(D).PartnershipInterest; }
const TPUnitTrusts& UnitTrusts(const TTaxDocument& D) { return parts::PartnershipSavings(D).PartnershipUnitTrusts; }
const TPOtherIncome& OtherIncome(const TTaxDocument& D) {
    return parts::PartnershipSavings(D).PartnershipSavingsOtherIncome;
}
// Shared by the three untaxed lists, whose items are of the same type.
double GrossPaid(const TInterestGross& i) { return i.GrossAmountPaid; }
}  // namespace

double TPARTINTEREST::NetInterest() const {
    const TPInterest& i = Interest(Doc());
    return EnteredTotalElseItems(i.InterestNetTotal, i.PartnershipInterestNetList,
                                 [](const TInterestNet& n) { return n.InterestAfterTax; });
}

double TPARTINTEREST::NetInterestGross() const { return rtl::GrossedUp(NetInterest(), Engine.TVaria.F8); }
// The tax is what grossing up added, so net and tax together give the gross.
double TPARTINTEREST::NetInterestTax() const { return rtl::ExactSum({NetInterestGross(), -NetInterest()}); }

double TPARTINTEREST::UnitTrustInterest() const {
    const TPUnitTrusts& u = UnitTrusts(Doc());
    return EnteredTotalElseItems(u.InterestIncomeTotalValue, u.PartnershipInterestDividendUnitsList,
                                 [](const TInterestDividendUnit& d) { return d.AmountAfterTax; });
}

// An entered tax is kept as it stands; otherwise the tax follows from the gross.
double TPARTINTEREST::UnitTrustInterestTax() const {
    const double tax = UnitTrustInterestTaxEntered();
    return tax > 0 ? tax : rtl::ExactSum({UnitTrustInterestGross(), -UnitTrustInterest()});
}

// The gross must start from this figure and not from UnitTrustInterestTax, which itself calls the
// gross when no tax is entered; the two would otherwise never return.
double TPARTINTEREST::UnitTrustInterestTaxEntered() const {
    const TPUnitTrusts& u = UnitTrusts(Doc());
    return EnteredTotalElseItems(u.InterestIncomeTotalTax, u.PartnershipInterestDividendUnitsList,
                                 [](const TInterestDividendUnit& d) { return d.TaxDeducted; });
}

// Interest of 80 with an entered tax of 20 gives 100, whatever the rate. Without a tax above 0,
// the rate F8 decides the gross, and the tax is that gross less 80.
double TPARTINTEREST::UnitTrustInterestGross() const {
    const double tax = UnitTrustInterestTaxEntered();
    return tax > 0 ? rtl::ExactSum({UnitTrustInterest(), tax}) : rtl::GrossedUp(UnitTrustInterest(), Engine.TVaria.F8);
}

double TPARTINTEREST::FirstOptionInterest() const { return Interest(Doc()).NatSavFirstOption; }
double TPARTINTEREST::FirstOptionGross() const { return rtl::GrossedUp(FirstOptionInterest(), Engine.TVaria.F8); }
double TPARTINTEREST::FirstOptionTax() const { return rtl::ExactSum({FirstOptionGross(), -FirstOptionInterest()}); }

// Net, tax and gross each choose between their own entered total and the items, so one can come
// from a total and another from the list.
double TPARTINTEREST::OtherSavingsNetEntered() const {
    const TPInterest& i = Interest(Doc());
    return EnteredTotalElseItems(i.OIAmountAfterTaxTotal, i.OtherSavingsList,
                                 [](const TOtherSaving& s) { return s.Net; });
}

// TaxDeducted uses this figure directly, while the net and gross go through DeclaredIncome first.
double TPARTINTEREST::OtherSavingsTax() const {
    const TPInterest& i = Interest(Doc());
    return EnteredTotalElseItems(i.OITaxDeductedTotal, i.OtherSavingsList, [](const TOtherSaving& s) { return s.Tax; });
}

double TPARTINTEREST::OtherSavingsGrossEntered() const {
    const TPInterest& i = Interest(Doc());
    return EnteredTotalElseItems(i.OIGrossTotal, i.OtherSavingsList, [](const TOtherSaving& s) { return s.Gross; });
}

// Settles the three entered figures together; OtherSavingsNet and OtherSavingsGross each run it
// again, so they rest on the same entries.
TNetTaxGross TPARTINTEREST::OtherSavings() const {
    return DeclaredIncome(OtherSavingsNetEntered(), OtherSavingsTax(), OtherSavingsGrossEntered());
}
double TPARTINTEREST::OtherSavingsNet() const { return OtherSavings().Net; }
double TPARTINTEREST::OtherSavingsGross() const { return OtherSavings().Gross; }

double TPARTINTEREST::BankInterestGross() const {
    const TPInterest& i = Interest(Doc());
    return EnteredTotalElseItems(i.BankAndBuildingSocietyGrossTotal, i.BankAndBuildingSocietyGrossList, GrossPaid);
}

double TPARTINTEREST::NationalSavingsGross() const {
    const TPInterest& i = Interest(Doc());
    return EnteredTotalElseItems(i.NationalSavingsGrossTotal, i.NationalSavingsGrossList, GrossPaid);
}

double TPARTINTEREST::OtherInterestGross() const {
    const TPInterest& i = Interest(Doc());
    return EnteredTotalElseItems(i.OtherSavingsGrossTotal, i.OtherSavingsGrossList, GrossPaid);
}

// The totals add the lines the savings page shows above them, in whole
// pence as shown (the statement's columns take them as they are).
double TPARTINTEREST::UntaxedUKSavings() const {
    return rtl::AddPence({BankInterestGross(), NationalSavingsGross(), OtherInterestGross()});
}

// Covers the same four sources as TaxDeducted below; a new taxed source has to be added to both,
// or gross and tax no longer match.
double TPARTINTEREST::TaxedInterestGross() const {
    return rtl::AddPence({NetInterestGross(), UnitTrustInterestGross(), FirstOptionGross(), OtherSavingsGross()});
}

double TPARTINTEREST::TaxDeducted() const {
    return rtl::AddPence({NetInterestTax(), UnitTrustInterestTax(), FirstOptionTax(), OtherSavingsTax()});
}

// Not an income figure to be taxed. With an other-income profit of 50 and a loss of 50,
// subtracting would give 0 and hide both entries; adding gives 100. In SavingsPagesNeeded, net
// interest grossed up to 100 and nothing else compares 100 with 100, so no pages are needed; a
// further 5 of bank interest makes it 105, and they are.
double TPARTINTEREST::TotalSavingsIncome() const {
    const TPOtherIncome& o = OtherIncome(Doc());
    // The loss is added, not subtracted: this total only tells whether
    // anything is entered (see the header).
    return rtl::ExactSum({UntaxedUKSavings(), TaxedInterestGross(), Engine.TPARTDIVIDENDS.TotalGross(),
                          Engine.TPARTTOTALS.OtherTaxedIncome(), o.OIProfit, o.OILoss});
}

// The net interest as the totals count it, in whole pence.
bool TPARTINTEREST::SavingsPagesNeeded() const { return rtl::RoundPence(NetInterestGross()) < TotalSavingsIncome(); }

}  // namespace engine
