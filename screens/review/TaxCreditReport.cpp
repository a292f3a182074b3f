/*
 * Turns the engine's tax credit figures into an XML tree and hands the tree's text to a separately
 * loaded module that makes HTML of it. BuildReportXML fills the tree below a root prepared by
 * InitReportRoot, using small helpers that give amounts, paired columns and hidden columns one
 * common form. The caller turns the tree into text and passes it to TransformReport, which finds
 * the module's entry point through TransformEntry and lets it fill a TReportPage. The two halves
 * share no state: the text is all that passes between them, so one report can be transformed with
 * several sheets.
 */
#include "screens/review/TaxCreditReport.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QFile>

#include <cmath>
#include <cstdio>

#include "engine/driver/Brenmor.h"
#include "model/TaxDoc.h"
#include "model/Utils.h"
#include "model/XMLObject.h"
#include "rtl/Cp1252.h"
#include "rtl/SysUtils.h"
#include "screens/review/ReportTransform.h"

namespace taxcredits {

// The order must match the numbers EligibilityIndex returns, since BuildReportXML uses that result
// directly as the subscript.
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
        // Where plain char is signed, bytes from 128 up are negative and would pass the test below
        // as control characters. The cast keeps accented letters and the pound sign in the text.
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 && c != '\t') continue;   // XML 1.0 holds no other control character
        kept += c;
    }
    return rtl::Cp1252ToUtf8(rtl::HtmlEscape(kept));
}

// The whole part of the serial is the day and the fraction is the time, rounded to the nearest
// second. A fraction of 0.75 gives 64800 seconds, printed as 18:00:00.
std::string ReportDateTime(rtl::TDateTime When) {
    const double day = std::floor(When);
    long seconds = std::lround((When - day) * 86400.0);
    double date = day;
    // A fraction of 0.999999 is 86399.91 seconds and rounds to 86400, which would print as
    // 24:00:00 on the old day. It becomes 00:00:00 on the next day instead.
    if (seconds >= 86400) {   // rounded up to the next midnight
        seconds = 0;
        date += 1;
    }
    char time[64];
    // For 3725 seconds the three terms give 1, 62 % 60 = 2 and 5, so the time reads 01:02:05.
    std::snprintf(time, sizeof time, " %02ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return rtl::DateToStr(date) + time;
}

// The question marks of the XML declaration are split between the two fields: the opening one is
// in Name and the closing one ends Attributes.
void InitReportRoot(TXMLObject& Root) {
    Root.Name = "?xml";
    Root.Attributes = "version=\"1.0\"?";
    Root.ClearChildren();
}

namespace {

// "&#163;" and the amount with its thousands separated, as every other
// figure of the program shows it; a zero as a no-break space.
std::string ReportMoney(double Amount) {
    // The results hold character references, so they must not pass through XmlUserText, which
    // would escape their ampersands. A negative amount has its sign after the pound sign.
    if (Amount == 0) return "&#160;";
    return "&#163;" + rtl::FormatFloat("#,##0.00;-#,##0.00; ", Amount);
}

void Money(TXMLObject& Parent, const std::string& Name, double Amount) {
    Parent.AddChildWithValue(Name, ReportMoney(Amount));
}

// An amount of one column, present only when that column's basic credit is above zero.
void ColumnMoney(TXMLObject& Parent, const std::string& Name, bool Shown, double Amount) {
    // A hidden column still gets its element, with an empty value, so the tree keeps the same
    // shape. That differs from a shown amount of zero, which is written as a no-break space.
    Parent.AddChildWithValue(Name, Shown ? ReportMoney(Amount) : std::string());
}

void WftcDptc(TXMLObject& Parent, const std::string& Name, double WFTC, double DPTC) {
    TXMLObject* n = Parent.AddChild(Name);
    Money(*n, "WFTC", WFTC);
    Money(*n, "DPTC", DPTC);
}

}  // namespace

// Only the user's name and the eligibility sentence go through XmlUserText; dates and amounts are
// produced here in a form that is already fit for XML. The root node itself is left alone and only
// its children are replaced, so InitReportRoot has to have run before.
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

    // A basic credit above zero is what makes a column count as shown. The two flags blank the
    // child and taper amounts of a column that has none; the other rows are written for both
    // columns regardless.
    const bool wftc = s.BasicCreditWFTC() > 0;
    const bool dptc = s.BasicCreditDPTC() > 0;
    TXMLObject* other = report->AddChild("OtherTaxCredits");
    WftcDptc(*other, "BasicTaxCredit", s.BasicCreditWFTC(), s.BasicCreditDPTC());
    WftcDptc(*other, "ThirtyHoursCredit", s.ThirtyHoursCreditWFTC(), s.ThirtyHoursCreditDPTC());
    // One row stands for two credits, so the disability and the disabled child amounts are added
    // within each column.
    WftcDptc(*other, "EnhancedDisabilityCredits", s.EnhancedDisabilityCreditWFTC() + s.EnhancedDisabledChildCreditWFTC(),
             s.EnhancedDisabilityCreditDPTC() + s.EnhancedDisabledChildCreditDPTC());
    const TTaxCreditChildren& kids = credits.TaxCreditChildren;
    for (int i = 0; i < kids.Count(); ++i) {
        const TTaxCreditChild& child = *kids[i];
        // An entry without a name is treated as an unused row and gets no element.
        if (child.ChildName.empty()) continue;
        TXMLObject* c = other->AddChild("ChildTaxCredit");
        c->AddChildWithValue("Age", s.IsOlderChild(child) == 1 ? " over 16" : " under 16");
        // The credit for a child is the same figure in both columns; only whether it is shown
        // differs.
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

// The module's entry point, loaded with the module on first use. A module
// that cannot be loaded is tried again on the next review.
TTransformReport* TransformEntry(std::string& Error) {
    // Only a successful lookup is remembered. The module is then never closed, because this
    // pointer leads into its code for the rest of the process.
    static TTransformReport* entry = nullptr;
    if (entry) return entry;
    const QByteArray path = QFile::encodeName(QCoreApplication::applicationDirPath() + "/" + kReportTransformModule);
    // RTLD_NOW resolves the module's undefined functions here, so a missing one is reported as a
    // load failure and not in the middle of a transformation. RTLD_LOCAL keeps its symbols from
    // being used to resolve those of libraries loaded later.
    void* module = ::dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    // The cast is not checked by the compiler or the loader, so the module must be built with
    // exactly the signature of TTransformReport.
    if (module) entry = reinterpret_cast<TTransformReport*>(::dlsym(module, kReportTransformEntry));
    if (!entry) {
        // Read before dlclose, which is itself a dl call and can replace the pending error text.
        const char* cause = ::dlerror();
        Error = "The tax credit review's module \"" + path.toStdString() + "\" cannot be loaded: " +
                (cause ? cause : "no entry point") + ".";
        if (module) ::dlclose(module);
    }
    return entry;
}

}  // namespace

TReportPage TransformReport(const std::string& Xml, const std::string& SheetPath) {
    TReportPage r;
    // If the module cannot be loaded, r keeps Ok at its default of false and Error already holds
    // the reason, so the caller handles this like any other failed page.
    if (TTransformReport* transform = TransformEntry(r.Error)) transform(Xml, SheetPath, r);
    return r;
}

}  // namespace taxcredits
