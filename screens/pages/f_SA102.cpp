/*
 * Labels the selector, sets the pages or the bare form, and fills the item list last, once the
 * pages are in place.
 */
#include "screens/pages/f_SA102.h"

#include "engine/driver/Brenmor.h"
#include "pages/SA102.h"

void TfSA102::FormCreate() {
    TfItemReturnForm::FormCreate();
    SetSelector("Taxable event",
                "Select the taxable event to view/print|Select the taxable event to view/print");
    if (engine::EngineCreated() && engine::Engine().Document)
        SetPages(std::make_unique<TSA102Pages>(*Document, engine::Engine()));
    else
        SetForm("SA102", 4);
    LoadItemList();
}
