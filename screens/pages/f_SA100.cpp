/*
 * Fills the pages from the bound return, or sets name and page count alone without one.
 */
#include "screens/pages/f_SA100.h"

#include "engine/driver/Brenmor.h"
#include "pages/SA100.h"

void TfSA100::FormCreate() {
    TfTaxReturnForm::FormCreate();
    if (engine::EngineCreated() && engine::Engine().Document)
        SetPages(std::make_unique<TSA100Pages>(*Document, engine::Engine()));
    else
        SetForm("SA100", 12);
}
