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

// The message of the EInOutError raised for a number that cannot be read.
inline constexpr char kInvalidNumericInput[] = "Invalid numeric input";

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
    // As ReadReal, with false instead of the error, the position standing
    // where ReadReal raises it (v is then unspecified).
    bool TryReadReal(double& v, bool skipRestOfLine = true);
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
    // ReadReal of a number other than a plain decimal on its own line.
    bool ReadRealToken(double& v, bool skipRestOfLine);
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
    // A line written in place: Claim gives room for n characters at the end
    // of the text (n counts the line end), the caller writes the line there,
    // and EndLineAt ends the text with CR LF after it, giving back the room
    // not used (CutAt gives it all back from `at`, for no line). Nothing
    // else may be written in between. A number formatted straight into the
    // text is not copied from a buffer just written, a copy that waits on
    // the stores it reads.
    char* Claim(size_t n) {
        // A short room is copied from zeros kept for it, the library's
        // plainest way to grow the text.
        static constexpr char kRoom[64] = {};
        const size_t at = FText.size();
        if (n <= sizeof kRoom) FText.append(kRoom, n);
        else FText.append(n, '\0');
        return FText.data() + at;
    }
    void EndLineAt(char* end) {
        end[0] = '\r';
        end[1] = '\n';
        FText.resize(static_cast<size_t>(end + 2 - FText.data()));
    }
    void CutAt(const char* at) { FText.resize(static_cast<size_t>(at - FText.data())); }
    const std::string& Text() const { return FText; }
    std::string TakeText() { return std::move(FText); }

private:
    std::string FText;
};

}  // namespace rtl
