/*
 * Gathers the year's income from the page steps reached through Engine and sorts it by the way it
 * is taxed. The page getters fetch or add the figures, the sums ending in OfPages collect those of
 * the kinds that foreign sources feed, and the kind getters then drop the foreign income that
 * TTotTCR leaves out. TotalIncome adds the six kinds. Sums read from several places sit in memos
 * filled on first read, so the getters need no order of calls, but a changed return shows only
 * after a reset. When Engine.PagesOf() names another engine, sums that cannot differ between the
 * two are read from that one.
 */
#include "engine/income/TSORTINC.h"

#include <algorithm>

#include "engine/driver/Brenmor.h"
#include "model/TaxDoc.h"
#include "rtl/SysUtils.h"

namespace engine {

// ResetPosition clears the kinds and the total, and the list here clears the page sums beneath
// them. Each memo of the class stands in exactly one of the two lists; a new one left out of both
// would go on giving its old figure after the return changes.
void TSORTINC::Reset() {
    ResetPosition();
    for (TMemo<double>* m : {&FForeignTotal, &FTrustsTotal, &FNonSavingsOfPages, &FSavingsOfPages, &FDividendsOfPages,
                             &FForeignNonSavingsOfPages, &FForeignSavingsOfPages, &FForeignDividendsOfPages,
                             &FEmploymentIncome, &FEmploymentLumpSums, &FPartnershipSavingsIncome,
                             &FTrustsNonSavingsIncome, &FTrustsSavingsIncome, &FTrustsDividendIncome, &FUKInterest,
                             &FUKDividends, &FPensionsAndBenefits})
        m->Reset();
}

// A memo belongs here if its figure depends on which foreign sources TTotTCR leaves out. Listed in
// Reset alone, it would carry the figure of one position over into the next. The page sums do not
// depend on it, so they stay and the kinds can be reworked without walking the pages again.
void TSORTINC::ResetPosition() {
    for (TMemo<double>* m : {&FNonSavingsIncome, &FLumpSumsAndGains, &FSavingsIncome, &FDividendIncome,
                             &FNonRepayableTaxIncome, &FGainsTaxTreatedAsPaid, &FTotalIncome})
        m->Reset();
}

// ------------------------------------------------------------------ pages

double TSORTINC::EmploymentIncome() const {
    return FEmploymentIncome.Get(
        [this] { return rtl::ExactSum({Engine.TAJOB.IncomeWithoutRedundancy(), Engine.TMOR.IncomeWithoutRedundancy()}); });
}
double TSORTINC::EmploymentLumpSums() const {
    // Kept apart from EmploymentIncome because it is taxed as another kind: this goes to
    // LumpSumsAndGains, the rest to NonSavingsOfPages. The two page figures must not overlap, or
    // the same pay would be counted twice in TotalIncome.
    return FEmploymentLumpSums.Get([this] {
        return rtl::ExactSum({Engine.Tlumpsum.TotalTaxableRedundancyPayments(), Engine.TMORLUMP.RedundancyTaxable()});
    });
}
double TSORTINC::EmploymentTotal() const { return rtl::ExactSum({EmploymentIncome(), EmploymentLumpSums()}); }

double TSORTINC::ShareSchemesIncome() const { return std::max(Engine.TSHARESCHEMES.TotalTaxableAmount(), 0.0); }
double TSORTINC::ShareSchemesTotal() const { return ShareSchemesIncome(); }

double TSORTINC::SelfEmploymentIncome() const { return Engine.TSELF.TotalTaxableProfits(); }
double TSORTINC::SelfEmploymentTotal() const { return SelfEmploymentIncome(); }

double TSORTINC::LloydsNonSavingsIncome() const { return Engine.TLLOYDS.OtherPartOfProfit(); }
double TSORTINC::LloydsNonRepayablePart() const { return Engine.TLLOYDS.DividendPartOfProfit(); }
// The page total joins two parts that go to different kinds, the first to non-savings income and
// the second to income with non-repayable tax.
double TSORTINC::LloydsIncome() const { return rtl::ExactSum({LloydsNonSavingsIncome(), LloydsNonRepayablePart()}); }

double TSORTINC::PartnershipTradingIncome() const { return Engine.TPARTPROFIT.TotalIncomeAllPartnerships(); }
double TSORTINC::PartnershipSavingsIncome() const {
    return FPartnershipSavingsIncome.Get([this] {
        return rtl::ExactSum(
            {Engine.TPARTTAXED.TotalTaxedIncomeAt20(), Engine.TPARTUNTAXED.TotalUntaxedSavingsIncome()});
    });
}
double TSORTINC::PartnershipDividendIncome() const { return Engine.TPARTTAXED.TotalTaxedIncomeAt10(); }
double TSORTINC::PartnershipIncome() const {
    return rtl::ExactSum({PartnershipTradingIncome(), PartnershipSavingsIncome(), PartnershipDividendIncome()});
}

double TSORTINC::UKPropertyIncome() const { return Engine.TPROPRTY.ProfitForYear(); }
double TSORTINC::UKPropertyTotal() const { return UKPropertyIncome(); }

double TSORTINC::ForeignNonSavingsIncome() const {
    // The offshore funds come straight from the document and not from a step, so no step has
    // adjusted or checked the amount before it is added.
    return rtl::ExactSum(
        {Engine.TForOthr.TotalChargeableOnPensionsEtc(), Doc().Income.Foreign.ForeignOtherIncome.OffshoreFunds});
}
double TSORTINC::ForeignLifeGainsUntaxed() const { return Engine.TFORLIFE.GainsNotCoveredTotal(); }
double TSORTINC::ForeignSavingsIncome() const { return Engine.TForSandI.TotalChargeableOnInterestEtc(); }
double TSORTINC::ForeignDividendIncome() const {
    return rtl::ExactSum(
        {Engine.TForSandI.TotalChargeableOnDividends(), Engine.TForSandI.ChargeableOnDividendsOverseas()});
}
double TSORTINC::ForeignLifeGainsNotionalTax() const { return Engine.TFORLIFE.GainsCoveredTotal(); }
double TSORTINC::ForeignTotal() const {
    // Reads the three memoised foreign sums, so the page total and the kinds share one walk of the
    // foreign lists. Nothing left out by TTotTCR is taken off here: in a what-if engine this can
    // exceed what the kinds hold of foreign income.
    return FForeignTotal.Get([this] {
        return rtl::ExactSum({ForeignNonSavingsOfPages(), ForeignLifeGainsUntaxed(), ForeignSavingsOfPages(),
                              ForeignDividendsOfPages(), ForeignLifeGainsNotionalTax()});
    });
}
double TSORTINC::ForeignNonSavingsOfPages() const {
    // The public getter works its sum out afresh on each call; this memo around it is what the
    // kinds and ForeignTotal should read.
    return FForeignNonSavingsOfPages.Get([this] { return ForeignNonSavingsIncome(); });
}
double TSORTINC::ForeignSavingsOfPages() const {
    return FForeignSavingsOfPages.Get([this] { return ForeignSavingsIncome(); });
}
double TSORTINC::ForeignDividendsOfPages() const {
    return FForeignDividendsOfPages.Get([this] { return ForeignDividendIncome(); });
}

// Each adds the taxable amounts of the trusts page as it shows them.
double TSORTINC::TrustsNonSavingsIncome() const {
    return FTrustsNonSavingsIncome.Get([this] {
        return rtl::AddPence({Engine.TTRUSTS.BasicRateTaxableAmount(), Engine.TTRUSTS.TrustRateTaxableAmount(),
                              Engine.TEstates.BasicRateTaxableAmount()});
    });
}
double TSORTINC::TrustsSavingsIncome() const {
    // Estate income at the savings rate with non-repayable tax stays in this kind, and the
    // dividend-rate amount likewise stays with the dividends. Only the basic-rate amount is set
    // apart, in EstatesNonRepayableIncome.
    return FTrustsSavingsIncome.Get([this] {
        return rtl::AddPence({Engine.TTRUSTS.SavingsRateTaxableAmount(), Engine.TEstates.SavingsRateTaxableAmount(),
                              Engine.TEstates.NonRepayableSavingsRateTaxableAmount()});
    });
}
double TSORTINC::TrustsDividendIncome() const {
    return FTrustsDividendIncome.Get([this] {
        return rtl::AddPence({Engine.TTRUSTS.DividendRateTaxableAmount(), Engine.TEstates.DividendRateTaxableAmount(),
                              Engine.TEstates.NonRepayableDividendRateTaxableAmount()});
    });
}
double TSORTINC::EstatesNonRepayableIncome() const { return Engine.TEstates.NonRepayableBasicRateTaxableAmount(); }
double TSORTINC::TrustsTotal() const {
    return FTrustsTotal.Get([this] {
        return rtl::AddPence(
            {TrustsNonSavingsIncome(), TrustsSavingsIncome(), TrustsDividendIncome(), EstatesNonRepayableIncome()});
    });
}

double TSORTINC::UKInterest() const {
    return FUKInterest.Get([this] {
        return rtl::AddPence({Engine.TNATSAV.TotalNationalSavingsGross(), Engine.TINTEREST.TotalInterestGross()});
    });
}
double TSORTINC::UKInterestTotal() const { return UKInterest(); }
double TSORTINC::UKDividends() const {
    return FUKDividends.Get([this] { return Engine.TDIVIDENDS.TotalDividends(); });
}
double TSORTINC::UKDividendsTotal() const { return UKDividends(); }

double TSORTINC::PensionsAndBenefits() const {
    return FPensionsAndBenefits.Get([this] {
        return rtl::AddPence({Engine.TBENEFITS.TotalTaxableBenefits(), Engine.TPENSIONS.TotalTaxablePensions()});
    });
}
double TSORTINC::PensionsAndBenefitsTotal() const { return PensionsAndBenefits(); }

double TSORTINC::LifeGainsNoTaxTreatedAsPaid() const { return Engine.TLifeIns.GainsNoTaxAndVoidISAs(); }
double TSORTINC::SurplusAVCRefunds() const { return Engine.TLifeIns.SurplusAVCRefundGross(); }
double TSORTINC::LifeGainsTaxTreatedAsPaid() const { return Engine.TLifeIns.GainsTaxTreatedAsPaid(); }
double TSORTINC::LifeInsuranceGainsTotal() const {
    // The three parts go to three different kinds: lump sums and gains, income with non-repayable
    // tax, and gains with tax treated as paid, in the order added here.
    return rtl::ExactSum({LifeGainsNoTaxTreatedAsPaid(), SurplusAVCRefunds(), LifeGainsTaxTreatedAsPaid()});
}

double TSORTINC::OtherIncome() const { return Engine.TAllOthInc.OtherIncomeAfterLosses(); }
double TSORTINC::OtherIncomeTotal() const { return OtherIncome(); }

// ------------------------------------------------------------------ kinds

// The tax summary shows each source's income on a line of its own and each
// kind under them: a kind adds its sources' lines in whole pence, as shown,
// and the tax is worked from it.

double TSORTINC::NonSavingsOfPages() const {
    // With another engine named, its sum is returned and the memo here stays unfilled; with null,
    // the sum is worked out below. The engine named must not lead back to this one, or the calls
    // would never end.
    if (const TBrenmor* p = Engine.PagesOf()) return p->TSORTINC.NonSavingsOfPages();
    return FNonSavingsOfPages.Get([this] {
        return rtl::AddPence({EmploymentIncome(), ShareSchemesIncome(), SelfEmploymentIncome(),
                              LloydsNonSavingsIncome(), PartnershipTradingIncome(), UKPropertyIncome(),
                              ForeignNonSavingsOfPages(), TrustsNonSavingsIncome(), PensionsAndBenefits(),
                              OtherIncome()});
    });
}
double TSORTINC::SavingsOfPages() const {
    if (const TBrenmor* p = Engine.PagesOf()) return p->TSORTINC.SavingsOfPages();
    return FSavingsOfPages.Get([this] {
        return rtl::AddPence({PartnershipSavingsIncome(), ForeignSavingsOfPages(), TrustsSavingsIncome(), UKInterest()});
    });
}
double TSORTINC::DividendsOfPages() const {
    if (const TBrenmor* p = Engine.PagesOf()) return p->TSORTINC.DividendsOfPages();
    return FDividendsOfPages.Get([this] {
        return rtl::AddPence(
            {PartnershipDividendIncome(), ForeignDividendsOfPages(), TrustsDividendIncome(), UKDividends()});
    });
}

// In a what-if engine of foreign tax credit relief, the income of the
// foreign sources left out leaves its kind.
double TSORTINC::NonSavingsIncome() const {
    // The two operands can come from different engines: the page sum from the one PagesOf names,
    // the amount left out from this one. The result therefore belongs to this engine alone and is
    // kept here, with no hand-over to the other engine as in NonSavingsOfPages.
    return FNonSavingsIncome.Get(
        [this] { return engine::TTotTCR::Without(NonSavingsOfPages(), Engine.TTotTCR.LeftOutNonSavings()); });
}
double TSORTINC::LumpSumsAndGains() const {
    // Nothing is taken off for foreign sources left out, so foreign life gains stay in full and
    // the other engine's figure holds here too. If this kind ever had to lose a source, this
    // hand-over would have to go.
    if (const TBrenmor* p = Engine.PagesOf()) return p->TSORTINC.LumpSumsAndGains();
    return FLumpSumsAndGains.Get([this] {
        return rtl::AddPence({EmploymentLumpSums(), ForeignLifeGainsUntaxed(), LifeGainsNoTaxTreatedAsPaid()});
    });
}
double TSORTINC::SavingsIncome() const {
    return FSavingsIncome.Get(
        [this] { return engine::TTotTCR::Without(SavingsOfPages(), Engine.TTotTCR.LeftOutSavings()); });
}
double TSORTINC::DividendIncome() const {
    return FDividendIncome.Get(
        [this] { return engine::TTotTCR::Without(DividendsOfPages(), Engine.TTotTCR.LeftOutDividends()); });
}
double TSORTINC::NonRepayableTaxIncome() const {
    if (const TBrenmor* p = Engine.PagesOf()) return p->TSORTINC.NonRepayableTaxIncome();
    return FNonRepayableTaxIncome.Get([this] {
        // Three unrelated pages meet here: Lloyd's, estates and life insurance. Each amount must
        // stay out of the other kinds, as the set-off treats this kind separately and TotalIncome
        // adds them all.
        return rtl::AddPence({LloydsNonRepayablePart(), EstatesNonRepayableIncome(), SurplusAVCRefunds()});
    });
}
double TSORTINC::GainsTaxTreatedAsPaid() const {
    if (const TBrenmor* p = Engine.PagesOf()) return p->TSORTINC.GainsTaxTreatedAsPaid();
    return FGainsTaxTreatedAsPaid.Get(
        [this] { return rtl::AddPence({ForeignLifeGainsNotionalTax(), LifeGainsTaxTreatedAsPaid()}); });
}
double TSORTINC::TotalIncome() const {
    // There is no hand-over to the engine of PagesOf, because three of the kinds may be smaller
    // here than there. The total is built from the kinds and not from the page totals, which do
    // not know what was left out.
    return FTotalIncome.Get([this] {
        // With foreign sources left out, only the kinds know what they lost
        // (and foreign tax credit relief's positions add them so). Without,
        // the kinds share out the summary's lines of the sources, so their
        // pence added are the lines' too.
        if (Engine.TTotTCR.LeavesOutSources())
            return rtl::ExactSum({NonSavingsIncome(), LumpSumsAndGains(), SavingsIncome(), DividendIncome(),
                                  NonRepayableTaxIncome(), GainsTaxTreatedAsPaid()});
        return rtl::AddPence({NonSavingsIncome(), LumpSumsAndGains(), SavingsIncome(), DividendIncome(),
                              NonRepayableTaxIncome(), GainsTaxTreatedAsPaid()});
    });
}

}  // namespace engine
