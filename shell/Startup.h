// Start-up and exit of bm2002: the number and date settings of the session,
// the installed files it cannot start without, and the run of the first
// instance.
#pragma once

#include <QString>
#include <string>

class QApplication;
class TInstanceServer;

// The settings the rate table, the ".tax" files, the exports and the screens
// are written in, for the whole session whatever the desktop's locale: "/",
// "dd/MM/yyyy", "." and a two-digit-year window of 90 years. A return is a
// United Kingdom form and its files travel between machines, so nothing of
// the desktop's date or number format reaches a file, an export or a screen.
void ForceSessionSettings();

// Opens "BM2002.INI" in Folder as AppIniFile; EStartupError names the file
// when it is missing or cannot be read.
void OpenConfiguration(const std::string& Folder);
// Only whether "BM2002.INI" is there and readable, with the same
// EStartupError; reads nothing of it.
void CheckConfigurationFile(const std::string& Folder);

// Runs the first instance: settings, main window, the hand-over channel,
// then the message loop; the configuration file, the engine, the form
// layouts and the dialogs follow the window's first paint (a document
// window wanted sooner waits for them). File is this start's own
// command-line file (may be empty). A file the program cannot start without
// is named in a message and the program ends with 1.
int RunFirstInstance(QApplication& App, TInstanceServer& Channel, const QString& File);
