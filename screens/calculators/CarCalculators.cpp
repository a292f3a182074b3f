/*
 * Runs the window in which the cars of a job or of a minister are entered one at a time, and puts
 * their total benefits into two boxes of the screen that opened it; the ministers' benefits screen
 * is here too. The car records in the document are the master copy: ShowCar fills the controls
 * from the current car, SaveCar writes them back, and totals and breakdowns are worked from the
 * records, so pending entries must be saved first. RunCarCalculator creates the window, hands it
 * the two boxes and reads its totals after OK. A TCarCalcInfo holds what sets the two calculators
 * apart.
 */
#include "screens/calculators/CarCalculators.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>

#include "controls/CpText.h"
#include "controls/EntryFields.h"
#include "controls/Hints.h"
#include "controls/Kesctrls.h"
#include "controls/Prompts.h"
#include "controls/Theme.h"
#include "model/BM2001Cons.h"
#include "model/TaxDoc.h"
#include "screens/calculators/CarBenefit.h"
#include "screens/framework/ViewMinicalcReport.h"

namespace {

// Null when there is no current job, which the callers have to allow for; a minister has a single
// list, so MinisterCars always finds one.
TCompanyCarList* JobCars(TTaxDocument& D) {
    TJob* job = D.Income.Employment.JobList.Current();
    return job ? &job->FringeBenefits.CompanyCarList : nullptr;
}
std::string JobEmployer(TTaxDocument& D) {
    TJob* job = D.Income.Employment.JobList.Current();
    return job ? job->JobEmployer : std::string();
}
TCompanyCarList* MinisterCars(TTaxDocument& D) {
    return &D.Income.Employment.MinistersOfReligion.MORBenefits.CompanyCarList;
}
std::string Church(TTaxDocument& D) { return D.Income.Employment.MinistersOfReligion.MORIncome.NameOfChurch; }

// The two functions at the end find the car list and the employer's name in the document. They are
// called afresh at each use, so the job calculator follows whichever job is current.
const TCarCalcInfo kCompanyCars{"TfMCCompanyCars", "Company car and fuel benefit", "company car", "carbreakdown.html",
                                JobCars, JobEmployer};
const TCarCalcInfo kMORCars{"TfMCMORCars", "Ministers of Religion Car and Car Fuel Benefit", "car",
                            "morcarbreakdown.html", MinisterCars, Church};

// Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is lifted
// for the moment. This is how a group gets back to having no choice at all.
void Uncheck(QRadioButton* B) {
    B->setAutoExclusive(false);
    B->setChecked(false);
    B->setAutoExclusive(true);
}

// Any flag but 1 counts as not chosen. A car with no flag set therefore clears the choice left by
// the car shown before it.
void SetRadio(QRadioButton* B, int Flag) {
    if (Flag == 1)
        B->setChecked(true);
    else if (B->isChecked())
        Uncheck(B);
}

// The pattern has a part each for positive, negative and zero amounts: 1234.5 becomes a pound sign
// and 1,234.50, -20 becomes a pound sign and (20.00), and zero becomes a single space. The byte A3
// is the pound sign in Latin-1.
std::string Money(double V) { return rtl::FormatFloat("\xA3#,##0.00;\xA3(#,##0.00); ", V); }

}  // namespace

const TCarCalcInfo& CompanyCarsInfo() { return kCompanyCars; }
const TCarCalcInfo& MORCarsInfo() { return kMORCars; }

