/*
 * Builds the dialog from a table and copies its state in and out of the flags it inherits. The
 * TPrintForm values, PrintFormInfo and kFlags run in the same order, so one form number finds a
 * check box, its caption and its bool. Execute fills the controls from the flags, runs the dialog
 * modally and reports whether it ended with mrOk. Only the Print handler copies the controls back,
 * so a cancelled showing leaves the flags as they were preset.
 */
#include "controls/Dlgprsel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "controls/Colors.h"
#include "controls/ImageStore.h"
#include "controls/Kesctrls.h"
#include "controls/Prompts.h"
#include "controls/Theme.h"
#include "controls/TitlePanel.h"

// Null until assigned: the constructor does not store the new dialog here.
TDlgPrintSelection* DlgPrintSelection = nullptr;

// Indexed by TPrintForm, so a new form needs its row at the same place as its enum value. A row
// too few still compiles, but leaves the last entry with null names.
const std::array<TPrintFormInfo, PrintFormCount> PrintFormInfo = {{
    {"vcbTaxReturn", "Individual tax return", false},
    {"vcbEmployment", "Employment", false},
    {"vcbMinistersofReligion", "Ministers of Religion", false},
    {"vcbShareSchemes", "Share schemes", false},
    {"vcbSelfemployment", "Self-employment", false},
    {"vcbLloyds", "Lloyd's", false},
    {"vcbPartnershipShort", "Partnership (short)", false},
    {"vcbPartnershipFull", "Partnership (full)", false},
    {"vcbLandAndProperty", "Land and property", false},
    {"vcbForeign", "Foreign", false},
    {"vcbTrusts", "Trusts", false},
    {"vcbCapitalGains", "Capital gains", false},
    {"vcbNonResidence", "Non-residence", false},
    {"vcbR40", "R40 - Claim for repayment", false},
    {"vcbR40CG", "R40CG - Capital Gains Tax Notice", false},
    {"vcbClaimToReducePOA", "SA303 - Claim to reduce payments on account", false},
    {"vcbPartnershipReturn", "Partnership return", true},
    {"vcbPartnershipStatementFull", "Full statement", true},
    {"vcbPRTrades", "Trading and professional income", true},
    {"vcbPartnershipLandAndProperty", "Land and property", true},
    {"vcbPartnershipForeign", "Foreign", true},
    {"vcbPartnershipChargeableAssets", "Disposal of chargeable assets", true},
    {"vcbPartnershipSavings", "Savings, investments and other income", true},
}};

namespace {
// Member pointers let a loop reach the separately named bools by number: pfSA103 is 4, and entry 4
// here is PrintSA103, beside the "Self-employment" row of PrintFormInfo. Two entries swapped would
// compile and tie a check box to the wrong form.
constexpr bool TPrintSelection::*kFlags[PrintFormCount] = {
    &TPrintSelection::PrintSA100,   &TPrintSelection::PrintSA101,   &TPrintSelection::PrintSA101M,
    &TPrintSelection::PrintSA102,   &TPrintSelection::PrintSA103,   &TPrintSelection::PrintSA103L,
    &TPrintSelection::PrintSA104,   &TPrintSelection::PrintSA104F,  &TPrintSelection::PrintSA105,
    &TPrintSelection::PrintSA106,   &TPrintSelection::PrintSA107,   &TPrintSelection::PrintSA108,
    &TPrintSelection::PrintSA109,   &TPrintSelection::PrintR40,     &TPrintSelection::PrintR40CG,
    &TPrintSelection::PrintSA303,   &TPrintSelection::PrintSA800,   &TPrintSelection::PrintSA800PS,
    &TPrintSelection::PrintSA800TP, &TPrintSelection::PrintSA801,   &TPrintSelection::PrintSA802,
    &TPrintSelection::PrintSA803,   &TPrintSelection::PrintSA804,
};
}  // namespace

// F is not checked: it must be below PrintFormCount, which is itself no form.
bool& TPrintSelection::Form(TPrintForm F) { return this->*kFlags[F]; }
bool TPrintSelection::Form(TPrintForm F) const { return this->*kFlags[F]; }

