/*
 * Builds the six share scheme screens, 2400 to 2900, from data: field rows, lists of choices and,
 * for four of them, a function that works out the choice from the current event. The shared
 * constructor turns the choices into radio buttons. ApplyRules reads the document to decide which
 * choice to show, while ChoiceClick opens the clicked choice's fields and clears those of the
 * others. A choice is known only by its position, so the lists, the buttons and the deriving
 * functions must number the kinds alike. Rows and choice lists must stay above the tables and
 * screens built from them, as they are initialised in that order.
 */
#include "screens/personal/ShareSchemeScreens.h"

#include <QRadioButton>

#include "controls/Colors.h"
#include "controls/Kesctrls.h"
#include "controls/ThemeValues.h"
#include "model/ShareEventState.h"
#include "model/TaxDoc.h"
#include "screens/calculators/CarCalculators.h"

namespace {

// Returns a reference into the document, not a copy: callers take the addresses of lists and notes
// inside it, and those would dangle if this returned by value.
TShareSchemes& SchemesOf(TTaxDocument& D) { return D.Income.Employment.Shareschemes; }

// A field of an event class, including the members the six classes share
// (which belong to their common base): the path starts at Event.
template <class Event, auto M>
constexpr TFieldAccess Ev() {
    using Value = std::remove_reference_t<decltype(std::declval<Event&>().*M)>;
    // Event has to be given besides M, because a pointer to an inherited member carries the base
    // class as its type. The block arrives as void* and is cast straight to Event, so a row may
    // only be used in a table whose root function returns that same event class; the compiler
    // cannot check the cast.
    return {&field_table_detail::RootTag<Event>,
            [](void* Block) -> TValueRef { return &(static_cast<Event*>(Block)->*M); },
            field_table_detail::TypeIndex<Value>()};
}

// The first three rows of every screen: company, class of share, unlisted.
template <class Event>
std::vector<TFieldRow> CommonRows(const char* CompanyLabel, const char* CompanyQuestion, const char* ClassQuestion,
                                  const char* UnlistedQuestion) {
    // The control names are the same on all six screens, while the question numbers come from the
    // caller: the option screens pass Q2.43 and Q2.44, the management incentive screen Q2.53 and
    // Q2.54. Event must offer Company, ClassOfShare and SharesUnlisted, itself or through its
    // base.
    return {
        {.Control = "edCompany", .Kind = TControlKind::Edit, .Field = Ev<Event, &Event::Company>(),
         .Hint = "The company whose shares these are, and the name of the scheme", .Question = CompanyQuestion,
         .Label = CompanyLabel},
        {.Control = "edClassOfShare", .Kind = TControlKind::Edit, .Field = Ev<Event, &Event::ClassOfShare>(),
         .Hint = "The class of share, for example ordinary 10p shares", .Question = ClassQuestion,
         .Label = "Class of share"},
        {.Control = "vcbUnlisted", .Kind = TControlKind::Check, .Field = Ev<Event, &Event::SharesUnlisted>(),
         .Hint = "Tick if the shares are not listed on a recognised stock exchange", .Question = UnlistedQuestion,
         .Label = "Click here if shares are unlisted"},
    };
}

// Appends a screen's own rows to the common ones, keeping the order of both. T is deduced from A
// alone, since the braced rows in B have no type of their own; A must therefore already be a
// vector of the row type.
template <class T>
std::vector<T> Join(std::vector<T> A, std::initializer_list<T> B) {
    A.insert(A.end(), B);
    return A;
}

// Wording used by several screens is kept once here, so that the same question or the same kind of
// event reads alike wherever it appears.
constexpr const char* kElsewhere = "Enter any of the 'taxable amount' above already entered elsewhere";
constexpr const char* kElsewhereHint = "The part of the taxable amount already included in your pay on another screen";
constexpr const char* kCancelCaption = "Click here if the 'taxable event' arose on cancellation/release of an option:";
constexpr const char* kExerciseCaption = "Click here if the 'taxable event' arose on exercising your option:";
constexpr const char* kGrantCaption = "Click here if the 'taxable event' was the grant of an option:";

// ---- approved savings-related (2400) and approved discretionary (2500)

template <class Event>
std::vector<TFieldRow> OptionRows(bool Savings) {
    // Both approved schemes use the same controls and the same member names, so one template
    // serves two event classes. Savings only picks wording and question numbers: the taxable
    // amount on exercise is Q2.3 for savings-related and Q2.9 for discretionary, and on
    // cancellation Q2.6 and Q2.12. The cancellation rows come before the exercise rows, and the
    // choices below rely on this to place each radio button ahead of its own group.
    return Join(CommonRows<Event>("Name of company and share scheme", "Q2.43", "Q2.44", ""),
                {
                    {.Control = "ovcpfDateGranted", .Kind = TControlKind::Date, .Field = Ev<Event, &Event::DateGranted>(),
                     .Hint = "The date you were granted the option", .Question = "Q2.45",
                     .Label = "Date option granted", .Cut255 = true},
                    {.Control = "ovcnAmountPaidForOption", .Kind = TControlKind::Numeric,
                     .Field = Ev<Event, &Event::AmountPaidForOption>(), .Hint = "What you paid for the option itself",
                     .Question = "Q2.49",
                     .Label = Savings ? "Amount paid for grant of option" : "Amount paid for option"},
                    {.Control = "ovcnAmtRecvCancel", .Kind = TControlKind::Numeric, .Field = Ev<Event, &Event::AmtRecvCancel>(),
                     .Hint = "What you were paid for giving up the option", .Question = "Q2.52",
                     .Label = "Amount you received for cancellation/release"},
                    {.Control = "ovcnTaxableAmountCancel", .Kind = TControlKind::Numeric,
                     .Field = Ev<Event, &Event::TaxableAmountCancel>(), .Hint = "The amount taxable on the cancellation or release",
                     .Question = Savings ? "Q2.6" : "Q2.12", .Label = "Taxable amount"},
                    {.Control = "ovcpfDateExercised", .Kind = TControlKind::Date, .Field = Ev<Event, &Event::DateExercised>(),
                     .Hint = "The date you exercised the option", .Question = "Q2.46", .Label = "Date option was exercised",
                     .Cut255 = true},
                    {.Control = "ovcnSharesBought", .Kind = TControlKind::Numeric, .Field = Ev<Event, &Event::NumberBought>(),
                     .Hint = "How many shares you bought", .Question = "Q2.47",
                     .Label = Savings ? "No. of shares bought" : "No. of shares"},
                    {.Control = "ovcnPricePerShare", .Kind = TControlKind::Numeric, .Field = Ev<Event, &Event::PricePerShare>(),
                     .Hint = "The price per share fixed by the option", .Question = "Q2.48",
                     .Label = "Exercise price/option price per share"},
                    {.Control = "ovcnMarketValue", .Kind = TControlKind::Numeric, .Field = Ev<Event, &Event::MarketValue>(),
                     .Hint = "What one share was worth on the day you exercised the option", .Question = "Q2.51",
                     .Label = "Market value per share at date exercised"},
                    {.Control = "ovcnTaxableAmount", .Kind = TControlKind::Numeric, .Field = Ev<Event, &Event::TaxableAmount>(),
                     .Hint = "The amount taxable on the exercise", .Question = Savings ? "Q2.3" : "Q2.9",
                     .Label = "Taxable amount"},
                    {.Control = "ovcnExElsewhere", .Kind = TControlKind::Numeric, .Field = Ev<Event, &Event::ExElsewhere>(),
                     .Hint = kElsewhereHint, .Question = "Q2.41", .Label = kElsewhere},
                });
}

// Each entry gives the radio button's name, its caption, the control it is placed after and the
// fields it opens. Fields are found by name at run time, so a control renamed in the rows must be
// renamed here too. The position counts as well: cancellation is 0 and exercise 1, as
// CancelOrExercise returns them. The date granted, the amount paid and the amount entered
// elsewhere belong to no choice and are left alone by a click.
const std::vector<TShareChoice> kOptionChoices = {
    {"vrbCancellation", kCancelCaption, "ovcnAmountPaidForOption", {"ovcnAmtRecvCancel", "ovcnTaxableAmountCancel"}},
    {"vrbExercise", kExerciseCaption, "ovcnTaxableAmountCancel",
     {"ovcpfDateExercised", "ovcnSharesBought", "ovcnPricePerShare", "ovcnMarketValue", "ovcnTaxableAmount"}},
};

// True selects the savings-related wording and question numbers.
const std::vector<TFieldRow> kASRRows = OptionRows<TApprTaxableEvent>(true);
// The same rows over the discretionary event class, with that scheme's wording and question
// numbers.
const std::vector<TFieldRow> kADRows = OptionRows<TDiscTaxableEvent>(false);

// ---- enterprise management incentives (2600)

using TEMI = TEnterpriseManagementIncentiveEvent;
// Written out rather than taken from OptionRows, because this event class names its members
// differently (DateOptionGranted, AmountReceivedForCancellationRelease) and has fields of its own:
// the disqualifying event and a market value at each of three dates. The control names shared with
// the option screens are bound to different members here.
const std::vector<TFieldRow> kEMIRows = Join(
    CommonRows<TEMI>("Name of company and unique option reference", "Q2.53", "Q2.54", ""),
    {
        {.Control = "ovcpfDateGranted", .Kind = TControlKind::Date, .Field = Ev<TEMI, &TEMI::DateOptionGranted>(),
         .Hint = "The date you were granted the option", .Question = "Q2.55", .Label = "Date option granted",
         .Cut255 = true},
        {.Control = "ovcnAmountPaidForOption", .Kind = TControlKind::Numeric, .Field = Ev<TEMI, &TEMI::AmountPaidForOption>(),
         .Hint = "What you paid for the option itself", .Question = "Q2.59", .Label = "Amount paid for option"},
        {.Control = "ovcnAmtRecvCancel", .Kind = TControlKind::Numeric,
         .Field = Ev<TEMI, &TEMI::AmountReceivedForCancellationRelease>(),
         .Hint = "What you were paid for giving up the option", .Question = "Q2.63",
         .Label = "Amount you received for cancellation/release"},
        {.Control = "ovcnTaxableAmountCancel", .Kind = TControlKind::Numeric, .Field = Ev<TEMI, &TEMI::TaxableAmountCancel>(),
         .Hint = "The amount taxable on the cancellation or release", .Question = "Q2.18", .Label = "Taxable amount"},
        {.Control = "ovcpfDateOfDisqualifyingEvent", .Kind = TControlKind::Date,
         .Field = Ev<TEMI, &TEMI::DateOfDisqualifyingEvent>(), .Hint = "The date the option lost its tax advantages",
         .Question = "Q2.56", .Label = "Date of disqualifying event"},
        {.Control = "ovcnSharesBought", .Kind = TControlKind::Numeric, .Field = Ev<TEMI, &TEMI::NumberOfShares>(),
         .Hint = "How many shares the option covers", .Question = "Q2.57", .Label = "Number of shares involved"},
        {.Control = "ovcnPricePerShare", .Kind = TControlKind::Numeric,
         .Field = Ev<TEMI, &TEMI::ExercisePriceOptionPerShare>(), .Hint = "The price per share fixed by the option",
         .Question = "Q2.58", .Label = "Exercise price/option price per share"},
        {.Control = "ovcnMarketValueAtDateGranted", .Kind = TControlKind::Numeric,
         .Field = Ev<TEMI, &TEMI::MarketValueAtDateGranted>(), .Hint = "What one share was worth when the option was granted",
         .Question = "Q2.60", .Label = "Market value per share at date option granted"},
        {.Control = "ovcnMarketValueAtDateOfDisqualifyingEvent", .Kind = TControlKind::Numeric,
         .Field = Ev<TEMI, &TEMI::MarketValueAtDateOfDisqualifyingEvent>(),
         .Hint = "What one share was worth on the date of the disqualifying event", .Question = "Q2.61",
         .Label = "Market value per share at date of disqualifying event"},
        {.Control = "ovcnMarketValueAtDateExercised", .Kind = TControlKind::Numeric,
         .Field = Ev<TEMI, &TEMI::MarketValueAtDateExercised>(), .Hint = "What one share was worth when you exercised the option",
         .Question = "Q2.62", .Label = "Market value per share at date exercised"},
        {.Control = "ovcnTaxableAmount", .Kind = TControlKind::Numeric, .Field = Ev<TEMI, &TEMI::TaxableAmount>(),
         .Hint = "The amount taxable on the exercise", .Question = "Q2.15", .Label = "Taxable amount"},
        {.Control = "ovcnExElsewhere", .Kind = TControlKind::Numeric, .Field = Ev<TEMI, &TEMI::AmountEnteredElsewhere>(),
         .Hint = kElsewhereHint, .Question = "Q2.41", .Label = kElsewhere},
    });

// Same numbering as kOptionChoices, cancellation 0 and exercise 1, so CancelOrExercise serves this
// screen too. Only the exercise group differs: the date of the disqualifying event and all three
// market values open and clear with it.
const std::vector<TShareChoice> kEMIChoices = {
    {"vrbCancellation", kCancelCaption, "ovcnAmountPaidForOption", {"ovcnAmtRecvCancel", "ovcnTaxableAmountCancel"}},
    {"vrbExercise", kExerciseCaption, "ovcnTaxableAmountCancel",
     {"ovcpfDateOfDisqualifyingEvent", "ovcnSharesBought", "ovcnPricePerShare", "ovcnMarketValueAtDateGranted",
      "ovcnMarketValueAtDateOfDisqualifyingEvent", "ovcnMarketValueAtDateExercised", "ovcnTaxableAmount"}},
};

// ---- unapproved share options (2700)

using TUnap = TUnapprTaxableEvent;
// One event class holds the figures of three kinds of event. Controls starting ovcnOpt belong to
// the grant and those with Ex to the exercise, apart from ovcnExElsewhere, which no choice
// governs. Q2.47 and Q2.48 each appear twice, once for the grant and once for the exercise, so a
// question number does not identify a row; the control name does.
const std::vector<TFieldRow> kUNAPRows = Join(
    CommonRows<TUnap>("Name of company and share scheme", "Q2.43", "Q2.44", ""),
    {
        {.Control = "ovcpfDateGranted", .Kind = TControlKind::Date, .Field = Ev<TUnap, &TUnap::DateGranted>(),
         .Hint = "The date you were granted the option", .Question = "Q2.45", .Label = "Date option granted",
         .Cut255 = true},
        {.Control = "ovcnAmountPaidForOption", .Kind = TControlKind::Numeric, .Field = Ev<TUnap, &TUnap::AmountPaidForOption>(),
         .Hint = "What you paid for the option itself", .Question = "Q2.49", .Label = "Amount paid for option"},
        {.Control = "ovcnOptNumberGranted", .Kind = TControlKind::Numeric, .Field = Ev<TUnap, &TUnap::OptNumberGranted>(),
         .Hint = "How many shares the option covers", .Question = "Q2.47", .Label = "Number of shares granted"},
        {.Control = "ovcnOptExercisePrice", .Kind = TControlKind::Numeric, .Field = Ev<TUnap, &TUnap::OptExercisePrice>(),
         .Hint = "The price per share fixed by the option", .Question = "Q2.48",
         .Label = "Exercise price/option price per share"},
        {.Control = "ovcnOptMarketValue", .Kind = TControlKind::Numeric, .Field = Ev<TUnap, &TUnap::OptMarketValue>(),
         .Hint = "What one share was worth when the option was granted", .Question = "Q2.50",
         .Label = "Market value per share at date option granted"},
        {.Control = "ovcnOptTaxableAmount", .Kind = TControlKind::Numeric, .Field = Ev<TUnap, &TUnap::OptTaxableAmount>(),
         .Hint = "The amount taxable on the grant", .Question = "Q2.21", .Label = "Taxable amount"},
        {.Control = "ovcnIncomeTaxAlreadyPaid", .Kind = TControlKind::Numeric,
         .Field = Ev<TUnap, &TUnap::IncomeTaxAlreadyPaid>(), .Hint = "Income tax you paid when the option was granted",
         .Question = "Q2.76", .Label = "Income tax paid on grant of option"},
        {.Control = "ovcnAmtRecvCancel", .Kind = TControlKind::Numeric, .Field = Ev<TUnap, &TUnap::AmtRecvCancel>(),
         .Hint = "What you were paid for giving up the option", .Question = "Q2.52",
         .Label = "Amount you received for cancellation/release"},
        {.Control = "ovcnTaxableAmountCancel", .Kind = TControlKind::Numeric, .Field = Ev<TUnap, &TUnap::TaxableAmountCancel>(),
         .Hint = "The amount taxable on the cancellation or release", .Question = "Q2.27", .Label = "Taxable amount"},
        {.Control = "ovcpfExDateExercised", .Kind = TControlKind::Date, .Field = Ev<TUnap, &TUnap::ExDateExercised>(),
         .Hint = "The date you exercised the option", .Question = "Q2.46", .Label = "Date option was exercised",
         .Cut255 = true},
        {.Control = "ovcnExNumberBought", .Kind = TControlKind::Numeric, .Field = Ev<TUnap, &TUnap::ExNumberBought>(),
         .Hint = "How many shares you acquired", .Question = "Q2.47", .Label = "Number of shares involved"},
        {.Control = "ovcnExPricePerShare", .Kind = TControlKind::Numeric, .Field = Ev<TUnap, &TUnap::ExPricePerShare>(),
         .Hint = "The price per share you paid", .Question = "Q2.48", .Label = "Exercise price/option price per share"},
        {.Control = "ovcnExMarketValue", .Kind = TControlKind::Numeric, .Field = Ev<TUnap, &TUnap::ExMarketValue>(),
         .Hint = "What one share was worth on the day you exercised the option", .Question = "Q2.51",
         .Label = "Market value per share at date exercised"},
        {.Control = "ovcnExTaxableAmount", .Kind = TControlKind::Numeric, .Field = Ev<TUnap, &TUnap::ExTaxableAmount>(),
         .Hint = "The amount taxable on the exercise", .Question = "Q2.24", .Label = "Taxable amount"},
        {.Control = "ovcnExElsewhere", .Kind = TControlKind::Numeric, .Field = Ev<TUnap, &TUnap::ExElsewhere>(),
         .Hint = kElsewhereHint, .Question = "Q2.41", .Label = kElsewhere},
    });

// The order is the numbering UnapprovedChoice returns: grant 0, cancellation 1, exercise 2. The
// fifth member of the grant entry is LabelsOnly: the income tax paid on grant follows the grant in
// its label, but its control stays open under every choice and a click on another choice does not
// clear it. It is also the control after which the cancellation button is placed.
const std::vector<TShareChoice> kUNAPChoices = {
    {"vrbGrant", kGrantCaption, "ovcnAmountPaidForOption",
     {"ovcnOptNumberGranted", "ovcnOptExercisePrice", "ovcnOptMarketValue", "ovcnOptTaxableAmount"},
     {"ovcnIncomeTaxAlreadyPaid"}},
    {"vrbCancel", kCancelCaption, "ovcnIncomeTaxAlreadyPaid", {"ovcnAmtRecvCancel", "ovcnTaxableAmountCancel"}},
    {"vrbExercise", kExerciseCaption, "ovcnTaxableAmountCancel",
     {"ovcpfExDateExercised", "ovcnExNumberBought", "ovcnExPricePerShare", "ovcnExMarketValue", "ovcnExTaxableAmount"}},
};

// ---- approved share incentive plans (2800)

using TAesp = TApprovedAllEmployeeEvent;
// This screen has no choices, so none of its fields is opened, closed or cleared by the rules in
// this file.
const std::vector<TFieldRow> kAESPRows = Join(
    CommonRows<TAesp>("Name of company and share plan", "", "Q2.65", "Q2.29"),
    {
        {.Control = "ovcpfDateCeasedToBeSubject", .Kind = TControlKind::Date,
         .Field = Ev<TAesp, &TAesp::DateCeasedToBeSubject>(), .Hint = "The date the shares left the plan",
         .Question = "Q2.66", .Label = "Date shares ceased to be subject to the plan", .Cut255 = true},
        {.Control = "ovcnMarketValueAtDate", .Kind = TControlKind::Numeric, .Field = Ev<TAesp, &TAesp::MarketValueAtDate>(),
         .Hint = "What one share was worth on that date", .Question = "Q2.67",
         .Label = "Market value per share at that date"},
        {.Control = "ovcnNumberOfShares", .Kind = TControlKind::Numeric, .Field = Ev<TAesp, &TAesp::NumberOfShares>(),
         .Hint = "How many shares left the plan", .Question = "Q2.68", .Label = "Number of shares involved"},
        {.Control = "ovcnTaxableAmount", .Kind = TControlKind::Numeric, .Field = Ev<TAesp, &TAesp::TaxableAmount>(),
         .Hint = "The amount taxable when the shares left the plan", .Question = "Q2.30", .Label = "Taxable amount"},
        {.Control = "ovcnAmountEnteredElsewhere", .Kind = TControlKind::Numeric,
         .Field = Ev<TAesp, &TAesp::AmountEnteredElsewhere>(), .Hint = kElsewhereHint, .Question = "Q2.41",
         .Label = kElsewhere},
    });

// ---- shares acquired (2900)

using TAcq = TAcqTaxableEvent;
// The three ticks under the group heading are separate stored fields, not radio buttons: ticking
// one does not clear the others here, and the details of the post-acquisition charge stay open
// whether or not the third is ticked.
const std::vector<TFieldRow> kACQRows = Join(
    CommonRows<TAcq>("Name of company and share scheme", "Q2.69", "Q2.70", ""),
    {
        {.Control = "vcbAsPaymentFromJob", .Kind = TControlKind::Check, .Field = Ev<TAcq, &TAcq::AsPaymentFromJob>(),
         .Hint = "Tick if the shares were part of your pay", .Label = "Acquiring shares as payment from your job?",
         .Group = "Was the taxable event:"},
        {.Control = "vcbAsBenefitFromJob", .Kind = TControlKind::Check, .Field = Ev<TAcq, &TAcq::AsBenefitFromJob>(),
         .Hint = "Tick if the shares were a benefit of your job", .Label = "Acquiring shares as a benefit of your job?",
         .Group = "Was the taxable event:"},
        {.Control = "vcbAsPostAcquisition", .Kind = TControlKind::Check, .Field = Ev<TAcq, &TAcq::AsPostAcquisition>(),
         .Hint = "Tick if the charge arises on shares you already own",
         .Label = "Arising from shares you already own (a post-acquisition charge)?", .Group = "Was the taxable event:"},
        {.Control = "ovcpfDateAcquired", .Kind = TControlKind::Date, .Field = Ev<TAcq, &TAcq::DateAcquired>(),
         .Hint = "The date you acquired the shares or the forfeiture was lifted", .Question = "Q2.71",
         .Label = "Date shares acquired or forfeiture lifted", .Cut255 = true},
        {.Control = "ovcnNumberOfShares", .Kind = TControlKind::Numeric, .Field = Ev<TAcq, &TAcq::NumberOfShares>(),
         .Hint = "How many shares", .Question = "Q2.72", .Label = "Number of shares"},
        {.Control = "ovcnAmountPerShare", .Kind = TControlKind::Numeric, .Field = Ev<TAcq, &TAcq::AmountPerShare>(),
         .Hint = "What you paid for each share", .Question = "Q2.73", .Label = "Amount paid per share"},
        {.Control = "ovcnMarketValue", .Kind = TControlKind::Numeric, .Field = Ev<TAcq, &TAcq::MarketValue>(),
         .Hint = "What one share was worth then", .Question = "Q2.74",
         .Label = "Market value per share when acquired or forfeiture lifted"},
        {.Control = "ovcnTaxableAmount", .Kind = TControlKind::Numeric, .Field = Ev<TAcq, &TAcq::TaxableAmount>(),
         .Hint = "The amount taxable on the shares", .Label = "Taxable amount"},
        {.Control = "ovcnElsewhere", .Kind = TControlKind::Numeric, .Field = Ev<TAcq, &TAcq::Elsewhere>(),
         .Hint = kElsewhereHint, .Question = "Q2.41", .Label = kElsewhere},
        {.Control = "moDetails", .Kind = TControlKind::Memo, .Field = Ev<TAcq, &TAcq::Details>(),
         .Hint = "How the post-acquisition charge arose", .Question = "Q2.75",
         .Label = "Details of post-acquisition charge"},
    });

// The event lists, seen through their names; the additional information is
// one note for all six screens.
template <class List>
TRecordList EventRecords(TTaxDocument* Doc, List TShareSchemes::*Member) {
    // The list and the note are looked up through functions each time they are asked for, not
    // fixed when the record list is made. Doc is captured as a plain pointer, so the document must
    // outlive the record list. EventName is taken from the common base, which lets one template
    // serve all six event classes.
    return RecordListOf([Doc, Member] { return &(SchemesOf(*Doc).*Member); }, &TShareSchemeEvent::EventName, 0,
                        [Doc]() -> TStringList* { return &SchemesOf(*Doc).AdditionalInformation; });
}

// The answer shown is the event's state (EventState), the rule the engine,
// the pages and the filing body count by. Cancellation is answer 0, exercise
// answer 1; an event with nothing entered shows the exercise.
template <auto List>
int CancelOrExercise(TTaxDocument& D) {
    // Current gives nullptr when there is no current event, so it is tested before use.
    auto* e = (SchemesOf(D).*List).Current();
    // The && binds before the ?:, so only an existing event in the Cancellation state gives 0. No
    // event, nothing entered or any other state gives 1. The results are positions in
    // kOptionChoices and kEMIChoices and must change with them.
    return e && EventState(*e) == TShareEventState::Cancellation ? 0 : 1;
}

// Grant 0, cancellation 1, exercise 2; nothing entered shows the grant.
int UnapprovedChoice(TTaxDocument& D) {
    // Without a current event the state is taken as None, which ends in the default branch below,
    // so an empty list shows the grant just as an empty event does.
    const TUnap* e = SchemesOf(D).UnapprovedTaxableEventList.Current();
    switch (e ? EventState(*e) : TShareEventState::None) {
    case TShareEventState::Cancellation: return 1;
    case TShareEventState::Exercise: return 2;
    // Covers the grant, an event with nothing entered and no event at all; a state added later
    // would also show the grant until it gets a case of its own.
    default: return 0;
    }
}

constexpr const char* kDeleteQuestion =
    "This will delete all information for this event - are you sure you want to delete it?";

// The six screens differ here only in the list they show; the selector's name, its wording and the
// delete question are the same. List is a plain function pointer, so the functions in the screen
// descriptions below may not capture anything.
TRecordScreenInfo EventSelector(TRecordList (*List)(TTaxDocument*)) {
    return {List, "cbEvent", "Taxable event", true, "taxable event", "reference", kDeleteQuestion};
}

}  // namespace