// Replaces each # followed by a known name, in either case of letters, with that name's value. The
// longest name that fits wins, so with both Car and CarPrice known, #CarPrice is not read as Car
// followed by "Price". Text put in is not searched again, so a # inside a value stays as it is.
std::string FillTemplate(const std::string& Line, const std::vector<std::pair<std::string, std::string>>& Values) {
    std::string out;
    size_t i = 0;
    while (i < Line.size()) {
        if (Line[i] == '#') {
            const std::pair<std::string, std::string>* best = nullptr;
            for (const auto& v : Values) {
                const std::string& name = v.first;
                // A name longer than the rest of the line is passed over, which keeps the
                // comparison below inside Line.
                if (i + 1 + name.size() > Line.size()) continue;
                bool same = true;
                for (size_t k = 0; k < name.size() && same; ++k)
                    same = std::tolower(static_cast<unsigned char>(Line[i + 1 + k])) ==
                           std::tolower(static_cast<unsigned char>(name[k]));
                if (same && (!best || name.size() > best->first.size())) best = &v;
            }
            if (best) {
                out += best->second;
                i += 1 + best->first.size();
                continue;
            }
        }
        // A # that starts no known name is copied like any other character, so a colour such as
        // #FFFFFF in the template survives.
        out += Line[i++];
    }
    return out;
}

