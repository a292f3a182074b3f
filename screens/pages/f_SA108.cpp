#include "screens/pages/f_SA108.h"

#include "engine/driver/Brenmor.h"
#include "pages/SA108.h"

void TfSA108::FormCreate() {
    // The base resets the engine first, so the working lists are built
    // from this return's figures.
    TfTaxReturnForm::FormCreate();
    if (engine::EngineCreated() && engine::Engine().Document)
        SetPages(std::make_unique<TSA108Pages>(*Document, engine::Engine()));
    else
        SetForm("SA108", 8);
}
