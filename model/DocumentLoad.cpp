#include "model/DocumentLoad.h"

#include <new>

#include "model/BM2001Cons.h"
#include "rtl/FileUtils.h"

namespace {

// Lines of a text with the reader's rules: CR LF, LF or a lone CR end a line.
class TLineScanner {
public:
    TLineScanner(std::string_view text, size_t pos) : FText(text), FPos(pos) {}
    bool Eof() const { return FPos >= FText.size(); }
    size_t Position() const { return FPos; }
    std::string_view Next() {
        const size_t start = FPos;
        while (FPos < FText.size() && FText[FPos] != '\r' && FText[FPos] != '\n') ++FPos;
        const std::string_view line = FText.substr(start, FPos - start);
        if (FPos < FText.size() && FText[FPos++] == '\r' && FPos < FText.size() && FText[FPos] == '\n') ++FPos;
        return line;
    }
    std::string_view Peek() const { return TLineScanner(FText, FPos).Next(); }

private:
    std::string_view FText;
    size_t FPos;
};

bool IsCountLine(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

TLoadResult Failure(TLoadStatus status, std::string message, int line = 0) {
    TLoadResult r;
    r.Status = status;
    r.Message = std::move(message);
    r.Line = line;
    return r;
}

}  // namespace

bool HasOldPartnerLayout(std::string_view text) {
    static constexpr std::string_view kItem = "[StatementItem]";
    auto isEol = [&](size_t p) { return text[p] == '\r' || text[p] == '\n'; };
    // Only lines that are exactly the item header count; searching for the
    // text first keeps the scan of a large file quick.
    for (size_t pos = text.find(kItem); pos != std::string_view::npos; pos = text.find(kItem, pos)) {
        const size_t after = pos + kItem.size();
        if ((pos > 0 && !isEol(pos - 1)) || (after < text.size() && !isEol(after))) {
            pos = after;
            continue;
        }
        TLineScanner s(text, pos);
        s.Next();
        for (;;) {
            for (int i = 0; i < 11 && !s.Eof(); ++i) s.Next();
            if (s.Eof()) return false;
            const std::string_view next = s.Next();
            if (next == "[Partner]") return true;
            if (next == kItem) continue;
            // After the last partner: the interest list's count and its first item.
            if (IsCountLine(next) && s.Peek() == "[Partnership Interest Paid Net]") return true;
            break;
        }
        pos = s.Position();
    }
    return false;
}

TLoadResult LoadTaxDocumentText(std::string text) {
    TLoadResult result;
    int line = 0;
    try {
        result.OldPartnerLayout = HasOldPartnerLayout(text);
        auto doc = std::make_unique<TTaxDocument>();
        TTextReader reader(std::move(text));
        try {
            TReadResult read = doc->ReadText(reader, result.OldPartnerLayout, /*Fresh=*/true);
            if (!read.Ok) return Failure(TLoadStatus::Refused, read.Message);
            // Past the end every line reads as empty and every number as 0,
            // so a file cut short would otherwise open as a complete return
            // with figures missing.
            if (reader.ReadPastEnd())
                return Failure(TLoadStatus::Error, kEndsEarlyMessage, reader.LineNumber());
        } catch (...) {
            line = reader.LineNumber();
            throw;
        }
        // The rest of the program reads the kind of the last file loaded here.
        PartnershipDocument = doc->PartnershipDocument;
        OldPartnerLayout = result.OldPartnerLayout;
        result.Document = std::move(doc);
        return result;
    } catch (const std::bad_alloc&) {
        return Failure(TLoadStatus::Error, "Out of memory", line);
    } catch (const std::exception& e) {
        return Failure(TLoadStatus::Error, e.what(), line);
    }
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
