/*
 * Opens four screens, of which only TfSA802 goes through CreateItemForm and gets a selector; the
 * others set their pages, or the bare form name and count, after the base creation.
 */
#include "screens/pages/f_SA801.h"

#include "engine/driver/Brenmor.h"
#include "pages/SA801.h"

namespace {

bool Bound() { return engine::EngineCreated() && engine::Engine().Document; }

}  // namespace

void TfSA801::FormCreate() {
    TfTaxReturnForm::FormCreate();
    if (Bound())
        SetPages(std::make_unique<TSA801Pages>(*Document, engine::Engine()));
    else
        SetForm("SA801", 2);
}

void TfSA802::FormCreate() {
    CreateItemForm(Bound() ? std::make_unique<TSA802Pages>(*Document, engine::Engine()) : nullptr, "SA802", 4,
                   "Overseas property", "Select the overseas property whose details you wish to view/print");
}

void TfSA803::FormCreate() {
    TfTaxReturnForm::FormCreate();
    if (Bound())
        SetPages(std::make_unique<TSA803Pages>(*Document, engine::Engine()));
    else
        SetForm("SA803", 2);
}

void TfSA803::PrintPages(int First, int Last) {
    TfTaxReturnForm::PrintPages(First, Last);
    // Printing leaves the pages on the last sheet selected. The base has put PageNumber back by
    // now, and -1 stands for no item, as this screen has no selector.
    if (Pages()) Pages()->SelectSheet({PageNumber, 0, -1});
}

void TfSA804::FormCreate() {
    TfTaxReturnForm::FormCreate();
    if (Bound())
        SetPages(std::make_unique<TSA804Pages>(*Document, engine::Engine()));
    else
        SetForm("SA804", 2);
}
