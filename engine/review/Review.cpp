// The review holders whose test bodies live in engine_review; each holder's
// tests go in a source file of its own beside this one.
#include "engine/review/TFBIVALID.h"
#include "engine/review/TPARTVALID.h"
#include "engine/review/TPARTWARN.h"
#include "engine/review/TVALID.h"
#include "engine/review/TWARN.h"
