// How a share option event arose, read from its stored figures. It is the one
// rule of the program: the screen shows it, and the engine, the pages and the
// filing body count only the amounts of the group it opens. The screens keep
// figures of the other groups (only a click on the choice clears them), so
// they may stay in the file, but they are never taxed, printed or filed.
//
// A group is entered when any of its figures is not 0 or its date holds a
// digit; when several are, cancellation comes first, then exercise, then
// grant. None: no group of the event holds anything.
#pragma once

#include "model/ShareEvents.h"

enum class TShareEventState { None = 0, Grant = 1, Exercise = 2, Cancellation = 3 };

TShareEventState EventState(const TApprTaxableEvent& E);
TShareEventState EventState(const TDiscTaxableEvent& E);
TShareEventState EventState(const TUnapprTaxableEvent& E);
TShareEventState EventState(const TEnterpriseManagementIncentiveEvent& E);
// The shares acquired and the all-employee plans have no choice.
inline TShareEventState EventState(const TAcqTaxableEvent&) { return TShareEventState::None; }
inline TShareEventState EventState(const TApprovedAllEmployeeEvent&) { return TShareEventState::None; }
