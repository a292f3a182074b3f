// The filing program's own formatting routines for the SA100 body and its
// text helpers (beside the model's shared routines in model/Utils.h).
#pragma once

#include <string>

#include "model/Utils.h"

namespace fbi {

// An amount as the body writes it: two decimals, "." as the decimal point,
// no grouping, "-" before a negative amount, "0.00" for zero (also for an
// amount that rounds to zero). Halves round away from zero.
std::string FormatMoneyXML(double Amount);
// A date of the model as "yyyy-mm-dd"; empty for the blank date mask or a
// text IsValidDate rejects.
std::string FormatDateXML(const std::string& Date);
// "yes" when Flag is exactly 1, else "no".
std::string FlagToYesNo(int Flag);
std::string BoolToYesNo(bool Value);
// True when every character is a digit, "-", "." or the backspace character
// (code 8), and for an empty text: a computed IRmark, as against its error text.
bool IsNumericText(const std::string& Text);
// Text with every character of Chars removed.
std::string StripCharacters(const std::string& Text, const std::string& Chars);
// A reference without "/", "-" and blanks.
std::string StripReference(const std::string& Text);

// Text cut into pieces of Width characters, counting every character (line
// ends included), with CR LF after every full piece; the last, shorter piece
// has none. Text no longer than Width comes back unchanged.
std::string WrapText(const std::string& Text, int Width);

// A string list's text, as the platform's string list sets and gives it:
// setting splits at CR, LF or CR LF (a final line end adds no empty line);
// getting joins the lines, each followed by CR LF.
TStringList TextToLines(const std::string& Text);
std::string LinesToText(const TStringList& Lines);

}  // namespace fbi
