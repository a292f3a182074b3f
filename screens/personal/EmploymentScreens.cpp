/*
 * Describes the five employment screens as tables of rows, each tying a named control to one
 * member of the current job, and adds the few behaviours that a table cannot state. The tables
 * reach their data through CurrentJob, so choosing another job in one selector changes what the
 * other screens read. Constructors pass the table and a job selector to the base class and then
 * add buttons or tax checks, while FormCreate connects the clicks. Controls are found by name
 * strings, so the names in the rows and in the code below must agree. AddEmploymentScreens enters
 * the screens in the catalogue under their numbers.
 */
#include "screens/personal/EmploymentScreens.h"

#include <QCheckBox>

#include "controls/Kesctrls.h"
#include "engine/driver/Brenmor.h"
#include "model/TaxDoc.h"
#include "screens/calculators/CarCalculators.h"

namespace {

// Returns a reference into the document and not a copy, so the selector and the five tables work
// on one list and share its current item.
TJobList& JobsOf(TTaxDocument& D) { return D.Income.Employment.JobList; }
// The result can be null. JobRecords tests it before taking an address from it, and the tax check
// of screen 1400 counts a null block as nothing received. New callers need the same test.
TJob* CurrentJob(TTaxDocument& D) { return JobsOf(D).Current(); }

// Names a member of the job, or a path of members when the value lies in a nested structure:
// Job<&TJob::WorkAbroad, &TWorkAbroad::ForeignEarningsDeduction> goes from the job into WorkAbroad
// and on to the amount. The path has to begin at TJob, because CurrentJob supplies the block it is
// applied to.
template <auto... M>
constexpr TFieldAccess Job = Field<M...>();

// The employer's name has no row here, because it is the key that the job selector shows and
// edits. The two check boxes are looked up by these names in FormCreate, ApplyRules and the click
// handler, so a renamed control must be renamed there too.
const TFieldRow kEmployerRows[] = {
    {.Control = "moEmpAddress", .Kind = TControlKind::Memo, .Field = Job<&TJob::JobAddress>,
     .Hint = "The employer's address, without the postcode", .Question = "Q1.5", .Label = "Address"},
    {.Control = "edEmpPostcode", .Kind = TControlKind::Edit, .Field = Job<&TJob::JobPostCode>,
     .Hint = "The employer's postcode", .Label = "Postcode", .Cut255 = true},
    {.Control = "edEmpPAYERef", .Kind = TControlKind::Edit, .Field = Job<&TJob::JobPAYERef>,
     .Hint = "The employer's PAYE reference, as on your P60 or P45", .Question = "Q1.1", .Label = "PAYE Reference",
     .Cut255 = true},
    {.Control = "ovcpfEmpDateStarted", .Kind = TControlKind::Date, .Field = Job<&TJob::JobDateStarted>,
     .Hint = "The date the job started, if after 5 April 2001", .Question = "Q1.3",
     .Label = "Date job started (if after 5 April 2001)", .Cut255 = true},
    {.Control = "ovcpfEmpDateFinished", .Kind = TControlKind::Date, .Field = Job<&TJob::JobDateFinished>,
     .Hint = "The date the job finished, if before 6 April 2002", .Question = "Q1.4",
     .Label = "Date job finished (if before 6 April 2002)", .Cut255 = true},
    {.Control = "vcbEmpDirector", .Kind = TControlKind::Check, .Field = Job<&TJob::JobDirector>,
     .Hint = "Tick if you were a company director in this job", .Question = "Q1.6",
     .Label = "Click here if you were a director of this company"},
    {.Control = "vcbEmpCloseCompany", .Kind = TControlKind::Check, .Field = Job<&TJob::JobCloseCompany>,
     .Hint = "Tick if the company was controlled by five or fewer people or by its directors", .Question = "Q1.7",
     .Label = "If a director, click if this was a close company"},
};

// One constant for the three rows that reach through TJob::WorkAbroad, so that their group
// headings cannot drift apart. Those rows stand together at the end of the table.
constexpr const char* kWorkAbroad = "WORK ABROAD";

// The tax row sets its own limits because a refund is entered as a minus figure: -250.00 lies
// within -99999999.99 to 9999999999.99. The names of the tax row and of the taxable income, tips
// and other payments rows are repeated in the tax check that the screen's constructor sets up.
const TFieldRow kIncomeRows[] = {
    {.Control = "ovcnTaxableIncome", .Kind = TControlKind::Numeric, .Field = Job<&TJob::JobGrossIncome>,
     .Hint = "Pay from this job after pension contributions and payroll giving (P60 or P45)", .Question = "Q1.8",
     .Label = "Taxable income"},
    {.Control = "ovcnTaxAlreadyDeducted", .Kind = TControlKind::Numeric, .Field = Job<&TJob::JobTaxDeducted>,
     .Hint = "Tax taken off under PAYE; a refund shows as a minus figure", .Question = "Q1.11",
     .Label = "Tax already deducted", .Lo = "-99999999.99", .Hi = "9999999999.99"},
    {.Control = "ovcnTips", .Kind = TControlKind::Numeric, .Field = Job<&TJob::JobTips>,
     .Hint = "Tips and other payments not on your P60", .Question = "Q1.9", .Label = "Tips"},
    {.Control = "ovcnAnyOtherPayments", .Kind = TControlKind::Numeric, .Field = Job<&TJob::JobOtherPayments>,
     .Hint = "Other payments from the job, such as fees or honoraria", .Question = "Q1.10",
     .Label = "Any other payments"},
    {.Control = "ovcnStudentLoanDeductions", .Kind = TControlKind::Numeric, .Field = Job<&TJob::StudentLoanDeductions>,
     .Hint = "Student loan repayments the employer took from your pay", .Question = "Q1.39",
     .Label = "Student loan deductions"},
    {.Control = "ovcnJobWorkAbrdFENotTaxable", .Kind = TControlKind::Numeric,
     .Field = Job<&TJob::WorkAbroad, &TWorkAbroad::ForeignEarningsNotTaxable>,
     .Hint = "Earnings included above that are not taxable in the UK", .Question = "Q1.31",
     .Label = "Foreign earnings included with taxable income but not taxable in the UK ", .Group = kWorkAbroad},
    {.Control = "ovcnJobWorkAbrdFEDeduction", .Kind = TControlKind::Numeric,
     .Field = Job<&TJob::WorkAbroad, &TWorkAbroad::ForeignEarningsDeduction>,
     .Hint = "The deduction for seafarers working abroad", .Question = "Q1.37",
     .Label = "Foreign Earnings Deduction for seafarers", .Group = kWorkAbroad},
    {.Control = "ovcnJobWorkAbrdFETaxNotClaimed", .Kind = TControlKind::Numeric,
     .Field = Job<&TJob::WorkAbroad, &TWorkAbroad::ForeignTaxCreditNotClaimed>,
     .Hint = "Foreign tax paid on which you are not claiming credit relief", .Question = "Q1.38",
     .Label = "Foreign tax for which tax credit relief not claimed", .Group = kWorkAbroad},
};

// Supplies the first two steps of the path, from the job to its fringe benefits and on to
// OtherFringeBenefit, so that a row names only the last member.
template <auto M>
constexpr TFieldAccess Other = Field<&TJob::FringeBenefits, &TFringeBenefits::OtherFringeBenefit, M>();

// The two car figures lie directly in TFringeBenefits, one level higher than the other benefits,
// so their rows spell out the path with Job instead of using Other. Their control names are also
// passed to the car calculator.
const TFieldRow kBenefitRows[] = {
    {.Control = "ovcnAssetsTransferred", .Kind = TControlKind::Numeric, .Field = Other<&TOtherFringeBenefits::AssetsTransferred>,
     .Hint = "Assets given to you and bills your employer paid for you (P11D)", .Question = "Q1.12",
     .Label = "Assets transferred to you/payments made for you"},
    {.Control = "ovcnVouchers", .Kind = TControlKind::Numeric, .Field = Other<&TOtherFringeBenefits::Vouchers>,
     .Hint = "Vouchers and credit cards provided by the employer (P11D)", .Question = "Q1.13",
     .Label = "Vouchers/credit cards"},
    {.Control = "ovcnLivingAccommodation", .Kind = TControlKind::Numeric,
     .Field = Other<&TOtherFringeBenefits::LivingAccommodation>, .Hint = "Living accommodation provided (P11D)",
     .Question = "Q1.14", .Label = "Living accommodation"},
    {.Control = "ovcnInterestFreeLoans", .Kind = TControlKind::Numeric,
     .Field = Other<&TOtherFringeBenefits::InterestFreeLoans>, .Hint = "The benefit of cheap or interest-free loans (P11D)",
     .Question = "Q1.19", .Label = "Interest free and low interest loans"},
    {.Control = "ovcnVans", .Kind = TControlKind::Numeric, .Field = Other<&TOtherFringeBenefits::Vans>,
     .Hint = "Private use of a company van (P11D)", .Question = "Q1.18", .Label = "Vans"},
    {.Control = "ovcnPrivateMedical", .Kind = TControlKind::Numeric, .Field = Other<&TOtherFringeBenefits::PrivateInsurance>,
     .Hint = "Private medical or dental insurance paid by the employer (P11D)", .Question = "Q1.21",
     .Label = "Private medical or dental insurance"},
    {.Control = "ovcnOtherBenefits", .Kind = TControlKind::Numeric, .Field = Other<&TOtherFringeBenefits::OtherBenefits>,
     .Hint = "Any other benefit on your P11D", .Question = "Q1.22", .Label = "Other benefits"},
    {.Control = "ovcnCarBenefit", .Kind = TControlKind::Numeric, .Field = Job<&TJob::FringeBenefits, &TFringeBenefits::JobCarBenefit>,
     .Hint = "The car benefit on your P11D", .Question = "Q1.16", .Label = "Car benefit figure on P11D"},
    {.Control = "ovcnCarFuelBenefit", .Kind = TControlKind::Numeric,
     .Field = Job<&TJob::FringeBenefits, &TFringeBenefits::JobCarFuelBenefit>,
     .Hint = "The car fuel benefit on your P11D", .Question = "Q1.17", .Label = "Car fuel benefit figure on P11D"},
};

// Supplies the step from the job to its expenses: Exp<&TExpenses::TRPhoneExpenses> stands for
// Field<&TJob::Expenses, &TExpenses::TRPhoneExpenses>.
template <auto M>
constexpr TFieldAccess Exp = Field<&TJob::Expenses, M>();

// The amounts come in pairs, a TR row for relief followed by a TA row marked Beside, which fill
// the two columns headed in the table's definition. A Beside row belongs to the row just before
// it, so a pair must be moved together and nothing put between its halves. Most TA rows have no
// label because the TR label serves both. The expense allowances row has its own, since its
// neighbour, fixed deductions, is a different item. The home-to-work check box at the end has no
// partner.
const TFieldRow kExpenseRows[] = {
    {.Control = "ovcnTRUseOfOwnCarForWork", .Kind = TControlKind::Numeric, .Field = Exp<&TExpenses::TRUseOfOwnCarForWork>,
     .Hint = "Relief claimed for business use of your own vehicle", .Question = "Q1.32",
     .Label = "Use of own vehicle/mileage allowance"},
    {.Control = "ovcnTAUseOfOwnCarForWork", .Kind = TControlKind::Numeric, .Field = Exp<&TExpenses::TAUseOfOwnCarForWork>,
     .Hint = "Taxable mileage allowance received", .Question = "Q1.15", .Beside = true},
    {.Control = "ovcnTROtherTravelExpenses", .Kind = TControlKind::Numeric, .Field = Exp<&TExpenses::TROtherTravelExpenses>,
     .Hint = "Relief claimed for other business travel", .Question = "Q1.32", .Label = "Other travel expenses"},
    {.Control = "ovcnTAOtherTravelExpenses", .Kind = TControlKind::Numeric, .Field = Exp<&TExpenses::TAOtherTravelExpenses>,
     .Hint = "Taxable travel expenses paid to you", .Question = "Q1.23", .Beside = true},
    {.Control = "ovcnTRHotelExpenses", .Kind = TControlKind::Numeric, .Field = Exp<&TExpenses::TRHotelExpenses>,
     .Hint = "Relief claimed for hotels and meals on business", .Question = "Q1.32", .Label = "Hotel and meal expenses"},
    {.Control = "ovcnTAHotelExpenses", .Kind = TControlKind::Numeric, .Field = Exp<&TExpenses::TAHotelExpenses>,
     .Hint = "Taxable hotel and meal expenses paid to you", .Question = "Q1.23", .Beside = true},
    {.Control = "ovcnTRPhoneExpenses", .Kind = TControlKind::Numeric, .Field = Exp<&TExpenses::TRPhoneExpenses>,
     .Hint = "Relief claimed for business telephone calls", .Question = "Q1.35", .Label = "Phone expenses"},
    {.Control = "ovcnTAPhoneExpenses", .Kind = TControlKind::Numeric, .Field = Exp<&TExpenses::TAPhoneExpenses>,
     .Hint = "Taxable telephone expenses paid to you", .Question = "Q1.23", .Beside = true},
    {.Control = "ovcnTROtherExpenses", .Kind = TControlKind::Numeric, .Field = Exp<&TExpenses::TROtherExpenses>,
     .Hint = "Relief claimed for other expenses of the job", .Question = "Q1.35", .Label = "Other expenses"},
    {.Control = "ovcnTAOtherExpenses", .Kind = TControlKind::Numeric, .Field = Exp<&TExpenses::TAOtherExpenses>,
     .Hint = "Other taxable expenses paid to you", .Question = "Q1.23", .Beside = true},
    {.Control = "ovcnTRProfessionalFees", .Kind = TControlKind::Numeric, .Field = Exp<&TExpenses::TRProfessionalFees>,
     .Hint = "Relief claimed for approved professional fees and subscriptions", .Question = "Q1.34",
     .Label = "Professional fees and subscriptions"},
    {.Control = "ovcnTAProfessionalFees", .Kind = TControlKind::Numeric, .Field = Exp<&TExpenses::TAProfessionalFees>,
     .Hint = "Professional fees and subscriptions paid for you", .Question = "Q1.23", .Beside = true},
    {.Control = "ovcnTRFixedDeductions", .Kind = TControlKind::Numeric, .Field = Exp<&TExpenses::TRFixedDeductions>,
     .Hint = "Flat-rate deductions agreed for your trade", .Question = "Q1.33", .Label = "Fixed deductions for expenses"},
    {.Control = "ovcnTAExpenseAllowances", .Kind = TControlKind::Numeric, .Field = Exp<&TExpenses::TAExpenseAllowances>,
     .Hint = "Expense allowances paid to you", .Question = "Q1.23", .Label = "Expense allowances", .Beside = true},
    {.Control = "vcbJobExpHomeToWorkIncluded", .Kind = TControlKind::Check, .Field = Exp<&TExpenses::HomeToWorkIncluded>,
     .Hint = "Tick if the travel and subsistence figures include journeys from home to your usual workplace",
     .Label = "Travel and subsistence expenses include travelling from home to a permanent workplace"},
};

// The two headings split the lump sums into what was received and the parts of it that are exempt.
// The second group's amounts are already contained in the first, so adding both groups would count
// them twice.
constexpr const char* kFullAmounts = "FULL AMOUNTS RECEIVED (include tax free amounts)";
constexpr const char* kAllowable = "TAX ALLOWABLE AMOUNTS INCLUDED ABOVE";

// Supplies the step from the job to its lump sums, as Exp does for the expenses.
template <auto M>
constexpr TFieldAccess Lump = Field<&TJob::LumpSum, M>();

// The tax deducted stands under the full amounts but is not itself a receipt. The screen's tax
// check therefore names it as the tax and takes the other three rows of that group as the income.
const TFieldRow kLumpSumRows[] = {
    {.Control = "ovcnTermsOfEmployment", .Kind = TControlKind::Numeric, .Field = Lump<&TLumpSums::TermsOfEmployment>,
     .Hint = "Lump sums you were entitled to under your contract", .Question = "Q1.27",
     .Label = "Received under terms of employment", .Group = kFullAmounts},
    {.Control = "ovcnFromNonApprovedRetirementScheme", .Kind = TControlKind::Numeric,
     .Field = Lump<&TLumpSums::NonApprovedRetirementScheme>, .Hint = "Lump sums from an unapproved retirement scheme",
     .Label = "From unapproved retirement scheme", .Group = kFullAmounts},
    {.Control = "ovcnOtherLumpSumPayments", .Kind = TControlKind::Numeric, .Field = Lump<&TLumpSums::OtherIncRedundancy>,
     .Hint = "Redundancy and other payments on leaving", .Label = "Other payments (including redundancy)",
     .Group = kFullAmounts},
    {.Control = "ovcnLumpSumsTaxDeducted", .Kind = TControlKind::Numeric, .Field = Lump<&TLumpSums::TaxDeducted>,
     .Hint = "Tax taken off the lump sums, if not entered elsewhere", .Question = "Q1.30",
     .Label = "Tax deducted (if not entered elsewhere)", .Group = kFullAmounts},
    {.Control = "ovcnDisability", .Kind = TControlKind::Numeric, .Field = Lump<&TLumpSums::PaymentsOnDisability>,
     .Hint = "Payments on account of injury or disability, included above", .Question = "Q1.25",
     .Label = "Disability payments", .Group = kAllowable},
    {.Control = "ovcnFullForeign", .Kind = TControlKind::Numeric, .Field = Lump<&TLumpSums::FullForeignExemption>,
     .Hint = "Amounts fully exempt for foreign service, included above", .Question = "Q1.25",
     .Label = "Full foreign service exemption", .Group = kAllowable},
    {.Control = "ovcnPartialForeign", .Kind = TControlKind::Numeric, .Field = Lump<&TLumpSums::PartialForeignExemption>,
     .Hint = "Amounts partly exempt for foreign service, included above", .Question = "Q1.25",
     .Label = "Partial foreign service exemption", .Group = kAllowable},
    {.Control = "ovcnRetirementDeath", .Kind = TControlKind::Numeric, .Field = Lump<&TLumpSums::RetirementDeath>,
     .Hint = "Lump sums on retirement or death, included above", .Question = "Q1.26",
     .Label = "Retirement/death lump sums", .Group = kAllowable},
    {.Control = "ovcnExemptionPortion", .Kind = TControlKind::Numeric, .Field = Lump<&TLumpSums::ExemptionPortion>,
     .Hint = "The part of the first £30,000 you claim as exempt", .Question = "Q1.24",
     .Label = "£30,000 exemption claimed", .Group = kAllowable},
};

}  // namespace

