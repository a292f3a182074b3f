/*
 * Sends each question to the installed IPrompts, or to Qt's own dialogs when none is installed.
 * Prompts() picks the target at each call, so a change made through SetPrompts counts from the
 * next question. The Qt side builds a dialog for the call, waits for it and turns the outcome into
 * a modal result, a file name or a bool.
 */
#include "controls/Prompts.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace {
// Borrowed: reset it with SetPrompts(nullptr) before the object is destroyed, or Prompts() returns
// a dangling reference.
IPrompts* gPrompts = nullptr;
}

IPrompts& Prompts() {
    static TQtPrompts real;
    return gPrompts ? *gPrompts : real;
}

void SetPrompts(IPrompts* P) { gPrompts = P; }

int TQtPrompts::MessageBox(QWidget* Parent, const QString& Text, const QString& Caption, TMsgDlgType Type,
                           unsigned Buttons) {
    QMessageBox box(Parent);
    box.setWindowTitle(Caption);
    box.setText(Text);
    // An address or a figure in a message can be copied.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    switch (Type) {
    case TMsgDlgType::Warning: box.setIcon(QMessageBox::Warning); break;
    case TMsgDlgType::Error: box.setIcon(QMessageBox::Critical); break;
    case TMsgDlgType::Information: box.setIcon(QMessageBox::Information); break;
    case TMsgDlgType::Confirmation: box.setIcon(QMessageBox::Question); break;
    case TMsgDlgType::Custom: break;
    }
    struct Map { unsigned Flag; QMessageBox::StandardButton Button; int Result; };
    // Read both ways: flags to buttons before the box is shown, the pressed button to a result
    // after it. With mbYes | mbNo (3) the box gets Yes and No, and pressing No answers mrNo (7).
    const Map map[] = {{mbYes, QMessageBox::Yes, mrYes}, {mbNo, QMessageBox::No, mrNo},
                       {mbOK, QMessageBox::Ok, mrOk}, {mbCancel, QMessageBox::Cancel, mrCancel}};
    QMessageBox::StandardButtons buttons;
    for (const Map& m : map)
        if (Buttons & m.Flag) buttons |= m.Button;
    // A mask with none of the four flags, such as 0, still gets an OK button, which answers mrOk.
    box.setStandardButtons(buttons ? buttons : QMessageBox::Ok);
    const int pressed = box.exec();
    for (const Map& m : map)
        if (pressed == m.Button) return m.Result;
    // Reached when exec() gave none of the four buttons: a box that offered Cancel counts as
    // cancelled, another one answers mrNone.
    return (Buttons & mbCancel) ? mrCancel : mrNone;
}

QString TQtPrompts::OpenFileName(QWidget* Parent, const QString& Caption, const QString& Dir, const QString& Filter) {
    return QFileDialog::getOpenFileName(Parent, Caption, Dir, Filter);
}

QString TQtPrompts::SaveFileName(QWidget* Parent, const QString& Caption, const QString& Dir, const QString& Filter) {
    // The overwrite question is the program's own, asked after this.
    return QFileDialog::getSaveFileName(Parent, Caption, Dir, Filter, nullptr, QFileDialog::DontConfirmOverwrite);
}

bool TQtPrompts::PrintDialog(QWidget* Parent, QPrinter& Printer, const TPrintDialogOptions& Options) {
    QPrintDialog dlg(&Printer, Parent);
    QAbstractPrintDialog::PrintDialogOptions opts = QAbstractPrintDialog::PrintShowPageSize;
    if (Options.PageRange) opts |= QAbstractPrintDialog::PrintPageRange;
    if (Options.PrintToFile) opts |= QAbstractPrintDialog::PrintToFile;
    dlg.setOptions(opts);
    dlg.setMinMax(Options.MinPage, Options.MaxPage);
    return dlg.exec() == QDialog::Accepted;
}

bool TQtPrompts::PrinterSetup(QWidget* Parent, QPrinter& Printer) {
    QPageSetupDialog dlg(&Printer, Parent);
    return dlg.exec() == QDialog::Accepted;
}

int TQtPrompts::ExecDialog(QDialog& Dialog) { return Dialog.exec(); }