// Makes the controls, then the record selector over the car list, then the connections. No car is
// shown yet: that waits for FormCreate, which has to run before the window is used.
TfMCCars::TfMCCars(IDocumentHost& Host, QWidget* Parent, const TCarCalcInfo& Info_)
    : TfMiniCalcBase(Host, Parent), Info(Info_) {
    setObjectName(Info.ClassName);
    TCalcFrame f = BeginCalcFrame(*this, QString::fromUtf8(Info.Title));
    KesPanel2 = f.Title;
    QWidget* content = f.Content;
    QVBoxLayout* body = f.Body;

    auto named = [](QWidget* W, const char* Name, const QString& Hint) {
        W->setObjectName(Name);
        SetHint(W, Hint);
        return W;
    };
    // Registration with its Add and Delete buttons.
    auto* top = new QHBoxLayout;
    cbJobCarRegistration = new QComboBox(content);
    named(cbJobCarRegistration, "cbJobCarRegistration", "Registration|The car's registration number; type to rename it");
    cbJobCarRegistration->setMinimumWidth(200);
    vrAddCar = new TKesButton(content);
    named(vrAddCar, "vrAddCar", "Add a car|Add another car");
    SetTag(vrAddCar, 1);
    vrDeleteCar = new TKesButton(content);
    named(vrDeleteCar, "vrDeleteCar", "Delete this car|Delete this car and all its details");
    SetTag(vrDeleteCar, 2);
    top->addWidget(new QLabel("Registration number", content));
    top->addWidget(cbJobCarRegistration);
    top->addWidget(vrAddCar);
    top->addWidget(vrDeleteCar);
    top->addStretch(1);
    body->addLayout(top);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(12);
    // Numbers go into the first pair of grid columns, label and box; the date helper below uses
    // the second pair, so equal row numbers stand side by side.
    auto number = [&](TNumericType T, const char* Name, const char* Label, const QString& Hint, int Row) {
        auto* f = new TNumericField(content, T);
        named(f, Name, Hint);
        f->setAlignment(Qt::AlignRight);
        f->setFixedWidth(130);
        fields->addWidget(new QLabel(Label, content), Row, 0);
        fields->addWidget(f, Row, 1, Qt::AlignLeft);
        return f;
    };
    auto date = [&](const char* Name, const char* Label, const QString& Hint, int Row) {
        auto* f = new TDateField(content);
        named(f, Name, Hint);
        f->setFixedWidth(110);
        fields->addWidget(new QLabel(Label, content), Row, 2);
        fields->addWidget(f, Row, 3, Qt::AlignLeft);
        return f;
    };
    ovcnCarPrice = number(TNumericType::Real, "ovcnCarPrice", "Price of car",
                          "Price|The list price of the car with its accessories (P11D)", 0);
    ovcnPrivateUse = number(TNumericType::Real, "ovcnPrivateUse", "Amount you paid for private use",
                            "Private use|What you paid the employer for private use of the car", 1);
    ovcnBusinessMileage = number(TNumericType::LongInt, "ovcnBusinessMileage", "Business mileage",
                                 "Business miles|Miles driven on business in the year, in whole miles", 2);
    ovcdDateFirstAvailable = date("ovcdDateFirstAvailable", "Date first available",
                                  "First available|Only if the car was first available after 5 April 2001", 0);
    ovcdDateLastAvailable = date("ovcdDateLastAvailable", "Date last available",
                                 "Last available|Only if the car stopped being available before 6 April 2002", 1);
    // Made by hand because the number helper would place it in the first pair of columns, and it
    // belongs under the two dates.
    auto* days = new TNumericField(content, TNumericType::LongInt);
    named(days, "ovcnDaysUnavailable", "Days unavailable|Days the car could not be used, in periods of 30 days or more");
    days->setAlignment(Qt::AlignRight);
    days->setFixedWidth(110);
    fields->addWidget(new QLabel("Days unavailable", content), 2, 2);
    fields->addWidget(days, 2, 3, Qt::AlignLeft);
    ovcnDaysUnavailable = days;
    fields->setColumnStretch(4, 1);
    body->addLayout(fields);

    auto* groups = new QHBoxLayout;
    auto group = [&](const char* Caption) {
        auto* g = new QGroupBox(Caption, content);
        auto* l = new QVBoxLayout(g);
        l->setSpacing(4);
        groups->addWidget(g, 1, Qt::AlignTop);
        return g;
    };
    auto check = [&](QGroupBox* G, const char* Name, const char* Caption, const QString& Hint) {
        auto* c = new QCheckBox(Caption, G);
        named(c, Name, Hint);
        G->layout()->addWidget(c);
        return c;
    };
    // The group box is the parent, and Qt keeps radio buttons exclusive among siblings, so the
    // choice of fuel and the choice of engine size do not disturb each other.
    auto radio = [&](QWidget* G, const char* Name, const char* Caption, const QString& Hint) {
        auto* r = new QRadioButton(Caption, G);
        named(r, Name, Hint);
        G->layout()->addWidget(r);
        return r;
    };
    QGroupBox* fuel = group("FUEL DETAILS");
    vcbJobCarFuelPrivateUse = check(fuel, "vcbJobCarFuelPrivateUse", "Fuel for private use",
                                    "Fuel|Tick if the employer paid for fuel for private journeys");
    vrbJobCarPetrol = radio(fuel, "vrbJobCarPetrol", "Petrol", "Petrol|The car runs on petrol");
    vrbJobCarDiesel = radio(fuel, "vrbJobCarDiesel", "Diesel", "Diesel|The car runs on diesel");
    vrbJobCarOther = radio(fuel, "vrbJobCarOther", "Other", "Other fuel|The car runs on another fuel");
    QGroupBox* other = group("OTHER DETAILS");
    vcbJobCarSecondary = check(other, "vcbJobCarSecondary", "Car is a secondary car",
                               "Secondary car|Tick if this is a second car provided at the same time");
    vcbJobCarOld = check(other, "vcbJobCarOld", "Car is four or more years old",
                         "Older car|Tick if the car was four or more years old at 5 April 2002");
    QGroupBox* engine = group("CYLINDER CAPACITY");
    vrbJobCar1400cc = radio(engine, "vrbJobCar1400cc", "1400cc or less", "Engine size|1400cc or less");
    vrbJobCar2000cc = radio(engine, "vrbJobCar2000cc", "1401cc to 2000cc", "Engine size|1401cc to 2000cc");
    vrbJobCarOver2000cc = radio(engine, "vrbJobCarOver2000cc", "Over 2000cc", "Engine size|Over 2000cc");
    vrbJobCarNone = radio(engine, "vrbJobCarNone", "No cylinder capacity", "Engine size|No cylinder capacity");
    body->addLayout(groups);
    body->addStretch(1);

    EndCalcFrame(f, "Print|Show the breakdown of this car's benefits, ready to print",
                 "OK|Put the total car and fuel benefits of all the cars into the screen",
                 "Cancel|Close without changing the screen's boxes");
    KesPanel3 = f.Bar;
    vbPrint = f.Print;
    vbOK = f.OK;
    vbCancel = f.Cancel;

    // The callbacks below keep this raw pointer, so the document has to outlive the selector. They
    // look up the car list at each call instead of holding it, since the list depends on the
    // current job and may be absent.
    TTaxDocument* doc = Document ? Document : Host.Document();
    const TCarCalcInfo* info = &Info;
    TRecordList cars;
    cars.Count = [doc, info] { TCompanyCarList* l = info->Cars(*doc); return l ? l->Count() : 0; };
    cars.CurrentIndex = [doc, info] { TCompanyCarList* l = info->Cars(*doc); return l ? l->CurrentIndex : -1; };
    cars.SetCurrentIndex = [doc, info](int I) { if (TCompanyCarList* l = info->Cars(*doc)) l->CurrentIndex = I; };
    // There is no test for an absent list: the selector asks for a key only at an index below
    // Count, and Count is 0 without a list.
    cars.Key = [doc, info](int I) { return info->Cars(*doc)->Items(I)->CarRegistration; };
    // Renames the current car, keeping at most 255 bytes of the text; with no current car it does
    // nothing.
    cars.SetCurrentKey = [doc, info](const std::string& K) {
        if (TCompanyCarList* l = info->Cars(*doc))
            if (TCompanyCar* c = l->Current()) c->CarRegistration = K.substr(0, 255);
    };
    cars.Append = [doc, info] {
        if (TCompanyCarList* l = info->Cars(*doc)) {
            l->AddNew();
            // The new car becomes the current one, because AddRecord loads the controls straight
            // afterwards and expects to show it.
            l->CurrentIndex = l->Count() - 1;
        }
    };
    cars.DeleteCurrent = [doc, info] {
        if (TCompanyCarList* l = info->Cars(*doc))
            if (l->Current()) l->Delete(l->CurrentIndex);
    };
    Records = new TRecordSelector(*this, cbJobCarRegistration, std::move(cars), QString::fromUtf8(Info.CarWord),
                                  "registration number",
                                  "This will delete all information for this car - are you sure you want to delete it?");

    connect(vrAddCar, &QAbstractButton::clicked, this, &TfMCCars::vbAddCarClick);
    connect(vrDeleteCar, &QAbstractButton::clicked, this, &TfMCCars::vbDeleteCarClick);
    connect(vbOK, &QAbstractButton::clicked, this, &TfMCCars::vbOKClick);
    connect(vbCancel, &QAbstractButton::clicked, this, &TfMCCars::vbCancelClick);
    connect(vbPrint, &QAbstractButton::clicked, this, &TfMCCars::vbPrintClick);
    // The clicked signal comes from the user's action and not from setChecked, so filling the
    // controls in ShowCar does not count as a change. The fuel types are brought into line before
    // the change is reported.
    connect(vcbJobCarFuelPrivateUse, &QAbstractButton::clicked, this, [this] {
        UpdateFuelControls();
        DoChange();
    });
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             vrbJobCarPetrol, vrbJobCarDiesel, vrbJobCarOther, vcbJobCarSecondary, vcbJobCarOld, vrbJobCar1400cc,
             vrbJobCar2000cc, vrbJobCarOver2000cc, vrbJobCarNone})
        connect(b, &QAbstractButton::clicked, this, &TfMCCars::DoChange);
}

