// Stand-ins for the platform's entry fields: numeric fields (money and
// integers, with the text range bounds and picture mask the screens set), a
// date picture field and a memo. Each exposes its value as a property;
// setting a value from code never fires the user-edit signals (textEdited,
// TMemoField::Edited), so only a user's change marks a document modified.
#pragma once

#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QValidator>
#include <functional>
#include <string>
#include <vector>

#include "rtl/SysUtils.h"

class QAbstractItemView;

// The data type of a numeric field or numeric grid cell.
enum class TNumericType { Real, LongInt /*32-bit*/, Integer /*16-bit*/, ShortInt /*8-bit*/, Other };

// The numeric ranges and masks the screen and calculator bases set.
struct TNumericRange {
    QString PictureMask;   // "##########.##" or empty (unchanged)
    QString RangeLo;
    QString RangeHi;
};
inline const TNumericRange RealRange{"##########.##", "-0.0000001", "9999999999.99"};

// Why a numeric field cannot hold a text typed into it.
enum class TNumericFault {
    None,
    Unfinished,   // no digit yet ("-", ".")
    Comma,        // a comma that does not stand between thousands ("1,5")
    Decimals,     // more decimals than the mask has ("1.234"; any in a whole number)
    Range         // past the bounds or the mask's whole digits, by value ("-5" where no minus fits)
};

// Reads what a numeric field of the given bounds and mask can hold. A key or
// a paste is refused (Invalid) only when it makes no figure at all: a
// character other than digits, one ".", commas among the whole digits and a
// leading "-". Any figure is taken as typed, whatever it holds, and is
// Intermediate while the field cannot hold it (Fault), to be refused whole
// when the editing ends: a figure is never changed from what was typed.
// Commas that separate thousands are read past ("1,500.00" is 1500).
class TNumericValidator : public QValidator {
public:
    TNumericValidator(QObject* Parent = nullptr) : QValidator(Parent) {}
    State validate(QString& Input, int& Pos) const override;
    TNumericFault Fault(const QString& Input) const;
    // The figure of a text, commas read past; false for no figure.
    static bool ReadFigure(const QString& Input, double& Value);
    double Lo = 0, Hi = 9999999999.0;
    int Decimals = 0;       // digits after "."
    int IntDigits = 0;      // 0: no limit but the range
};

class TNumericField : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(double value READ Value WRITE SetValue USER true)
public:
    explicit TNumericField(QWidget* Parent = nullptr, TNumericType Type = TNumericType::Real);

    TNumericType DataType() const { return type_; }
    void SetDataType(TNumericType T);
    QString PictureMask() const { return mask_; }
    QString RangeLo() const { return lo_; }
    QString RangeHi() const { return hi_; }
    void SetPictureMask(const QString& Mask);
    void SetRangeLo(const QString& Lo);
    void SetRangeHi(const QString& Hi);
    void SetRange(const TNumericRange& R);

    // The amount shown; an empty field is 0. Setting it shows the amount with
    // the mask's decimals and fires no change.
    double Value() const;
    void SetValue(double V);
    int AsInteger() const { return static_cast<int>(Value()); }
    // Whether the field holds Text when it is typed and the field left.
    bool Accepts(const QString& Text) const;
    // What the field takes ("Enter an amount from 0.00 to 9,999,999,999.99."),
    // shown when a key or a paste is refused.
    QString RangeMessage() const;
    // The least and the greatest figure the field takes, as RangeMessage
    // names them (a low bound just below 0 is 0).
    double LowestFigure() const;
    double HighestFigure() const;
    // Whether the field takes the figure V given to it from code (a
    // calculator's result): within its range by value, as a typed figure is.
    bool Holds(double V) const { return V >= validator_->Lo && V <= validator_->Hi; }
    // Whether the field shows a figure typed that it cannot hold: left
    // unfinished ("-", "."), past its range, with more decimals than it
    // takes or a comma out of place; a figure it was given stays as it stands.
    bool Refuses() const;
    // What the field says as it refuses what it shows (why, and what it
    // takes); empty when it may hold it.
    QString Refusal() const;
    // Ends the editing while the focus stays (a command such as Save acting
    // on the field being typed in, wherever the focus is now): a figure the
    // field cannot hold is refused as on leaving the field (Refused, and the
    // same message box), but the typed text stays, selected, to be mended or
    // undone; with GoBack the field goes back to what it held instead, as
    // when it is left. Answers whether the field holds an amount.
    bool FinishEditing(bool GoBack = false);

signals:
    // A key or a paste that makes no figure was refused (Message shown
    // beside the field), or the editing ended on a figure the field cannot
    // hold (the field went back to what it held, whole, and a message box
    // says why once the event being handled is done): Message says what the
    // field takes.
    void Refused(const QString& Message);

protected:
    void focusInEvent(QFocusEvent* E) override;
    void focusOutEvent(QFocusEvent* E) override;
    void keyPressEvent(QKeyEvent* E) override;

private:
    void Rebuild();
    void Refuse(bool Revert);
    TNumericType type_;
    QString mask_, lo_, hi_;
    TNumericValidator* validator_;
    QString before_;   // the text when the field took the focus
};

