#include "model/DocumentLoad.h"

#include <new>
#include <string_view>

#include "model/BM2001Cons.h"
#include "rtl/FileUtils.h"

namespace {

TLoadResult Failure(TLoadStatus status, std::string message, int line = 0) {
    TLoadResult r;
    r.Status = status;
    r.Message = std::move(message);
    r.Line = line;
    return r;
}

// One reading of the whole text in one partner layout.
struct TReading {
    TLoadResult Result;
    // The file is older than version 8 and a partnership return: the two
    // layouts are told apart by which of them reads the whole block.
    bool LayoutMatters = false;
    // Lines the reading left unread, other than empty ones.
    bool TextLeft = false;
};

bool OnlyBlankAfter(std::string_view text, size_t pos) {
    for (size_t i = pos; i < text.size(); ++i)
        if (text[i] != '\r' && text[i] != '\n' && text[i] != ' ' && text[i] != '\t') return false;
    return true;
}

// Reads the text in one partner layout; `text` is handed back when done.
TReading Read(std::string& text, bool oldPartnerLayout) {
    TReading reading;
    std::unique_ptr<TTaxDocument> doc;
    TTextReader reader(std::move(text));
    try {
        doc = std::make_unique<TTaxDocument>();
        const TReadResult read = doc->ReadText(reader, oldPartnerLayout, /*Fresh=*/true);
        reading.LayoutMatters = read.Ok && doc->OldVersion && doc->PartnershipDocument;
        if (!read.Ok) {
            reading.Result = Failure(TLoadStatus::Refused, read.Message);
        } else if (reader.ReadPastEnd()) {
            // Past the end every line reads as empty and every number as 0,
            // so a file cut short would otherwise open as a complete return
            // with figures missing.
            reading.Result = Failure(TLoadStatus::Error, kEndsEarlyMessage, reader.LineNumber());
        } else {
            reading.Result.OldPartnerLayout = oldPartnerLayout;
            reading.Result.Document = std::move(doc);
        }
    } catch (const std::bad_alloc&) {
        reading.Result = Failure(TLoadStatus::Error, "Out of memory", reader.LineNumber());
    } catch (const std::exception& e) {
        reading.LayoutMatters = doc && doc->OldVersion && doc->PartnershipDocument;
        reading.Result = Failure(TLoadStatus::Error, e.what(), reader.LineNumber());
    }
    const size_t end = reader.Position();
    text = reader.TakeText();
    reading.TextLeft = !OnlyBlankAfter(text, end);
    return reading;
}

}  // namespace

TLoadResult LoadTaxDocumentText(std::string text) {
    TReading newer = Read(text, false);
    TReading chosen = std::move(newer);
    if (chosen.LayoutMatters && !(chosen.Result.Ok() && !chosen.TextLeft)) {
        TReading older = Read(text, true);
        const bool olderWhole = older.Result.Ok() && !older.TextLeft;
        // A damaged file is reported by the reading that came furthest:
        // the other one stopped where its layout did not fit.
        const bool olderFurther = !older.Result.Ok() && !chosen.Result.Ok() && older.Result.Line > chosen.Result.Line;
        if (olderWhole || (older.Result.Ok() && !chosen.Result.Ok()) || olderFurther) chosen = std::move(older);
    }
    TLoadResult result = std::move(chosen.Result);
    if (result.Ok()) {
        // The rest of the program reads the kind of the last file loaded here.
        PartnershipDocument = result.Document->PartnershipDocument;
        OldPartnerLayout = result.OldPartnerLayout;
    }
    return result;
}

TLoadResult LoadTaxDocumentFile(const std::string& path) {
    std::string text;
    try {
        text = rtl::ReadFileBytes(path);
    } catch (const std::bad_alloc&) {
        return Failure(TLoadStatus::Error, "Out of memory");
    } catch (const std::exception& e) {
        return Failure(TLoadStatus::Error, e.what());
    }
    return LoadTaxDocumentText(std::move(text));
}
