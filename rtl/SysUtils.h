// Run-time layer: exceptions, format settings, number and date conversion.
//
// Strings are Windows-1252 bytes throughout (one byte per character). No
// routine here depends on the C locale: every conversion goes through the
// process-wide format settings below.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace rtl {

// ---------------------------------------------------------------- exceptions

// Base of the run-time library's exceptions; what() is the message the
// programs show to the user.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& msg) : std::runtime_error(msg) {}
    std::string Message() const { return what(); }
};

// A text could not be converted to a number or a date.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A text-file input or output error ("Invalid numeric input", "Read beyond end of file", ...).
class EInOutError : public Exception {
public:
    using Exception::Exception;
};

// A list was indexed outside its items ("List index out of bounds (%d)").
class EListError : public Exception {
public:
    using Exception::Exception;
};

// A file could not be opened, created or read.
class EFileError : public Exception {
public:
    using Exception::Exception;
};

// ----------------------------------------------------------- format settings

struct TFormatSettings {
    char DecimalSeparator = '.';
    char ThousandSeparator = ',';
    char DateSeparator = '/';
    std::string ShortDateFormat = "dd/MM/yyyy";
    // Two-digit years fall within this many years before the current year.
    int TwoDigitYearCenturyWindow = 90;
};

// The process-wide settings; start-up code changes them, conversions read them.
TFormatSettings& FormatSettings();

// The clock behind Date() and Now(); tests replace it to fix "today".
using TClock = std::function<double()>;
void SetClock(TClock clock);   // an empty function restores the system clock

// ------------------------------------------------------------------- strings

std::string UpperCase(std::string_view s);   // letters a-z only
std::string LowerCase(std::string_view s);   // letters A-Z only
bool SameText(std::string_view a, std::string_view b);
std::string Trim(std::string_view s);        // removes characters with codes 0-32 at both ends
std::string TrimRight(std::string_view s);
std::string IntToStr(long long v);

// ------------------------------------------------------------------- numbers

// StrToInt / StrToFloat: leading and trailing blanks are allowed; anything
// else raises EConvertError "'%s' is not a valid integer value" or
// "'%s' is not a valid floating point value".
int StrToInt(const std::string& s);
bool TryStrToInt(const std::string& s, int& out);
double StrToFloat(const std::string& s);
bool TryStrToFloat(const std::string& s, double& out);

// Decimal text of |v| rounded to `decimals` places, halves away from zero on
// the value's shortest round-trip decimal form (2.675 -> "2.68", 12.525 ->
// "12.53"), as every formatter here rounds. A double stands for that decimal
// and nothing else: a figure worked out in binary arithmetic that misses a
// half (10.02 / 0.8 is 12.524999999999999) is below it, so money figures are
// worked exactly (rtl/Money.h), each the double nearest its exact value.
// Returns integer digits and fraction digits separately; `zero` tells whether
// the rounded value is zero.
struct TDecimalParts {
    std::string IntDigits;   // no leading zeros, "" when the integer part is 0
    std::string FracDigits;  // exactly `decimals` digits
    bool Zero = true;
};
TDecimalParts RoundDecimal(double v, int decimals);

// Fixed-point text with `decimals` places, "." separator, every integer digit,
// no thousands separator; a value that rounds to zero has no sign.
std::string FloatToFixed(double v, int decimals = 2);
// The same text written into out (room for 32 characters), returning its
// end, for the common values that hold no more places than are written;
// nullptr for any other (FloatToFixed gives their text).
char* FloatToFixedChars(double v, int decimals, char* out);
// FloatToFixedChars with two places.
char* FloatToFixed2Chars(double v, char* out);

// Money (pence, rounding to pence, exact figures) is in rtl/Money.h.

// FormatFloat with the platform's pattern language: up to three sections
// (positive;negative;zero), "0" and "#" digit placeholders, "," for
// thousands, "." for decimals, literal text and quoted literals. An empty
// negative or zero section takes the positive section.
std::string FormatFloat(std::string_view pattern, double value);

// The platform's Round (half to even on the binary value) and Trunc.
double Round(double v);
double Trunc(double v);

// --------------------------------------------------------------- Format(...)

using TVarRec = std::variant<long long, double, std::string>;

// One argument of a Format call as the formatter reads it: a string is a
// view of the caller's text, so a call copies nothing.
struct TFmtArg {
    enum TKind : unsigned char { Int, Float, Str };
    TKind Kind = Int;
    long long I = 0;
    double D = 0;
    std::string_view S;
};

// printf-style formatting with the platform's conversions:
//   %[-][width][.prec]d  integer
//   %[-][width][.prec]s  string (precision cuts)
//   %[-][width][.prec]f  fixed, default 2 decimals
//   %[-][width][.prec]n  fixed with thousands separators
//   %[-][width][.prec]m  money: "£" prefix, thousands separators
//   %[-][width][.prec]e  scientific, the platform's layout ("1.50000000000000E+002")
//   %%                   a percent sign
// Raises EConvertError on a bad format or a mismatched argument.
std::string FormatV(std::string_view fmt, const std::vector<TVarRec>& args);
// The same text appended to out (what out held before stays).
void AppendFormatArgs(std::string& out, std::string_view fmt, const TFmtArg* args, size_t count);

namespace detail {
template <class X>
TFmtArg MakeFmtArg(const X& x) {
    TFmtArg r;
    if constexpr (std::is_same_v<X, bool> || std::is_integral_v<X>) {
        r.Kind = TFmtArg::Int;
        r.I = static_cast<long long>(x);
    } else if constexpr (std::is_floating_point_v<X>) {
        r.Kind = TFmtArg::Float;
        r.D = static_cast<double>(x);
    } else {
        r.Kind = TFmtArg::Str;
        r.S = std::string_view(x);
    }
    return r;
}
}  // namespace detail

// Format's text appended to out: a line built again and again in one
// string takes no memory once the string has grown to it.
template <class... A>
void AppendFormat(std::string& out, std::string_view fmt, const A&... a) {
    const TFmtArg args[sizeof...(A) + 1] = {detail::MakeFmtArg(a)..., TFmtArg{}};   // + 1: never an empty array
    AppendFormatArgs(out, fmt, args, sizeof...(A));
}

template <class... A>
std::string Format(std::string_view fmt, const A&... a) {
    std::string out;
    AppendFormat(out, fmt, a...);
    return out;
}

// --------------------------------------------------------------------- dates

// A date is a day count from 30/12/1899 (the platform's date serial); 0 is
// that zero date, which also stands for "no date" in the engine.
using TDateTime = double;

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
bool TryEncodeDate(int year, int month, int day, TDateTime& out);
TDateTime EncodeDate(int year, int month, int day);   // EConvertError on a bad date
void DecodeDate(TDateTime d, int& year, int& month, int& day);
int DayOfWeek(TDateTime d);                          // 1 = Sunday ... 7 = Saturday

TDateTime Date();   // today, from the clock
TDateTime Now();

// Converts text under the short date format and date separator in force;
// raises EConvertError "'%s' is not a valid date".
TDateTime StrToDate(const std::string& s);
bool TryStrToDate(const std::string& s, TDateTime& out);
// Formats with the short date format and separator in force.
std::string DateToStr(TDateTime d);
// Formats by a pattern: d dd m mm mmm mmmm yy yyyy, "/" is the date separator,
// quoted text is literal.
std::string FormatDateTime(std::string_view pattern, TDateTime d);

// "&", "<", ">" and '"' as character references, for text put into HTML.
std::string HtmlEscape(const std::string& Text);

}  // namespace rtl
