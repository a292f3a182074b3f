// Export tables that the individual's savings and the partnership's savings
// both write, line for line: the interest tables, the unit trust dividend
// and interest tables, and the dividend tables. Each takes the list (or
// block) it prints, so the individual's and the partnership's classes, which
// share their item classes, write them alike.
#pragma once

#include <string>

#include "model/ExportWriter.h"

// Interest paid gross: name, account and the gross amount of every item.
template <class GrossList>
void ExportGrossInterestTable(TExportWriter& w, const GrossList& list) {
    w.Fmt("%-32s %-32s %-14s", "Name", "Account", "Gross amount");
    w.Fmt("%-32s %-32s %-14s", "----", "-------", std::string(12, '-'));
    for (const auto& i : list) w.Fmt("%-32s %-32s %10.2f", i->Name, i->Account, i->GrossAmountPaid);
}

// Interest paid net: name, account and the interest after tax of every item.
template <class NetList>
void ExportNetInterestTable(TExportWriter& w, const NetList& list) {
    w.Fmt("%-32s %-32s %-14s", "Name", "Account", "Interest after tax");
    w.Fmt("%-32s %-32s %-14s", "----", "-------", std::string(18, '-'));
    for (const auto& i : list) w.Fmt("%-32s %-32s %10.2f", i->Name, i->Account, i->InterestAfterTax);
}

// The unit trusts' UK dividends under their heading, then an empty line.
template <class DividendUnits>
void ExportUnitTrustDividends(TExportWriter& w, const DividendUnits& list) {
    w.Heading("UK dividends", 12, '-');
    w.Blank();
    w.Fmt("%-32s %-14s", "Name", "Dividend");
    w.Fmt("%-32s %-14s", "----", "--------");
    for (const auto& u : list) w.Fmt("%-32s %8.2f", u->Name, u->Dividend);
    w.Blank();
}

// The unit trusts' interest income under its heading, then an empty line.
template <class InterestUnits>
void ExportUnitTrustInterest(TExportWriter& w, const InterestUnits& list) {
    w.Heading("Interest income", 15, '-');
    w.Blank();
    w.Fmt("%-32s %-14s %-14s", "Name", "Amount after tax", "Tax deducted");
    w.Fmt("%-32s %-14s %-14s", "----", std::string(16, '-'), std::string(12, '-'));
    for (const auto& u : list) w.Fmt("%-32s %16.2f %12.2f", u->Name, u->AmountAfterTax, u->TaxDeducted);
    w.Blank();
}

// The distributions and the UK company and scrip dividend tables.
template <class Dividends>
void ExportUKDividendTables(TExportWriter& w, const Dividends& d) {
    w.Heading("DIVIDENDS DETAILS", 17, '-');
    w.Blank();
    w.Amount("Non-qualifying distributions : ", d.NQDistAmount);
    w.Amount("Loans written off            : ", d.LWOAmount);
    w.Blank();
    w.Heading("DIVIDEND AND OTHER QUALIFYING DISTRIBUTIONS FROM UK COMPANIES", 61, '-');
    w.Blank();
    w.Fmt("%-32s %-14s", "Company", "Dividend");
    w.Fmt("%-32s %-14s", "-------", "--------");
    for (const auto& item : d.UKShareDividends) w.Fmt("%-32s %8.2f", item->Name, item->Value);
    w.Amount("Total entered                : ", d.UKShareTotalValue);
    w.Blank();
    w.Heading("SCRIP DIVIDENDS FROM UK COMPANIES", 33, '-');
    w.Blank();
    w.Fmt("%-32s %-14s %-14s", "Company", "Dividend", "Notional tax");
    w.Fmt("%-32s %-14s %-14s", "-------", "--------", std::string(12, '-'));
    for (const auto& item : d.UKStockDividends) w.Fmt("%-32s %8.2f %18.2f", item->Name, item->Value, item->Tax);
    w.Amount("Total entered                : ", d.UKStockTotalValue);
    w.Blank();
}
