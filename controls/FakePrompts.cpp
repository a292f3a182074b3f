/*
 * Answers questions from queues filled beforehand instead of showing dialogs. Each call is first
 * appended to Asked, so that list keeps the order across all kinds of question, unanswered ones
 * included. Open and save draw on the same FileAnswers, print and set-up on the same PrintAnswers,
 * so answers must be queued in the order the questions will come. Instances nest through
 * gInstalled and must be destroyed in reverse order of construction.
 */
#include "controls/FakePrompts.h"

#include <QDialog>
#include <utility>

namespace {
IPrompts* gInstalled = nullptr;   // mirrors Prompts() for restoring
}

// previous_ takes gInstalled before the body overwrites it; for the outermost instance it is null,
// and the destructor hands that null to SetPrompts.
TScriptedPrompts::TScriptedPrompts() : previous_(gInstalled) {
    gInstalled = this;
    SetPrompts(this);
}

TScriptedPrompts::~TScriptedPrompts() {
    gInstalled = previous_;
    SetPrompts(previous_);
}

int TScriptedPrompts::MessageBox(QWidget* Parent, const QString& Text, const QString& Caption, TMsgDlgType, unsigned) {
    Asked.push_back({"message", Text, Caption});
    // The hook is emptied before it runs, so a message box it raises does not run it again; an
    // answer it queues can still serve this question.
    if (ShowNextMessage) std::exchange(ShowNextMessage, {})(Parent, Text, Caption);
    if (MessageAnswers.empty()) {
        ++Unexpected;
        return mrCancel;
    }
    const int a = MessageAnswers.front();
    MessageAnswers.pop_front();
    return a;
}

QString TScriptedPrompts::OpenFileName(QWidget*, const QString& Caption, const QString& Dir, const QString&) {
    Asked.push_back({"open", QString(), Caption, Dir});
    if (FileAnswers.empty()) {
        ++Unexpected;
        return {};
    }
    const QString a = FileAnswers.front();
    FileAnswers.pop_front();
    return a;
}

QString TScriptedPrompts::SaveFileName(QWidget*, const QString& Caption, const QString& Dir, const QString&) {
    Asked.push_back({"save", QString(), Caption, Dir});
    if (FileAnswers.empty()) {
        ++Unexpected;
        return {};
    }
    const QString a = FileAnswers.front();
    FileAnswers.pop_front();
    return a;
}

bool TScriptedPrompts::PrintDialog(QWidget*, QPrinter& Printer, const TPrintDialogOptions& Options) {
    Asked.push_back({"print", QString(), QString()});
    LastPrintOptions = Options;
    if (!PrintScripts.empty()) {
        auto script = std::move(PrintScripts.front());
        PrintScripts.pop_front();
        return script(Printer, Options);
    }
    if (PrintAnswers.empty()) {
        ++Unexpected;
        return false;
    }
    const bool a = PrintAnswers.front();
    PrintAnswers.pop_front();
    return a;
}

bool TScriptedPrompts::PrinterSetup(QWidget*, QPrinter&) {
    Asked.push_back({"setup", QString(), QString()});
    if (PrintAnswers.empty()) {
        ++Unexpected;
        return false;
    }
    const bool a = PrintAnswers.front();
    PrintAnswers.pop_front();
    return a;
}

int TScriptedPrompts::ExecDialog(QDialog& Dialog) {
    Asked.push_back({"dialog", Dialog.objectName(), Dialog.windowTitle()});
    if (DialogScripts.empty()) {
        ++Unexpected;
        return mrCancel;
    }
    // Taken off the queue before it runs, so a dialog executed from within the script gets the
    // following script.
    auto script = std::move(DialogScripts.front());
    DialogScripts.pop_front();
    return script(Dialog);
}
