// The text of a GovTalk request as it is sent and saved, and the blanking
// of the password in saved copies.
#pragma once

#include <string>

class TXMLObject;

namespace fbi {

// The request under Root as sent: UTF-8 with its encoding declared, one
// element a line (CR LF, a tab of indent per level, the root writing no
// close tag). Texts below "SA100" (the nodes with the Encode flag) go out
// through EncodeSpecialChars, as the receiving system expects; every other
// text has "&", "<" and ">" escaped. Characters XML cannot carry are left
// out.
std::string MessageText(const TXMLObject& Root);

// While it lives, the text of the first "Value" inside the first
// "Authentication" (found by name in any letter case, depth first) is
// empty; the password is put back when it ends. Saved copies and printouts
// of a request are made inside one.
class TPasswordBlanked {
public:
    explicit TPasswordBlanked(TXMLObject& Root);
    ~TPasswordBlanked();
    TPasswordBlanked(const TPasswordBlanked&) = delete;
    TPasswordBlanked& operator=(const TPasswordBlanked&) = delete;

private:
    TXMLObject* node_ = nullptr;
    std::string password_;
};

// Saves the request under Root to FileName with the password blanked, for
// its owner only (it holds the UTR and may hold bank details). Raises
// rtl::EFileError when it cannot be written; the request is then not sent.
void SaveRequestCopy(TXMLObject& Root, const std::string& FileName);

}  // namespace fbi