// The tables are defined after their row arrays on purpose: within one source file, objects
// initialised at run time are set up in the order they are written, so the rows are ready when a
// table is built from them.
const TFieldTable TfEmployerDetails::Table(CurrentJob, kEmployerRows);
const TFieldTable TfEmployerIncomeAndTaxPaid::Table(CurrentJob, kIncomeRows);
const TFieldTable TfEmpFringeBenefits::Table(CurrentJob, kBenefitRows);
// The two texts head the columns of the paired rows: relief for the TR amounts on the left,
// taxable for the TA amounts marked Beside.
const TFieldTable TfEmpExpenses::Table(CurrentJob, kExpenseRows, "Tax relief claimed", "Taxable amount");
const TFieldTable TfEmpLumpSums::Table(CurrentJob, kLumpSumRows);

// The lambdas keep the document pointer and look up the list or the current job each time they are
// called, so they follow a change of job. The document must outlive the record list returned here.
TRecordList JobRecords(TTaxDocument* Doc) {
    return RecordListOf([Doc] { return &JobsOf(*Doc); }, &TJob::JobEmployer, 255, [Doc]() -> TStringList* {
        TJob* job = CurrentJob(*Doc);
        // Each job has its own additional information. With no current job there is none to offer,
        // and null says so; taking the member's address through a null job would be undefined.
        return job ? &job->JobAddInfo : nullptr;
    });
}

