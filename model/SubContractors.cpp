#include "model/SubContractors.h"

#include "model/ExportWriter.h"

void TSubContractor::Clear() {
    ClearFields();
    Header = "[Subcontractor]";
}

void TSubContractor::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Text("Contractor", Contractor);
    f.Real("Deduction", Deduction);
}

void TSubContractor::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Label("Contractor   : ", Contractor);
    w.Amount("Deduction    : ", Deduction);
    w.Blank();
}

void TSubContractorList::ExportText(TTextWriter& F) {
    for (const auto& item : *this) item->ExportText(F);
}

// The item lists of this file are instantiated here once, not in every file that uses them.
template class TItemList<TSubContractor>;
