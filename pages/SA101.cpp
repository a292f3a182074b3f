/*
 * Fills the boxes of two employment forms: one repeated for each job and one for a minister of
 * religion. The job form gets its list of items from the document's jobs, and its fills read
 * whichever job Job() finds for the item now shown, passing that job to the engine for the figures
 * it works out. The minister's form has a single record in the document and so needs no selection.
 * In both, FillPage clears the boxes first and then runs the fill for page 1 or 2, where long runs
 * of amounts are placed by their order in an array.
 */
#include "pages/SA101.h"

#include <algorithm>

#include "engine/driver/Brenmor.h"
#include "model/TaxDoc.h"

using namespace pagefmt;

namespace {

// Both forms print the name through this helper, so they show it in the same order.
std::string TaxpayerName(const TPersonalDetails& P) { return P.Title + " " + P.FirstNames + " " + P.SurName; }

}  // namespace

// ------------------------------------------------------------------- SA101

TSA101Pages::TSA101Pages(TTaxDocument& Document, engine::TBrenmor& Engine) : TItemPages(Document, Engine) {
    FormName = "SA101";
    PageCount = 2;
    // Each job's pages print without a copy number.
    NumberItemCopies = false;
    // The positions used by ShownItem, ItemName and MoveList all refer to this same JobList, not
    // to a separate list of pages.
    SetItems(DeclaredOf(Document.Income.Employment.JobList));
}

// The shown position is checked against the list at every call, so an outdated one falls back to
// index 0: with position 2 and only two jobs left, the first job is returned. The result refers to
// the job inside the document's list and should not be kept once that list may change.
const TJob& TSA101Pages::Job() const {
    const TJobList& jobs = Document.Income.Employment.JobList;
    // The list is never empty; a job removed while the pages are open
    // leaves the first one shown.
    return *jobs[ShownItem() >= 0 && ShownItem() < jobs.Count() ? ShownItem() : 0];
}

// Unlike Job, this does not check the index, so the caller must pass a position that exists in the
// list.
std::string TSA101Pages::ItemName(int ListIndex) const {
    return Document.Income.Employment.JobList[ListIndex]->JobEmployer;
}

// This changes the current job in the document itself. The fills do not read CurrentIndex; they go
// by ShownItem through Job.
void TSA101Pages::MoveList(int ListIndex) { Document.Income.Employment.JobList.CurrentIndex = ListIndex; }

void TSA101Pages::FillPage(int Number, TPageValues& V) {
    V.Clear();
    // Any number other than 1 or 2 leaves the page empty.
    if (Number == 1) FillPage1(V);
    if (Number == 2) FillPage2(V);
}

void TSA101Pages::FillPage1(TPageValues& V) {
    engine::TBrenmor& E = Engine;
    const TJob& j = Job();
    const TOtherFringeBenefits& other = j.FringeBenefits.OtherFringeBenefit;
    V.SetBoxText(0, j.JobPAYERef);
    V.SetBoxText(1, j.JobEmployer);
    V.SetBoxText(2, Date(j.JobDateStarted));
    V.SetBoxText(3, Date(j.JobDateFinished));
    V.SetBoxText(4, Lines(j.JobAddress));
    V.SetBoxText(5, j.JobPostCode);
    V.SetBoxText(6, Tick(j.JobDirector == 1));
    V.SetBoxText(7, Tick(j.JobCloseCompany == 1));
    V.SetBoxText(8, M0(E.TAJOB.GrossPay(j)));
    V.SetBoxText(9, MB(E.TAJOB.Tips(j)));
    V.SetBoxText(10, MB(E.TAJOB.OtherPayments(j)));
    V.SetBoxText(11, M0(j.JobTaxDeducted));
    V.SetBoxText(12, MB(other.AssetsTransferred));
    V.SetBoxText(13, MB(other.Vans));
    V.SetBoxText(14, MB(other.Vouchers));
    V.SetBoxText(15, MB(other.InterestFreeLoans));
    V.SetBoxText(16, MB(other.LivingAccommodation));
    // The own-car figure comes from the job's expenses although its neighbours come from the
    // fringe benefits, because the calls follow the box order and not the layout of the model.
    V.SetBoxText(17, MB(j.Expenses.TAUseOfOwnCarForWork));
    V.SetBoxText(18, MB(other.PrivateInsurance));
    V.SetBoxText(19, MB(j.FringeBenefits.JobCarBenefit));
    V.SetBoxText(20, MB(other.OtherBenefits));
    V.SetBoxText(21, MB(j.FringeBenefits.JobCarFuelBenefit));
    V.SetBoxText(22, MB(E.TExpenses.ExpensePaymentsReceived(j)));
    V.SetBoxText(23, TaxpayerName(Document.PersonalDetails));
    V.SetBoxText(24, TaxpayerReference());
}

void TSA101Pages::FillPage2(TPageValues& V) {
    engine::TBrenmor& E = Engine;
    const TJob& j = Job();
    // The twelve amounts fill boxes 0 to 11 in list order, and the fixed box numbers continue at
    // 12. An added entry would share box 12 with the tick below, so the later numbers would have
    // to move too.
    const double amounts[] = {
        E.Tlumpsum.ExemptionUsed(j),
        E.Tlumpsum.ForeignServiceAndDisabilityRelief(j),
        j.LumpSum.RetirementDeath,
        E.Tlumpsum.TermsOfEmploymentLumpSums(j),
        E.Tlumpsum.TaxableRetirementLumpSums(j),
        E.Tlumpsum.TaxableRedundancyPayments(j),
        j.LumpSum.TaxDeducted,
        E.Twrkabrd.ForeignEarningsNotTaxable(j),
        E.TExpenses.TravelAndSubsistenceCosts(j),
        j.Expenses.TRFixedDeductions,
        j.Expenses.TRProfessionalFees,
        E.TExpenses.OtherExpensesClaimed(j),
    };
    int box = 0;
    for (double a : amounts) V.SetBoxText(box++, MB(a));
    V.SetBoxText(12, Tick(j.Expenses.HomeToWorkIncluded == 1));
    V.SetBoxText(13, MB(E.Twrkabrd.ForeignEarningsDeduction(j)));
    V.SetBoxText(14, MB(E.Twrkabrd.ForeignTaxNotClaimed(j)));
    V.SetBoxText(15, MB(j.StudentLoanDeductions));
    V.SetBoxText(16, Lines(j.JobAddInfo));
}

