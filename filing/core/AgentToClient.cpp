#include "filing/core/AgentToClient.h"

#include <libxslt/xslt.h>

#include <memory>

#include "filing/core/GovTalk.h"
#include "model/Utils.h"
#include "model/XMLObject.h"
#include "rtl/Cp1252.h"
#include "rtl/FileUtils.h"
#include "rtl/XsltSupport.h"

namespace fbi {

namespace {
bool IsSentAsCode(int Code);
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

std::string DecodeSpecialChars(const std::string& Utf8) {
    std::string out;
    out.reserve(Utf8.size());
    auto digitsAt = [&](size_t at, size_t n) {
        if (at + n > Utf8.size()) return -1;
        int v = 0;
        for (size_t k = at; k < at + n; ++k) {
            if (Utf8[k] < '0' || Utf8[k] > '9') return -1;
            v = v * 10 + (Utf8[k] - '0');
        }
        return v;
    };
    for (size_t i = 0; i < Utf8.size(); ++i) {
        if (Utf8.compare(i, 2, "xx") == 0) {
            bool done = false;
            for (size_t n : {3, 2}) {
                const int code = digitsAt(i + 2, n);
                if (code >= (n == 3 ? 100 : 10) && IsSentAsCode(code)) {
                    out += rtl::Cp1252ToUtf8(std::string(1, char(code)));
                    i += 1 + n;
                    done = true;
                    break;
                }
            }
            if (done) continue;
        }
        out += Utf8[i];
    }
    return out;
}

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

// The texts under SA100 as the return holds them. Codes are two or three
// digits; a two-digit code followed by a digit never reads as a three-digit
// one, since every such number is above 255.
void DecodeReturnTexts(xmlNode* Node, bool InReturn) {
    for (; Node; Node = Node->next) {
        if (Node->type == XML_ELEMENT_NODE) {
            const bool in = InReturn || xmlStrcmp(Node->name, BAD_CAST "SA100") == 0;
            DecodeReturnTexts(Node->children, in);
        } else if (InReturn && Node->type == XML_TEXT_NODE && Node->content) {
            const std::string text(reinterpret_cast<const char*>(Node->content));
            if (text.find("xx") == std::string::npos) continue;
            const std::string decoded = DecodeSpecialChars(text);
            xmlNodeSetContent(Node, BAD_CAST decoded.c_str());
        }
    }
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

    DecodeReturnTexts(xmlDocGetRootElement(doc.get()), false);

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
