// Helpers for the plain-text export: Windows-1252 lines ended by CR LF,
// labelled values, underlines and printf-style table rows.
#pragma once

#include <string>
#include <string_view>

#include "model/Utils.h"
#include "rtl/SysUtils.h"
#include "rtl/TextFile.h"

class TExportWriter {
public:
    explicit TExportWriter(rtl::TTextWriter& F) : FF(F) {}

    void Line(std::string_view s) { FF.WriteLine(s); }
    // A line built as a short string: cut to 255 characters.
    void ShortLine(std::string s);
    void Blank() { FF.WriteLine(""); }
    void Underline(int count, char ch);
    // The title, then a line of `count` times `ch`.
    void Heading(std::string_view title, int count, char ch = '=') {
        Line(title);
        Underline(count, ch);
    }
    // label + value, as written.
    void Label(std::string_view label, std::string_view value) {
        FF.Write(label);
        FF.WriteLine(value);
    }
    // label + the amount as the file writes it (two decimals, every digit).
    void Amount(std::string_view label, double v);
    // label + the amount by "0.00;-0.00;0.00".
    void LloydsAmount(std::string_view label, double v);
    void Int(std::string_view label, int v);
    // label + the first line; every further line indented by `indent` blanks.
    // Nothing at all for an empty list.
    void Lines(std::string_view label, const TStringList& lines, int indent);
    // When the list has lines: the title, `underline` hyphens, then every line.
    void MemoBlock(std::string_view title, int underline, const TStringList& lines);
    template <class... A>
    void Fmt(std::string_view fmt, const A&... a) {
        std::string& line = Scratch();
        line.clear();
        rtl::AppendFormat(line, fmt, a...);
        FF.WriteLine(line);
    }

    rtl::TTextWriter& File() { return FF; }

    // A rule of n hyphens for a table's column (n at most 64), as a view of
    // one constant text.
    static std::string_view Dashes(int n);

private:
    // One line's text, built again for every table row: once grown it
    // serves every writer of the thread without taking memory.
    static std::string& Scratch();

    rtl::TTextWriter& FF;
};
