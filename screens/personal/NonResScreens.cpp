/*
 * Puts up four residence screens, numbered 700 to 1000, which edit one TNonResidence record in the
 * tax document. Static row tables describe the controls and the model member behind each;
 * constructors add buttons and extra text, and FormCreate connects the clicks. Claim tick boxes
 * open or close the fields that depend on them: a click handler calls a Show method and then
 * DoChange. On 700 the Show methods read the model, so a box must be stored before they run; on
 * the others they read the box itself. On 700, 800 and 900 a question dialog can also set a claim
 * box, through RunCalculator.
 */
#include "screens/personal/NonResScreens.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "controls/Kesctrls.h"
#include "controls/Prompts.h"
#include "controls/Theme.h"
#include "model/TaxDoc.h"
#include "screens/framework/DlgAddInfo.h"
#include "screens/calculators/QuestionCalcs.h"

namespace {

// Turns a pointer to a TNonResidence member into the accessor a row needs, at compile time, so a
// misspelt member name fails to build.
template <auto M>
constexpr TFieldAccess NR = Field<M>();

// Shared by the four tables, so the screens all edit the same record. The pointer leads into the
// document itself and must not outlive it.
TNonResidence* NonResidenceOf(TTaxDocument& D) { return &D.PersonalDetails.NonResidence; }

// Used both by the rows that go in the box and by ShowNonResidenceFields to find the box again, so
// the two texts cannot drift apart.
constexpr const char* kAllowancesGroup = "CLAIM FOR PERSONAL ALLOWANCES";

// Rows for screen 700. The Control names are also the keys used in the code below, as plain
// strings, so a renamed control must be renamed there too; the compiler will not catch a miss. The
// tax years are literal text in the labels and hints. Question Q9.35 appears here and on screen
// 1000, but with different members, ReliefUnderDTA and AmountOfRelief, so the two amounts are
// separate.
const TFieldRow kNonRes1Rows[] = {
    {.Control = "vcbClaimingNonResidence", .Kind = TControlKind::Check, .Field = NR<&TNonResidence::ClaimingNonRes>,
     .Hint = "Tick if you are claiming to be not resident in the UK", .Question = "Q9.2",
     .Label = "Click here if you are claiming non-residence for 2001-02"},
    {.Control = "ovcnDaysInUKInTaxYear", .Kind = TControlKind::Numeric, .Field = NR<&TNonResidence::DaysInUKInTaxYear>,
     .Hint = "Days you spent in the UK between 6 April 2001 and 5 April 2002", .Question = "Q9.11",
     .Label = "Enter the number of days spent in the UK during 2001-02"},
    {.Control = "vcbResidentLastYear", .Kind = TControlKind::Check, .Field = NR<&TNonResidence::ResidentLastYear>,
     .Hint = "Tick if you were resident in the UK in the year to 5 April 2001", .Question = "Q9.12",
     .Label = "Click here if you were resident in the UK for 2000-2001"},
    {.Control = "ovcnDaysInUKSince95", .Kind = TControlKind::Numeric, .Field = NR<&TNonResidence::DaysInUKSince95>,
     .Hint = "Days in the UK over the years since 5 April 1998 or since you left", .Question = "Q9.14",
     .Label = "No. of days spent in the UK up to 5 April 2002 since 5 April 1998 or, if later, since you originally "
              "left the UK"},
    {.Control = "edCountryOfNationality", .Kind = TControlKind::Edit, .Field = NR<&TNonResidence::CountryNationality>,
     .Hint = "The country of which you are a national", .Question = "Q9.15", .Label = "Country of nationality"},
    {.Control = "edCountryofResidence", .Kind = TControlKind::Edit, .Field = NR<&TNonResidence::CountryResidence>,
     .Hint = "The country where you were resident", .Question = "Q9.16", .Label = "Country of residence"},
    {.Control = "ovcnReliefUnderDTA", .Kind = TControlKind::Numeric, .Field = NR<&TNonResidence::ReliefUnderDTA>,
     .Hint = "UK tax you are claiming back under a double taxation agreement", .Question = "Q9.35",
     .Label = "Amount of relief claimed from UK tax under a double taxation agreement"},
    {.Control = "ovcnIncomeForWhichReliefClaimed", .Kind = TControlKind::Numeric,
     .Field = NR<&TNonResidence::IncomeForWhichReliefClaimed>,
     .Hint = "The income on which that relief is claimed", .Label = "Amount of income for which the relief is claimed"},
    {.Control = "vcbClaimUKAllowances", .Kind = TControlKind::Check, .Field = NR<&TNonResidence::ClaimingUKAllowances>,
     .Hint = "Tick if you are claiming UK personal allowances as one of the people listed", .Question = "Q9.9",
     .Label = "Click here if you are claiming UK personal allowances as:", .Group = kAllowancesGroup},
    {.Control = "vcbUKPAClaim", .Kind = TControlKind::Check, .Field = NR<&TNonResidence::ClaimingUKAllowancesOther>,
     .Hint = "Tick if you are claiming UK personal allowances for another reason",
     .Label = "Click if claiming UK personal allowances for any other reason", .Group = kAllowancesGroup},
    {.Control = "vcbSplitYearTreatment", .Kind = TControlKind::Check, .Field = NR<&TNonResidence::ClaimingSplitYear>,
     .Hint = "Tick if you were resident but came to or left the UK during the year", .Question = "Q9.6",
     .Label = "Click here if resident but claiming split-year treatment", .Group = "SPLIT-YEAR TREATMENT"},
    {.Control = "ovcpfArrivalDate", .Kind = TControlKind::Date, .Field = NR<&TNonResidence::DateOfArrival>,
     .Hint = "The date you came to the UK", .Question = "Q9.25", .Label = "Date of arrival in the UK",
     .Group = "SPLIT-YEAR TREATMENT"},
    {.Control = "ovcpfDepartureDate", .Kind = TControlKind::Date, .Field = NR<&TNonResidence::DateOfDeparture>,
     .Hint = "The date you left the UK", .Question = "Q9.26", .Label = "Date of departure from the UK",
     .Group = "SPLIT-YEAR TREATMENT"},
};

// The number is the value held in the model: 1 for yes, 0 for no, 2 for not applicable. A field
// holding 0 therefore means "No", not "unanswered". ShowClaimFields on screen 800 writes the 2 by
// hand, so it must stay in step with this list.
constexpr TOption kStay[] = {{"vrbStayYes", "Yes", 1}, {"vrbStayNo", "No", 0}, {"vrbStayNA", "Not applicable", 2}};
constexpr TOption kLiveOut[] = {
    {"vrbLiveOutYes", "Yes", 1}, {"vrbLiveOutNo", "No", 0}, {"vrbLiveOutNA", "Not applicable", 2}};
// Same codes as the two lists above, with 2 worded as "Not appropriate".
constexpr TOption kChange[] = {
    {"vrbChangeYes", "Yes", 1}, {"vrbChangeNo", "No", 0}, {"vrbChangeNA", "Not appropriate", 2}};

// Rows for screen 800. For a radio set, Control names the whole set and the buttons inside it get
// their names from Options: "vgbStay" holds "vrbStayYes", "vrbStayNo" and "vrbStayNA".
const TFieldRow kNonRes2Rows[] = {
    {.Control = "vcbClaimingNotOrd", .Kind = TControlKind::Check, .Field = NR<&TNonResidence::ClaimingNotOrd>,
     .Hint = "Tick if you are claiming to be not ordinarily resident in the UK", .Question = "Q9.4",
     .Label = "Click here if you are claiming to be not ordinarily resident for 2001-02"},
    {.Control = "vcbNotOrdLastYear", .Kind = TControlKind::Check, .Field = NR<&TNonResidence::NotOrdLastYear>,
     .Hint = "Tick if you were not ordinarily resident in the year to 5 April 2001", .Question = "Q9.18",
     .Label = "Click here if you were not ordinarily resident in the UK for 2000-01"},
    {.Control = "vgbStay", .Kind = TControlKind::RadioSet, .Field = NR<&TNonResidence::IntendToStay>,
     .Hint = "Whether you meant to stay in the UK for three years or more when you came",
     .Label = "When you came to the UK, did you intend to stay here for at least three years?", .Options = kStay},
    {.Control = "vgbLiveOut", .Kind = TControlKind::RadioSet, .Field = NR<&TNonResidence::IntendToLiveOutside>,
     .Hint = "Whether you mean to live outside the UK for good",
     .Label = "If you have left the UK, do you intend to live outside the UK permanently?", .Options = kLiveOut},
};

// Rows for screen 900. The first box is the claim; the other two rows are open only while it is
// ticked.
const TFieldRow kNonRes3Rows[] = {
    {.Control = "vcbClaimingNonDom", .Kind = TControlKind::Check, .Field = NR<&TNonResidence::ClaimingNonDom>,
     .Hint = "Tick if you are not domiciled in the UK and that affects your tax",
     .Label = "Click if you are non-domiciled in the UK and this is relevant to your tax"},
    {.Control = "vcbFullFacts", .Kind = TControlKind::Check, .Field = NR<&TNonResidence::GivenFullFacts>,
     .Hint = "Tick if you have already told the Revenue everything about your domicile",
     .Label = "Have you given the Revenue full facts regarding your domicile in the six years to 5 April 2002?"},
    {.Control = "vgbRelevantChange", .Kind = TControlKind::RadioSet, .Field = NR<&TNonResidence::BeenRelevantChange>,
     .Hint = "Whether anything that bears on your domicile changed in the year",
     .Label = "If you came to the UK before 6 April 2001, has there been a relevant change during 2001-02?",
     .Options = kChange},
};

// Rows for screen 1000. The other four rows depend on the first box and are listed again by name
// in TfNonRes_4::ShowClaimFields, so a new dependent row has to be added there as well.
const TFieldRow kNonRes4Rows[] = {
    {.Control = "vcbClaimingResidentOutsideUK", .Kind = TControlKind::Check,
     .Field = NR<&TNonResidence::ClaimingResidentOutsideUK>,
     .Hint = "Tick if a double taxation agreement also treats you as resident in another country", .Question = "Q9.8",
     .Label = "Click here if resident in a country other than the UK (under a double taxation agreement)"},
    {.Control = "edCountry", .Kind = TControlKind::Edit, .Field = NR<&TNonResidence::ResidentCountry>,
     .Hint = "The other country where you were resident", .Question = "Q9.32",
     .Label = "In which other country were you regarded as resident for 2001-02?"},
    {.Control = "vcbRegardedAsResident", .Kind = TControlKind::Check, .Field = NR<&TNonResidence::RegardedAsResident>,
     .Hint = "Tick if the other country also treated you as resident in the year to 5 April 2001",
     .Label = "Click here if you were also regarded as resident in the other country for 2000-01?"},
    {.Control = "ovcnAmountOfRelief", .Kind = TControlKind::Numeric, .Field = NR<&TNonResidence::AmountOfRelief>,
     .Hint = "UK tax you are claiming back under the agreement", .Question = "Q9.35",
     .Label = "Amount of relief claimed from UK tax under a double taxation agreement"},
    {.Control = "ovcnAmountOfIncome", .Kind = TControlKind::Numeric, .Field = NR<&TNonResidence::AmountOfIncome>,
     .Hint = "The income on which that relief is claimed", .Label = "Amount of income for which the relief is claimed"},
};

// The people who may claim UK personal allowances while not resident.
const char* const kQualifyingPeople[] = {
    "- a Commonwealth citizen (British citizens included) or a national of a state in the European Economic Area",
    "- a present or former employee of the British Crown, or the widow or widower of one",
    "- a resident of the Isle of Man or the Channel Islands",
    "- a person employed by a missionary society",
    "- a former resident of the UK living abroad for your own health or that of a member of your family living "
    "with you",
    "- a person entitled to allowances under a double taxation agreement",
};

}  // namespace

