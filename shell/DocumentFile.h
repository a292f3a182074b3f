// Opening and saving ".tax" files for the document windows.
//
// Opening is all or nothing: the file is read into a fresh document, which
// is handed over only when the whole file was read; a refused or damaged
// file gives no document and the message to show. Saving writes a
// temporary file beside the target and renames it over the target.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "model/CorrelationLine.h"
#include "model/TaxDoc.h"

enum class TOpenStatus {
    Ok,        // read; Document holds it
    Refused,   // not a return, or too old: Message is the reader's own text
    Error      // could not be read or damaged: Message says why
};

struct TOpenResult {
    TOpenStatus Status = TOpenStatus::Ok;
    std::string Message;
    bool OldPartnerLayout = false;
    std::unique_ptr<TTaxDocument> Document;   // only when Ok
    // Only when Ok: the very bytes Document was read from, for seeing later
    // what another program has changed in the file.
    std::string Text;
    bool Ok() const { return Status == TOpenStatus::Ok; }
};

// Reads the ".tax" file at Path (a local 8-bit path) once, with the model's
// all-or-nothing load; an error names the file, the reason and the line.
TOpenResult OpenTaxFile(const std::string& Path);

// Writes Document in the ".tax" layout to rtl::SaveTarget(Path) through a
// temporary file in that file's folder, and sets its Title to Path; answers
// the text written. Raises rtl::EFileError naming the file and the reason;
// the old file is then left whole.
std::string SaveTaxFile(TTaxDocument& Document, const std::string& Path);

