// The driver's page predicates and the choice of the Class 4 business.
#include "engine/driver/Brenmor.h"
#include "engine/driver/DeclaredRecords.h"
#include "model/TaxDoc.h"

namespace engine {

// A sum tested with > 0 must be strictly positive; one tested for not being
// 0 also counts a negative total (a loss).

// The pages of every record the engine takes figures from, named or not.
bool TBrenmor::NeedEmploymentPages() {
    return FPages[pgEmployment].Get([&] {
        const TEmployment& em = Doc().Income.Employment;
        return DeclaredJobs(Doc()) > 0 || Declared(em.MinistersOfReligion);
    });
}

// A named event, or any event the engine takes a figure from, named or not.
bool TBrenmor::NeedShareSchemePages() {
    return FPages[pgShareSchemes].Get([&] {
        const TShareSchemes& s = Doc().Income.Employment.Shareschemes;
        return s.HasEvents() || DeclaredShareEvents(s) > 0;
    });
}

bool TBrenmor::NeedSelfEmploymentPages() {
    return FPages[pgSelfEmployment].Get([&] { return DeclaredBusinesses(Doc()) > 0; });
}

bool TBrenmor::NeedPartnershipPages() {
    return FPages[pgPartnership].Get([&] { return DeclaredPartnerships(Doc()) > 0; });
}

bool TBrenmor::NeedLandPropertyPages() {
    return FPages[pgLandProperty].Get([&] {
        const TProperty& p = Doc().Income.Property;
        double total = THOLLETS.Loss() + p.FHIncome + p.FHTotal + p.FHRentRates + p.FHRepairs + p.FHFinanceCharges +
                       p.FHLegalCosts + p.FHServicesCosts + p.FHOtherExpenses + p.FHPrivateUse +
                       p.FHBalancingCharges + p.FHCapitalAllowances + p.FHLossOffsetTotalIncome +
                       p.FHLossCarriedBack + p.FHLossOffsetOther + p.OPIncome + p.OPTaxDeducted +
                       p.OPChargeablePremiums + p.OPReversePremiums + TPROPRTY.AdjustedLoss();
        return total != 0 || p.QualifyRAR == 1;
    });
}

// UK tax taken from foreign pensions, lettings or premiums is credited, so
// it is declared on the foreign pages whatever the income comes to.
bool TBrenmor::HasTaxableIncomeFromOverseas() {
    return FPages[pgTaxableIncomeFromOverseas].Get([&] {
        return TSORTINC.ForeignTotal() > 0 || TForProp.TotalPremiumsBeforeTax() > 0 ||
               TForProp.ForeignRentalIncomeLossBF() > 0 || TForProp.ForeignRentalLossToCarryForward() > 0 ||
               Doc().Income.Foreign.ForeignOtherIncome.OmittedIncome == 1 || TTaxPaid.ForeignTax() != 0;
    });
}

bool TBrenmor::HasTransferOfAssets() {
    return FPages[pgTransferOfAssets].Get([&] { return Doc().Income.Foreign.HasTrustOrOffshoreIncome(); });
}

bool TBrenmor::ClaimsTaxCreditRelief() {
    return FPages[pgTaxCreditRelief].Get(
        [&] { return TTotTCR.ExactTotalTaxCreditRelief().Sign() > 0 || TTotTCR.ReliefOnGains() > 0; });
}

bool TBrenmor::NeedTrustsPages() {
    return FPages[pgTrusts].Get([&] { return TSORTINC.TrustsTotal() > 0; });
}

bool TBrenmor::DisposedOfOnlyMainResidence() {
    return FPages[pgOnlyMainResidence].Get([&] { return Doc().CapitalGains.DisposedOfHome == 1; });
}

bool TBrenmor::DisposalsOverLimit() {
    return FPages[pgDisposalsOverLimit].Get([&] {
        const TCapitalGains& cg = Doc().CapitalGains;
        return cg.TotalDisposalProceeds() + cg.AddLiabilityOffShore + cg.AttributedGainsUK + cg.AttributedGainsNonUK >
               2 * TVaria.C57;
    });
}

bool TBrenmor::GainsOverExemption() {
    return FPages[pgGainsOverExemption].Get([&] {
        const TCapitalGains& cg = Doc().CapitalGains;
        const TCGTLoss& l = cg.CapitalLosses;
        return TCGT.TotalGains() + cg.AddLiabilityOffShore + cg.AttributedGainsUK + cg.AttributedGainsNonUK >
                   TVaria.C57 ||
               l.UnusedLossesLastYear + l.UnusedLossesOfEarlierYears + l.UsedAgainstEarlierYearsGains +
                       l.UsedAgainstIncome + l.UsedAgainstIncomeLastYear >
                   0 ||
               TCGT.TotalLosses() > 0 || cg.AnyReliefClaimed();
    });
}

// The relief a non-resident claims counts as tax paid, so a claim of it
// is made on the non-residence pages whatever else they hold.
bool TBrenmor::NeedNonResidencePages() {
    return FPages[pgNonResidence].Get([&] {
        const TNonResidence& n = Doc().PersonalDetails.NonResidence;
        return n.ClaimingNonRes == 1 || n.ClaimingSplitYear == 1 || n.ClaimingNotOrd == 1 || n.ClaimingNonDom == 1 ||
               n.ClaimingResidentOutsideUK == 1 || TTaxPaid.NonResidenceRelief() != 0;
    });
}

bool TBrenmor::HasUKSavingsIncome() {
    return FPages[pgUKSavingsIncome].Get(
        [&] { return TSORTINC.UKInterestTotal() + TSORTINC.UKDividendsTotal() > 0; });
}

// The questions of incomes entered with their tax are answered by the
// incomes as declared: a pension or a benefit entered as its tax alone is
// declared at that tax, and so is asked for (a refund of tax on a pension, a
// minus tax, asks for it too).
bool TBrenmor::HasPensionsOrBenefits() {
    return FPages[pgPensionsOrBenefits].Get([&] {
        return TBENEFITS.TotalTaxableBenefits() > 0 || TBENEFITS.Incapacity().Any() ||
               TPENSIONS.OtherPensionsGrossTotal() + TPENSIONS.StatePensionsTotal() > 0 ||
               TPENSIONS.OtherPensions().Any();
    });
}

bool TBrenmor::HasGainsOrRefunds() {
    return FPages[pgGainsOrRefunds].Get(
        [&] { return TLifeIns.TotalGainsAndRefunds() > 0 || TLifeIns.SurplusAVCRefund().Any(); });
}

// Other income as declared: net plus tax when no gross is entered, and so
// whenever any of net, tax and gross is entered.
bool TBrenmor::HasOtherIncome() {
    return FPages[pgOtherIncome].Get([&] {
        const TOtherIncome& o = Doc().Income.OtherIncome;
        return TAllOthInc.OtherIncome().Any() || o.LossBroughtForward + o.LossSustainedInTaxYear > 0;
    });
}

bool TBrenmor::ClaimsPensionRelief() {
    return FPages[pgPensionRelief].Get([&] {
        const TOutPension& p = Doc().Outgoings.PensionContributions;
        return p.RAPaymentsMade + p.RAPaymentsUsed + p.RAPaymentsCarriedBack + p.RAPaymentsBroughtBack +
                   p.SEPaymentsMade + p.SEPaymentsUsed + p.SEPaymentsCarriedBack + p.SEPaymentsBroughtBack +
                   p.ECPaymentsMade + p.ECPaymentsUsed + p.ECPaymentsCarriedBack + p.ECPaymentsBroughtBack +
                   p.AmountNotDeducted + p.FSAVCGross >
               0;
    });
}

bool TBrenmor::ClaimsOtherReliefs() {
    // Every box of question 15, as the page prints them and the return files
    // them: a relief the tax gives is always a relief the return claims.
    return FPages[pgOtherReliefs].Get([&] {
        const TOutOther& o = Doc().Outgoings.OtherOutgoings;
        return TTOTINC.QualifyingLoanInterest() + TRRALLOWS.MaintenanceRelief() + o.TotalVentureCapitalTrust +
                   o.EnterpriseAmount + TOthouts.GiftAidPayments() + o.OneOffCharitablePaymentsIncluded +
                   TTOTINC.GiftsOfInvestments() + TOthouts.PostCessationExpenses() +
                   TTOTINC.QualifyingAnnuityPayments() + TTOTINC.DeathBenefitRelief() +
                   TOthouts.WidowsAndOrphansRelief() + TOthouts.DistributionsOnRedemption() >
               0;
    });
}

bool TBrenmor::ClaimsAllowances() {
    return FPages[pgAllowances].Get([&] {
        const TTaxDocument& d = Doc();
        const TAllowances& a = d.Allowances;
        return TRRALLOWS.AllowancesTotal() > 0 || TALLOWS.BlindAllowancesTotal() > 0 ||
               TALLOWS.BlindPersonsAllowance() > 0 || TALLOWS.BlindPersonsSurplus() > 0 ||
               a.MarriedCouplesAllowance.SpouseHasSurplus == 1 || a.BlindAllowance.SurpToSpouse == 1 ||
               a.AllowancesTaxCredits.PartnerToHaveSurplus == 1 ||
               (d.PersonalDetails.Male == 1 && a.MarriedCouplesAllowance.AllToSpouse == 1) || TCTC.HasQualifyingChild();
    });
}

bool TBrenmor::StudentLoanLiable() {
    return FPages[pgStudentLoan].Get([&] { return Doc().OtherInformation.NeedToMakeStudentLoanRepayments == 1; });
}

bool TBrenmor::CalculateTaxRequested() {
    return FPages[pgCalculateTax].Get([&] { return Doc().OtherInformation.OtherTaxMatters.CalculateTax == 1; });
}

bool TBrenmor::ClaimsRepayment() {
    return FPages[pgRepayment].Get([&] { return Doc().OtherInformation.TaxRefund.ClaimRepayment == 1; });
}

bool TBrenmor::HasTaxRefunded() {
    return FPages[pgTaxRefunded].Get([&] { return TSUM.TaxRefunded() > 0; });
}

bool TBrenmor::PersonalDetailsIncorrect() {
    return FPages[pgDetailsIncorrect].Get([&] { return Doc().PersonalDetails.IncorrectDetails == 1; });
}

bool TBrenmor::NeedPartnershipLandPropertyPages() {
    return FPages[pgPartnershipLandProperty].Get([&] {
        const TPartnershipProperty& p = Doc().Partnership.PartnershipProperty;
        return p.FHIncome + p.FHTotal + p.FHRentRates + p.FHRepairs + p.FHFinanceCharges + p.FHLegalCosts +
                   p.FHServicesCosts + p.FHOtherExpenses + p.FHPrivateUse + p.FHBalancingCharges +
                   p.FHCapitalAllowances + p.OPIncome + p.OPChargeablePremiums + p.OPReversePremiums +
                   p.OPTaxDeducted + p.OPTotal + p.OPRentRates + p.OPRepairs + p.OPFinanceCharges +
                   p.OPLegalCosts + p.OPServicesCosts + p.OPOtherExpenses + p.OPPrivateUse +
                   p.OPBalancingCharges + p.OPCapitalAllowances + p.OPWearAndTear + p.OPPooledExpenses >
               0;
    });
}

bool TBrenmor::NeedPartnershipForeignPages() {
    return FPages[pgPartnershipForeign].Get([&] {
        return TPARTTOTALS.UntaxedForeignSavings() + TPARTTOTALS.ForeignDividends() +
                   TPARTTOTALS.OtherUntaxedForeignIncome() + TPARTTOTALS.IncomeFromOffshoreFunds() +
                   TPARTTOTALS.LossOnForeignLetProperty() + TPARTTOTALS.ForeignTaxPaid() >
               0;
    });
}

// Any trade described, or with a figure the partnership statement takes
// from it: the statement adds every trade of the list, described or not.
bool TBrenmor::PartnershipHasTrade() {
    return FPages[pgPartnershipTrade].Get([&] {
        for (const auto& t : Doc().Partnership.TradeList)
            if (!t->TradeDescription.empty() || TPARTTURN.Turnover(*t) != 0 || TPARTTRADE.Profit(*t) != 0 ||
                TPARTTRADE.Loss(*t) != 0 || TPARTTOTALS.TradeAdjustmentOnTransition(*t) != 0 ||
                TPARTTOTALS.TradeCISDeductions(*t) != 0 || TPARTTOTALS.TradeOtherTaxDeducted(*t) != 0 ||
                TPARTTOTALS.TradeCharges(*t) != 0)
                return true;
        return false;
    });
}

bool TBrenmor::NeedPartnershipDisposalPages() {
    return FPages[pgPartnershipDisposals].Get([&] { return TPARTTOTALS.ChargeableAssetsProceeds() > 0; });
}

bool TBrenmor::PartnershipIncludesCompany() {
    return FPages[pgPartnershipCompany].Get([&] { return Doc().Partnership.IncludesACompany == 1; });
}

bool TBrenmor::PartnershipIncludesNonResident() {
    return FPages[pgPartnershipNonResident].Get([&] { return Doc().Partnership.IncludesNonResident == 1; });
}

bool TBrenmor::PartnershipIncludesControlledAbroad() {
    return FPages[pgPartnershipControlledAbroad].Get(
        [&] { return Doc().Partnership.IncludesControlledAbroad == 1; });
}

bool TBrenmor::PartnershipForEEIG() {
    return FPages[pgPartnershipEEIG].Get([&] { return Doc().Partnership.CompletedOnBehalfOfEEIG == 1; });
}

bool TBrenmor::NeedLloydsPages() { return TLLOYDS.SummaryTotal() > 0 || TTaxPaid.LloydsTax() != 0; }

bool TBrenmor::NeedForeignPages() {
    return HasTaxableIncomeFromOverseas() || HasTransferOfAssets() || ClaimsTaxCreditRelief();
}

bool TBrenmor::NeedCapitalGainsPages() { return DisposalsOverLimit() || GainsOverExemption(); }

bool TBrenmor::NeedSupplementaryPages() {
    return NeedEmploymentPages() || NeedShareSchemePages() || NeedSelfEmploymentPages() || NeedLloydsPages() ||
           NeedPartnershipPages() || NeedLandPropertyPages() || NeedForeignPages() || NeedTrustsPages() ||
           NeedCapitalGainsPages() || NeedNonResidencePages();
}

bool TBrenmor::NeedPartnershipStatementPages() { return TPARTTOTALS.StatementNeeded(); }

const TBusinessNIC& TBrenmor::FindClass4Business() {
    std::vector<TClass4Candidate> candidates;
    const TTaxDocument& d = Doc();
    const TBusinessList& businesses = d.Income.SelfEmployment.BusinessList;
    for (int i = 0; i < businesses.Count(); ++i) {
        const TBusiness& b = *businesses[i];
        candidates.push_back({b.BusinessDetails.Name, TSELF.TaxableProfit(b), false, false, i, false});
    }
    const TIndPartnershipList& pages = d.Income.PartnershipIncomeList;
    for (int i = 0; i < pages.Count(); ++i) {
        const TIndPartner& p = *pages[i];
        candidates.push_back({p.Name, TPARTPROFIT.TotalTaxableProfits(p), true, false, i, p.NeedsFullPages()});
    }
    candidates.push_back({"Lloyds", TLLOYDS.NetProfit(), false, true, 0, false});
    BusinessNIC = ChooseClass4Business(candidates);
    return BusinessNIC;
}

}  // namespace engine
