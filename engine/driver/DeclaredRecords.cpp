#include "engine/driver/DeclaredRecords.h"

#include <initializer_list>

#include "model/ShareEventState.h"
#include "model/TaxDoc.h"

namespace engine {

namespace {

bool AnyNonZero(std::initializer_list<double> Amounts) {
    for (double a : Amounts)
        if (a != 0) return true;
    return false;
}

// Whether any amount of the block itself (not of the blocks or lists it
// owns) is not 0.
class TAnyAmount : public TFieldVisitor {
public:
    bool Any = false;
    void Visit(const TFieldRef& f) override {
        if (f.Kind == TFieldKind::Real && *static_cast<const double*>(f.Ptr) != 0) Any = true;
    }
};

bool AnyAmount(const TBlock& Block) {
    TAnyAmount v;
    // Describing the fields only hands out their addresses; nothing is changed.
    const_cast<TBlock&>(Block).DescribeFields(v);
    return v.Any;
}

template <class List>
int CountDeclared(const List& L) {
    int n = 0;
    for (const auto& item : L)
        if (Declared(*item)) ++n;
    return n;
}

template <class List>
bool AnyWithoutName(const List& L) {
    for (const auto& item : L)
        if (DeclaredWithoutName(*item)) return true;
    return false;
}

// The job's amounts the engine takes: pay, tips and other payments, its tax
// and student loan deductions, the benefits and expense payments received,
// the expenses claimed, the lump sums with their reliefs and tax, and the
// deductions for work abroad. (The car and expense calculators' lists only
// work these out, and the payroll giving, pension and share scheme amounts
// are kept for the file alone.)
bool AnyFigure(const TJob& J) {
    const TOtherFringeBenefits& o = J.FringeBenefits.OtherFringeBenefit;
    const TExpenses& e = J.Expenses;
    const TLumpSums& l = J.LumpSum;
    const TWorkAbroad& w = J.WorkAbroad;
    return AnyNonZero({J.JobGrossIncome, J.JobOtherPayments, J.JobTips, J.JobTaxDeducted, J.StudentLoanDeductions,
                       J.FringeBenefits.JobCarBenefit, J.FringeBenefits.JobCarFuelBenefit, o.AssetsTransferred,
                       o.Vouchers, o.LivingAccommodation, o.Vans, o.InterestFreeLoans, o.PrivateInsurance,
                       o.OtherBenefits, e.TAUseOfOwnCarForWork, e.TAOtherTravelExpenses, e.TAHotelExpenses,
                       e.TAPhoneExpenses, e.TAOtherExpenses, e.TAProfessionalFees, e.TAExpenseAllowances,
                       e.TRUseOfOwnCarForWork, e.TROtherTravelExpenses, e.TRHotelExpenses, e.TRPhoneExpenses,
                       e.TROtherExpenses, e.TRProfessionalFees, e.TRFixedDeductions, l.TermsOfEmployment,
                       l.NonApprovedRetirementScheme, l.RetirementDeath, l.OtherIncRedundancy,
                       l.PaymentsOnDisability, l.FullForeignExemption, l.PartialForeignExemption, l.TaxDeducted,
                       l.ExemptionPortion, w.ForeignEarningsDeduction, w.ForeignEarningsNotTaxable,
                       w.ForeignTaxCreditNotClaimed});
}

// The business's accounts, allowances, losses, Class 4 adjustments and tax
// deducted; the balance sheet and the subcontractor calculator's list are
// not taken by the engine.
bool AnyFigure(const TBusiness& B) {
    return AnyAmount(B.BusinessIncome) || AnyAmount(B.BusinessAllowance) || AnyAmount(B.BusinessLosses) ||
           AnyAmount(B.BusinessNIC) || AnyAmount(B.BusinessTaxableProfit);
}

bool AnyFigure(const TMinistersOfReligion& M) {
    return AnyAmount(M.MORIncome) || AnyAmount(M.MORBenefits) || AnyAmount(M.MORExpenses) ||
           AnyAmount(M.MORLumpSums);
}

bool Named(const TMinistersOfReligion& M) {
    return !M.MORIncome.NatureOfAppointment.empty() || !M.MORIncome.NameOfChurch.empty();
}

// What the foreign steps read from an item: its income, the amount
// chargeable entered, and the foreign tax and deductions its relief takes.
// Only a pension's UK tax is credited; the other kinds have no such column.
// (A dividend on the remittance basis has the same columns, in a block of
// its own.)
template <class Item>
bool AnyItemFigure(const Item& I) {
    return AnyNonZero({I.AmountBeforeTax, I.ForeignTax, I.ChargeableAmount, I.RelevantDeductions});
}
bool AnyFigure(const TForeignCountryItem& I) { return AnyItemFigure(I); }
bool AnyFigure(const TForeignOtherIncomePension& I) { return AnyItemFigure(I) || I.UKTax != 0; }
bool AnyFigure(const TForeignRemittanceDividend& I) { return AnyItemFigure(I); }
bool AnyFigure(const TForeignTaxCredit& I) { return AnyAmount(I); }
bool AnyFigure(const TForeignProperty& P) { return AnyAmount(P); }

// What the capital gains step takes from a disposal: its gain or loss, its
// proceeds (against the limit of disposals) and the clogged loss it uses.
bool AnyFigure(const TCGTAsset& A) { return AnyNonZero({A.GainLoss, A.DisposalProceeds, A.AmountOfCloggedLossUsed}); }

// The amounts of a share scheme event the engine takes: only the taxable
// amount of the group its state opens counts (the figures of the other
// groups stay in the file untaxed), and every amount entered elsewhere.
double Opened(TShareEventState State, TShareEventState Group, double Amount) { return State == Group ? Amount : 0; }

bool AnyFigure(const TApprTaxableEvent& E) {
    const TShareEventState s = EventState(E);
    return AnyNonZero({Opened(s, TShareEventState::Exercise, E.TaxableAmount),
                       Opened(s, TShareEventState::Cancellation, E.TaxableAmountCancel), E.ExElsewhere});
}
bool AnyFigure(const TDiscTaxableEvent& E) {
    const TShareEventState s = EventState(E);
    return AnyNonZero({Opened(s, TShareEventState::Exercise, E.TaxableAmount),
                       Opened(s, TShareEventState::Cancellation, E.TaxableAmountCancel), E.ExElsewhere});
}
bool AnyFigure(const TUnapprTaxableEvent& E) {
    const TShareEventState s = EventState(E);
    return AnyNonZero({Opened(s, TShareEventState::Grant, E.OptTaxableAmount),
                       Opened(s, TShareEventState::Exercise, E.ExTaxableAmount),
                       Opened(s, TShareEventState::Cancellation, E.TaxableAmountCancel), E.ExElsewhere,
                       E.IncomeTaxAlreadyPaid});
}
bool AnyFigure(const TEnterpriseManagementIncentiveEvent& E) {
    const TShareEventState s = EventState(E);
    return AnyNonZero({Opened(s, TShareEventState::Exercise, E.TaxableAmount),
                       Opened(s, TShareEventState::Cancellation, E.TaxableAmountCancel), E.AmountEnteredElsewhere});
}
bool AnyFigure(const TAcqTaxableEvent& E) {
    const bool taxed = E.AsPaymentFromJob == 1 || E.AsBenefitFromJob == 1 || E.AsPostAcquisition == 1;
    return AnyNonZero({taxed ? E.TaxableAmount : 0, E.Elsewhere});
}
bool AnyFigure(const TApprovedAllEmployeeEvent& E) { return AnyNonZero({E.TaxableAmount, E.AmountEnteredElsewhere}); }

bool AnyFigure(const TShareSchemeEvent& E) {
    if (auto* e = dynamic_cast<const TApprTaxableEvent*>(&E)) return AnyFigure(*e);
    if (auto* e = dynamic_cast<const TDiscTaxableEvent*>(&E)) return AnyFigure(*e);
    if (auto* e = dynamic_cast<const TUnapprTaxableEvent*>(&E)) return AnyFigure(*e);
    if (auto* e = dynamic_cast<const TEnterpriseManagementIncentiveEvent*>(&E)) return AnyFigure(*e);
    if (auto* e = dynamic_cast<const TAcqTaxableEvent*>(&E)) return AnyFigure(*e);
    if (auto* e = dynamic_cast<const TApprovedAllEmployeeEvent*>(&E)) return AnyFigure(*e);
    return false;
}

bool AnyFigure(const TIndPartner& P) { return AnyAmount(P); }

// A pension's gross, its tax and the overseas deduction (its amount after
// tax is the file's alone: the engine works it out).
bool AnyFigure(const TCurrentPension& P) { return AnyNonZero({P.GrossAmount, P.TaxDeducted, P.ExemptAmount}); }

// The name each record is filed under.
bool Named(const TJob& J) { return !J.JobEmployer.empty(); }
bool Named(const TBusiness& B) { return !B.BusinessDetails.Name.empty(); }
bool Named(const TIndPartner& P) { return !P.Name.empty(); }
template <class Item>
bool Named(const Item& I) requires requires(const Item& i) { i.Country; } { return !I.Country.empty(); }
bool Named(const TCGTAsset& A) { return !A.Description.empty(); }
bool Named(const TShareSchemeEvent& E) { return !E.Company.empty(); }
bool Named(const TCurrentPension& P) { return !P.NameOfPayer.empty(); }

// The one rule of every kind: declared by its name or by a figure; told
// when it is declared by its figures alone.
template <class Record>
bool NamedOrFigures(const Record& R) { return Named(R) || AnyFigure(R); }
template <class Record>
bool FiguresAlone(const Record& R) { return !Named(R) && AnyFigure(R); }

bool AnyEventWithoutName(const TShareSchemes& S) {
    bool any = false;
    S.ForEachEvent([&](int, const TShareSchemeEvent& e) { any = any || DeclaredWithoutName(e); });
    return any;
}

}  // namespace

bool Declared(const TJob& Job) { return NamedOrFigures(Job); }
bool Declared(const TBusiness& Business) { return NamedOrFigures(Business); }
bool Declared(const TIndPartner& Page) { return NamedOrFigures(Page); }
bool Declared(const TMinistersOfReligion& Minister) { return NamedOrFigures(Minister); }
bool Declared(const TForeignCountryItem& Item) { return NamedOrFigures(Item); }
bool Declared(const TForeignOtherIncomePension& Item) { return NamedOrFigures(Item); }
bool Declared(const TForeignRemittanceDividend& Item) { return NamedOrFigures(Item); }
bool Declared(const TForeignTaxCredit& Item) { return NamedOrFigures(Item); }
// A property is kept by its own name too, though it is filed under its country.
bool Declared(const TForeignProperty& Property) { return !Property.PropertyName.empty() || NamedOrFigures(Property); }
bool Declared(const TCGTAsset& Disposal) { return NamedOrFigures(Disposal); }
bool Declared(const TShareSchemeEvent& Event) { return NamedOrFigures(Event); }
bool Declared(const TCurrentPension& Pension) { return NamedOrFigures(Pension); }

std::vector<const TCurrentPension*> DeclaredPensions(const TTaxDocument& D) {
    std::vector<const TCurrentPension*> out;
    for (const auto& p : D.Income.Pension.CurrentPensionList)
        if (Declared(*p)) out.push_back(p.get());
    return out;
}

int DeclaredJobs(const TTaxDocument& D) { return CountDeclared(D.Income.Employment.JobList); }
int DeclaredBusinesses(const TTaxDocument& D) { return CountDeclared(D.Income.SelfEmployment.BusinessList); }
int DeclaredPartnerships(const TTaxDocument& D) { return CountDeclared(D.Income.PartnershipIncomeList); }
int DeclaredShareEvents(const TShareSchemes& Schemes) {
    int n = 0;
    Schemes.ForEachEvent([&](int, const TShareSchemeEvent& e) { n += Declared(e); });
    return n;
}

bool DeclaredWithoutName(const TJob& Job) { return FiguresAlone(Job); }
bool DeclaredWithoutName(const TBusiness& Business) { return FiguresAlone(Business); }
bool DeclaredWithoutName(const TIndPartner& Page) { return FiguresAlone(Page); }
bool DeclaredWithoutName(const TMinistersOfReligion& Minister) { return FiguresAlone(Minister); }
bool DeclaredWithoutName(const TForeignCountryItem& Item) { return FiguresAlone(Item); }
bool DeclaredWithoutName(const TForeignOtherIncomePension& Item) { return FiguresAlone(Item); }
bool DeclaredWithoutName(const TForeignRemittanceDividend& Item) { return FiguresAlone(Item); }
bool DeclaredWithoutName(const TForeignTaxCredit& Item) { return FiguresAlone(Item); }
bool DeclaredWithoutName(const TForeignProperty& Property) { return FiguresAlone(Property); }
bool DeclaredWithoutName(const TCGTAsset& Disposal) { return FiguresAlone(Disposal); }
bool DeclaredWithoutName(const TShareSchemeEvent& Event) { return FiguresAlone(Event); }

bool AnyDeclaredWithoutName(const TTaxDocument& D) {
    const TForeign& f = D.Income.Foreign;
    return AnyWithoutName(D.Income.Employment.JobList) || AnyWithoutName(D.Income.SelfEmployment.BusinessList) ||
           AnyWithoutName(D.Income.PartnershipIncomeList) ||
           DeclaredWithoutName(D.Income.Employment.MinistersOfReligion) || AnyWithoutName(f.ForeignSavingsList) ||
           AnyWithoutName(f.ForeignDividendList) || AnyWithoutName(f.ForeignRemittanceDividendList) ||
           AnyWithoutName(f.ForeignTrustIncomeList) || AnyWithoutName(f.ForeignTrustOtherIncomeList) ||
           AnyWithoutName(f.ForeignOtherIncome.ForeignOtherIncomePensionList) ||
           AnyWithoutName(f.ForeignOtherIncome.ForeignOtherIncomeSocialSecurityBenefitList) ||
           AnyWithoutName(f.ForeignTaxCreditList) || AnyWithoutName(f.ForeignPropertyList) ||
           AnyWithoutName(D.CapitalGains.CGTAssetList) || AnyEventWithoutName(D.Income.Employment.Shareschemes);
}

}  // namespace engine