// ---- the screens

const TFieldTable TfEmpShareASR::Table(
    [](TTaxDocument& D) { return SchemesOf(D).ApprovedTaxableEventList.Current(); }, kASRRows);
// The root function is called with the document and returns the current event, so the same rows
// serve whichever event is selected, and it may return nullptr when there is none. In each of
// these six tables the list's event class must be the one the rows were built for, because the
// field accessors cast the block without a check.
const TFieldTable TfEmpShareAD::Table(
    [](TTaxDocument& D) { return SchemesOf(D).DiscretionaryTaxableEventList.Current(); }, kADRows);
const TFieldTable TfEmpShareEMI::Table(
    [](TTaxDocument& D) { return SchemesOf(D).EnterpriseManagementIncentiveEventList.Current(); }, kEMIRows);
const TFieldTable TfEmpShareUNAP::Table(
    [](TTaxDocument& D) { return SchemesOf(D).UnapprovedTaxableEventList.Current(); }, kUNAPRows);
const TFieldTable TfEmpShareAESP::Table(
    [](TTaxDocument& D) { return SchemesOf(D).ApprovedAllEmployeeEventList.Current(); }, kAESPRows);
const TFieldTable TfEmpShareACQ::Table(
    [](TTaxDocument& D) { return SchemesOf(D).AcquiredTaxableEventList.Current(); }, kACQRows);

