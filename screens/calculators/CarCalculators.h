// The car benefit calculators: the cars of the current job (from the
// fringe benefits screen) or of a minister of religion (from the ministers'
// benefits screen, 2000, also here), one car at a time under its
// registration, each car's car and fuel benefit worked out under the
// 2001-02 rules and totalled for the screen on OK. Cars added, deleted or
// edited stay in the document whether the calculator ends with OK or not.
#pragma once

#include <QString>
#include <string>

#include "model/Utils.h"
#include "screens/framework/MiniCalcBase.h"
#include "screens/framework/RecordSelector.h"
#include "screens/framework/TableScreen.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class TCompanyCar;
class TCompanyCarList;
class TDateField;
class TKesButton;
class TKesPanel;
class TNumericField;
struct TCarBenefit;

struct TCarCalcInfo {
    const char* ClassName;
    const char* Title;
    const char* CarWord;        // the confirm-add dialog's word for a car
    const char* Template;       // the breakdown's template in the program's HTML folder
    TCompanyCarList* (*Cars)(TTaxDocument& Doc);
    std::string (*Employer)(TTaxDocument& Doc);
};

class TfMCCars : public TfMiniCalcBase, public IRecordHost {
    Q_OBJECT
public:
    TfMCCars(IDocumentHost& Host, QWidget* Parent, const TCarCalcInfo& Info);
    ~TfMCCars() override;

    const TCarCalcInfo& Info;
    TKesPanel* KesPanel2;
    TKesPanel* KesPanel3;
    QComboBox* cbJobCarRegistration;
    TNumericField* ovcnCarPrice;
    TNumericField* ovcnPrivateUse;
    TNumericField* ovcnBusinessMileage;
    TNumericField* ovcnDaysUnavailable;
    TDateField* ovcdDateFirstAvailable;
    TDateField* ovcdDateLastAvailable;
    QCheckBox* vcbJobCarFuelPrivateUse;
    QRadioButton* vrbJobCarPetrol;
    QRadioButton* vrbJobCarDiesel;
    QRadioButton* vrbJobCarOther;
    QCheckBox* vcbJobCarSecondary;
    QCheckBox* vcbJobCarOld;
    QRadioButton* vrbJobCar1400cc;
    QRadioButton* vrbJobCar2000cc;
    QRadioButton* vrbJobCarOver2000cc;
    QRadioButton* vrbJobCarNone;
    TKesButton* vrAddCar;
    TKesButton* vrDeleteCar;
    TKesButton* vbPrint;
    TKesButton* vbOK;
    TKesButton* vbCancel;
    TRecordSelector* Records;

    // The results, for the opening screen after OK.
    double CarBenefitTotal = 0;
    double FuelBenefitTotal = 0;
    // The opening screen's boxes that take them: OK refuses a total past
    // its box's range.
    const TNumericField* CarBox = nullptr;
    const TNumericField* FuelBox = nullptr;
    bool ModifiedAtLoad = false;

    void FormCreate() override;
    // The current car into the controls; the document's flag is kept.
    void ShowCar();
    // The controls into the current car.
    void SaveCar();
    // Fuel types open only while fuel is provided; closing them clears them.
    void UpdateFuelControls();
    void vbAddCarClick();
    void vbDeleteCarClick();
    void vbOKClick();
    void vbCancelClick();
    // The breakdown of the current car, from the installed template.
    void vbPrintClick();
    // The template's lines with every placeholder filled in (user texts
    // escaped for HTML); empty when the template cannot be read.
    TStringList BreakdownLines();

    // IRecordHost
    void SaveRecord() override { SaveCar(); }
    void LoadRecord() override { ShowCar(); }
    void MarkChanged() override { DoChange(); }
    QWidget* RecordWindow() override { return this; }
    bool FinishEditing() override { return TfMiniCalcBase::FinishEditing(); }
    IDocumentHost& RecordDocumentHost() override { return Host(); }

protected:
    void keyPressEvent(QKeyEvent* E) override;

private:
    TCompanyCarList* Cars() const;
    int showing_ = 0;
};

// The placeholders of a template line replaced in one left-to-right pass:
// "#" and a name (letters in any case, the longest name that fits) becomes
// its value; a value is never searched again.
std::string FillTemplate(const std::string& Line, const std::vector<std::pair<std::string, std::string>>& Values);

const TCarCalcInfo& CompanyCarsInfo();   // TfMCCompanyCars
const TCarCalcInfo& MORCarsInfo();       // TfMCMORCars

// Runs a car calculator modally and on OK puts its totals into the car and
// fuel benefit boxes of Opener (a changed box marks the document modified).
bool RunCarCalculator(TfTableScreen& Opener, const TCarCalcInfo& Info, const char* CarBox, const char* FuelBox);

class TfMORBenefits : public TfTableScreen {
    Q_OBJECT
public:
    TfMORBenefits(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
    TKesButton* vrMCCarBenefit;
    void FormCreate() override;
    void vrMCCarBenefitClick();
};

void AddMORBenefitsScreen(std::vector<TTableScreenInfo>& Screens);
