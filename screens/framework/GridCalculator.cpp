/*
 * Runs a modal calculator built from a constant configuration: a grid of list items with summed
 * totals under it. The constructor builds the widgets, FormCreate themes them and loads the rows,
 * and from then on data moves from the grid's cells into the document's list and from there into
 * the totals. Since totals are summed from the list, SaveRows has to come before ComputeTotals
 * wherever fresh figures matter. RunGridCalculator serves an opening screen: it binds the
 * receiving fields, runs the dialog and copies Totals into them on OK.
 */
#include "screens/framework/GridCalculator.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/CpText.h"
#include "controls/Hints.h"
#include "controls/Kesctrls.h"
#include "controls/Prompts.h"
#include "controls/Theme.h"
#include "rtl/SysUtils.h"
#include "screens/framework/TableScreen.h"

// The format's sections are positive, negative and zero; the empty zero section falls back to the
// first. 1234.5 gives £1,234.50 and -1234.5 gives £(1,234.50).
QString FormatTotal(double V) { return ToQ(rtl::FormatFloat("\xA3#,##0.00;\xA3(#,##0.00);;", V)); }

// Info is kept as a reference, so the configuration has to outlive the calculator.
TfGridCalculator::TfGridCalculator(IDocumentHost& Host, QWidget* Parent, const TGridCalcInfo& Info_)
    : TfMiniCalcBase(Host, Parent), Info(Info_) {
    setObjectName(Info.ClassName);
    // Borderless, with the title panel as its only title bar.
    TCalcFrame f = BeginCalcFrame(*this, QString::fromUtf8(Info.Title));
    KesPanel2 = f.Title;
    QWidget* content = f.Content;
    QVBoxLayout* body = f.Body;
    grid = new TItemGrid(content, Info.Grid);
    grid->setObjectName("grid");
    body->addWidget(grid, 1);
    body->addWidget(grid->NoteLabel(content));
    // The totals under the grid, right-aligned: caption, then amount.
    auto* totals = new QGridLayout;
    totals->setColumnStretch(0, 1);
    int line = 0;
    for (const TGridTotal& t : Info.Totals) {
        auto* caption = new QLabel(QString::fromUtf8(t.Caption), content);
        auto* amount = new QLabel(FormatTotal(0), content);
        amount->setObjectName(t.LabelName);
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        amount->setMinimumWidth(120);
        totals->addWidget(caption, line, 1, Qt::AlignRight);
        totals->addWidget(amount, line, 2);
        TotalLabels.push_back(amount);
        ++line;
    }
    body->addLayout(totals);
    Totals.assign(Info.Totals.size(), 0.0);

    EndCalcFrame(f, "Print|Print the items of this calculator",
                 "OK|Keep the items and put the totals into the screen",
                 "Cancel|Close without changing the screen's boxes");
    KesPanel3 = f.Bar;
    vbPrint = f.Print;
    vbOK = f.OK;
    vbCancel = f.Cancel;

    connect(vbOK, &QAbstractButton::clicked, this, &TfGridCalculator::vbOKClick);
    connect(vbCancel, &QAbstractButton::clicked, this, &TfGridCalculator::vbCancelClick);
    connect(vbPrint, &QAbstractButton::clicked, this, &TfGridCalculator::vbPrintClick);
    connect(grid, &TItemGrid::WriteBackWanted, this, &TfGridCalculator::CellExit);

}

TfGridCalculator::~TfGridCalculator() {
    // A calculator freed while still shown (its loop ended by the program's
    // exit) loses its focus during the dialog's own destruction: the cell
    // editor that closes then must not reach this part, already gone.
    disconnect(grid, nullptr, this, nullptr);
}

