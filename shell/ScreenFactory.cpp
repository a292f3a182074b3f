#include "shell/ScreenFactory.h"

#include "screens/EntryForm.h"
#include "screens/ScreenRegistry.h"
#include "screens/ScreenTable.h"
#include "screens/ReviewMessagePages.h"
#include "screens/SectionHeader.h"
#include "screens/f_TaxReturnForm.h"
#include "screens/TableScreen.h"
#include "screens/TaxSummary.h"
#include "screens/TaxReviewWFTCDPTC.h"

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
