#include "model/SelfEmployment.h"

#include "model/ExportWriter.h"

// ------------------------------------------------------------------- TBusiness

void TBusiness::Clear() {
    // From the constructor the seven blocks are new, cleared by their own
    // constructors: clearing them again would only zero zeros.
    const bool building = Pristine();
    ClearFields();
    Header = "[Business]";
    if (building) return;
    BusinessDetails.Clear();
    BusinessIncome.Clear();
    BusinessAllowance.Clear();
    BusinessLosses.Clear();
    BusinessNIC.Clear();
    BusinessTaxableProfit.Clear();
    BusinessBalanceSheet.Clear();
}

void TBusiness::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Object(BusinessDetails);
    f.Object(BusinessIncome);
    f.Object(BusinessAllowance);
    f.Object(BusinessLosses);
    f.Object(BusinessNIC);
    f.Object(BusinessTaxableProfit);
    f.Object(BusinessBalanceSheet);
    f.List(SubContractorList, Since(7));
}

void TBusiness::ExportText(TTextWriter& F) {
    BusinessDetails.ExportText(F);
    BusinessIncome.ExportText(F);
    BusinessAllowance.ExportText(F);
    SubContractorList.ExportText(F);
}

// ------------------------------------------------------------- TSelfEmployment

void TSelfEmployment::Clear() {
    ClearFields();
    Header = "[SelfEmployment]";
}

void TSelfEmployment::DescribeFields(TFieldVisitor& f) { f.List(BusinessList); }

void TSelfEmployment::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("SELF-EMPLOYMENT DETAILS", 23, '-');
    w.Blank();
    for (const auto& b : BusinessList)
        if (!b->BusinessDetails.Name.empty()) b->ExportText(F);
}

bool TSelfEmployment::HasBusinesses() const {
    for (const auto& b : BusinessList)
        if (!b->BusinessDetails.Name.empty()) return true;
    return false;
}

// The item lists of this file are instantiated here once, not in every file that uses them.
template class TItemList<TBusiness>;
