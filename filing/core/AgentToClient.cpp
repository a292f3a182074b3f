#include "filing/core/AgentToClient.h"

#include <libxslt/xslt.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "filing/core/GovTalk.h"
#include "filing/core/SA100Body.h"
#include "model/Utils.h"
#include "model/XMLObject.h"
#include "rtl/Cp1252.h"
#include "rtl/FileUtils.h"
#include "rtl/XsltSupport.h"

namespace fbi {

namespace {
bool IsSentAsCode(int Code);
std::string DecodeCodes(const std::string& Text);

using TCutsByFirstPiece = std::unordered_map<const TXMLObject*, const body::TCutText*>;

// The pieces of Cut, when they stand under Parent from Index on as the build
// left them: Count siblings of one name whose texts are Cut's lines' texts.
bool IsCutText(const TXMLObject& Parent, int Index, const body::TCutText& Cut) {
    if (Cut.Count <= 0 || Index + Cut.Count > Parent.Children.Count()) return false;
    std::string pieces, lines;
    for (int k = 0; k < Cut.Count; ++k) {
        const TXMLObject& piece = *Parent.Children[Index + k];
        if (piece.Name != Cut.First->Name || piece.HasChildren()) return false;
        pieces += piece.Value;
    }
    for (const std::string& l : Cut.Lines) lines += l;
    return pieces == lines;
}

TXMLObject* AddCopy(TXMLObject& To, const TXMLObject& Node, const std::string& Value) {
    TXMLObject* n = To.AddChildWithAttributes(Node.Name, Value, Node.Attributes);
    n->Encode = Node.Encode;
    n->AttributeList = Node.AttributeList;
    return n;
}

// From's children copied to To; each cut text of Cuts as one element per
// line it was cut from.
void CopyChildren(const TXMLObject& From, TXMLObject& To, const TCutsByFirstPiece& Cuts) {
    for (int i = 0; i < From.Children.Count(); ++i) {
        const TXMLObject& c = *From.Children[i];
        const auto cut = Cuts.find(&c);
        if (cut != Cuts.end() && IsCutText(From, i, *cut->second)) {
            for (const std::string& line : cut->second->Lines) AddCopy(To, c, line);
            i += cut->second->Count - 1;
        } else {
            CopyChildren(c, *AddCopy(To, c, c.Value), Cuts);
        }
    }
}

std::unique_ptr<TXMLObject> CopyOf(const TXMLObject& Root, const TCutsByFirstPiece& Cuts) {
    auto copy = std::make_unique<TXMLObject>(Root.Name, Root.Value, Root.Attributes);
    copy->Encode = Root.Encode;
    copy->AttributeList = Root.AttributeList;
    CopyChildren(Root, *copy, Cuts);
    return copy;
}
}  // namespace

std::string SubmissionPrintText(TXMLObject& Root, bool Loaded, const std::vector<body::TCutText>* CutTexts) {
    if (Loaded) {
        TPasswordBlanked blanked(Root);
        return ReplaceAll("xmlns", Root.AsText(), "xxx");
    }
    TCutsByFirstPiece cuts;
    if (CutTexts)
        for (const body::TCutText& c : *CutTexts)
            if (c.First) cuts.emplace(c.First, &c);
    const std::unique_ptr<TXMLObject> copy = CopyOf(Root, cuts);
    TPasswordBlanked blanked(*copy);
    return ReplaceAll("xmlns", MessageText(*copy), "xxx");
}

std::string DecodeSpecialChars(const std::string& Utf8) { return DecodeCodes(Utf8); }

std::unique_ptr<TXMLObject> CopyOfTree(const TXMLObject& Root) { return CopyOf(Root, {}); }

namespace {

// The characters the return's texts send as "xx" and their code.
bool IsSentAsCode(int Code) {
    static const std::string kPunctuation = ";!\"#$%()*+,/:<=>?@[\\]^_`{|}~";
    return (Code >= 161 && Code <= 255) || (Code < 128 && kPunctuation.find(char(Code)) != std::string::npos);
}

// The "xx" character codes of Text decoded.
std::string DecodeCodes(const std::string& Text) {
    std::string out;
    out.reserve(Text.size());
    for (size_t i = 0; i < Text.size();) {
        bool done = false;
        if (Text.compare(i, 2, "xx") == 0)
            for (size_t n : {3, 2}) {
                if (i + 2 + n > Text.size()) continue;
                int code = 0;
                bool digits = true;
                for (size_t k = i + 2; k < i + 2 + n; ++k) {
                    digits = digits && Text[k] >= '0' && Text[k] <= '9';
                    code = code * 10 + (Text[k] - '0');
                }
                if (digits && code >= (n == 3 ? 100 : 10) && IsSentAsCode(code)) {
                    out += rtl::Cp1252ToUtf8(std::string(1, char(code)));
                    i += 2 + n;
                    done = true;
                    break;
                }
            }
        if (!done) out += Text[i++];
    }
    return out;
}

// The free texts of a return are encoded once by the program before the
// message's writer encodes them again, so once their codes are decoded they
// still read "&amp;" and "&apos;": those become the characters typed.
std::string DecodeEntities(const std::string& Text) {
    std::string out;
    out.reserve(Text.size());
    for (size_t i = 0; i < Text.size();) {
        if (Text.compare(i, 5, "&amp;") == 0) {
            out += '&';
            i += 5;
        } else if (Text.compare(i, 6, "&apos;") == 0) {
            out += '\'';
            i += 6;
        } else {
            out += Text[i++];
        }
    }
    return out;
}

// The texts under SA100 as the return holds them, each element's on its
// own: elements that were one text when sent (the cut pieces of a note) are
// one element already.
void DecodeReturnTexts(xmlNode* Parent, bool InReturn) {
    for (xmlNode* n = Parent ? Parent->children : nullptr; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE) {
            DecodeReturnTexts(n, InReturn || xmlStrcmp(n->name, BAD_CAST "SA100") == 0);
        } else if (InReturn && n->type == XML_TEXT_NODE && n->content) {
            const std::string text = reinterpret_cast<const char*>(n->content);
            if (text.find("xx") == std::string::npos && text.find('&') == std::string::npos) continue;
            // Text nodes take their content as it is, with no entity parsing.
            xmlNodeSetContent(n, BAD_CAST DecodeEntities(DecodeCodes(text)).c_str());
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