// A date picture field "99/99/9999" with the date separator in force and
// blanks as the empty character. Two-digit years typed are read within the
// hundred years from Epoch (1910 on the screens, 2000 in the calculators).
class TDateField : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString dateText READ DateTextQ WRITE SetDateTextQ USER true)
public:
    explicit TDateField(QWidget* Parent = nullptr);

    // The field as the model stores it: "dd/mm/yyyy", or the blank mask
    // "  /  /    " when empty. Setting fires no change.
    std::string DateText() const;
    void SetDateText(const std::string& Text);
    QString DateTextQ() const;
    void SetDateTextQ(const QString& Text);
    // The date, 0 when the field holds none; 0 clears the field.
    rtl::TDateTime Date() const;
    void SetDate(rtl::TDateTime D);

    int Epoch() const { return epoch_; }
    void SetEpoch(int E) { epoch_ = E; }
    // The four-digit year of a two-digit year within the hundred years from Epoch.
    static int ExpandYear(int TwoDigitYear, int Epoch);
    // Rebuilds the mask after the date separator changed.
    void ResetMask();
    // Whether the field shows a date typed that does not exist or whose
    // year is not four digits (a two-digit year widened as leaving the
    // field widens it), which it cannot hold; a date it was given stays as
    // it stands.
    bool Refuses() const;
    // What the field says as it refuses what it shows; empty when it may hold it.
    QString Refusal() const;
    // Ends the editing while the focus stays (a command such as Save acting
    // on the field being typed in, wherever the focus is now): a two-digit
    // year is widened as on leaving the field, and a date that does not
    // exist is refused with the same message (Refused, and the same message
    // box), but the typed text stays, selected, to be mended or undone;
    // with GoBack the field goes back to what it held instead, as when it
    // is left. Answers whether the field holds a date or nothing.
    bool FinishEditing(bool GoBack = false);

signals:
    // Editing ended on a date that does not exist (31/02/1960, 99/99/9999,
    // a date half typed, a year of one or three digits): the field went
    // back to what it held before and Message says why, also in a message
    // box (through the prompts) once the event being handled is done, after
    // which the field has the focus again. However many ways the editing ended at once, one box is shown.
    // Leaving for a menu or another window is not an end. An empty field is
    // allowed. The cell editor of a grid leaves the refusal to its grid,
    // which keeps the cell as it was (TEntryGrid).
    void Refused(const QString& Message);

protected:
    void focusInEvent(QFocusEvent* E) override;
    void focusOutEvent(QFocusEvent* E) override;
    // A digit typed into an empty field starts the date at the day,
    // wherever the click that gave the focus left the cursor.
    void keyPressEvent(QKeyEvent* E) override;

private:
    void EditingFinished();
    // The text as leaving the field reads it: a two-digit year widened.
    QString LeftText() const;
    void ExpandTypedYear();
    int epoch_ = 1910;
    QString before_;   // the text when the field took the focus
    bool forMenu_ = false;   // the focus is with a menu, to come back
};

// Finishes the editing of the date and amount fields of Window (a screen or
// a calculator, the cell being typed in of its grids included) before a
// command takes their values: false when one refused what it shows (it says
// why, and gets the focus back to be mended unless GoBack sends it back to
// what it held). That is the field or grid that refused just now as the
// click that started the command took the focus from it, the field with the
// focus, or any field showing what it cannot hold wherever the focus is: a
// menu bar worked from the keyboard keeps the focus after its menu has
// closed, and a click elsewhere after that never tells the field it was left.
bool FinishFieldEditing(QWidget& Window, bool GoBack = false);

// Whether the focus went to a menu or to another window, or came back from
// one, which gives it back to the field when it closes (and, for a menu,
// before its command runs): the field was not left. A message box the field
// itself opened is such a window.
bool LeftForAMenu(const QFocusEvent* E);

// The grid (or other item view) W edits a cell of, or null.
QAbstractItemView* ItemViewOf(const QWidget* W);

// What W would say as it refuses what it shows when it is a date or an
// amount field (a grid's cell editor too); empty otherwise.
QString FieldRefusal(const QWidget* W);
// W's own FinishEditing when it is a date or an amount field; true otherwise.
bool FinishField(QWidget* W, bool GoBack = false);

// The refusal of what was typed in Where (a grid whose cell refused it) as
// its editing ended by leaving it: a command started by the same event
// stops on Where (FinishFieldEditing), and once that event is done the
// message box of the fields says why. Then, if Where is still shown in the
// active window, Mend runs (giving it the focus back). One box for however
// many ways the same refusal was reached.
void SayRefusedOnLeaving(QWidget* Where, const QString& Message, std::function<void()> Mend);

// A memo for model notes: holds only text Windows-1252 can carry (typing or
// pasting other characters inserts nothing) and reports a user's changes
// through Edited, never a filling by SetLines. Tab and Shift+Tab move to the
// next or previous field; they never type a tab into the box, and a tab
// pasted or dropped into it becomes a blank.
class TMemoField : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(QString plainText READ toPlainText WRITE SetPlainTextSilently USER true)
public:
    explicit TMemoField(QWidget* Parent = nullptr);
    void SetLines(const std::vector<std::string>& Lines);   // Windows-1252 lines
    std::vector<std::string> Lines() const;
    void SetPlainTextSilently(const QString& Text);

signals:
    void Edited();

protected:
    void keyPressEvent(QKeyEvent* E) override;
    void insertFromMimeData(const QMimeData* Source) override;
    void inputMethodEvent(QInputMethodEvent* E) override;

private:
    bool loading_ = false;
};
