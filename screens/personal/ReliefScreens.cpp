/*
 * Ties the pension, charity and other-relief screens to the outgoings part of the tax document,
 * and gives each screen one calculator. A row table names each control and the field it stands
 * for, reached from the object that the table's root function returns. A calculator is a constant
 * that describes a grid over one list in the same document and names the controls that take its
 * column totals. TfReliefScreen joins the two: it puts the button beside the control of the first
 * total and runs the calculator on a click. The link is by control name only, so a name changed in
 * a row must be changed in the calculator too.
 */
#include "screens/personal/ReliefScreens.h"

#include "controls/Kesctrls.h"
#include "model/TaxDoc.h"

namespace {

// Paths made with Pen start at TOutPension, the object PensionOf returns. The alias itself checks
// nothing about the root: it passes its member pointers on to Field, so the right pairing is up to
// the table definitions below.
template <auto... M>
constexpr TFieldAccess Pen = Field<M...>();
// Out paths start at TOutgoings and may take more than one step: the loan row goes through
// LoanList to its TotalInterest.
template <auto... M>
constexpr TFieldAccess Out = Field<M...>();
// Gifts paths start at TOutOther, so they belong in a table whose root is OtherOutgoingsOf.
template <auto... M>
constexpr TFieldAccess Gifts = Field<M...>();

// Rows of one group repeat the same constant and stand next to each other in the table. The two
// last pension rows name no group.
constexpr const char* kPersonal = "PERSONAL PENSION PLANS AND STAKEHOLDER PENSIONS";
constexpr const char* kAnnuities = "RETIREMENT ANNUITY CONTRACTS";

// The personal pension boxes take net amounts and the annuity boxes gross ones, as the hints say,
// so a figure can't be moved between the two groups unchanged. ovcnECPaymentsMade is also the
// opener of MCECPersonalPensions, which puts its total there and has its button beside it.
const TFieldRow kPensionRows[] = {
    {.Control = "ovcnECPaymentsMade", .Kind = TControlKind::Numeric, .Field = Pen<&TOutPension::ECPaymentsMade>,
     .Hint = "Enter total amount you actually paid to these plans during 2001-02 (ie net amount after tax relief)",
     .Question = "Q14.6", .Label = "Payments made in 2001-02", .Group = kPersonal},
    {.Control = "ovcnECPaymentsCarriedBack", .Kind = TControlKind::Numeric,
     .Field = Pen<&TOutPension::ECPaymentsCarriedBack>,
     .Hint = "Enter any NET amounts paid this year you wish to carry back to 2000-01", .Question = "Q14.7",
     .Label = "2001-02 payments carried back to 2000-01", .Group = kPersonal},
    {.Control = "ovcnECPaymentsBroughtBack", .Kind = TControlKind::Numeric,
     .Field = Pen<&TOutPension::ECPaymentsBroughtBack>,
     .Hint = "Enter any NET amounts paid after 5.4.02 you wish to be taken into account in 2001-02",
     .Question = "Q14.8", .Label = "Payments brought back from 2002-03", .Group = kPersonal},
    {.Control = "ovcnRAPaymentsMade", .Kind = TControlKind::Numeric, .Field = Pen<&TOutPension::RAPaymentsMade>,
     .Hint = "Enter the total GROSS amount you paid to these plans during 2001-02", .Question = "Q14.1",
     .Label = "Payments made in 2001-02", .Group = kAnnuities},
    {.Control = "ovcnRAPaymentsUsed", .Kind = TControlKind::Numeric, .Field = Pen<&TOutPension::RAPaymentsUsed>,
     .Hint = "Enter GROSS amount paid this year for which you have already claimed relief in earlier years",
     .Question = "Q14.2", .Label = "2001-02 payments used in earlier year", .Group = kAnnuities},
    {.Control = "ovcnRAPaymentsCarriedBack", .Kind = TControlKind::Numeric,
     .Field = Pen<&TOutPension::RAPaymentsCarriedBack>,
     .Hint = "Enter any GROSS amounts paid this year you wish to carry back to 2000-01", .Question = "Q14.3",
     .Label = "2001-02 payments to be carried back", .Group = kAnnuities},
    {.Control = "ovcnRAPaymentsBroughtBack", .Kind = TControlKind::Numeric,
     .Field = Pen<&TOutPension::RAPaymentsBroughtBack>,
     .Hint = "Enter any amounts paid after 5.4.02 you wish to be taken into account in 2001-02", .Question = "Q14.4",
     .Label = "Payments brought back from 2002-03", .Group = kAnnuities},
    {.Control = "ovcnAmountNotDeducted", .Kind = TControlKind::Numeric, .Field = Pen<&TOutPension::AmountNotDeducted>,
     .Hint = "Enter any amount NOT already deducted from taxable income in employment income section",
     .Question = "Q14.10", .Label = "Amount of contributions to employer's schemes not deducted at source "},
    {.Control = "ovcnNetAmountFSAVC", .Kind = TControlKind::Numeric, .Field = Pen<&TOutPension::FSAVCGross>,
     .Hint = "Enter total amount you actually paid to these plans during 2001-02 (ie net amount after tax relief)",
     .Question = "Q14.11", .Label = "Net amount of FSAVCs paid in 2001-02"},
};

// Heads the two rows that the Gift Aid calculator fills. The investments row has a heading of its
// own and no calculator.
constexpr const char* kGiftAid = "GIFT AID AND CHARITABLE COVENANTS";

// The first two controls are the openers of the two totals in MCGiftAid. The one-off figure is a
// part of the amount paid and not an addition to it: gifts of 60 and 40, with only the 40 ticked,
// give 100 in the first box and 40 in the second.
const TFieldRow kCharityRows[] = {
    {.Control = "ovcnTotalGiftAid", .Kind = TControlKind::Numeric, .Field = Gifts<&TOutOther::TotalGiftAid>,
     .Hint = "Enter amount you actually paid under these schemes in 2001-02", .Question = "Q15.5",
     .Label = "Amount paid", .Group = kGiftAid},
    {.Control = "ovcnOneOffCharitablePaymentsIncluded", .Kind = TControlKind::Numeric,
     .Field = Gifts<&TOutOther::OneOffCharitablePaymentsIncluded>,
     .Hint = "Enter any one-off charitable payments included in 'Amount paid'", .Question = "Q15.6",
     .Label = "'One-off' payments included above", .Group = kGiftAid},
    {.Control = "ovcnGiftsOfQualifyingInvestmentsReliefClaimed", .Kind = TControlKind::Numeric,
     .Field = Gifts<&TOutOther::GiftsOfQualifyingInvestmentsReliefClaimed>,
     .Hint = "Enter the value of any investments given to charity in 2001-02 (press F1 for Help on how to calculate)",
     .Question = "Q15.7", .Label = "Relief claimed", .Group = "GIFTS OF QUALIFYING INVESTMENTS TO CHARITIES"},
};

// Puts the OtherOutgoings step in front of a single TOutOther member, so that these rows can share
// a table with the loan row. Other<&TOutOther::Schemes> is the path from TOutgoings to
// OtherOutgoings and then to Schemes.
template <auto M>
constexpr TFieldAccess Other = Field<&TOutgoings::OtherOutgoings, M>();

// The loan total lies in LoanList and the other fields in OtherOutgoings, so the root has to be
// TOutgoings, which holds both. In the last hint the pound sign is written as its two UTF-8 bytes
// and the literal is broken after it: a hex escape takes in all the hex digits that follow, so
// \xA3100 in one piece would be read as a single escape.
const TFieldRow kOtherRows[] = {
    {.Control = "ovcnOtherLoans", .Kind = TControlKind::Numeric, .Field = Out<&TOutgoings::LoanList, &TOutLoanList::TotalInterest>,
     .Hint = "Enter amount of loan interest for which you are claiming relief in 2001-02", .Question = "Q15.1",
     .Label = "Qualifying loan interest paid"},
    {.Control = "ovcnQualifyingMaintenancePayments", .Kind = TControlKind::Numeric,
     .Field = Other<&TOutOther::QualifyingMaintenancePayments>,
     .Hint = "If you pay maintenance to an ex-spouse and either one of you was born before 6 April 1935, enter the "
             "amount paid in 2001-02",
     .Question = "Q15.2", .Label = "Qualifying maintenance payments"},
    {.Control = "ovcnVentureCapitalTrust", .Kind = TControlKind::Numeric, .Field = Other<&TOutOther::TotalVentureCapitalTrust>,
     .Hint = "Enter amount subscribed for shares in 2001-02 which qualifies for relief", .Question = "Q15.3",
     .Label = "Venture Capital Trust subscriptions"},
    {.Control = "ovcnEIS", .Kind = TControlKind::Numeric, .Field = Other<&TOutOther::EnterpriseAmount>,
     .Hint = "Enter amount for which you are claiming tax relief in 2001-02", .Question = "Q15.4",
     .Label = "Enterprise Investment scheme subscriptions"},
    {.Control = "ovcnExpensesPaid", .Kind = TControlKind::Numeric, .Field = Other<&TOutOther::ExpensesCeased>,
     .Hint = "Enter losses which you are transferring to a company and expenses you are claiming after a business has "
             "ceased",
     .Question = "Q15.8", .Label = "Post-cessation expenses and pre-incorporation losses"},
    {.Control = "ovcnQualifyingAnnuityPayments", .Kind = TControlKind::Numeric,
     .Field = Other<&TOutOther::QualifyingAnnuityPayments>,
     .Hint = "If you pay an annuity or other annual payment which qualifies for tax relief enter the qualifying amount "
             "paid in 2001-02",
     .Question = "Q15.9", .Label = "Qualifying annuities and annual payments"},
    {.Control = "ovcnLosses", .Kind = TControlKind::Numeric, .Field = Other<&TOutOther::LossSecurity>,
     .Hint = "Enter losses on discounted securities for which you are claiming relief", .Question = "Q15.8",
     .Label = "Losses on discounted securities"},
    {.Control = "ovcnQualifyingDistributionsOnRedemption", .Kind = TControlKind::Numeric,
     .Field = Other<&TOutOther::QualifyingDistributionsOnRedemption>,
     .Hint = "Enter any relief you are claiming on the redemption of bonus shares or securities", .Question = "Q15.12",
     .Label = "Qualifying distributions on redemption of bonus shares/securities"},
    {.Control = "ovcnPaymentsTU", .Kind = TControlKind::Numeric, .Field = Other<&TOutOther::Schemes>,
     .Hint = "Enter total paid to trade union or friendly society for qualifying benefits", .Question = "Q15.10",
     .Label = "Payments to a trade union or friendly society for death benefits"},
    {.Control = "ovcnCompulsoryPaymentsToEmployerForDeathBenefits", .Kind = TControlKind::Numeric,
     .Field = Other<&TOutOther::CompulsoryPaymentsToEmployerForDeathBenefits>,
     .Hint = "Enter your 2001-02 compulsory payments to your employer for widow's, widower's or orphan's "
             "benefits: the relief is basic-rate tax on at most \xC2\xA3" "100 of them",
     .Question = "Q15.11", .Label = "Compulsory payments to employer for death benefits"},
};

// The root functions return a pointer into the document they are given, so a table reads and
// writes that document and holds no copy. The type returned must be the class at which the field
// paths of the table's rows begin.
TOutPension* PensionOf(TTaxDocument& D) { return &D.Outgoings.PensionContributions; }
// The same TOutOther that the Other paths reach from TOutgoings: the charity screen and the
// other-reliefs screen work on different members of one object.
TOutOther* OtherOutgoingsOf(TTaxDocument& D) { return &D.Outgoings.OtherOutgoings; }
// The widest of the three roots, needed because the rows of kOtherRows spread over two members of
// TOutgoings.
TOutgoings* OutgoingsOf(TTaxDocument& D) { return &D.Outgoings; }

// PP, GA and Loan are used for grid columns, where a path starts at one row of the list (here a
// TOutPersonalPension) and not at a part of the document as in the tables above.
template <auto M>
constexpr TFieldAccess PP = Field<M>();
// Starts at one TOutGiftAidDonation.
template <auto M>
constexpr TFieldAccess GA = Field<M>();
// Starts at one TOutLoan, while the total of all loans is a field of the list that holds them.
template <auto M>
constexpr TFieldAccess Loan = Field<M>();

// The three columns share this hint and the long one below, so a new wording for the pension cells
// goes into both constants.
constexpr const char* kPensionCellHint =
    "Enter details of payments you made to personal pension plans or stakeholder pensions in 2001-02 ";
constexpr const char* kPensionCellLong =
    "Enter details of payments you made to personal pension plans or stakeholder pensions in 2001-02";
// Shared by the three Gift Aid columns together with the long hint below; the two are separate
// texts and have to be edited as a pair.
constexpr const char* kGiftCellHint = "Enter details of each payments which you made in 2001-02 under these schemes";
constexpr const char* kGiftCellLong = "Enter details of each payment which you made in 2001-02 under these schemes";

}  // namespace

