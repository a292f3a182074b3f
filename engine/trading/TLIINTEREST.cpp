/*
 * Works out the interest lines of a Lloyd's member's personal funds from the figures entered in
 * the tax document. The plain getters read the document; the lines built on them gross up net
 * interest, take the tax as the difference, and add up to TotalUKInterest, which TLLOYDS brings
 * into its account. Only that last total is kept, so after a change to the document or to F8 it
 * stays as it was until Reset, while the other figures are worked out again on each call.
 */
#include "engine/trading/TLIINTEREST.h"

#include "engine/driver/Brenmor.h"
#include "engine/savings/DeclaredPence.h"
#include "model/TaxDoc.h"
#include "rtl/SysUtils.h"

namespace engine {

namespace {
const TLloydsInterest& Interest(const TTaxDocument& D) { return D.Income.Lloyds.LloydsPersonalFunds.LloydsInterest; }
const TLloydsSharesAndUnitTrusts& Shares(const TTaxDocument& D) {
    return D.Income.Lloyds.LloydsPersonalFunds.LloydsSharesAndUnitTrusts;
}
}  // namespace

double TLIINTEREST::BanksEtcNet() const { return Interest(Doc()).InterestPaidNetTotal; }
double TLIINTEREST::NationalSavingsNet() const { return Interest(Doc()).InterestNatSavingsFIRST; }
double TLIINTEREST::UnitTrustsNet() const { return Shares(Doc()).TotalLloydsUTInterestDividendsNet; }
double TLIINTEREST::UnitTrustsTax() const { return Shares(Doc()).TotalLloydsUTInterestDividendsTax; }
double TLIINTEREST::OtherSavingsNetEntered() const { return Interest(Doc()).AmountAfterTax; }
double TLIINTEREST::OtherSavingsTax() const { return Interest(Doc()).TaxDeducted; }
double TLIINTEREST::OtherSavingsGrossEntered() const { return Interest(Doc()).AmountBeforeTax; }
double TLIINTEREST::BankInterestPaidGross() const { return Interest(Doc()).BankInterestPaidGross; }
double TLIINTEREST::BanksEtcReceivedGross() const { return BankInterestPaidGross(); }
double TLIINTEREST::NationalSavingsPaidGross() const { return Interest(Doc()).NationalSavingsPaidGross; }
double TLIINTEREST::NationalSavingsReceivedGross() const { return NationalSavingsPaidGross(); }
double TLIINTEREST::OtherSavingsPaidGross() const { return Interest(Doc()).OtherSavingsIncomePaidGross; }
double TLIINTEREST::AccruedIncomePositive() const { return Interest(Doc()).AccruedIncomeSchemePositive; }
double TLIINTEREST::AccruedIncomeNegative() const { return Interest(Doc()).AccruedIncomeSchemeNegative; }

double TLIINTEREST::BanksEtcGross() const { return rtl::GrossedUp(BanksEtcNet(), Engine.TVaria.F8); }
double TLIINTEREST::NationalSavingsNetGrossedUp() const {
    return rtl::GrossedUp(NationalSavingsNet(), Engine.TVaria.F8);
}
// Taken from the grossed up figure, so that net and tax add back to the gross: with F8 at 0.8,
// say, a net of 80 gives a gross of 100 and a tax of 20.
double TLIINTEREST::BanksEtcTax() const { return rtl::ExactSum({BanksEtcGross(), -BanksEtcNet()}); }
double TLIINTEREST::NationalSavingsTax() const {
    return rtl::ExactSum({NationalSavingsNetGrossedUp(), -NationalSavingsNet()});
}
// No rate is needed, as the tax is entered beside the net: 80 and 20 give 100 whatever F8 is.
double TLIINTEREST::UnitTrustsGross() const { return rtl::ExactSum({UnitTrustsNet(), UnitTrustsTax()}); }

double TLIINTEREST::NationalSavingsGross() const { return NationalSavingsNetGrossedUp(); }

double TLIINTEREST::InterestReceivedGross() const {
    return rtl::AddPence({BanksEtcReceivedGross(), NationalSavingsReceivedGross(), OtherSavingsPaidGross()});
}

double TLIINTEREST::AccruedIncomeAggregate() const {
    // The negative entry is a plain amount that is taken off here: 100 against 130 gives -30,
    // which then lowers TotalUKInterest.
    return rtl::ExactSum({AccruedIncomePositive(), -AccruedIncomeNegative()});
}

TNetTaxGross TLIINTEREST::OtherSavings() const {
    // All three entries go in together because the net and the gross that come out depend on one
    // another; OtherSavingsNet and OtherSavingsGross each take one field of this record.
    return DeclaredInPence(OtherSavingsNetEntered(), OtherSavingsTax(), OtherSavingsGrossEntered());
}
double TLIINTEREST::OtherSavingsNet() const { return OtherSavings().Net; }
double TLIINTEREST::OtherSavingsGross() const { return OtherSavings().Gross; }

// The totals of the page's lines, as it shows them: their pence, added.
double TLIINTEREST::TotalUKTax() const {
    // InterestReceivedGross has no counterpart here, as no tax was taken from it.
    return rtl::AddPence({BanksEtcTax(), NationalSavingsTax(), UnitTrustsTax(), OtherSavingsTax()});
}

// The interest the page adds up under its lines, as it shows them.
double TLIINTEREST::TotalInterestBeforeAccruedIncome() const {
    // InterestReceivedGross goes in as one line, itself already the pence sum of its three parts.
    return rtl::AddPence(
        {InterestReceivedGross(), BanksEtcGross(), NationalSavingsGross(), UnitTrustsGross(), OtherSavingsGross()});
}

double TLIINTEREST::TotalUKInterest() const {
    return FTotalUKInterest.Get(
        [this] { return rtl::AddPence({TotalInterestBeforeAccruedIncome(), AccruedIncomeAggregate()}); });
}

}  // namespace engine
