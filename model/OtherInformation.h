// The [Other Information] section: tax already paid, other tax matters,
// refund instructions, payments on account, student loan repayments and the
// claim for relief for next year's losses. The section has no part in the
// plain-text export.
#pragma once

#include "model/ModelBase.h"

class TTaxAlreadyPaid : public TBlock {
public:
    double OtherTaxPaid = 0;
    double TaxRefunded = 0;
    double FirstPOA = 0;    // from version 6
    double SecondPOA = 0;   // from version 6

    TTaxAlreadyPaid() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

class TTaxOtherMatters : public TBlock {
public:
    int CalculateTax = 1;          // starts at 1: the program calculates the tax
    double UnpaidTaxEarlierCode = 0;
    double TaxDue = 0;
    double UnpaidEarlier = 0;
    double OverpaidEarlier = 0;
    int ProvisionalFigures = 0;
    int Landlord = 0;
    int ThreeReliefs = 0;
    int NewPension = 0;
    // 1: collect tax owed through the PAYE code. Files below version 6 stored
    // the opposite answer; reading turns it round.
    int CollectPAYE = 0;
    TStringList AddInfo;
    double TaxClaimingNow = 0;
    int NonResident = 0;
    double ExtraRelief = 0;

    TTaxOtherMatters() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;

protected:
    void AfterRead(TReadContext& ctx) override;
};

class TTaxRefund : public TBlock {
public:
    int ClaimRepayment = 0;
    int SentToYou = 1;             // starts at 1: a cheque to the taxpayer
    int SentToOther = 0;
    std::string BankBuildingSoc;
    std::string SortCode;
    std::string AccountNumber;
    std::string AccountName;
    std::string BuildingSocRef;
    std::string NomineeName;
    int RepaymentToAgent = 0;
    std::string AgentsRefForYou;
    TStringList NomineeAddress;
    std::string NomineePostcode;
    int SentToNominee = 0;         // from version 6
    int NomineeIsAgent = 0;        // from version 6
    int SentToNomineeAccount = 0;  // from version 8

    TTaxRefund() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

class TOtherInformation : public TBlock {
public:
    TTaxAlreadyPaid TaxAlreadyPaid;
    TTaxOtherMatters OtherTaxMatters;
    TTaxRefund TaxRefund;
    double ReducedPOA = 0;
    int ClaimReducePOA = 0;
    int NoNeedPOA = 0;
    double POAAlreadyMade = 0;
    int NeedToMakeStudentLoanRepayments = 0;        // from version 7
    double AmountOfStudentLoanRepayment = 0;        // from version 7; 0: the program computes it
    int ClaimingReliefForTradingOrCapitalLosses = 0; // from version 7

    TOtherInformation() { Clear(); }
    // Sets the header and the section's own numbers; the parts are left alone.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    // Writes nothing: the section has no export.
    void ExportText(TTextWriter&) override {}
};
