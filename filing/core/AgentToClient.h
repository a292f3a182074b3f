// The client's copy of a submission: the request as text for the style
// sheet, and its transformation into HTML with libxslt.
#pragma once

#include <memory>
#include <string>
#include <vector>

class TXMLObject;

namespace fbi {

namespace body { struct TCutText; }

// The style sheet beside the program.
inline constexpr const char* kAgentToClientStyleSheet = "AgentToClient.xsl";

// The text the style sheet reads: the request under Root with its password
// blanked (as in the saved copies), then every "xmlns", in any letter case,
// replaced by "xxx", so no namespace declaration is left and the style
// sheet matches plain element names. A built request is written as it is
// sent (MessageText), but for the texts its build cut into pieces (CutTexts,
// as the build recorded them; nullptr for none): each holds the lines it was
// cut from, so each line of such a text is one element again. A ready-made
// message loaded from a file (Loaded) is written back as it was read, in its
// own encoding, with its elements as they stand.
std::string SubmissionPrintText(TXMLObject& Root, bool Loaded,
                                const std::vector<body::TCutText>* CutTexts = nullptr);

// The return's text as it reads, from the text as it is sent: each "xx" and
// character code of a character the return's texts send coded (EncodeSpecialChars)
// becomes that character again, in UTF-8; other text is kept.
std::string DecodeSpecialChars(const std::string& Utf8);

// A copy of the tree under Root: names, texts, attributes and flags.
std::unique_ptr<TXMLObject> CopyOfTree(const TXMLObject& Root);

struct TTransformResult {
    bool Ok = false;
    std::string Html;    // UTF-8
    std::string Error;   // what failed, with the parser's or processor's own words
};

// Applies the style sheet StyleSheetPath to the XML text Xml. The
// transformation reads nothing but the two (no network, no other file) and
// writes nothing. The texts under SA100 are printed as they were typed, each
// on its own: their codes decoded (DecodeSpecialChars) and then "&amp;" and
// "&apos;", which a return's notes still hold (they are encoded twice). A
// missing or unreadable style sheet, one that is not a style sheet, a text
// that is not XML and a failing transformation each answer Ok false and an
// Error naming the cause.
TTransformResult TransformSubmission(const std::string& Xml, const std::string& StyleSheetPath);

}  // namespace fbi
