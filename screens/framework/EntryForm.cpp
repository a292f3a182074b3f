/*
 * Gives the screens derived from it a common look and turns the user's editing into the document's
 * modified mark. FormCreate walks the controls the derived constructor has built and passes them
 * to StyleControl, which sets colours, fonts and ranges, connects edit signals to DoChange and
 * tags controls with the events eventFilter should act on. The handlers end in calls on host_, the
 * window's side of the work. Controls added after FormCreate are neither styled nor wired by it.
 * TLoading brackets a load, so that filling the controls does not leave an unmodified document
 * marked.
 */
#include "screens/framework/EntryForm.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "model/TaxDoc.h"
#include "screens/framework/SectionList.h"
#include "controls/CpText.h"
#include "controls/EntryFields.h"
#include "controls/EntryGrid.h"
#include "controls/HtmlView.h"
#include "controls/ImageStore.h"
#include "controls/Kesctrls.h"
#include "controls/Theme.h"

namespace {

// The kinds of control the base wires for mouse-up and enter.
enum TWired { wMouseUp = 1, wEnter = 2, wEnterMemo = 4, wGridNumeric = 8 };
// Names of dynamic properties kept on the controls themselves, so no separate table has to follow
// their lifetime.
const char* kWired = "bmWired";
const char* kChooser = "bmChooser";

// Adds to the bits already there, and an unset property reads as 0. A line edit wired with
// wMouseUp and then wEnter ends with 1 | 2 = 3.
void Wire(QObject* O, TWired Kind) { O->setProperty(kWired, static_cast<int>(Kind) | O->property(kWired).toInt()); }
bool IsWired(const QObject* O, TWired Kind) { return (O->property(kWired).toInt() & Kind) != 0; }

}  // namespace

// Must be called before FormCreate: StyleControl reads the mark once, when it decides whether to
// connect the list.
void MarkAsChooser(QWidget* List) { List->setProperty(kChooser, true); }

