// The print selection dialog: print the form shown, or a selection of the
// official forms. The page base presets the flags from the return, shows
// the dialog and, on Print, reads the flags back.
#pragma once

#include <QDialog>
#include <array>

class QAbstractButton;
class QCheckBox;
class QRadioButton;

enum TPrintForm {
    pfSA100, pfSA101, pfSA101M, pfSA102, pfSA103, pfSA103L, pfSA104, pfSA104F, pfSA105, pfSA106, pfSA107, pfSA108,
    pfSA109, pfR40, pfR40CG, pfSA303, pfSA800, pfSA800PS, pfSA800TP, pfSA801, pfSA802, pfSA803, pfSA804,
    PrintFormCount
};

struct TPrintFormInfo {
    const char* CheckBox;    // the check box's name
    const char* Caption;
    bool Partnership;        // in the partnership group
};
extern const std::array<TPrintFormInfo, PrintFormCount> PrintFormInfo;

// The choices: print the current form, or the forms whose flags are set.
struct TPrintSelection {
    bool PrintCurrentForm = false;
    bool PrintSA100 = false, PrintSA101 = false, PrintSA101M = false, PrintSA102 = false, PrintSA103 = false,
         PrintSA103L = false, PrintSA104 = false, PrintSA104F = false, PrintSA105 = false, PrintSA106 = false,
         PrintSA107 = false, PrintSA108 = false, PrintSA109 = false, PrintR40 = false, PrintR40CG = false,
         PrintSA303 = false, PrintSA800 = false, PrintSA800PS = false, PrintSA800TP = false, PrintSA801 = false,
         PrintSA802 = false, PrintSA803 = false, PrintSA804 = false;

    bool& Form(TPrintForm F);
    bool Form(TPrintForm F) const;
};

class TDlgPrintSelection : public QDialog, public TPrintSelection {
    Q_OBJECT
public:
    explicit TDlgPrintSelection(QWidget* Parent = nullptr);

    // Shows the dialog modally with the flags as preset, the focus on the
    // choice in force; true when the user chose Print (the flags then hold
    // the choices). Cancel keeps the flags. Enter presses Print, unless Tab
    // has taken the focus to Cancel.
    bool Execute();

    QRadioButton* rbPrintCurrentForm;
    QRadioButton* rbPrintSelection;
    std::array<QCheckBox*, PrintFormCount> CheckBoxes{};
    QAbstractButton* vrPrint;
    QAbstractButton* vrCancel;

    void FormShow();                  // controls from the flags
    void rbPrintCurrentFormClick();   // check boxes enabled only for a selection
    void btnPrintClick();             // flags from the controls, result OK
    void vbCancelClick();             // result Cancel, flags kept
};

// The one dialog, created at start-up.
extern TDlgPrintSelection* DlgPrintSelection;