// More than a lookup: it may add a car or move the current index to 0. Callers rely on this and
// use Current() without a test once the list itself is not null. Null comes back without a
// document or when Info finds no list, as with no current job.
TCompanyCarList* TfMCCars::Cars() const {
    if (!Document) return nullptr;
    TCompanyCarList* list = Info.Cars(*Document);
    // The list is never empty: a fresh one gets its first car.
    if (list && list->Count() == 0) list->AddNew();
    if (list && !list->Current()) list->CurrentIndex = 0;
    return list;
}

TfMCCars::~TfMCCars() {
    // A calculator freed with the focus in its registration box loses it
    // during its own destruction: that is not the user leaving the box,
    // and the car list must not be reached from controls already gone.
    cbJobCarRegistration->removeEventFilter(Records);
}

void TfMCCars::FormCreate() {
    TfMiniCalcBase::FormCreate();
    KesPanel2->SetBitMap(TitleBitmap);
    KesPanel3->SetBitMap(InverseTitleBitmap);
    vbPrint->SetGlyphs(PrintBitmap, 3, 90, 28);
    vbOK->SetGlyphs(OKBitmap, 3, 90, 28);
    vbCancel->SetGlyphs(CancelBitmap, 3, 90, 28);
    vrAddCar->SetGlyphs(AddBitmap, 3, 79, 29);
    vrDeleteCar->SetGlyphs(DeleteBitmap, 3, 79, 30);
    CarBenefitTotal = FuelBenefitTotal = 0;
    // Its own topic: 10000 is the tax credit review screen's.
    HelpContext = 10001;
    // The window is made wide enough for its title with 40 pixels to spare, and no smaller than
    // 600 by 400.
    const int titleWidth = QFontMetrics(KesPanel2->font()).horizontalAdvance(KesPanel2->Caption()) + 40;
    resize(std::max({sizeHint().width(), titleWidth, 600}), std::max(sizeHint().height(), 400));
    // Puts the middle of the window on the middle of the screen's usable area, which leaves out
    // such things as a task bar.
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    ShowCar();
}

