// The figures of the tax summary's eight pages, and the fill of a page's
// template ("summ1.html" .. "summ8.html" in the program's HTML folder).
//
// Each page has one table: which value (the template's "xvar" + index) takes
// which engine figure, and how a zero shows. A page's fill is a pure
// function of the engine (bound to the return) and the return:
//
//   std::vector<std::string> v = engine::SummaryValues(1, Engine(), Doc);
//   std::string html = engine::FillSummaryPage(templateText, v,
//                          {engine::SummaryName(Doc), "14/12/2002", 1});
//
// Every value a page does not set keeps the text "var" + its index, so a
// template that uses another page's index shows it plainly. Text is
// Windows-1252, as the templates and the return hold it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TTaxDocument;

namespace engine {

class TBrenmor;

constexpr int SummaryPageCount = 8;
constexpr int SummaryValueCount = 513;   // indexes 0 to 512

// How a zero figure shows on a page.
enum class TZeroShows {
    Amount,   // "£0.00"
    Blank,    // a single blank (made "&nbsp;" on pages 1 and 8)
};

// One value of a page: its index, the figure and the zero rule.
struct TSummaryFigure {
    int Index;
    TZeroShows Zero;
    double (*Figure)(const TBrenmor& Engine);
};

// The table of Page (1 to 8), in index order; empty for any other page.
const std::vector<TSummaryFigure>& SummaryFigures(int Page);

// An amount as the pages show it: "£1,234.50", a negative in brackets
// "£(12.00)", a zero (or less than half a penny) as Zero says.
std::string SummaryAmount(double Value, TZeroShows Zero);

// The 513 values of Page: "var" + index everywhere, then the page's figures.
// Pages 1 and 8 show a blank as "&nbsp;"; page 8 shows nothing but "&nbsp;"
// unless the return says a student loan is being repaid.
std::vector<std::string> SummaryValues(int Page, const TBrenmor& Engine, const TTaxDocument& Doc);

// What the header of a page shows.
struct TSummaryHeader {
    std::string Name;   // as typed (it is HTML-escaped when filled in)
    std::string Date;
    int PageNum = 1;
    int NumPages = SummaryPageCount;
};

// The taxpayer's name as the pages show it: the title, a blank, the name.
std::string SummaryName(const TTaxDocument& Doc);

// The template text with "xvName", "xvDate", "xvPageNum", "xvNumPages" and
// "xvar" + a number up to 512 replaced, letters in any case, in one pass.
// "xvar" without digits or with a larger number is left as it is.
std::string FillSummaryPage(std::string_view Template, const std::vector<std::string>& Values,
                            const TSummaryHeader& Header);

// The page a file name asks for: its name without folders ("/", "\" or ":"),
// every "./" removed, then "summ" and ".html" removed, must leave a number
// from 1 to 8 ("summ3.html" -> 3). 0 for any other name.
int SummaryPageOfFile(std::string_view FileName);

// "summ" + Page + ".html".
std::string SummaryFileName(int Page);

}  // namespace engine