// ---- the job selector

namespace {
// Builds the selector's description for one screen. Only the control's name and the right to
// rename vary; the record list, the wording and the deletion warning are the same for each job
// screen. The values are given by position, so their order must follow the members of
// TRecordScreenInfo.
TRecordScreenInfo JobSelector(const char* Name, bool Editable) {
    return {JobRecords, Name, "Employer", Editable, "employer", "name",
            "This will delete all information for this job - are you sure you want to delete it?"};
}
}  // namespace

// The table is taken by reference and comes from the derived class's static member, which exists
// for the whole run of the program and so outlasts any screen.
TfJobScreen::TfJobScreen(IDocumentHost& Host, QWidget* Panel, const TFieldTable& Table, const char* SelectorName,
                         bool Editable)
    : TfRecordScreen(Host, Panel, Table, JobSelector(SelectorName, Editable)) {}

// ---- 1300

TfEmployerDetails::TfEmployerDetails(IDocumentHost& Host, QWidget* Panel)
    : TfJobScreen(Host, Panel, Table, "cbEmployer", true) {
    // Must come before the searches below, which find the buttons by the names given here. Each
    // hint holds two texts parted by a bar.
    AddRecordButtons("vrAddEmployer", "vrDeleteEmployer", "vrAddInfo", "Add an employer|Add another job",
                     "Delete this employer|Delete this job and all its details",
                     "Additional information|Q1.40  Additional information about this job");
    // findChild gives null when no child has both this name and this type, so the three names must
    // match those passed to AddRecordButtons letter for letter.
    vrAddEmployer = findChild<TKesButton*>("vrAddEmployer");
    vrDeleteEmployer = findChild<TKesButton*>("vrDeleteEmployer");
    vrAddInfo = findChild<TKesButton*>("vrAddInfo");
}

