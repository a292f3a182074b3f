// The session report: the HTML page of the lower pane, to which each handled
// gateway reply adds a section. Plain C++; lines are Windows-1252.
//
// Every text taken from a reply or from the window's boxes is HTML-escaped,
// and the identifiers in links are quoted and percent-encoded, so a reply can
// never add markup or links of its own to the page.
#pragma once

#include <string>
#include <vector>

#include "filing/core/Reply.h"
#include "rtl/SysUtils.h"

namespace fbi {

using TReportLines = std::vector<std::string>;

// What every section names: the opened file and the taxpayer, as the boxes show them.
struct TReportContext {
    std::string File;           // the Current file box
    std::string User;           // the Taxpayer box
    std::string UTR;            // the return's UTR as stored
    std::string CorrelationID;  // the return's correlation identifier
};

inline constexpr const char* kReportFontLine = "<FONT SIZE=\"-1\" FACE=\"Verdana,Tahoma,Arial,Helvetica\">";

using rtl::HtmlEscape;
// A reply's bytes as UTF-8 text, decoded by the encoding its byte order mark
// or its first bytes show (UTF-16, UTF-32), else by the one its XML
// declaration names, else as UTF-8. False, with Problem saying why, when the
// named encoding is unknown or the bytes are not text in it.
bool DecodeReply(const std::string& Bytes, std::string& Utf8, std::string& Problem);
// Whether the bytes are already their own UTF-8 text as DecodeReply would
// make it (no byte order mark, no two- or four-byte form, no other encoding
// named), so that the reply is read as it stands, without a copy.
bool ReplyIsUtf8AsItStands(const std::string& Bytes);
// The text of a reply element as the reply means it: the predefined and
// numeric character references decoded, UTF-8 made Windows-1252 (a
// malformed or over-long UTF-8 form is a "?", never the character it mimics),
// and a CDATA section's text or markup inside the element kept as text.
std::string ReplyText(std::string_view Raw);
// The text of the first element Name inside Node (found by name in any
// case); empty when there is no Node or it holds none.
std::string ReplyElementText(TReplyNode Node, const std::string& Name);

// The link of a list row: "poll|" or "delete|" and the identifier with every
// byte but letters, digits, "-", "_" and "." percent-encoded.
std::string ReportLink(const std::string& Kind, const std::string& CorrelationID);
// Splits a clicked link into its kind and identifier (percent-decoded).
// False for every link that is not "poll|..." or "delete|...".
bool ParseReportLink(const std::string& Href, std::string& Kind, std::string& CorrelationID);

// The sections. Timestamp is the reply's GatewayTimestamp text (plain);
// Now the present date and time as the program shows it. Every time the
// pane writes, the gateway's too (the list's rows included), is in that one
// form (GatewayTimeToStr).
void AddFilingResponse(TReportLines& Lines, const TReportContext& C, const std::string& Timestamp);
void AddFilingReceipt(TReportLines& Lines, const TReportContext& C, const std::string& Timestamp);
// Reply is the parsed list reply (its StatusReport is found by name). A list
// without records (or no node) says kNothingStored instead of a table.
// Records beyond kListRowLimit are counted, not shown, so the report of the
// longest list stays quick to build and to show.
inline constexpr size_t kListRowLimit = 500;
inline constexpr const char* kNothingStored =
    "No submissions are stored on the Government Gateway for this user: there is nothing to view or remove.";
void AddListSection(TReportLines& Lines, const TReportContext& C, const std::string& Now, TReplyNode Reply);
// Reply is the parsed error reply (GovTalkErrors and ErrorResponse are found
// by name anywhere in it).
void AddErrorSection(TReportLines& Lines, const TReportContext& C, const std::string& Timestamp, TReplyNode Reply);

// The whole page: "<HTML>", "<BODY>", the lines, "</BODY>", "</HTML>",
// joined by CR LF.
std::string SessionReportPage(const TReportLines& Lines);

}  // namespace fbi
