/*
 * Builds the pages after the base creation; without a bound return only name and count are set.
 */
#include "screens/pages/f_SA109.h"

#include "engine/driver/Brenmor.h"
#include "pages/SA109.h"

void TfSA109::FormCreate() {
    TfTaxReturnForm::FormCreate();
    if (engine::EngineCreated() && engine::Engine().Document)
        SetPages(std::make_unique<TSA109Pages>(*Document, engine::Engine()));
    else
        SetForm("SA109", 2);
}
