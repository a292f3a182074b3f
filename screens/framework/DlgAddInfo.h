// The shared "Additional Information" dialog: a modal memo editor for the
// free-text notes of the sections, created once at start-up and reused.
#pragma once

#include <QDialog>

#include "model/Utils.h"

class IDocumentHost;
class TKesButton;
class TKesPanel;
class TMemoField;

class TfDlgAddInfo : public QDialog {
    Q_OBJECT
public:
    explicit TfDlgAddInfo(QWidget* Parent = nullptr);

    TKesPanel* vpTitleBar;
    TKesPanel* vpControlBar;
    TMemoField* moAddInfo;
    TKesButton* vrOKButton;
    TKesButton* vrCancelButton;

    // Edits a section's note for the window Host: fills the memo with Note
    // (a note with text marks the document modified, as any change of the
    // memo does), asks modally with the focus in the memo after its text
    // and, on OK, sets Note from the memo's text through FilterMemoText.
    // Cancel leaves Note as it was. True on OK.
    bool Edit(IDocumentHost& Host, TStringList& Note);

    void moAddInfoChange();
    void vbOKClick();
    void vbCancelClick();

private:
    IDocumentHost* host_ = nullptr;
};

// The one dialog, created at start-up; EditAdditionalInformation makes its
// own when it is not there.
extern TfDlgAddInfo* fDlgAddInfo;

bool EditAdditionalInformation(IDocumentHost& Host, TStringList& Note);