void TfEmployerDetails::FormCreate() {
    TfJobScreen::FormCreate();
    // Qt sends clicked when the user works the box, not when code calls setChecked. Filling the
    // screen from a job therefore does not run the handler, which would otherwise clear the
    // close-company box and report a change that nobody made.
    connect(Fields.Get<QCheckBox>("vcbEmpDirector"), &QAbstractButton::clicked, this,
            &TfEmployerDetails::vcbEmpDirectorClick);
}

void TfEmployerDetails::ApplyRules() {
    // Only opens or closes the box and leaves its tick alone, so the rule can be run again at any
    // time without altering the job's data. Emptying the box is left to the click handler.
    Fields.SetEnabled("vcbEmpCloseCompany", Fields.Get<QCheckBox>("vcbEmpDirector")->isChecked(), PurpleColor());
}

void TfEmployerDetails::vcbEmpDirectorClick() {
    // The director box already has its new state when clicked arrives, so the rule reads the
    // user's choice. Unticking it closes the close-company box here, and the next step then
    // empties it.
    ApplyRules();
    // A close-company tick means nothing for someone who is not a director. Once cleared it is
    // gone: ticking director again opens the box but does not bring the old tick back.
    if (!Fields.Get<QCheckBox>("vcbEmpDirector")->isChecked()) Fields.ClearControl("vcbEmpCloseCompany");
    // Comes last so that the change is reported once, with both boxes in their final state.
    DoChange();
}

