/*
 * Puts three data entry screens for a minister of religion on top of one part of the tax document:
 * income, expenses and lump sums. Each screen is mostly data: an array of rows ties a named
 * control to a record member, and a field table joins that array to a function that finds the
 * record. The screen classes hand their table to the base class and add only what a table cannot
 * express, namely checks of tax against income, a notes button and a box that depends on a tick.
 * Controls are found by the name strings in the rows, so a name changed in a row must also be
 * changed in the constructors and handlers that use it. AddMinisterScreens at the end makes the
 * three screens known to the caller's list.
 */
#include "screens/personal/MinisterScreens.h"

#include <QCheckBox>

#include "controls/Kesctrls.h"
#include "controls/Theme.h"
#include "model/TaxDoc.h"
#include "screens/framework/DlgAddInfo.h"

namespace {

// Returns a reference into the document and not a copy, so a handler that assigns through it
// changes the document itself. The three tables and the income handlers all reach their records
// through here.
TMinistersOfReligion& MinisterOf(TTaxDocument& D) { return D.Income.Employment.MinistersOfReligion; }

// Makes one compile-time accessor for each member pointer M. The template does not check which
// struct M belongs to, so the rows that use it must name members of the record that their table's
// function returns.
template <auto M>
constexpr TFieldAccess Inc = Field<M>();

// Rows under this heading run from the nature of the appointment to student loan deductions. An
// amount comes first and its tax follows with Beside set and no label of its own, although the
// question numbers run the other way: salary is Q1M.2 and its tax Q1M.1. The salary tax is the one
// income row with its own Lo and Hi, from -9999999.99 to 9999999.99, because a refund is entered
// there as a minus figure.
constexpr const char* kMainPost = "YOUR MAIN POST";
// The three incomes here are again pairs of an amount and its tax, so each also appears in the
// list of checked pairs in the TfMORIncome constructor. A new pair added to the rows needs a line
// there too, or its tax goes unchecked.
constexpr const char* kOtherIncome = "OTHER INCOME AS A MINISTER";
// The two rows here are not a pair: one holds earnings and the other foreign tax, each with its
// own label and neither with Beside set. Go by the label for the first, since
// ForeignEarningsTaxableAmount takes the earnings that are not taxable in the UK.
constexpr const char* kForeign = "FOREIGN EARNINGS";

// Rows of an amount and the UK tax paid on it.
const TFieldRow kIncomeRows[] = {
    {.Control = "edNatureOfAppointment", .Kind = TControlKind::Edit, .Field = Inc<&TMORIncome::NatureOfAppointment>,
     .Hint = "Your appointment, for example vicar or curate", .Label = "Nature of appointment", .Group = kMainPost},
    {.Control = "edNameOfChurch", .Kind = TControlKind::Edit, .Field = Inc<&TMORIncome::NameOfChurch>,
     .Hint = "The church or body that pays you", .Label = "Name of church", .Group = kMainPost},
    {.Control = "cbPaidAtRateOfXPerYear", .Kind = TControlKind::Check, .Field = Inc<&TMORIncome::PaidAtRateOfXPerYear>,
     .Hint = "Tick if your earnings and benefits were at a rate of £8,500 a year or more",
     .Label = "Paid at a rate of £8,500+ a year?", .Group = kMainPost},
    {.Control = "ovcnSalaryStipendAmount", .Kind = TControlKind::Numeric, .Field = Inc<&TMORIncome::SalaryStipendAmount>,
     .Hint = "Salary or stipend before tax", .Question = "Q1M.2", .Label = "Salary or stipend", .Group = kMainPost},
    {.Control = "ovcnSalaryStipendTaxPaid", .Kind = TControlKind::Numeric, .Field = Inc<&TMORIncome::SalaryStipendTaxPaid>,
     .Hint = "UK tax taken off the salary or stipend; a refund shows as a minus figure", .Question = "Q1M.1",
     .Group = kMainPost, .Lo = "-9999999.99", .Hi = "9999999.99", .Beside = true},
    {.Control = "ovcnFees", .Kind = TControlKind::Numeric, .Field = Inc<&TMORIncome::Fees>,
     .Hint = "Fees for weddings, funerals and other services", .Question = "Q1M.3", .Label = "Fees",
     .Group = kMainPost},
    {.Control = "ovcnOfferings", .Kind = TControlKind::Numeric, .Field = Inc<&TMORIncome::Offerings>,
     .Hint = "Easter and other offerings", .Question = "Q1M.4", .Label = "Offerings", .Group = kMainPost},
    {.Control = "ovcnGiftsAndGrantsAmount", .Kind = TControlKind::Numeric, .Field = Inc<&TMORIncome::GiftsAndGrantsAmount>,
     .Hint = "Gifts and grants received as a minister", .Question = "Q1M.6", .Label = "Gifts and grants",
     .Group = kMainPost},
    {.Control = "ovcnGiftsAndGrantsTaxPaid", .Kind = TControlKind::Numeric,
     .Field = Inc<&TMORIncome::GiftsAndGrantsTaxPaid>, .Hint = "UK tax taken off the gifts and grants",
     .Question = "Q1M.5", .Group = kMainPost, .Beside = true},
    {.Control = "ovcnExpensesPaidForYou", .Kind = TControlKind::Numeric, .Field = Inc<&TMORIncome::ExpensesPaidForYou>,
     .Hint = "Expenses your church paid for you", .Question = "Q1M.7", .Label = "Expenses paid for you",
     .Group = kMainPost},
    {.Control = "ovcnExcludedItems", .Kind = TControlKind::Numeric, .Field = Inc<&TMORIncome::ExcludedItems>,
     .Hint = "Items excluded from the expenses paid for you (only when paid at £8,500 or more a year)",
     .Label = "Excluded items", .Group = kMainPost},
    {.Control = "ovcnAccommVouchersCards", .Kind = TControlKind::Numeric, .Field = Inc<&TMORIncome::AccommVouchersCards>,
     .Hint = "Taxable living accommodation, vouchers and credit cards", .Question = "Q1M.8",
     .Label = "Living accomodation, vouchers and credit cards", .Group = kMainPost},
    {.Control = "ovcnRoundSumExpensesAmount", .Kind = TControlKind::Numeric,
     .Field = Inc<&TMORIncome::RoundSumExpensesAmount>, .Hint = "Round-sum expense and rent allowances",
     .Question = "Q1M.10", .Label = "Round-sum expenses and rent allowances", .Group = kMainPost},
    {.Control = "ovcnRoundSumExpensesTaxPaid", .Kind = TControlKind::Numeric,
     .Field = Inc<&TMORIncome::RoundSumExpensesTaxPaid>, .Hint = "UK tax taken off those allowances",
     .Question = "Q1M.9", .Group = kMainPost, .Beside = true},
    {.Control = "ovcnMileageAllowance", .Kind = TControlKind::Numeric, .Field = Inc<&TMORIncome::MileageAllowance>,
     .Hint = "Mileage allowance received", .Question = "Q1M.11", .Label = "Mileage allowance", .Group = kMainPost},
    {.Control = "ovcnOtherIncomeThisPostAmount", .Kind = TControlKind::Numeric,
     .Field = Inc<&TMORIncome::OtherIncomeThisPostAmount>, .Hint = "Any other income from this post",
     .Question = "Q1M.13", .Label = "Other income from this post", .Group = kMainPost},
    {.Control = "ovcnOtherIncomeThisPostTaxPaid", .Kind = TControlKind::Numeric,
     .Field = Inc<&TMORIncome::OtherIncomeThisPostTaxPaid>, .Hint = "UK tax taken off that income",
     .Question = "Q1M.12", .Group = kMainPost, .Beside = true},
    {.Control = "ovcnStudentLoanDeductions", .Kind = TControlKind::Numeric,
     .Field = Inc<&TMORIncome::StudentLoanDeductions>, .Hint = "Student loan repayments taken from your pay",
     .Question = "Q1M.52", .Label = "Student loan deductions", .Group = kMainPost},
    {.Control = "ovcnChaplaincyIncomeAmount", .Kind = TControlKind::Numeric,
     .Field = Inc<&TMORIncome::ChaplaincyIncomeAmount>, .Hint = "Income from chaplaincies", .Question = "Q1M.36",
     .Label = "Chaplaincy income", .Group = kOtherIncome},
    {.Control = "ovcnChaplaincyIncomeTaxPaid", .Kind = TControlKind::Numeric,
     .Field = Inc<&TMORIncome::ChaplaincyIncomeTaxPaid>, .Hint = "UK tax taken off the chaplaincy income",
     .Question = "Q1M.35", .Group = kOtherIncome, .Beside = true},
    {.Control = "ovcnOtherIncomeAmount", .Kind = TControlKind::Numeric, .Field = Inc<&TMORIncome::OtherIncomeAmount>,
     .Hint = "Any other income you received as a minister", .Question = "Q1M.38",
     .Label = "Any other income as a minister", .Group = kOtherIncome},
    {.Control = "ovcnOtherIncomeTaxPaid", .Kind = TControlKind::Numeric, .Field = Inc<&TMORIncome::OtherIncomeTaxPaid>,
     .Hint = "UK tax taken off that income", .Question = "Q1M.37", .Group = kOtherIncome, .Beside = true},
    {.Control = "ovcnClergyPensionAmount", .Kind = TControlKind::Numeric, .Field = Inc<&TMORIncome::ClergyPensionAmount>,
     .Hint = "Pension from a clergy pension scheme", .Question = "Q1M.40", .Label = "Clergy pension",
     .Group = kOtherIncome},
    {.Control = "ovcnClergyPensionTaxPaid", .Kind = TControlKind::Numeric, .Field = Inc<&TMORIncome::ClergyPensionTaxPaid>,
     .Hint = "UK tax taken off the pension", .Question = "Q1M.39", .Group = kOtherIncome, .Beside = true},
    {.Control = "ovcnForeignEarningsTaxableAmount", .Kind = TControlKind::Numeric,
     .Field = Inc<&TMORIncome::ForeignEarningsTaxableAmount>,
     .Hint = "Earnings entered above that are not taxable in the UK", .Question = "Q1M.48",
     .Label = "Foreign earnings entered above but not taxable in the UK", .Group = kForeign},
    {.Control = "ovcnForeignEarningsNotClaimingTCR", .Kind = TControlKind::Numeric,
     .Field = Inc<&TMORIncome::ForeignEarningsNotClaimingTCR>,
     .Hint = "Foreign tax paid on which you are not claiming credit relief", .Question = "Q1M.49",
     .Label = "Foreign tax for which tax credit relief not claimed", .Group = kForeign},
};

// Defined exactly as Inc is; the separate name only shows which record a row belongs to. Using the
// wrong one of these templates changes nothing, but naming a member of the wrong struct does.
template <auto M>
constexpr TFieldAccess MorExp = Field<M>();

// Here the relief claimed comes first and the allowance received stands beside it, the reverse of
// what the order of income and tax on the income screen might suggest. The eight amounts received
// all carry question Q1M.21, while each relief has its own number, so a question number does not
// identify a single row in this table; the control name does. The service benefit cap closes the
// list with no partner.
const TFieldRow kExpenseRows[] = {
    {.Control = "ovcnRentTaxRelief", .Kind = TControlKind::Numeric, .Field = MorExp<&TMORExpenses::RentTaxRelief>,
     .Hint = "Relief claimed for rent you paid", .Question = "Q1M.24", .Label = "Rent"},
    {.Control = "ovcnRentAmount", .Kind = TControlKind::Numeric, .Field = MorExp<&TMORExpenses::RentAmount>,
     .Hint = "Rent allowance received", .Question = "Q1M.21", .Beside = true},
    {.Control = "ovcnMaintenanceTaxRelief", .Kind = TControlKind::Numeric, .Field = MorExp<&TMORExpenses::MaintenanceTaxRelief>,
     .Hint = "Relief claimed for maintenance and upkeep of the vicarage or manse", .Question = "Q1M.25",
     .Label = "Maintenance etc. of vicarage/manse"},
    {.Control = "ovcnMaintenanceAmount", .Kind = TControlKind::Numeric, .Field = MorExp<&TMORExpenses::MaintenanceAmount>,
     .Hint = "Allowances received for that upkeep", .Question = "Q1M.21", .Beside = true},
    {.Control = "ovcnTravellingCapAllTaxRelief", .Kind = TControlKind::Numeric,
     .Field = MorExp<&TMORExpenses::TravellingCapAllTaxRelief>,
     .Hint = "Relief claimed for travel and capital allowances on a car", .Question = "Q1M.26",
     .Label = "Travelling and capital allowances"},
    {.Control = "ovcnTravellingCapAllAmount", .Kind = TControlKind::Numeric,
     .Field = MorExp<&TMORExpenses::TravellingCapAllAmount>, .Hint = "Travel allowances received",
     .Question = "Q1M.21", .Beside = true},
    {.Control = "ovcnBooksRelief", .Kind = TControlKind::Numeric, .Field = MorExp<&TMORExpenses::BooksRelief>,
     .Hint = "Relief claimed for books", .Question = "Q1M.27", .Label = "Books"},
    {.Control = "ovcnBooksAmount", .Kind = TControlKind::Numeric, .Field = MorExp<&TMORExpenses::BooksAmount>,
     .Hint = "Book allowances received", .Question = "Q1M.21", .Beside = true},
    {.Control = "ovcnStationeryRelief", .Kind = TControlKind::Numeric, .Field = MorExp<&TMORExpenses::StationeryRelief>,
     .Hint = "Relief claimed for stationery, postage and telephone", .Question = "Q1M.28",
     .Label = "Stationery, postage and telephone"},
    {.Control = "ovcnStationeryAmount", .Kind = TControlKind::Numeric, .Field = MorExp<&TMORExpenses::StationeryAmount>,
     .Hint = "Allowances received for these", .Question = "Q1M.21", .Beside = true},
    {.Control = "ovcnRobesRelief", .Kind = TControlKind::Numeric, .Field = MorExp<&TMORExpenses::RobesRelief>,
     .Hint = "Relief claimed for robes and the expenses of divine service", .Question = "Q1M.29",
     .Label = "Robes and expenses of divine service"},
    {.Control = "ovcnRobesAmount", .Kind = TControlKind::Numeric, .Field = MorExp<&TMORExpenses::RobesAmount>,
     .Hint = "Allowances received for these", .Question = "Q1M.21", .Beside = true},
    {.Control = "ovcnSecretarialRelief", .Kind = TControlKind::Numeric, .Field = MorExp<&TMORExpenses::SecretarialRelief>,
     .Hint = "Relief claimed for secretarial help", .Question = "Q1M.30", .Label = "Secretarial"},
    {.Control = "ovcnSecretarialAmount", .Kind = TControlKind::Numeric, .Field = MorExp<&TMORExpenses::SecretarialAmount>,
     .Hint = "Allowances received for secretarial help", .Question = "Q1M.21", .Beside = true},
    {.Control = "ovcnOtherExpensesRelief", .Kind = TControlKind::Numeric, .Field = MorExp<&TMORExpenses::OtherExpensesRelief>,
     .Hint = "Relief claimed for other expenses of your ministry", .Question = "Q1M.32", .Label = "Other expenses"},
    {.Control = "ovcnOtherExpensesAmount", .Kind = TControlKind::Numeric, .Field = MorExp<&TMORExpenses::OtherExpensesAmount>,
     .Hint = "Allowances received for other expenses", .Question = "Q1M.21", .Beside = true},
    {.Control = "ovcnServiceBenefitCap", .Kind = TControlKind::Numeric, .Field = MorExp<&TMORExpenses::ServiceBenefitCap>,
     .Hint = "The limit on the benefit of service accommodation", .Question = "Q1M.31", .Label = "Service benefit cap"},
};

// Heads the three kinds of lump sum and the tax deducted from them. This group has to stay ahead
// of the next one, whose heading and hints speak of amounts "included above".
constexpr const char* kFullAmounts = "FULL AMOUNTS RECEIVED (include tax free amounts)";
// Heads the parts of the sums above that are claimed as free of tax. They are portions and not
// further receipts: of a payment of 40,000 entered above, 30,000 might be entered again here as
// the exemption claimed.
constexpr const char* kAllowable = "TAX ALLOWABLE AMOUNTS INCLUDED ABOVE";

// The same accessor again, for members of TMORLumpSums.
template <auto M>
constexpr TFieldAccess MorLump = Field<M>();

// No row here has a question number or stands beside another, unlike the rows of the other two
// tables, so each amount takes a line to itself.
const TFieldRow kLumpSumRows[] = {
    {.Control = "ovcnTermsOfEmployment", .Kind = TControlKind::Numeric, .Field = MorLump<&TMORLumpSums::TermsOfEmployment>,
     .Hint = "Lump sums you were entitled to under your terms of appointment",
     .Label = "Received under terms of employment", .Group = kFullAmounts},
    {.Control = "ovcnNonApprovedRetirementScheme", .Kind = TControlKind::Numeric,
     .Field = MorLump<&TMORLumpSums::NonApprovedRetirementScheme>,
     .Hint = "Lump sums from an unapproved retirement scheme", .Label = "From unapproved retirement scheme",
     .Group = kFullAmounts},
    {.Control = "ovcnOtherIncRedundancy", .Kind = TControlKind::Numeric, .Field = MorLump<&TMORLumpSums::OtherIncRedundancy>,
     .Hint = "Redundancy and other payments on leaving", .Label = "Other payments (including redundancy)",
     .Group = kFullAmounts},
    {.Control = "ovcnTaxDeducted", .Kind = TControlKind::Numeric, .Field = MorLump<&TMORLumpSums::TaxDeducted>,
     .Hint = "Tax taken off the lump sums, if not entered elsewhere", .Label = "Tax deducted (if not entered elsewhere)",
     .Group = kFullAmounts},
    {.Control = "ovcnPaymentsOnDisability", .Kind = TControlKind::Numeric,
     .Field = MorLump<&TMORLumpSums::PaymentsOnDisability>,
     .Hint = "Payments on account of injury or disability, included above", .Label = "Disability payments",
     .Group = kAllowable},
    {.Control = "ovcnFullForeignExemption", .Kind = TControlKind::Numeric,
     .Field = MorLump<&TMORLumpSums::FullForeignExemption>,
     .Hint = "Amounts fully exempt for foreign service, included above", .Label = "Full foreign service exemption",
     .Group = kAllowable},
    {.Control = "ovcnPartialForeignExemption", .Kind = TControlKind::Numeric,
     .Field = MorLump<&TMORLumpSums::PartialForeignExemption>,
     .Hint = "Amounts partly exempt for foreign service, included above", .Label = "Partial foreign service exemption",
     .Group = kAllowable},
    {.Control = "ovcnRetirementDeath", .Kind = TControlKind::Numeric, .Field = MorLump<&TMORLumpSums::RetirementDeath>,
     .Hint = "Lump sums on retirement or death, included above", .Label = "Retirement/death lump sums",
     .Group = kAllowable},
    {.Control = "ovcnExemptionPortion", .Kind = TControlKind::Numeric, .Field = MorLump<&TMORLumpSums::ExemptionPortion>,
     .Hint = "The part of the first £30,000 you claim as exempt", .Label = "£30,000 exemption claimed",
     .Group = kAllowable},
};

}  // namespace

