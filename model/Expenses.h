// A job's own blocks, written inline in the job's block: its expenses (with
// an itemised list that only the file and the XML carry), its lump sums and
// its work abroad (with the periods spent abroad).
//
// The engine has a computation step of the same name as TExpenses; the two
// are kept apart by the units that hold them.
#pragma once

#include "model/ExportWriter.h"
#include "model/ModelBase.h"

// One itemised expense; never exported.
class TSubExpense : public TBlock {
public:
    int SubExpID = 0;
    std::string SubExpDescription;   // at most 255 characters
    // Read through NormaliseDate, pivot 20. A new item holds the blank date
    // with "/", whatever the date separator in force.
    std::string SubExpDate;
    double SubExpAmount = 0;

    TSubExpense() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

// Its XML element has no count child.
extern template class TItemList<TSubExpense>;
class TSubExpenseList : public TItemList<TSubExpense> {
public:
    TSubExpenseList() : TItemList("SubExpenseList", "") {}
};

class TExpenses : public TBlock {
public:
    // Carried through the file and the XML only: no screen or step uses them.
    double TravelAndSubsistence = 0;
    double FixedDeductions = 0;
    double ProfessionalFees = 0;
    double OtherExpenses = 0;
    int HomeToWorkIncluded = 0;   // 1: travel includes home to a permanent workplace
    double BalancingCharges = 0;
    double TotalExpensesReceived = 0;
    TSubExpenseList SubExpenseList;
    // From version 6: the relief claimed ("TR") beside the amount received
    // from the employer ("TA") for each kind of expense.
    double TRUseOfOwnCarForWork = 0;
    double TAUseOfOwnCarForWork = 0;
    double TROtherTravelExpenses = 0;
    double TAOtherTravelExpenses = 0;
    double TRHotelExpenses = 0;
    double TAHotelExpenses = 0;
    double TRPhoneExpenses = 0;
    double TAPhoneExpenses = 0;
    double TROtherExpenses = 0;
    double TAOtherExpenses = 0;
    double TRProfessionalFees = 0;
    double TAProfessionalFees = 0;
    double TRFixedDeductions = 0;
    double TAExpenseAllowances = 0;

    TExpenses() { Clear(); }
    // The header and every number 0; the sub-expense list is left alone.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
};

class TLumpSums : public TBlock {
public:
    double TermsOfEmployment = 0;
    double NonApprovedRetirementScheme = 0;
    double RetirementDeath = 0;
    double OtherIncRedundancy = 0;
    double PaymentsOnDisability = 0;
    double FullForeignExemption = 0;
    double PartialForeignExemption = 0;
    double TaxDeducted = 0;
    double ExemptionPortion = 0;   // from version 6

    TLumpSums() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    // Ends without an empty line; the job writes one after its blocks.
    void ExportText(TTextWriter& F) override;
};

// A job's and a minister's lump sums hold the same nine amounts under the
// same names, in the same order in the file, and export the same lines
// under their own headings. (Each class keeps its own members: the screens
// bind fields by member of the class they edit.)

// The nine lines; only ExemptionPortion may carry a gate.
template <class LumpSums>
void DescribeLumpSumAmounts(TFieldVisitor& f, LumpSums& s, TFieldOpts exemptionOpts) {
    f.Real("TermsOfEmployment", s.TermsOfEmployment);
    f.Real("NonApprovedRetirementScheme", s.NonApprovedRetirementScheme);
    f.Real("RetirementDeath", s.RetirementDeath);
    f.Real("OtherIncRedundancy", s.OtherIncRedundancy);
    f.Real("PaymentsOnDisability", s.PaymentsOnDisability);
    f.Real("FullForeignExemption", s.FullForeignExemption);
    f.Real("PartialForeignExemption", s.PartialForeignExemption);
    f.Real("TaxDeducted", s.TaxDeducted);
    f.Real("ExemptionPortion", s.ExemptionPortion, exemptionOpts);
}

// The export lines after the heading; ends without an empty line.
template <class LumpSums>
void ExportLumpSumLines(TExportWriter& w, const LumpSums& s) {
    w.Heading("Deductions", 10, '-');
    w.Amount("Disability payments               : ", s.PaymentsOnDisability);
    w.Amount("Full foreign service exemption    : ", s.FullForeignExemption);
    w.Amount("Partial foreign service exemption : ", s.PartialForeignExemption);
    w.Amount("Retirement / death lump sums      : ", s.RetirementDeath);
    w.Blank();
    w.Heading("Full amounts received", 21, '-');
    w.Amount("Terms of employment               : ", s.TermsOfEmployment);
    w.Amount("Non-approved retirement scheme    : ", s.NonApprovedRetirementScheme);
    w.Amount("Other payments (inc. redundancy)  : ", s.OtherIncRedundancy);
    w.Blank();
    w.Amount("Tax deducted                      : ", s.TaxDeducted);
    w.Blank();
    w.Amount("Portion of \xA3" "30,000 exemption      : ", s.ExemptionPortion);
}

// A row of an expenses table: the label in 50 columns, the relief claimed
// and the amount received (a job's expenses and a minister's expenses and
// income lay out their tables alike). A longer label is not cut: it pushes
// the amounts right.
inline void ExportTwoAmountRow(TExportWriter& w, const char* label, double first, double second) {
    w.Fmt("%-50s %-12.2f %12.2f", label, first, second);
}
// A row of such a table with its first amount only.
inline void ExportOneAmountRow(TExportWriter& w, const char* label, double amount) {
    w.Fmt("%-50s %-12.2f", label, amount);
}

// One period of work abroad; the dates are kept exactly as entered.
class TDatePeriod : public TBlock {
public:
    int DateID = 0;   // only the XML carries it
    std::string DateFrom;
    std::string DateTo;

    TDatePeriod() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    // "DateID" first, then the two dates.
    void WriteXML(TXMLObject* Parent) override;
};

extern template class TItemList<TDatePeriod>;
class TDatePeriodList : public TItemList<TDatePeriod> {
public:
    TDatePeriodList() : TItemList("DatePeriodList", "NumberOfDatePeriods") {}
};

class TWorkAbroad : public TBlock {
public:
    int ID = 0;
    std::string Occupation;   // at most 255 characters
    TStringList Address;
    double ForeignEarningsDeduction = 0;
    double ForeignEarningsNotTaxable = 0;
    double ForeignTaxCreditNotClaimed = 0;
    TDatePeriodList DatePeriodList;

    TWorkAbroad() { Clear(); }
    // The header, ID, occupation and amounts; the address and the periods
    // are left alone.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    // Writes the periods itself; ends without an empty line.
    void ExportText(TTextWriter& F) override;
};
