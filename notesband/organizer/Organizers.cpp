/*
 * Keeps one process-wide list of organizer addresses that windows join and leave, and walks a copy
 * of it when a caller wants to reach each of them.
 */
#include "notesband/organizer/Organizers.h"

#include <algorithm>
#include <vector>

namespace jotband {

namespace {
std::vector<TfrmMain*>& Live() {
    static std::vector<TfrmMain*> live;
    return live;
}
}  // namespace

void ForEachOrganizer(const std::function<void(TfrmMain&)>& fn) {
    const std::vector<TfrmMain*> snapshot = Live();  // fn may reload trees, never the list
    for (TfrmMain* organizer : snapshot) fn(*organizer);
}

int OrganizerCount() { return static_cast<int>(Live().size()); }

void EnterOrganizer(TfrmMain* organizer) { Live().push_back(organizer); }

void LeaveOrganizer(TfrmMain* organizer) {
    auto& live = Live();
    // remove shifts the kept pointers forward and erase cuts the tail, so an address not in the
    // list changes nothing.
    live.erase(std::remove(live.begin(), live.end(), organizer), live.end());
}

}  // namespace jotband
