/*
 * Formats labelled values, rules and lists of lines and passes them to the text writer held by
 * reference. Nothing is buffered here between calls, so several TExportWriter objects on one file
 * keep their lines in call order.
 */
#include "model/ExportWriter.h"

#include <charconv>
#include <cstring>
#include <stdexcept>

#include "model/ModelBase.h"

void TExportWriter::ShortLine(std::string s) {
    if (s.size() > 255) s.resize(255);
    FF.WriteLine(s);
}

// The digits go into a stack buffer without a terminator, so the returned end gives the length. A
// null return falls back to FileAmount.
void TExportWriter::Amount(std::string_view label, double v) {
    char buf[32];
    if (const char* end = rtl::FloatToFixedChars(v, 2, buf)) Label(label, std::string_view(buf, static_cast<size_t>(end - buf)));
    else Label(label, FileAmount(v));
}

void TExportWriter::Int(std::string_view label, int v) {
    char buf[16];
    Label(label, std::string_view(buf, static_cast<size_t>(std::to_chars(buf, buf + sizeof buf, v).ptr - buf)));
}

void TExportWriter::LloydsAmount(std::string_view label, double v) {
    Label(label, XmlAmount(v, TNumFormat::Lloyds));
}

void TExportWriter::Underline(int count, char ch) {
    if (count < 0) {
        // A negative count becomes a huge size_t, so the string constructor throws before a line
        // is written.
        FF.WriteLine(std::string(static_cast<size_t>(count), ch));   // refused as the string always was
        return;
    }
    // Written in place: no string of `count` characters on the way.
    char* p = FF.Claim(static_cast<size_t>(count) + 2);
    std::memset(p, ch, static_cast<size_t>(count));
    FF.EndLineAt(p + count);
}

std::string_view TExportWriter::Dashes(int n) {
    static constexpr std::string_view kDashes = "----------------------------------------------------------------";
    if (n < 0 || static_cast<size_t>(n) > kDashes.size()) throw std::length_error("TExportWriter::Dashes");
    return kDashes.substr(0, static_cast<size_t>(n));
}

// The text lasts only until the next Fmt on this thread, by whichever writer.
std::string& TExportWriter::Scratch() {
    thread_local std::string line;
    return line;
}

namespace {
// The indents of continued lines, as views of one constant text.
constexpr std::string_view kBlanks = "                                                                ";
}  // namespace

// Indents up to 64 need no allocation. A negative one throws, but only once there is a second
// line.
void TExportWriter::Lines(std::string_view label, const TStringList& lines, int indent) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i == 0)
            Label(label, lines[0]);
        else if (indent >= 0 && static_cast<size_t>(indent) <= kBlanks.size())
            Label(kBlanks.substr(0, static_cast<size_t>(indent)), lines[i]);
        else
            Label(std::string(static_cast<size_t>(indent), ' '), lines[i]);
    }
}

void TExportWriter::MemoBlock(std::string_view title, int underline, const TStringList& lines) {
    if (lines.empty()) return;
    Line(title);
    Underline(underline, '-');
    for (const std::string& l : lines) Line(l);
}