// The controls are not wired here, because the derived constructor has not yet run and a virtual
// call would not reach the derived FormCreate. A panel without a layout gets one with no margins,
// so the screen fills it; a layout already there is kept as it is.
TfEntryForm::TfEntryForm(IDocumentHost& Host, QWidget* Panel)
    : QWidget(Panel), Document(Host.Document()), host_(Host) {
    setWindowFlags(Qt::Widget);
    if (Panel) {
        QLayout* layout = Panel->layout();
        if (!layout) {
            layout = new QVBoxLayout(Panel);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        layout->addWidget(this);
    }
}

TfEntryForm::~TfEntryForm() = default;

// Tells the parts Qt builds inside a compound control, such as a combo box's line edit, from the
// screen's own controls. The walk starts at the parent, so a combo box is not internal itself but
// its line edit is. Without this test that line edit would be styled and wired a second time as an
// entry field.
bool TfEntryForm::IsInternal(const QWidget* W) const {
    for (const QWidget* p = W->parentWidget(); p && p != this; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QTextEdit*>(p) ||
            qobject_cast<const QPlainTextEdit*>(p))
            return true;
    return false;
}

void TfEntryForm::FormCreate() {
    // The screen itself: default font and colour, entry-field background.
    setFont(theme::DefaultFont(9));
    theme::SetColors(this, theme::EntryFieldColor(), theme::DefaultFontColor());
    setMouseTracking(true);
    for (QWidget* w : findChildren<QWidget*>())
        if (!IsInternal(w)) StyleControl(w);
}

// The order of the tests matters: TNumericField and TDateField are line edits as well, so they
// must come before the QLineEdit branch or they would lose their ranges and epoch. The same holds
// for any new descendant of a class tested here.
void TfEntryForm::StyleControl(QWidget* W) {
    const QColor field = theme::EntryFieldColor(), entryText = theme::EntryTextColor();
    const QColor back = theme::BackgroundColor(), fontColor = theme::DefaultFontColor();
    auto entryLook = [&](QWidget* w) {
        theme::SetColors(w, field, entryText);
        w->setFont(theme::DefaultFont(9));
    };
    auto mouseUpAndEnter = [&](QWidget* w, TWired enter) {
        Wire(w, wMouseUp);
        Wire(w, enter);
        w->installEventFilter(this);
    };

    if (auto* grid = qobject_cast<TEntryGrid*>(W)) {
        connect(grid, &TEntryGrid::CellChanged, this, &TfEntryForm::DoChange);
        for (int c = 0; c < grid->ColumnCount(); ++c) {
            // Numeric types not named in the switch get RealRange in a grid, while a single
            // numeric field falls back to 0 to 9999999999.
            if (grid->Column(c).Kind != TCellKind::Numeric) continue;
            switch (grid->Column(c).NumericType) {
            case TNumericType::Integer: grid->SetColumnRange(c, {QString(), "0", "32767"}); break;
            case TNumericType::ShortInt: grid->SetColumnRange(c, {QString(), "0", "127"}); break;
            default: grid->SetColumnRange(c, RealRange); break;
            }
        }
        grid->Epoch = 1910;
        grid->setFont(theme::DefaultFont(9));
        Wire(grid, wEnter);
        grid->installEventFilter(this);
        // A scroll area receives mouse events on its viewport but focus on itself, so the two are
        // wired separately.
        Wire(grid->viewport(), wGridNumeric);
        grid->viewport()->installEventFilter(this);
    } else if (auto* view = qobject_cast<THtmlView*>(W)) {
        view->SetDefaults(theme::DefaultFont(9), fontColor, back);
    } else if (auto* group = qobject_cast<QGroupBox*>(W)) {
        theme::SetColors(group, back, fontColor);
    } else if (auto* label = qobject_cast<QLabel*>(W)) {
        label->setAutoFillBackground(false);
        // A label tagged 99 keeps the text colour its screen gave it.
        if (Tag(label) != 99) {
            QPalette p = label->palette();
            p.setColor(QPalette::WindowText, fontColor);
            label->setPalette(p);
        }
    } else if (auto* combo = qobject_cast<QComboBox*>(W)) {
        // The page screens' zoom and item choosers look at the return; they change nothing in it.
        if (combo->objectName() != "cbZoom" && combo->objectName() != "cbItemList" &&
            !combo->property(kChooser).toBool()) {
            entryLook(combo);
            // A choice by mouse, keys or wheel is the user's; setting the index from code is not.
            connect(combo, &QComboBox::activated, this, &TfEntryForm::DoChange);
            // Typing into an editable list does not emit activated, so the typed text needs its
            // own connection.
            if (combo->lineEdit()) connect(combo->lineEdit(), &QLineEdit::textEdited, this, &TfEntryForm::DoChange);
        }
        // Outside the test above, so an editable chooser gets the same character and tab handling.
        if (combo->lineEdit()) {
            UseCp1252(combo->lineEdit());
            KeepTabsOut(combo->lineEdit());
        }
    } else if (qobject_cast<QCheckBox*>(W) || qobject_cast<QRadioButton*>(W)) {
        theme::SetColors(W, back, fontColor);
        W->setFont(theme::DefaultFont(9));
        Wire(W, wMouseUp);
        W->installEventFilter(this);
        // A toggle by the space bar or the arrow keys changes the return as a click does;
        // setChecked from code emits no click.
        connect(static_cast<QAbstractButton*>(W), &QAbstractButton::clicked, this, &TfEntryForm::DoChange);
    } else if (auto* number = qobject_cast<TNumericField*>(W)) {
        // textEdited is emitted for the user's editing only, not for setText, so filling the field
        // from the model does not count as a change.
        connect(number, &QLineEdit::textEdited, this, &TfEntryForm::DoChange);
        mouseUpAndEnter(number, wEnter);
        entryLook(number);
        switch (number->DataType()) {
        case TNumericType::Integer: number->SetRange({QString(), "0", "32767"}); break;
        case TNumericType::Real: number->SetRange(RealRange); break;
        default: number->SetRange({QString(), "0", "9999999999"}); break;
        }
    } else if (auto* date = qobject_cast<TDateField*>(W)) {
        connect(date, &QLineEdit::textEdited, this, &TfEntryForm::DoChange);
        mouseUpAndEnter(date, wEnter);
        entryLook(date);
        date->SetEpoch(1910);
    } else if (auto* edit = qobject_cast<QLineEdit*>(W)) {
        KeepTabsOut(edit);
        connect(edit, &QLineEdit::textEdited, this, &TfEntryForm::DoChange);
        mouseUpAndEnter(edit, wEnter);
        entryLook(edit);
        UseCp1252(edit);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(W)) {
        // A plain memo's textChanged also fires when code fills it, so a load into such a memo
        // depends on TLoading to take the mark back.
        if (auto* field = qobject_cast<TMemoField*>(memo))
            connect(field, &TMemoField::Edited, this, &TfEntryForm::DoChange);
        else
            connect(memo, &QPlainTextEdit::textChanged, this, &TfEntryForm::DoChange);
        mouseUpAndEnter(memo, wEnterMemo);
        Wire(memo->viewport(), wMouseUp);
        memo->viewport()->installEventFilter(this);
        entryLook(memo);
    } else if (auto* button = qobject_cast<TKesButton*>(W)) {
        const TfrmImageStore& images = frmImageStore();
        // The tag picks a standard picture; with any other tag the button keeps whatever the
        // screen gave it.
        switch (Tag(button)) {
        case 1: button->SetGlyphs(images.imgAddButton, 3, 79, 29); break;
        case 2: button->SetGlyphs(images.imgDeleteButton, 3, 79, 30); break;
        case 3: button->SetGlyphs(images.imgAddInfo, 3, 189, 29); break;
        default: break;
        }
    }
}

// Watches events without consuming them: each goes on to the base class, so the control still
// reacts as usual.
bool TfEntryForm::eventFilter(QObject* Watched, QEvent* E) {
    switch (E->type()) {
    case QEvent::MouseButtonRelease:
        if (IsWired(Watched, wMouseUp)) {
            FormMouseUp();
        } else if (IsWired(Watched, wGridNumeric)) {
            auto* grid = qobject_cast<TEntryGrid*>(static_cast<QWidget*>(Watched)->parentWidget());
            // columnAt gives -1 beyond the last column, the same value used when there is no grid,
            // so both cases end at the next test.
            const int col = grid ? grid->columnAt(static_cast<QMouseEvent*>(E)->position().toPoint().x()) : -1;
            if (col >= 0 && grid->Column(col).Kind == TCellKind::Numeric) FormMouseUp();
        }
        break;
    case QEvent::FocusIn:
        // A memo carries 1 | 4 = 5, which lacks the wEnter bit 2, so it goes to the memo handler
        // alone.
        if (IsWired(Watched, wEnterMemo))
            DoOnEnterMemo(static_cast<QWidget*>(Watched));
        else if (IsWired(Watched, wEnter))
            DoOnEnter();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(Watched, E);
}

void TfEntryForm::mouseReleaseEvent(QMouseEvent* E) {
    // Only a release over the screen's own background, not one passed up by a child.
    if (!childAt(E->position().toPoint())) FormMouseUp();
    QWidget::mouseReleaseEvent(E);
}

void TfEntryForm::mouseMoveEvent(QMouseEvent* E) {
    FormMouseMove();
    QWidget::mouseMoveEvent(E);
}

void TfEntryForm::contextMenuEvent(QContextMenuEvent* E) {
    if (QMenu* menu = host_.ControlsMenu()) menu->popup(E->globalPos());
}

void TfEntryForm::SetModified(bool Flag) { host_.SetModified(Flag); }

bool TfEntryForm::FormCloseQuery() {
    SaveControls();
    return true;
}

bool TfEntryForm::FinishEditing(bool GoBack) { return FinishFieldEditing(*this, GoBack); }

void TfEntryForm::DoChange() { SetModified(true); }
void TfEntryForm::DoOnEnter() { host_.UpdateCommands(); }

// textCursor returns a copy, so the move takes effect only through setTextCursor. Moving the
// anchor along with the position also drops any selection.
void TfEntryForm::DoOnEnterMemo(QWidget* Memo) {
    host_.UpdateCommands();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(Memo)) {
        QTextCursor c = memo->textCursor();
        c.movePosition(QTextCursor::Start);
        memo->setTextCursor(c);
    }
}

// The release itself marks the document, with no comparison of values; the move handler only
// passes its call to the host.
void TfEntryForm::FormMouseUp() {
    host_.Edit1Click();
    SetModified(true);
}

void TfEntryForm::FormMouseMove() { host_.Edit1Click(); }

bool TfEntryForm::GoToScreenLink(const QString& Link) {
    const int index = ScreenIndexOfLink(FromQ(Link));
    // False leaves the link to the caller, as one that names no screen.
    if (index < 0) return false;
    // Posted: showing the target frees this screen, whose view raised the link.
    IDocumentHost* host = &host_;
    // The call captures the host and the index but not this screen, which may be gone when it
    // runs. With the host's object as context, Qt drops the call if that object is destroyed
    // first.
    QMetaObject::invokeMethod(host_.HostObject(), [host, index] { host->GoToScreen(index); }, Qt::QueuedConnection);
    return true;
}

void TfEntryForm::StyleCalculatorButton(TKesButton* Button) {
    Button->SetGlyphs(frmImageStore().imgAltMCCalc, 3, 33, 34);
    Button->setToolTipDuration(-1);
}

// A missing document counts as not modified.
TfEntryForm::TLoading::TLoading(TfEntryForm& Form) : form_(Form) {
    form_.ModifiedAtLoad = form_.Document && form_.Document->Modified;
}

// Runs on every way out of the load, early returns included. A document that was already modified
// is left alone, so changes not yet saved keep their mark.
TfEntryForm::TLoading::~TLoading() {
    if (!form_.ModifiedAtLoad) form_.SetModified(false);
}
