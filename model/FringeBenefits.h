// A job's benefits in kind: the car and fuel benefit figures, the company
// cars and the other benefits. The car list is also owned by the ministers
// of religion benefits.
#pragma once

#include "model/ModelBase.h"

// The fuel kinds and the cylinder capacities are each a choice of at most
// one flag set to 1; the calculators keep them so.
class TCompanyCar : public TBlock {
public:
    int CarID = 0;
    std::string CarRegistration;   // a car without one is left out of the export
    double CarListPrice = 0;
    double CarUserAmount = 0;
    std::string CarFirst;          // read through NormaliseDate, pivot 1
    std::string CarLast;           // pivot 1
    int CarDays = 0;
    int CarSecondary = 0;
    int CarChanged = 0;
    int CarAge = 0;
    int CarFuel = 0;
    int CarFuelPetrol = 0;
    int CarFuelDiesel = 0;
    int CarFuelOther = 0;
    int CarEngineNone = 0;
    int CarEngine1400 = 0;
    int CarEngine2000 = 0;
    int CarEngine2001 = 0;
    double CarBusinessMileage = 0;
    double CarBenefit = 0;
    double CarFuelBenefit = 0;

    TCompanyCar() { Clear(); }
    // Every number 0 and every text empty; the dates are empty, not the blank date.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
    // The text of the capacity flags: the last flag set wins; empty when none is.
    std::string CylinderCapacityText() const;
};

extern template class TItemList<TCompanyCar>;
class TCompanyCarList : public TItemList<TCompanyCar> {
public:
    TCompanyCarList() : TItemList("CompanyCarList", "NumberOfCompanyCars") {}
    // Every car that has a registration, in list order.
    void ExportText(TTextWriter& F) override;
};

class TOtherFringeBenefits : public TBlock {
public:
    double AssetsTransferred = 0;
    double Vouchers = 0;
    double LivingAccommodation = 0;
    double InterestFreeLoans = 0;
    double MobileTelephones = 0;   // 0 after every read: the line is read and dropped
    double PrivateInsurance = 0;
    double Vans = 0;
    double OtherBenefits = 0;
    double MileageAllowance = 0;   // 0 after every read, like MobileTelephones

    TOtherFringeBenefits() { Clear(); }
    void Clear() override;
    // The nine amounts, then an empty line that closes the block.
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;

protected:
    void AfterRead(TReadContext& ctx) override;
};

class TFringeBenefits : public TBlock {
public:
    // Carried through the file and the XML only: no screen or step uses them.
    int ProfitSharingScheme = 0;
    int SumIncluded = 0;
    int ProfitRelatedPaySchemes = 0;
    TCompanyCarList CompanyCarList;
    TOtherFringeBenefits OtherFringeBenefit;
    double JobCarBenefit = 0;
    double JobCarFuelBenefit = 0;

    TFringeBenefits() { Clear(); }
    // The header, the three flags and the two amounts; the car list and the
    // other benefits are left alone.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    // Ends without an empty line; the job writes one after its blocks.
    void ExportText(TTextWriter& F) override;
};
