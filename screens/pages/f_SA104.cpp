/*
 * Opens both screens through CreateItemForm, differing only in page class, form name and page
 * count; with no return bound the page object is null and the name and count take its place.
 */
#include "screens/pages/f_SA104.h"

#include "engine/driver/Brenmor.h"
#include "pages/SA104.h"

namespace {

bool Bound() { return engine::EngineCreated() && engine::Engine().Document; }

const char* const kHint = "Select the partnership whose details you wish to view/print";

}  // namespace

void TfSA104::FormCreate() {
    CreateItemForm(Bound() ? std::make_unique<TSA104Pages>(*Document, engine::Engine()) : nullptr, "SA104", 2,
                   "Partnership", kHint);
}

void TfSA104F::FormCreate() {
    CreateItemForm(Bound() ? std::make_unique<TSA104FPages>(*Document, engine::Engine()) : nullptr, "SA104F", 4,
                   "Partnership", kHint);
}
