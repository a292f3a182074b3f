// The login asked before each request the user starts: the gateway user ID,
// the password and the "Test only" box.
#pragma once

#include <QDialog>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class TKesButton;

namespace fbi {

class TfrmLogin : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLogin(QWidget* Parent = nullptr);

    QLineEdit* edLogin;
    QLineEdit* edPIN;        // masked
    QCheckBox* cbTestOnly;   // checked from creation
    QLabel* Label3;
    TKesButton* vbOK;
    TKesButton* KesButton1;  // Cancel

    // The user ID and password last confirmed with OK (Windows-1252);
    // Cancel leaves them as they were.
    std::string UserID;
    std::string Password;

    // Takes the two boxes and closes with OK, once both are filled.
    void vbOKClick();
    void KesButton1Click();

    // Closing empties the password box: the password is kept only in the
    // confirmed field, never in the dialog between logins.
    void done(int Result) override;

    // The box the login opens in: the first empty one (the password box once
    // the user ID is known, since the password is never kept in it).
    QLineEdit* FirstEmptyBox() const;
    // Whether the user ID and the password are both typed (OK is enabled).
    bool BothGiven() const;

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
};

}  // namespace fbi
