#include "controls/EntryFields.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "controls/CpText.h"
#include "controls/Prompts.h"

// ---------------------------------------------------------- TNumericValidator

namespace {
// The parts of a numeric text, or Shape false when it makes no figure.
struct TNumericText {
    bool Shape = true;
    bool Minus = false, Point = false, Grouped = true;
    int IntDigits = 0, DecDigits = 0;
    int Significant = 0;   // whole digits from the first that is not 0
};

TNumericText ReadNumericText(const QString& Input) {
    TNumericText t;
    qsizetype i = 0;
    if (!Input.isEmpty() && Input[0] == '-') {
        t.Minus = true;
        i = 1;
    }
    int group = -1;   // whole digits since the last comma; -1 before the first
    bool commas = false;
    for (; i < Input.size(); ++i) {
        const QChar c = Input[i];
        if (c >= '0' && c <= '9') {
            ++(t.Point ? t.DecDigits : t.IntDigits);
            if (!t.Point && (t.Significant > 0 || c != '0')) ++t.Significant;
            if (!t.Point && group >= 0) ++group;
        } else if (c == '.' && !t.Point) {
            if (group >= 0 && group != 3) t.Grouped = false;
            t.Point = true;
        } else if (c == ',' && !t.Point) {
            // "1,500": the first group of one to three digits, then threes.
            if (group >= 0 ? group != 3 : t.IntDigits == 0 || t.IntDigits > 3) t.Grouped = false;
            group = 0;
            commas = true;
        } else {
            t.Shape = false;
            return t;
        }
    }
    if (commas && !t.Point && group != 3) t.Grouped = false;
    return t;
}
}  // namespace

bool TNumericValidator::ReadFigure(const QString& Input, double& Value) {
    bool ok = false;
    Value = QString(Input).remove(',').toDouble(&ok);   // always "." as decimal point
    return ok;
}

TNumericFault TNumericValidator::Fault(const QString& Input) const {
    if (Input.isEmpty()) return TNumericFault::None;
    const TNumericText t = ReadNumericText(Input);
    if (t.IntDigits + t.DecDigits == 0) return TNumericFault::Unfinished;   // "-", "." or "-."
    if (!t.Grouped) return TNumericFault::Comma;
    if (t.DecDigits > Decimals || (t.Point && Decimals == 0)) return TNumericFault::Decimals;
    const double step = Decimals > 0 ? std::pow(10.0, -Decimals) : 1.0;
    if (t.Minus && Lo > -step) return TNumericFault::Range;   // no negative amount fits the range
    // By value: leading zeros take nothing from the mask's whole digits.
    if (IntDigits > 0 && t.Significant > IntDigits) return TNumericFault::Range;
    double v = 0;
    if (!ReadFigure(Input, v) || v > Hi || v < Lo) return TNumericFault::Range;
    return TNumericFault::None;
}

QValidator::State TNumericValidator::validate(QString& Input, int&) const {
    if (Input.isEmpty()) return Acceptable;
    if (!ReadNumericText(Input).Shape) return Invalid;
    return Fault(Input) == TNumericFault::None ? Acceptable : Intermediate;
}

// --------------------------------------------------------------- TNumericField

TNumericField::TNumericField(QWidget* Parent, TNumericType Type)
    : QLineEdit(Parent), type_(Type), validator_(new TNumericValidator(this)) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(validator_);
    if (Type == TNumericType::Real)
        SetRange(RealRange);
    else
        SetRange({QString(), "0", Type == TNumericType::Integer ? "32767" : "9999999999"});
}

void TNumericField::SetDataType(TNumericType T) {
    type_ = T;
    Rebuild();
}

void TNumericField::SetPictureMask(const QString& Mask) {
    mask_ = Mask;
    Rebuild();
}

void TNumericField::SetRangeLo(const QString& Lo) {
    lo_ = Lo;
    Rebuild();
}

void TNumericField::SetRangeHi(const QString& Hi) {
    hi_ = Hi;
    Rebuild();
}

void TNumericField::SetRange(const TNumericRange& R) {
    if (!R.PictureMask.isEmpty()) mask_ = R.PictureMask;
    lo_ = R.RangeLo;
    hi_ = R.RangeHi;
    Rebuild();
}

