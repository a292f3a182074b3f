// Filling numbered placeholders into a text: the review messages and the
// tax summary's pages use it. (The car benefit breakdowns name their
// placeholders instead and have their own fill.)
//
//   std::vector<std::string> values = {rtl::TemplateAmount(1250.5)};
//   rtl::FillTemplate("You may transfer xvar00.", values)
//       -> "You may transfer \xA3" "1,250.50."
//
// A placeholder is "xvar" followed by the value's index written with two
// digits (xvar00, xvar01, ... xvar99, then xvar100 ...). Letters match in
// either case ("XVAR00" too). Each value replaces every placeholder of its
// index, left to right in one pass; the search goes on after the inserted
// text, so a value that itself holds a placeholder is never searched again
// and the fill always ends. A placeholder without a value is left as it is;
// a value without a placeholder is dropped. Text is Windows-1252, one byte
// per character.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rtl {

// The name of the placeholder of Index: "xvar00" for 0.
std::string PlaceholderName(int Index);

// Text with the placeholders of every value replaced, values in index order.
std::string FillTemplate(std::string_view Text, const std::vector<std::string>& Values);

// How the index after "xvar" is written.
enum class TPlaceholderDigits {
    Fixed,  // two digits, three from 100 on, as above (the message files)
    All,    // every digit that follows, read as one number: "xvar7", "xvar12"
};

// A placeholder named by a word ("xvName") and the text that replaces it.
struct TNamedValue {
    std::string Name;
    std::string Text;
};

// The same single left-to-right pass, with the index read as Digits says,
// and each named placeholder of Names (letters in either case; where two
// names start at the same place the longer wins) replaced by its text. "xvar" without
// digits, or with a number past the last value, is left as it is. Inserted
// texts are never searched again, so a name typed by the user that holds a
// placeholder shows as typed.
//
//   FillTemplate("xvName: xvar1 / XVAR12", values, TPlaceholderDigits::All,
//                {{"xvName", "Mr A Smith"}})
std::string FillTemplate(std::string_view Text, const std::vector<std::string>& Values, TPlaceholderDigits Digits,
                         const std::vector<TNamedValue>& Names = {});

// An amount as a template shows it: "\xA3" "#,##0.00", a negative amount in
// brackets ("\xA3" "(12.50)"), and 0 (or an amount that rounds to 0.00) as
// an empty text.
std::string TemplateAmount(double Value);

// Named placeholders alone ("xvName", "xvDate", ...), every "xvar" left as
// it is: the message pages' templates.
std::string FillNamedTemplate(std::string_view Text, const std::vector<TNamedValue>& Names);

}  // namespace rtl
