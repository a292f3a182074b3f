// The Lloyd's underwriter pages: TLLoyds, owned by the income section, with
// the personal funds and three flat sections of amounts. The flat sections
// write every amount, in the file, the XML and the export, by
// "0.00;-0.00;0.00".
#pragma once

#include "model/LloydsFunds.h"
#include "model/ModelBase.h"

// Groups the three kinds of personal fund. It has no amounts of its own, and the parts are held by
// value, so they live exactly as long as this object.
class TLloydsPersonalFunds : public TBlock {
public:
    TLloydsSharesAndUnitTrusts LloydsSharesAndUnitTrusts;
    TLloydsInterest LloydsInterest;
    TLloydsForeign LloydsForeign;

    // The parts are already built when this body runs, so Clear has just the header left to set.
    TLloydsPersonalFunds() { Clear(); }
    // The header only; the parts keep their values.
    void Clear() override { Header = "[Lloyds Personal Funds]"; }
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
};

// A flat section made up of amounts alone. A new member needs an entry in DescribeFields and a
// line in ExportText.
class TLLoydsOtherReceipts : public TBlock {
public:
    // The initial zeros are in place before the constructor body calls Clear, so no amount is read
    // uninitialised.
    double RefundsOfMembersSpecialContributions = 0;
    double CompensationReceipts = 0;
    double OtherLloydsNonSyndicateIncome = 0;
    double AggregateSyndicateProfits = 0;
    double SyndicateForeignTax = 0;
    double NetWithdrawalReleaseFromSpecialReserveFund = 0;
    double StopLossRecoveries = 0;
    double RepaymentsOfForeignTaxPreviouslyAllowed = 0;

    TLLoydsOtherReceipts() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
};

// The expense side, kept as plain amounts like the receipts. Nothing here totals them or sets them
// against the receipts.
class TLLoydsOutgoings : public TBlock {
public:
    double StopLossPremiums = 0;
    double BankGuaranteesLetterOfCreditFees = 0;
    double AggregateSyndicateLosses = 0;
    double LloydsMembersAssociationsExpenses = 0;
    double PersonalQuotaSharePremiums = 0;
    double EstateProtectionPlanPayments = 0;
    double InterestOnLoansToFundUnderwriting = 0;
    double NetTransferToSpecialReserveFund = 0;
    double MembersAgentProfitCommissionAndSalaries = 0;
    double AccountancyFees = 0;
    double OtherLloydsExpenses = 0;

    TLLoydsOutgoings() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
};

// The one flat section that also holds flags and free text besides its amounts.
class TLLoydsDeductions : public TBlock {
public:
    double USFederalIncomeTax = 0;
    double CanadianFederalIncomeTax = 0;
    double AdditionalPaymentsOfForeignTax = 0;
    double RefundsOfForeignTaxForTCRReceived = 0;
    int ClaimingReliefForForeignTaxByDeduction = 0;   // 1 = relief by deduction
    // Losses are held as separate figures; no code in this class checks that the amounts brought
    // forward, offset, carried back and carried forward agree.
    double LossBroughtForward = 0;
    double LossOffsetAgainstOtherIncomeForCurrentYear = 0;
    double LossCarriedBack = 0;
    double LossToCarryForward = 0;
    int Class4NICExceptionOfDefermentApplies = 0;     // 1 = applies
    double CurrentYearLossesFromOtherBusinesses = 0;
    double LloydsLossesBroughtForward = 0;
    // Free text in several lines, described with Memo and printed last.
    TStringList AdditionalInformation;

    TLLoydsDeductions() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
};

// The root of the Lloyd's pages, with its four parts held by value. The type name has two capital
// Ls, unlike TLloydsPersonalFunds, and C++ tells the two spellings apart.
class TLLoyds : public TBlock {
public:
    TLloydsPersonalFunds LloydsPersonalFunds;
    TLLoydsOtherReceipts LloydsOtherReceipts;
    TLLoydsOutgoings LloydsOutgoings;
    TLLoydsDeductions LloydsDeductions;

    // To empty a filled object, the parts have to be cleared one by one, as this call does not
    // reach them.
    TLLoyds() { Clear(); }
    // The header only; the parts keep their values.
    void Clear() override { Header = "[Lloyds]"; }
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
};