// Fills the controls from the current car without this passing for an edit. The signals are
// blocked, SaveCar is held off by showing_, and a document that was unmodified at the start is set
// back to unmodified at the end.
void TfMCCars::ShowCar() {
    TCompanyCarList* list = Cars();
    if (!list) return;
    ModifiedAtLoad = Document->Modified;
    ++showing_;
    Records->FillSelector();
    const TCompanyCar& car = *list->Current();
    const QList<QWidget*> all = findChildren<QWidget*>();
    std::vector<std::unique_ptr<QSignalBlocker>> blocks;
    // Blocking a widget does not block its children, so each child widget at any depth gets a
    // blocker of its own.
    for (QWidget* w : all) blocks.push_back(std::make_unique<QSignalBlocker>(w));
    ovcnCarPrice->SetValue(car.CarListPrice);
    ovcnPrivateUse->SetValue(car.CarUserAmount);
    // The box takes whole miles while the record holds a double, so any fraction is cut off:
    // 1200.7 shows as 1200.
    ovcnBusinessMileage->SetValue(std::trunc(car.CarBusinessMileage));
    ovcdDateFirstAvailable->SetDateText(car.CarFirst);
    ovcdDateLastAvailable->SetDateText(car.CarLast);
    ovcnDaysUnavailable->SetValue(car.CarDays);
    vcbJobCarFuelPrivateUse->setChecked(car.CarFuel == 1);
    SetRadio(vrbJobCarPetrol, car.CarFuelPetrol);
    SetRadio(vrbJobCarDiesel, car.CarFuelDiesel);
    SetRadio(vrbJobCarOther, car.CarFuelOther);
    vcbJobCarSecondary->setChecked(car.CarSecondary == 1);
    vcbJobCarOld->setChecked(car.CarAge == 1);
    SetRadio(vrbJobCar1400cc, car.CarEngine1400);
    SetRadio(vrbJobCar2000cc, car.CarEngine2000);
    SetRadio(vrbJobCarOver2000cc, car.CarEngine2001);
    SetRadio(vrbJobCarNone, car.CarEngineNone);
    // Signals are released before the fuel controls are updated, but showing_ still stands, so a
    // handler that reaches SaveCar writes nothing.
    blocks.clear();
    UpdateFuelControls();
    --showing_;
    if (!ModifiedAtLoad) Host().SetModified(false);
}

