#include "screens/review/TaxCreditReport.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <memory>

#include "engine/driver/Brenmor.h"
#include "model/TaxDoc.h"
#include "model/Utils.h"
#include "model/XMLObject.h"
#include "rtl/Cp1252.h"
#include "rtl/FileUtils.h"

namespace taxcredits {

const char* const EligibilityTexts[4] = {
    "You do not meet the conditions for claiming either Working Families' Tax Credit or Disabled Person's Tax "
    "Credit. See Help for the conditions you need to meet.",
    "You meet the conditions for claiming Working Families' Tax Credit. See below for how this is worked out.",
    "You meet the conditions for claiming Disabled Person's Tax Credit. See below for how this is worked out.",
    "You meet the conditions for claiming either Working Families' Tax Credit and Disabled Person's Tax Credit. "
    "You can only claim one of these tax credits, so see below for how much you might get under each option.",
};

int EligibilityIndex(bool WFTC, bool DPTC) {
    if (WFTC) return DPTC ? 3 : 1;
    return DPTC ? 2 : 0;
}

std::string XmlUserText(const std::string& Text) {
    std::string kept;
    for (char c : Text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 && c != '\t') continue;   // XML 1.0 holds no other control character
        kept += c;
    }
    return rtl::Cp1252ToUtf8(rtl::HtmlEscape(kept));
}

std::string ReportDateTime(rtl::TDateTime When) {
    const double day = std::floor(When);
    long seconds = std::lround((When - day) * 86400.0);
    double date = day;
    if (seconds >= 86400) {   // rounded up to the next midnight
        seconds = 0;
        date += 1;
    }
    char time[64];
    std::snprintf(time, sizeof time, " %02ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return rtl::DateToStr(date) + time;
}

void InitReportRoot(TXMLObject& Root) {
    Root.Name = "?xml";
    Root.Attributes = "version=\"1.0\"?";
    Root.ClearChildren();
}

namespace {

void Money(TXMLObject& Parent, const std::string& Name, double Amount) {
    Parent.AddChildWithValue(Name, FormatMoneyHTML(Amount));
}

// An amount of one column, present only when that column's basic credit is above zero.
void ColumnMoney(TXMLObject& Parent, const std::string& Name, bool Shown, double Amount) {
    Parent.AddChildWithValue(Name, Shown ? FormatMoneyHTML(Amount) : std::string());
}

void WftcDptc(TXMLObject& Parent, const std::string& Name, double WFTC, double DPTC) {
    TXMLObject* n = Parent.AddChild(Name);
    Money(*n, "WFTC", WFTC);
    Money(*n, "DPTC", DPTC);
}

}  // namespace

void BuildReportXML(engine::TBrenmor& E, const TTaxDocument& Doc, rtl::TDateTime When, TXMLObject& Root) {
    const engine::TWFTCDPTC& s = E.TWFTCDPTC;
    const engine::TCTC& ctc = E.TCTC;
    const TTaxCreditsAll& credits = Doc.Allowances.AllowancesTaxCredits;

    Root.ClearChildren();
    TXMLObject* report = Root.AddChild("TaxCreditsReport");
    report->AddChildWithValue("UserName", XmlUserText(Doc.PersonalDetails.UserName));
    report->AddChildWithValue(
        "Eligibility", XmlUserText(EligibilityTexts[EligibilityIndex(s.EligibleForWFTC(), s.EligibleForDPTC())]));
    report->AddChildWithValue("DateOfReport", ReportDateTime(When));

    TXMLObject* children = report->AddChild("ChildrensTaxCredit");
    // The date serial 0 stands for a date that is missing or not valid.
    const rtl::TDateTime born = ctc.ChildBirthDate();
    children->AddChildWithValue("DateOfBirthOfEligibleChild", born > 0 ? rtl::DateToStr(born) : std::string());
    Money(*children, "AmountOfCreditClaimed", ctc.CreditClaimed());
    Money(*children, "TwoThirdsOfIncomeLiableToHigherRateTax", ctc.HigherRateIncome());
    Money(*children, "LessTwoThirdsOfIncomeLiableToHigherRateTax", ctc.HigherRateReduction());
    Money(*children, "TaxCreditPayable", ctc.CreditPayable());
    Money(*children, "UnusedTaxCredit", E.TSurpOpt.SurplusChildrensTaxCredit());
    Money(*children, "SurplusTransferredFromPartner", credits.AmountOfSurplusYouCanHave);

    const bool wftc = s.BasicCreditWFTC() > 0;
    const bool dptc = s.BasicCreditDPTC() > 0;
    TXMLObject* other = report->AddChild("OtherTaxCredits");
    WftcDptc(*other, "BasicTaxCredit", s.BasicCreditWFTC(), s.BasicCreditDPTC());
    WftcDptc(*other, "ThirtyHoursCredit", s.ThirtyHoursCreditWFTC(), s.ThirtyHoursCreditDPTC());
    WftcDptc(*other, "EnhancedDisabilityCredits", s.EnhancedDisabilityCreditWFTC() + s.EnhancedDisabledChildCreditWFTC(),
             s.EnhancedDisabilityCreditDPTC() + s.EnhancedDisabledChildCreditDPTC());
    const TTaxCreditChildren& kids = credits.TaxCreditChildren;
    for (int i = 0; i < kids.Count(); ++i) {
        const TTaxCreditChild& child = *kids[i];
        if (child.ChildName.empty()) continue;
        TXMLObject* c = other->AddChild("ChildTaxCredit");
        c->AddChildWithValue("Age", s.IsOlderChild(child) == 1 ? " over 16" : " under 16");
        ColumnMoney(*c, "WFTC", wftc, s.ChildCredit(child));
        ColumnMoney(*c, "DPTC", dptc, s.ChildCredit(child));
    }
    WftcDptc(*other, "DisabledChildCredits", s.DisabledChildCreditWFTC(), s.DisabledChildCreditDPTC());
    TXMLObject* care = other->AddChild("ChildCareCredit");
    Money(*care, "SeventyPerCentOf", s.EligibleChildcareWFTC());
    Money(*care, "WFTC", s.ChildcareCreditWFTC());
    Money(*care, "DPTC", s.ChildcareCreditDPTC());
    WftcDptc(*other, "Total", s.MaximumCreditWFTC(), s.MaximumCreditDPTC());
    Money(*other, "NetWeeklyIncome", s.WeeklyIncomeWFTC());
    TXMLObject* taper = other->AddChild("Less55PerCentOfIncomeInExcessOf");
    Money(*taper, "WFTCExcess", s.ThresholdWFTC());
    ColumnMoney(*taper, "WFTC", wftc, s.TaperWFTC());
    Money(*taper, "DPTCExcess", s.ThresholdDPTC());
    ColumnMoney(*taper, "DPTC", dptc, s.TaperDPTC());
    WftcDptc(*other, "TaxCreditPayable", s.CreditPayableWFTC(), s.CreditPayableDPTC());
}

// ------------------------------------------------------------ transformation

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
    if (!rtl::FileExists(Path)) {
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

}  // namespace

TReportPage TransformReport(const std::string& Xml, const std::string& SheetPath) {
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

}  // namespace taxcredits