// The function finds the record afresh from whichever document it is given, so the shared table
// holds no document of its own. The struct it returns must be the one whose members the rows name.
// The first heading belongs to the amounts and the second to the boxes set beside them. The row
// array is defined earlier in this same file, which guarantees that it is ready before the table
// is built from it.
const TFieldTable TfMORIncome::Table([](TTaxDocument& D) { return &MinisterOf(D).MORIncome; }, kIncomeRows,
                                     "Amount Received", "UK Tax Paid");
// The headings follow the row order of this table, relief on the left and receipt beside it.
// Swapping a pair of rows without swapping these would label both columns wrongly.
const TFieldTable TfMORExpenses::Table([](TTaxDocument& D) { return &MinisterOf(D).MORExpenses; }, kExpenseRows,
                                       "Tax relief claimed", "Amount received");
// No column headings are given, as no lump sum row has a second box beside it.
const TFieldTable TfMORLumpSums::Table([](TTaxDocument& D) { return &MinisterOf(D).MORLumpSums; }, kLumpSumRows);

// The base class is built first from the table, and the constructor then adds what the rows cannot
// describe: the notes button and the checks of tax against income.
TfMORIncome::TfMORIncome(IDocumentHost& Host, QWidget* Panel) : TfTableScreen(Host, Panel, Table) {
    vrAddInfo = NewButton("vrAddInfo", 3, "Additional information|Q1M.53  Additional information about your ministry");
    // The button is not a row of the table, so it has to be placed separately, after the fields.
    Fields.AtEnd(vrAddInfo);
    connect(vrAddInfo, &QAbstractButton::clicked, this, &TfMORIncome::vrAddInfoClick);
    // Each income is entered with the tax taken from it. Tax under PAYE may
    // be more than the income beside it: only a tax with none beside it is
    // told.
    const std::pair<const char*, const char*> lines[] = {
        {"ovcnSalaryStipendAmount", "ovcnSalaryStipendTaxPaid"},
        {"ovcnGiftsAndGrantsAmount", "ovcnGiftsAndGrantsTaxPaid"},
        {"ovcnRoundSumExpensesAmount", "ovcnRoundSumExpensesTaxPaid"},
        {"ovcnOtherIncomeThisPostAmount", "ovcnOtherIncomeThisPostTaxPaid"},
        {"ovcnChaplaincyIncomeAmount", "ovcnChaplaincyIncomeTaxPaid"},
        {"ovcnOtherIncomeAmount", "ovcnOtherIncomeTaxPaid"},
        {"ovcnClergyPensionAmount", "ovcnClergyPensionTaxPaid"},
    };
    // Sets up one check for each pair, so a tax is compared only with its own income. With tax of
    // 120, an income of 100 beside it passes because of MayExceed, while an empty income is told
    // even if other incomes on the screen are filled in. The names must match the Control strings
    // in the rows.
    for (const auto& [amount, tax] : lines)
        WatchTaxTaken({.Tax = {tax}, .Gross = {amount}, .Income = "amount received", .MayExceed = true});
}