// Writes the controls into whichever car is current, so it has to run before the current index
// moves; otherwise one car's entries would land in another. While showing_ is set the controls may
// hold a mixture of two cars, and nothing is written.
void TfMCCars::SaveCar() {
    TCompanyCarList* list = Cars();
    if (!list || showing_) return;
    TCompanyCar& car = *list->Current();
    car.CarListPrice = ovcnCarPrice->Value();
    car.CarUserAmount = ovcnPrivateUse->Value();
    car.CarBusinessMileage = ovcnBusinessMileage->AsInteger();
    car.CarFirst = ovcdDateFirstAvailable->DateText().substr(0, 255);
    car.CarLast = ovcdDateLastAvailable->DateText().substr(0, 255);
    car.CarDays = ovcnDaysUnavailable->AsInteger();
    // Choices are stored as separate flags of 1 or 0. A group with nothing chosen leaves all its
    // flags at 0, which CarBenefitOf takes as no engine band or no fuel type.
    car.CarFuel = vcbJobCarFuelPrivateUse->isChecked() ? 1 : 0;
    car.CarFuelPetrol = vrbJobCarPetrol->isChecked() ? 1 : 0;
    car.CarFuelDiesel = vrbJobCarDiesel->isChecked() ? 1 : 0;
    car.CarFuelOther = vrbJobCarOther->isChecked() ? 1 : 0;
    car.CarSecondary = vcbJobCarSecondary->isChecked() ? 1 : 0;
    car.CarAge = vcbJobCarOld->isChecked() ? 1 : 0;
    car.CarEngine1400 = vrbJobCar1400cc->isChecked() ? 1 : 0;
    car.CarEngine2000 = vrbJobCar2000cc->isChecked() ? 1 : 0;
    car.CarEngine2001 = vrbJobCarOver2000cc->isChecked() ? 1 : 0;
    car.CarEngineNone = vrbJobCarNone->isChecked() ? 1 : 0;
}

void TfMCCars::UpdateFuelControls() {
    const bool fuel = vcbJobCarFuelPrivateUse->isChecked();
    for (QRadioButton* b : {vrbJobCarPetrol, vrbJobCarDiesel, vrbJobCarOther}) {
        // Disabling alone would not do: a greyed button that stayed checked would still be saved
        // as the fuel type, and FuelScaleOf would charge fuel on it.
        if (!fuel) Uncheck(b);
        b->setEnabled(fuel);
    }
}

void TfMCCars::vbAddCarClick() {
    Records->Add();
    // The selector's Add does not report a change itself, whereas its Delete does, so the delete
    // handler has no such call.
    DoChange();
}

void TfMCCars::vbDeleteCarClick() { Records->Delete(); }

// Totals all the cars, not just the one shown. The window closes only when editing could be
// finished and both totals pass FiguresFit; until then it stays open and the opener's boxes are
// untouched.
void TfMCCars::vbOKClick() {
    if (!TfMiniCalcBase::FinishEditing()) return;
    // The sums read the car records and not the controls, so the car on show and its registration
    // are saved first.
    Records->SelectorExit();
    // Added exactly and rounded once: cars of 3,500.035 and 3,500.14 make
    // 7,000.18, where adding their doubles would make 7,000.17.
    rtl::TExact car, fuel;
    const TCarRates rates = CarRatesOf(YearRates());
    if (TCompanyCarList* list = Cars())
        for (int i = 0; i < list->Count(); ++i) {
            const TCarBenefit b = CarBenefitOf(*list->Items(i), rates);
            car += b.ExactCarBenefit;
            fuel += b.ExactFuelBenefit;
        }
    CarBenefitTotal = rtl::PoundsOf(car);
    FuelBenefitTotal = rtl::PoundsOf(fuel);
    // CarBox and FuelBox are set by RunCarCalculator after the window is created and before it is
    // shown.
    if (!FiguresFit({{"Car benefit", CarBenefitTotal, CarBox}, {"Car fuel benefit", FuelBenefitTotal, FuelBox}})) return;
    done(mrOk);
}

// Drops the totals only: the car records are not put back, so entries already saved to them
// remain.
void TfMCCars::vbCancelClick() { done(mrCancel); }