// These stand below the row arrays because statics in one source file are initialised from top to
// bottom, so the rows are ready when the tables are built from them.
const TFieldTable TfNonRes_1::Table(NonResidenceOf, kNonRes1Rows);
const TFieldTable TfNonRes_2::Table(NonResidenceOf, kNonRes2Rows);
const TFieldTable TfNonRes_3::Table(NonResidenceOf, kNonRes3Rows);
const TFieldTable TfNonRes_4::Table(NonResidenceOf, kNonRes4Rows);

// ---- shared

TfNonResScreen::TfNonResScreen(IDocumentHost& Host, QWidget* Panel, const TFieldTable& Table)
    : TfTableScreen(Host, Panel, Table) {
    // The base constructor runs before those of the four screens, so this button already exists
    // when they add their own buttons and lines, which are placed by naming a control.
    vrAddInfo = NewButton("vrAddInfo", 3, "Additional information|Anything more you want to tell about your residence");
    Fields.AtEnd(vrAddInfo);
    connect(vrAddInfo, &QAbstractButton::clicked, this, &TfNonResScreen::vbAddInfoClick);
}

// The text belongs to the shared record, so the same note opens from whichever of the four screens
// the button is pressed on.
void TfNonResScreen::vbAddInfoClick() { EditAdditionalInformation(Host(), Document->PersonalDetails.NonResidence.AddInfo); }