// Columns are counted from 0, so Column 2 in Totals is the payments column; a column put in front
// of it would move the total to the wrong one. Rows of 936 and 500 give 1436 in
// ovcnECPaymentsMade. The amounts are net, as in the example of the purpose text: 12 payments of
// 78 make 936.
const TGridCalcInfo MCECPersonalPensions{
    .ClassName = "TfMCECPersonalPensions",
    .Title = "Personal pensions and stakeholder pensions",
    .HelpContext = 10023,
    .Grid = {.Columns = {{.Heading = "Pension provider", .Width = 241, .Kind = TColumnKind::Text,
                          .Field = PP<&TOutPersonalPension::Provider>, .Hint = kPensionCellHint,
                          .LongHint = kPensionCellLong, .Write = TCellWrite::OnExit,
                          .Help = "The insurance company or other provider of the plan"},
                         {.Heading = "Reference", .Width = 119, .Kind = TColumnKind::Text,
                          .Field = PP<&TOutPersonalPension::Reference>, .Hint = kPensionCellHint,
                          .LongHint = kPensionCellLong, .Write = TCellWrite::OnExit,
                          .Help = "The plan's policy or membership number"},
                         {.Heading = "Payments made in 2001-02", .Width = 115, .Kind = TColumnKind::Amount,
                          .Field = PP<&TOutPersonalPension::Payments>, .Hint = kPensionCellHint,
                          .LongHint = kPensionCellLong, .Write = TCellWrite::OnExit,
                          .Help = "What you paid to the plan in the year, after basic rate tax relief"}},
             .List = GridListOf([](TTaxDocument& D) -> TOutPersonalPensionList& {
                 // The return type must be spelled out as a reference. Without it the lambda would
                 // return a copy of the list, and entries made in the grid would not reach the
                 // document.
                 return D.Outgoings.PensionContributions.ECPersonalPensions;
             })},
    .Totals = {{.Caption = "Totals", .LabelName = "lblTotalValue", .Column = 2, .Opener = "ovcnECPaymentsMade"}},
    .Button = "vrMCECPaymentsMade",
    .ButtonHint = "Click here to record and total up any pension contributions of this type",
    .Purpose = "lists the payments you made in 2001-02 to each personal pension plan or stakeholder pension, one row "
               "for each plan, and puts their total into \"Payments made in 2001-02\" (box 14.6). Enter what you "
               "actually paid, after the basic rate tax relief the provider claims for you: if you paid "
               "&pound;78 a month, enter &pound;936 for the year."};