// A screen description joins the event list, the choices and the function that picks one of them.
// The list named in the first and in the last part must be the same, or the buttons would follow
// the events of another screen.
const TShareScreenInfo TfEmpShareASR::Screen{
    [](TTaxDocument* D) { return EventRecords(D, &TShareSchemes::ApprovedTaxableEventList); }, kOptionChoices,
    CancelOrExercise<&TShareSchemes::ApprovedTaxableEventList>};
// Shares kOptionChoices with the savings-related screen, as both get their control names from
// OptionRows; a change to that list affects both screens.
const TShareScreenInfo TfEmpShareAD::Screen{
    [](TTaxDocument* D) { return EventRecords(D, &TShareSchemes::DiscretionaryTaxableEventList); }, kOptionChoices,
    CancelOrExercise<&TShareSchemes::DiscretionaryTaxableEventList>};
const TShareScreenInfo TfEmpShareEMI::Screen{
    [](TTaxDocument* D) { return EventRecords(D, &TShareSchemes::EnterpriseManagementIncentiveEventList); },
    kEMIChoices,
    CancelOrExercise<&TShareSchemes::EnterpriseManagementIncentiveEventList>};
// Needs its own deriving function: with three choices, cancellation is 1 here and not 0 as on the
// other option screens.
const TShareScreenInfo TfEmpShareUNAP::Screen{
    [](TTaxDocument* D) { return EventRecords(D, &TShareSchemes::UnapprovedTaxableEventList); }, kUNAPChoices,
    UnapprovedChoice};