// ------------------------------------------------------------------ SA101M

TSA101MPages::TSA101MPages(TTaxDocument& Document, engine::TBrenmor& Engine) : TReturnPages(Document, Engine) {
    // This form derives from TReturnPages directly and not from TItemPages, since there is one
    // minister's record and nothing to choose between.
    FormName = "SA101M";
    PageCount = 2;
}

void TSA101MPages::FillPage(int Number, TPageValues& V) {
    V.Clear();
    if (Number == 1) FillPage1(V);
    if (Number == 2) FillPage2(V);
}

void TSA101MPages::FillPage1(TPageValues& V) {
    engine::TBrenmor& E = Engine;
    const TMORIncome& income = Document.Income.Employment.MinistersOfReligion.MORIncome;
    V.SetBoxText(0, income.NatureOfAppointment);
    V.SetBoxText(1, income.NameOfChurch);
    // These 23 amounts fill boxes 2 to 24, following the two texts above, and the name comes next
    // in box 25. Where an income has its own tax figure, the tax stands before the income, so
    // SalaryOrStipendTax is box 2 and SalaryOrStipend box 3.
    const double amounts[] = {
        E.TMOR.SalaryOrStipendTax(),
        E.TMOR.SalaryOrStipend(),
        E.TMOR.Fees(),
        E.TMOR.Offerings(),
        E.TMOR.GiftsAndGrantsTax(),
        E.TMOR.GiftsAndGrants(),
        E.TMOR.PersonalAndVicarageExpenses(),
        E.TMOR.LivingAccommodationEtc(),
        E.TMOR.RoundSumExpensesTax(),
        E.TMOR.RoundSumExpenses(),
        E.TMOR.MileageAllowance(),
        E.TMOR.OtherIncomeFromPostTax(),
        E.TMOR.OtherIncomeFromPost(),
        E.TMOR.TotalTaxPaidOnIncome(),
        E.TMOR.TotalIncomeFromPost(),
        E.TMORBEN.CarProvidedForYou(),
        E.TMORBEN.FuelForCar(),
        E.TMORBEN.VicarageServicesAndBenefits(),
        E.TMORBEN.InterestFreeAndLowInterestLoans(),
        E.TMORBEN.OtherBenefits(),
        E.TMOREXP.ExpensesPaymentsReceived(),
        E.TMOR.TaxableBenefits(),
        E.TMOR.TaxableIncomeBenefits(),
    };
    int box = 2;
    for (double a : amounts) V.SetBoxText(box++, MB(a));
    V.SetBoxText(25, TaxpayerName(Document.PersonalDetails));
    // The ministers' page names the tax reference alone, without the
    // fall-backs of the other pages.
    V.SetBoxText(26, Document.PersonalDetails.TaxReference);
}

void TSA101MPages::FillPage2(TPageValues& V) {
    engine::TBrenmor& E = Engine;
    const TMinistersOfReligion& m = Document.Income.Employment.MinistersOfReligion;
    // The 29 amounts fill boxes 0 to 28, and the additional information follows in box 29. Here an
    // entry's position in the list, counted from 0, is its box number: TaxDeducted of the lump
    // sums is at position 22 and lands in box 22.
    const double amounts[] = {
        E.TMOREXP.Rent(),
        E.TMOREXP.MaintenanceOfVicarage(),
        E.TMOREXP.TravellingCapitalAllowances(),
        E.TMOREXP.Books(),
        E.TMOREXP.StationeryPostageAndTelephone(),
        E.TMOREXP.RobesAndExpenses(),
        E.TMOREXP.Secretarial(),
        E.TMOREXP.ServiceBenefitCap(),
        E.TMOREXP.OtherExpenses(),
        E.TMOREXP.TotalExpensesPaidOut(),
        E.TMOR.TaxableIncomeLessExpenses(),
        E.TMOR.ChaplaincyIncomeTax(),
        E.TMOR.ChaplaincyIncome(),
        E.TMOR.AnyOtherIncomeTax(),
        E.TMOR.AnyOtherIncome(),
        E.TMOR.ClergyPensionTax(),
        E.TMOR.ClergyPension(),
        E.TMOR.TotalTaxOnOtherIncome(),
        E.TMOR.TotalOtherIncome(),
        E.TMORLUMP.TermsOfEmployment(),
        E.TMORLUMP.RetirementSchemeTaxable(),
        E.TMORLUMP.RedundancyTaxable(),
        m.MORLumpSums.TaxDeducted,
        E.TMOR.LumpSumsTotal(),
        E.TMOR.ForeignEarnings(),
        E.TMOR.ForeignTaxNotClaimed(),
        E.TMOR.TotalUKTaxPaid(),
        E.TMOR.TotalTaxableIncome(),
        m.MORIncome.StudentLoanDeductions,
    };
    int box = 0;
    for (double a : amounts) V.SetBoxText(box++, MB(a));
    V.SetBoxText(29, Lines(m.MORIncome.AdditionalInformation));
}
