// The tax credit review's transformation by libxml2 and libxslt, built as a
// module of its own (screens/review/ReportTransform.h) so that only a review
// loads the two libraries.
#include "screens/review/ReportTransform.h"

#include <libxslt/xslt.h>

#include <filesystem>
#include <map>
#include <memory>
#include <system_error>

#include "rtl/XsltSupport.h"

namespace taxcredits {

namespace {

// The full stop is added only when nothing was captured: "X cannot be read" becomes "X cannot be
// read." or "X cannot be read: " followed by the captured text, which is left as it is.
std::string WithCause(const std::string& What, const rtl::TXsltErrorCapture& Errors) {
    const std::string cause = Errors.Text();
    return cause.empty() ? What + "." : What + ": " + cause;
}

std::string SheetName(const std::string& Path) { return "The style sheet \"" + Path + "\""; }

// The compiled sheets, by path.
std::map<std::string, rtl::TXsltStylePtr>& Sheets() {
    static std::map<std::string, rtl::TXsltStylePtr> sheets;
    return sheets;
}

// The pointer returned is borrowed from the cache, so callers must not free it; map entries do not
// move when others are added. Only a sheet that compiled is stored: a failed one is tried again at
// the next call, while a stored one is not read again if its file changes.
xsltStylesheet* CompiledSheet(const std::string& Path, std::string& Error) {
    auto& sheets = Sheets();
    if (auto it = sheets.find(Path); it != sheets.end()) return it->second.get();
    std::error_code ec;
    // With the error code overload a failed file check gives false instead of throwing, so it too
    // is reported as missing.
    if (!std::filesystem::is_regular_file(Path, ec)) {
        Error = SheetName(Path) + " is missing.";
        return nullptr;
    }
    rtl::TXsltErrorCapture errors;
    rtl::TXmlDocPtr doc(xmlReadFile(Path.c_str(), nullptr, XML_PARSE_NONET));
    if (!doc) {
        Error = WithCause(SheetName(Path) + " cannot be read", errors);
        return nullptr;
    }
    rtl::TXsltStylePtr style(xsltParseStylesheetDoc(doc.get()));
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

    rtl::TXsltErrorCapture errors;
    // The text is parsed from memory as UTF-8 whatever its own declaration says; "report.xml" only
    // names it in messages.
    rtl::TXmlDocPtr doc(
        xmlReadMemory(Xml.data(), static_cast<int>(Xml.size()), "report.xml", "UTF-8", XML_PARSE_NONET));
    if (!doc) {
        r.Error = WithCause("The report for " + SheetName(SheetPath) + " cannot be read as XML", errors);
        return r;
    }
    rtl::TXsltPrefsPtr prefs(xsltNewSecurityPrefs());
    for (xsltSecurityOption o : {XSLT_SECPREF_READ_FILE, XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                 XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
        xsltSetSecurityPrefs(prefs.get(), o, xsltSecurityForbid);
    // The context keeps a pointer to the preferences, not a copy, so they are declared first and
    // destroyed after it.
    rtl::TXsltContextPtr ctx(xsltNewTransformContext(style, doc.get()));
    if (!ctx || xsltSetCtxtSecurityPrefs(prefs.get(), ctx.get()) != 0) {
        r.Error = SheetName(SheetPath) + " cannot be applied.";
        return r;
    }
    rtl::TXmlDocPtr result(xsltApplyStylesheetUser(style, doc.get(), nullptr, nullptr, nullptr, ctx.get()));
    // A sheet can stop itself, as with a terminating xsl:message, and still leave a result, so the
    // state is checked as well.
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
    // An empty result gives a null buffer and length 0, which becomes an empty page that still
    // counts as Ok.
    r.Html.assign(out ? reinterpret_cast<const char*>(out) : "", static_cast<size_t>(length));
    xmlFree(out);
    r.Ok = true;
    return r;
}

}  // namespace

}  // namespace taxcredits

// C linkage keeps the exported name unmangled for lookup by name, but the parameters are C++
// types, so the caller must share their layout. Page is replaced whole, leaving nothing from an
// earlier report.
extern "C" __attribute__((visibility("default"))) void BmTransformReport(const std::string& Xml,
                                                                        const std::string& SheetPath,
                                                                        taxcredits::TReportPage& Page) {
    Page = taxcredits::Transform(Xml, SheetPath);
}