void TNumericField::Rebuild() {
    const double v = Value();
    int intDigits = 0, decimals = 0;
    if (type_ == TNumericType::Real || type_ == TNumericType::Other) {
        const qsizetype dot = mask_.indexOf('.');
        intDigits = static_cast<int>((dot < 0 ? mask_ : mask_.left(dot)).count('#'));
        decimals = dot < 0 ? 0 : static_cast<int>(mask_.mid(dot + 1).count('#'));
    }
    validator_->IntDigits = intDigits;
    validator_->Decimals = decimals;
    validator_->Lo = lo_.toDouble();
    validator_->Hi = hi_.isEmpty() ? 9999999999.0 : hi_.toDouble();
    if (!text().isEmpty()) SetValue(v);
}

bool TNumericField::Accepts(const QString& Text) const {
    QString t = Text;
    int pos = 0;
    return validator_->validate(t, pos) == QValidator::Acceptable;
}

double TNumericField::Value() const {
    double v = 0;
    return TNumericValidator::ReadFigure(text(), v) ? v : 0.0;
}

void TNumericField::SetValue(double V) {
    const int decimals = validator_->Decimals;
    if (decimals > 0)
        setText(QString::fromStdString(rtl::FloatToFixed(V, decimals)));
    else
        setText(QString::number(static_cast<long long>(V)));
    before_ = text();
}

namespace {
// The field or grid that refused what was typed during the event being
// handled: a command started by the same click (a click on the navigator
// takes the focus from the field first) stops on it (FinishFieldEditing).
QPointer<QWidget> refusedJustNow;
QPointer<QWidget> messageOnItsWay;   // the field whose refusal is about to be shown

// A cell editor of a grid: the grid keeps what it holds as the focus leaves.
bool InItemView(const QWidget* W) { return ItemViewOf(W) != nullptr; }

// Whether the field has kept the focus since it took its text as the one to
// go back to, a menu or another window having only borrowed it. Known from
// the field's own focus changes, not from the reason of the next focus-in:
// the main window keeps a menu bar's taking of the focus from the field
// altogether, and a click brings it back.
const char* const kFocusLent = "entryFieldFocusLent";
bool FocusLent(const QWidget* W) { return W->property(kFocusLent).toBool(); }
void SetFocusLent(QWidget* W, bool On) { W->setProperty(kFocusLent, On); }

// Remembers Field as the one that refused until the event being handled is done.
void NoteRefusal(QWidget* Field) {
    refusedJustNow = Field;
    QTimer::singleShot(0, [] { refusedJustNow = nullptr; });
}

// Shows a refused key beside the field, where the eye already is. Once the
// event being handled is done: a bubble shown while the focus moves on
// would be hidden at once by the next field's focus.
void ShowBeside(QWidget* W, const QString& Message) {
    QTimer::singleShot(0, W, [W, Message] {
        if (W->isVisible()) QToolTip::showText(W->mapToGlobal(QPoint(0, W->height())), Message, W);
    });
}

// Whether W is not in a document window that another one has replaced as
// the active one: the focus given back to it would make its window active
// again, over the one the user went to.
bool InActiveSubWindow(QWidget* W) {
    for (QWidget* p = W->parentWidget(); p; p = p->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(p)) return !sub->mdiArea() || sub->mdiArea()->activeSubWindow() == sub;
    return true;
}

// Says why a field refused what it held as its editing ended, whichever
// way it ended (Tab, a click elsewhere, a command from a menu, the tool bar
// or a key): in a message box, which no focus change or menu closing can
// hide as it hides a bubble. Once the event being handled is done, so that
// the command that ended the editing has stopped on the refusal first; the
// field then has the focus again (Mend), to be mended. One box for however
// many ways the same refusal was reached.
void SayRefused(QWidget* Where, const QString& Message, std::function<void()> Mend) {
    if (messageOnItsWay == Where) return;
    messageOnItsWay = Where;
    QPointer<QWidget> where(Where);
    QTimer::singleShot(0, Where, [where, Message, Mend = std::move(Mend)] {
        messageOnItsWay = nullptr;
        if (!where || !where->isVisible()) return;
        // The program's name, as the main window's title starts with it.
        const QString caption = where->window()->windowTitle().section(" - [", 0, 0);
        Prompts().MessageBox(where->window(), Message, caption, TMsgDlgType::Warning, mbOK);
        if (!where || !where->isVisible() || !InActiveSubWindow(where)) return;
        Mend();
    });
}

// A field's refusal: its text selected, to be mended.
void SayRefused(QLineEdit* Field, const QString& Message) {
    SayRefused(Field, Message, [Field] {
        Field->setFocus(Qt::OtherFocusReason);
        Field->selectAll();
    });
}

// 9999999999.99 -> "9,999,999,999.99"; the C locale's grouping, whatever the desktop's.
QString Grouped(double V, int Decimals) {
    QString digits = QString::fromStdString(rtl::FloatToFixed(std::fabs(V), Decimals));
    const qsizetype dot = digits.indexOf('.');
    for (qsizetype i = (dot < 0 ? digits.size() : dot) - 3; i > 0; i -= 3) digits.insert(i, ',');
    return (V < 0 ? "-" : "") + digits;
}
}  // namespace