// Runs a question dialog and carries its result over to a claim box. Calculator supplies the
// result, Box is the claim it concerns, and Clicked is the screen's own click handler for that
// box. Clicked is called before this method returns, so it may safely use the caller's objects.
void TfNonResScreen::RunCalculator(TfMCQuestion& Calculator, QCheckBox* Box, const std::function<void()>& Clicked) {
    if (Prompts().ExecDialog(Calculator) == mrOk) {
        // The new state depends on the present tick as well as on the dialog's result, so the box
        // must be read before it is changed.
        const bool after = TfMCQuestion::ClaimBoxAfter(Box->isChecked(), Calculator.Decided, Calculator.ClaimAnswer);
        if (after != Box->isChecked()) {
            Box->setChecked(after);
            // setChecked does not emit clicked in Qt, so the handler has to be called by hand. For
            // example, if the box was clear and the result is true, the box is ticked and this
            // call opens the dependent fields. If the state is unchanged, the handler is skipped.
            Clicked();
        }
        // Save comes before load because loading refills the controls from the document and would
        // otherwise overwrite entries not yet stored.
        SaveControls();
        LoadControls();
    }
    // Reached after a cancelled dialog too, although the box is then left as it was.
    DoChange();
}

// Opens or closes one control, named as in the row tables. Color is passed on with the enabled
// state. Values are not touched here; callers load or clear them separately.
void TfNonResScreen::ShowField(const char* Control, bool On, const QColor& Color) {
    Fields.SetEnabled(Control, On, Color);
    QWidget* w = Fields.Control(Control);
    // Only line edits get a change of background and focus. A closed one turns white and takes no
    // focus from the mouse or the Tab key. Tick boxes and radio sets skip this step.
    if (qobject_cast<QLineEdit*>(w)) {
        theme::SetColors(w, On ? theme::EntryFieldColor() : QColor(Qt::white), theme::EntryTextColor());
        w->setFocusPolicy(On ? Qt::StrongFocus : Qt::NoFocus);
    }
}

