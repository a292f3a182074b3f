// The document windows' hold on the process-wide engine: creating it at
// start-up, binding a return and its spouse's return, dropping its cached
// figures. Without an engine (tests that create none) binding is recorded
// and does nothing else.
#pragma once

#include <string>

class TTaxDocument;

// Whether the program is built with the engine.
bool ProgramHasEngine();
// Creates the process-wide engine from AppIniFile; answers an empty text, or
// the message to show when the rate table cannot be loaded.
std::string CreateProgramEngine();
void FreeProgramEngine();

// Engine.Bind(Document, Spouse) and Engine.Reset.
void BindEngine(TTaxDocument* Document, TTaxDocument* Spouse);

// The pair bound last (also without an engine), for tests.
struct TBoundPair {
    TTaxDocument* Document = nullptr;
    TTaxDocument* Spouse = nullptr;
    int Binds = 0;
};
const TBoundPair& LastBoundPair();