// Connects the tick box to its handler once the base class has done its own creation work. The box
// is looked up by its row's control name and must be a QCheckBox, as its Check kind implies.
void TfMORIncome::FormCreate() {
    TfTableScreen::FormCreate();
    // Qt emits clicked when the user presses the box but not when code calls setChecked. Filling
    // the screen from a document therefore does not run the handler, which could otherwise zero a
    // stored figure.
    connect(Fields.Get<QCheckBox>("cbPaidAtRateOfXPerYear"), &QAbstractButton::clicked, this,
            &TfMORIncome::cbPaidAtRateOfXPerYearClick);
}

// Brings the excluded items box into line with the rate flag in the record. It reads the flag from
// the document and not from the tick box, so the flag must be saved before this is called. Turning
// the flag off destroys the figure: with 250 entered, clearing the tick stores 0, and ticking
// again loads that 0 and not the 250.
void TfMORIncome::ShowExcludedItems() {
    TMORIncome& income = MinisterOf(*Document).MORIncome;
    // The flag is stored as a value to be tested against zero, so anything other than zero counts
    // as ticked.
    const bool on = income.PaidAtRateOfXPerYear != 0;
    if (on) {
        // Shows what the record holds, replacing whatever is in the control at the time.
        Fields.LoadRow(*Document, "ovcnExcludedItems");
    } else {
        // Both the record and the control are emptied. Clearing only the control would leave a
        // hidden figure in the document, and clearing only the record would leave the old figure
        // on screen, where a later save of the row could put it back.
        income.ExcludedItems = 0;
        Fields.ClearControl("ovcnExcludedItems");
    }
    // Done for both cases, so the box can be typed in only while the flag is set.
    Fields.SetEnabled("ovcnExcludedItems", on, theme::DefaultFontColor());
}

