// Where the steps find the parts of a return they read. The paths through
// the document live here alone, so a step body names only the block it
// works on.
#pragma once

#include "model/TaxDoc.h"

namespace engine::parts {

// Each function here returns a reference into the document or job it is given, so nothing is
// copied and the result lasts only as long as that object. Passing a temporary would leave the
// reference dangling.
inline const TJobList& Jobs(const TTaxDocument& D) { return D.Income.Employment.JobList; }
// A single block beside the job list, not an entry in it, so a loop over Jobs does not reach it.
inline const TMinistersOfReligion& Ministers(const TTaxDocument& D) {
    return D.Income.Employment.MinistersOfReligion;
}
inline const TSavings& Savings(const TTaxDocument& D) { return D.Income.Savings; }
// Its CurrentPensionList is unfiltered; engine::DeclaredPensions picks out the entries with a
// payer's name or a figure.
inline const TPensions& Pensions(const TTaxDocument& D) { return D.Income.Pension; }
inline const TBenefits& Benefits(const TTaxDocument& D) { return D.Income.Benefits; }
inline const TOutPension& OutPension(const TTaxDocument& D) { return D.Outgoings.PensionContributions; }

inline const TMarriedAll& Married(const TTaxDocument& D) { return D.Allowances.MarriedCouplesAllowance; }
inline const TTaxCreditsAll& TaxCredits(const TTaxDocument& D) { return D.Allowances.AllowancesTaxCredits; }
inline const TNonResidence& NonResidence(const TTaxDocument& D) { return D.PersonalDetails.NonResidence; }
inline const TOutOther& OutOther(const TTaxDocument& D) { return D.Outgoings.OtherOutgoings; }
inline const TTaxOtherMatters& OtherTaxMatters(const TTaxDocument& D) {
    return D.OtherInformation.OtherTaxMatters;
}
inline const TTaxAlreadyPaid& TaxAlreadyPaid(const TTaxDocument& D) { return D.OtherInformation.TaxAlreadyPaid; }
// The whole list, blank entries included: with three businesses of which one has no name and no
// figure, it holds 3 while DeclaredBusinesses gives 2.
inline const TBusinessList& Businesses(const TTaxDocument& D) { return D.Income.SelfEmployment.BusinessList; }
inline const TIndPartnershipList& PartnershipPages(const TTaxDocument& D) { return D.Income.PartnershipIncomeList; }
inline const TLLoydsDeductions& LloydsDeductions(const TTaxDocument& D) { return D.Income.Lloyds.LloydsDeductions; }
inline const TProperty& Property(const TTaxDocument& D) { return D.Income.Property; }
inline const TOtherIncome& OtherIncome(const TTaxDocument& D) { return D.Income.OtherIncome; }
// Lies inside the block Savings returns, so a step adding up both must not count it twice.
inline const TLifeInsurance& LifeInsurance(const TTaxDocument& D) { return D.Income.Savings.LifeInsurance; }
// Held once for the whole employment section, not per job; its events are walked with
// ForEachEvent.
inline const TShareSchemes& ShareSchemes(const TTaxDocument& D) { return D.Income.Employment.Shareschemes; }

// The partnership return's blocks.
inline const TPartnership& Partnership(const TTaxDocument& D) { return D.Partnership; }
inline const TTradeList& Trades(const TTaxDocument& D) { return D.Partnership.TradeList; }
inline const TPartnershipProperty& PartnershipProperty(const TTaxDocument& D) {
    return D.Partnership.PartnershipProperty;
}
// Separate from D.Income.Foreign, which holds the foreign lists of the personal return.
inline const TPForeign& PartnershipForeign(const TTaxDocument& D) { return D.Partnership.Foreign; }
inline const TPSavings& PartnershipSavings(const TTaxDocument& D) { return D.Partnership.PartnershipSavings; }

// A job's own blocks.
inline const ::TExpenses& Expenses(const TJob& J) { return J.Expenses; }
// Car and car fuel benefits sit directly in this block, the other benefits one level down in
// OtherFringeBenefit.
inline const TFringeBenefits& FringeBenefits(const TJob& J) { return J.FringeBenefits; }
inline const TLumpSums& LumpSums(const TJob& J) { return J.LumpSum; }
inline const TWorkAbroad& WorkAbroad(const TJob& J) { return J.WorkAbroad; }

}  // namespace engine::parts