// Fills the breakdown template for the current car alone. No lines at all means there was no car
// list or the template could not be opened, which vbPrintClick reports to the user.
TStringList TfMCCars::BreakdownLines() {
    TStringList lines;
    TCompanyCarList* list = Cars();
    if (!list) return lines;
    QFile file(FileNameToQ(AppFolder) + "HTML/" + Info.Template);
    if (!file.open(QIODevice::ReadOnly)) return lines;
    const TCompanyCar& car = *list->Current();
    const TCarBenefit b = CarBenefitOf(car, CarRatesOf(YearRates()));
    // An exact half goes to the even neighbour, so 62.5 per cent is shown as 62.
    auto whole = [](const char* Pattern, double V) { return rtl::FormatFloat(Pattern, RoundEven(V)); };
    std::string engine, fuel;
    // Engine size and fuel type matter only to the fuel charge, so both stay empty when no private
    // fuel is provided.
    if (car.CarFuel == 1) {
        if (car.CarEngine1400 == 1) engine = "1400cc or less";
        else if (car.CarEngine2000 == 1) engine = "1401cc to 2000cc";
        else if (car.CarEngine2001 == 1) engine = "Over 2000cc";
        else if (car.CarEngineNone == 1) engine = "No cylinder capacity";
        if (car.CarFuelPetrol == 1) fuel = "Petrol";
        else if (car.CarFuelDiesel == 1) fuel = "Diesel";
        else if (car.CarFuelOther == 1) fuel = "Other";
    }
    // The names are the template's, without the #, and go by what is put in here: FuelTaxValue
    // gets the full year's fuel scale and CarTaxValue the fuel benefit for the time available. The
    // registration and the employer are typed by the user, so they are escaped before they go into
    // HTML.
    const std::vector<std::pair<std::string, std::string>> values = {
        {"RegNo", rtl::HtmlEscape(car.CarRegistration)},
        {"Employer", rtl::HtmlEscape(Info.Employer(*Document))},
        {"Available", whole("###", b.Available * 100)},
        {"Mileage", whole("######", b.AnnualMileage)},
        {"Secondary", car.CarSecondary == 1 ? "Yes" : "No"},
        {"Engine", engine},
        {"FuelType", fuel},
        {"CarPrice", Money(b.Price)},
        {"TaxCharge", whole("###", b.ChargeRate * 100) + "%"},
        {"TaxValue1", Money(b.Value1)},
        {"AgeDiscount", whole("###", b.AgeDiscount * 100) + "%"},
        {"TaxValue2", Money(b.Value2)},
        {"TaxValue3", Money(b.Value3)},
        {"PrivateUse", Money(car.CarUserAmount)},
        {"TaxValue4", Money(b.CarBenefit)},
        {"FuelTaxValue", Money(b.FuelScale)},
        {"CarTaxValue", Money(b.FuelBenefit)},
    };
    const QStringList text = QString::fromUtf8(file.readAll()).split('\n');
    for (QString line : text) {
        // The split is on line feeds, so a template with Windows line ends leaves a carriage
        // return to take off.
        if (line.endsWith('\r')) line.chop(1);
        lines.push_back(FillTemplate(FromQ(line), values));
    }
    return lines;
}

void TfMCCars::vbPrintClick() {
    if (!TfMiniCalcBase::FinishEditing()) return;
    // Saves the car on show first, since the breakdown is worked from its record.
    Records->SelectorExit();
    ReportLines = BreakdownLines();
    if (ReportLines.empty()) {
        Prompts().MessageBox(this, "The breakdown template \"" + QString::fromUtf8(Info.Template) + "\" cannot be read.",
                             "Error", TMsgDlgType::Error, mbOK);
        return;
    }
    TfrmViewMinicalcReport viewer(&Host(), this);
    viewer.SetReport(Info.Title, ReportLines);
    Prompts().ExecDialog(viewer);
}

void TfMCCars::keyPressEvent(QKeyEvent* E) {
    if (E->key() == Qt::Key_F1) {
        Contexthelp1Click();
        // Returning here leaves the key event accepted, so F1 does not travel on to the parent as
        // well.
        return;
    }
    TfMiniCalcBase::keyPressEvent(E);
}