// Both totals add up column 2, but the second takes only the rows whose column 1 is ticked. Rows
// of 50 (ticked), 30 and 20 (ticked) give 100 for the amount paid and 70 for the one-off payments.
// The order of the totals matters as well: TfReliefScreen puts the button beside the opener of the
// first.
const TGridCalcInfo MCGiftAid{
    .ClassName = "TfMCGiftAid",
    .Title = "Gift aid and charitable covenants",
    .HelpContext = 10025,
    .Grid = {.Columns = {{.Heading = "Name of charity", .Width = 286, .Kind = TColumnKind::Text,
                          .Field = GA<&TOutGiftAidDonation::Name>, .Hint = kGiftCellHint, .LongHint = kGiftCellLong,
                          .Write = TCellWrite::OnExit, .Help = "The charity you paid"},
                         // A tick reaches the list and the totals with the next write-back.
                         {.Heading = "One-off payment", .Width = 77, .Kind = TColumnKind::Tick,
                          .Field = GA<&TOutGiftAidDonation::OneOffPayment>, .Hint = kGiftCellHint,
                          .LongHint = kGiftCellLong,
                          .Help = "Ticked for a single gift rather than one of a series of payments"},
                         {.Heading = "Amount paid", .Width = 112, .Kind = TColumnKind::Amount,
                          .Field = GA<&TOutGiftAidDonation::NetAmount>, .Hint = kGiftCellHint,
                          .LongHint = kGiftCellLong, .Write = TCellWrite::OnExit,
                          .Help = "What you actually paid, without the tax the charity reclaims"}},
             .List = GridListOf([](TTaxDocument& D) -> TOutGiftAidDonationList& {
                 // The donations lie in the same TOutOther as the two totals they feed, which is
                 // the root object of the charity table.
                 return D.Outgoings.OtherOutgoings.GiftAidDonationList;
             })},
    .Totals = {{.Caption = "Total amount paid", .LabelName = "lblTotalAmountPaid", .Column = 2,
                .Opener = "ovcnTotalGiftAid"},
               {.Caption = "Total one-off payments", .LabelName = "lblTotalOneOffPayments", .Column = 2,
                .WhereTicked = 1, .Opener = "ovcnOneOffCharitablePaymentsIncluded"}},
    .Button = "vrMCGiftAid",
    .ButtonHint = "Click here to record and total up all your Gift Aid payments and payments under charitable covenants",
    .Purpose = "lists each payment you made to a charity in 2001-02 under Gift Aid or under a charitable covenant, "
               "with the amount you actually paid (the charity reclaims the basic rate tax). Tick \"One-off "
               "payment\" for a single gift that was not part of a series. OK puts the total paid into \"Amount "
               "paid\" (box 15.5) and the total of the ticked rows into \"'One-off' payments included above\" "
               "(box 15.6). A tick is counted in the totals when you next leave a name or amount, or press OK."};