// A low bound just below 0 only lets a zero through.
double TNumericField::LowestFigure() const { return validator_->Lo > -0.001 ? 0.0 : validator_->Lo; }

double TNumericField::HighestFigure() const { return validator_->Hi; }

QString TNumericField::RangeMessage() const {
    const int decimals = validator_->Decimals;
    return QString(decimals > 0 ? "Enter an amount from %1 to %2." : "Enter a whole number from %1 to %2.")
        .arg(Grouped(LowestFigure(), decimals), Grouped(HighestFigure(), decimals));
}

void TNumericField::keyPressEvent(QKeyEvent* E) {
    const QString before = text();
    QLineEdit::keyPressEvent(E);
    if (isReadOnly() || text() != before) return;
    // A character or a paste that left the figure as it was makes no
    // figure (a letter, a second point): say so rather than drop it without
    // a word. Whatever makes a figure is taken as typed, and refused whole
    // on leaving if the field cannot hold it.
    const bool typed = !E->text().isEmpty() && E->text()[0].isPrint();
    const bool pasted = E->matches(QKeySequence::Paste) && !QGuiApplication::clipboard()->text().isEmpty();
    if (!typed && !pasted) return;
    const QString message = RangeMessage();
    ShowBeside(this, message);
    emit Refused(message);
}

