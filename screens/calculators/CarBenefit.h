// The taxable value of a car an employer provides for private use, and of
// its fuel, under the 2001-02 rules: plain arithmetic on one car and the
// year's rates, shared by both car calculators and their breakdowns.
#pragma once

#include <cmath>

#include "rtl/Money.h"
#include "rtl/SysUtils.h"

class TCompanyCar;
namespace engine {
class TVaria;
}

// The rates of the year the calculation needs.
struct TCarRates {
    rtl::TDateTime YearStart = 0;   // C4
    rtl::TDateTime YearEnd = 0;     // C5
    double MaxPrice = 0;            // F41
    double LowMileage = 0;          // F42: below it the highest charge
    double HighMileage = 0;         // F43: above it the lowest charge
    double AgeDiscount = 0;         // F44, a fraction
    double Petrol[3] = {};          // B42, B43, B44 by engine band
    double Diesel[3] = {};          // C42, C43, C44
};

TCarRates CarRatesOf(const engine::TVaria& V);

// Every figure of the calculation, as the breakdown shows them.
struct TCarBenefit {
    double Available = 0;       // fraction of the year, 0 to 1
    double AnnualMileage = 0;   // business miles scaled up to a full year
    double Price = 0;           // list price, capped
    double ChargeRate = 0;
    double Value1 = 0;          // charge on the price
    double AgeDiscount = 0;
    double Value2 = 0;          // after the age discount
    double Value3 = 0;          // for the time available
    double CarBenefit = 0;      // after the user's payments, never below 0
    double FuelScale = 0;
    double FuelBenefit = 0;
    // The two benefits exactly (a part of the year is a fraction such as
    // 36/365), for a total of several cars rounded once.
    rtl::TExact ExactCarBenefit, ExactFuelBenefit;
};

// The car's figures. The fraction of the year is kept between 0 and 1: a
// car never available (or with more days unavailable than the period)
// has no benefit, no fuel benefit and no annual mileage, rather than a
// division by zero or a negative fuel charge.
TCarBenefit CarBenefitOf(const TCompanyCar& Car, const TCarRates& Rates);

// Round half to even, as percentages and miles are shown.
inline double RoundEven(double V) { return std::nearbyint(V); }

// The year's rate table: the program's engine's, or (before the engine is
// created) one read from the program's configuration file.
const engine::TVaria& YearRates();
