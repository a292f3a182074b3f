// The third line of a ".tax" file: the correlation identifier that the
// filing program writes back after a submission, and that the return
// program must keep when it saves the same file.
#pragma once

#include <cstddef>
#include <string>

struct TCorrelationLine {
    bool Return = false;        // the text starts as a return does, with three lines at least
    std::string CorrelationID;  // the third line
    std::string Rest;           // the text without the third line (its line end kept)
    std::size_t At = 0;         // where the third line starts, in the text and in Rest
};
TCorrelationLine SplitCorrelationLine(const std::string& Text);
