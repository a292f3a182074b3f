// Export lines that the individual's foreign pages and the partnership's
// foreign pages both write: the section headings and the block of one
// foreign property.
#pragma once

#include <optional>
#include <string>

#include "model/ExportWriter.h"

// A heading underlined with "-" to its own length, then an empty line.
inline void ExportForeignSection(TExportWriter& w, std::string_view title) {
    w.Heading(title, static_cast<int>(title.size()), '-');
    w.Blank();
}

// The first lines of a foreign property: its name, country and address.
inline void ExportForeignPropertyPlace(TExportWriter& w, const std::string& name, const std::string& country,
                                       const TStringList& address) {
    w.ShortLine("Property         : " + name);
    w.ShortLine("Country          : " + country);
    w.Lines("Address          : ", address, 19);
}

// The expenses of a foreign property under their heading, then an empty line.
template <class Property>
void ExportForeignPropertyExpenses(TExportWriter& w, const Property& p) {
    w.Heading("Expenses details", 16, '-');
    w.Amount("Rent/rates        : ", p.RentRates);
    w.Amount("Repairs           : ", p.Repairs);
    w.Amount("Finance charges   : ", p.FinanceCharges);
    w.Amount("Legal costs       : ", p.LegalCosts);
    w.Amount("Services costs    : ", p.ServicesCosts);
    w.Amount("Other expenses    : ", p.OtherExpenses);
    w.Blank();
}

// The tax adjustments of a foreign property under their heading, then an
// empty line. Only the individual's property has relevant deductions; the
// last line is the losses the property's owner keeps (brought forward, or
// of this year).
template <class Property>
void ExportForeignPropertyAdjustments(TExportWriter& w, const Property& p, std::optional<double> relevantDeductions,
                                      const char* lossLabel, double losses) {
    w.Heading("Tax adjustments", 15, '-');
    w.Amount("Private use           : ", p.PrivateUse);
    w.Amount("Balancing charges     : ", p.BalancingCharges);
    if (relevantDeductions) w.Amount("Relevant deductions   : ", *relevantDeductions);
    w.Amount("Capital allowances    : ", p.CapitalAllowances);
    w.Amount("10% wear and tear     : ", p.WearAndTear);
    w.Amount(lossLabel, losses);
    w.Blank();
}
