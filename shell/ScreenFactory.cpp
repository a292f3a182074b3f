#include "shell/ScreenFactory.h"

#include "screens/framework/EntryForm.h"
#include "screens/framework/ScreenRegistry.h"
#include "screens/framework/ScreenTable.h"
#include "screens/review/ReviewMessagePages.h"
#include "screens/framework/SectionHeader.h"
#include "screens/pages/f_TaxReturnForm.h"
#include "screens/framework/TableScreen.h"
#include "screens/review/TaxSummary.h"
#include "screens/review/TaxReviewWFTCDPTC.h"

const TScreenRegistry& ScreenRegistry() {
    static const TScreenRegistry registry = [] {
        TScreenRegistry r;
        // Each group of screens adds its classes here as it is built.
        RegisterSectionPages(r);
        RegisterReturnPageScreens(r);
        RegisterTableScreens(r);
        RegisterTaxSummary(r);
        RegisterTaxCreditReview(r);
        RegisterMessagePages(r);
        return r;
    }();
    return registry;
}

TfEntryForm* CreateScreenForId(int Id, IDocumentHost& Host, QWidget* Panel) {
    if (const TScreenInfo* row = FindScreenById(Id))
        if (const TScreenMaker* make = ScreenRegistry().Find(row->ClassName)) return (*make)(Host, Panel);
    return CreateScreen<TfEntryForm>(Host, Panel);
}
