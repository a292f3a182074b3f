// Windows-1252 model text at the widget boundary.
#pragma once

#include <QString>
#include <QValidator>
#include <exception>
#include <string>
#include <vector>

class QLineEdit;

// Model bytes (Windows-1252) to a QString and back; a character that
// Windows-1252 cannot hold becomes "?".
QString ToQ(const std::string& Cp1252);
std::string FromQ(const QString& Text);
bool IsCp1252Text(const QString& Text);

// A message that may name a file or give the system's reason (UTF-8) beside
// text of a return (Windows-1252), each part as it was written
// (rtl::MessageToUtf8): every message built from an error's text goes
// through one of these, never through ToQ.
QString MessageToQ(const std::string& Message);
QString ErrorText(const std::exception& Error);

// A file name as the programs hold it for the file system (the bytes
// QFile::encodeName gives), for showing or for Qt's file classes, and back.
QString FileNameToQ(const std::string& Name);
std::string FileNameFromQ(const QString& Name);

// Refuses any text holding a character Windows-1252 cannot hold, so typing
// or pasting one changes nothing.
class TCp1252Validator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& Input, int& Pos) const override;
};

// Gives a plain edit the Windows-1252 rule (and MaxLength when positive).
void UseCp1252(QLineEdit* Edit, int MaxLength = 0);
// A tab pasted or dropped into Edit becomes a blank, as Tab typed there
// moves on instead; a tab set from code (read from a file) stays.
void KeepTabsOut(QLineEdit* Edit);

// A memo's text as the platform's string list takes it: lines split at CR
// LF, LF or CR; a final line break adds no empty line.
std::vector<std::string> TextToLines(const std::string& Text);
std::string LinesToText(const std::vector<std::string>& Lines);   // joined with "\n"
