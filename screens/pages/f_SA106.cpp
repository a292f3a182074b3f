/*
 * Labels the selector, then sets the pages, or name and count when no return is bound, and only
 * then fills the list of items.
 */
#include "screens/pages/f_SA106.h"

#include "engine/driver/Brenmor.h"
#include "pages/SA106.h"

void TfSA106::FormCreate() {
    TfItemReturnForm::FormCreate();
    SetSelector("Overseas property",
                "Select the overseas property whose details you wish to view/print|Select the overseas property "
                "whose details you wish to view/print");
    if (engine::EngineCreated() && engine::Engine().Document)
        SetPages(std::make_unique<TSA106Pages>(*Document, engine::Engine()));
    else
        SetForm("SA106", 5);
    LoadItemList();
}