void TNumericField::focusInEvent(QFocusEvent* E) {
    if (!FocusLent(this) && !LeftForAMenu(E)) before_ = text();
    SetFocusLent(this, true);
    QLineEdit::focusInEvent(E);
    // Select after the click that gave the focus has placed the caret.
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

void TNumericField::focusOutEvent(QFocusEvent* E) {
    SetFocusLent(this, LeftForAMenu(E));
    QLineEdit::focusOutEvent(E);
    if (LeftForAMenu(E) || isReadOnly()) return;
    // Going back here would part the figure a grid shows from the one it keeps.
    if (InItemView(this)) return;
    if (!Refuses()) {
        // The amount typed shows as it will when the screen is shown again
        // ("42500" as "42500.00"); the value stays the same. A figure the
        // field was given stays as it stands, as every command takes it,
        // though its range would not let it be typed (a total put in by a
        // calculator, a file's figure).
        if (hasAcceptableInput() && !text().isEmpty()) SetValue(Value());
        return;
    }
    // A figure left unfinished ("-", ".") would be read as 0, and one the
    // field cannot hold is never cut to one it can: the field goes back to
    // what it held, and says why.
    Refuse(true);
}

bool TNumericField::Refuses() const { return !isReadOnly() && !hasAcceptableInput() && text() != before_; }

QString TNumericField::Refusal() const {
    if (!Refuses()) return {};
    switch (validator_->Fault(text())) {
    case TNumericFault::Comma:
        return QString("%1: a comma goes only between thousands, as in 1,500.00. %2").arg(text(), RangeMessage());
    case TNumericFault::Decimals:
        return validator_->Decimals > 0
                   ? QString("%1 has more than %2 decimals. %3")
                         .arg(text(), validator_->Decimals == 2 ? QString("two") : QString::number(validator_->Decimals),
                              RangeMessage())
                   : QString("%1 is not a whole number. %2").arg(text(), RangeMessage());
    default: return RangeMessage();
    }
}

bool TNumericField::FinishEditing(bool GoBack) {
    if (!Refuses()) return true;
    Refuse(GoBack);
    return false;
}

void TNumericField::Refuse(bool Revert) {
    const QString message = Refusal();
    if (Revert) {
        setText(before_);
        NoteRefusal(this);
    } else {
        selectAll();
    }
    SayRefused(this, message);
    emit Refused(message);
}

// ------------------------------------------------------------------ TDateField

TDateField::TDateField(QWidget* Parent) : QLineEdit(Parent) {
    ResetMask();
    connect(this, &QLineEdit::editingFinished, this, &TDateField::EditingFinished);
}

void TDateField::focusInEvent(QFocusEvent* E) {
    if (!FocusLent(this) && !forMenu_ && !LeftForAMenu(E)) before_ = text();
    SetFocusLent(this, true);
    forMenu_ = false;
    QLineEdit::focusInEvent(E);
}

void TDateField::keyPressEvent(QKeyEvent* E) {
    const QString typed = E->text();
    if (!isReadOnly() && typed.size() == 1 && typed[0].isDigit() &&
        DateTextQ().remove(QChar::fromLatin1(rtl::FormatSettings().DateSeparator)).trimmed().isEmpty())
        setCursorPosition(0);
    QLineEdit::keyPressEvent(E);
}

void TDateField::focusOutEvent(QFocusEvent* E) {
    forMenu_ = LeftForAMenu(E);
    SetFocusLent(this, forMenu_);
    QLineEdit::focusOutEvent(E);
    // Checked here and not only on editingFinished, which the line edit
    // sends once for each change: a menu opened while typing has taken it,
    // and leaving the field afterwards would then pass without a check.
    if (!forMenu_) EditingFinished();
}

QString TDateField::Refusal() const {
    if (text() == before_) return {};   // left as it was (a file's text stays as it stands)
    const QString shown = LeftText();
    if (QString(shown).remove(QChar::fromLatin1(rtl::FormatSettings().DateSeparator)).trimmed().isEmpty()) return {};
    // The year in four digits, a two-digit one widened: one of one or three
    // digits is still being typed, and would be read as another year (199
    // as the year 199, 1 through the century window) rather than refused.
    const QString year = shown.mid(6).trimmed();
    const bool fourDigits = year.size() == 4 && std::all_of(year.begin(), year.end(), [](QChar c) { return c.isDigit(); });
    rtl::TDateTime d = 0;
    if (fourDigits && rtl::TryStrToDate(FromQ(shown), d)) return {};
    return QString("%1 is not a date: enter the day, month and year as dd/mm/yyyy, or leave the field empty.")
        .arg(shown.trimmed());
}

bool TDateField::Refuses() const { return !Refusal().isEmpty(); }

void TDateField::EditingFinished() {
    // A cell editor's grid checks what it commits: going back here would
    // part the date the grid shows from the one it keeps.
    if (forMenu_ || InItemView(this)) return;
    FinishEditing(true);
}

bool TDateField::FinishEditing(bool GoBack) {
    ExpandTypedYear();
    const QString message = Refusal();
    if (message.isEmpty()) return true;
    if (GoBack) {
        const QString keep = before_;
        SetDateTextQ(keep);
        NoteRefusal(this);
    } else {
        selectAll();
    }
    SayRefused(this, message);
    emit Refused(message);
    return false;
}

void TDateField::ResetMask() {
    const QChar sep = QChar::fromLatin1(rtl::FormatSettings().DateSeparator);
    const QString keep = text();
    setInputMask(QString("99%1") .arg(sep) + QString("99%1").arg(sep) + "9999; ");
    if (!keep.isEmpty()) setText(keep);
}

std::string TDateField::DateText() const { return FromQ(displayText()); }
QString TDateField::DateTextQ() const { return displayText(); }

void TDateField::SetDateText(const std::string& Text) { SetDateTextQ(ToQ(Text)); }

void TDateField::SetDateTextQ(const QString& Text) {
    if (Text.trimmed().isEmpty())
        clear();
    else
        setText(Text);
    before_ = text();
}

rtl::TDateTime TDateField::Date() const {
    rtl::TDateTime d = 0;
    return rtl::TryStrToDate(DateText(), d) ? d : 0;
}

void TDateField::SetDate(rtl::TDateTime D) {
    if (D == 0)
        clear();
    else
        SetDateText(rtl::DateToStr(D));
}

int TDateField::ExpandYear(int TwoDigitYear, int Epoch) {
    int year = Epoch / 100 * 100 + TwoDigitYear;
    if (year < Epoch) year += 100;
    return year;
}

QString TDateField::LeftText() const {
    const QString t = displayText();
    if (t.size() != 10) return t;
    const QString year = t.mid(6);
    if (year[0].isDigit() && year[1].isDigit() && year.mid(2).trimmed().isEmpty())
        return t.left(6) + QString::number(ExpandYear(year.left(2).toInt(), epoch_));
    return t;
}

void TDateField::ExpandTypedYear() {
    const QString widened = LeftText();
    if (widened != displayText()) setText(widened);
}

QAbstractItemView* ItemViewOf(const QWidget* W) {
    for (QWidget* p = W->parentWidget(); p; p = p->parentWidget())
        if (auto* view = qobject_cast<QAbstractItemView*>(p)) return view;
    return nullptr;
}

bool LeftForAMenu(const QFocusEvent* E) {
    return E->reason() == Qt::PopupFocusReason || E->reason() == Qt::MenuBarFocusReason ||
           E->reason() == Qt::ActiveWindowFocusReason;
}

QString FieldRefusal(const QWidget* W) {
    if (const auto* date = qobject_cast<const TDateField*>(W)) return date->Refusal();
    if (const auto* number = qobject_cast<const TNumericField*>(W)) return number->Refusal();
    return {};
}

void SayRefusedOnLeaving(QWidget* Where, const QString& Message, std::function<void()> Mend) {
    NoteRefusal(Where);
    SayRefused(Where, Message, std::move(Mend));
}

bool FinishField(QWidget* W, bool GoBack) {
    if (auto* date = qobject_cast<TDateField*>(W)) return date->FinishEditing(GoBack);
    if (auto* number = qobject_cast<TNumericField*>(W)) return number->FinishEditing(GoBack);
    return true;
}

bool FinishFieldEditing(QWidget& Window, bool GoBack) {
    // The click may have given the focus back to the field since (through
    // its document window), showing what it held before.
    if (refusedJustNow && Window.isAncestorOf(refusedJustNow)) {
        if (!GoBack) refusedJustNow->setFocus(Qt::OtherFocusReason);
        return false;
    }
    QWidget* focused = QApplication::focusWidget();
    if (focused && Window.isAncestorOf(focused) && !FinishField(focused, GoBack)) return false;
    // A grid's cell editor is a field like the others: what its grid would
    // refuse to take is refused here before the command goes on.
    for (QLineEdit* field : Window.findChildren<QLineEdit*>())
        if (field != focused && field->isVisible() && !FieldRefusal(field).isEmpty() && !FinishField(field, GoBack))
            return false;
    return true;
}

// ------------------------------------------------------------------ TMemoField

TMemoField::TMemoField(QWidget* Parent) : QPlainTextEdit(Parent) {
    // Tab leaves the box as it leaves every other field; a tab read from a
    // file stays in the text untouched.
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!loading_) emit Edited();
    });
}

