/*
 * Nets the taxed income of a partnership page against its tax and gathers the credits and tax
 * deducted that go with it. Dividends, savings and other taxed income stay separate: the first two
 * are totalled here over all pages, while the third goes page by page into
 * TPARTPROFIT.TotalIncomeFromPartnership.
 */
#include "engine/trading/TPARTTAXED.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"

namespace engine {

double TPARTTAXED::DividendShare(const TIndPartner& Page) const { return Page.DividendShare; }
double TPARTTAXED::DividendForeignTax(const TIndPartner& Page) const { return Page.DividendForeignTaxNoTCR; }
double TPARTTAXED::SavingsShare(const TIndPartner& Page) const { return Page.SIShare; }
double TPARTTAXED::SavingsForeignTax(const TIndPartner& Page) const { return Page.SIForeignTaxNoTCR; }
double TPARTTAXED::OtherTaxedIncomeShare(const TIndPartner& Page) const { return Page.OTIShare; }
double TPARTTAXED::OtherTaxedIncomeTax(const TIndPartner& Page) const { return Page.OTITaxNoTCR; }
double TPARTTAXED::TaxCreditsShare(const TIndPartner& Page) const { return Page.TAPShareTaxCredits; }

// Not floored, so tax above the share gives a negative figure, which lowers TotalTaxedIncomeAt10.
double TPARTTAXED::TaxedIncomeAt10(const TIndPartner& Page) const {
    return rtl::ExactSum({DividendShare(Page), -DividendForeignTax(Page)});
}

double TPARTTAXED::TaxedIncomeAt20(const TIndPartner& Page) const {
    return rtl::ExactSum({SavingsShare(Page), -SavingsForeignTax(Page)});
}

double TPARTTAXED::OtherTaxedIncomeNet(const TIndPartner& Page) const {
    return rtl::ExactSum({OtherTaxedIncomeShare(Page), -OtherTaxedIncomeTax(Page)});
}

double TPARTTAXED::TaxCredits(const TIndPartner& Page) const {
    const double entered = TaxCreditsShare(Page);
    // An entered 0 counts as no entry and leads to the computed credit, so a page with dividends
    // cannot state a credit of nothing. The computed credit rests on the share before foreign tax,
    // not on TaxedIncomeAt10.
    if (entered > 0) return entered;
    return rtl::Times(DividendShare(Page), Engine.TVaria.C7);
}

double TPARTTAXED::TaxDeducted(const TIndPartner& Page) const {
    return rtl::ExactSum({Page.ShareOfSC60, Page.OtherTaxDeducted, Page.TAPShareOtherTaxDeducted});
}

double TPARTTAXED::TaxCreditsAndDeductions(const TIndPartner& Page) const {
    return rtl::ExactSum({TaxCredits(Page), TaxDeducted(Page)});
}

double TPARTTAXED::TotalTaxedIncomeAt10() const {
    TTotal total;
    for (const auto& p : parts::PartnershipPages(Doc())) total += TaxedIncomeAt10(*p);
    return total;
}

double TPARTTAXED::TotalTaxedIncomeAt20() const {
    TTotal total;
    for (const auto& p : parts::PartnershipPages(Doc())) total += TaxedIncomeAt20(*p);
    return total;
}

// Sums the deductions alone; tax credits are left out and join them just in
// TaxCreditsAndDeductions, page by page.
double TPARTTAXED::TotalTaxDeducted() const {
    TTotal total;
    for (const auto& p : parts::PartnershipPages(Doc())) total += TaxDeducted(*p);
    return total;
}

}  // namespace engine
