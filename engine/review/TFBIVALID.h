// Internet filing tests of the return: what the filing service will not take,
// or will take only in a restricted form. The list they build is advisory.
//
// Every test but DefaultMessage ORs its answer into AnyError. The filing
// list presets AnyError to True before it runs them, so the flag never
// reports a return free of filing problems; nothing reads it.
//
// A memo's text below is its lines each followed by a carriage return and a
// line feed, so a one-line memo is two characters longer than its line. The
// length limits are strict: a text as long as the limit passes.
#pragma once

#include <string>

#include "engine/driver/TaxBase.h"
#include "model/Utils.h"

namespace engine {

class TFBIVALID : public TStep {
public:
    using TStep::TStep;

    bool AnyError = true;

    bool DefaultMessage();            // "VAL_FBI_DEFAULT": always; leaves AnyError alone
    bool InvalidUTR();                // "VAL_FBI_UTR": not ten digits
    bool CTCClaim();                  // "VAL_FBI_CTC": the child lived with the taxpayer all year
    bool InvalidNINO();               // "VAL_FBI_NINO": none of the three number forms
    bool InvalidSortCode();           // "VAL_FBI_SORTCODE": given, and not six digits
    bool InvalidPAYEReference();      // "VAL_FBI_PAYE_REFERENCE"
    // "VAL_FBI_NAME_MISSING": a record has figures but not the name the
    // filing service needs to file it under (DeclaredWithoutName: employer,
    // business, partnership; appointment or church; a foreign item's or
    // property's country; a disposal's description; an event's company).
    bool NameMissing();
    bool NamesOfCompaniesAndShareSchemes();   // "VAL_FBI_NAMES_OF_COMPANIES_AND_SHARE_SCHEMES"
    bool PostAcquisitionDetailsTooLong();     // "VAL_FBI_POSTACQ_DETAILS": over 110
    bool TooManyShareSchemes();               // "VAL_FBI_MAX_SHARESCHEMES": over 6 events filed
    bool MultipleSetsOfAccounts();            // "VAL_FBI_MAX_MULTIPLE_SETS_OF_ACCOUNTS": any business
    bool MultipleBusinesses();                // "VAL_FBI_MULTIPLE_BUSINESSES": more than one
    bool AnyOtherTaxDeducted();               // "VAL_FBI_ANY_OTHER_TAX_DEDUCTED"
    bool PartnerAnyOtherTaxDeducted();        // "VAL_FBI_PARTNER_ANY_OTHER_TAX_DEDUCTED"
    bool MultipleForeignLets();               // "VAL_FBI_MULTIPLE_FOREIGN_LETS"
    bool CGTNumberOfDisposals();              // "VAL_FBI_CGT_NUMBER_OF_DISPOSALS"
    // The disposal tests walk the document's list of disposals.
    bool CGTAssetDescriptionTooLong();        // "VAL_FBI_CGT_ASSET_DESCRIPTION": over 80
    bool CGTAdditionalInformationTooLong();   // "VAL_FBI_CGT_ADDITIONAL_INFORMATION": over 2
    bool CGTLossesAdditionalInformationTooLong();   // "VAL_FBI_CGT_ADDITIONAL_INFORMATION_P7": over 2
    bool CGTNatureOfConnectionTooLong();      // "VAL_FBI_CGT_NATURE_OF_CONNECTION": over 28
    bool CGTReasonForEstimateTooLong();       // "VAL_FBI_CGT_REASON_FOR_ESTIMATE": over 110

private:
    bool Fire(bool Result) {
        AnyError = AnyError || Result;
        return Result;
    }
};

// True when Text matches Mask whole: each "[...]" of the mask matches one
// character of the set (single characters and ranges such as "A-Z"), any
// other mask character matches itself; letters match in either case. An
// empty text matches no mask that asks for a character.
bool MatchesMask(const std::string& Text, const std::string& Mask);

// The length of a memo's text: every line with its line break.
size_t MemoTextLength(const TStringList& Lines);

}  // namespace engine
