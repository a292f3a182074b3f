// Getting a printer ready and starting a print job, the same way on every
// print path of the programs.
//
// ChoosePrinter asks the user. The print dialog always offers "Print to File
// (PDF)" beside the installed printers, so a machine without a printer still
// prints, to a PDF file the user names. The page set-up dialog (the section
// pages' way of asking) can only adjust a printer; with no printer installed
// the print dialog is asked instead, so the user can choose the PDF file.
//
// BeginPrintJob and EndPrintJob wrap QPainter::begin and end on the printer:
// a job that cannot start (a printer that refuses, a PDF file that cannot be
// written) or that fails at its end is shown in a message naming the printer
// or the file, never only on standard error.
//
//     QPrinter printer(QPrinter::HighResolution);
//     if (!ChoosePrinter(this, printer, TPrintAsk::PrintDialog)) return;
//     QPainter painter;
//     if (!BeginPrintJob(this, painter, printer)) return;
//     ... draw, printer.newPage() ...
//     EndPrintJob(this, painter, printer);
#pragma once

#include <QStringList>
#include <functional>

#include "controls/Prompts.h"

class QPainter;
class QPrinter;
class QWidget;

enum class TPrintAsk { PrintDialog, PageSetup };

// The names of the installed printers.
QStringList InstalledPrinters();
// Replaces the printer lister (tests); an empty function restores the system's.
void SetPrinterLister(std::function<QStringList()> Lister);

// Asks the user for the printer of a print run on Printer. True when the
// user confirmed and Printer is ready: an installed printer, or PDF output
// to a file the user chose (asked with a save dialog when the print dialog
// left it unnamed; ".pdf" is added to a name without an extension). False
// when the user cancelled.
bool ChoosePrinter(QWidget* Parent, QPrinter& Printer, TPrintAsk Ask, TPrintDialogOptions Options = {});

// Starts the job: Painter begins on Printer. False, after a message, when
// the job cannot start.
bool BeginPrintJob(QWidget* Parent, QPainter& Painter, QPrinter& Printer);
// Ends the job begun by BeginPrintJob. False, after a message, when the
// printer reports an error.
bool EndPrintJob(QWidget* Parent, QPainter& Painter, QPrinter& Printer);

// The text of those messages: what failed, and the printer or file.
QString PrintFailureMessage(const QPrinter& Printer, bool AtStart);
