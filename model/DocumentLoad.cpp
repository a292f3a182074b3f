#include "model/DocumentLoad.h"

#include "model/BM2001Cons.h"
#include "model/DocumentReading.h"
#include "rtl/FileUtils.h"

namespace {

using docload::Attempt;
using docload::TReading;

TLoadResult Failure(TLoadStatus status, std::string message, int line = 0) {
    TLoadResult r;
    r.Status = status;
    r.Message = std::move(message);
    r.Line = line;
    return r;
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

TLoadResult LoadTaxDocumentFile(const std::string& path, std::string* bytes) {
    std::string text;
    try {
        text = rtl::ReadFileBytes(path);
    } catch (const std::bad_alloc&) {
        return Failure(TLoadStatus::Error, "Out of memory");
    } catch (const std::exception& e) {
        return Failure(TLoadStatus::Error, e.what());
    }
    if (bytes) *bytes = text;
    return LoadTaxDocumentText(std::move(text));
}