TDlgPrintSelection::TDlgPrintSelection(QWidget* Parent) : QDialog(Parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName("DlgPrintSelection");
    setWindowTitle("Print selection");
    theme::SetColors(this, ColorFromTColor(clWhite), theme::DefaultFontColor());
    setFont(theme::DefaultFont(9));
    const TfrmImageStore& images = frmImageStore();

    // The window is frameless, so this panel shows the title that a window frame would otherwise
    // carry.
    TKesPanel* title = MakeTitlePanel(this, "KesPanel1", "Print form selection");

    rbPrintCurrentForm = new QRadioButton("Print the current form", this);
    rbPrintCurrentForm->setObjectName("rbPrintCurrentForm");
    rbPrintSelection = new QRadioButton("Print selection of forms", this);
    rbPrintSelection->setObjectName("rbPrintSelection");
    // One connection serves both choices: the radio buttons share a parent and so exclude each
    // other, and picking either one toggles this button.
    connect(rbPrintCurrentForm, &QRadioButton::toggled, this, &TDlgPrintSelection::rbPrintCurrentFormClick);

    auto* personal = new QGroupBox("Personal forms", this);
    auto* partnership = new QGroupBox("Partnership forms", this);
    auto* personalLayout = new QVBoxLayout(personal);
    auto* partnershipLayout = new QVBoxLayout(partnership);
    for (int f = 0; f < PrintFormCount; ++f) {
        const TPrintFormInfo& info = PrintFormInfo[f];
        auto* box = new QCheckBox(info.Caption, info.Partnership ? partnership : personal);
        box->setObjectName(info.CheckBox);
        (info.Partnership ? partnershipLayout : personalLayout)->addWidget(box);
        CheckBoxes[f] = box;
    }
    // The partnership group has 7 boxes against 16 personal ones; the stretch takes up the spare
    // height below them, keeping them together at the top.
    partnershipLayout->addStretch();

    auto* print = new TKesButton(this);
    print->setObjectName("vrPrint");
    print->SetGlyphs(images.imgMCPrintButton, 3, 90, 28);
    auto* cancel = new TKesButton(this);
    cancel->setObjectName("vrCancel");
    cancel->SetGlyphs(images.imgCancelButton, 3, 90, 28);
    vrPrint = print;
    vrCancel = cancel;
    connect(vrPrint, &QAbstractButton::clicked, this, &TDlgPrintSelection::btnPrintClick);
    connect(vrCancel, &QAbstractButton::clicked, this, &TDlgPrintSelection::vbCancelClick);
    UseButtonKeys(*this, {print, cancel}, print);

    auto* groups = new QHBoxLayout;
    groups->addWidget(personal);
    groups->addWidget(partnership);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(vrPrint);
    buttons->addWidget(vrCancel);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 8, 10, 10);
    body->addWidget(rbPrintCurrentForm);
    body->addWidget(rbPrintSelection);
    body->addLayout(groups);
    body->addLayout(buttons);
    auto* top = new QVBoxLayout(this);
    // No margin here, so that the title panel reaches the window's edges; the body keeps margins
    // of its own.
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->addWidget(title);
    top->addLayout(body);
}

void TDlgPrintSelection::FormShow() {
    // Sets the boxes' enabled state outright, since setChecked below emits toggled only when the
    // choice changes. If it does change, the signal runs this again with the new choice.
    rbPrintCurrentFormClick();
    QRadioButton* choice = PrintCurrentForm ? rbPrintCurrentForm : rbPrintSelection;
    choice->setChecked(true);
    // Kept between showings: each starts on the choice in force.
    choice->setFocus();
    // Ticks are set even on disabled boxes, so the preset selection is there as soon as the user
    // switches to it. This also overwrites ticks left from a cancelled showing.
    for (int f = 0; f < PrintFormCount; ++f) CheckBoxes[f]->setChecked(Form(static_cast<TPrintForm>(f)));
}

void TDlgPrintSelection::rbPrintCurrentFormClick() {
    const bool selection = !rbPrintCurrentForm->isChecked();
    for (QCheckBox* box : CheckBoxes) box->setEnabled(selection);
}

void TDlgPrintSelection::btnPrintClick() {
    PrintCurrentForm = rbPrintCurrentForm->isChecked();
    // Disabled boxes are read too, so forms can stay flagged while PrintCurrentForm is true; that
    // flag has to be looked at before the others.
    for (int f = 0; f < PrintFormCount; ++f) Form(static_cast<TPrintForm>(f)) = CheckBoxes[f]->isChecked();
    done(mrOk);
}

void TDlgPrintSelection::vbCancelClick() { done(mrCancel); }

bool TDlgPrintSelection::Execute() {
    // Has to come before the dialog runs: the same controls serve every showing and may still hold
    // what was last cancelled.
    FormShow();
    return Prompts().ExecDialog(*this) == mrOk;
}
