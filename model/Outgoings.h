// The outgoings section: mortgages, qualifying loans, pension
// contributions, maintenance payments and the other outgoings.
//
// The mortgage and maintenance parts are only ever filled from loaded
// files; no screen edits them and the engine does not read them.
#pragma once

#include "model/ModelBase.h"
#include "model/OtherOutgoings.h"

// --------------------------------------------------------------- mortgages

class TOutLender : public TBlock {
public:
    std::string Lender;
    int Annuity = 0;          // above 0: a loan to buy a life annuity (dropped on reading)
    double InterestPaid = 0;

    TOutLender() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

extern template class TItemList<TOutLender>;
class TOutLenderList : public TItemList<TOutLender> {
public:
    TOutLenderList() : TItemList("LenderList", "NumberOfLenders") {}
};

class TOutMortgage : public TBlock {
public:
    int ChangeElection = 0;
    TOutLenderList LenderList;
    double TotalMainHome = 0;   // from version 5
    double TotalAnnuity = 0;    // from version 5; rebuilt from the annuity lenders before

    TOutMortgage() { Clear(); }
    // The header, ChangeElection and the totals; the lenders are left alone.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;

protected:
    // Annuity lenders live on only as TotalAnnuity: they are removed from
    // the list after every read (and summed into it below version 5).
    void AfterRead(TReadContext& ctx) override;
};

// ------------------------------------------------------------------- loans

class TOutLoan : public TBlock {
public:
    std::string Name;       // the lender or another reference
    std::string Purpose;
    double InterestPaid = 0;

    TOutLoan() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

// The loans, with no header line, and after them the total interest.
extern template class TItemList<TOutLoan>;
class TOutLoanList : public TItemList<TOutLoan> {
public:
    // Qualifying loan interest as the reliefs screen holds it (15.1);
    // never recomputed from the loans.
    double TotalInterest = 0;

    TOutLoanList() : TItemList("LoanList", "NumberOfLoans") {}
    void DescribeTrailer(TFieldVisitor& f) override { f.Real("TotalInterest", TotalInterest, Opts().NoXml()); }
    void ExportText(TTextWriter& F) override;
};

// ---------------------------------------------------------------- pensions

class TOutPersonalPension : public TBlock {
public:
    std::string Provider;
    std::string Reference;
    double Payments = 0;

    TOutPersonalPension() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

// Its element name, and the count child "NumberOf" + that name, come from
// the owner.
extern template class TItemList<TOutPersonalPension>;
class TOutPersonalPensionList : public TItemList<TOutPersonalPension> {
public:
    explicit TOutPersonalPensionList(const std::string& elementName)
        : TItemList(elementName, "NumberOf" + elementName) {}
    // Both names as literals, kept by address: the owned copies cost two
    // allocations a list in every document built.
    template <size_t N, size_t M>
    TOutPersonalPensionList(const char (&elementName)[N], const char (&countName)[M])
        : TItemList(elementName, countName) {}
    void ExportText(TTextWriter& F) override;
};

// RA: retirement annuity contracts; SE: self-employed contributions;
// EC: employee contributions to personal and stakeholder pensions.
class TOutPension : public TBlock {
public:
    double RAPaymentsMade = 0;
    double RAPaymentsUsed = 0;
    double RAPaymentsCarriedBack = 0;
    double RAPaymentsBroughtBack = 0;
    TOutPersonalPensionList SEPersonalPensions{"SEPersonalPensions", "NumberOfSEPersonalPensions"};
    double SEPaymentsMade = 0;
    double SEPaymentsUsed = 0;
    double SEPaymentsCarriedBack = 0;
    double SEPaymentsBroughtBack = 0;
    TOutPersonalPensionList ECPersonalPensions{"ECPersonalPensions", "NumberOfECPersonalPensions"};
    double ECPaymentsMade = 0;   // net, the calculator's total
    double ECPaymentsUsed = 0;
    double ECPaymentsCarriedBack = 0;
    double ECPaymentsBroughtBack = 0;
    double AmountNotDeducted = 0;
    double FSAVCGross = 0;       // the amount actually paid; the engine grosses it up

    TOutPension() { Clear(); }
    // The header and the fourteen amounts; the lists are left alone.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
};

// ------------------------------------------------------------- maintenance

class TOutMaintenanceItem : public TBlock {
public:
    int OptedForNewRules = 0;
    std::string CurrentOrderDate;
    std::string PreviousOrderDate;
    double StoredAmount1 = 0;     // kept in the file only
    std::string PersonReceivingPayment;
    int ExSpouseRemarried = 0;
    std::string StoredDate;       // kept in the file only
    double NewRulesPaidToExSpouse = 0;
    double StoredAmount2 = 0;     // kept in the file only
    double NewRulesPaidToDSS = 0;
    double OldRulesPaidToExSpouse = 0;
    double OldRulesPaidToChildren = 0;
    double StoredAmount3 = 0;     // kept in the file only
    double OldRulesPaidToExSpouse1988 = 0;
    double OldRulesPaidToChildren1988 = 0;
    double StoredAmount4 = 0;     // kept in the file only

    TOutMaintenanceItem() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
    // Not rendered.
    void WriteXML(TXMLObject* Parent) override {}
};

// No XML element.
extern template class TItemList<TOutMaintenanceItem>;
class TOutMaintenanceItemList : public TItemList<TOutMaintenanceItem> {};

// The header line, then the items; not rendered in the XML.
class TOutMaintenance : public TBlock {
public:
    TOutMaintenanceItemList MaintenanceItems;

    TOutMaintenance() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
    void WriteXML(TXMLObject* Parent) override {}
};

// ----------------------------------------------------------------- section

class TOutgoings : public TBlock {
public:
    TOutMortgage Mortgages;
    TOutLoanList LoanList;
    TOutPension PensionContributions;
    TOutMaintenance MaintenancePayments;
    TOutOther OtherOutgoings;

    TOutgoings() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
};
