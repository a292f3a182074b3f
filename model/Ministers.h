// The ministers of religion pages: the income of the post and of other
// ministry, the benefits with the minister's cars, the expenses beside the
// payments received for them, and the lump sums. The employment section
// reads this block from version 7 on; nothing inside it is gated.
#pragma once

#include "model/Expenses.h"
#include "model/FringeBenefits.h"
#include "model/ModelBase.h"

// v as the platform writes a real without a width: 23 characters, a blank
// (or "-"), one digit, ".", fourteen digits, "E", the exponent's sign and
// four digits (150 -> " 1.50000000000000E+0002"). Fifteen significant
// digits, halves rounded away from zero on the shortest decimal form.
std::string GeneralRealText(double v);

class TMORIncome : public TBlock {
public:
    std::string NatureOfAppointment;
    std::string NameOfChurch;
    int PaidAtRateOfXPerYear = 0;   // 1: paid at a rate of £8,500 or more a year
    double SalaryStipendAmount = 0;
    double SalaryStipendTaxPaid = 0;
    double Fees = 0;
    double Offerings = 0;
    double GiftsAndGrantsAmount = 0;
    double GiftsAndGrantsTaxPaid = 0;
    double ExpensesPaidForYou = 0;
    double ExcludedItems = 0;
    double AccommVouchersCards = 0;
    double RoundSumExpensesAmount = 0;
    double RoundSumExpensesTaxPaid = 0;
    double MileageAllowance = 0;
    double OtherIncomeThisPostAmount = 0;
    double OtherIncomeThisPostTaxPaid = 0;
    double StudentLoanDeductions = 0;
    double ChaplaincyIncomeAmount = 0;
    double ChaplaincyIncomeTaxPaid = 0;
    double OtherIncomeAmount = 0;
    double OtherIncomeTaxPaid = 0;
    double ClergyPensionAmount = 0;
    double ClergyPensionTaxPaid = 0;
    double ForeignEarningsTaxableAmount = 0;
    double ForeignEarningsNotClaimingTCR = 0;
    TStringList AdditionalInformation;

    TMORIncome() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    // Ends with an empty line.
    void ExportText(TTextWriter& F) override;
};

class TMORBenefits : public TBlock {
public:
    double CarBenefit = 0;
    double CarFuelBenefit = 0;
    double VicarageServices = 0;
    double Loans = 0;
    double OtherBenefits = 0;
    TCompanyCarList CompanyCarList;

    TMORBenefits() { Clear(); }
    // The header and the five amounts; the car list is left alone.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    // The amounts in the 23-character real form; ends without an empty line.
    void ExportText(TTextWriter& F) override;
};

// Each kind of expense: the relief claimed, then the payments received for it.
class TMORExpenses : public TBlock {
public:
    double RentTaxRelief = 0;
    double RentAmount = 0;
    double MaintenanceTaxRelief = 0;
    double MaintenanceAmount = 0;
    double TravellingCapAllTaxRelief = 0;
    double TravellingCapAllAmount = 0;
    double BooksRelief = 0;
    double BooksAmount = 0;
    double StationeryRelief = 0;
    double StationeryAmount = 0;
    double RobesRelief = 0;
    double RobesAmount = 0;
    double SecretarialRelief = 0;
    double SecretarialAmount = 0;
    double OtherExpensesRelief = 0;
    double OtherExpensesAmount = 0;
    double ServiceBenefitCap = 0;

    TMORExpenses() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    // Ends without an empty line.
    void ExportText(TTextWriter& F) override;
};

// The fields of a job's lump sums, all read from every version.
class TMORLumpSums : public TBlock {
public:
    double TermsOfEmployment = 0;
    double NonApprovedRetirementScheme = 0;
    double RetirementDeath = 0;
    double OtherIncRedundancy = 0;
    double PaymentsOnDisability = 0;
    double FullForeignExemption = 0;
    double PartialForeignExemption = 0;
    double TaxDeducted = 0;
    double ExemptionPortion = 0;

    TMORLumpSums() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    // Ends without an empty line.
    void ExportText(TTextWriter& F) override;
};

class TMinistersOfReligion : public TBlock {
public:
    TMORIncome MORIncome;
    TMORBenefits MORBenefits;
    TMORExpenses MORExpenses;
    TMORLumpSums MORLumpSums;

    TMinistersOfReligion() { Clear(); }
    // Sets the header only.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
};
