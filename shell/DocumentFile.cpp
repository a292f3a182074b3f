#include "shell/DocumentFile.h"

#include <exception>
#include <new>

#include "model/BM2001Cons.h"
#include "rtl/FileUtils.h"
#include "rtl/TextFile.h"

namespace {

// Lines of a text: CR LF, LF or a lone CR end a line.
class TLines {
public:
    explicit TLines(std::string_view Text) : text_(Text) {}
    bool Eof() const { return pos_ >= text_.size(); }
    std::string_view Next() {
        const size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != '\r' && text_[pos_] != '\n') ++pos_;
        const std::string_view line = text_.substr(start, pos_ - start);
        if (pos_ < text_.size() && text_[pos_++] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
        return line;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

TOpenResult Failure(TOpenStatus Status, std::string Message) {
    TOpenResult r;
    r.Status = Status;
    r.Message = std::move(Message);
    return r;
}

}  // namespace

bool ScanOldPartnerLayout(std::string_view Text) {
    TLines lines(Text);
    while (!lines.Eof()) {
        if (lines.Next() != "[StatementItem]") continue;
        for (;;) {
            for (int i = 0; i < 11 && !lines.Eof(); ++i) lines.Next();
            if (lines.Eof()) return false;
            const std::string_view next = lines.Next();
            if (next == "[Partner]") return true;
            if (next != "[StatementItem]") break;
        }
    }
    return false;
}

TOpenResult OpenTaxFile(const std::string& Path) {
    try {
        std::string text = rtl::ReadFileBytes(Path);
        TOpenResult result;
        result.OldPartnerLayout = ScanOldPartnerLayout(text);
        auto doc = std::make_unique<TTaxDocument>();
        rtl::TTextReader reader(std::move(text));
        const TReadResult read = doc->ReadText(reader, result.OldPartnerLayout);
        if (!read.Ok) return Failure(TOpenStatus::Refused, read.Message);
        // The rest of the program reads the last load's kind from these.
        OldPartnerLayout = result.OldPartnerLayout;
        PartnershipDocument = doc->PartnershipDocument;
        doc->Modified = false;
        result.Document = std::move(doc);
        return result;
    } catch (const std::bad_alloc&) {
        return Failure(TOpenStatus::Error, "Out of memory");
    } catch (const std::exception& e) {
        return Failure(TOpenStatus::Error, e.what());
    }
}

void SaveTaxFile(TTaxDocument& Document, const std::string& Path) {
    const std::string oldTitle = Document.Title;
    Document.Title = Path;
    rtl::TTextWriter writer;
    try {
        Document.WriteText(writer);
        rtl::SaveFileAtomic(Path, writer.Text());
    } catch (...) {
        Document.Title = oldTitle;
        throw;
    }
}
