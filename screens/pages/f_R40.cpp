/*
 * Opens three page screens alike: the base creation first, as it resets the engine the pages read,
 * then the page class on the open return; with no return bound, only the form's name and page
 * count are set.
 */
#include "screens/pages/f_R40.h"

#include "engine/driver/Brenmor.h"
#include "pages/R40.h"

namespace {

bool Bound() { return engine::EngineCreated() && engine::Engine().Document; }

}  // namespace

void TfR40::FormCreate() {
    TfTaxReturnForm::FormCreate();
    if (Bound())
        SetPages(std::make_unique<TR40Pages>(*Document, engine::Engine()));
    else
        SetForm("R40", 4);
}

void TfR40CG::FormCreate() {
    TfTaxReturnForm::FormCreate();
    if (Bound())
        SetPages(std::make_unique<TR40CGPages>(*Document, engine::Engine()));
    else
        SetForm("R40CG", 2);
}

void TfSA303::FormCreate() {
    TfTaxReturnForm::FormCreate();
    if (Bound())
        SetPages(std::make_unique<TSA303Pages>(*Document, engine::Engine()));
    else
        SetForm("SA303", 2);
}