// ---- 700

TfNonRes_1::TfNonRes_1(IDocumentHost& Host, QWidget* Panel) : TfNonResScreen(Host, Panel, Table) {
    // The button names given here are looked up again with findChild in FormCreate, so both places
    // must use the same string.
    AddCalculatorButton("vrMCNonRes", "vcbClaimingNonResidence", "Click here to see if you can claim non-residence",
                        true);
    // These lines explain the allowances box and start with "- ". ShowNonResidenceFields
    // recognises them by that prefix when it recolours them, so a line without it would keep its
    // colour when the group closes.
    for (const char* person : kQualifyingPeople) {
        QLabel* line = NewText(QString::fromUtf8(person));
        line->setContentsMargins(24, 0, 0, 0);
        Fields.After("vcbClaimUKAllowances", line);
    }
    AddCalculatorButton("vrMCSplitYear", "vcbSplitYearTreatment",
                        "Click here to see if you can claim split-year treatment", false);
}

void TfNonRes_1::FormCreate() {
    TfNonResScreen::FormCreate();
    StyleCalculatorButton(findChild<TKesButton*>("vrMCNonRes"));
    StyleCalculatorButton(findChild<TKesButton*>("vrMCSplitYear"));
    // Connected to clicked rather than toggled: toggled also fires when code sets the box, so
    // loading a return would then run the handler and write to the model.
    connect(Fields.Get<QCheckBox>("vcbClaimingNonResidence"), &QAbstractButton::clicked, this,
            &TfNonRes_1::vcbClaimingNonResidenceClick);
    connect(Fields.Get<QCheckBox>("vcbSplitYearTreatment"), &QAbstractButton::clicked, this,
            &TfNonRes_1::vcbSplitYearTreatmentClick);
    connect(findChild<TKesButton*>("vrMCNonRes"), &QAbstractButton::clicked, this, &TfNonRes_1::vbMCNonResClick);
    connect(findChild<TKesButton*>("vrMCSplitYear"), &QAbstractButton::clicked, this, &TfNonRes_1::vbMCSplitYearClick);
}

