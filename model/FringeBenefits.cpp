/*
 * Keeps the data of a job's benefits in kind and prints it as text. Each block names its fields
 * once, in DescribeFields, for whatever visitor is passed in, and ExportText writes the readable
 * version separately, with an order and wording of its own. The top block holds the car list and
 * the other benefits as members, so a visitor reaches them through it, and its export calls theirs
 * with the same writer. A field added to a block therefore needs a line in DescribeFields and, if
 * it is to be printed, another in ExportText.
 */
#include "model/FringeBenefits.h"

#include "model/ExportWriter.h"

// ------------------------------------------------------------------ TCompanyCar

void TCompanyCar::Clear() {
    // The constructor calls Clear, so a new car carries its header before anything is read into
    // it.
    ClearFields();
    Header = "[Company Car]";
}

void TCompanyCar::DescribeFields(TFieldVisitor& f) {
    // The quoted names are separate from the C++ members: renaming a member leaves its name for
    // the visitor unchanged.
    f.Int("CarID", CarID);
    f.Text("CarRegistration", CarRegistration);
    f.Real("CarListPrice", CarListPrice);
    f.Real("CarUserAmount", CarUserAmount);
    f.Date("CarFirst", CarFirst, 1);
    f.Date("CarLast", CarLast, 1);
    f.Int("CarDays", CarDays);
    f.Int("CarSecondary", CarSecondary);
    f.Int("CarChanged", CarChanged);
    f.Int("CarAge", CarAge);
    f.Int("CarFuel", CarFuel);
    f.Int("CarFuelPetrol", CarFuelPetrol);
    f.Int("CarFuelDiesel", CarFuelDiesel);
    f.Int("CarFuelOther", CarFuelOther);
    f.Int("CarEngineNone", CarEngineNone);
    f.Int("CarEngine1400", CarEngine1400);
    f.Int("CarEngine2000", CarEngine2000);
    f.Int("CarEngine2001", CarEngine2001);
    f.Real("CarBusinessMileage", CarBusinessMileage);
    f.Real("CarBenefit", CarBenefit);
    f.Real("CarFuelBenefit", CarFuelBenefit);
}

// The tests are independent ifs, not an else chain. With CarEngine1400 and CarEngine2001 both 1, s
// is first "1400cc or less" and then overwritten by "Over 2000cc".
std::string TCompanyCar::CylinderCapacityText() const {
    std::string s;
    if (CarEngineNone == 1) s = "None";
    if (CarEngine1400 == 1) s = "1400cc or less";
    if (CarEngine2000 == 1) s = "1401cc to 2000cc";
    if (CarEngine2001 == 1) s = "Over 2000cc";
    return s;
}

void TCompanyCar::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    // 11 is the length of the title and sets the underline, so a reworded title needs a new count.
    w.Heading("CAR DETAILS", 11, '-');
    w.Label("Registration        : ", CarRegistration);
    w.Amount("Car benefit entered : ", CarBenefit);
    w.Amount("Fuel benefit entered: ", CarFuelBenefit);
    w.Amount("List price          : ", CarListPrice);
    w.Amount("Private use         : ", CarUserAmount);
    w.Amount("Business mileage    : ", CarBusinessMileage);
    w.Label("First available     : ", CarFirst);
    w.Label("Last available      : ", CarLast);
    w.Int("Days unavailable    : ", CarDays);
    // Any value other than 1 prints as a primary car, so one of the two lines is always written.
    w.Line(CarSecondary == 1 ? "This is a secondary car" : "This is a primary car");
    if (CarChanged == 1) w.Line("I changed car during the year");
    if (CarAge == 1) w.Line("Car is more than four years old");
    // CarFuel gates the whole group: with CarFuel 0 and CarFuelPetrol 1, neither the petrol line
    // nor the cylinder capacity is printed.
    if (CarFuel == 1) {
        if (CarFuelPetrol == 1) w.Line("I received petrol for private use");
        if (CarFuelDiesel == 1) w.Line("I received diesel for private use");
        w.Label("Cylinder capacity - ", CylinderCapacityText());
    }
    w.Blank();
}

void TCompanyCarList::ExportText(TTextWriter& F) {
    // The test is on the registration alone, so a car with amounts but no registration is still
    // skipped.
    for (const auto& car : *this)
        if (!car->CarRegistration.empty()) car->ExportText(F);
}

// --------------------------------------------------------- TOtherFringeBenefits

void TOtherFringeBenefits::Clear() {
    ClearFields();
    Header = "[Other Fringe Benefit]";
}

void TOtherFringeBenefits::DescribeFields(TFieldVisitor& f) {
    f.Real("AssetsTransferred", AssetsTransferred);
    f.Real("Vouchers", Vouchers);
    f.Real("LivingAccommodation", LivingAccommodation);
    f.Real("InterestFreeLoans", InterestFreeLoans);
    f.Real("MobileTelephones", MobileTelephones);
    f.Real("PrivateInsurance", PrivateInsurance);
    f.Real("Vans", Vans);
    f.Real("OtherBenefits", OtherBenefits);
    f.Real("MileageAllowance", MileageAllowance);
    f.FixedLine("");
}

void TOtherFringeBenefits::AfterRead(TReadContext&) {
    // Neither benefit is entered or computed any more; a stored figure is dropped.
    MobileTelephones = 0;
    // Zeroing happens only here, after a read; the export prints whatever the two members hold at
    // the time.
    MileageAllowance = 0;
}

void TOtherFringeBenefits::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("Other fringe benefits details", 29, '-');
    w.Line("Assets transferred to you/");
    w.Amount("  payments made for you              : ", AssetsTransferred);
    w.Amount("Vouchers / credit cards              : ", Vouchers);
    w.Amount("Living accommodation                 : ", LivingAccommodation);
    w.Amount("Interest free and low interest loans : ", InterestFreeLoans);
    w.Amount("Mobile telephones                    : ", MobileTelephones);
    w.Amount("Vans                                 : ", Vans);
    w.Amount("Mileage allowance                    : ", MileageAllowance);
    w.Amount("Private medical or dental insurance  : ", PrivateInsurance);
    w.Amount("Other benefits                       : ", OtherBenefits);
    w.Blank();
}

// -------------------------------------------------------------- TFringeBenefits

void TFringeBenefits::Clear() {
    // A caller wanting the whole section empty must also clear CompanyCarList and
    // OtherFringeBenefit.
    ClearFields();
    Header = "[Fringe Benefits]";
}

void TFringeBenefits::DescribeFields(TFieldVisitor& f) {
    f.Int("ProfitSharingScheme", ProfitSharingScheme);
    f.Int("SumIncluded", SumIncluded);
    f.Int("ProfitRelatedPaySchemes", ProfitRelatedPaySchemes);
    f.List(CompanyCarList);
    f.Object(OtherFringeBenefit);
    f.Real("JobCarBenefit", JobCarBenefit);
    f.Real("JobCarFuelBenefit", JobCarFuelBenefit);
}

void TFringeBenefits::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("FRINGE BENEFITS DETAILS", 23, '-');
    w.Blank();
    // The other benefits are printed before the cars, the reverse of the order in DescribeFields.
    OtherFringeBenefit.ExportText(F);
    CompanyCarList.ExportText(F);
    // These two figures are printed as held, not added up from the cars listed above.
    w.Amount("Car benefit     : ", JobCarBenefit);
    w.Amount("Car fuel benefit: ", JobCarFuelBenefit);
}

// The item lists of this file are instantiated here once, not in every file that uses them.
template class TItemList<TCompanyCar>;
