// One reading of a ".tax" text and how it is judged: the piece of the load
// (DocumentLoad.cpp) that its tests also use, so that a reference load in a
// test decides between readings on its own but judges each one alike.
#pragma once

#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "model/AmountPlaces.h"
#include "model/DocumentLoad.h"
#include "model/TaxDoc.h"

namespace docload {

// One reading of the text in one partner layout.
struct TReading {
    TLoadStatus Status = TLoadStatus::Ok;
    std::string Message;
    int Line = 0;
    // The file is older than version 8 and a partnership return: the two
    // layouts are told apart by which of them reads the whole block.
    bool LayoutMatters = false;
    // Lines the reading left unread, other than empty ones.
    bool TextLeft = false;

    bool Ok() const { return Status == TLoadStatus::Ok; }
    bool Whole() const { return Ok() && !TextLeft; }
};

inline bool OnlyBlankAfter(std::string_view text, size_t pos) {
    for (size_t i = pos; i < text.size(); ++i)
        if (text[i] != '\r' && text[i] != '\n' && text[i] != ' ' && text[i] != '\t') return false;
    return true;
}

// Runs one reading of the text into doc (which read may build) and judges it.
template <class TRead>
TReading Attempt(TTextReader& reader, const std::unique_ptr<TTaxDocument>& doc, TRead read) {
    TReading reading;
    auto fail = [&](TLoadStatus status, std::string message, int line) {
        reading.Status = status;
        reading.Message = std::move(message);
        reading.Line = line;
    };
    try {
        const TReadResult r = read();
        reading.LayoutMatters = r.Ok && doc->OldVersion && doc->PartnershipDocument;
        if (!r.Ok) {
            fail(TLoadStatus::Refused, r.Message, 0);
        } else if (reader.ReadPastEnd()) {
            // Past the end every line reads as empty and every number as 0,
            // so a file cut short would otherwise open as a complete return
            // with figures missing.
            fail(TLoadStatus::Error, kEndsEarlyMessage, reader.LineNumber());
        }
    } catch (const std::bad_alloc&) {
        fail(TLoadStatus::Error, "Out of memory", reader.LineNumber());
    } catch (const EAmountRefused& e) {
        reading.LayoutMatters = doc && doc->OldVersion && doc->PartnershipDocument;
        fail(TLoadStatus::Error, doc ? AmountRefusal(*doc, e) : e.what(), reader.LineNumber());
    } catch (const std::exception& e) {
        reading.LayoutMatters = doc && doc->OldVersion && doc->PartnershipDocument;
        fail(TLoadStatus::Error, e.what(), reader.LineNumber());
    }
    reading.TextLeft = !OnlyBlankAfter(reader.Text(), reader.Position());
    return reading;
}

}  // namespace docload
