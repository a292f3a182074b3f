// Stand-ins for the parts of the return that the document model does not
// hold yet (the outgoings and the allowances).
// Each gives what the engine reads, under the model's own names, at the
// values of a fresh part, so every figure computed from them is what an
// empty part gives. When the model holds a part, its stand-in here gives way
// to the real path (Doc().Outgoings.OtherOutgoings and the like)
// and the getters that read it stay as they are.
#pragma once

#include <string>

#include "model/TaxDoc.h"

namespace engine::pending {

// Outgoings.LoanList (TOutLoanList): the total kept after the items.
struct TOutLoanList {
    double TotalInterest = 0;
};
inline TOutLoanList LoanList(const TTaxDocument&) { return {}; }

// Outgoings.OtherOutgoings (TOutOther)
struct TOutOther {
    double QualifyingAnnuityPayments = 0;
    double GiftsOfQualifyingInvestmentsReliefClaimed = 0;
    double Schemes = 0;
    double QualifyingMaintenancePayments = 0;
    double TotalGiftAid = 0;
    double ExpensesCeased = 0;
    double LossSecurity = 0;
    double EnterpriseAmount = 0;
    double TotalVentureCapitalTrust = 0;
    double CompulsoryPaymentsToEmployerForDeathBenefits = 0;
    double QualifyingDistributionsOnRedemption = 0;
};
inline TOutOther OtherOutgoings(const TTaxDocument&) { return {}; }

// Allowances.BlindAllowance (TBlindAll)
struct TBlindAll {
    std::string NameOfAuthority;
    double SurplusAmount = 0;
};
inline TBlindAll BlindAllowance(const TTaxDocument&) { return {}; }

}  // namespace engine::pending