// With only two columns the amount is column 1 here, not 2 as in the other calculators. The total
// goes to ovcnOtherLoans, whose field is TotalInterest in the very LoanList that holds the rows:
// loans with interest of 120 and 80 put 200 there.
const TGridCalcInfo MCOutOtherLoans{
    .ClassName = "TfMCOutOtherLoans",
    .Title = "Loans qualifying for tax relief",
    .HelpContext = 10021,
    .Grid = {.Columns = {{.Heading = "Reference", .Width = 342, .Kind = TColumnKind::Text,
                          .Field = Loan<&TOutLoan::Name>,
                          .Hint = "Enter a reference for each entry (eg name of lender or date or payment)",
                          .Write = TCellWrite::OnExit},
                         {.Heading = "Qualifying interest paid", .Width = 132, .Kind = TColumnKind::Amount,
                          .Field = Loan<&TOutLoan::InterestPaid>,
                          .Hint = "Enter details of loans which qualify for tax relief (this does not include loans "
                                  "for house purchase)",
                          .Write = TCellWrite::OnExit}},
             .List = GridListOf([](TTaxDocument& D) -> TOutLoanList& { return D.Outgoings.LoanList; })},
    .Totals = {{.Caption = "Totals", .LabelName = "lblTotalValue", .Column = 1, .Opener = "ovcnOtherLoans"}},
    .Button = "vrMCOtherLoans",
    .ButtonHint = "Click here to record and total up any loan interest",
    .Purpose = "lists the interest you paid in 2001-02 on each loan that qualifies for tax relief, such as a loan to "
               "buy an interest in a partnership or a close company, to buy plant or machinery for your job or "
               "partnership, or to pay inheritance tax. Loans to buy your home do not qualify. OK puts the total "
               "into \"Qualifying loan interest paid\" (box 15.1)."};

