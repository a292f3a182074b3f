// The tax credit review's transformation by libxml2 and libxslt, built as a
// module of its own (screens/review/ReportTransform.h) so that only a review
// loads the two libraries.
#include "screens/review/ReportTransform.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>

namespace taxcredits {

namespace {

struct TDocFree {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
struct TStyleFree {
    void operator()(xsltStylesheet* s) const { xsltFreeStylesheet(s); }
};
struct TContextFree {
    void operator()(xsltTransformContext* c) const { xsltFreeTransformContext(c); }
};
struct TPrefsFree {
    void operator()(xsltSecurityPrefs* p) const { xsltFreeSecurityPrefs(p); }
};
using TStyle = std::unique_ptr<xsltStylesheet, TStyleFree>;

// Collects what libxml2 and libxslt report while one step runs; their own
// handlers (standard error) are put back when it ends.
class TErrorCapture {
public:
    TErrorCapture() {
        xmlSetGenericErrorFunc(this, &TErrorCapture::Collect);
        xsltSetGenericErrorFunc(this, &TErrorCapture::Collect);
    }
    ~TErrorCapture() {
        xmlSetGenericErrorFunc(nullptr, nullptr);
        xsltSetGenericErrorFunc(nullptr, nullptr);
    }
    TErrorCapture(const TErrorCapture&) = delete;
    TErrorCapture& operator=(const TErrorCapture&) = delete;

    // What was reported, its lines joined, at most a few.
    std::string Text() const {
        std::string out;
        int lines = 0;
        size_t at = 0;
        while (at < text_.size() && lines < 4) {
            size_t end = text_.find('\n', at);
            if (end == std::string::npos) end = text_.size();
            std::string line = text_.substr(at, end - at);
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
            if (!line.empty()) {
                out += (out.empty() ? "" : " ") + line;
                ++lines;
            }
            at = end + 1;
        }
        return out;
    }

private:
    static void Collect(void* Self, const char* Format, ...) {
        auto* self = static_cast<TErrorCapture*>(Self);
        char buf[1024];
        va_list args;
        va_start(args, Format);
        std::vsnprintf(buf, sizeof buf, Format, args);
        va_end(args);
        if (self->text_.size() < 16384) self->text_ += buf;
    }
    std::string text_;
};

std::string WithCause(const std::string& What, const TErrorCapture& Errors) {
    const std::string cause = Errors.Text();
    return cause.empty() ? What + "." : What + ": " + cause;
}

std::string SheetName(const std::string& Path) { return "The style sheet \"" + Path + "\""; }

// The compiled sheets, by path.
std::map<std::string, TStyle>& Sheets() {
    static std::map<std::string, TStyle> sheets;
    return sheets;
}

xsltStylesheet* CompiledSheet(const std::string& Path, std::string& Error) {
    auto& sheets = Sheets();
    if (auto it = sheets.find(Path); it != sheets.end()) return it->second.get();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(Path, ec)) {
        Error = SheetName(Path) + " is missing.";
        return nullptr;
    }
    TErrorCapture errors;
    std::unique_ptr<xmlDoc, TDocFree> doc(xmlReadFile(Path.c_str(), nullptr, XML_PARSE_NONET));
    if (!doc) {
        Error = WithCause(SheetName(Path) + " cannot be read", errors);
        return nullptr;
    }
    TStyle style(xsltParseStylesheetDoc(doc.get()));
    if (!style || style->errors > 0) {
        // A sheet that failed to compile does not own its document yet.
        if (style) style->doc = nullptr;
        Error = WithCause(SheetName(Path) + " is not a valid style sheet", errors);
        return nullptr;
    }
    doc.release();   // owned by the sheet now
    return sheets.emplace(Path, std::move(style)).first->second.get();
}

TReportPage Transform(const std::string& Xml, const std::string& SheetPath) {
    TReportPage r;
    xsltStylesheet* style = CompiledSheet(SheetPath, r.Error);
    if (!style) return r;

    TErrorCapture errors;
    std::unique_ptr<xmlDoc, TDocFree> doc(
        xmlReadMemory(Xml.data(), static_cast<int>(Xml.size()), "report.xml", "UTF-8", XML_PARSE_NONET));
    if (!doc) {
        r.Error = WithCause("The report for " + SheetName(SheetPath) + " cannot be read as XML", errors);
        return r;
    }
    std::unique_ptr<xsltSecurityPrefs, TPrefsFree> prefs(xsltNewSecurityPrefs());
    for (xsltSecurityOption o : {XSLT_SECPREF_READ_FILE, XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                 XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
        xsltSetSecurityPrefs(prefs.get(), o, xsltSecurityForbid);
    std::unique_ptr<xsltTransformContext, TContextFree> ctx(xsltNewTransformContext(style, doc.get()));
    if (!ctx || xsltSetCtxtSecurityPrefs(prefs.get(), ctx.get()) != 0) {
        r.Error = SheetName(SheetPath) + " cannot be applied.";
        return r;
    }
    std::unique_ptr<xmlDoc, TDocFree> result(xsltApplyStylesheetUser(style, doc.get(), nullptr, nullptr, nullptr, ctx.get()));
    if (!result || ctx->state != XSLT_STATE_OK) {
        r.Error = WithCause(SheetName(SheetPath) + " failed on the report", errors);
        return r;
    }
    xmlChar* out = nullptr;
    int length = 0;
    if (xsltSaveResultToString(&out, &length, result.get(), style) != 0) {
        r.Error = "The page of " + SheetName(SheetPath) + " could not be written.";
        return r;
    }
    r.Html.assign(out ? reinterpret_cast<const char*>(out) : "", static_cast<size_t>(length));
    xmlFree(out);
    r.Ok = true;
    return r;
}

}  // namespace

}  // namespace taxcredits

extern "C" __attribute__((visibility("default"))) void BmTransformReport(const std::string& Xml,
                                                                        const std::string& SheetPath,
                                                                        taxcredits::TReportPage& Page) {
    Page = taxcredits::Transform(Xml, SheetPath);
}
