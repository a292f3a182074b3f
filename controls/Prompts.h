// Every message box, file dialog, print dialog and modal question of the
// programs is asked through one injectable interface, so that each path runs
// headless in tests with scripted answers (see FakePrompts.h).
#pragma once

#include <QString>

class QDialog;
class QPrinter;
class QWidget;

// The platform's modal results; custom dialogs close with done(mrOk) etc.
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };

enum class TMsgDlgType { Warning, Error, Information, Confirmation, Custom };
// Buttons of a message box, combined with "|".
enum TMsgDlgButtons : unsigned { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8 };

struct TPrintDialogOptions {
    bool PageRange = false;     // the user may choose pages MinPage..MaxPage
    int MinPage = 1;
    int MaxPage = 9999;
    bool PrintToFile = false;   // offer printing to a file
};

class IPrompts {
public:
    virtual ~IPrompts() = default;
    // A message box; answers the modal result of the button pressed.
    virtual int MessageBox(QWidget* Parent, const QString& Text, const QString& Caption, TMsgDlgType Type,
                           unsigned Buttons) = 0;
    // File names; empty when the user cancelled.
    virtual QString OpenFileName(QWidget* Parent, const QString& Caption, const QString& Dir,
                                 const QString& Filter) = 0;
    virtual QString SaveFileName(QWidget* Parent, const QString& Caption, const QString& Dir,
                                 const QString& Filter) = 0;
    // The print dialog on Printer; true when confirmed (Printer then holds
    // the choices, the page range included).
    virtual bool PrintDialog(QWidget* Parent, QPrinter& Printer, const TPrintDialogOptions& Options) = 0;
    // The printer set-up dialog; true when confirmed.
    virtual bool PrinterSetup(QWidget* Parent, QPrinter& Printer) = 0;
    // Shows one of the program's own dialogs modally; answers its result.
    virtual int ExecDialog(QDialog& Dialog) = 0;
};

// The prompts in force: the real dialogs unless a test installed others.
IPrompts& Prompts();
// Installs P (not owned); nullptr restores the real dialogs.
void SetPrompts(IPrompts* P);

// The real dialogs of Qt.
class TQtPrompts : public IPrompts {
public:
    int MessageBox(QWidget* Parent, const QString& Text, const QString& Caption, TMsgDlgType Type,
                   unsigned Buttons) override;
    QString OpenFileName(QWidget* Parent, const QString& Caption, const QString& Dir, const QString& Filter) override;
    QString SaveFileName(QWidget* Parent, const QString& Caption, const QString& Dir, const QString& Filter) override;
    bool PrintDialog(QWidget* Parent, QPrinter& Printer, const TPrintDialogOptions& Options) override;
    bool PrinterSetup(QWidget* Parent, QPrinter& Printer) override;
    int ExecDialog(QDialog& Dialog) override;
};
