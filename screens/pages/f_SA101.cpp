/*
 * Opens the two screens, of which only TfSA101 has a selector; both fall back to the bare form
 * name and page count when no return is bound.
 */
#include "screens/pages/f_SA101.h"

#include "engine/driver/Brenmor.h"
#include "pages/SA101.h"

void TfSA101::FormCreate() {
    TfItemReturnForm::FormCreate();
    SetSelector("Employer", "Select the employer whose details you wish to view/print|"
                            "Select the employer whose details you wish to view/print");
    if (engine::EngineCreated() && engine::Engine().Document)
        SetPages(std::make_unique<TSA101Pages>(*Document, engine::Engine()));
    else
        SetForm("SA101", 2);
    // Comes last, once the pages are in place.
    LoadItemList();
}

void TfSA101M::FormCreate() {
    TfTaxReturnForm::FormCreate();
    if (engine::EngineCreated() && engine::Engine().Document)
        SetPages(std::make_unique<TSA101MPages>(*Document, engine::Engine()));
    else
        SetForm("SA101M", 2);
}
