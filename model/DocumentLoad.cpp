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

bool OnlyBlankAfter(std::string_view text, size_t pos) {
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
    } catch (const std::exception& e) {
        reading.LayoutMatters = doc && doc->OldVersion && doc->PartnershipDocument;
        fail(TLoadStatus::Error, e.what(), reader.LineNumber());
    }
    reading.TextLeft = !OnlyBlankAfter(reader.Text(), reader.Position());
    return reading;
}

}  // namespace

TLoadResult LoadTaxDocumentText(std::string text) {
    TTextReader reader(std::move(text));
    std::unique_ptr<TTaxDocument> doc;
    TLayoutProbe probe;
    TReading chosen = Attempt(reader, doc, [&] {
        doc = std::make_unique<TTaxDocument>();
        return doc->ReadText(reader, false, /*Fresh=*/true, &probe);
    });
    bool olderLayout = false;
    // The layouts differ only from the partnership block on, so only that
    // block and what follows it are read again in the older one. A reading
    // that failed before the block would fail alike in either layout.
    if (probe.Switched) {
        // The newer reading failed at its first line of that layout and the
        // document was read on in the older one: choose between the two as
        // below, where the newer reading is the one that failed.
        if (chosen.Ok() || chosen.Line > probe.Line) {
            olderLayout = true;
        } else {
            chosen.Status = TLoadStatus::Error;
            chosen.Message = std::move(probe.Message);
            chosen.Line = probe.Line;
        }
    } else if (chosen.LayoutMatters && !chosen.Whole() && doc->PartnershipReached()) {
        auto readAgain = [&](bool old) {
            return Attempt(reader, doc, [&] {
                doc->ReadPartnershipAgain(reader, old);
                return TReadResult{};
            });
        };
        TReading older = readAgain(true);
        // A damaged file is reported by the reading that came furthest:
        // the other one stopped where its layout did not fit.
        const bool olderFurther = !older.Ok() && !chosen.Ok() && older.Line > chosen.Line;
        if (older.Whole() || (older.Ok() && !chosen.Ok()) || olderFurther) {
            chosen = std::move(older);
            olderLayout = true;
        } else if (chosen.Ok()) {
            // The newer reading wins after all: the document holds the
            // older one's block, so read it once more in the newer layout.
            chosen = readAgain(false);
        }
    }
    TLoadResult result;
    result.Status = chosen.Status;
    result.Message = std::move(chosen.Message);
    result.Line = chosen.Line;
    if (result.Ok()) {
        result.OldPartnerLayout = olderLayout;
        result.Document = std::move(doc);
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
