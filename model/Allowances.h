// The allowances section: married couple's and blind person's allowances
// with their transfers of surplus, four parts no screen edits
// (transitional, age-related, additional personal, widow's bereavement),
// and the tax credits. Texts here are unbounded; only headers are short.
#pragma once

#include "model/ModelBase.h"
#include "model/TaxCredits.h"

class TMarriedAll : public TBlock {
public:
    std::string DateOfMarriage;
    std::string StoredText;   // kept in the file only; not rendered
    std::string WifeDateOfBirth;
    std::string WifeTaxRef;
    // One choice: how the allowance is allocated.
    int None = 1;
    int AllToYou = 0;
    int AllToSpouse = 0;
    int DivideEqually = 0;
    std::string HusbandName;
    std::string HusbandTaxRef;
    // Another choice (with NoSurplus): the transfer of surplus.
    int SpouseHasSurplus = 0;
    int UserHasSurplus = 0;
    double AmountOfSurplus = 0;
    int SeparatedButSupporting = 0;
    std::string SpouseName;
    std::string SpouseTaxRef;
    int NoSurplus = 1;
    std::string DateOfBirthOfPreviousWife;        // from version 7
    std::string DateOfMarriageToPreviousSpouse;   // from version 8

    TMarriedAll() { Clear(); }
    // The header, None and NoSurplus 1, everything else empty or 0.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
};

class TTransAll : public TBlock {
public:
    int ClaimTransitional = 0;
    TStringList AddInfo;
    double SurplusTransferred = 0;
    double TransPrev = 0;
    double PersPrev = 0;

    TTransAll() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
};

class TBlindAll : public TBlock {
public:
    std::string DateOfRegistration;
    double SurplusAmount = 0;
    std::string NameOfAuthority;
    int SurpToSpouse = 0;
    int SurpToUser = 0;
    int NoSurplus = 1;   // not rendered

    TBlindAll() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
};

class TAgedAll : public TBlock {
public:
    int SingleAge1 = 0;    // single, under 75
    int SingleAge2 = 0;    // single, over 75
    int MarriedAge1 = 0;   // married, under 75
    int MarriedAge2 = 0;   // married, over 75

    TAgedAll() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    // Nothing at all unless one of the flags is 1.
    void ExportText(TTextWriter& F) override;
};

class TAdditionalAll : public TBlock {
public:
    std::string ChildName;
    std::string ChildDoB;
    int ChildLivesWithYou = 0;
    std::string InstitutionName;
    TStringList OtherClaimant;   // name and address
    int PercentageEntitled = 100;
    int NumberDaysWithYou = 0;
    int NumberDaysWithOther = 0;
    int WifeIncapacitatedThisYear = 0;
    int WifeIncapacitatedNextYear = 0;
    int SharingClaim = 0;

    TAdditionalAll() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
};

class TWidowsAll : public TBlock {
public:
    std::string DateOfHusbandsDeath;
    int ClaimAllowance = 0;

    TWidowsAll() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
};

class TAllowances : public TBlock {
public:
    TMarriedAll MarriedCouplesAllowance;
    TTransAll TransitionalAllowance;
    TBlindAll BlindAllowance;
    TAgedAll AgeRelatedAllowance;
    TAdditionalAll AdditionalAllowance;
    TWidowsAll WidowsAllowance;
    TTaxCreditsAll AllowancesTaxCredits;   // from version 7
    // Stored and rendered only; from version 7.
    int EligibleForWFTC = 0;
    int EligibleForDPTC = 0;
    int EligibleForCTC = 0;

    TAllowances() { Clear(); }
    // The header and the three flags; the parts are left alone.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
};