// Hands out the addresses of the constants above. They exist for the whole run of the program, so
// the receiver may keep the pointers and must not delete them.
void AddReliefCalculators(std::vector<const TGridCalcInfo*>& Calcs) {
    // The catalogue and the screen constructor refer to this same object, so a change to it
    // reaches both.
    Calcs.push_back(&MCECPersonalPensions);
    Calcs.push_back(&MCGiftAid);
    Calcs.push_back(&MCOutOtherLoans);
}

// Each table pairs a root function with rows whose paths start at the type it returns. The tables
// stand below their rows because objects in one source file are initialised in the order in which
// they are defined.
const TFieldTable TfOutPenPersonal::Table(PensionOf, kPensionRows);
const TFieldTable TfOutCharity::Table(OtherOutgoingsOf, kCharityRows);
// The only one of the three whose rows use paths of two steps, through Out and Other.
const TFieldTable TfOutOther::Table(OutgoingsOf, kOtherRows);

// Calculator is kept as a reference, so the object passed in must outlive the screen. The
// constants in this file do; a temporary would leave the reference dangling.
TfReliefScreen::TfReliefScreen(IDocumentHost& Host, QWidget* Panel, const TFieldTable& Table,
                               const TGridCalcInfo& Calculator_)
    : TfTableScreen(Host, Panel, Table), Calculator(Calculator_) {
    // The hints are plain char strings in UTF-8, and are decoded here before they are joined to
    // other text.
    const QString hint = QString::fromUtf8(Calculator.ButtonHint);
    // The same text goes on both sides of the bar, as this calculator has a single button hint to
    // give.
    CalculatorButton = NewButton(Calculator.Button, 0, hint + "|" + hint);
    // Needs at least one total, since front() on an empty list is undefined, and an opener that is
    // a control of this screen's table. For Gift Aid the button comes beside ovcnTotalGiftAid and
    // not beside the one-off box.
    Fields.Beside(Calculator.Totals.front().Opener, CalculatorButton);
    // The screen is the receiver, so Qt drops the connection when either the screen or the button
    // is destroyed.
    connect(CalculatorButton, &QAbstractButton::clicked, this, &TfReliefScreen::CalculatorClick);
}

