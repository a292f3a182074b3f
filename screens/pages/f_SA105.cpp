/*
 * Resets the engine through the base, then sets the pages, or the bare form without a return.
 */
#include "screens/pages/f_SA105.h"

#include "engine/driver/Brenmor.h"
#include "pages/SA105.h"

void TfSA105::FormCreate() {
    TfTaxReturnForm::FormCreate();
    if (engine::EngineCreated() && engine::Engine().Document)
        SetPages(std::make_unique<TSA105Pages>(*Document, engine::Engine()));
    else
        SetForm("SA105", 2);
}