// ---- 1400 to 1700

// Tax under PAYE may be more than the pay beside it (it collects the tax on
// benefits and on earlier pay too): only a tax with nothing at all beside it,
// on this screen or on the job's other screens, is told.
TfEmployerIncomeAndTaxPaid::TfEmployerIncomeAndTaxPaid(IDocumentHost& Host, QWidget* Panel)
    : TfJobScreen(Host, Panel, Table, "cbEmployer", true) {
    // The three pay amounts on this screen are the income set against the tax. Elsewhere adds what
    // the job's other screens hold, so that a job with benefits or lump sums but no pay is not
    // told about its tax.
    WatchTaxTaken({.Tax = {"ovcnTaxAlreadyDeducted"},
                   .Gross = {"ovcnTaxableIncome", "ovcnTips", "ovcnAnyOtherPayments"},
                   .Income = "pay, benefits or lump sums",
                   .MayExceed = true,
                   .Elsewhere = [](engine::TBrenmor& E, void* Block) {
                       // Without a job there is nothing elsewhere, and the cast below must not be
                       // dereferenced.
                       if (!Block) return 0.0;
                       // The block arrives as an untyped pointer. The cast is right only because
                       // this screen's table takes its block from CurrentJob, which returns a TJob
                       // pointer.
                       const TJob& j = *static_cast<TJob*>(Block);
                       // Takes the pay away from the total receipts, since pay is already counted
                       // through the Gross controls. With receipts of 12,000 and pay of 10,000 the
                       // result is 2,000.
                       return rtl::ExactSum({E.TAJOB.TotalReceipts(j), -E.TAJOB.TotalPay(j)});
                   }});
}