// No choices and no deriving function: the constructor makes no radio buttons and ApplyRules does
// nothing. The same holds for the shares acquired screen below.
const TShareScreenInfo TfEmpShareAESP::Screen{
    [](TTaxDocument* D) { return EventRecords(D, &TShareSchemes::ApprovedAllEmployeeEventList); }, {}, nullptr};
const TShareScreenInfo TfEmpShareACQ::Screen{
    [](TTaxDocument* D) { return EventRecords(D, &TShareSchemes::AcquiredTaxableEventList); }, {}, nullptr};

// Table and Screen are looked up in the scope of the class being defined, so each constructor
// passes its own class's static members to the common base. A new screen needs both defined as
// well as a line below.
#define BM_SHARE_SCREEN_CTOR(Class)                        \
    Class::Class(IDocumentHost& Host, QWidget* Panel)      \
        : TfShareSchemeScreen(Host, Panel, Table, Screen) {}
BM_SHARE_SCREEN_CTOR(TfEmpShareASR)
BM_SHARE_SCREEN_CTOR(TfEmpShareAD)
BM_SHARE_SCREEN_CTOR(TfEmpShareEMI)
BM_SHARE_SCREEN_CTOR(TfEmpShareUNAP)
BM_SHARE_SCREEN_CTOR(TfEmpShareAESP)
BM_SHARE_SCREEN_CTOR(TfEmpShareACQ)
#undef BM_SHARE_SCREEN_CTOR