void TMemoField::SetPlainTextSilently(const QString& Text) {
    loading_ = true;
    setPlainText(Text);
    loading_ = false;
}

void TMemoField::SetLines(const std::vector<std::string>& Lines) { SetPlainTextSilently(ToQ(LinesToText(Lines))); }

std::vector<std::string> TMemoField::Lines() const { return TextToLines(FromQ(toPlainText())); }

void TMemoField::keyPressEvent(QKeyEvent* E) {
    if (!E->text().isEmpty() && !IsCp1252Text(E->text())) return;
    // Reached only where no other control takes the focus: the tab is not
    // typed all the same.
    if ((E->key() == Qt::Key_Tab || E->key() == Qt::Key_Backtab) &&
        !(E->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return;
    QPlainTextEdit::keyPressEvent(E);
}

void TMemoField::insertFromMimeData(const QMimeData* Source) {
    if (!Source->hasText()) {
        QPlainTextEdit::insertFromMimeData(Source);
        return;
    }
    QString text = Source->text();
    if (!IsCp1252Text(text)) return;
    // With blanks for tabs: a tab could not have been typed.
    text.replace('\t', ' ');
    QMimeData plain;
    plain.setText(text);
    QPlainTextEdit::insertFromMimeData(&plain);
}

void TMemoField::inputMethodEvent(QInputMethodEvent* E) {
    if (!IsCp1252Text(E->commitString())) {
        E->setCommitString(QString());
    }
    QPlainTextEdit::inputMethodEvent(E);
}