TfEmpFringeBenefits::TfEmpFringeBenefits(IDocumentHost& Host, QWidget* Panel)
    : TfJobScreen(Host, Panel, Table, "cbJobOfbsEmployer", false) {
    // The button is placed by the fuel benefit's row, although the calculator deals with both car
    // figures. It is kept in a member because FormCreate styles and connects it later.
    vrMCCarBenefit = AddCalculatorButton("vrMCCarBenefit", "ovcnCarFuelBenefit",
                                         "Click here to work out the car and car fuel benefits of your company cars",
                                         false);
}

void TfEmpFringeBenefits::FormCreate() {
    TfJobScreen::FormCreate();
    StyleCalculatorButton(vrMCCarBenefit);
    // Both control names go to the calculator, so one run can serve the car benefit and the fuel
    // benefit. Passing the screen as the context object ends the connection when the screen is
    // destroyed, so the captured pointer is not used after that.
    connect(vrMCCarBenefit, &QAbstractButton::clicked, this,
            [this] { RunCarCalculator(*this, CompanyCarsInfo(), "ovcnCarBenefit", "ovcnCarFuelBenefit"); });
}

TfEmpExpenses::TfEmpExpenses(IDocumentHost& Host, QWidget* Panel)
    : TfJobScreen(Host, Panel, Table, "vcbJobExpEmployer", false) {}

