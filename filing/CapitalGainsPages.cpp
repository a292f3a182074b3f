/*
 * Supplies an empty capital gains section: never written, with no rows.
 */
#include "filing/SA100Body.h"
namespace fbi::body {
bool CapitalGainsWritten(TCtx&) { return false; }
const TRows& CapitalGainsRows() { static const TRows r; return r; }
}
