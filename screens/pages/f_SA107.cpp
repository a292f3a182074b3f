/*
 * Sets the pages on the engine the base has reset, or the bare form without a return.
 */
#include "screens/pages/f_SA107.h"

#include "engine/driver/Brenmor.h"
#include "pages/SA107.h"

void TfSA107::FormCreate() {
    TfTaxReturnForm::FormCreate();
    if (engine::EngineCreated() && engine::Engine().Document)
        SetPages(std::make_unique<TSA107Pages>(*Document, engine::Engine()));
    else
        SetForm("SA107", 2);
}
