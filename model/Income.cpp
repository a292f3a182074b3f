/*
 * Passes field description, text export and XML writing on to the ten income parts in turn. The
 * parts share one visitor, one text writer or one XML node, so the order of the calls fixes the
 * order of the output.
 */
#include "model/Income.h"

#include "model/ExportWriter.h"

void TIncome::DescribeFields(TFieldVisitor& f) {
    f.Object(Employment);
    f.Object(SelfEmployment);
    f.List(PartnershipIncomeList);
    f.Object(Savings);
    f.Object(Foreign);
    f.Object(Benefits);
    f.Object(Pension);
    f.Object(OtherIncome);
    f.Object(Property);
    f.Object(Lloyds, Since(8));
}

void TIncome::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("INCOME DETAILS", 14);
    w.Blank();
    // The export is collected in memory and saved whole by the caller, so
    // there is no file buffer to write out between the parts.
    Employment.ExportText(F);
    SelfEmployment.ExportText(F);
    PartnershipIncomeList.ExportText(F);
    Savings.ExportText(F);
    Foreign.ExportText(F);
    Benefits.ExportText(F);
    Pension.ExportText(F);
    Property.ExportText(F);
    OtherIncome.ExportText(F);
    Lloyds.ExportText(F);
}

void TIncome::WriteXML(TXMLObject* Parent) {
    // The node has to exist before the parts run, since each of them is given it as the parent of
    // its own output.
    XMLNode = Parent->AddChild(ElementName());
    Employment.WriteXML(XMLNode);
    SelfEmployment.WriteXML(XMLNode);
    PartnershipIncomeList.WriteXML(XMLNode);
    Savings.WriteXML(XMLNode);
    Foreign.WriteXML(XMLNode);
    Benefits.WriteXML(XMLNode);
    Pension.WriteXML(XMLNode);
    Property.WriteXML(XMLNode);
    OtherIncome.WriteXML(XMLNode);
    Lloyds.WriteXML(XMLNode);
}

// Stops at the first named page; an empty list, or one with two unnamed pages, gives false.
bool TIncome::HasPartnerships() const {
    for (const auto& page : PartnershipIncomeList)
        if (!page->Name.empty()) return true;
    return false;
}
