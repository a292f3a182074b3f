/*
 * Brings gateway replies to readable text and builds the HTML lines of the session report from
 * them. DecodeReply turns the bytes of a reply into UTF-8; ReplyText and ReplyElementText take
 * text out of its elements, decode the references and convert to Windows-1252. The Add functions
 * append their sections to the caller's list of lines, escaping the values they insert, and
 * SessionReportPage wraps such a list as a page. ReportLink and ParseReportLink are two halves of
 * one format, which carries an action and a CorrelationID through the links of the list table.
 */
#include "filing/core/SessionReport.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>

#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include "filing/core/FileNames.h"
#include "rtl/Cp1252.h"

namespace fbi {

namespace {

const std::string kFont = kReportFontLine;
// Leaves both the TH and the FONT open, so each use has to end with "</FONT></TH>". It relies on
// kFont being defined above it, as these strings are initialised in order.
const std::string kHeading = "<TH BGCOLOR=\"#DCD6AD\">" + kFont;
const std::string kTable = "<TABLE WIDTH=100% CELLSPACING=1 CELLPADDING=1>";

// The character a reference stands for, or false when it is not one.
bool DecodeReference(const std::string& ref, std::string& out) {
    // The reference arrives without its "&" and ";". When the answer is false nothing has been
    // added to out, so the caller can copy the text as it stands.
    static const struct {
        const char* Name;
        char Char;
    } kNamed[] = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& n : kNamed)
        if (ref == n.Name) {
            out += n.Char;
            return true;
        }
    if (ref.size() < 2 || ref[0] != '#') return false;
    const bool hex = ref[1] == 'x' || ref[1] == 'X';
    const std::string digits = ref.substr(hex ? 2 : 1);
    // At most eight digits keep the value within 32 bits, so c cannot wrap round to a valid
    // character. "#x41" leaves "41", which gives 4 * 16 + 1 = 65, an "A"; "#x" alone leaves
    // nothing and is refused.
    if (digits.empty() || digits.size() > 8) return false;
    unsigned long c = 0;
    for (char d : digits) {
        int v;
        if (d >= '0' && d <= '9') v = d - '0';
        else if (hex && d >= 'a' && d <= 'f') v = d - 'a' + 10;
        else if (hex && d >= 'A' && d <= 'F') v = d - 'A' + 10;
        else return false;
        c = c * (hex ? 16 : 10) + static_cast<unsigned long>(v);
    }
    // Zero, the surrogates and values past the end of Unicode are no characters; such a reference
    // stays in the text as written.
    if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    rtl::AppendUtf8(out, static_cast<char32_t>(c));
    return true;
}

// Open is a complete TD start tag. An empty text becomes a non-breaking space, which has to bypass
// HtmlEscape or its "&" would be shown. Text is escaped here, so callers pass it plain, and a cell
// with markup of its own cannot be built this way.
std::string Cell(const std::string& Open, const std::string& Text) {
    return Open + kFont + (Text.empty() ? std::string("&nbsp;") : HtmlEscape(Text)) + "</FONT></TD>";
}

// The FONT opened here stays open over the whole section; the callers close it as their last line.
void SectionHead(TReportLines& L) {
    L.push_back("<P>");
    L.push_back(kFont);
    L.push_back("<H3>Brenmor 2002 - Inland Revenue Internet Filing Response</H3>");
    L.push_back("<P>");
}

// The children of Parent named exactly Name.
std::vector<TReplyNode> ChildrenNamed(TReplyNode Parent, const char* Name) {
    // Looks at direct children only. A null Parent gives an empty list, so a reply without the
    // enclosing element counts as having no errors.
    std::vector<TReplyNode> v;
    if (Parent)
        for (TReplyNode c : Parent.Children())
            if (c.Name() == Name) v.push_back(c);
    return v;
}

// 37449 as "37,449".
std::string GroupedCount(size_t n) {
    std::string digits = std::to_string(n), out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits is still to come: in 37449 that is at i
        // = 2. Without i > 0, a number such as 123 would start with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// References decoded; the result is UTF-8 as the reply's text is.
std::string DecodeReferences(std::string_view Raw) {
    std::string utf8;
    utf8.reserve(Raw.size());
    for (size_t i = 0; i < Raw.size(); ++i) {
        if (Raw[i] == '&') {
            const size_t semi = Raw.find(';', i + 1);
            // The longest reference DecodeReference accepts, such as "&#x0010FFFF;", has its
            // semicolon 11 places after the "&", so the limit loses none and keeps a stray "&"
            // from pairing with a distant ";". A decoded character is not looked at again:
            // "&amp;lt;" gives "&lt;" and not "<".
            if (semi != std::string::npos && semi - i <= 12 &&
                DecodeReference(std::string(Raw.substr(i + 1, semi - i - 1)), utf8)) {
                i = semi;
                continue;
            }
        }
        utf8 += Raw[i];
    }
    return utf8;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.starts_with(prefix); }

// The text of an element with children, as the reply wrote it: text and
// character data as they read, markup inside written out as markup (the
// report escapes it), comments and instructions left out.
void AppendContent(TReplyNode Node, std::string& Utf8) {
    for (TReplyNode c : Node.Children()) {
        const std::string_view name = c.Name();
        if (name.empty()) Utf8 += DecodeReferences(c.Value());
        else if (StartsWith(name, "![CDATA[")) Utf8 += c.Value();
        else if (name[0] == '!' || name[0] == '?') continue;
        else {
            std::string open = "<" + std::string(name);
            if (!c.Attributes().empty()) (open += " ") += c.Attributes();
            if (c.HasChildren()) {
                Utf8 += open + ">";
                AppendContent(c, Utf8);
                Utf8 += "</" + std::string(name) + ">";
            } else if (c.Value() == " ") {
                Utf8 += open + "/>";
            } else {
                Utf8 += open + ">" + DecodeReferences(c.Value()) + "</" + std::string(name) + ">";
            }
        }
    }
}

// Latin-1 and the rest: libxml2's converters, whole.
bool Convert(xmlCharEncodingHandlerPtr Handler, const std::string& Bytes, std::string& Utf8) {
    // Takes over Handler and closes it on success and on failure alike, so the caller must not use
    // it again. Utf8 is assigned only on success.
    xmlBufferPtr in = xmlBufferCreateSize(Bytes.size() + 1);
    xmlBufferPtr out = xmlBufferCreateSize(Bytes.size() * 2 + 64);
    bool ok = in && out && xmlBufferAdd(in, reinterpret_cast<const xmlChar*>(Bytes.data()), int(Bytes.size())) == 0;
    if (ok) {
        const int written = xmlCharEncInFunc(Handler, out, in);
        // Input left over means that the bytes stopped being valid or ended inside a character; a
        // partly converted reply counts as a failure.
        ok = written >= 0 && xmlBufferLength(in) == 0;
        if (ok) Utf8.assign(reinterpret_cast<const char*>(xmlBufferContent(out)), size_t(xmlBufferLength(out)));
    }
    if (in) xmlBufferFree(in);
    if (out) xmlBufferFree(out);
    xmlCharEncCloseFunc(Handler);
    return ok;
}

// The encoding named by an XML declaration at the start of Text; empty when none.
std::string DeclaredEncoding(std::string_view Text) {
    if (!StartsWith(Text, "<?xml")) return {};
    const size_t end = Text.find("?>");
    // A declaration that does not end near the start of the text is treated as absent.
    if (end == std::string::npos || end > 512) return {};
    const std::string_view decl = Text.substr(0, end);
    size_t p = decl.find("encoding");
    if (p == std::string::npos) return {};
    // The 8 is the length of "encoding". Blanks are allowed on both sides of the "=", and the
    // value ends at the same kind of quote that opened it, so encoding = 'ISO-8859-1' gives
    // ISO-8859-1.
    p = decl.find_first_not_of(" \t\r\n", p + 8);
    if (p == std::string::npos || decl[p] != '=') return {};
    p = decl.find_first_not_of(" \t\r\n", p + 1);
    if (p == std::string::npos || (decl[p] != '"' && decl[p] != '\'')) return {};
    const size_t close = decl.find(decl[p], p + 1);
    return close == std::string::npos ? std::string() : std::string(decl.substr(p + 1, close - p - 1));
}

// The form the bytes show: a two- or four-byte one by its byte order mark or
// by the zero bytes of "<?"; XML_CHAR_ENCODING_NONE when they show none of those.
xmlCharEncoding WideForm(const std::string& Bytes) {
    const xmlCharEncoding detected =
        Bytes.size() >= 4 ? xmlDetectCharEncoding(reinterpret_cast<const unsigned char*>(Bytes.data()), 4)
                          : XML_CHAR_ENCODING_NONE;
    // These forms use single bytes for "<?xml", so the first bytes cannot settle the encoding; the
    // byte order mark or the declaration decides in DecodeReply.
    if (detected == XML_CHAR_ENCODING_UTF8 || detected == XML_CHAR_ENCODING_8859_1 ||
        detected == XML_CHAR_ENCODING_ASCII)
        return XML_CHAR_ENCODING_NONE;
    return detected;
}

bool NamesUtf8(const std::string& Declared) {
    std::string upper = Declared;
    // The cast matters because toupper is undefined for negative values, which a plain char above
    // 127 may have.
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    // Without a declaration XML text is UTF-8, and ASCII is a subset of it, so neither needs
    // converting.
    return Declared.empty() || upper == "UTF-8" || upper == "UTF8" || upper == "US-ASCII" || upper == "ASCII";
}
}  // namespace

// True exactly when DecodeReply would hand the bytes back unchanged. A byte order mark makes it
// false because DecodeReply removes it. The two have to change together.
bool ReplyIsUtf8AsItStands(const std::string& Bytes) {
    xmlInitParser();   // sets up the encoding handlers (once)
    return WideForm(Bytes) == XML_CHAR_ENCODING_NONE && !StartsWith(Bytes, "\xEF\xBB\xBF") &&
           NamesUtf8(DeclaredEncoding(Bytes));
}

bool DecodeReply(const std::string& Bytes, std::string& Utf8, std::string& Problem) {
    Problem.clear();
    xmlInitParser();   // sets up the encoding handlers (once)
    // Tested first because DeclaredEncoding compares single bytes and would find no declaration in
    // two- or four-byte text.
    if (const xmlCharEncoding wide = WideForm(Bytes); wide != XML_CHAR_ENCODING_NONE) {
        xmlCharEncodingHandlerPtr h = xmlGetCharEncodingHandler(wide);
        if (!h || !Convert(h, Bytes, Utf8)) {
            Problem = "The reply from the Government Gateway is not readable text in the encoding its first bytes show";
            return false;
        }
        // A converted byte order mark would otherwise stand in front of the first "<".
        if (StartsWith(Utf8, "\xEF\xBB\xBF")) Utf8.erase(0, 3);
        return true;
    }
    const bool bom = StartsWith(Bytes, "\xEF\xBB\xBF");
    const std::string_view text = std::string_view(Bytes).substr(bom ? 3 : 0);
    const std::string declared = DeclaredEncoding(text);
    // The mark outranks the declaration: a reply that starts with it and names ISO-8859-1 is still
    // read as UTF-8.
    if (bom || NamesUtf8(declared)) {
        // Read as UTF-8; a malformed or over-long form becomes "?" where its text is taken.
        Utf8.assign(text);
        return true;
    }
    xmlCharEncodingHandlerPtr h = xmlFindCharEncodingHandler(declared.c_str());
    if (!h) {
        Problem = "The reply from the Government Gateway is in the encoding \"" + rtl::Utf8ToCp1252(declared) +
                  "\", which the program cannot read";
        return false;
    }
    // The declaration is converted along with the rest and still names the old encoding, so
    // whoever parses Utf8 has to take it as UTF-8 regardless.
    if (!Convert(h, std::string(text), Utf8)) {
        Problem = "The reply from the Government Gateway is not readable text in the encoding \"" +
                  rtl::Utf8ToCp1252(declared) + "\" it names";
        return false;
    }
    return true;
}

// References are decoded before the conversion because they yield UTF-8: "&#163;" first becomes
// the two bytes of the pound sign, then the single Windows-1252 byte.
std::string ReplyText(std::string_view Raw) { return rtl::Utf8ToCp1252(DecodeReferences(Raw)); }

std::string ReplyElementText(TReplyNode Node, const std::string& Name) {
    const TReplyNode n = Node ? Node.FindElement(Name) : TReplyNode();
    // A missing element and an empty text look the same to the caller; Cell shows both as a blank.
    if (!n) return {};
    if (!n.HasChildren()) return ReplyText(n.Value());
    std::string utf8;
    AppendContent(n, utf8);
    return rtl::Utf8ToCp1252(utf8);
}

// Every byte except letters, digits, "-", "_" and "." in the identifier is written as a percent
// code, so "A/1" gives "poll|A%2F1". The result therefore holds no quote or "&" from the
// identifier and can go into an HREF without HtmlEscape.
std::string ReportLink(const std::string& Kind, const std::string& CorrelationID) {
    std::string out = Kind + "|";
    for (unsigned char c : CorrelationID) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.') {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two digits and the terminator. The loop variable is
            // unsigned because a negative char would print as more than two digits.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

bool ParseReportLink(const std::string& Href, std::string& Kind, std::string& CorrelationID) {
    auto hex = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Decoded once: a viewer may hand the link back with its "|" encoded too.
    std::string link;
    for (size_t i = 0; i < Href.size(); ++i) {
        // A "%" without two hex digits after it is kept as it is. The single pass matters: "%2541"
        // stands for the text "%41" and must not go on to become "A".
        if (Href[i] == '%' && i + 2 < Href.size() && hex(Href[i + 1]) >= 0 && hex(Href[i + 2]) >= 0) {
            link += static_cast<char>(hex(Href[i + 1]) * 16 + hex(Href[i + 2]));
            i += 2;
        } else {
            link += Href[i];
        }
    }
    // The first bar divides the link, so an identifier that contains bars itself comes back whole.
    const size_t bar = link.find('|');
    if (bar == std::string::npos) return false;
    // Kind is overwritten even when the answer is false, so callers have to go by the result.
    Kind = link.substr(0, bar);
    if (Kind != "poll" && Kind != "delete") return false;
    CorrelationID = link.substr(bar + 1);
    return true;
}

// The section for a successful response whose transaction is still to be acknowledged;
// AddFilingReceipt reports the completion. File and user names are escaped because they may
// contain "&" or "<".
void AddFilingResponse(TReportLines& L, const TReportContext& C, const std::string& Timestamp) {
    L.push_back("<P>");
    L.push_back(kFont);
    L.push_back("<H3>Brenmor 2002 - Inland Revenue Internet Filing Response</H3>");
    L.push_back("<P>");
    L.push_back("Date         : " + HtmlEscape(GatewayTimeToStr(Timestamp)) + "<BR>");
    L.push_back("File         : " + HtmlEscape(C.File) + "<BR>");
    L.push_back("User         : " + HtmlEscape(C.User) + "<BR>");
    L.push_back("CorrelationID: " + HtmlEscape(C.CorrelationID));
    L.push_back("<P>");
    L.push_back("Your tax return details were submitted and a valid successful response was received from the "
                "Inland Revenue. ");
    L.push_back("The program will now attempt to complete the transaction by acknowledging receipt of the Filing "
                "Response.");
}

void AddFilingReceipt(TReportLines& L, const TReportContext& C, const std::string& Timestamp) {
    L.push_back("<P>");
    L.push_back(kFont);
    L.push_back("<H3>Brenmor 2002 - Inland Revenue Internet Filing Receipt</H3>");
    L.push_back("<P>");
    L.push_back("Date: " + HtmlEscape(GatewayTimeToStr(Timestamp)) + "<BR>");
    L.push_back("File: " + HtmlEscape(C.File) + "<BR>");
    L.push_back("User: " + HtmlEscape(C.User));
    L.push_back("<P>");
    L.push_back("A successful receipt was received and the transaction has been completed.");
}

void AddListSection(TReportLines& L, const TReportContext& C, const std::string& Now, TReplyNode Reply) {
    SectionHead(L);
    L.push_back("Date: " + HtmlEscape(Now) + "<BR>");
    L.push_back("File: " + HtmlEscape(C.File) + "<BR>");
    L.push_back("User: " + HtmlEscape(C.User));
    L.push_back("<P>");
    const TReplyNode report = Reply ? Reply.FindElement("StatusReport") : TReplyNode();
    // The records are counted, and only the first rows read.
    size_t records = 0;
    // Rows are collected apart from L because whether a table is opened at all depends on the
    // count, which is known only after the loop.
    TReportLines rows;
    if (report)
        for (TReplyNode record : report.Children()) {
            // The name is tested first so that other children are not counted. The increment still
            // runs for records past the limit, which makes records the full total while at most
            // kListRowLimit rows are built.
            if (record.Name() != "StatusRecord" || records++ >= kListRowLimit) continue;
            const std::string id = ReplyElementText(record, "CorrelationID");
            rows.push_back("<TR>");
            rows.push_back(Cell("<TD>", id));
            rows.push_back(Cell("<TD>", ReplyElementText(record, "Status")));
            rows.push_back(Cell("<TD>", GatewayTimeToStr(ReplyElementText(record, "Timestamp"))));
            // Put together by hand because Cell would escape the link's tags.
            rows.push_back("<TD>" + kFont + "<A HREF=\"" + ReportLink("poll", id) + "\"><B>View</B></A></FONT></TD>");
            rows.push_back("<TD>" + kFont + "<A HREF=\"" + ReportLink("delete", id) + "\"><B>Remove</B></A></FONT></TD>");
            rows.push_back("</TR>");
        }
    if (records == 0) {
        // A table of headings alone would look like a list that failed to come.
        L.push_back(kNothingStored);
        L.push_back("</FONT>");
        return;
    }
    L.push_back(kTable);
    // The heading cells sit in a row of their own: the viewer drops cells outside one.
    L.push_back("<TR>");
    for (const char* title : {"CorrelationID", "Status", "Timestamp"})
        L.push_back(kHeading + "<B>" + title + "</B></FONT></TH>");
    // Blank headings over the View and Remove columns, so that the heading row has five cells like
    // the rows below it.
    for (int i = 0; i < 2; ++i) L.push_back(kHeading + "&nbsp;</FONT></TH>");
    L.push_back("</TR>");
    L.insert(L.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    const size_t shown = std::min(records, kListRowLimit);
    L.push_back("</TABLE>");
    // With five records more than the limit, shown equals the limit and the sentence reports the
    // other 5.
    if (shown < records)
        L.push_back("<P>" + GroupedCount(records) + " submissions are listed; the first " +
                    GroupedCount(kListRowLimit) + " are shown and the other " + GroupedCount(records - shown) +
                    " are counted only. Remove some to see the rest.");
    L.push_back("</FONT>");
}

void AddErrorSection(TReportLines& L, const TReportContext& C, const std::string& Timestamp, TReplyNode Reply) {
    SectionHead(L);
    L.push_back("Date           : " + HtmlEscape(GatewayTimeToStr(Timestamp)) + "<BR>");
    L.push_back("File           : " + HtmlEscape(C.File) + "<BR>");
    L.push_back("User           : " + HtmlEscape(C.User) + " UTR: " + HtmlEscape(C.UTR) + "<BR>");
    L.push_back("Correlation ID : " + HtmlEscape(C.CorrelationID) + "<BR>");
    const TReplyNode gateway = Reply ? Reply.FindElement("GovTalkErrors") : TReplyNode();
    const auto gatewayErrors = ChildrenNamed(gateway, "Error");
    L.push_back("Number of gateway errors: " + std::to_string(gatewayErrors.size()) + "<BR>");
    L.push_back("<P>");
    L.push_back(kTable);
    L.push_back("<CAPTION>GOVERNMENT GATEWAY ERROR MESSAGES</CAPTION>");
    const std::string firstHead = "<TH VALIGN=BOTTOM WIDTH=25% BGCOLOR=\"#DCD6AD\">" + kFont;
    const std::string head = "<TH VALIGN=BOTTOM BGCOLOR=\"#DCD6AD\">" + kFont;
    // Writes the heading row, one row for each error and the closing tag, but not the opening one:
    // the caller pushes kTable and the caption first. titles and fields run in parallel, so a
    // column has to be added to both at the same place. The message text is the fixed first column
    // and belongs in neither.
    auto table = [&](const std::vector<TReplyNode>& errors, const std::vector<const char*>& titles,
                     const std::vector<const char*>& fields) {
        L.push_back("<TR>");
        L.push_back(firstHead + "<B>Error message text</B></FONT></TH>");
        for (const char* t : titles) L.push_back(head + "<B>" + t + "</B></FONT></TH>");
        L.push_back("</TR>");
        for (TReplyNode e : errors) {
            L.push_back("<TR>");
            L.push_back(Cell("<TD VALIGN=TOP WIDTH=25%>", ReplyElementText(e, "Text")));
            // The other cells take the width their text needs: with a fixed
            // width each, nine columns leave the message text no room.
            for (const char* f : fields) L.push_back(Cell("<TD VALIGN=TOP>", ReplyElementText(e, f)));
            L.push_back("</TR>");
        }
        L.push_back("</TABLE>");
    };
    // Written even when there are no gateway errors, leaving a table of headings under a count of
    // 0.
    table(gatewayErrors, {"Location", "Raised by", "Number", "Type"}, {"Location", "RaisedBy", "Number", "Type"});
    // The second table appears only when the reply has an ErrorResponse element.
    if (const TReplyNode ir = Reply ? Reply.FindElement("ErrorResponse") : TReplyNode()) {
        const auto irErrors = ChildrenNamed(ir, "Error");
        L.push_back("<P>");
        L.push_back("Number of Inland Revenue validation errors: " + std::to_string(irErrors.size()) + "<BR>");
        L.push_back(kTable);
        L.push_back("<CAPTION>FILING BY INTERNET ERROR MESSAGES</CAPTION>");
        table(irErrors,
              {"Location", "Schedule ref.", "Schedule occurrence", "Box number", "Go to box", "Raised by", "Number",
               "Type"},
              {"Location", "ScheduleReference", "ScheduleOccurrence", "ErrorBoxNumber", "GotoBoxNumber", "RaisedBy",
               "Number", "Type"});
    }
    L.push_back("</FONT>");
}

// The lines are taken as finished HTML and are not escaped here; whoever adds a line has to escape
// its values. An empty list gives a page with an empty body.
std::string SessionReportPage(const TReportLines& Lines) {
    std::string page = "<HTML>\r\n<BODY>\r\n";
    for (const std::string& l : Lines) page += l + "\r\n";
    page += "</BODY>\r\n</HTML>\r\n";
    return page;
}

}  // namespace fbi
