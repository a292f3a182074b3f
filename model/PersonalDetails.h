// The [Personal Details] section: who the return is for and who deals with
// it, with the non-residence answers. Its block is the first of every ".tax"
// file, and its header line carries the partnership marker.
#pragma once

#include "model/ModelBase.h"

// The answers of the non-residence pages. Yes/no answers are 1 and 0; the
// three-way answers are 0 no, 1 yes, 2 not applicable.
class TNonResidence : public TBlock {
public:
    int ClaimingNonRes = 0;
    int DaysInUKInTaxYear = 0;
    int ResidentLastYear = 0;
    int DaysInUKSince95 = 0;
    std::string CountryNationality;
    std::string CountryResidence;
    double ReliefUnderDTA = 0;
    double IncomeForWhichReliefClaimed = 0;
    int ClaimingUKAllowances = 0;
    int ClaimingUKAllowancesOther = 0;
    int ClaimingSplitYear = 0;
    std::string DateOfArrival;     // read through NormaliseDate, pivot 1
    std::string DateOfDeparture;   // read through NormaliseDate, pivot 1
    int ClaimingNotOrd = 0;
    int NotOrdLastYear = 0;
    int IntendToStay = 0;
    int IntendToLiveOutside = 0;
    int ClaimingNonDom = 0;
    int GivenFullFacts = 0;
    int BeenRelevantChange = 0;
    int ClaimingResidentOutsideUK = 0;
    std::string ResidentCountry;
    int RegardedAsResident = 0;
    double AmountOfRelief = 0;
    double AmountOfIncome = 0;
    TStringList AddInfo;

    TNonResidence() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
    // Only the brackets go: "Non-residence" keeps its hyphen.
    std::string ElementName() const override { return StripChars(Header, "[]"); }
};

class TPersonalDetails : public TBlock {
public:
    // In memory only: FirstNames + " " + SurName, rebuilt by every read; the
    // first child of the XML element.
    std::string UserName;

    std::string Title;                // from version 6
    std::string FirstNames;
    std::string SurName;
    std::string DateOfBirth;          // read through NormaliseDate, pivot 1
    std::string NINumber;
    TStringList Address;
    std::string PostCode;             // from version 7
    std::string Telephone;
    std::string FaxNumber;            // from version 8
    std::string EmailAddress;         // from version 8
    std::string SpouseDateOfBirth;    // pivot 1
    std::string TaxInspector;
    TStringList TaxOfficeAddress;
    std::string TaxReference;
    std::string DateOfIssue;          // pivot 1
    int Male = 1;
    int Female = 0;
    // Marital status codes: 0 single, 1 married, 2 separated, 3 divorced, 4 widowed.
    // The end of the year stands before the start of the year in the file.
    int EndOfYearStatus = 0;
    int StartOfYearStatus = 0;
    int IncorrectDetails = 0;
    std::string AgentsPhoneNumber;
    TStringList AgentsAddress;        // from version 7
    std::string AgentsPostCode;       // from version 7
    std::string TaxOfficePhone;
    std::string PersonalRep;
    std::string AgentsReference;
    std::string UTR;                  // at most 255 characters
    TNonResidence NonResidence;
    std::string SignerSignatory;      // this and the rest from version 8
    TStringList SignerAddress;
    std::string SignerPostCode;
    std::string AgentsName;
    std::string AgentsFaxNumber;
    std::string AgentsEmailAddress;
    std::string EmployersPAYERef;
    std::string LloydsMembershipNumber;

    TPersonalDetails() { Clear(); }
    // The header "[Personal Details]", Male 1, everything else empty or 0;
    // the non-residence part is left as it is.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
    // The header without "+", "[", "]" and blanks: "PersonalDetails" with or
    // without the partnership marker.
    std::string ElementName() const override { return StripChars(Header, "+[] "); }

protected:
    const std::vector<std::string>* XmlOrder() const override;
    // A "+" anywhere in the header marks a partnership document; the marker
    // is a property of the file and is written back with the header.
    void AfterRead(TReadContext& ctx) override;
};