// Replaces the plain load with one that also settles which fields are open. The Show methods come
// last because they go by the model and correct what the general load put in the controls.
void TfNonRes_1::LoadControls() {
    // Lives until the method returns, so it spans the clearing and showing below as well as the
    // load.
    TLoading loading(*this);
    Fields.Load(*Document);
    // The dates show only for a split-year claim; otherwise they stay blank.
    if (Document->PersonalDetails.NonResidence.ClaimingSplitYear != 1) {
        // Load has just filled every row, dates included. If ClaimingSplitYear is 0 but an arrival
        // date is stored, the date would be on view, so the controls are blanked afterwards.
        Fields.ClearControl("ovcpfArrivalDate");
        Fields.ClearControl("ovcpfDepartureDate");
    }
    ShowNonResidenceFields();
    ShowSplitYearDates();
}

namespace {
// The rows of kNonRes1Rows that depend on the non-residence claim: nine of the thirteen, leaving
// out the claim box itself and the three split-year rows. A new dependent row needs an entry here,
// or it stays open without a claim.
const char* const kNonResidenceFields[] = {"ovcnDaysInUKInTaxYear", "vcbResidentLastYear",
                                           "ovcnDaysInUKSince95",   "edCountryOfNationality",
                                           "edCountryofResidence",  "ovcnReliefUnderDTA",
                                           "ovcnIncomeForWhichReliefClaimed", "vcbClaimUKAllowances",
                                           "vcbUKPAClaim"};
}

// Goes by the stored claim, not by the tick on screen, and only the value 1 counts as claimed.
// With a claim the nine fields are opened and refilled from the document; without one they are
// closed and blanked.
void TfNonRes_1::ShowNonResidenceFields() {
    const bool on = Document->PersonalDetails.NonResidence.ClaimingNonRes == 1;
    for (const char* name : kNonResidenceFields) {
        ShowField(name, on, PurpleColor());
        if (on)
            Fields.LoadRow(*Document, name);
        else
            Fields.ClearControl(name);
    }
    if (QGroupBox* group = Fields.Group(kAllowancesGroup)) {
        // In Qt a widget inside a disabled parent stays disabled whatever its own state, so the
        // group has to be opened along with the two boxes in it that the loop above has opened.
        group->setEnabled(on);
        QPalette p = group->palette();
        p.setColor(QPalette::WindowText, on ? MaroonColor() : GreyColor());
        group->setPalette(p);
        // The search covers every label under the group, so the prefix test picks out the list of
        // people and leaves other labels alone.
        for (QLabel* line : group->findChildren<QLabel*>())
            if (line->text().startsWith("- ")) {
                QPalette lp = line->palette();
                lp.setColor(QPalette::WindowText, on ? PurpleColor() : GreyColor());
                line->setPalette(lp);
            }
    }
}

// Opens the two dates for a stored split-year claim and fetches their values from the document.
// Without a claim it only closes them; LoadControls has blanked them before it calls this.
void TfNonRes_1::ShowSplitYearDates() {
    const bool on = Document->PersonalDetails.NonResidence.ClaimingSplitYear == 1;
    for (const char* name : {"ovcpfArrivalDate", "ovcpfDepartureDate"}) {
        ShowField(name, on, PurpleColor());
        if (on) Fields.LoadRow(*Document, name);
    }
}

void TfNonRes_1::vcbClaimingNonResidenceClick() {
    // Must come first: ShowNonResidenceFields reads the model and would otherwise act on the claim
    // as it was before the click.
    Fields.SaveRow(*Document, "vcbClaimingNonResidence");
    ShowNonResidenceFields();
    DoChange();
}

void TfNonRes_1::vcbSplitYearTreatmentClick() {
    // Stored first for the same reason: ShowSplitYearDates reads ClaimingSplitYear from the model.
    Fields.SaveRow(*Document, "vcbSplitYearTreatment");
    ShowSplitYearDates();
    DoChange();
}

