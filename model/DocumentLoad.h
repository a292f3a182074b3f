// Opening a ".tax" file, the one routine both programs use.
//
// The load is all or nothing: it reads into a fresh document and hands it
// over only when the whole file was read. A refused or damaged file yields
// no document, so nothing half-read can be saved over the user's file.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "model/TaxDoc.h"

enum class TLoadStatus {
    Ok,        // read; Document holds it
    Refused,   // not a return, or too old: Message is the text to show
    Error      // the file could not be read or is damaged: Message says why
};

struct TLoadResult {
    TLoadStatus Status = TLoadStatus::Ok;
    std::string Message;
    // For errors: the line of the file where reading stopped (1-based; 0
    // when the file could not be opened).
    int Line = 0;
    // Whether the file was read in the older partner layout.
    bool OldPartnerLayout = false;
    // Only when Status is Ok.
    std::unique_ptr<TTaxDocument> Document;

    bool Ok() const { return Status == TLoadStatus::Ok; }
};

// The older partner layout: the partnership statement of some files below
// version 8 lacks the partners' and the partnership's extension lines. A
// file says nothing of its layout, and text the user typed (a memo, an
// additional data item) can hold any line, so the layout is found from the
// partnership block itself: a partnership return below version 8 is read in
// the newer layout and, when that does not load the whole file, in the
// older one; the reading that loads the whole file wins (the newer one when
// both do), and a file neither loads is reported by the reading that came
// further. Every save writes the newer layout, so a file of version 8 or
// later is never read in the older one.

// The error of a file that ends before the return it holds is complete.
inline constexpr const char* kEndsEarlyMessage =
    "The file ends before the return is complete: it has been cut short or damaged";

// Reads a whole ".tax" text held in memory. A successful load also sets the
// program-wide PartnershipDocument and OldPartnerLayout (BM2001Cons.h) to
// the kind of the file; a refused or failed one changes nothing.
TLoadResult LoadTaxDocumentText(std::string text);
// Reads the named ".tax" file, once; the bytes read go to `bytes` when it is
// given (another program may write the file at any moment, and a later
// comparison must be with the very text loaded).
TLoadResult LoadTaxDocumentFile(const std::string& path, std::string* bytes = nullptr);
