// Start-up and exit of bm2002fbi: the number and date settings, the rate
// table, the configuration, the main window and the message loop.
#pragma once

#include <QStringList>
#include <string>

class QApplication;

namespace fbi {

// The user's own settings, kept at start and put back at exit.
struct TUserSettings {
    char DateSeparator = '/';
    std::string ShortDateFormat = "dd/MM/yyyy";   // its first 15 characters
    char DecimalSeparator = '.';
};
TUserSettings SystemUserSettings();
// "/" dates, "dd/MM/yyyy", "." decimals and a 90-year two-digit-year window,
// for the whole run: the return's dates are written that way, so the
// program reads and sends them the same whatever the desktop's settings.
void ForceProgramSettings();
void RestoreUserSettings(const TUserSettings& User);

// The message shown when "BM2002.INI" is not beside the program.
inline constexpr const char* kNoRateTableMessage =
    "To file Brenmor 2002 data electronically this program must be in the same directory as your BM2002.INI file. ";

// Opens "BM2002.INI" in Folder as AppIniFile and creates the engine from it.
// Answers an empty text when the engine runs, else the message to show: the
// program then goes on without it, and nothing can be submitted or printed.
std::string OpenRateTable(const std::string& Folder);

// The whole run of the program; Arguments without the program's name.
int RunFilingProgram(QApplication& App, const QStringList& Arguments);

}  // namespace fbi
