// The IRmark: the submission's own weighted checksum, sent in the envelope
// and printed on every page of the printed submission. Twice the period
// end, three times the UTR plus the year, and the absolute values of 72
// chosen SA100 boxes each times its weight, in pennies, doubled when a
// repayment goes to a nominee's account.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TXMLObject;

namespace fbi {

// One row of the box table.
struct TWantObject {
    std::string ElementName;   // the element holding the box value
    std::string Box;           // the box label, also the key of the row's expected path
    std::int64_t Weight = 0;
};

// The 72 rows in table order.
const std::vector<TWantObject>& BoxTable();
// The full expected path of a box ("<?xml><GovTalkMessage><Body><IRenvelope><SA100>..."); empty for an unknown box.
const std::string& ExpectedPath(const std::string& Box);
// Every path in the table starts with this.
inline constexpr const char* kSA100Path = "<?xml><GovTalkMessage><Body><IRenvelope><SA100>";

// The row for an element at a path: the first row of that element name
// whose expected path equals Path. With the trace on, a miss for an element
// name that some row has is written to the trace file.
bool FindBox(const std::string& ElementName, const std::string& Path, std::int64_t& Weight, std::string& Box);

// One computation over a submission tree.
class TMark {
public:
    TXMLObject* Root = nullptr;   // the submission's "?xml" root; not owned
    std::string Path;             // of the element being visited
    std::string Errors;
    std::int64_t PeriodEnd = 0;   // the eight digits of the period end, year first
    std::int64_t Period = 0;      // its year
    std::int64_t UTR = 0;
    // The sum of the weighted box values, kept exactly in hundredths: the
    // value is its digits over 100, so digits x weight is BoxSum x 100.
    __int128 BoxSumHundredths = 0;
    std::int64_t RepayFactor = 1;
    bool PeriodEndSeen = false;
    bool UTRSeen = false;
    std::string MarkInMessage;    // the text of the ID element of type "IRmark" met
    std::int64_t Mark = 0;

    // Answers the mark in decimal digits, or "?" followed by the errors met.
    // Raises rtl::EConvertError for a digit run or a total too large for a
    // 64-bit integer.
    std::string Compute();

private:
    void Walk(TXMLObject& Node);
    bool Visit(TXMLObject& Node);
};

// The mark of the tree under Root (see TMark::Compute).
std::string ComputeIRmark(TXMLObject* Root);

// The path-check trace: "IRDebug.txt" is emptied and kept open until the
// trace is stopped; each box element met under another path than its row's
// writes three lines to it.
void StartIRmarkTrace(const std::string& FileName);
void StopIRmarkTrace();
bool IRmarkTraceOn();
// Whether the program's first argument asks for the trace: its first four
// characters are "test" in any letter case.
bool TraceRequested(const std::string& FirstArgument);

}  // namespace fbi
