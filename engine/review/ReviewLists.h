// The three review message lists of a return: what the review tests found,
// as the lines of the installed message files.
//
// Every test has a message key; the key's text is the file "<KEY>.msg" in
// the messages folder (the program folder's "Messages"), one list line per
// file line. MessageKeys() is the one table of keys: which holder's test
// gives each, and which amount, if any, fills its placeholder "xvar00"
// (rtl::FillTemplate, rtl::TemplateAmount), or whether it names the entries
// its test found there.
//
// The builders take the engine bound to the return (and to the spouse's
// return when that is open) and a message folder, clear their list and fill
// it; they touch no window:
//
//   TStringList lines;
//   bool open = engine::BuildReviewMessages(Engine(), AppFolder + "Messages/", lines);
//
// A message file that is missing or cannot be read puts a line naming the
// key and the file in its place, and the build goes on: every message found
// stays visible, and the review gate follows the tests alone.
#pragma once

#include <string>
#include <vector>

#include "model/Utils.h"

namespace engine {

class TBrenmor;

// Which list a key belongs to, and which flag its test sets.
enum class TMessageHolder {
    Validation,    // TVALID: a failure closes the review gate
    Warning,       // TWARN (three of its keys begin "VAL_CTC_")
    Filing,        // TFBIVALID
    Partnership,   // TPARTWARN
    Closing,       // "VAL_NO_MESSAGES", "WARN_NO_MESSAGES": no test of their own
};

struct TMessageKey {
    const char* Key;
    TMessageHolder Holder;
    // Runs the test on E; sets Amount to the value of the placeholder when
    // the key has one. nullptr for the closing keys.
    bool (*Test)(TBrenmor& E, double& Amount);
    // The message shows an amount in "xvar00".
    bool HasAmount;
    // The message names, in "xvar00", the entries its test found (an HTML
    // list); nullptr for the other keys.
    std::string (*Entries)(TBrenmor& E) = nullptr;
};

// Every key, in the order the lists run them: the validation tests, the
// warning tests, the filing tests, the partnership tests, then the two
// closing keys.
const std::vector<TMessageKey>& MessageKeys();

// The lines of Key's message file in Folder (which ends in "/"), placeholders
// filled from Values. Lines of a file that cannot be read: one line naming
// the key and the file.
TStringList MessageLines(const std::string& Folder, const std::string& Key,
                         const std::vector<std::string>& Values = {});

// The review list: the validation messages; when none failed, the warnings,
// "VAL_NO_MESSAGES" and, when no warning fired, "WARN_NO_MESSAGES". True when
// no validation test failed (the gate of the summary and the return pages).
bool BuildReviewMessages(TBrenmor& E, const std::string& Folder, TStringList& List);

// The filing list: "VAL_FBI_DEFAULT", then what the filing service will not
// take. Presets TFBIVALID.AnyError, so the answer is always false; nothing
// relies on it.
bool BuildFilingMessages(TBrenmor& E, const std::string& Folder, TStringList& List);

// The partnership list: its warnings, "VAL_NO_MESSAGES", and
// "WARN_NO_MESSAGES" when no warning fired. Always true.
bool BuildPartnershipMessages(TBrenmor& E, const std::string& Folder, TStringList& List);

}  // namespace engine
