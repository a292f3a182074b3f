/*
 * Describes and prints the Lloyd's pages as a tree. TLLoyds hands each call to the personal funds
 * and to three flat sections, and the personal funds hand it on to three parts of their own. The
 * flat sections list their fields twice, once for the visitor and once with printed labels, so a
 * new amount needs a line in both. The version limit is not set here but by TIncome, which admits
 * the whole block from version 8.
 */
#include "model/Lloyds.h"

#include "model/ExportWriter.h"

// The parts are described in the same order as ExportText prints them.
void TLloydsPersonalFunds::DescribeFields(TFieldVisitor& f) {
    f.Object(LloydsSharesAndUnitTrusts);
    f.Object(LloydsInterest);
    f.Object(LloydsForeign);
}

// The heading goes out first, and the parts then write to the same F, so their text follows
// directly below it.
void TLloydsPersonalFunds::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("LLOYDS PERSONAL FUNDS", 21);
    w.Blank();
    LloydsSharesAndUnitTrusts.ExportText(F);
    LloydsInterest.ExportText(F);
    LloydsForeign.ExportText(F);
}

// Sets the header along with the reset, so the constructor needs no more than this one call.
void TLLoydsOtherReceipts::Clear() {
    ClearFields();
    Header = "[Lloyds Other Receipts]";
}

// Opts().Lloyds() selects the amount format of these pages and sets no version limit. A new amount
// described without it would not follow the rule that the flat sections write zero amounts too.
void TLLoydsOtherReceipts::DescribeFields(TFieldVisitor& f) {
    f.Real("RefundsOfMembersSpecialContributions", RefundsOfMembersSpecialContributions, Opts().Lloyds());
    f.Real("CompensationReceipts", CompensationReceipts, Opts().Lloyds());
    f.Real("OtherLloydsNonSyndicateIncome", OtherLloydsNonSyndicateIncome, Opts().Lloyds());
    f.Real("AggregateSyndicateProfits", AggregateSyndicateProfits, Opts().Lloyds());
    f.Real("SyndicateForeignTax", SyndicateForeignTax, Opts().Lloyds());
    f.Real("NetWithdrawalReleaseFromSpecialReserveFund", NetWithdrawalReleaseFromSpecialReserveFund, Opts().Lloyds());
    f.Real("StopLossRecoveries", StopLossRecoveries, Opts().Lloyds());
    f.Real("RepaymentsOfForeignTaxPreviouslyAllowed", RepaymentsOfForeignTaxPreviouslyAllowed, Opts().Lloyds());
}

// LloydsAmount is used in place of Amount so that the export follows the same format as the file:
// 0 prints as 0.00 and -12.5 as -12.50. The blanks inside the labels are part of the layout and
// line up the colons.
void TLLoydsOtherReceipts::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("LLOYDS OTHER RECEIPTS", 21);
    w.Blank();
    w.LloydsAmount("Refunds of members special contributions        : ", RefundsOfMembersSpecialContributions);
    w.LloydsAmount("Compensation receipts                           : ", CompensationReceipts);
    w.LloydsAmount("Other Lloyds non-syndicate income               : ", OtherLloydsNonSyndicateIncome);
    w.LloydsAmount("Aggregate syndicate profits                     : ", AggregateSyndicateProfits);
    w.LloydsAmount("Syndicate foreign tax                           : ", SyndicateForeignTax);
    w.LloydsAmount("Net withdrawal/Release from special reserve fund: ", NetWithdrawalReleaseFromSpecialReserveFund);
    w.LloydsAmount("Stop loss recoveries                            : ", StopLossRecoveries);
    w.LloydsAmount("Repayments of foreign tax previously allowed    : ", RepaymentsOfForeignTaxPreviouslyAllowed);
}

// Same pattern as the other flat sections, with this section's own header.
void TLLoydsOutgoings::Clear() {
    ClearFields();
    Header = "[Lloyds Outgoings]";
}

