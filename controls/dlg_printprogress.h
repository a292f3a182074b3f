// The print progress dialog: which document is printing, how far the page
// loop has got, and a Cancel button that sets PrintAborted; the page loop
// stops after the page it is printing.
#pragma once

#include <QDialog>

class QAbstractButton;
class QProgressBar;
class TKesPanel;

class TDlgPrintProgress : public QDialog {
    Q_OBJECT
public:
    explicit TDlgPrintProgress(QWidget* Parent = nullptr);

    TKesPanel* pnlTitle;
    QProgressBar* ovcmProgress;
    QAbstractButton* vrCancel;

    // Starts a run: the title, the meter at 0, PrintAborted cleared, shown
    // without waiting.
    void Start(const QString& Title);
    // Shows the new percentage at once and lets a click on Cancel through.
    void SetProgress(int Percent);
    void vbCancelClick();
};

// The dialog of the print run in progress, if any.
extern TDlgPrintProgress* DlgPrintProgress;
