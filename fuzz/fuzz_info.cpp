// The info block of a note as the organizer reads it: any bytes as the
// note's first lines. Reading never fails with anything escaping, never
// recurses and stays linear (long inputs and a short time-out); the values
// read are text XML can hold; the quick reader of the usual form agrees with
// the general one wherever it answers; and the block written back from what
// was read reads back the same, keeps every line outside it, and a second
// write changes nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "FuzzCheck.h"
#include "notesband/store/InfoBlock.h"

using namespace jotband;

namespace {

// Both "now", or the same moment.
bool SameDate(const QDateTime& a, const QDateTime& b) {
    const QDateTime now = QDateTime::currentDateTime();
    const bool aNow = std::abs(a.secsTo(now)) < 60, bNow = std::abs(b.secsTo(now)) < 60;
    return aNow && bNow ? true : a == b;
}

// The lines that are no part of any block: not blank (blanks and control
// characters only), no marker, no warning line.
ByteLines OwnLines(const ByteLines& lines) {
    ByteLines own;
    for (const QByteArray& line : lines) {
        const bool blank = std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20; });
        if (!blank && !line.contains(kInfoBegin) && !line.contains(kInfoEnd) && line.trimmed() != kInfoWarning) own += line;
    }
    return own;
}

bool SameValues(const NodeInfo& a, const NodeInfo& b) {
    return a.OrigTitle == b.OrigTitle && a.OrigURL == b.OrigURL && a.Comments == b.Comments && SameDate(a.Date, b.Date);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Dates go through local time: one without summer-time gaps.
    setenv("TZ", "UTC", 1);
    tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    // The input as a block's XML: the quick reader, when it answers, reads
    // what the general one reads.
    NodeInfo quick, general;
    const bool quickRead = ReadNoteXml(bytes, quick, true);
    const bool generalRead = ReadNoteXml(bytes, general, false);
    Require(quickRead == generalRead, "the two readers differ on whether the block parses");
    Require(SameValues(quick, general), "the two readers read different values");

    // The input as a note's head.
    NodeInfo node;
    node.Title = QStringLiteral("Note");
    const NodeRead read = ReadInfoBlock(bytes, true, node);
    Require(read != NodeRead::Failed, "a note's head failed to read");
    if (read == NodeRead::Missing) Require(node.OrigTitle == QStringLiteral("Unknown site"), "a fresh block without its site");
    for (const QString* value : {&node.OrigTitle, &node.OrigURL, &node.Comments})
        Require(IsWellFormedXml(("<a>" + value->toHtmlEscaped() + "</a>").toUtf8().toStdString()),
                "a value XML cannot hold");

    // Written back (the address is stored decoded, so it may read back
    // otherwise), it reads back the same and the lines around it stay.
    const QByteArray xml = WideStringToURF8(GenerateNodeXML(node.Title, node.OrigTitle, QString(), node.Date, node.Comments));
    Require(IsWellFormedXml(GenerateNodeXML(node.Title, node.OrigTitle, QString(), node.Date, node.Comments).toUtf8().toStdString()),
            "the written block is not well-formed");
    const QByteArray rewritten = WithInfoBlock(bytes, xml);
    NodeInfo again;
    Require(ReadInfoBlock(rewritten, true, again) == NodeRead::Read, "the written block does not read back");
    Require(again.OrigTitle == node.OrigTitle && again.Comments == node.Comments && again.OrigURL.isEmpty(),
            "the written block reads back otherwise");
    Require(again.Date.toSecsSinceEpoch() == node.Date.toSecsSinceEpoch(), "the date reads back otherwise");
    // A note without a block keeps every line of its own; only an empty
    // block's marker lines (and the warning line before it) and its blank
    // lines go.
    if (read == NodeRead::Missing)
        Require(OwnLines(ReadByteLines(rewritten).mid(4)) == OwnLines(ReadByteLines(bytes)), "a line of the note was lost");
    Require(WithInfoBlock(rewritten, xml) == rewritten, "a second write changed the note");
    return 0;
}