void TfMORIncome::cbPaidAtRateOfXPerYearClick() {
    // The new tick must reach the record first, because ShowExcludedItems decides from the record.
    // In the opposite order it would act on the previous state, and a fresh tick would clear and
    // disable the box instead of opening it.
    Fields.SaveRow(*Document, "cbPaidAtRateOfXPerYear");
    ShowExcludedItems();
}

// Passes the note straight from the income record, as it has no row in the table and so no control
// on the screen. Document is dereferenced without a test, so a document must be attached before
// the button can be used.
void TfMORIncome::vrAddInfoClick() {
    EditAdditionalInformation(Host(), MinisterOf(*Document).MORIncome.AdditionalInformation);
}

// Needs no check of tax against income, since its two columns hold relief claimed and allowances
// received and neither is tax paid.
TfMORExpenses::TfMORExpenses(IDocumentHost& Host, QWidget* Panel) : TfTableScreen(Host, Panel, Table) {}
// A single tax box covers three kinds of receipt, so one check names all three as its gross, in
// contrast to the separate pairs of the income screen. The boxes under the allowable heading are
// left out because their amounts are already contained in those three. MayExceed is not set here,
// so the allowance made for PAYE on the income screen is not requested for lump sums.
TfMORLumpSums::TfMORLumpSums(IDocumentHost& Host, QWidget* Panel) : TfTableScreen(Host, Panel, Table) {
    WatchTaxTaken({.Tax = {"ovcnTaxDeducted"},
                   .Gross = {"ovcnTermsOfEmployment", "ovcnNonApprovedRetirementScheme", "ovcnOtherIncRedundancy"},
                   .Income = "lump sums"});
}

// Appends to the caller's list without clearing it or looking for entries already there, so a
// second call on the same list would add the three screens again. Each entry ties together a
// number, the class to create, its name as text and its table; the four must be kept in step when
// a screen is added or renamed.
void AddMinisterScreens(std::vector<TTableScreenInfo>& Screens) {
    Screens.push_back(TableScreenInfo<TfMORIncome>(1900, "TfMORIncome", TfMORIncome::Table));
    Screens.push_back(TableScreenInfo<TfMORExpenses>(2100, "TfMORExpenses", TfMORExpenses::Table));
    Screens.push_back(TableScreenInfo<TfMORLumpSums>(2200, "TfMORLumpSums", TfMORLumpSums::Table));
}
