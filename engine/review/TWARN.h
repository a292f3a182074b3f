// Warning tests of the return. They point out figures that look
// inconsistent, or a saving the taxpayer may be missing; none stops the
// computation. Each test ORs its answer into AnyWarning and returns it; the
// review clears AnyWarning before it runs them (the engine's Reset leaves it
// alone).
//
// The five tests that look at the spouse's return (HigherCGT, JointIncome,
// TransferTo, TransBlindTo, TransMCATo) compute the spouse's figures on a
// second engine on the same rates, bound (spouse's return, this return): the
// engine the test belongs to is never rebound, so every figure read after a
// test is still this return's.
#pragma once

#include <string>

#include "engine/driver/TaxBase.h"

namespace engine {

class TWARN : public TStep {
public:
    using TStep::TStep;

    // Set by every test that fires; never cleared by a test.
    bool AnyWarning = false;

    // Married couple's allowance.
    bool AllocMCA();        // "WARN_ALLOC_MCA": old enough, married, no allocation chosen
    bool BothMCA();         // "WARN_BOTH_MCA": both returns claim all of it
    bool NeitherMCA();      // "WARN_NEITHER_MCA": both give all of it to the other
    bool HalfMCA();         // "WARN_HALF_MCA": this return halves it, the spouse's does not
    bool SpouseHalfMCA();   // "WARN_SPOUSE_HALF_MCA": the spouse's halves it, this does not
    bool PensionContributions();   // "WARN_PEN_CONT"
    bool TaxAsCouple();            // "WARN_TAX_AS_COUPLE": married throughout, no spouse's return open
    bool RecentlyWidowed();        // "WARN_RECENTLY_WIDOWED"
    bool CGTTaxFree();             // "WARN_CGT_TAX_FREE"
    bool InterestNonTaxpayer();    // "WARN_INTEREST"
    bool GiftAid();                // "WARN_GIFT_AID"
    bool HigherCGT();              // "WARN_HIGHER_CGT" (spouse's return)
    bool JointIncome();            // "WARN_JOINT_INCOME" (spouse's return when open)
    bool NoMCA();                  // "WARN_NO_MCA"
    bool NoMaintenanceDeduction(); // "WARN_NO_MAINT_DEDUCT"
    bool NationalSavings();        // "WARN_NAT_SAVINGS"
    // The three transfers to this return give, in Amount, the spouse's
    // figure for the message (0 when the test does not fire).
    bool TransferTo(double& Amount);     // "WARN_TRANSFER_TO": the spouse's married couple's allowance
    bool TransferFrom();                 // "WARN_TRANSFER_FROM"
    bool Dividends();                    // "WARN_DIVIDENDS"
    bool TransBlindTo(double& Amount);   // "WARN_TRANS_BLIND_TO": the spouse's surplus blind allowance
    bool TransMCATo(double& Amount);     // "WARN_TRANS_MCA_TO": the spouse's surplus relief
    bool TransBlindFrom2();              // "WARN_TRANS_BLIND_FROM2"
    bool TransBlindFrom1();              // "WARN_TRANS_BLIND_FROM1"
    bool TransMCAFrom();                 // "WARN_TRANS_MCA_FROM"
    bool CollectThroughPAYE();           // "WARN_PAYE"
    // Trading losses and Class 4.
    bool BusinessLosses();               // "WARN_LOSSES"
    bool NICAdjustments();               // "WARN_NIC_ADJUSTMENTS"
    bool NICCarryForward();              // "WARN_NIC_CARRY_FORWARD"
    bool ExcessAdjustments();            // "WARN_EXCESS_ADJUSTS"
    bool QueryRentARoom();               // "WARN_QUERY_RAR"
    bool MinistersExclusions();          // "WARN_MOR_EXCLUDE"
    // The partnership-page and business tests fire at the first page or
    // business that meets the condition.
    bool PartnershipLossesWrong();       // "WARN_PART_LOSSES_WRONG"
    bool FurnishedLettingLosses();       // "WARN_FURN_LOSSES"
    bool PartnershipOverlap();           // "WARN_PART_OVERLAP"
    bool ChargeablePremiums();           // "WARN_CHARGEABLE_PREMIUMS"
    bool CloggedLosses();                // "WARN_CLOGGED_LOSSES"
    bool MinistersExpenses();            // "WARN_MOR_EXPENSES"
    bool FullDetailsNotRequired();       // "WARN_FULL_DETAILS_NOT_REQUIRED"
    bool BusinessExpenses();             // "WARN_BUSINESS_EXPENSES"
    bool BusinessExpensesBreakdown();    // "WARN_BUSINESS_EXPENSES_BREAKDOWN"
    bool NoBusinessExpensesBreakdown();  // "WARN_NO_BUSINESS_EXPENSES_BREAKDOWN"
    bool SelfEmploymentExcessOverlap();  // "WARN_SELF_EXCESS_OVERLAP"
    bool PartnershipExcessOverlap();     // "WARN_PART_EXCESS_OVERLAP"
    bool SelfEmploymentQueryOverlap();   // "WARN_SELF_QUERY_OVERLAP"
    // Property.
    bool LettingJointly();               // "WARN_LETTING_JOINTLY"
    bool RentalExpenses();               // "WARN_RENTAL_EXPENSES"
    bool RentalExpensesRentARoom();      // "WARN_RENTAL_EXPENSES_RAR"
    bool AllowsWearAndTear();            // "WARN_ALLOWS_WEAR_AND_TEAR"
    bool RentARoomMaximum();             // "WARN_RAR_MAX"
    bool OtherIncomeLosses();            // "WARN_ALLOTHINC_LOSSES"
    bool PensionCarryBack();             // "WARN_PENCONT_CARRYBACK"
    bool MaximumVCT();                   // "WARN_MAX_VCT"
    bool MaximumEIS();                   // "WARN_MAX_EIS"
    bool DirectorNoPay();                // "WARN_DIRECTOR_NO_PAY"
    bool CGTIncomeLosses();              // "WARN_CGT_INCOME_LOSSES"
    bool ExcessOutgoings();              // "WARN_EXCESS_OUTGOINGS"
    // Children's tax credit.
    bool CTCUserCalculated();            // "WARN_CTC_USER_CALCULATED"
    bool CTCNoEligibleChildren();        // "WARN_CTC_NO_ELIGIBLE_CHILDREN"
    bool CTCSeparatedInYear();           // "WARN_CTC_SEPARATED_IN_YEAR"
    bool CTCLowestIncomeAllocation();    // "WARN_CTC_LOWEST_INCOME_ALLOCATION"
    bool CTCChildTip();                  // "WARN_CTC_CHILD_TIP"
    bool CTCSurplusBlind();              // "WARN_CTC_SURP_BLIND"
    bool CTCSurplus();                   // "WARN_CTC_SURPLUS"
    bool PersonalAllowancesForNonResident();   // "WARN_PERSONAL_ALLOWANCES_FOR_NONRES"
    bool LifeGainsNumberOfYears();       // "WARN_LIFE_INSURANCE_GAINS_NUMBER_OF_YEARS"
    // "WARN_TAX_BEYOND_INCOME" and "WARN_TAX_WITHOUT_INCOME": a tax entered
    // above the income entered beside it, or with none beside it, at any
    // entry of the personal pages (TaxedEntries, TaxTold); the lists name
    // each such entry for the message.
    bool TaxBeyondIncome();
    bool TaxWithoutIncome();
    std::string TaxBeyondIncomeList();
    std::string TaxWithoutIncomeList();
    // "WARN_TAX_NOT_ADDING_UP": an amount after tax, a tax and an amount
    // before tax entered that do not add up, at any such entry of the
    // personal pages; the list names each, with what the return declares.
    bool TaxNotAddingUp();
    std::string TaxNotAddingUpList();
    // "WARN_NAME_MISSING": a record with figures but nothing to file it
    // under (DeclaredWithoutName: a job, business, partnership page or the
    // minister's page without its name, a foreign item or overseas property
    // without its country, a disposal without its description, a share
    // scheme event without its company): it is taxed and declared all the
    // same (a foreign one without its relief), and must be named before the
    // return is filed.
    bool NameMissing();
    bool NoAgentDetails();               // "WARN_NO_AGENT_DETAILS"
    // A disposal of the document's list dated outside the tax year.
    bool CGTDisposalDate();              // "WARN_CGT_DISPOSAL_DATE"
    // Warnings despite their "VAL_" keys: they never stop the review.
    bool CTCShareOverLimit();            // "VAL_CTC_SHARE_OVER_LIMIT"
    bool CTCPartnerHigherIncome();       // "VAL_CTC_PARTNER_HIGHER_INCOME_HRT"
    bool CTCPartnerAndUserHigherRate();  // "VAL_CTC_PARTNER_USER_HRT"

private:
    bool Fire(bool Result) {
        AnyWarning = AnyWarning || Result;
        return Result;
    }
    bool MarriedAtStart() const;
    bool MarriedAtEnd() const;
    // The elder birth date is valid and not after "C21".
    bool ElderOldEnough() const;
};

}  // namespace engine
