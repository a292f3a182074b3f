// OptionsDlg: the Preferences dialog. It shows the options on five pages,
// takes them back into the options and saves them on OK; Cancel takes
// nothing back. "Note auto-processing options..." changes the options at
// once (a later OK or Save keeps them).
#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace jotband {

class TOptions;

class TfrmOptions : public QDialog {
public:
    enum Page { General, Notes, Marker, Reports, SendingEmail };

    TfrmOptions(TOptions& options, QWidget* parent = nullptr);

    // Opens the dialog on a page; on "Sending e-mail" the e-mail address box
    // takes the focus when the dialog shows.
    void SetPage(int page);

    // The folder browser ("Browse..."): answers the chosen folder, or an
    // empty text when the user cancels. A folder dialog by default.
    std::function<QString(QWidget* parent, const QString& start)> BrowseFolder;
    // The note processing mode dialog: ShowMiniOptions by default.
    std::function<void(bool& addToLast, int& mode, QWidget* parent)> ShowModeDialog;

    QTabWidget* pgcOptions = nullptr;
    QLineEdit* edPath = nullptr;
    QPushButton* btnBrowse = nullptr;
    QCheckBox* chkSaveImages = nullptr;
    QCheckBox* chkConfirmDelNote = nullptr;
    QCheckBox* chkConfirmDelFolder = nullptr;
    QCheckBox* chkShowHints = nullptr;
    QCheckBox* chkShowOnClick = nullptr;
    QCheckBox* chkSeparateWindow = nullptr;
    QCheckBox* chkEditMode = nullptr;
    QPushButton* btnConfirmSaveDlg = nullptr;
    QComboBox* cbxMarkBgColor = nullptr;
    QComboBox* cbxMarkColor = nullptr;
    QCheckBox* chkMarkSelection = nullptr;
    QListWidget* lstTemplates = nullptr;
    QLineEdit* edEmail = nullptr;
    QLineEdit* edName = nullptr;
    QCheckBox* chkSendAsAttach = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void Button1Click();             // OK
    void Button3Click();             // Browse...
    void btnConfirmSaveDlgClick();   // Note auto-processing options...

    TOptions& options_;
};

// A colour box of the sixteen standard colours, each with its swatch, and
// the value shown added as a custom entry when it is none of them.
void FillColorBox(QComboBox* box, int value);
int ColorBoxValue(const QComboBox* box);

}  // namespace jotband
