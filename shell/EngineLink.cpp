/*
 * Creates, binds and frees the process-wide engine and records each binding in gBound, with every
 * engine call compiled in only under BM_HAVE_ENGINE.
 */
#include "shell/EngineLink.h"

#include <exception>

#ifdef BM_HAVE_ENGINE
#include "engine/driver/Brenmor.h"
#endif

namespace {
TBoundPair gBound;
}

bool ProgramHasEngine() {
#ifdef BM_HAVE_ENGINE
    return true;
#else
    return false;
#endif
}

std::string CreateProgramEngine() {
#ifdef BM_HAVE_ENGINE
    try {
        engine::CreateEngine().Reset();
    } catch (const std::exception& e) {
        return e.what();
    }
#endif
    // Also the answer in a build without the engine, where nothing can fail.
    return {};
}

void FreeProgramEngine() {
#ifdef BM_HAVE_ENGINE
    engine::FreeEngine();
#endif
    // Drops the document pointers and sets the count back to 0.
    gBound = {};
}

void BindEngine(TTaxDocument* Document, TTaxDocument* Spouse) {
    gBound.Document = Document;
    gBound.Spouse = Spouse;
    ++gBound.Binds;
#ifdef BM_HAVE_ENGINE
    if (engine::EngineCreated()) {
        engine::Engine().Bind(Document, Spouse);
        engine::Engine().Reset();
    }
#endif
}

const TBoundPair& LastBoundPair() { return gBound; }
