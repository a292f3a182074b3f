// The live notes organizers of this process. Each organizer window enters
// itself when it is made and leaves when it goes, so other windows of the
// add-in (the toolbar band) can reload every organizer's tree after they
// changed the store (RefreshOrganizers, beside TfrmMain in MainForm.h).
// The list knows an organizer only by its address. UI thread only.
#pragma once

#include <functional>

namespace jotband {

class TfrmMain;

// Calls fn for each live organizer, oldest first. fn may not create or
// destroy organizers.
void ForEachOrganizer(const std::function<void(TfrmMain&)>& fn);
// The number of live organizers.
int OrganizerCount();

// Used by TfrmMain itself.
void EnterOrganizer(TfrmMain* organizer);
void LeaveOrganizer(TfrmMain* organizer);

}  // namespace jotband
