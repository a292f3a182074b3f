/*
 * Works out the taxable benefit of one car and its fuel from the car's entries and the year's
 * rates. CarRatesOf copies the rates out of the engine's table, and CarBenefitOf takes the price
 * through the charge rate, the age discount, the time available and the user's payments in turn.
 * Each money step is carried on in exact form, with a double set beside it for display.
 */
#include "screens/calculators/CarBenefit.h"

#include <algorithm>
#include <cmath>

#include "engine/driver/Brenmor.h"
#include "engine/driver/Varia.h"
#include "model/BM2001Cons.h"
#include "model/FringeBenefits.h"
#include "rtl/Money.h"

TCarRates CarRatesOf(const engine::TVaria& V) {
    TCarRates r;
    r.YearStart = V.C4;
    r.YearEnd = V.C5;
    r.MaxPrice = V.F41;
    r.LowMileage = V.F42;
    r.HighMileage = V.F43;
    r.AgeDiscount = V.F44;
    r.Petrol[0] = V.B42;
    r.Petrol[1] = V.B43;
    r.Petrol[2] = V.B44;
    r.Diesel[0] = V.C42;
    r.Diesel[1] = V.C43;
    r.Diesel[2] = V.C44;
    return r;
}

namespace {

// A date text that is not a valid date counts as not given.
rtl::TDateTime DateOr(const std::string& Text, rtl::TDateTime Default) {
    rtl::TDateTime d = 0;
    return rtl::TryStrToDate(Text, d) ? d : Default;
}

// CarFuel is not looked at here, only the fuel type, so a car without private fuel must have no
// type set to get 0.
double FuelScaleOf(const TCompanyCar& Car, const TCarRates& R) {
    int band = 0;
    if (Car.CarEngine1400 == 1) band = 1;
    else if (Car.CarEngine2000 == 1) band = 2;
    else if (Car.CarEngine2001 == 1) band = 3;
    else if (Car.CarEngineNone == 1) band = 4;
    // Bands 3 and 4 share index 2, so no cylinder capacity is charged like the largest engine.
    // Band 0 gives -1, which the tests of band below keep from being used.
    const int i = std::min(band, 3) - 1;
    if (Car.CarFuelPetrol == 1) return band ? R.Petrol[i] : 0;
    if (Car.CarFuelDiesel == 1) return band ? R.Diesel[i] : 0;
    // Another fuel takes the last petrol rate whatever the engine, even when no engine size is
    // set.
    if (Car.CarFuelOther == 1) return R.Petrol[2];
    return 0;
}

}  // namespace

TCarBenefit CarBenefitOf(const TCompanyCar& Car, const TCarRates& R) {
    TCarBenefit b;
    const rtl::TDateTime from = DateOr(Car.CarFirst, R.YearStart);
    const rtl::TDateTime to = DateOr(Car.CarLast, R.YearEnd);
    // The money is worked exactly: a rate of a price, and the part of the
    // year, may end in half a penny.
    using rtl::TExact;
    // The 1 counts both end days: from 1 March to 5 April 2002 is 35 days apart but 36 days
    // available. The clamp turns a reversed period into 0 days.
    const double days = std::clamp(to - from - Car.CarDays + 1, 0.0, 365.0);
    const TExact available = TExact(days) / TExact(365);
    b.Available = days / 365.0;
    // Scales the miles to a full year: 10,000 miles in 146 days, a fraction of 0.4, count as
    // 25,000.
    b.AnnualMileage = b.Available > 0 ? Car.CarBusinessMileage / b.Available : 0;
    b.Price = std::min(R.MaxPrice, Car.CarListPrice);
    // The limits themselves belong to the middle rate: a main car with a mileage exactly on
    // LowMileage or HighMileage is charged 0.25. A secondary car has two rates only.
    if (Car.CarSecondary == 1)
        b.ChargeRate = b.AnnualMileage > R.HighMileage ? 0.25 : 0.35;
    else if (b.AnnualMileage < R.LowMileage)
        b.ChargeRate = 0.35;
    else
        b.ChargeRate = b.AnnualMileage > R.HighMileage ? 0.15 : 0.25;
    const TExact value1 = TExact(b.ChargeRate) * TExact(b.Price);
    b.Value1 = value1.ToDouble();
    b.AgeDiscount = Car.CarAge == 1 ? R.AgeDiscount : 0;
    const TExact value2 = value1 - value1 * TExact(b.AgeDiscount);
    b.Value2 = value2.ToDouble();
    const TExact value3 = available * value2;
    b.Value3 = value3.ToDouble();
    // Payments above the value give 0, and the excess is not taken off the fuel benefit.
    b.ExactCarBenefit = std::max(TExact(), value3 - TExact(Car.CarUserAmount));
    b.CarBenefit = b.ExactCarBenefit.ToDouble();
    b.FuelScale = FuelScaleOf(Car, R);
    b.ExactFuelBenefit = available * TExact(b.FuelScale);
    b.FuelBenefit = b.ExactFuelBenefit.ToDouble();
    return b;
}

const engine::TVaria& YearRates() {
    if (engine::EngineCreated()) return engine::Engine().TVaria;
    static engine::TVaria rates;
    static bool loaded = false;
    // Without a configuration file the table stays at its initial values and the next call tries
    // again; once read, it is not read a second time.
    if (!loaded && AppIniFile) {
        rates.Load(*AppIniFile);
        loaded = true;
    }
    return rates;
}
