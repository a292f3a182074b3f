// Windows-1252 model text at the widget boundary.
#pragma once

#include <QString>
#include <QValidator>
#include <string>
#include <vector>

class QLineEdit;

// Model bytes (Windows-1252) to a QString and back; a character that
// Windows-1252 cannot hold becomes "?".
QString ToQ(const std::string& Cp1252);
std::string FromQ(const QString& Text);
bool IsCp1252Text(const QString& Text);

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
