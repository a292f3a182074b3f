// The gain calculator: the chargeable gain or loss of an asset after the
// indexation allowance, from its initial value and its allowable expenses,
// which it keeps in the document as they are typed. Opened from the
// disposals screen; its asset list is the document's.
#pragma once

#include "screens/calculators/GainIndexation.h"
#include "screens/framework/ItemGrid.h"
#include "screens/framework/MiniCalcBase.h"

class QComboBox;
class QLabel;
class TKesButton;
class TKesPanel;
class TNumericField;

class TfMCCGTGainLoss : public TfMiniCalcBase {
    Q_OBJECT
public:
    // Reads the RPI table from the configuration file: ERPIError when a
    // value is not a number (the calculator is then not opened).
    TfMCCGTGainLoss(IDocumentHost& Host, QWidget* Parent);
    ~TfMCCGTGainLoss() override;

    static const TItemGridConfig GridConfig;
    static constexpr const char* Title = "Calculate chargeable gain/loss";

    TKesPanel* KesPanel2;
    TKesPanel* KesPanel3;
    QComboBox* cbDescription;
    TNumericField* ovcnInitialValue;
    TItemGrid* grid;
    QLabel* lblTotalValue;
    // Names the rows with an amount but no date incurred (hidden when none).
    QLabel* lblUndated;
    TKesButton* vbPrint;
    TKesButton* vbOK;
    TKesButton* vbCancel;

    TIndexation Indexation;
    // The chargeable gain or loss, for the disposals screen, after OK.
    double Result = 0;
    // The disposals screen's box that takes Result: OK refuses a result
    // past its range.
    const TNumericField* ResultBox = nullptr;

    void FormCreate() override;
    // The current asset into the controls.
    void ShowAsset();
    // The initial value and the expense rows into the current asset (a row
    // with neither a date nor an amount is dropped).
    void SaveExpenses();
    void UpdateTotal();
    // A field or cell was left.
    void FieldExit();
    void cbDescriptionChange(int Index);
    void vbOKClick();
    void vbCancelClick();
    void vbPrintClick();

protected:
    void keyPressEvent(QKeyEvent* E) override;

private:
    int showing_ = 0;
};