// The quoted names are what the visitor receives, so renaming a member changes nothing for it,
// while changing a quoted name does.
void TLLoydsOutgoings::DescribeFields(TFieldVisitor& f) {
    f.Real("StopLossPremiums", StopLossPremiums, Opts().Lloyds());
    f.Real("BankGuaranteesLetterOfCreditFees", BankGuaranteesLetterOfCreditFees, Opts().Lloyds());
    f.Real("AggregateSyndicateLosses", AggregateSyndicateLosses, Opts().Lloyds());
    f.Real("LloydsMembersAssociationsExpenses", LloydsMembersAssociationsExpenses, Opts().Lloyds());
    f.Real("PersonalQuotaSharePremiums", PersonalQuotaSharePremiums, Opts().Lloyds());
    f.Real("EstateProtectionPlanPayments", EstateProtectionPlanPayments, Opts().Lloyds());
    f.Real("InterestOnLoansToFundUnderwriting", InterestOnLoansToFundUnderwriting, Opts().Lloyds());
    f.Real("NetTransferToSpecialReserveFund", NetTransferToSpecialReserveFund, Opts().Lloyds());
    f.Real("MembersAgentProfitCommissionAndSalaries", MembersAgentProfitCommissionAndSalaries, Opts().Lloyds());
    f.Real("AccountancyFees", AccountancyFees, Opts().Lloyds());
    f.Real("OtherLloydsExpenses", OtherLloydsExpenses, Opts().Lloyds());
}

void TLLoydsOutgoings::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("LLOYDS OUTGOINGS", 16);
    w.Blank();
    // These labels end in a colon with no blank after it.
    w.LloydsAmount("Stop loss premiums                           :", StopLossPremiums);
    // The labels are padded to the longest one, "Members agent profit commission and salaries". A
    // longer label would mean widening all the others to keep the colons in line.
    w.LloydsAmount("Bank guarantees/letter of credit fees        :", BankGuaranteesLetterOfCreditFees);
    w.LloydsAmount("Aggregate syndicate losses                   :", AggregateSyndicateLosses);
    w.LloydsAmount("Lloyds members associations expenses         :", LloydsMembersAssociationsExpenses);
    w.LloydsAmount("Personal Quota Share premiums                :", PersonalQuotaSharePremiums);
    w.LloydsAmount("Estate Protection Plan payments              :", EstateProtectionPlanPayments);
    w.LloydsAmount("Interest on loans to fund underwriting       :", InterestOnLoansToFundUnderwriting);
    w.LloydsAmount("Net transfer to Special Reserve Fund         :", NetTransferToSpecialReserveFund);
    w.LloydsAmount("Members agent profit commission and salaries :", MembersAgentProfitCommissionAndSalaries);
    w.LloydsAmount("Accountancy fees                             :", AccountancyFees);
    w.LloydsAmount("Other Lloyds expenses                        :", OtherLloydsExpenses);
}

// The memo and the two flags belong to this section as well as the amounts, as DescribeFields
// lists them all.
void TLLoydsDeductions::Clear() {
    ClearFields();
    Header = "[Lloyds Deductions]";
}

