// File > Print setup: the printer (or PDF file), paper and orientation the
// user chose there are kept until the program ends, and every print of the
// session starts from them: ChoosePrinter (PrintJob.h) and the facsimile
// pages' printer put them on each new printer before asking.
#pragma once

class QPrinter;
class QWidget;

// Asks for the choice on Printer (the page set-up dialog; the print dialog
// when no printer is installed, so that a PDF file can be chosen) and keeps
// it on OK. False when the user cancelled.
bool RunPrintSetup(QWidget* Parent, QPrinter& Printer);
// Puts the session's choice on Printer; nothing when none was made.
void ApplyPrintSetup(QPrinter& Printer);
// Forgets the choice (tests).
void ForgetPrintSetup();