TfShareSchemeScreen::TfShareSchemeScreen(IDocumentHost& Host, QWidget* Panel, const TFieldTable& Table,
                                         const TShareScreenInfo& Info_)
    : TfRecordScreen(Host, Panel, Table, EventSelector(Info_.List)), Info(Info_) {
    // The base class is constructed before the member Info, which is why the initialiser above
    // reads the list from the parameter Info_ and not from Info.
    AddRecordButtons("vrAddEvent", "vrDeleteEvent", "vrAddInfo", "Add an event|Add another taxable event",
                     "Delete this event|Delete this taxable event and all its details",
                     "Additional information|Q2.77  Additional information about your share schemes");
    // The buttons are made in the order of the choices, so position i means the same in
    // Info.Choices, in ChoiceButtons and in the number Derive returns. Skipping an entry here
    // would shift all later ones.
    for (size_t i = 0; i < Info.Choices.size(); ++i) {
        const TShareChoice& c = Info.Choices[i];
        auto* button = new QRadioButton(QString::fromUtf8(c.Caption), this);
        button->setObjectName(c.Radio);
        QFont bold = button->font();
        bold.setBold(true);
        button->setFont(bold);
        // The control named in After must exist among this screen's rows. The places follow the
        // order of the rows: on the option screens the exercise button comes after the last
        // cancellation field and ahead of the exercise date.
        Fields.After(c.After, button);
        ChoiceButtons.push_back(button);
        // A click by the user changes the return; loading sets the buttons without one.
        connect(button, &QAbstractButton::clicked, this, [this, i] {
            // The index is captured by value because the click comes long after the loop has
            // ended. ChoiceClick runs before DoChange, so the fields of the other choices are
            // already cleared when the change is announced.
            ChoiceClick(static_cast<int>(i));
            DoChange();
        });
    }
}