TfEmpLumpSums::TfEmpLumpSums(IDocumentHost& Host, QWidget* Panel)
    : TfJobScreen(Host, Panel, Table, "vcbJobLumpSumsEmployer", false) {
    // Unlike the check on screen 1400, this one does not set MayExceed and looks nowhere else: the
    // tax is measured against the three lump sums on this screen alone. The exempt amounts are
    // left out because they are parts of those sums.
    WatchTaxTaken({.Tax = {"ovcnLumpSumsTaxDeducted"},
                   .Gross = {"ovcnTermsOfEmployment", "ovcnFromNonApprovedRetirementScheme", "ovcnOtherLumpSumPayments"},
                   .Income = "lump sums"});
}

// Appends the screens in rising order of number and leaves what the list already holds in place.
// The table named in each entry is the same static object that the screen's constructor uses, so a
// screen and its catalogue entry cannot differ.
void AddEmploymentScreens(std::vector<TTableScreenInfo>& Screens) {
    Screens.push_back(TableScreenInfo<TfEmployerDetails>(1300, "TfEmployerDetails", TfEmployerDetails::Table));
    Screens.push_back(TableScreenInfo<TfEmployerIncomeAndTaxPaid>(1400, "TfEmployerIncomeAndTaxPaid",
                                                                  TfEmployerIncomeAndTaxPaid::Table));
    Screens.push_back(TableScreenInfo<TfEmpFringeBenefits>(1500, "TfEmpFringeBenefits", TfEmpFringeBenefits::Table));
    Screens.push_back(TableScreenInfo<TfEmpExpenses>(1600, "TfEmpExpenses", TfEmpExpenses::Table));
    Screens.push_back(TableScreenInfo<TfEmpLumpSums>(1700, "TfEmpLumpSums", TfEmpLumpSums::Table));
}
