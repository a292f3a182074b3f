// The notice shown when the filing program is not installed beside bm2002:
// where it was looked for, how to build it, and a link to the product's web
// site.
#pragma once

#include <QDialog>

class QLabel;
class TKesButton;
class TKesPanel;

class TDlgWarning : public QDialog {
    Q_OBJECT
public:
    // Folder: where the filing program was looked for (left out when empty).
    explicit TDlgWarning(QWidget* Parent = nullptr, const QString& Folder = {});

    TKesPanel* KesPanel1;
    QLabel* Memo1;     // the notice, wrapped at the dialog's width
    QLabel* OvcURL1;   // caption and address: the product's web site
    TKesButton* vrOK;

    void vbOKClick();
    // Opens the web site (a beep when it cannot), then closes with OK.
    void OvcURL1Click();
};

// Creates the notice, shows it modally and frees it.
void ShowFilingProgramMissing(QWidget* Parent, const QString& Folder = {});
