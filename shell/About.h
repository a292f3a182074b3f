// The About box.
#pragma once

#include <QDialog>

class QLabel;
class TKesButton;
class TKesPanel;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* Parent = nullptr);

    // The controls are children of the dialog, which deletes them; these pointers own nothing.
    TKesPanel* KesPanel1;
    QLabel* Credits;
    QLabel* Version;
    TKesButton* vrOK;
};
