// Owners of libxml2 and libxslt objects, and the capture of what the two
// libraries report, for the code that runs style sheets (the filing
// program's submission print and the tax credit review). Header only: its
// includer links libxml2 and libxslt.
#pragma once

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>

namespace rtl {

struct TXmlDocFree {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
struct TXsltStyleFree {
    void operator()(xsltStylesheet* s) const { xsltFreeStylesheet(s); }
};
struct TXsltContextFree {
    void operator()(xsltTransformContext* c) const { xsltFreeTransformContext(c); }
};
struct TXsltPrefsFree {
    void operator()(xsltSecurityPrefs* p) const { xsltFreeSecurityPrefs(p); }
};
using TXmlDocPtr = std::unique_ptr<xmlDoc, TXmlDocFree>;
using TXsltStylePtr = std::unique_ptr<xsltStylesheet, TXsltStyleFree>;
using TXsltContextPtr = std::unique_ptr<xsltTransformContext, TXsltContextFree>;
using TXsltPrefsPtr = std::unique_ptr<xsltSecurityPrefs, TXsltPrefsFree>;

// Collects what libxml2 and libxslt report while one step runs; their own
// handlers (standard error) are put back when it ends.
class TXsltErrorCapture {
public:
    TXsltErrorCapture() {
        xmlSetGenericErrorFunc(this, &TXsltErrorCapture::Collect);
        xsltSetGenericErrorFunc(this, &TXsltErrorCapture::Collect);
    }
    ~TXsltErrorCapture() {
        xmlSetGenericErrorFunc(nullptr, nullptr);
        xsltSetGenericErrorFunc(nullptr, nullptr);
    }
    TXsltErrorCapture(const TXsltErrorCapture&) = delete;
    TXsltErrorCapture& operator=(const TXsltErrorCapture&) = delete;

    // The first report, on one line.
    std::string First() const {
        std::string s = text_.substr(0, text_.find('\n'));
        TrimEnd(s);
        return s;
    }
    // What was reported, its lines joined, at most a few.
    std::string Text() const {
        std::string out;
        int lines = 0;
        size_t at = 0;
        while (at < text_.size() && lines < 4) {
            size_t end = text_.find('\n', at);
            if (end == std::string::npos) end = text_.size();
            std::string line = text_.substr(at, end - at);
            TrimEnd(line);
            if (!line.empty()) {
                out += (out.empty() ? "" : " ") + line;
                ++lines;
            }
            at = end + 1;
        }
        return out;
    }

private:
    static void TrimEnd(std::string& s) {
        while (!s.empty() && (s.back() == '\r' || s.back() == ' ')) s.pop_back();
    }
    static void Collect(void* Self, const char* Format, ...) {
        auto* self = static_cast<TXsltErrorCapture*>(Self);
        char buf[1024];
        va_list args;
        va_start(args, Format);
        std::vsnprintf(buf, sizeof buf, Format, args);
        va_end(args);
        if (self->text_.size() < 16384) self->text_ += buf;
    }
    std::string text_;
};

}  // namespace rtl