// The position of the checked button, or -1 when none is checked, as on the two screens without
// choices.
int TfShareSchemeScreen::Choice() const {
    for (size_t i = 0; i < ChoiceButtons.size(); ++i)
        if (ChoiceButtons[i]->isChecked()) return static_cast<int>(i);
    return -1;
}

// Only shows a choice and never clears a field, so it can be used on loading without losing
// entries. An Index that matches no choice, such as -1, closes the fields of every choice and
// leaves the buttons as they were.
void TfShareSchemeScreen::ShowChoice(int Index) {
    for (size_t i = 0; i < ChoiceButtons.size(); ++i) {
        // setChecked emits toggled but not clicked, so the click handler, which clears fields,
        // does not run from here; the blocker silences the other signals of the button as well.
        const QSignalBlocker block(ChoiceButtons[i]);
        // Only the chosen button is set. Radio buttons with the same parent exclude each other, so
        // checking one unchecks the one before, whereas unchecking the checked one directly has no
        // effect in Qt.
        if (static_cast<int>(i) == Index) ChoiceButtons[i]->setChecked(true);
    }
    const QColor color = ColorFromTColor(DefaultFontColor);
    for (size_t i = 0; i < Info.Choices.size(); ++i) {
        const bool open = static_cast<int>(i) == Index;
        // Every choice is visited, not just the chosen one, so that the fields of the previous
        // choice are closed. For the unapproved options with Index 1, the two cancellation fields
        // open while the four grant and five exercise fields close.
        for (const char* f : Info.Choices[i].Fields) Fields.SetEnabled(f, open, color);
        for (const char* f : Info.Choices[i].LabelsOnly) {
            Fields.SetEnabled(f, open, color);
            // SetEnabled has just closed the control together with its label when the choice is
            // not the one shown; this opens the control again, so the amount can still be entered.
            // It must come after SetEnabled, and the control may be missing.
            if (QWidget* w = Fields.Control(f)) w->setEnabled(true);
        }
    }
}

