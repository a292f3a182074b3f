// The rate table: the tax year's rates, bands, limits and dates, read from
// section "Variables" of "BM2002.INI". One field per key, named after the
// key; the meaning of each key is noted beside it in the installed file.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/driver/TaxBase.h"
#include "rtl/SysUtils.h"

namespace rtl { class TIniFile; }

namespace engine {

// The rate table could not be loaded. The message names the file and the
// key (for the program to show); nothing of the table was taken.
class ERateTableError : public rtl::EConvertError {
public:
    ERateTableError(const std::string& message, std::string fileName, std::string key)
        : rtl::EConvertError(message), FileName(std::move(fileName)), Key(std::move(key)) {}
    std::string FileName;
    std::string Key;   // empty when the file itself is missing
};

// The values of the table, apart from how they are read: one block of plain
// values, so that a second engine takes a table in one copy.
struct TRateValues {
    // Dates are day numbers from 30/12/1899; rates are fractions; the taper
    // keys B59-B68 and C59-C68 are percentages. Every field is 0 (or empty)
    // until a load succeeds.
    rtl::TDateTime C3 = 0, C4 = 0, C5 = 0, C6 = 0;   // marriage bounds; first and last day of the year
    int E4 = 0, E5 = 0, E6 = 0;                       // days in the year
    double C7 = 0, C8 = 0, C9 = 0, C10 = 0, C11 = 0;  // starting, lower, basic, dividend upper, higher rate
    double F7 = 0, F8 = 0, F9 = 0, F10 = 0, F11 = 0, F12 = 0;   // starting band, net interest divisor, basic-rate limit, divisors
    std::string H2;                                   // text shown on SA303
    double H3 = 0, H4 = 0, H7 = 0, H11 = 0;           // coding-out limit, payments on account threshold, dividend divisor
    double C13 = 0, C14 = 0, C15 = 0;                 // personal allowances by age
    rtl::TDateTime E14 = 0, E15 = 0, F14 = 0, F15 = 0;   // age allowance birth-date limits (F14, F15)
    double C18 = 0, C19 = 0, C20 = 0, F18 = 0, F19 = 0, F20 = 0;   // married couple's allowance; restricted rate
    rtl::TDateTime B21 = 0, C21 = 0;                  // C21: latest birth date of the elder spouse
    double C22 = 0, C23 = 0, C24 = 0, F23 = 0, F24 = 0;   // age income limit, death benefit payments limit, VCT, redemption, EIS
    double C27 = 0, C28 = 0, C29 = 0;                 // blind person's allowance; children's tax credit
    rtl::TDateTime E29 = 0;                           // a qualifying child is born after it
    double C32 = 0, C33 = 0, C34 = 0;                 // Class 4: lower limit, band width above it, rate
    rtl::TDateTime B35 = 0, B36 = 0, C35 = 0, C36 = 0;   // Class 4 age exception (C35 men, C36 women)
    double C37 = 0, C39 = 0, F39 = 0, F40 = 0;        // three-line accounts turnover limit
    double F41 = 0, F42 = 0, F43 = 0, F44 = 0, F45 = 0;   // company cars
    double B42 = 0, B43 = 0, B44 = 0, B45 = 0;        // fuel scale, petrol
    double C42 = 0, C43 = 0, C44 = 0, C45 = 0, C47 = 0, C48 = 0, C49 = 0;   // fuel scale, diesel
    double B51 = 0, B52 = 0, B53 = 0, B54 = 0, C51 = 0, C52 = 0, C53 = 0, C54 = 0;
    rtl::TDateTime E56 = 0;                           // SA108 earliest acquisition date shown
    double C57 = 0;                                   // capital gains annual exempt amount
    rtl::TDateTime E57 = 0, E59 = 0, E60 = 0;         // indexation date; taper start and bonus-year date
    double B59 = 0, B60 = 0, B61 = 0, B62 = 0, B63 = 0, B64 = 0, B65 = 0, B66 = 0, B67 = 0, B68 = 0;   // taper, business
    double C59 = 0, C60 = 0, C61 = 0, C62 = 0, C63 = 0, C64 = 0, C65 = 0, C66 = 0, C67 = 0, C68 = 0;   // taper, other
    double B71 = 0, B72 = 0, B74 = 0, B75 = 0, B76 = 0, B77 = 0, B78 = 0, B79 = 0;   // WFTC working sheet
    double B81 = 0, B82 = 0, B84 = 0, B85 = 0, B87 = 0, B88 = 0, B89 = 0;
    double B92 = 0, B93 = 0, B94 = 0;                 // student loan
    rtl::TDateTime B96 = 0;                           // older child from this date
    double B98 = 0;                                   // rent-a-room limit
    double B103 = 0, B104 = 0, B105 = 0, B106 = 0, B107 = 0, B108 = 0, B110 = 0, B111 = 0;
    double C71 = 0, C72 = 0, C74 = 0, C75 = 0, C76 = 0, C77 = 0, C78 = 0, C79 = 0;   // DPTC working sheet
    double C81 = 0, C82 = 0, C84 = 0, C85 = 0, C87 = 0, C88 = 0, C89 = 0;
    double C103 = 0, C104 = 0, C105 = 0, C106 = 0, C107 = 0, C108 = 0;
    rtl::TDateTime D74 = 0;                           // new basic credits for claims after it
    double E74 = 0, E75 = 0, E81 = 0, E82 = 0, F74 = 0, F75 = 0, F81 = 0, F82 = 0;
};

class TVaria : public TTaxBase, public TRateValues {
public:
    enum class TKind { Date, Int, Text, Real };
    struct TKey {
        const char* Name;
        TKind Kind;
        rtl::TDateTime TVaria::*DateField;   // Date
        int TVaria::*IntField;               // Int
        std::string TVaria::*TextField;      // Text
        double TVaria::*RealField;           // Real
    };

    static constexpr const char* Section = "Variables";

    // The 165 keys in reading order, with their types.
    static const std::vector<TKey>& Keys();

    // Loads every key from section "Variables" under the installed format
    // ("." decimals, dd/mm/yyyy dates), whatever the settings in force,
    // which are left as they were. All or nothing: a missing file, a
    // missing key or a value that does not convert raises ERateTableError
    // naming the file and the key, and the table keeps what it held.
    void Load(const rtl::TIniFile& Ini);
    // The same from a file; a missing file raises ERateTableError.
    void LoadFromFile(const std::string& FileName);
    // Takes every value of Source.
    void Assign(const TVaria& Source) { static_cast<TRateValues&>(*this) = Source; }

    // The table is loaded once and kept: the driver's reset leaves it alone,
    // and so does this.
    void Reset() override {}
};

}  // namespace engine
