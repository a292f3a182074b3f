/*
 * Checks the bound return against what can be filed over the internet, one yes-or-no test for each
 * message key. A test reads the document, or asks another engine step for a figure, and passes its
 * answer through Fire, which ORs it into AnyError and returns it; DefaultMessage alone goes round
 * Fire. The tests do not use each other's answers, so their order matters only to the order of
 * messages. AnyItem serves the tests over lists, MatchesMask those on number formats and
 * MemoTextLength those on memo lengths.
 */
#include "engine/review/TFBIVALID.h"

#include <cctype>

#include "engine/driver/Brenmor.h"
#include "engine/driver/DeclaredRecords.h"
#include "engine/driver/DocParts.h"

namespace engine {

namespace {

// The cast to unsigned char is needed because std::toupper is undefined for negative values other
// than EOF, and an accented Windows-1252 character is negative where char is signed.
char Upper(char C) { return static_cast<char>(std::toupper(static_cast<unsigned char>(C))); }

// Stops at the first item that meets the condition and gives false for an empty list. Items are
// dereferenced unchecked, so the list must hold no null pointers.
template <class List, class F>
bool AnyItem(const List& L, F Meets) {
    for (const auto& item : L)
        if (Meets(*item)) return true;
    return false;
}

}  // namespace

// Walks the text with t and the mask with m, one text character to each mask element. For "7b" and
// "[0-9][A-Z]", '7' lies in the first set, 'b' is raised to 'B' and lies in the second, and t ends
// at 2, the text's length, so it matches.
bool MatchesMask(const std::string& Text, const std::string& Mask) {
    size_t t = 0;
    for (size_t m = 0; m < Mask.size(); ++m) {
        if (t >= Text.size()) return false;
        const char c = Upper(Text[t++]);
        if (Mask[m] != '[') {
            if (Upper(Mask[m]) != c) return false;
            continue;
        }
        const size_t close = Mask.find(']', m + 1);
        // A set with no closing bracket matches nothing, whatever the text.
        if (close == std::string::npos) return false;
        bool in = false;
        for (size_t k = m + 1; k < close; ++k) {
            // A dash makes a range only when a character follows it inside the set, so "[A-]"
            // accepts 'A' or a dash. The extra step of 2 passes over the dash and the range's end.
            if (k + 2 < close && Mask[k + 1] == '-') {
                in = in || (Upper(Mask[k]) <= c && c <= Upper(Mask[k + 2]));
                k += 2;
            } else {
                in = in || Upper(Mask[k]) == c;
            }
        }
        if (!in) return false;
        // Leaves m on the closing bracket; the loop's own increment then moves to the next mask
        // element.
        m = close;
    }
    // Text left over after the mask is used up is a mismatch: "7b1" fails "[0-9][A-Z]" here, with
    // t at 2 and a length of 3.
    return t == Text.size();
}

// No lines give 0, but an empty line still counts 2. Lines of 50 and 56 characters give 110, which
// just passes a limit of 110.
size_t MemoTextLength(const TStringList& Lines) {
    size_t n = 0;
    for (const std::string& l : Lines) n += l.size() + 2;
    return n;
}

bool TFBIVALID::DefaultMessage() { return true; }

bool TFBIVALID::InvalidUTR() {
    const std::string& utr = Doc().PersonalDetails.UTR;
    return Fire(utr.size() != 10 || !IsAllDigits(utr));
}

bool TFBIVALID::CTCClaim() { return Fire(parts::TaxCredits(Doc()).ChildLivedWithYouThroughOutTaxYear == 1); }

// Accepts the shapes "AB123456C", "AB123456" and "12A34567". An empty number matches none of them
// and fires, unlike an empty sort code.
bool TFBIVALID::InvalidNINO() {
    const std::string& n = Doc().PersonalDetails.NINumber;
    return Fire(!MatchesMask(n, "[A-Z][A-Z][0-9][0-9][0-9][0-9][0-9][0-9][A-Z]") &&
                !MatchesMask(n, "[A-Z][A-Z][0-9][0-9][0-9][0-9][0-9][0-9]") &&
                !MatchesMask(n, "[0-9][0-9][A-Z][0-9][0-9][0-9][0-9][0-9]"));
}

// Separators are not accepted: "12-34-56" fails at its first dash.
bool TFBIVALID::InvalidSortCode() {
    const std::string& s = Doc().OtherInformation.TaxRefund.SortCode;
    return Fire(!s.empty() && !MatchesMask(s, "[0-9][0-9][0-9][0-9][0-9][0-9]"));
}

bool TFBIVALID::InvalidPAYEReference() {
    const TTaxDocument& d = Doc();
    // The jobs declared, named or not: each is filed with its reference.
    if (AnyItem(parts::Jobs(d), [](const TJob& j) { return Declared(j) && !IsValidReference(j.JobPAYERef); }))
        return Fire(true);
    // Reached only when no declared job has a bad reference. The reference in the personal details
    // counts only if the employment pages are needed.
    return Fire(Engine.NeedEmploymentPages() && !IsValidReference(d.PersonalDetails.EmployersPAYERef));
}

bool TFBIVALID::NameMissing() { return Fire(AnyDeclaredWithoutName(Doc())); }

bool TFBIVALID::NamesOfCompaniesAndShareSchemes() { return Fire(Engine.TSHARESCHEMES.OptionsTaxable() > 0); }

bool TFBIVALID::PostAcquisitionDetailsTooLong() {
    return Fire(AnyItem(parts::ShareSchemes(Doc()).AcquiredTaxableEventList,
                        [](const TAcqTaxableEvent& e) { return MemoTextLength(e.Details) > 110; }));
}

// The events filed: each with a company, or with a figure the engine takes.
bool TFBIVALID::TooManyShareSchemes() { return Fire(DeclaredShareEvents(parts::ShareSchemes(Doc())) > 6); }

bool TFBIVALID::MultipleSetsOfAccounts() { return Fire(Engine.NeedSelfEmploymentPages()); }

bool TFBIVALID::MultipleBusinesses() { return Fire(parts::Businesses(Doc()).Count() > 1); }

// The sum is tested and not each business, so entries of 100 and -100 give 0 and do not fire.
bool TFBIVALID::AnyOtherTaxDeducted() {
    double sum = 0;
    for (const auto& b : parts::Businesses(Doc())) sum += b->BusinessTaxableProfit.AnyOtherTaxDeducted;
    return Fire(sum > 0);
}

bool TFBIVALID::PartnerAnyOtherTaxDeducted() {
    double sum = 0;
    for (const auto& p : parts::PartnershipPages(Doc())) sum += p->OtherTaxDeducted;
    return Fire(sum > 0);
}

bool TFBIVALID::MultipleForeignLets() { return Fire(Doc().Income.Foreign.ForeignPropertyList.Count() > 1); }

bool TFBIVALID::CGTNumberOfDisposals() { return Fire(Engine.TCGT.TotalLosses() > 0 || Engine.NeedCapitalGainsPages()); }

// The description is a plain string with no line break counted in, so all 80 characters are
// available to the text.
bool TFBIVALID::CGTAssetDescriptionTooLong() {
    return Fire(AnyItem(Doc().CapitalGains.CGTAssetList, [](const TCGTAsset& a) { return a.Description.size() > 80; }));
}

// A limit of 2 lets through no more than one empty line. A single character already makes 3 and
// fires.
bool TFBIVALID::CGTAdditionalInformationTooLong() {
    return Fire(AnyItem(Doc().CapitalGains.CGTAssetList, [](const TCGTAsset& a) { return MemoTextLength(a.AddInfo) > 2; }));
}

bool TFBIVALID::CGTLossesAdditionalInformationTooLong() {
    return Fire(MemoTextLength(Doc().CapitalGains.CapitalLosses.AddInfo) > 2);
}

// The line break counts towards the limit, so a one-line text may have 26 characters.
bool TFBIVALID::CGTNatureOfConnectionTooLong() {
    return Fire(AnyItem(Doc().CapitalGains.CGTAssetList,
                        [](const TCGTAsset& a) { return MemoTextLength(a.NatureOfConnection) > 28; }));
}

bool TFBIVALID::CGTReasonForEstimateTooLong() {
    return Fire(AnyItem(Doc().CapitalGains.CGTAssetList,
                        [](const TCGTAsset& a) { return MemoTextLength(a.ReasonForEstimate) > 110; }));
}

}  // namespace engine
