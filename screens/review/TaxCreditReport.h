// The tax credit review's report: the figures of the working families' and
// disabled person's tax credits and of the children's tax credit as an XML
// document, and its transformation into an HTML page by an installed style
// sheet (libxml2 and libxslt).
#pragma once

#include <string>

#include "rtl/SysUtils.h"

class TTaxDocument;
class TXMLObject;
namespace engine {
class TBrenmor;
}

namespace taxcredits {

// Which credits the return meets the conditions for: 0 neither, 1 WFTC
// only, 2 DPTC only, 3 both.
int EligibilityIndex(bool WFTC, bool DPTC);
// The sentence shown for each index.
extern const char* const EligibilityTexts[4];

// Text typed by the user (Windows-1252) as XML element content: "&", "<",
// ">" and '"' escaped, control characters XML cannot hold dropped, then
// converted to UTF-8.
std::string XmlUserText(const std::string& Text);

// "dd/mm/yyyy hh:mm:ss" of a date serial.
std::string ReportDateTime(rtl::TDateTime When);

// Replaces the children of Root (the "?xml" node) with the
// "TaxCreditsReport" element: the figures of Engine, which must be bound to
// Doc, with When as the report's date and time. Amounts are written as
// "&#163;" and the amount, or "&#160;" for zero; a child date of birth that
// is not a valid date gives an empty element.
void BuildReportXML(engine::TBrenmor& Engine, const TTaxDocument& Doc, rtl::TDateTime When, TXMLObject& Root);

// A new root for the report XML: "?xml" with the version attribute.
void InitReportRoot(TXMLObject& Root);

struct TReportPage {
    bool Ok = false;
    std::string Html;    // UTF-8
    std::string Error;   // what failed, naming the style sheet, in the libraries' own words
};

// Transforms the report XML Xml (UTF-8) with the style sheet at SheetPath.
// A sheet is compiled on first use and kept for the life of the process;
// one that fails to compile is not kept, so it is read again next time. The
// transformation reads no other file, writes none and reaches no network.
TReportPage TransformReport(const std::string& Xml, const std::string& SheetPath);

}  // namespace taxcredits
