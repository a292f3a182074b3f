// The HTML report of a calculator's grid, as plain text lines (Windows-1252).
// Every text taken from the grid or the caller is HTML-escaped.
#pragma once

#include <string>
#include <vector>

#include "model/Utils.h"
#include "rtl/SysUtils.h"

// How a column's cells print: text as it is, a date as the program's date
// text, a real amount as "£#,##0.00;£(#,##0.00); ". Other kinds print as an
// empty cell.
enum class TReportCellKind { String, Date, Real, Other };

struct TReportCell {
    std::string Text;   // String and Date cells (a date as typed)
    double Amount = 0;  // Real cells
};

struct TReportTable {
    std::vector<std::string> Headings;
    std::vector<TReportCellKind> Kinds;
    std::vector<std::vector<TReportCell>> Rows;   // the data rows, heading row excluded
};

using rtl::HtmlEscape;

// The report's opening lines: the title centred in bold.
void BeginReportLines(TStringList& Lines, const std::string& Title);
// The table: a row of heading cells, one per column, then one row per data row, each row
// ending at the first cell of KeyColumn whose text is empty (so a row with
// an empty key is left out).
void AddGridReportLines(TStringList& Lines, const TReportTable& Table, int KeyColumn);
void EndReportLines(TStringList& Lines);