// The calculator is held here until RunCalculator returns, so its answers can still be read after
// the dialog closes. The handler passed along is the one a real click would run.
void TfNonRes_1::vbMCNonResClick() {
    auto calc = CreateCalculator<TfMCNonResidence>(Host(), this);
    RunCalculator(*calc, Fields.Get<QCheckBox>("vcbClaimingNonResidence"), [this] { vcbClaimingNonResidenceClick(); });
}

void TfNonRes_1::vbMCSplitYearClick() {
    auto calc = CreateCalculator<TfMCSplitYear>(Host(), this);
    RunCalculator(*calc, Fields.Get<QCheckBox>("vcbSplitYearTreatment"), [this] { vcbSplitYearTreatmentClick(); });
}

// ---- 800

TfNonRes_2::TfNonRes_2(IDocumentHost& Host, QWidget* Panel) : TfNonResScreen(Host, Panel, Table) {
    // Tied to the last row of the table, whereas on screen 700 each calculator button is tied to
    // its claim box.
    AddCalculatorButton("vrMCNotOrd", "vgbLiveOut", "Click here to see if you can claim to be not ordinarily resident",
                        false);
}

void TfNonRes_2::FormCreate() {
    TfNonResScreen::FormCreate();
    StyleCalculatorButton(findChild<TKesButton*>("vrMCNotOrd"));
    connect(Fields.Get<QCheckBox>("vcbClaimingNotOrd"), &QAbstractButton::clicked, this,
            &TfNonRes_2::vcbClaimingNotOrdClick);
    connect(findChild<TKesButton*>("vrMCNotOrd"), &QAbstractButton::clicked, this, &TfNonRes_2::vbMCNotOrdClick);
}

// Goes by the tick on screen, so it works before the claim has been stored. Without a claim it
// resets the dependent answers in both the controls and the model.
void TfNonRes_2::ShowClaimFields() {
    const bool on = Fields.Get<QCheckBox>("vcbClaimingNotOrd")->isChecked();
    ShowField("vcbNotOrdLastYear", on, theme::DefaultFontColor());
    ShowField("vgbStay", on, MaroonColor());
    ShowField("vgbLiveOut", on, MaroonColor());
    if (!on) {
        Fields.ClearControl("vcbNotOrdLastYear");
        // The radio sets go to "Not applicable" instead of being cleared, because 0 would mean the
        // answer "No". Unticking the claim after answering "Yes" to the stay question thus moves
        // IntendToStay from 1 to 2.
        Fields.Get<QAbstractButton>("vrbStayNA")->setChecked(true);
        Fields.Get<QAbstractButton>("vrbLiveOutNA")->setChecked(true);
        TNonResidence& nr = Document->PersonalDetails.NonResidence;
        // Written straight to the model so that the document agrees with the controls at once,
        // before the click handler calls DoChange.
        nr.NotOrdLastYear = 0;
        nr.IntendToStay = 2;
        nr.IntendToLiveOutside = 2;
    }
}

void TfNonRes_2::vcbClaimingNotOrdClick() {
    ShowClaimFields();
    DoChange();
}

void TfNonRes_2::vbMCNotOrdClick() {
    auto calc = CreateCalculator<TfMCNotOrdRes>(Host(), this);
    RunCalculator(*calc, Fields.Get<QCheckBox>("vcbClaimingNotOrd"), [this] { vcbClaimingNotOrdClick(); });
}

// ---- 900

TfNonRes_3::TfNonRes_3(IDocumentHost& Host, QWidget* Panel) : TfNonResScreen(Host, Panel, Table) {
    AddCalculatorButton("vrMCNonDom", "vgbRelevantChange", "Click here to see if you can claim non-domiciled status",
                        false);
}

void TfNonRes_3::FormCreate() {
    TfNonResScreen::FormCreate();
    StyleCalculatorButton(findChild<TKesButton*>("vrMCNonDom"));
    connect(Fields.Get<QCheckBox>("vcbClaimingNonDom"), &QAbstractButton::clicked, this,
            &TfNonRes_3::vcbClaimingNonDomClick);
    connect(findChild<TKesButton*>("vrMCNonDom"), &QAbstractButton::clicked, this, &TfNonRes_3::vbMCNonDomClick);
}

