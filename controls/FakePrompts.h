// Scripted prompts for headless tests: each question takes the next answer
// of its queue and is recorded; a question with no answer left is counted
// in Unexpected and answered with Cancel (empty name, false).
#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <vector>

#include "controls/Prompts.h"

class QPrinter;

class TScriptedPrompts : public IPrompts {
public:
    struct TAsked {
        QString Kind;      // "message", "open", "save", "print", "setup", "dialog"
        QString Text;      // message text, dialog caption or object name
        QString Caption;
        QString Dir{};     // where a file dialog started (its preset name)
    };

    std::deque<int> MessageAnswers;
    std::deque<QString> FileAnswers;
    std::deque<bool> PrintAnswers;   // print and set-up dialogs
    // Scripts of the print dialog, taken before PrintAnswers: each may set
    // up the printer as a user would (a PDF file name) and answers whether
    // the user confirmed.
    std::deque<std::function<bool(QPrinter&, const TPrintDialogOptions&)>> PrintScripts;
    // The options of the last print dialog asked.
    TPrintDialogOptions LastPrintOptions;
    // Each script acts on the dialog (clicks, typing) and answers its result;
    // the dialog is never shown modally.
    std::deque<std::function<int(QDialog&)>> DialogScripts;
    std::vector<TAsked> Asked;
    int Unexpected = 0;
    // Run once on the next message box, before its scripted answer is
    // taken: a test that pictures the box shows it here as the program does.
    std::function<void(QWidget* Parent, const QString& Text, const QString& Caption)> ShowNextMessage;

    // Installs itself for its lifetime and restores the previous prompts.
    TScriptedPrompts();
    ~TScriptedPrompts() override;

    int MessageBox(QWidget* Parent, const QString& Text, const QString& Caption, TMsgDlgType Type,
                   unsigned Buttons) override;
    QString OpenFileName(QWidget* Parent, const QString& Caption, const QString& Dir, const QString& Filter) override;
    QString SaveFileName(QWidget* Parent, const QString& Caption, const QString& Dir, const QString& Filter) override;
    bool PrintDialog(QWidget* Parent, QPrinter& Printer, const TPrintDialogOptions& Options) override;
    bool PrinterSetup(QWidget* Parent, QPrinter& Printer) override;
    int ExecDialog(QDialog& Dialog) override;

private:
    IPrompts* previous_;
};
