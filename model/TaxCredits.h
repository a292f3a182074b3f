// The tax credits part of the allowances: the children's tax credit claim
// and the facts behind the working families' and disabled person's tax
// credits.
#pragma once

#include "model/ModelBase.h"

// A child living with the taxpayer. The header is a Text line: one of any
// length is kept whole.
class TTaxCreditChild : public TBlock {
public:
    std::string ChildName;
    std::string ChildDateOfBirth;
    int InFullTimeEducation = 0;
    int NumDaysWithYou = 0;
    int PaidChildCare = 0;   // from version 8

    TTaxCreditChild() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;

protected:
    bool HeaderIsText() const override { return true; }
};

extern template class TItemList<TTaxCreditChild>;
class TTaxCreditChildren : public TItemList<TTaxCreditChild> {
public:
    TTaxCreditChildren() : TItemList("TaxCreditChildren", "NumberOfTaxCreditChildren") {}
    // True when some child has a name (a new list's one child has none).
    bool HasChildren() const;
};

class TTaxCreditWorkingFamily : public TBlock {
public:
    int SinglePerson = 0;
    int LoneParent = 0;
    int LivingWithAPartner = 0;
    int LivingWithAnIncapacitatedPartner = 0;
    int ReceivingQualifyingDisabilityBenefits = 0;
    int EligibleForEnhancedDisabilityCredit = 0;
    int HoursWorkedByYou = 0;
    int HoursWorkedByPartner = 0;
    double AmountPaidPerWeekForChildcare = 0;
    int NumberOfChildrenInChildcare = 0;   // stored by the screen; not recounted here
    int NumberOfChildrenEligibleForDCTC = 0;
    int NumberOfChildrenEligibleForEDC = 0;
    double AmountOfCapital = 0;
    double NetWeeklyIncome = 0;
    std::string DateOfClaim;

    TTaxCreditWorkingFamily() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

class TTaxCreditsAll : public TBlock {
public:
    TTaxCreditChildren TaxCreditChildren;
    TTaxCreditWorkingFamily TaxCreditWorkingFamily;
    // Kept in the file only.
    int StoredInteger1 = 1;
    int StoredInteger2 = 1;
    int StoredInteger3 = 1;
    double StoredAmount = 0;
    int StoredInteger4 = 0;
    // The children's tax credit claim; from version 8.
    std::string DateOfBirthOfChildClaimedFor;
    int OwnChild = 0;
    int ChildLookedAfterAtOwnExpense = 0;
    int ChildLivedWithYouThroughOutTaxYear = 0;
    double AmountOfCreditYouAreClaiming = 0;
    int SingleOrLoneClaimantThroughoutTaxYear = 0;
    int LivingWithPartnerThroughoutTaxYear = 0;
    int LivingWithPartnerForPartOfTaxYear = 0;
    std::string PartnersSurname;
    std::string PartnersNINumber;
    int HigherIncomeHadBy = 0;   // 0 the taxpayer, 1 the partner
    int PartnerIsLiableToHigherRateTax = 0;
    int CreditNone = 0;
    int CreditAllToYou = 0;
    int CreditAllToPartner = 0;
    int CreditDividedEqually = 0;
    double YourShareOfClaim = 0;
    int NoSurplusAvailable = 0;
    int PartnerToHaveSurplus = 0;
    int UserToHaveSurplus = 0;
    double AmountOfSurplusYouCanHave = 0;

    TTaxCreditsAll() { Clear(); }
    // The header, the three stored integers 1 and every other field 0 or
    // empty; the children and the working family are left alone.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    // Three fixed lines, whatever the fields hold.
    void ExportText(TTextWriter& F) override;
};
