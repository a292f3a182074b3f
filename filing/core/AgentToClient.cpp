#include "filing/core/AgentToClient.h"

#include <libxslt/xslt.h>

#include <memory>
#include <vector>

#include "filing/core/GovTalk.h"
#include "model/Utils.h"
#include "model/XMLObject.h"
#include "rtl/Cp1252.h"
#include "rtl/FileUtils.h"
#include "rtl/XsltSupport.h"

namespace fbi {

namespace {
bool IsSentAsCode(int Code);
std::string DecodeCodes(const std::string& Joined);
}  // namespace

std::string SubmissionPrintText(TXMLObject& Root, bool Loaded) {
    TPasswordBlanked blanked(Root);
    const std::string text = Loaded ? Root.AsText() : MessageText(Root);
    return ReplaceAll("xmlns", text, "xxx");
}

namespace {
void CopyChildren(const TXMLObject& From, TXMLObject& To) {
    for (const auto& c : From.Children) {
        TXMLObject* n = To.AddChildWithAttributes(c->Name, c->Value, c->Attributes);
        n->Encode = c->Encode;
        n->AttributeList = c->AttributeList;
        CopyChildren(*c, *n);
    }
}
}  // namespace

std::string DecodeSpecialChars(const std::string& Utf8) { return DecodeCodes(Utf8); }

std::unique_ptr<TXMLObject> CopyOfTree(const TXMLObject& Root) {
    auto copy = std::make_unique<TXMLObject>(Root.Name, Root.Value, Root.Attributes);
    copy->Encode = Root.Encode;
    copy->AttributeList = Root.AttributeList;
    CopyChildren(Root, *copy);
    return copy;
}

namespace {

// The characters the return's texts send as "xx" and their code.
bool IsSentAsCode(int Code) {
    static const std::string kPunctuation = ";!\"#$%()*+,/:<=>?@[\\]^_`{|}~";
    return (Code >= 161 && Code <= 255) || (Code < 128 && kPunctuation.find(char(Code)) != std::string::npos);
}

// Where one element of a run ends and the next begins, in the joined text
// of a run. XML text never holds this character.
constexpr char kCut = '\x01';

// The Count characters of S from At on, stepping over cut marks. False when
// S ends first; else End is past the last one.
bool Take(const std::string& S, size_t At, size_t Count, std::string& Text, size_t& End) {
    Text.clear();
    size_t i = At;
    for (; Text.size() < Count && i < S.size(); ++i)
        if (S[i] != kCut) Text += S[i];
    End = i;
    return Text.size() == Count;
}

// The "xx" character codes of Joined decoded. A code split by a cut mark
// (the wrapping at a fixed width cuts anywhere) is whole again, on the line
// it started on: the mark goes.
std::string DecodeCodes(const std::string& Joined) {
    std::string out;
    out.reserve(Joined.size());
    std::string unit;
    for (size_t i = 0; i < Joined.size();) {
        bool done = false;
        if (Joined[i] == 'x')
            for (size_t n : {3, 2}) {
                size_t end = 0;
                if (!Take(Joined, i, 2 + n, unit, end) || unit.compare(0, 2, "xx") != 0) continue;
                int code = 0;
                bool digits = true;
                for (size_t k = 2; k < unit.size(); ++k) {
                    digits = digits && unit[k] >= '0' && unit[k] <= '9';
                    code = code * 10 + (unit[k] - '0');
                }
                if (digits && code >= (n == 3 ? 100 : 10) && IsSentAsCode(code)) {
                    out += rtl::Cp1252ToUtf8(std::string(1, char(code)));
                    i = end;
                    done = true;
                    break;
                }
            }
        if (!done) out += Joined[i++];
    }
    return out;
}

// The free texts of a return are encoded once by the program before the
// message's writer encodes them again, so once their codes are decoded they
// still read "&amp;" and "&apos;": those become the characters typed. Like
// the codes, an entity split by a cut mark is whole again.
std::string DecodeEntities(const std::string& Joined) {
    std::string out;
    out.reserve(Joined.size());
    std::string unit;
    for (size_t i = 0; i < Joined.size();) {
        size_t end = 0;
        if (Joined[i] == '&' && Take(Joined, i, 5, unit, end) && unit == "&amp;") {
            out += '&';
            i = end;
        } else if (Joined[i] == '&' && Take(Joined, i, 6, unit, end) && unit == "&apos;") {
            out += '\'';
            i = end;
        } else {
            out += Joined[i++];
        }
    }
    return out;
}

xmlNode* TextChild(xmlNode* Element) {
    for (xmlNode* c = Element->children; c; c = c->next)
        if (c->type == XML_TEXT_NODE) return c;
    return nullptr;
}

bool IsLeaf(const xmlNode* Element) {
    for (const xmlNode* c = Element->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) return false;
    return true;
}

// A run of sibling texts of one name (the lines of a note, wrapped at a
// fixed width) decoded as one text, so a code or entity the wrapping cut is
// decoded whole. Two lines joined by such a code become one again.
void DecodeRun(const std::vector<xmlNode*>& Run) {
    std::string joined;
    for (size_t k = 0; k < Run.size(); ++k) {
        if (k > 0) joined += kCut;
        if (xmlNode* t = TextChild(Run[k]); t && t->content) joined += reinterpret_cast<const char*>(t->content);
    }
    if (joined.find("xx") == std::string::npos && joined.find('&') == std::string::npos) return;
    const std::string decoded = DecodeEntities(DecodeCodes(joined));
    std::vector<std::string> lines(1);
    for (char c : decoded) {
        if (c == kCut) lines.emplace_back();
        else lines.back() += c;
    }
    for (size_t k = 0; k < Run.size(); ++k) {
        if (k >= lines.size()) {
            xmlUnlinkNode(Run[k]);
            xmlFreeNode(Run[k]);
            continue;
        }
        // Text nodes take their content as it is, with no entity parsing.
        if (xmlNode* t = TextChild(Run[k])) xmlNodeSetContent(t, BAD_CAST lines[k].c_str());
        else if (!lines[k].empty()) xmlNodeAddContent(Run[k], BAD_CAST lines[k].c_str());
    }
}

// The texts under SA100 as the return holds them.
void DecodeReturnTexts(xmlNode* Parent, bool InReturn) {
    std::vector<xmlNode*> run;
    auto flush = [&] {
        if (InReturn && !run.empty()) DecodeRun(run);
        run.clear();
    };
    for (xmlNode* n = Parent ? Parent->children : nullptr; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;   // the layout's blanks between elements
        if (!IsLeaf(n)) {
            flush();
            DecodeReturnTexts(n, InReturn || xmlStrcmp(n->name, BAD_CAST "SA100") == 0);
            continue;
        }
        if (!run.empty() && xmlStrcmp(run.back()->name, n->name) != 0) flush();
        run.push_back(n);
    }
    flush();
}

std::string WithCause(const std::string& What, const rtl::TXsltErrorCapture& Errors) {
    const std::string cause = Errors.First();
    return cause.empty() ? What : What + ": " + cause;
}

}  // namespace

TTransformResult TransformSubmission(const std::string& Xml, const std::string& StyleSheetPath) {
    TTransformResult r;
    if (!rtl::FileExists(StyleSheetPath)) {
        r.Error = "The style sheet \"" + StyleSheetPath + "\" is missing.";
        return r;
    }
    rtl::TXsltErrorCapture errors;
    // Neither text may reach the network or expand entities into files.
    const int options = XML_PARSE_NONET;
    rtl::TXmlDocPtr sheetDoc(xmlReadFile(StyleSheetPath.c_str(), nullptr, options));
    if (!sheetDoc) {
        r.Error = WithCause("The style sheet \"" + StyleSheetPath + "\" cannot be read", errors);
        return r;
    }
    rtl::TXsltStylePtr style(xsltParseStylesheetDoc(sheetDoc.get()));
    if (!style || style->errors > 0) {
        // A style sheet that failed to compile does not own the document yet.
        if (style) style->doc = nullptr;
        r.Error = WithCause("The style sheet \"" + StyleSheetPath + "\" is not a valid style sheet", errors);
        return r;
    }
    sheetDoc.release();   // owned by the style sheet now

    rtl::TXmlDocPtr doc(
        xmlReadMemory(Xml.data(), static_cast<int>(Xml.size()), "submission.xml", nullptr, options));
    if (!doc) {
        r.Error = WithCause("The submission cannot be read as XML", errors);
        return r;
    }

    DecodeReturnTexts(reinterpret_cast<xmlNode*>(doc.get()), false);

    rtl::TXsltPrefsPtr prefs(xsltNewSecurityPrefs());
    for (xsltSecurityOption o : {XSLT_SECPREF_READ_FILE, XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                 XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
        xsltSetSecurityPrefs(prefs.get(), o, xsltSecurityForbid);
    rtl::TXsltContextPtr ctx(xsltNewTransformContext(style.get(), doc.get()));
    if (!ctx || xsltSetCtxtSecurityPrefs(prefs.get(), ctx.get()) != 0) {
        r.Error = "The style sheet cannot be applied.";
        return r;
    }
    rtl::TXmlDocPtr result(
        xsltApplyStylesheetUser(style.get(), doc.get(), nullptr, nullptr, nullptr, ctx.get()));
    if (!result || ctx->state != XSLT_STATE_OK) {
        r.Error = WithCause("The style sheet \"" + StyleSheetPath + "\" failed on the submission", errors);
        return r;
    }
    xmlChar* out = nullptr;
    int length = 0;
    if (xsltSaveResultToString(&out, &length, result.get(), style.get()) != 0) {
        r.Error = "The printable page could not be written.";
        return r;
    }
    r.Html.assign(out ? reinterpret_cast<const char*>(out) : "", static_cast<size_t>(length));
    xmlFree(out);
    r.Ok = true;
    return r;
}

}  // namespace fbi
