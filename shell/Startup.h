// Start-up and exit of bm2002: the number and date settings forced while the
// program starts, the installed files it cannot start without, and the run
// of the first instance.
#pragma once

#include <QString>
#include <string>

class QApplication;
class TInstanceServer;

// The user's own settings, kept at start and put back at exit.
struct TUserSettings {
    char DateSeparator = '/';
    std::string ShortDateFormat = "dd/MM/yyyy";   // its first 15 characters
    char DecimalSeparator = '.';
};

// The user's settings as the system gives them.
TUserSettings SystemUserSettings();
// The settings the rate table and the ".tax" files are written in: "/",
// "dd/MM/yyyy", "." and a two-digit-year window of 90 years.
void ForceStartupSettings();
// After start-up: the user's date separator again (the short date format
// and the decimal separator stay forced until exit).
void RestoreUserDateSeparator(const TUserSettings& User);
// At exit: the user's date separator, short date format and decimal separator.
void RestoreUserSettings(const TUserSettings& User);

// Opens "BM2002.INI" in Folder as AppIniFile; EStartupError names the file
// when it is missing or cannot be read.
void OpenConfiguration(const std::string& Folder);

// Runs the first instance: settings, main window and dialogs, configuration
// file, engine, the hand-over channel, then the message loop; File is this
// start's own command-line file (may be empty). A file the program cannot
// start without is named in a message and the program ends with 1.
int RunFirstInstance(QApplication& App, TInstanceServer& Channel, const QString& File);