// Also goes by the tick on screen. Unlike screen 800, it sets no model members itself and uses
// ClearControl for the radio set too, rather than choosing a button.
void TfNonRes_3::ShowClaimFields() {
    const bool on = Fields.Get<QCheckBox>("vcbClaimingNonDom")->isChecked();
    ShowField("vcbFullFacts", on, PurpleColor());
    ShowField("vgbRelevantChange", on, MaroonColor());
    if (!on) {
        Fields.ClearControl("vcbFullFacts");
        Fields.ClearControl("vgbRelevantChange");
    }
}

void TfNonRes_3::vcbClaimingNonDomClick() {
    // Stores the claim so that the document is up to date when DoChange runs; ShowClaimFields
    // itself needs only the box.
    Fields.SaveRow(*Document, "vcbClaimingNonDom");
    ShowClaimFields();
    DoChange();
}

void TfNonRes_3::vbMCNonDomClick() {
    auto calc = CreateCalculator<TfMCNonDom>(Host(), this);
    RunCalculator(*calc, Fields.Get<QCheckBox>("vcbClaimingNonDom"), [this] { vcbClaimingNonDomClick(); });
}

// ---- 1000

TfNonRes_4::TfNonRes_4(IDocumentHost& Host, QWidget* Panel) : TfNonResScreen(Host, Panel, Table) {
    // Continues the label of the tick box above it, so the two read as one sentence. It is a
    // separate widget, which is why clicks on it need the event filter.
    KesLabel1 = NewText("at the same time as being resident in the UK");
    KesLabel1->setObjectName("KesLabel1");
    KesLabel1->setContentsMargins(24, 0, 0, 0);
    KesLabel1->installEventFilter(this);
    Fields.After("vcbClaimingResidentOutsideUK", KesLabel1);
}

void TfNonRes_4::FormCreate() {
    TfNonResScreen::FormCreate();
    connect(Fields.Get<QCheckBox>("vcbClaimingResidentOutsideUK"), &QAbstractButton::clicked, this,
            &TfNonRes_4::vcbClaimingResidentOutsideUKClick);
}

// Makes the second line of text act as part of the tick box. Releasing the mouse on it counts as a
// click and the event stops here; everything else goes on to the base class.
bool TfNonRes_4::eventFilter(QObject* Watched, QEvent* E) {
    if (Watched == KesLabel1 && E->type() == QEvent::MouseButtonRelease) {
        KesLabel1Click();
        return true;
    }
    return TfNonResScreen::eventFilter(Watched, E);
}

// click() flips the box and emits clicked, as a user's click would, so the claim is stored and the
// fields follow. setChecked would change only the tick.
void TfNonRes_4::KesLabel1Click() { Fields.Get<QCheckBox>("vcbClaimingResidentOutsideUK")->click(); }

// Opens the four dependent fields while the box is ticked, and closes and blanks them otherwise.
// The names are listed twice, once for each loop, and the lists must match, or a field could be
// closed with its old value still showing.
void TfNonRes_4::ShowClaimFields() {
    const bool on = Fields.Get<QCheckBox>("vcbClaimingResidentOutsideUK")->isChecked();
    for (const char* name : {"edCountry", "vcbRegardedAsResident", "ovcnAmountOfRelief", "ovcnAmountOfIncome"})
        ShowField(name, on, PurpleColor());
    if (!on)
        for (const char* name : {"edCountry", "vcbRegardedAsResident", "ovcnAmountOfRelief", "ovcnAmountOfIncome"})
            Fields.ClearControl(name);
}

// Reached from a click on the box and, through KesLabel1Click, from a click on the text below it.
void TfNonRes_4::vcbClaimingResidentOutsideUKClick() {
    Fields.SaveRow(*Document, "vcbClaimingResidentOutsideUK");
    ShowClaimFields();
    DoChange();
}

// Adds to the caller's list without clearing it. Each entry joins a screen's number, its class
// name as text and its row table, and the number, name, type and table must all refer to the same
// screen.
void AddNonResidenceScreens(std::vector<TTableScreenInfo>& Screens) {
    Screens.push_back(TableScreenInfo<TfNonRes_1>(700, "TfNonRes_1", TfNonRes_1::Table));
    Screens.push_back(TableScreenInfo<TfNonRes_2>(800, "TfNonRes_2", TfNonRes_2::Table));
    Screens.push_back(TableScreenInfo<TfNonRes_3>(900, "TfNonRes_3", TfNonRes_3::Table));
    Screens.push_back(TableScreenInfo<TfNonRes_4>(1000, "TfNonRes_4", TfNonRes_4::Table));
}
