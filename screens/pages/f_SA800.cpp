/*
 * Opens three screens through CreateItemForm with the same selector label and hint; each passes
 * its own page class, or null when no return is bound, so that the form name and page count beside
 * it are used instead.
 */
#include "screens/pages/f_SA800.h"

#include "engine/driver/Brenmor.h"
#include "pages/SA800.h"
#include "pages/SA800PS.h"

namespace {

bool Bound() { return engine::EngineCreated() && engine::Engine().Document; }

const char* const kHint = "Select the trade whose details you wish to view/print";

}  // namespace

void TfSA800::FormCreate() {
    CreateItemForm(Bound() ? std::make_unique<TSA800Pages>(*Document, engine::Engine()) : nullptr, "SA800", 8, "Trade",
                   kHint);
}

void TfSA800TP::FormCreate() {
    CreateItemForm(Bound() ? std::make_unique<TSA800TPPages>(*Document, engine::Engine()) : nullptr, "SA800TP", 4,
                   "Trade", kHint);
}

void TfSA800PS::FormCreate() {
    CreateItemForm(Bound() ? std::make_unique<TSA800PSPages>(*Document, engine::Engine()) : nullptr, "SA800PS", 2,
                   "Trade", kHint);
}
