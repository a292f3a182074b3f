// The error log "DEBUG.LOG" and the guard around every entry point.
//
// The log folder is JOTBAND_LOG_DIR when set, else the user's XDG state
// folder + "jotband" ($XDG_STATE_HOME or ~/.local/state): a library
// installed in a system folder cannot write beside itself. Lines are UTF-8
// ending in CR LF; each line opens, appends to and closes the file, under
// one mutex so that lines of several threads never mix. Failures to write
// are swallowed: the line is lost, nothing is raised.
//
//   exception line  [dd.mm.yy hh:nn:ss.zzz],Info: <routine>,Msg: <message>,ExptAdrs: $XXXXXXXX
//   plain line      [dd.mm.yy hh:nn:ss.zzz] <thread id>: <text>
//
// The address is where a ComError was raised, as an offset into its module
// (so addr2line finds it), eight upper-case hex digits; other errors carry
// no address and print 00000000.
//
// The log never replaces the host's process-wide hooks: the library guards
// its own entry points with Guarded and chains a terminate handler that logs
// an error nobody caught before the previous handler runs.
#pragma once

#include "notesband/com/Com.h"

#include <QString>

#include <type_traits>

namespace jotband {

// Installed at library load, removed at unload; before and after, LogError
// and Trace write nothing.
void InstallLog();
void RemoveLog();

QString LogFolder();
QString LogFileName();  // LogFolder() + "/DEBUG.LOG"

// Inside a handler (an error is being handled): an exception line for that
// error with text as the routine name. Outside one: a plain line. Never raises.
void LogError(const QString& text) noexcept;
// A plain line when level is at least the threshold (0). Never raises.
void Trace(const QString& text, int level) noexcept;

// Runs body; anything it throws is logged under routine ("Class.Method")
// and answered with onError. A body returning void answers S_OK; one
// returning HRESULT answers its own result.
template <class Body>
HRESULT Guarded(const char* routine, Body&& body, HRESULT onError = E_FAIL) noexcept {
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Body&>>) {
            body();
            return S_OK;
        } else {
            return body();
        }
    } catch (...) {
        LogError(QString::fromLatin1(routine));
        return onError;
    }
}

}  // namespace jotband
