/*
 * Opens one screen with an item selector through CreateItemForm and one without, directly on the
 * base.
 */
#include "screens/pages/f_SA103.h"

#include "engine/driver/Brenmor.h"
#include "pages/SA103.h"

namespace {

bool Bound() { return engine::EngineCreated() && engine::Engine().Document; }

}  // namespace

void TfSA103::FormCreate() {
    // A null page object makes CreateItemForm use the name and count given here.
    CreateItemForm(Bound() ? std::make_unique<TSA103Pages>(*Document, engine::Engine()) : nullptr, "SA103", 4,
                   "Business name", "Select the business whose details you wish to view/print");
}

void TfSA103L::FormCreate() {
    TfTaxReturnForm::FormCreate();
    if (Bound())
        SetPages(std::make_unique<TSA103LPages>(*Document, engine::Engine()));
    else
        SetForm("SA103L", 4);
}