void TfShareSchemeScreen::ApplyRules() {
    // The choice is worked out from the stored event each time, as no field row holds it. A button
    // clicked without any figure entered is therefore not remembered: the next run shows the
    // default for an empty event, exercise or, for unapproved options, grant.
    if (Info.Derive) ShowChoice(Info.Derive(*Document));
}

// Keeps the figures of two kinds of event from standing side by side, since the kind is later read
// back from the figures. Clicking cancellation on the unapproved screen clears the four grant
// fields and the five exercise fields; the income tax paid on grant, the common rows and the
// amount entered elsewhere keep their values.
void TfShareSchemeScreen::ChoiceClick(int Index) {
    ShowChoice(Index);
    for (size_t i = 0; i < Info.Choices.size(); ++i)
        if (static_cast<int>(i) != Index)
            for (const char* f : Info.Choices[i].Fields) Fields.ClearControl(f);
}

// Appends to the list given and leaves existing entries in place. The entries of
// AddMORBenefitsScreen go in ahead of the share scheme screens, which follow in the order of their
// numbers. Each line names its class three times, as type, as text and for the table, and the
// three must agree.
void AddShareSchemeScreens(std::vector<TTableScreenInfo>& Screens) {
    AddMORBenefitsScreen(Screens);
    Screens.push_back(TableScreenInfo<TfEmpShareASR>(2400, "TfEmpShareASR", TfEmpShareASR::Table));
    Screens.push_back(TableScreenInfo<TfEmpShareAD>(2500, "TfEmpShareAD", TfEmpShareAD::Table));
    Screens.push_back(TableScreenInfo<TfEmpShareEMI>(2600, "TfEmpShareEMI", TfEmpShareEMI::Table));
    Screens.push_back(TableScreenInfo<TfEmpShareUNAP>(2700, "TfEmpShareUNAP", TfEmpShareUNAP::Table));
    Screens.push_back(TableScreenInfo<TfEmpShareAESP>(2800, "TfEmpShareAESP", TfEmpShareAESP::Table));
    Screens.push_back(TableScreenInfo<TfEmpShareACQ>(2900, "TfEmpShareACQ", TfEmpShareACQ::Table));
}
