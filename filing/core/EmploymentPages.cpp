// The employment pages of the SA100 body: one Employment per job, the
// minister of religion's page, and the share schemes pages with their
// summary boxes, taxable events and generated notes.
#include <array>

#include "engine/driver/Brenmor.h"
#include "engine/driver/DeclaredRecords.h"
#include "filing/core/SA100Body.h"
#include "filing/core/Utils.h"
#include "model/ShareEventState.h"
#include "model/Utils.h"
#include "rtl/SysUtils.h"

namespace fbi::body {

namespace {

// These accessors return references into the return held by the context, so a table row reads the
// record as it stands when the row is evaluated, and nothing is copied.
const TEmployment& Emp(TCtx& c) { return c.Doc.Income.Employment; }
// Works while the context's current item is a job. EmploymentsRows hands its items over as untyped
// pointers, so the type named here has to match what JobList holds; the compiler cannot check the
// pair.
const TJob& Job(TCtx& c) { return Item<TJob>(c); }
const TMORIncome& MOR(TCtx& c) { return Emp(c).MinistersOfReligion.MORIncome; }
const TShareSchemes& Shares(TCtx& c) { return Emp(c).Shareschemes; }

// ---------------------------------------------------------------- jobs

std::string PAYEReference(const std::string& Ref) {
    // Works on a copy, so the reference keeps its punctuation in the return itself. For example
    // "123/AB-45" is filed as "123AB45", and a reference made up of nothing but these characters
    // comes out empty.
    std::string s = Ref;
    for (const char* ch : {"/", "\\", "-", ".", " "}) RemoveChar(s, ch);
    return s;
}

// Builds the rows for one job, with paths relative to its Employment element. The lambdas capture
// nothing and take what they need from the context at evaluation time, which is why one table can
// be built once and reused for each job and each return.
TRows JobTable() {
    TRows r;
    auto add = [&r](TRow row) { r.push_back(std::move(row)); };
    const std::string de = "DetailsOfEmployer";
    add(Group(de));
    add(Text(de + "/PAYEreference", [](TCtx& c) { return PAYEReference(Job(c).JobPAYERef); }));
    add(Text(de + "/EmployersName", [](TCtx& c) { return Job(c).JobEmployer; }));
    add(Date(de + "/DateEmploymentStarted", [](TCtx& c) { return Job(c).JobDateStarted; }, TWhen::Valid));
    add(Date(de + "/DateEmploymentFinished", [](TCtx& c) { return Job(c).JobDateFinished; }, TWhen::Valid));
    // The explicit return type matters: without it the lambda would return a copy of the address
    // list instead of a reference to the list in the job record. The same holds for the Memo rows.
    add(Address(de + "/EmployersAddress", [](TCtx& c) -> const TStringList& { return Job(c).JobAddress; },
                [](TCtx& c) { return Job(c).JobPostCode; }));
    add(Flag(de + "/Director", [](TCtx& c) { return Job(c).JobDirector; }));
    add(Flag(de + "/CloseCompany", [](TCtx& c) { return Job(c).JobCloseCompany; }));

    add(Group("Income"));
    const std::string mo = "Income/Money";
    add(Group(mo));
    // Boxes that need working out ask the engine and pass it the current job, while boxes that are
    // plain entries read the job record directly. A new row should follow whichever of the two
    // holds the final figure.
    add(Money(mo + "/P60", [](TCtx& c) { return c.E.TAJOB.GrossPay(Job(c)); }));
    add(Money(mo + "/Tips", [](TCtx& c) { return c.E.TAJOB.Tips(Job(c)); }));
    add(Money(mo + "/OtherPayments", [](TCtx& c) { return c.E.TAJOB.OtherPayments(Job(c)); }));
    add(Money(mo + "/Tax", [](TCtx& c) { return Job(c).JobTaxDeducted; }));
    const std::string be = "Income/BenefitsAndExpenses";
    add(Group(be));
    add(Money(be + "/AssetsTransferred",
              [](TCtx& c) { return Job(c).FringeBenefits.OtherFringeBenefit.AssetsTransferred; }));
    add(Money(be + "/VouchersEtc", [](TCtx& c) { return Job(c).FringeBenefits.OtherFringeBenefit.Vouchers; }));
    add(Money(be + "/Accommodation",
              [](TCtx& c) { return Job(c).FringeBenefits.OtherFringeBenefit.LivingAccommodation; }));
    // Own-car mileage is stored among the job's expenses, not its fringe benefits, although it is
    // filed in the benefits group.
    add(Money(be + "/Mileage", [](TCtx& c) { return Job(c).Expenses.TAUseOfOwnCarForWork; }));
    add(Money(be + "/CompanyCars", [](TCtx& c) { return Job(c).FringeBenefits.JobCarBenefit; }));
    add(Money(be + "/FuelForCompanyCars", [](TCtx& c) { return Job(c).FringeBenefits.JobCarFuelBenefit; }));
    add(Money(be + "/Vans", [](TCtx& c) { return Job(c).FringeBenefits.OtherFringeBenefit.Vans; }));
    add(Money(be + "/InterestFreeAndLowInterestLoans",
              [](TCtx& c) { return Job(c).FringeBenefits.OtherFringeBenefit.InterestFreeLoans; }));
    add(Money(be + "/PrivateMedicalInsurance",
              [](TCtx& c) { return Job(c).FringeBenefits.OtherFringeBenefit.PrivateInsurance; }));
    add(Money(be + "/OtherBenefits", [](TCtx& c) { return Job(c).FringeBenefits.OtherFringeBenefit.OtherBenefits; }));
    add(Money(be + "/ExpensesEtcReceived", [](TCtx& c) { return c.E.TExpenses.ExpensePaymentsReceived(Job(c)); }));
    const std::string ls = "Income/LumpSumsAndCompensationPayments";
    add(Group(ls));
    add(Group(ls + "/Reliefs"));
    add(Money(ls + "/Reliefs/Exemption", [](TCtx& c) { return c.E.Tlumpsum.ExemptionUsed(Job(c)); }));
    add(Money(ls + "/Reliefs/ForeignServiceAndDisability",
              [](TCtx& c) { return c.E.Tlumpsum.ForeignServiceAndDisabilityRelief(Job(c)); }));
    add(Money(ls + "/Reliefs/RetirementAndDeathLumpSums", [](TCtx& c) { return Job(c).LumpSum.RetirementDeath; }));
    add(Group(ls + "/TaxableLumpSums"));
    // The three taxable lump sums are engine results, after reliefs have been dealt with there,
    // whereas the tax row below them is the amount entered on the job.
    add(Money(ls + "/TaxableLumpSums/FromBoxB", [](TCtx& c) { return c.E.Tlumpsum.TermsOfEmploymentLumpSums(Job(c)); }));
    add(Money(ls + "/TaxableLumpSums/FromBoxK", [](TCtx& c) { return c.E.Tlumpsum.TaxableRetirementLumpSums(Job(c)); }));
    add(Money(ls + "/TaxableLumpSums/FromBoxL", [](TCtx& c) { return c.E.Tlumpsum.TaxableRedundancyPayments(Job(c)); }));
    add(Money(ls + "/TaxableLumpSums/Tax", [](TCtx& c) { return Job(c).LumpSum.TaxDeducted; }));
    add(Money("Income/ForeignEarningsNotTaxableInTheUK",
              [](TCtx& c) { return c.E.Twrkabrd.ForeignEarningsNotTaxable(Job(c)); }));
    const std::string ex = "Income/ExpensesIncurred";
    add(Group(ex));
    add(Money(ex + "/TravelAndSubsistenceCosts", [](TCtx& c) { return c.E.TExpenses.TravelAndSubsistenceCosts(Job(c)); }));
    add(Money(ex + "/FixedDeductionsForExpenses", [](TCtx& c) { return Job(c).Expenses.TRFixedDeductions; }));
    add(Money(ex + "/ProfessionalFees", [](TCtx& c) { return Job(c).Expenses.TRProfessionalFees; }));
    add(Money(ex + "/OtherExpenses", [](TCtx& c) { return c.E.TExpenses.OtherExpensesClaimed(Job(c)); }));
    add(Flag(ex + "/TravelBetweenHomeAndWork", [](TCtx& c) { return Job(c).Expenses.HomeToWorkIncluded; }));
    add(Money("Income/ForeignEarningsDeduction", [](TCtx& c) { return c.E.Twrkabrd.ForeignEarningsDeduction(Job(c)); }));
    add(Money("Income/ForeignTaxForWhichTaxCreditReliefNotClaimed",
              [](TCtx& c) { return c.E.Twrkabrd.ForeignTaxNotClaimed(Job(c)); }));
    add(Money("StudentLoanRepaid", [](TCtx& c) { return Job(c).StudentLoanDeductions; }));
    add(Memo("AdditionalInformation", [](TCtx& c) -> const TStringList& { return Job(c).JobAddInfo; }));
    return r;
}

// ---------------------------------------------------------------- ministers

void AddTaxGross(TRows& rows, const std::string& Group_, TAmountFn Tax, TAmountFn Gross) {
    // Adds three rows for one source of income: the group, then its tax, then its gross. Both
    // functions have the same type, so passing them in the wrong order compiles and files each
    // figure under the other's name. The underscore keeps the parameter from hiding the Group
    // function called here.
    rows.push_back(Group(Group_));
    rows.push_back(Money(Group_ + "/Tax", Tax));
    rows.push_back(Money(Group_ + "/Gross", Gross));
}

// Builds the rows of the minister's page, with paths relative to the Minister element that
// MinistersRows puts above them. The return holds one minister's record, not a list, so the engine
// calls take no record argument, unlike those in JobTable.
TRows MinisterTable() {
    TRows r;
    auto add = [&r](TRow row) { r.push_back(std::move(row)); };
    add(Group("PersonalDetails"));
    add(Text("PersonalDetails/NatureOfPost", [](TCtx& c) { return MOR(c).NatureOfAppointment; }));
    add(Text("PersonalDetails/NameOfChurch", [](TCtx& c) { return MOR(c).NameOfChurch; }));
    const std::string be = "BenefitsAndExpensesReceived";
    const std::string in = be + "/Income";
    add(Group(be));
    add(Group(in));
    // AddTaxGross appends straight to the same vector that add fills, so the two kinds of call can
    // be mixed and the rows stay in the order of the calls.
    AddTaxGross(r, in + "/SalaryOrStipend", [](TCtx& c) { return c.E.TMOR.SalaryOrStipendTax(); },
                [](TCtx& c) { return c.E.TMOR.SalaryOrStipend(); });
    add(Money(in + "/Fees", [](TCtx& c) { return c.E.TMOR.Fees(); }));
    add(Money(in + "/Offerings", [](TCtx& c) { return c.E.TMOR.Offerings(); }));
    AddTaxGross(r, in + "/GiftsAndGrants", [](TCtx& c) { return c.E.TMOR.GiftsAndGrantsTax(); },
                [](TCtx& c) { return c.E.TMOR.GiftsAndGrants(); });
    add(Money(in + "/PersonalAndVicarageExpenses", [](TCtx& c) { return c.E.TMOR.PersonalAndVicarageExpenses(); }));
    add(Money(in + "/LivingAccommodationEtc", [](TCtx& c) { return c.E.TMOR.LivingAccommodationEtc(); }));
    AddTaxGross(r, in + "/RoundSumExpenses", [](TCtx& c) { return c.E.TMOR.RoundSumExpensesTax(); },
                [](TCtx& c) { return c.E.TMOR.RoundSumExpenses(); });
    add(Money(in + "/MileageAllowance", [](TCtx& c) { return c.E.TMOR.MileageAllowance(); }));
    AddTaxGross(r, in + "/OtherIncome", [](TCtx& c) { return c.E.TMOR.OtherIncomeFromPostTax(); },
                [](TCtx& c) { return c.E.TMOR.OtherIncomeFromPost(); });
    add(Money(in + "/TotalTaxPaid", [](TCtx& c) { return c.E.TMOR.TotalTaxPaidOnIncome(); }));
    add(Money(in + "/TotalIncome", [](TCtx& c) { return c.E.TMOR.TotalIncomeFromPost(); }));
    const std::string bp = be + "/BenefitsAndExpensesPayments";
    add(Group(bp));
    add(Money(bp + "/CarProvidedForYou", [](TCtx& c) { return c.E.TMORBEN.CarProvidedForYou(); }));
    add(Money(bp + "/FuelForCar", [](TCtx& c) { return c.E.TMORBEN.FuelForCar(); }));
    add(Money(bp + "/VicarageServicesAndBenefits", [](TCtx& c) { return c.E.TMORBEN.VicarageServicesAndBenefits(); }));
    add(Money(bp + "/InterestFreeAndLowInterestLoans",
              [](TCtx& c) { return c.E.TMORBEN.InterestFreeAndLowInterestLoans(); }));
    add(Money(bp + "/OtherBenefits", [](TCtx& c) { return c.E.TMORBEN.OtherBenefits(); }));
    add(Money(bp + "/ExpensesPaymentsReceived", [](TCtx& c) { return c.E.TMOREXP.ExpensesPaymentsReceived(); }));
    add(Money(bp + "/TotalBenefitsAndExpenses", [](TCtx& c) { return c.E.TMORBEN.TotalBenefitsAndExpenses(); }));
    // This total hangs directly under BenefitsAndExpensesReceived, beside the Income and
    // BenefitsAndExpensesPayments groups, so its path starts from the outer prefix and not from
    // the payments one.
    add(Money(be + "/TaxableIncomeBenefits", [](TCtx& c) { return c.E.TMOR.TaxableIncomeBenefits(); }));
    const std::string ep = "ExpensesPaidOut";
    add(Group(ep));
    add(Money(ep + "/Rent", [](TCtx& c) { return c.E.TMOREXP.Rent(); }));
    add(Money(ep + "/MaintenanceOfVicarage", [](TCtx& c) { return c.E.TMOREXP.MaintenanceOfVicarage(); }));
    add(Money(ep + "/TravellingCapitalAllowances", [](TCtx& c) { return c.E.TMOREXP.TravellingCapitalAllowances(); }));
    add(Money(ep + "/Books", [](TCtx& c) { return c.E.TMOREXP.Books(); }));
    add(Money(ep + "/StationeryPostageAndTelephone",
              [](TCtx& c) { return c.E.TMOREXP.StationeryPostageAndTelephone(); }));
    add(Money(ep + "/RobesAndExpenses", [](TCtx& c) { return c.E.TMOREXP.RobesAndExpenses(); }));
    add(Money(ep + "/Secretarial", [](TCtx& c) { return c.E.TMOREXP.Secretarial(); }));
    add(Money(ep + "/ServiceBenefitCap", [](TCtx& c) { return c.E.TMOREXP.ServiceBenefitCap(); }));
    add(Money(ep + "/OtherExpenses", [](TCtx& c) { return c.E.TMOREXP.OtherExpenses(); }));
    add(Money(ep + "/TotalExpensesPaidOut", [](TCtx& c) { return c.E.TMOREXP.TotalExpensesPaidOut(); }));
    // Filed inside the ExpensesPaidOut group although the figure is a net income, so it comes from
    // the income part of the engine and not from the expenses part used by the rows above.
    add(Money(ep + "/TaxableIncomeLessExpenses", [](TCtx& c) { return c.E.TMOR.TaxableIncomeLessExpenses(); }));
    const std::string oi = "OtherIncome";
    add(Group(oi));
    AddTaxGross(r, oi + "/ChaplaincyIncome", [](TCtx& c) { return c.E.TMOR.ChaplaincyIncomeTax(); },
                [](TCtx& c) { return c.E.TMOR.ChaplaincyIncome(); });
    AddTaxGross(r, oi + "/AnyOtherIncome", [](TCtx& c) { return c.E.TMOR.AnyOtherIncomeTax(); },
                [](TCtx& c) { return c.E.TMOR.AnyOtherIncome(); });
    AddTaxGross(r, oi + "/ClergyPension", [](TCtx& c) { return c.E.TMOR.ClergyPensionTax(); },
                [](TCtx& c) { return c.E.TMOR.ClergyPension(); });
    add(Money(oi + "/TotalTax", [](TCtx& c) { return c.E.TMOR.TotalTaxOnOtherIncome(); }));
    add(Money(oi + "/TotalIncome", [](TCtx& c) { return c.E.TMOR.TotalOtherIncome(); }));
    const std::string lu = oi + "/LumpSumsAndCompPayments";
    add(Group(lu));
    add(Money(lu + "/FromBoxB", [](TCtx& c) { return c.E.TMORLUMP.TermsOfEmployment(); }));
    add(Money(lu + "/FromBoxK", [](TCtx& c) { return c.E.TMORLUMP.RetirementSchemeTaxable(); }));
    add(Money(lu + "/FromBoxL", [](TCtx& c) { return c.E.TMORLUMP.RedundancyTaxable(); }));
    // The tax on the lump sums is taken as entered in the record; the rows around it are worked
    // out by the engine.
    add(Money(lu + "/UKtax", [](TCtx& c) { return Emp(c).MinistersOfReligion.MORLumpSums.TaxDeducted; }));
    add(Money(lu + "/Total", [](TCtx& c) { return c.E.TMOR.LumpSumsTotal(); }));
    add(Money(oi + "/ForeignEarnings", [](TCtx& c) { return c.E.TMOR.ForeignEarnings(); }));
    add(Money(oi + "/ForeignTaxForWhichTaxCreditReliefNotClaimed", [](TCtx& c) { return c.E.TMOR.ForeignTaxNotClaimed(); }));
    add(Money(oi + "/TotalUKtaxPaid", [](TCtx& c) { return c.E.TMOR.TotalUKTaxPaid(); }));
    add(Money(oi + "/TotalTaxableIncome", [](TCtx& c) { return c.E.TMOR.TotalTaxableIncome(); }));
    add(Money("StudentLoanRepaid", [](TCtx& c) { return MOR(c).StudentLoanDeductions; }));
    add(Memo("AdditionalInformation", [](TCtx& c) -> const TStringList& { return MOR(c).AdditionalInformation; }));
    return r;
}

// ---------------------------------------------------------------- share schemes

// The summary boxes, in the order they are written.
enum TBoxId {
    // The values index both TShareSummary::Boxes and the name table in EmitBox, so a new box needs
    // its name at the same position there, and BoxCount must stay last because it sizes both
    // arrays. The order of the elements in the message is set by ShareSchemesTable, which puts
    // AllEmployee before the three acquired-share boxes.
    SavingsExercise, SavingsCancellation, DiscExercise, DiscCancellation, EMIExercise, EMICancellation,
    UnapprGrant, UnapprExercise, UnapprCancellation, FromYourEmployment, AsBenefits, PostAcquisition,
    AllEmployee, BoxCount
};

// Held and Company answer different questions. Held decides whether the box is written; Company
// decides whether a later event may still fill it. A box can therefore be written with an empty
// company name. Amount is the engine's figure for the box, while Company and Unlisted describe a
// single event.
struct TBox {
    std::string Company;    // empty while no event with a company has filled the box
    bool Unlisted = false;  // the filling event's shares are unlisted
    bool Held = false;      // an event the return declares qualifies for the box
    std::string Amount;     // the engine's total for the box
};

// The share schemes figures as text, worked out in one pass over the event lists by Summarise. It
// holds its own copies, so building one leaves the return unchanged.
struct TShareSummary {
    std::array<TBox, BoxCount> Boxes;
    std::string Taxable, AlreadyIncluded, TotalTaxable;
    TStringList Notes;
};

// Caps the text at 32 characters; a shorter text passes through whole, since substr stops at the
// end of the string.
std::string AmountText(double v) { return FormatMoneyXML(v).substr(0, 32); }

// Fills the boxes from Events: each box takes the first event that
// qualifies for it; an event that fills no box is noted (Note) when it has
// a name of its own.
template <class List, class Qualifies, class Note>
void FillBoxes(TShareSummary& S, const List& Events, std::initializer_list<TBoxId> Ids, Qualifies Q, Note N) {
    // The lists hold pointers, hence the dereference before each test. Q is asked up to twice for
    // a pair of box and event, so it must give the same answer both times and have no side
    // effects.
    for (const auto& e : Events) {
        bool filled = false;
        for (TBoxId id : Ids) {
            // The loop does not stop at the first match: an event is tried against each box in Ids
            // and may fill more than one of them.
            TBox& box = S.Boxes[id];
            // The engine's total is filed with any event it takes a figure
            // from, with a company or without.
            if (Q(id, *e) && engine::Declared(*e)) box.Held = true;
            // An empty company marks the box as open. An event without a company counts as having
            // filled it, but leaves it open for the next one. With three qualifying events, the
            // first unnamed, then "Alpha", then "Beta", the box ends with "Alpha", and "Beta" goes
            // to the notes if it has an event name.
            if (box.Company.empty() && Q(id, *e)) {
                box.Company = e->Company;
                // Set together with the company so that both describe the same event. A value
                // other than 1 is filed as not unlisted.
                box.Unlisted = e->SharesUnlisted == 1;
                filled = true;
            }
        }
        // Reached both by events whose box was already taken and by events that qualify for none
        // of the boxes, such as an option event whose state is neither exercise nor cancellation.
        // Leaving an event out of the notes does not affect the taxable events, which
        // EmitTaxableEvents takes from the lists themselves.
        if (!filled && !e->EventName.empty()) N(*e);
    }
}

// Walks the event lists in a fixed order, which is also the order in which company names reach the
// notes. It runs afresh for each box and once more for the notes, so it must depend on nothing but
// the context and give the same result each time.
TShareSummary Summarise(TCtx& c) {
    TShareSummary S;
    const TShareSchemes& sh = Shares(c);
    const engine::TSHARESCHEMES& en = c.E.TSHARESCHEMES;
    const engine::TOTHSHARES& ot = c.E.TOTHSHARES;
    S.Notes = sh.AdditionalInformation;
    // Starts the line that the company names are added to. It has to be pushed before the first
    // FillBoxes call, because append writes to the last line and would have none to write to if
    // the taxpayer left no notes. Two noted events give " - , Alpha, Beta".
    S.Notes.push_back(" - ");
    // Looks up the last line at each call instead of remembering one, since the unapproved events
    // may add lines in between. Taking the base event type lets one lambda serve the different
    // event lists.
    auto append = [&S](const TShareSchemeEvent& e) { S.Notes.back() += ", " + e.Company; };

    FillBoxes(S, sh.ApprovedTaxableEventList, {SavingsExercise, SavingsCancellation},
              [](TBoxId id, const TApprTaxableEvent& e) {
                  // Any id other than SavingsExercise is taken to mean cancellation, so a third id
                  // in the list above would need its own case here. The discretionary and EMI
                  // tests below work the same way.
                  return EventState(e) == (id == SavingsExercise ? TShareEventState::Exercise : TShareEventState::Cancellation);
              },
              append);
    // Set whether or not an event filled the box; EmitBox looks at Held before using it. The
    // figure does not depend on which event gave the box its company name.
    S.Boxes[SavingsExercise].Amount = AmountText(en.SavingsRelatedExerciseTaxable());
    S.Boxes[SavingsCancellation].Amount = AmountText(en.SavingsRelatedCancellationTaxable());

    FillBoxes(S, sh.DiscretionaryTaxableEventList, {DiscExercise, DiscCancellation},
              [](TBoxId id, const TDiscTaxableEvent& e) {
                  return EventState(e) == (id == DiscExercise ? TShareEventState::Exercise : TShareEventState::Cancellation);
              },
              append);
    S.Boxes[DiscExercise].Amount = AmountText(en.DiscretionaryExerciseTaxable());
    S.Boxes[DiscCancellation].Amount = AmountText(en.DiscretionaryCancellationTaxable());

    FillBoxes(S, sh.EnterpriseManagementIncentiveEventList, {EMIExercise, EMICancellation},
              [](TBoxId id, const TEnterpriseManagementIncentiveEvent& e) {
                  return EventState(e) == (id == EMIExercise ? TShareEventState::Exercise : TShareEventState::Cancellation);
              },
              append);
    S.Boxes[EMIExercise].Amount = AmountText(en.EMIExerciseTaxable());
    S.Boxes[EMICancellation].Amount = AmountText(en.EMICancellationTaxable());

    // A noted unapproved event gets a line of its own for its tax credit
    // relief; later notes run on at the end of that line.
    FillBoxes(S, sh.UnapprovedTaxableEventList, {UnapprGrant, UnapprExercise, UnapprCancellation},
              [](TBoxId id, const TUnapprTaxableEvent& e) {
                  // The last branch stands for UnapprCancellation. An event has one state, so it
                  // can match at most one of the three boxes.
                  return EventState(e) == (id == UnapprGrant      ? TShareEventState::Grant
                                           : id == UnapprExercise ? TShareEventState::Exercise
                                                                  : TShareEventState::Cancellation);
              },
              [&S](const TUnapprTaxableEvent& e) {
                  // Unlike append, this notes a left-over event just for its relief: without a
                  // relief above zero, the event adds nothing to the notes.
                  if (e.TaxCreditRelief > 0)
                      S.Notes.push_back(e.Company + " - Tax credit relief = " + FormatMoneyXML(e.TaxCreditRelief));
              });
    S.Boxes[UnapprGrant].Amount = AmountText(en.UnapprovedGrantTaxable());
    S.Boxes[UnapprExercise].Amount = AmountText(en.UnapprovedExerciseTaxable());
    S.Boxes[UnapprCancellation].Amount = AmountText(en.UnapprovedCancellationTaxable());

    FillBoxes(S, sh.AcquiredTaxableEventList, {FromYourEmployment, AsBenefits, PostAcquisition},
              [&ot](TBoxId id, const TAcqTaxableEvent& e) {
                  // Acquired shares are sorted by the engine's own tests instead of by an event
                  // state. The three tests are asked independently, so an event that passed two of
                  // them would fill two boxes. The last branch stands for PostAcquisition.
                  return id == FromYourEmployment ? ot.IsPaymentFromJob(e)
                         : id == AsBenefits       ? ot.IsBenefitFromJob(e)
                                                  : ot.IsPostAcquisition(e);
              },
              append);
    S.Boxes[FromYourEmployment].Amount = AmountText(ot.PaymentFromJobTaxable());
    S.Boxes[AsBenefits].Amount = AmountText(ot.BenefitFromJobTaxable());
    S.Boxes[PostAcquisition].Amount = AmountText(ot.PostAcquisitionTaxable());
    S.Taxable = AmountText(en.TaxableAmount());
    S.AlreadyIncluded = AmountText(en.AlreadyIncluded());
    S.TotalTaxable = AmountText(en.TotalTaxableAmount());

    // There is a single box here, so the test ignores the id and looks at the amount. An event
    // with a taxable amount of zero or less does not fill the box and is noted if it has an event
    // name.
    FillBoxes(S, sh.ApprovedAllEmployeeEventList, {AllEmployee},
              [](TBoxId, const TApprovedAllEmployeeEvent& e) { return e.TaxableAmount > 0; }, append);
    S.Boxes[AllEmployee].Amount = AmountText(ot.AllEmployeeTaxable());
    return S;
}

// The box is a template argument so that each instance is a plain function taking a parent and a
// context, the form the Emit rows are given, with no captured state.
template <TBoxId Id>
void EmitBox(TXMLObject& Parent, TCtx& c) {
    // Indexed by TBoxId: position 6, for instance, is "Grant" for UnapprGrant. Names repeat
    // because the parent group tells the boxes apart. Each must equal the last part of the path of
    // its row in ShareSchemesTable, as the element is created here under this name.
    static constexpr const char* kNames[BoxCount] = {
        "Exercise", "Cancellation", "Exercise", "Cancellation", "Exercise", "Cancellation", "Grant", "Exercise",
        "Cancellation", "FromYourEmployment", "AsBenefits", "PostAcquisitionCharges", "ApprovedAllEmployeeSharePlan"};
    const TShareSummary S = Summarise(c);
    const TBox& box = S.Boxes[Id];
    // Goes by Held and not by the company name, so a box whose only declared event has figures but
    // no company is still written, with CompanyName empty. Without a declared event the whole
    // element is left out, not written with zeros.
    if (!box.Held) return;
    TXMLObject* e = Parent.AddChild(kNames[Id]);
    e->AddChildWithValue("CompanyName", box.Company);
    e->AddChildWithValue("Unlisted", box.Unlisted ? "yes" : "no");
    e->AddChildWithValue("Gross", box.Amount);
}

// The pattern has neither a decimal point nor a thousands separator, so 1250 shares are written as
// "1250".
std::string Count(double n) { return rtl::FormatFloat("#######", n); }

// An unusable date leaves the element out altogether, so FormatDateXML is given nothing but dates
// that have passed the check.
void AddDate(TXMLObject& P, const char* Name, const std::string& D) {
    if (IsValidDate(D)) P.AddChildWithValue(Name, FormatDateXML(D));
}

// In contrast to AddDate, this writes the element whatever the value, zero included.
void AddMoney(TXMLObject& P, const char* Name, double V) { P.AddChildWithValue(Name, FormatMoneyXML(V)); }

// Opens a new TaxableEvent with a single child for the kind of event, and returns that inner child
// for the caller to fill. Company and share class go in first, so whatever the caller adds comes
// after them. The returned pointer belongs to the XML tree; callers do not free it.
TXMLObject* EventHead(TXMLObject& Parent, const char* Child, const TShareSchemeEvent& e) {
    TXMLObject* ev = Parent.AddChild("TaxableEvent")->AddChild(Child);
    ev->AddChildWithValue("NameOfCompany", e.Company);
    ev->AddChildWithValue("ClassOfShare", e.ClassOfShare);
    return ev;
}

// What a share option event shows, by its state (EventState): the figures
// of the group it opens, nothing of the others.
struct TOptionValues {
    TShareEventState State = TShareEventState::None;
    std::string DateGranted, DateExercised;
    // Zero unless the source event supplies a figure. UnapprovedValues relies on this: for a
    // cancellation it leaves number, price and market value untouched, and AddOptionEvent does not
    // write them for that state.
    double Number = 0, Price = 0, PaidForOption = 0, Market = 0, Cancel = 0;
};

// Writes one option event in the common form used for savings-related, discretionary and
// unapproved options. The state picks one group; with state None the event consists of its company
// and share class alone. Elements are added in the order they are to appear, so the statements in
// a branch should not be rearranged.
void AddOptionEvent(TXMLObject& Parent, const TShareSchemeEvent& e, const TOptionValues& v) {
    TXMLObject* ev = EventHead(Parent, "ShareOptionEvent", e);
    if (v.State == TShareEventState::Grant) {
        TXMLObject* g = ev->AddChild("Granted");
        AddDate(*g, "DateOfOptionGrant", v.DateGranted);
        g->AddChildWithValue("NumberOfShares", Count(v.Number));
        AddMoney(*g, "OptionPricePerShare", v.Price);
        AddMoney(*g, "AmountPaidForOption", v.PaidForOption);
        AddMoney(*g, "MarketValue", v.Market);
    } else if (v.State == TShareEventState::Exercise) {
        TXMLObject* x = ev->AddChild("Exercised");
        AddDate(*x, "DateOfOptionGrant", v.DateGranted);
        AddDate(*x, "DateOfOptionExercise", v.DateExercised);
        x->AddChildWithValue("NumberOfShares", Count(v.Number));
        AddMoney(*x, "OptionPricePerShare", v.Price);
        AddMoney(*x, "AmountPaidForOption", v.PaidForOption);
        AddMoney(*x, "MarketValue", v.Market);
    } else if (v.State == TShareEventState::Cancellation) {
        // A cancelled option shows what was paid for it and what was received, with no share count
        // or price.
        TXMLObject* k = ev->AddChild("Cancelled");
        AddDate(*k, "DateOfOptionGrant", v.DateGranted);
        AddMoney(*k, "AmountPaidForOption", v.PaidForOption);
        AddMoney(*k, "AmountReceivedAtCancellation", v.Cancel);
    }
}

// Approved savings-related and discretionary events share their fields.
template <class E>
TOptionValues ApprovedValues(const E& e) {
    // A template, because the two event types match in their field names and not through a shared
    // base that has these fields. Everything is copied whatever the state, since AddOptionEvent
    // picks out what the state calls for.
    TOptionValues v;
    v.State = EventState(e);
    v.DateGranted = e.DateGranted;
    v.DateExercised = e.DateExercised;
    v.Number = e.NumberBought;
    v.Price = e.PricePerShare;
    v.PaidForOption = e.AmountPaidForOption;
    v.Market = e.MarketValue;
    v.Cancel = e.AmtRecvCancel;
    return v;
}

TOptionValues UnapprovedValues(const TUnapprTaxableEvent& e) {
    TOptionValues v;
    v.State = EventState(e);
    v.DateGranted = e.DateGranted;
    v.PaidForOption = e.AmountPaidForOption;
    v.Cancel = e.AmtRecvCancel;
    // An unapproved event keeps separate figures for the grant and for the exercise, and both end
    // up in the same elements. The state decides which set is used: with OptNumberGranted 1000 and
    // ExNumberBought 400, a grant files 1000 shares and an exercise files 400.
    if (v.State == TShareEventState::Grant) {
        v.Number = e.OptNumberGranted;
        v.Price = e.OptExercisePrice;
        v.Market = e.OptMarketValue;
    } else if (v.State == TShareEventState::Exercise) {
        v.DateExercised = e.ExDateExercised;
        v.Number = e.ExNumberBought;
        v.Price = e.ExPricePerShare;
        v.Market = e.ExMarketValue;
    }
    return v;
}

// Lists the events one by one, where the summary boxes name one company each. The order of the
// lists differs from that in Summarise: EMI events come after the unapproved and acquired ones
// here. One table row leads to as many TaxableEvent elements as there are declared events, each
// opened by EventHead.
void EmitTaxableEvents(TXMLObject& Parent, TCtx& c) {
    const TShareSchemes& sh = Shares(c);
    // Every event with a company or a figure the engine takes from it.
    using engine::Declared;
    for (const auto& e : sh.ApprovedTaxableEventList)
        if (Declared(*e)) AddOptionEvent(Parent, *e, ApprovedValues(*e));
    for (const auto& e : sh.DiscretionaryTaxableEventList)
        if (Declared(*e)) AddOptionEvent(Parent, *e, ApprovedValues(*e));
    for (const auto& e : sh.UnapprovedTaxableEventList)
        if (Declared(*e)) AddOptionEvent(Parent, *e, UnapprovedValues(*e));
    for (const auto& e : sh.AcquiredTaxableEventList) {
        if (!Declared(*e)) continue;
        TXMLObject* ev = EventHead(Parent, "SharesAcquiredEvent", *e);
        // The flag chooses between two forms. A post-acquisition charge has no amount paid per
        // share; an ordinary acquisition has it. The choice is made from the event's own field,
        // while the summary boxes ask the engine.
        if (e->AsPostAcquisition != 0) {
            TXMLObject* p = ev->AddChild("PostAcquisitionCharge");
            AddDate(*p, "DateSharesAcquired", e->DateAcquired);
            p->AddChildWithValue("NumberOfShares", Count(e->NumberOfShares));
            AddMoney(*p, "MarketValue", e->MarketValue);
        } else {
            TXMLObject* a = ev->AddChild("Acquired");
            AddDate(*a, "DateSharesAcquired", e->DateAcquired);
            a->AddChildWithValue("NumberOfShares", Count(e->NumberOfShares));
            AddMoney(*a, "AmountPaidPerShare", e->AmountPerShare);
            AddMoney(*a, "MarketValue", e->MarketValue);
        }
        const std::string details = LinesToText(e->Details);
        // Text of two characters or fewer is not written, so a lone carriage return and line feed
        // does not produce an element with nothing to read in it.
        if (details.size() > 2) ev->AddChildWithValue("NatureOfPostAcquisitionEvent", details);
    }
    // EMI events do not go through TOptionValues because an exercise has a disqualifying date and
    // three market values: at grant, at the disqualifying event and at exercise. In a state other
    // than exercise or cancellation, just the company and share class are written.
    for (const auto& e : sh.EnterpriseManagementIncentiveEventList) {
        if (!Declared(*e)) continue;
        const TShareEventState state = EventState(*e);
        TXMLObject* ev = EventHead(Parent, "EMIevent", *e);
        if (state == TShareEventState::Exercise) {
            TXMLObject* x = ev->AddChild("Exercised");
            AddDate(*x, "DateOfOptionGrant", e->DateOptionGranted);
            AddDate(*x, "DateOfDisqualifyingEvent", e->DateOfDisqualifyingEvent);
            x->AddChildWithValue("NumberOfShares", Count(e->NumberOfShares));
            AddMoney(*x, "OptionPricePerShare", e->ExercisePriceOptionPerShare);
            AddMoney(*x, "AmountPaidForOption", e->AmountPaidForOption);
            AddMoney(*x, "MarketValueGranted", e->MarketValueAtDateGranted);
            AddMoney(*x, "MarketValueDisqualifyingEvent", e->MarketValueAtDateOfDisqualifyingEvent);
            AddMoney(*x, "MarketValueExercised", e->MarketValueAtDateExercised);
        } else if (state == TShareEventState::Cancellation) {
            TXMLObject* k = ev->AddChild("Cancelled");
            AddDate(*k, "DateOfOptionGrant", e->DateOptionGranted);
            AddMoney(*k, "AmountPaidForOption", e->AmountPaidForOption);
            AddMoney(*k, "AmountReceivedAtCancellation", e->AmountReceivedForCancellationRelease);
        }
    }
    // These events have no state, so their figures sit directly under the event element. The test
    // is wider than the one for the summary box: a declared event with no taxable amount is still
    // listed here.
    for (const auto& e : sh.ApprovedAllEmployeeEventList) {
        if (!Declared(*e)) continue;
        TXMLObject* ev = EventHead(Parent, "ApprovedAllEmployeeSharePlanEvent", *e);
        AddDate(*ev, "DateSharesCeased", e->DateCeasedToBeSubject);
        AddMoney(*ev, "MarketValue", e->MarketValueAtDate);
        ev->AddChildWithValue("NumberOfShares", Count(e->NumberOfShares));
    }
}

// The notes are cut as they read (a company's ", " counts two characters)
// and encoded once, by the message's writer.
void EmitShareNotes(TXMLObject& Parent, TCtx& c) {
    // Needs the whole summary, not just the taxpayer's own notes, because the company names and
    // relief lines are added while the boxes are being filled.
    const TShareSummary S = Summarise(c);
    if (S.Notes.empty()) return;
    AddWrappedLines(*Parent.AddChild("AdditionalInformation"), "Line", S.Notes, c.WrapLines, c.CutTexts);
}

// Lays out the share schemes pages. An Emit row hands over to a function that creates the last
// element of the path itself, and can so leave it out or repeat it, which the summary boxes and
// the taxable events depend on.
TRows ShareSchemesTable() {
    TRows r;
    auto add = [&r](TRow row) { r.push_back(std::move(row)); };
    const std::string so = "ShareOptions";
    add(Group(so));
    add(Group(so + "/ApprovedSavingsRelatedOptions"));
    // The template argument and the path have to name the same box. A mismatch still compiles, and
    // would file one scheme's company and total under another scheme's heading.
    add(Emit(so + "/ApprovedSavingsRelatedOptions/Exercise", EmitBox<SavingsExercise>));
    add(Emit(so + "/ApprovedSavingsRelatedOptions/Cancellation", EmitBox<SavingsCancellation>));
    add(Group(so + "/ApprovedDiscretionaryOptions"));
    add(Emit(so + "/ApprovedDiscretionaryOptions/Exercise", EmitBox<DiscExercise>));
    add(Emit(so + "/ApprovedDiscretionaryOptions/Cancellation", EmitBox<DiscCancellation>));
    add(Group(so + "/EnterpriseManagementIncentives"));
    add(Emit(so + "/EnterpriseManagementIncentives/Exercise", EmitBox<EMIExercise>));
    add(Emit(so + "/EnterpriseManagementIncentives/Cancellation", EmitBox<EMICancellation>));
    add(Group(so + "/UnapprovedShareOptions"));
    add(Emit(so + "/UnapprovedShareOptions/Grant", EmitBox<UnapprGrant>));
    add(Emit(so + "/UnapprovedShareOptions/Exercise", EmitBox<UnapprExercise>));
    add(Emit(so + "/UnapprovedShareOptions/Cancellation", EmitBox<UnapprCancellation>));
    add(Emit("ApprovedAllEmployeeSharePlan", EmitBox<AllEmployee>));
    add(Group("SharesAcquired"));
    add(Emit("SharesAcquired/FromYourEmployment", EmitBox<FromYourEmployment>));
    add(Emit("SharesAcquired/AsBenefits", EmitBox<AsBenefits>));
    add(Emit("SharesAcquired/PostAcquisitionCharges", EmitBox<PostAcquisition>));
    // The three totals are Text rows so that they go through AmountText and get the same
    // 32-character limit as the box amounts.
    add(Text("SharesAcquired/TaxableAmount", [](TCtx& c) { return AmountText(c.E.TSHARESCHEMES.TaxableAmount()); }));
    add(Text("SharesAcquired/AlreadyIncluded", [](TCtx& c) { return AmountText(c.E.TSHARESCHEMES.AlreadyIncluded()); }));
    add(Text("SharesAcquired/TotalTaxableAmount",
             [](TCtx& c) { return AmountText(c.E.TSHARESCHEMES.TotalTaxableAmount()); }));
    add(Emit("TaxableEvent", EmitTaxableEvents));
    add(Money("IncomeTaxPaid", [](TCtx& c) { return c.E.TSHARESCHEMES.IncomeTaxPaid(); }));
    add(Emit("AdditionalInformation", EmitShareNotes));
    return r;
}

}  // namespace

// Counts declared jobs, in keeping with the filter in EmploymentsRows. If the two tests drifted
// apart, the pages could be called for with no Employment to put in them.
bool EmploymentsWritten(TCtx& c) { return engine::DeclaredJobs(c.Doc) > 0; }
bool ShareSchemesWritten(TCtx& c) { return c.E.NeedShareSchemePages(); }
bool MinistersWritten(TCtx& c) { return engine::Declared(Emp(c).MinistersOfReligion); }

const TRows& EmploymentsRows() {
    // Built on the first call and kept for the life of the program. It must come before rows,
    // whose initialiser uses it, and being static it lasts as long as rows does, however Each
    // holds on to it.
    static const TRows job = JobTable();
    // One Employment for each job in the list that passes the last function. That filter reads the
    // job through Job(c), so it depends on the job already being the context's current item when
    // it is called.
    static const TRows rows = {
        Each("Employment", [](TCtx& c) { return Emp(c).JobList.Count(); },
             [](TCtx& c, int i) -> const void* { return Emp(c).JobList[i]; }, job,
             [](TCtx& c) { return engine::Declared(Job(c)); }),
    };
    return rows;
}

const TRows& MinistersRows() {
    static const TRows minister = MinisterTable();
    // The group row creates the Minister element, and Include then places the minister's rows
    // under that same path, so the two names must agree.
    static const TRows rows = {Group("Minister"), Include("Minister", minister)};
    return rows;
}

const TRows& ShareSchemesRows() {
    // Safe to share between returns, because the rows hold paths and functions but no figures; the
    // figures are read from the context passed in at the time.
    static const TRows rows = ShareSchemesTable();
    return rows;
}

}  // namespace fbi::body
