/*
 * Hands the steps the tax documents they read, and turns date text into day numbers, with 0 for
 * text that is not a valid date.
 */
#include "engine/TaxBase.h"

#include "model/TaxDoc.h"
#include "model/Utils.h"

namespace engine {

void TTaxBase::Bind(TTaxDocument* document, TTaxDocument* spouseDocument) {
    Document = document;
    SpouseDocument = spouseDocument;
}

TTaxDocument& TStep::Doc() const {
    // Stops a step that runs before Bind.
    if (!Document) throw std::logic_error("No tax document is bound to the engine");
    return *Document;
}

rtl::TDateTime DateOf(const std::string& S) {
    rtl::TDateTime d = 0;
    if (!IsValidDate(S) || !rtl::TryStrToDate(S, d)) return 0;
    return d;
}

}  // namespace engine
