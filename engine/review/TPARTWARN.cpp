/*
 * Raises the warnings of a partnership return from three sources: its trades, its property
 * figures, and the tax entered against its income. Each test passes its answer through Fire, which
 * keeps it in AnyWarning. The list methods only build text and leave the flag alone; the message
 * list calls them after the matching test has fired, and both work from PartnershipTaxedEntries,
 * so the document should not change between the two calls.
 */
#include "engine/review/TPARTWARN.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"
#include "engine/driver/TaxedEntries.h"

namespace engine {

namespace {

// False when there are no trades. The condition must hold within one trade; figures from different
// trades are not combined.
template <class F>
bool AnyTrade(const TTaxDocument& D, F Meets) {
    for (const auto& t : parts::Trades(D))
        if (Meets(*t)) return true;
    return false;
}

}  // namespace

// Both turnover tests compare strictly, so receipts equal to the threshold fire neither.
bool TPARTWARN::TurnoverOverLimit() {
    return Fire(AnyTrade(Doc(), [&](const TTrade& t) {
        return Engine.TPARTTURN.TurnoverThreshold(t) < Engine.TPARTTURN.TurnoverAndOtherIncome(t) &&
               t.OverallTotalExpenses > 0;
    }));
}

bool TPARTWARN::TurnoverBelowLimit() {
    return Fire(AnyTrade(Doc(), [&](const TTrade& t) {
        return Engine.TPARTTURN.TurnoverThreshold(t) > Engine.TPARTTURN.TurnoverAndOtherIncome(t) &&
               Engine.TPARTEXP.DirectCosts(t) + Engine.TPARTEXP.OverheadExpenses(t) > 0;
    }));
}

bool TPARTWARN::TotalAndItemisedExpenses() {
    return Fire(AnyTrade(Doc(), [&](const TTrade& t) {
        return t.OverallTotalExpenses > 0 && Engine.TPARTEXP.DirectCosts(t) + Engine.TPARTEXP.OverheadExpenses(t) > 0;
    }));
}

// Each total is set against the items of its own group: itemised other property costs of 200
// beside a holiday lettings total of 500 do not fire.
bool TPARTWARN::TotalAndItemisedRentExpenses() {
    const TPartnershipProperty& p = parts::PartnershipProperty(Doc());
    const double otherItems =
        p.OPRentRates + p.OPRepairs + p.OPFinanceCharges + p.OPLegalCosts + p.OPServicesCosts + p.OPOtherExpenses;
    const double holidayItems =
        p.FHRentRates + p.FHRepairs + p.FHFinanceCharges + p.FHLegalCosts + p.FHServicesCosts + p.FHOtherExpenses;
    return Fire((otherItems > 0 && p.OPTotal > 0) || (holidayItems > 0 && p.FHTotal > 0));
}

bool TPARTWARN::WearAndTearWithCapitalAllowances() {
    const TPartnershipProperty& p = parts::PartnershipProperty(Doc());
    return Fire(p.OPCapitalAllowances > 0 && p.OPWearAndTear > 0);
}

// Goes through Fire like the rest, but false leaves AnyWarning as it was.
bool TPARTWARN::SharesWarning() { return Fire(false); }

bool TPARTWARN::IncludesCompany() { return Fire(parts::Partnership(Doc()).IncludesACompany == 1); }

bool TPARTWARN::OverFifteenMillion() {
    const TTaxDocument& d = Doc();
    if (parts::Partnership(d).IncludesACompany == 1) return Fire(true);
    // Turnover is added over all trades: 8,000,000 and 7,000,000 make exactly the limit and do not
    // fire, while one pound more does.
    double turnover = 0;
    for (const auto& t : parts::Trades(d)) turnover += t->Turnover;
    return Fire(turnover > FifteenMillion);
}

bool TPARTWARN::TaxBeyondIncome() {
    return Fire(AnyTold(PartnershipTaxedEntries(Engine, Doc()), TTaxTold::BeyondIncome));
}
bool TPARTWARN::TaxWithoutIncome() {
    return Fire(AnyTold(PartnershipTaxedEntries(Engine, Doc()), TTaxTold::WithoutIncome));
}
// Collects the entries afresh instead of keeping those the test saw, so it can be called without
// running the test first.
std::string TPARTWARN::TaxBeyondIncomeList() {
    return ToldList(PartnershipTaxedEntries(Engine, Doc()), TTaxTold::BeyondIncome);
}
std::string TPARTWARN::TaxWithoutIncomeList() {
    return ToldList(PartnershipTaxedEntries(Engine, Doc()), TTaxTold::WithoutIncome);
}
bool TPARTWARN::TaxNotAddingUp() { return Fire(AnyTold(PartnershipTaxedEntries(Engine, Doc()), TTaxTold::NotAddingUp)); }
std::string TPARTWARN::TaxNotAddingUpList() {
    return ToldList(PartnershipTaxedEntries(Engine, Doc()), TTaxTold::NotAddingUp);
}

}  // namespace engine