// Mixes three kinds of field: amounts in the Lloyd's format, two whole-number flags and a closing
// memo.
void TLLoydsDeductions::DescribeFields(TFieldVisitor& f) {
    f.Real("USFederalIncomeTax", USFederalIncomeTax, Opts().Lloyds());
    f.Real("CanadianFederalIncomeTax", CanadianFederalIncomeTax, Opts().Lloyds());
    f.Real("AdditionalPaymentsOfForeignTax", AdditionalPaymentsOfForeignTax, Opts().Lloyds());
    f.Real("RefundsOfForeignTaxForTCRReceived", RefundsOfForeignTaxForTCRReceived, Opts().Lloyds());
    // A flag, so it goes through Int and takes no amount format; the same holds for
    // Class4NICExceptionOfDefermentApplies.
    f.Int("ClaimingReliefForForeignTaxByDeduction", ClaimingReliefForForeignTaxByDeduction);
    f.Real("LossBroughtForward", LossBroughtForward, Opts().Lloyds());
    f.Real("LossOffsetAgainstOtherIncomeForCurrentYear", LossOffsetAgainstOtherIncomeForCurrentYear, Opts().Lloyds());
    f.Real("LossCarriedBack", LossCarriedBack, Opts().Lloyds());
    f.Real("LossToCarryForward", LossToCarryForward, Opts().Lloyds());
    f.Int("Class4NICExceptionOfDefermentApplies", Class4NICExceptionOfDefermentApplies);
    f.Real("CurrentYearLossesFromOtherBusinesses", CurrentYearLossesFromOtherBusinesses, Opts().Lloyds());
    // A separate figure from LossBroughtForward above; the two have their own names and their own
    // lines in the export.
    f.Real("LloydsLossesBroughtForward", LloydsLossesBroughtForward, Opts().Lloyds());
    f.Memo("AdditionalInformation", AdditionalInformation);
}

// Follows the order of DescribeFields, so the text can be compared with the file field by field.
void TLLoydsDeductions::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("LLOYDS DEDUCTIONS", 17);
    w.Blank();
    w.LloydsAmount("US federal income tax                              : ", USFederalIncomeTax);
    w.LloydsAmount("Canadian federal income tax                        : ", CanadianFederalIncomeTax);
    w.LloydsAmount("Additional payments of foreign tax                 : ", AdditionalPaymentsOfForeignTax);
    w.LloydsAmount("Refunds for foreign tax for TCR received           : ", RefundsOfForeignTaxForTCRReceived);
    // Both flags are printed as numbers, so a 0 is passed to the writer too. The partnership page
    // differs: it prints a sentence when its flag is 1 and nothing otherwise.
    w.Int("Claiming relief for foreign tax by deduction       : ", ClaimingReliefForForeignTaxByDeduction);
    w.LloydsAmount("Loss brought forward                               : ", LossBroughtForward);
    w.LloydsAmount("Losses offset against other income for current year: ", LossOffsetAgainstOtherIncomeForCurrentYear);
    w.LloydsAmount("Loss carried back                                  : ", LossCarriedBack);
    w.LloydsAmount("Loss to carry forward                              : ", LossToCarryForward);
    w.Int("Class 4 NIC exception or deferment applies         : ", Class4NICExceptionOfDefermentApplies);
    w.LloydsAmount("Current year losses from other businesses          : ", CurrentYearLossesFromOtherBusinesses);
    w.LloydsAmount("Lloyds losses brought forward                      : ", LloydsLossesBroughtForward);
    w.Blank();
    // Called without a test for empty text, unlike the partnership page, which leaves out its
    // block when there is no additional information.
    w.MemoBlock("Additional information", 22, AdditionalInformation);
    w.Blank();
}

// Each part is an object with a header of its own, which is why LossBroughtForward can be a field
// name both in the deductions and on a partnership page.
void TLLoyds::DescribeFields(TFieldVisitor& f) {
    f.Object(LloydsPersonalFunds);
    f.Object(LloydsOtherReceipts);
    f.Object(LloydsOutgoings);
    f.Object(LloydsDeductions);
}

// Prints its own heading and then the four parts in the order of DescribeFields. The personal
// funds part prints three further parts before the receipts begin.
void TLLoyds::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("LLOYDS DETAILS", 14);
    w.Blank();
    // The export text is held in memory and saved whole by the caller, so
    // there is no buffer to flush between the parts.
    LloydsPersonalFunds.ExportText(F);
    LloydsOtherReceipts.ExportText(F);
    LloydsOutgoings.ExportText(F);
    LloydsDeductions.ExportText(F);
}
