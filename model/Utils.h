// Shared helper routines of the model, used across the engine, the screens
// and the filing program.
#pragma once

#include <string>
#include <vector>

#include "rtl/TextFile.h"

using TStringList = std::vector<std::string>;

// S without every character equal to Ch (Ch of another length removes nothing).
void RemoveChar(std::string& S, const std::string& Ch);
// S without every character that occurs in Chars.
std::string StripChars(std::string_view S, std::string_view Chars);

// False for an empty text, either blank date mask, a text that is not a date
// under the short date format and separator in force, and the zero date
// 30/12/1899.
bool IsValidDate(const std::string& S);

// The memo layout of the ".tax" file: the lines in order, character 255
// appended to the last; an empty list is one line holding only character 255.
// A line other than the last that ends in character 255 gets one trailing
// blank, so that it cannot end the memo early when read back. List is not changed.
void WriteTextLines(rtl::TTextWriter& F, const TStringList& List);
// Writes s without a line end, each CR or LF in it as a blank: the file is
// positional, so a line break inside a value would shift every later line.
void WriteFlatText(rtl::TTextWriter& F, std::string_view s);
// Reads lines until one ends in the terminator (character 255 from version
// 4, "?" before) and takes the terminator off. Stops at the end of the text
// keeping the lines read.
void ReadTextLines(rtl::TTextReader& F, TStringList& List, double Version);

// S as a date with a four-digit year: fewer than 6 characters give the blank
// date; 10 or more are kept; otherwise characters 1-2 and 4-5 with the
// separator in force and the year from characters 7-8 (yy < Pivot -> 20yy,
// else 19yy). Raises EConvertError when characters 7-8 are not a number.
std::string NormaliseDate(const std::string& S, int Pivot);

// The blank date masks, built from the date separator in force.
std::string BlankDate();        // "  /  /    "
std::string BlankDateShort();   // "  /  /  "

inline double MinOf(double A, double B) { return A > B ? B : A; }
inline double MaxOf(double A, double B) { return A >= B ? A : B; }

std::string FilterMemoText(const std::string& S);

// A name and what more is said of it ("Shares in Trading Co - sold in two
// lots"): the two joined by " - " only when each has something to show, so
// that neither a missing name nor missing information leaves a dash.
std::string WithMore(const std::string& Name, const std::string& More);

// S with Find replaced by With, without regard to case (letters a-z), until
// none is left. Always ends: when With holds Find, one left-to-right pass
// replaces each occurrence once instead.
std::string ReplaceAll(const std::string& Find, const std::string& S, const std::string& With);

// Encodes punctuation and the characters 161-255 as "xx" + code, "&" as
// "&amp;" and "'" as "&apos;" (the filing program's message encoding).
std::string EncodeSpecialChars(const std::string& S);

bool IsValidReference(const std::string& S);
bool IsAllDigits(const std::string& S);

// "&#163;" + the amount by "0.00;-0.00; " for a non-zero amount, "&#160;" for 0.
std::string FormatMoneyHTML(double X);
// "true" for 1, "false" otherwise.
std::string FlagToText(int Flag);

// The names of the marital status codes 0-4.
extern const char* const MaritalStatusNames[5];
// The name of a marital status code; empty for a code outside 0-4.
std::string MaritalStatusName(int Code);
