#include "model/CorrelationLine.h"

#include "model/TaxDoc.h"

namespace {
// The offset just past the end of the line starting at From; npos when the
// text ends first (readers take CR LF and LF).
size_t NextLine(const std::string& Text, size_t From) {
    const size_t end = Text.find_first_of("\r\n", From);
    if (end == std::string::npos) return std::string::npos;
    return Text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
}
}  // namespace

TCorrelationLine SplitCorrelationLine(const std::string& Text) {
    TCorrelationLine result;
    const std::string header = TTaxDocument::DocumentHeader;
    const size_t second = Text.compare(0, header.size(), header) == 0 ? NextLine(Text, 0) : std::string::npos;
    const size_t third = second == std::string::npos ? second : NextLine(Text, second);
    if (third == std::string::npos) {
        result.Rest = Text;
        return result;
    }
    size_t end = Text.find_first_of("\r\n", third);
    if (end == std::string::npos) end = Text.size();
    result.Return = true;
    result.At = third;
    result.CorrelationID = Text.substr(third, end - third);
    result.Rest = Text.substr(0, third) + Text.substr(end);
    return result;
}
