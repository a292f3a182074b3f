// Text files read and written line by line with the platform's rules.
//
// The reader works on the whole text in memory: it accepts CR LF, LF and a
// lone CR as line ends, never reads past the end, and reads numbers and
// lines past the end as 0 and empty without an error. The writer collects
// lines ended by CR LF; the caller saves the text (see FileUtils.h).
#pragma once

#include <string>
#include <string_view>

namespace rtl {

class TTextReader {
public:
    explicit TTextReader(std::string text);

    // The rest of the current line (any length); the position moves to the
    // next line. Empty at the end of the text.
    std::string ReadLine();
    // The first 255 characters of the line; the rest of the line is skipped.
    std::string ReadShortLine();
    // As ReadLine into s, whose storage is reused; at most maxLen characters
    // are kept (the rest of the line is skipped).
    void ReadLineInto(std::string& s, size_t maxLen = std::string::npos);
    // As ReadLineInto, without a copy: the view stays valid while the
    // reader's text does.
    std::string_view ReadLineView(size_t maxLen = std::string_view::npos);
    // Readln of an integer: skips blanks, tabs and line ends, reads a
    // number up to the next blank or line end, then skips the rest of the
    // line. 0 at the end of the text. A token that is not a 32-bit decimal
    // integer raises EInOutError "Invalid numeric input".
    int ReadInteger();
    // As ReadInteger for a decimal number ("." separator, exponent form
    // accepted). With skipRestOfLine false the position stays after the
    // number, so several numbers can be read from one line.
    double ReadReal(bool skipRestOfLine = true);
    // Moves past the rest of the current line.
    void SkipLine();

    bool Eof() const { return FPos >= FText.size(); }
    // The current line without consuming it.
    std::string PeekLine() const;
    // Whether a line or number was asked for at the end of the text (and
    // read as empty or 0): the text ended before its reader did.
    bool ReadPastEnd() const { return FReadPastEnd; }
    // 1-based number of the line the position stands on (for messages).
    int LineNumber() const { return FLine; }
    size_t Position() const { return FPos; }
    const std::string& Text() const { return FText; }
    // Gives the text back (the reader is spent afterwards).
    std::string TakeText() { return std::move(FText); }

    // A place in the text to come back to, with the line number and the
    // past-the-end flag as they stood there.
    struct TMark {
        size_t Pos = 0;
        int Line = 1;
        bool ReadPastEnd = false;
    };
    TMark Mark() const { return {FPos, FLine, FReadPastEnd}; }
    void Restore(const TMark& m) {
        FPos = m.Pos;
        FLine = m.Line;
        FReadPastEnd = m.ReadPastEnd;
    }

private:
    std::string_view NextToken();
    // Position of the line end (or the end of the text) at or after `from`.
    size_t LineEnd(size_t from) const;
    // The last search for one line-end byte: none lies in [From, At).
    struct TFound {
        size_t From = std::string::npos, At = std::string::npos;
    };
    // Position of the first c at or after `from` (the end of the text if none).
    size_t NextOf(char c, size_t from, TFound& found) const;
    mutable TFound FLf, FCr;
    // Position of the first blank, control character or end at or after `from`.
    size_t TokenEnd(size_t from) const;
    // Moves past the line end the position stands on, if any.
    void PassLineEnd();
    std::string FText;
    size_t FPos = 0;
    int FLine = 1;
    bool FReadPastEnd = false;
};

class TTextWriter {
public:
    // Room for n more characters without growing piecewise.
    void Reserve(size_t n) { FText.reserve(FText.size() + n); }
    // Appends s and CR LF.
    void WriteLine(std::string_view s);
    // Appends s without a line end.
    void Write(std::string_view s);
    const std::string& Text() const { return FText; }
    std::string TakeText() { return std::move(FText); }

private:
    std::string FText;
};

}  // namespace rtl