// Shows the calculator modally and returns true when it was closed with OK, even if neither box
// then changed. After Cancel the boxes are left alone.
bool RunCarCalculator(TfTableScreen& Opener, const TCarCalcInfo& Info, const char* CarBox, const char* FuelBox) {
    auto calc = CreateCalculator<TfMCCars>(Opener.Host(), &Opener, Info);
    auto* carField = Opener.Fields.Get<TNumericField>(CarBox);
    auto* fuelField = Opener.Fields.Get<TNumericField>(FuelBox);
    calc->CarBox = carField;
    calc->FuelBox = fuelField;
    if (Prompts().ExecDialog(*calc) != mrOk) return false;
    bool changed = false;
    for (auto [field, value] : {std::pair{carField, calc->CarBenefitTotal}, std::pair{fuelField, calc->FuelBenefitTotal}}) {
        // A screen that lacks one of the boxes still gets the other total.
        if (!field) continue;
        const double before = field->Value();
        field->SetValue(value);
        // Compares what the box holds before and after, not the total itself, since a box may keep
        // a value in its own form. Confirming the same totals again thus does not report a change.
        changed = changed || field->Value() != before;
    }
    if (changed) Opener.DoChange();
    return true;
}

// ---- 2000

namespace {
// Reaches a member M of the ministers' benefits, starting from TMinistersOfReligion; the function
// given to the table below supplies that starting object.
template <auto M>
constexpr TFieldAccess Ben = Field<&TMinistersOfReligion::MORBenefits, M>();

// The first two control names are also used as text further down, by the calculator button and by
// RunCarCalculator, so a new name has to be given in all those places.
const TFieldRow kMORBenefitRows[] = {
    {.Control = "ovcnCarBenefit", .Kind = TControlKind::Numeric, .Field = Ben<&TMORBenefits::CarBenefit>,
     .Hint = "The taxable value of a car provided for your private use",
     .Label = "Car benefit"},
    {.Control = "ovcnCarFuelBenefit", .Kind = TControlKind::Numeric, .Field = Ben<&TMORBenefits::CarFuelBenefit>,
     .Hint = "The taxable value of fuel provided for private journeys",
     .Label = "Car fuel benefit"},
    {.Control = "ovcnVicarageServices", .Kind = TControlKind::Numeric, .Field = Ben<&TMORBenefits::VicarageServices>,
     .Hint = "Heating, lighting, cleaning and gardening of your home paid for you",
     .Label = "Vicarage or manse services and benefits"},
    {.Control = "ovcnLoans", .Kind = TControlKind::Numeric, .Field = Ben<&TMORBenefits::Loans>,
     .Hint = "The benefit of cheap or interest-free loans",
     .Label = "Interest-free and low-interest loans"},
    {.Control = "ovcnOtherBenefits", .Kind = TControlKind::Numeric, .Field = Ben<&TMORBenefits::OtherBenefits>,
     .Hint = "Any other benefits in kind", .Label = "Other benefits"},
};

TMinistersOfReligion& MinisterOf(TTaxDocument& D) { return D.Income.Employment.MinistersOfReligion; }
}  // namespace

const TFieldTable TfMORBenefits::Table([](TTaxDocument& D) { return &MinisterOf(D); }, kMORBenefitRows);

TfMORBenefits::TfMORBenefits(IDocumentHost& Host, QWidget* Panel) : TfTableScreen(Host, Panel, Table) {
    vrMCCarBenefit = AddCalculatorButton("vrMCCarBenefit", "ovcnCarFuelBenefit",
                                         "Click here to work out the car and car fuel benefits of your cars", true);
    connect(vrMCCarBenefit, &QAbstractButton::clicked, this, &TfMORBenefits::vrMCCarBenefitClick);
}

void TfMORBenefits::FormCreate() {
    TfTableScreen::FormCreate();
    StyleCalculatorButton(vrMCCarBenefit);
}

void TfMORBenefits::vrMCCarBenefitClick() {
    // The calculator works on the same document, so what has been typed on this screen is stored
    // there before it opens.
    SaveControls();
    RunCarCalculator(*this, MORCarsInfo(), "ovcnCarBenefit", "ovcnCarFuelBenefit");
}

void AddMORBenefitsScreen(std::vector<TTableScreenInfo>& Screens) {
    // By the numbering in SectionList.h, id 2000 belongs to the name at index 19, as (19 + 1) x
    // 100.
    Screens.push_back(TableScreenInfo<TfMORBenefits>(2000, "TfMORBenefits", TfMORBenefits::Table));
}
