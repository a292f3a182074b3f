// Every place a tax taken from an income is entered, on the personal return
// and on the partnership return, with the income entered beside it: the one
// list the review tests read to tell a tax with no income beside it, one
// above its income, or an amount after tax, a tax and an amount before tax
// that do not add up (TaxTold, NetTaxGross.h). The entry screens tell the
// same as the figures are typed, by the same rule.
//
// Taxes the engine works out itself (the tax of interest received after tax,
// of trusts and estates, of National Savings, dividend credits) have no
// entry: nothing can be typed beside them. Nor have the notional taxes of
// life policy gains and scrip dividends, which are never repaid.
#pragma once

#include <string>
#include <vector>

#include "engine/driver/NetTaxGross.h"

class TTaxDocument;

namespace engine {

class TBrenmor;

struct TTaxedEntry {
    // The entry screen the tax is typed on, as the navigator names it, and
    // which record or row of it ("pension \"Works scheme\"", "job 2"); the
    // record is empty for a screen of one entry.
    std::string Screen;
    std::string Record;
    // What the income beside the tax is called ("rents and premiums").
    std::string Income;
    // The figures as entered, as TaxTold takes them.
    double Net = 0, Tax = 0, Gross = 0;
    bool MayExceed = false;

    TTaxTold Told() const { return TaxTold(Net, Tax, Gross, MayExceed); }
    // The income entered beside the tax, as TaxTold weighs it.
    double IncomeEntered() const;
};

// The entries of D's personal pages (E bound to D), in the order of the
// navigator; every record of a list that holds a tax, named or not.
std::vector<TTaxedEntry> TaxedEntries(TBrenmor& E, const TTaxDocument& D);
// The entries of D's partnership return.
std::vector<TTaxedEntry> PartnershipTaxedEntries(TBrenmor& E, const TTaxDocument& D);

// Whether any entry is told so.
bool AnyTold(const std::vector<TTaxedEntry>& Entries, TTaxTold Told);
// The entries told so, as an HTML list (Windows-1252) for the review
// message: each names its screen and record, its tax, and the income beside
// it; three figures that do not add up, what they add up to and what the
// return declares. Empty when none is.
std::string ToldList(const std::vector<TTaxedEntry>& Entries, TTaxTold Told);

}  // namespace engine