// The button exists since the constructor, but it is styled only here, once the base class has
// done its own part of the form's creation.
void TfReliefScreen::FormCreate() {
    TfTableScreen::FormCreate();
    StyleCalculatorButton(CalculatorButton);
}

// Passes the screen itself along with the calculator, as the openers named in the totals are
// controls of this screen.
void TfReliefScreen::CalculatorClick() { RunGridCalculator(*this, Calculator); }

// Table is a static member, so it can be passed to the base before this object is built. The
// calculator named here must have openers that occur in that table.
TfOutPenPersonal::TfOutPenPersonal(IDocumentHost& Host, QWidget* Panel)
    : TfReliefScreen(Host, Panel, Table, MCECPersonalPensions) {}
// MCGiftAid has two openers, and both are rows of kCharityRows.
TfOutCharity::TfOutCharity(IDocumentHost& Host, QWidget* Panel) : TfReliefScreen(Host, Panel, Table, MCGiftAid) {}
// The loan row is the only one of this table with a calculator behind it; the other boxes are
// typed in directly.
TfOutOther::TfOutOther(IDocumentHost& Host, QWidget* Panel) : TfReliefScreen(Host, Panel, Table, MCOutOtherLoans) {}

// Each entry gives the screen number, the class name as text and the same table that the screen's
// constructor uses. The text isn't tied to the template argument, so renaming a class means
// changing both.
void AddReliefScreens(std::vector<TTableScreenInfo>& Screens) {
    Screens.push_back(TableScreenInfo<TfOutPenPersonal>(8100, "TfOutPenPersonal", TfOutPenPersonal::Table));
    Screens.push_back(TableScreenInfo<TfOutCharity>(8200, "TfOutCharity", TfOutCharity::Table));
    Screens.push_back(TableScreenInfo<TfOutOther>(8300, "TfOutOther", TfOutOther::Table));
}
