/*
 * Works out which forms start ticked by combining the engine's answers on needed pages with a few
 * checks on the document itself. The names and the flags are two arrays matched only by position.
 */
#include "pages/PrintPresets.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DeclaredRecords.h"
#include "model/TaxDoc.h"

// A form added or moved here needs the same change in the list PrintPresets returns, and in
// PrintPresetCount.
const std::array<const char*, PrintPresetCount> PrintFormNames = {
    "SA100", "SA101",   "SA101M",  "SA102", "SA103", "SA103L", "SA104", "SA104F",
    "SA105", "SA106",   "SA107",   "SA108", "SA109", "R40",    "R40CG", "SA303",
    "SA800", "SA800PS", "SA800TP", "SA801", "SA802", "SA803",  "SA804",
};

std::array<bool, PrintPresetCount> PrintPresets(TTaxDocument& D, engine::TBrenmor& E) {
    const TPartnership& partnership = D.Partnership;
    const TIndPartnershipList& pages = D.Income.PartnershipIncomeList;
    // Both can become true: one declared partnership that needs full pages and one that does not
    // tick SA104F and SA104 together. Undeclared records count for neither.
    bool someShort = false, someFull = false;
    for (int i = 0; i < pages.Count(); ++i)
        if (engine::Declared(*pages[i])) (pages[i]->NeedsFullPages() ? someFull : someShort) = true;
    const bool partnershipPages = E.NeedPartnershipPages();
    const bool partnershipReturn = !partnership.PartnershipName.empty();
    // Two trades are enough to tick SA800TP and untick SA100, even when the partnership has no
    // name.
    const bool trades = partnership.TradeList.Count() >= 2;
    return {
        !partnershipReturn && !trades,
        engine::DeclaredJobs(D) > 0,
        engine::Declared(D.Income.Employment.MinistersOfReligion),
        E.NeedShareSchemePages(),
        E.NeedSelfEmploymentPages(),
        E.NeedLloydsPages(),
        partnershipPages && someShort,
        partnershipPages && someFull,
        E.NeedLandPropertyPages(),
        E.NeedForeignPages(),
        E.NeedTrustsPages(),
        E.TCGT.TotalLosses() > 0 || E.NeedCapitalGainsPages(),
        E.NeedNonResidencePages(),
        false,
        false,
        false,
        partnershipReturn,
        E.NeedPartnershipStatementPages(),
        trades,
        E.NeedPartnershipLandPropertyPages(),
        E.NeedPartnershipForeignPages(),
        E.NeedPartnershipDisposalPages(),
        E.TPARTINTEREST.SavingsPagesNeeded(),
    };
}
