/*
 * Builds a report as a list of HTML fragments that the caller keeps and passes to each step.
 * BeginReportLines empties the list and so comes first, tables follow, and EndReportLines adds the
 * closing tags. Titles, headings and cell texts are escaped, so that an ampersand in them is not
 * read as markup.
 */
#include "screens/framework/MiniCalcReport.h"

#include "rtl/SysUtils.h"

namespace {
// "£" is byte 163 in Windows-1252.
const char* const kAmountFormat = "\xA3#,##0.00;\xA3(#,##0.00); ";
}  // namespace


void BeginReportLines(TStringList& Lines, const std::string& Title) {
    Lines.clear();
    for (const char* line : {"<HTML>", "<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\">", "<FONT FACE=\"Verdana\" SIZE=5><B>",
                             "<CENTER>"})
        Lines.push_back(line);
    Lines.push_back(HtmlEscape(Title));
    for (const char* line : {"</CENTER>", "</B></FONT>", "<P>"}) Lines.push_back(line);
}

void EndReportLines(TStringList& Lines) {
    for (const char* line : {"</P>", "</HTML>", "</BODY>"}) Lines.push_back(line);
}

void AddGridReportLines(TStringList& Lines, const TReportTable& Table, int KeyColumn) {
    Lines.push_back("<CENTER>");
    Lines.push_back("<TABLE BORDER=1>");
    // The heading cells get a row of their own: without it the viewer
    // drops them.
    Lines.push_back("<TR>");
#pragma GCC diagnostic push
// GCC 12 misreads std::string's inlined copy of these literals as an
// overlap or an access out of bounds (its bugs 105329 and 105651).
#pragma GCC diagnostic ignored "-Wrestrict"
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overread"
    for (const std::string& heading : Table.Headings) {
        Lines.push_back("<TH BGCOLOR=\"#F0F0F0\"><FONT FACE=\"Verdana\" SIZE=2><B>");
        Lines.push_back(HtmlEscape(heading));
        Lines.push_back("</B></FONT></TH>");
    }
#pragma GCC diagnostic pop
    Lines.push_back("</TR>");
    for (const auto& row : Table.Rows) {
        TStringList cells;
        for (size_t c = 0; c < Table.Kinds.size() && c < row.size(); ++c) {
            const TReportCell& cell = row[c];
            std::string text;
            bool amount = false;
            switch (Table.Kinds[c]) {
            case TReportCellKind::String: text = cell.Text; break;
            case TReportCellKind::Date: {
                rtl::TDateTime d = 0;
                // A cell with no valid date is empty, never the zero date.
                if (rtl::TryStrToDate(rtl::Trim(cell.Text), d) && d != 0) text = rtl::DateToStr(d);
                break;
            }
            case TReportCellKind::Real:
                // The format has parts for positive, negative and zero amounts: 1234.5 gives
                // £1,234.50, -20 gives £(20.00), and 0 gives a single space, so its cell looks
                // blank.
                text = rtl::FormatFloat(kAmountFormat, cell.Amount);
                amount = true;
                break;
            case TReportCellKind::Other: break;
            }
            // This break leaves the column loop, so an empty key cell ends the row there. With
            // KeyColumn 0 nothing has been collected and the row vanishes; with KeyColumn 2 the
            // first two cells are still printed. A zero amount is a space, not empty, and does not
            // end the row.
            if (static_cast<int>(c) == KeyColumn && text.empty()) break;
            cells.push_back(std::string(amount ? "<TD ALIGN=RIGHT>" : "<TD>") + "<FONT FACE=\"Verdana\" SIZE=1>");
            cells.push_back(HtmlEscape(text));
            cells.push_back("</FONT></TD>");
        }
        // Cells are collected before the row's opening tag is written, so a row without cells
        // leaves no trace.
        if (cells.empty()) continue;
        Lines.push_back("<TR>");
        Lines.insert(Lines.end(), cells.begin(), cells.end());
        Lines.push_back("</TR>");
    }
    Lines.push_back("</TABLE>");
    Lines.push_back("</CENTER>");
}
