// Aimed kills: the process kills (or stops) itself just before the n-th
// change of a name its own code makes from then on (a rename, link, unlink,
// mkdir, rmdir or mkostemp, in any of their forms). Counted are the calls the
// program's own objects make, the notes store's among them; those made
// inside Qt or the C++ library are not. So every moment between two steps
// of an operation can be hit in turn, and what it leaves looked at; and
// the order of those changes, writes and flushes can be traced.
//
// The program is linked with KillAtStep.cpp and its wraps
// (jotband_kill_at_step in tests/notesband/CMakeLists.txt).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace testenv {

// From now on, the n-th change of a name kills this process (SIGKILL)
// before it is made (n = 1: the first); 0 stops counting.
void KillAtStep(int n);
// The same with SIGSTOP: the process waits there until it is continued.
void StopAtStep(int n);
// From now on, just before the n-th change of a name then is called (once,
// in the thread that makes the change, nothing it does counted), and the
// change is made after it: something else done at that very moment.
void AtStep(int n, std::function<void()> then);
// How many changes of a name were counted since KillAtStep, StopAtStep or
// AtStep.
int StepsCounted();
// While on, each write and flush of a file (not of the standard streams)
// counts as a step too: a stop or a kill can fall between any two things
// the program does to its files.
void CountWritesToo(bool on);

// While on, each change of a name, write and flush is noted as a line:
// "<call> <path>" or "rename <from> <to>" (a descriptor's path as
// /proc/self/fd shows it).
void TraceSteps(bool on);
std::vector<std::string> TracedSteps();

}  // namespace testenv