void TfGridCalculator::FormCreate() {
    TfMiniCalcBase::FormCreate();
    // Comes after the base's theming, because ApplyRanges starts from the range each column holds
    // by then.
    grid->ApplyRanges();
    KesPanel2->SetBitMap(TitleBitmap);
    KesPanel3->SetBitMap(InverseTitleBitmap);
    vbPrint->SetGlyphs(PrintBitmap, 3, 90, 28);
    vbOK->SetGlyphs(OKBitmap, 3, 90, 28);
    vbCancel->SetGlyphs(CancelBitmap, 3, 90, 28);
    HelpContext = Info.HelpContext;
    // The grid's width follows its font, which the theming has just set.
    // Wide enough for the title too.
    const int titleWidth = QFontMetrics(KesPanel2->font()).horizontalAdvance(KesPanel2->Caption()) + 40;
    // With a grid 500 wide and a titleWidth of 340, the width is the largest of 524, 340 and 420,
    // so 524.
    resize(std::max({grid->sizeHint().width() + 24, titleWidth, 420}), 420);
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    LoadRows();
}

void TfGridCalculator::LoadRows() {
    if (Document) grid->LoadRows(*Document);
    ShowTotals();
}

void TfGridCalculator::SaveRows() {
    if (Document) grid->SaveRows(*Document);
}

// Reads the document's list and not the cells: an entry not yet saved is missing from the result.
// Without a document each total is 0.
void TfGridCalculator::ComputeTotals() {
    for (size_t i = 0; i < Info.Totals.size(); ++i)
        Totals[i] = Document ? grid->Total(*Document, Info.Totals[i].Column, Info.Totals[i].WhereTicked) : 0;
}

void TfGridCalculator::ShowTotals() {
    ComputeTotals();
    for (size_t i = 0; i < TotalLabels.size(); ++i) TotalLabels[i]->setText(FormatTotal(Totals[i]));
}

void TfGridCalculator::CellExit() {
    DoChange();
    SaveRows();
    ShowTotals();
}

// If FinishEditing or FiguresFit returns false the calculator stays open; in the second case the
// rows are already in the document. A total without a box is passed on with a null one.
void TfGridCalculator::vbOKClick() {
    if (!FinishEditing()) return;
    SaveRows();
    ComputeTotals();
    std::vector<TBoxFigure> totals;
    for (size_t i = 0; i < Totals.size(); ++i)
        totals.push_back({QString::fromUtf8(Info.Totals[i].Caption), Totals[i],
                          i < TotalBoxes.size() ? TotalBoxes[i] : nullptr});
    if (!FiguresFit(totals)) return;
    done(mrOk);
}

void TfGridCalculator::vbCancelClick() { done(mrCancel); }

void TfGridCalculator::vbPrintClick() {
    if (!FinishEditing()) return;
    ShowReport(*grid, 0, Info.Title);
}

void TfGridCalculator::keyPressEvent(QKeyEvent* E) {
    if (E->key() == Qt::Key_F1) {
        Contexthelp1Click();
        return;
    }
    TfMiniCalcBase::keyPressEvent(E);
}

// The fields and Totals both follow the order of Info.Totals, which lets one index pair them. A
// null field is skipped but keeps its place.
bool RunGridCalculator(TfTableScreen& Opener, const TGridCalcInfo& Info) {
    auto calc = CreateCalculator<TfGridCalculator>(Opener.Host(), &Opener, Info);
    std::vector<TNumericField*> fields;
    for (const TGridTotal& total : Info.Totals) fields.push_back(Opener.Fields.Get<TNumericField>(total.Opener));
    calc->TotalBoxes.assign(fields.begin(), fields.end());
    if (Prompts().ExecDialog(*calc) != mrOk) return false;
    bool changed = false;
    for (size_t i = 0; i < Info.Totals.size(); ++i) {
        TNumericField* field = fields[i];
        if (!field) continue;
        // The value is read back after SetValue, so the comparison rests on what the field holds,
        // not on what it was handed.
        const double before = field->Value();
        field->SetValue(calc->Totals[i]);
        // The box changes the return, as typing into it would.
        if (field->Value() != before) changed = true;
    }
    if (changed) Opener.DoChange();
    return true;
}
