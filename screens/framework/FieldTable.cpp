/*
 * Turns a constant table of rows into an entry screen and moves values between its Qt controls and
 * the tax document. The binder's constructor checks each row's block and value type, and the later
 * typed access to fields depends on that check. Extra widgets are registered next; Build then
 * makes the controls and fills the name maps, and Wire attaches hints, ranges, validators and
 * change signals to what Build made. Load and Save walk the rows in table order, resolve each
 * row's field in the document and switch on its kind. A control is looked up by name, and a
 * missing control or block makes the step do nothing.
 */
#include "screens/framework/FieldTable.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "controls/CpText.h"
#include "controls/EntryFields.h"
#include "controls/Hints.h"
#include "controls/Kesctrls.h"
#include "model/TaxDoc.h"
#include "screens/framework/EntryForm.h"

namespace {

// Keeps what is typed in upper case, within Windows-1252.
class TUpperCaseValidator : public TCp1252Validator {
public:
    using TCp1252Validator::TCp1252Validator;
    // QLineEdit takes back the changed Input, so typed "abc" appears as "ABC". Raising the case
    // comes first so that the base class judges the text that will actually be kept.
    State validate(QString& Input, int& Pos) const override {
        Input = Input.toUpper();
        return TCp1252Validator::validate(Input, Pos);
    }
};

// Sets a button without a click event; an exclusive radio button is cleared
// by lifting its exclusivity for the moment.
void SetButton(QAbstractButton* B, bool On) {
    const bool exclusive = B->autoExclusive();
    // Qt refuses to uncheck the checked button of an autoexclusive set, so the flag has to be off
    // for the call. When switching on it stays set, and Qt then unchecks the sibling buttons.
    if (!On) B->setAutoExclusive(false);
    B->setChecked(On);
    B->setAutoExclusive(exclusive);
}

// Gives the TValueRef index a kind must bind. Numeric accepts double (0) or int (1) by echoing
// Actual; for any other type it answers 0, which cannot match. A Numeric row on a string has
// Actual 2, gets 0 and is rejected. The default covers the check box, radio and list kinds, which
// store an int.
int ExpectedType(TControlKind K, int Actual) {
    switch (K) {
    case TControlKind::Numeric: return Actual == 0 || Actual == 1 ? Actual : 0;
    case TControlKind::Date:
    case TControlKind::Edit: return 2;
    case TControlKind::Memo: return 3;
    default: return 1;
    }
}

QLabel* NewLabel(const char* Text, QWidget* Parent) {
    auto* label = new QLabel(QString::fromUtf8(Text), Parent);
    label->setWordWrap(true);
    return label;
}

}  // namespace

QColor PurpleColor() { return QColor(0x80, 0x00, 0x80); }
QColor GreyColor() { return QColor(0x80, 0x80, 0x80); }
QColor MaroonColor() { return QColor(0x80, 0x00, 0x00); }

// With Hint "Pay" and Question "Q1.8" the result is "Pay|Q1.8  Pay"; without a Question it is
// "Pay|Pay". A LongHint that is not null replaces the whole part after the bar, and the Question
// is then not shown.
QString TFieldRow::FullHint() const {
    const QString shortHint = QString::fromUtf8(Hint);
    if (LongHint) return shortHint + "|" + QString::fromUtf8(LongHint);
    const QString question = QString::fromUtf8(Question);
    return shortHint + "|" + (question.isEmpty() ? shortHint : question + "  " + shortHint);
}

// The pointer returned leads straight into the document's block, so it is meant for immediate use
// and not for keeping. Get casts the block to the row's root class unchecked, which is why the
// binder's constructor compares the roots.
std::optional<TValueRef> TFieldTable::FieldIn(TTaxDocument& Doc, const TFieldRow& Row) const {
    void* block = Reach ? Reach(Doc) : nullptr;
    if (!block) return std::nullopt;
    return Row.Field.Get(block);
}

// A linear search in which the first of two rows with the same name wins. The buttons inside a
// radio set are options and not rows, so their names are not searched. The pointer refers to the
// caller's row storage, which the table only views.
const TFieldRow* TFieldTable::Find(std::string_view Control) const {
    for (const TFieldRow& row : Rows)
        if (Control == row.Control) return &row;
    return nullptr;
}

// Keeps references to both the screen and the table, so both must outlive the binder. Checking
// here makes a wrong table fail before a single control exists.
TFieldBinder::TFieldBinder(TfEntryForm& Screen, const TFieldTable& Table_) : Table(Table_), screen_(Screen) {
    for (const TFieldRow& row : Table.Rows) {
        // Root holds the address of a tag that is distinct for each class, so comparing addresses
        // compares classes without run-time type information.
        if (row.Field.Root != Table.Root)
            throw std::logic_error(std::string("field table row ") + row.Control + " is not a member of the table's block");
        // This check is what lets LoadRow and SaveRow call std::get by kind without meeting
        // std::bad_variant_access.
        if (row.Field.Type != ExpectedType(row.Kind, row.Field.Type))
            throw std::logic_error(std::string("field table row ") + row.Control + " binds a field of another kind");
    }
}

// Several widgets after the same control keep the order of the calls. Build looks them up by the
// row's control name, so a name that matches no row leaves the widget out of the layout.
void TFieldBinder::After(const char* Control, QWidget* W) { after_[Control].push_back(W); }
void TFieldBinder::AtEnd(QWidget* W) { atEnd_.push_back(W); }
// Holds one widget per control; a second call for the same control replaces the first. Build looks
// here only for Numeric, Date and List rows that start a line of their own.
void TFieldBinder::Beside(const char* Control, QWidget* W) { beside_[Control] = W; }
void TFieldBinder::AtGroupTop(const char* Group, QWidget* W) { groupTop_[Group].push_back(W); }

void TFieldBinder::Build() {
    // A second call would otherwise create every control again and overwrite the name maps.
    if (layout_) return;
    layout_ = new QVBoxLayout(&screen_);
    layout_->setContentsMargins(14, 12, 14, 12);
    layout_->setSpacing(10);
    // Buttons are aligned left to keep their natural width; other widgets fill the line.
    if (auto it = after_.find(""); it != after_.end())
        for (QWidget* w : it->second) layout_->addWidget(w, 0, qobject_cast<QAbstractButton*>(w) ? Qt::AlignLeft : Qt::Alignment());

    const auto rows = Table.Rows;
    size_t i = 0;
    // Each pass handles one run and the inner loop moves i to its end. Groups A, A, B give a run
    // of rows 0 and 1, then a run of row 2. If a caption returns after another group, it gets a
    // second box and groups_ keeps the later one.
    while (i < rows.size()) {
        // One run of rows of the same group.
        const std::string group = rows[i].Group;
        size_t end = i;
        bool twoColumns = false;
        // Looks ahead over the whole run, because whether headings are needed must be known before
        // the first row is placed.
        while (end < rows.size() && group == rows[end].Group) {
            twoColumns = twoColumns || (rows[end].Beside && rows[end].Kind == TControlKind::Numeric);
            ++end;
        }
        QWidget* box;
        // Rows without a group get a plain, frameless container, which Group() cannot find.
        if (group.empty()) {
            box = new QWidget(&screen_);
        } else {
            auto* groupBox = new QGroupBox(QString::fromUtf8(group.c_str()), &screen_);
            groups_[group] = groupBox;
            box = groupBox;
        }
        auto* grid = new QGridLayout(box);
        grid->setHorizontalSpacing(12);
        grid->setVerticalSpacing(6);
        // Fixed column widths, so that a wrapped caption spanning them has room.
        grid->setColumnMinimumWidth(0, 250);
        grid->setColumnMinimumWidth(1, 140);
        grid->setColumnMinimumWidth(2, 140);
        // The empty fourth column takes up spare width, so the first three do not spread on a wide
        // screen.
        grid->setColumnStretch(3, 1);
        // The next free grid line. The row above is therefore r - 1, which is where a Beside field
        // goes.
        int r = 0;
        if (auto it = groupTop_.find(group); it != groupTop_.end() && !group.empty())
            for (QWidget* w : it->second) {
                w->setParent(box);
                grid->addWidget(w, r++, 0, 1, 3);
            }
        // The column headings stand above the first row with a second column.
        bool headed = !(twoColumns && Table.Headings[0]);
        // Captures r by reference, so the headings land on the line that is free at the moment of
        // the call and push the following row down by one. A null second heading gives an empty
        // label.
        auto addHeadings = [&] {
            for (int c = 0; c < 2; ++c) {
                auto* heading = new QLabel(QString::fromUtf8(Table.Headings[c]), box);
                QFont f = heading->font();
                f.setBold(true);
                heading->setFont(f);
                heading->setWordWrap(true);
                heading->setFixedWidth(140);
                grid->addWidget(heading, r, 1 + c);
            }
            ++r;
            headed = true;
        };
        QHBoxLayout* lastButtons = nullptr;   // the line of the last check box or radio button
        // A group box after the run's last row stands beside the other groups, not inside this one.
        std::vector<QWidget*> between;
        for (; i < end; ++i) {
            const TFieldRow& row = rows[i];
            if (!headed && i + 1 < end && rows[i + 1].Beside && rows[i + 1].Kind == TControlKind::Numeric) addHeadings();
            const QString name = QString::fromUtf8(row.Control);
            QWidget* control = nullptr;
            switch (row.Kind) {
            case TControlKind::Numeric:
            case TControlKind::Date:
            case TControlKind::List: {
                if (row.Kind == TControlKind::Numeric) {
                    auto* number = new TNumericField(box, row.Field.Type == 1 ? TNumericType::Integer : TNumericType::Real);
                    number->setAlignment(Qt::AlignRight);
                    number->setFixedWidth(140);
                    control = number;
                } else if (row.Kind == TControlKind::Date) {
                    control = new TDateField(box);
                    control->setFixedWidth(110);
                } else {
                    auto* list = new QComboBox(box);
                    // The order of Items is part of the stored data: the field holds the item's
                    // index, so reordering them changes the meaning of saved values.
                    for (const char* item : row.Items) list->addItem(QString::fromUtf8(item));
                    list->setMinimumWidth(160);
                    control = list;
                }
                // A Beside row that comes first in its group has no line above it, so it falls
                // through to a line of its own.
                if (row.Beside && r > 0) {
                    grid->addWidget(control, r - 1, 2, Qt::AlignLeft);
                    // Labels "Pay" and "Tax" become "Pay / Tax" on the first column's label. The
                    // cast gives null where column 0 holds no label, and the text is then left
                    // out.
                    if (*row.Label) {
                        // A second column with a label of its own: both labels share the line.
                        if (QLabel* first = qobject_cast<QLabel*>(grid->itemAtPosition(r - 1, 0) ? grid->itemAtPosition(r - 1, 0)->widget() : nullptr)) {
                            first->setText(first->text() + " / " + QString::fromUtf8(row.Label));
                            labels_[row.Control] = first;
                        }
                    } else if (QLayoutItem* item = grid->itemAtPosition(r - 1, 0)) {
                        // The second column without a label is registered under its neighbour's,
                        // so SetEnabled on either control recolours the same label.
                        if (auto* first = qobject_cast<QLabel*>(item->widget())) labels_[row.Control] = first;
                    }
                } else {
                    QLabel* label = NewLabel(row.Label, box);
                    labels_[row.Control] = label;
                    grid->addWidget(label, r, 0);
                    grid->addWidget(control, r, 1, Qt::AlignLeft);
                    // This widget and a following Beside field would both go to column 2 of this
                    // line, so a row should have only one of them.
                    if (auto it = beside_.find(row.Control); it != beside_.end()) {
                        it->second->setParent(box);
                        grid->addWidget(it->second, r, 2, Qt::AlignLeft | Qt::AlignVCenter);
                    }
                    ++r;
                }
                break;
            }
            case TControlKind::Edit:
            case TControlKind::Memo: {
                if (row.Kind == TControlKind::Edit) {
                    control = new QLineEdit(box);
                    // 292 is the two 140 wide columns plus the 12 gap between them, matching the
                    // span of columns 1 and 2 below.
                    control->setMinimumWidth(292);
                } else {
                    control = new TMemoField(box);
                    control->setMinimumWidth(292);
                    control->setFixedHeight(84);
                }
                QLabel* label = NewLabel(row.Label, box);
                labels_[row.Control] = label;
                // A memo is 84 high, so its label is held at the top, level with the first line of
                // text.
                grid->addWidget(label, r, 0, row.Kind == TControlKind::Memo ? Qt::AlignTop : Qt::Alignment());
                grid->addWidget(control, r, 1, 1, 2);
                ++r;
                break;
            }
            case TControlKind::Check:
            // Radio buttons exclude each other among siblings. Those of one run share box as
            // parent, so choosing one clears the others in that group even though each row has its
            // own field.
            case TControlKind::Radio: {
                QAbstractButton* button;
                if (row.Kind == TControlKind::Check)
                    button = new QCheckBox(box);
                else
                    button = new QRadioButton(box);
                QLabel* caption = NewLabel(row.Label, box);
                PressOnClick(caption, button);   // the caption wraps where the button's own text cannot
                labels_[row.Control] = caption;
                control = button;
                // Joins the most recent button line of this group. A row of another kind in
                // between does not reset lastButtons.
                if (row.Beside && lastButtons) {
                    lastButtons->addSpacing(24);
                    lastButtons->addWidget(button);
                    lastButtons->addWidget(caption, 1);
                } else {
                    auto* line = new QHBoxLayout;
                    line->setSpacing(6);
                    line->addWidget(button, 0, Qt::AlignTop);
                    line->addWidget(caption, 1);
                    grid->addLayout(line, r, 0, 1, 3);
                    lastButtons = line;
                    ++r;
                }
                break;
            }
            case TControlKind::RadioSet: {
                // The frame is the parent of the option buttons, which keeps this set's
                // exclusivity apart from other radio buttons in the group.
                auto* frame = new QGroupBox(box);
                auto* inner = new QVBoxLayout(frame);
                QLabel* question = NewLabel(row.Label, frame);
                labels_[row.Control] = question;
                inner->addWidget(question);
                auto* buttons = new QHBoxLayout;
                for (const TOption& option : row.Options) {
                    auto* button = new QRadioButton(QString::fromUtf8(option.Caption), frame);
                    button->setObjectName(option.Control);
                    // Each option button is found under its own name, while the row's name leads
                    // to the frame around them.
                    controls_[option.Control] = button;
                    buttons->addWidget(button);
                    buttons->addSpacing(16);
                }
                buttons->addStretch(1);
                inner->addLayout(buttons);
                control = frame;
                grid->addWidget(frame, r, 0, 1, 3);
                ++r;
                break;
            }
            }
            control->setObjectName(name);
            controls_[row.Control] = control;
            // Each widget takes a new line, which then counts as the row above. A Beside field
            // directly after it would be placed on the widget's line.
            if (auto it = after_.find(row.Control); it != after_.end())
                for (QWidget* w : it->second) {
                    if (i + 1 == end && qobject_cast<QGroupBox*>(w)) {
                        between.push_back(w);
                        continue;
                    }
                    w->setParent(box);
                    grid->addWidget(w, r++, 0, 1, 3, qobject_cast<QAbstractButton*>(w) ? Qt::AlignLeft : Qt::Alignment());
                }
        }
        layout_->addWidget(box);
        for (QWidget* w : between) layout_->addWidget(w);
    }
    for (QWidget* w : atEnd_) layout_->addWidget(w, 0, qobject_cast<QAbstractButton*>(w) ? Qt::AlignLeft : Qt::Alignment());
    // Takes the spare height so the groups stay together at the top.
    layout_->addStretch(1);
}

// Needs Build first, since rows without a control are skipped. Call it once: a second call would
// connect the signals again and run DoChange twice for a click.
void TFieldBinder::Wire() {
    for (const TFieldRow& row : Table.Rows) {
        QWidget* control = Control(row.Control);
        if (!control) continue;
        SetHint(control, row.FullHint());
        switch (row.Kind) {
        case TControlKind::Numeric:
            if (auto* number = qobject_cast<TNumericField*>(control)) {
                if (row.Lo) number->SetRangeLo(row.Lo);
                if (row.Hi) number->SetRangeHi(row.Hi);
            }
            break;
        case TControlKind::Edit:
            // setValidator does not take ownership, so the validator is given the edit as parent
            // and is deleted with it.
            if (row.Upper)
                if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setValidator(new TUpperCaseValidator(edit));
            break;
        case TControlKind::Check:
        case TControlKind::Radio:
            // The clicked signal is not sent by setChecked, so loading a document through
            // SetButton does not count as a change.
            QObject::connect(static_cast<QAbstractButton*>(control), &QAbstractButton::clicked, &screen_,
                             &TfEntryForm::DoChange);
            break;
        case TControlKind::RadioSet:
            for (const TOption& option : row.Options)
                if (auto* button = Get<QAbstractButton>(option.Control)) {
                    SetHint(button, row.FullHint());
                    QObject::connect(button, &QAbstractButton::clicked, &screen_, &TfEntryForm::DoChange);
                }
            break;
        case TControlKind::List:
            // The activated signal comes from a user's choice only, unlike currentIndexChanged,
            // which setCurrentIndex would also raise.
            QObject::connect(static_cast<QComboBox*>(control), &QComboBox::activated, &screen_, &TfEntryForm::DoChange);
            break;
        // Date and memo rows get only their hint here. No typed field is connected to DoChange in
        // this method.
        default:
            break;
        }
    }
}

void TFieldBinder::Load(TTaxDocument& Doc) const {
    for (const TFieldRow& row : Table.Rows) LoadRow(Doc, row);
}

void TFieldBinder::Save(TTaxDocument& Doc) const {
    for (const TFieldRow& row : Table.Rows) SaveRow(Doc, row);
}

void TFieldBinder::LoadRow(TTaxDocument& Doc, std::string_view Control) const {
    if (const TFieldRow* row = Table.Find(Control)) LoadRow(Doc, *row);
}

void TFieldBinder::SaveRow(TTaxDocument& Doc, std::string_view Control) const {
    if (const TFieldRow* row = Table.Find(Control)) SaveRow(Doc, *row);
}

void TFieldBinder::LoadRow(TTaxDocument& Doc, const TFieldRow& Row) const {
    const std::optional<TValueRef> field = Table.FieldIn(Doc, Row);
    QWidget* control = Control(Row.Control);
    // Without a block the control keeps what it showed before; it is not cleared.
    if (!field || !control) return;
    switch (Row.Kind) {
    case TControlKind::Numeric:
        if (auto* number = qobject_cast<TNumericField*>(control)) {
            // The variant holds exactly one pointer, so one of the two lines runs: the double as
            // it is, or the int.
            if (auto* d = std::get_if<double*>(&*field)) number->SetValue(**d);
            if (auto* n = std::get_if<int*>(&*field)) number->SetValue(**n);
        }
        break;
    case TControlKind::Date:
        if (auto* date = qobject_cast<TDateField*>(control)) date->SetDateText(*std::get<std::string*>(*field));
        break;
    case TControlKind::Edit:
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            const QString text = ToQ(*std::get<std::string*>(*field));
            // The document keeps its lower case until the row is saved; Save then writes the
            // upper-case text even if nothing was typed.
            edit->setText(Row.Upper ? text.toUpper() : text);
            // Puts a long text's beginning in view instead of its end.
            edit->setCursorPosition(0);
        }
        break;
    case TControlKind::Memo:
        if (auto* memo = qobject_cast<TMemoField*>(control)) memo->SetLines(*std::get<TStringList*>(*field));
        break;
    case TControlKind::Check:
    case TControlKind::Radio:
        // A stored 2 shows as off, and saving the row then writes 0.
        SetButton(static_cast<QAbstractButton*>(control), *std::get<int*>(*field) == 1);
        break;
    case TControlKind::RadioSet: {
        const int value = *std::get<int*>(*field);
        // Clears the whole set first, so a value that belongs to no option leaves no button chosen
        // rather than the previous one.
        for (const TOption& option : Row.Options)
            if (auto* button = Get<QAbstractButton>(option.Control)) SetButton(button, false);
        for (const TOption& option : Row.Options)
            if (option.Value == value)
                if (auto* button = Get<QAbstractButton>(option.Control)) SetButton(button, true);
        break;
    }
    case TControlKind::List:
        if (auto* list = qobject_cast<QComboBox*>(control)) {
            const int value = *std::get<int*>(*field);
            const QSignalBlocker block(list);
            // With four items, 0 to 3 are selected and 4 or -2 becomes -1, nothing chosen. SaveRow
            // skips -1, so the odd value in the document survives a load and save.
            list->setCurrentIndex(value >= 0 && value < list->count() ? value : -1);
        }
        break;
    }
}

void TFieldBinder::SaveRow(TTaxDocument& Doc, const TFieldRow& Row) const {
    const std::optional<TValueRef> field = Table.FieldIn(Doc, Row);
    QWidget* control = Control(Row.Control);
    if (!field || !control) return;
    // A figure or date typed that the field cannot hold never reaches the
    // return, whatever takes the screen's values (the field says why when the
    // command taking them asked it first).
    switch (Row.Kind) {
    case TControlKind::Numeric:
        if (auto* number = qobject_cast<TNumericField*>(control); number && !number->Refuses()) {
            if (auto* d = std::get_if<double*>(&*field)) **d = number->Value();
            if (auto* n = std::get_if<int*>(&*field)) **n = number->AsInteger();
        }
        break;
    case TControlKind::Date:
        if (auto* date = qobject_cast<TDateField*>(control); date && !date->Refuses()) {
            // The field shows the desktop's date separator; the return always holds "/".
            std::string text = date->DateText();
            // "05.03.2024" is stored as "05/03/2024". The length test guards the two indexes and
            // leaves a text of any other length as it is.
            if (text.size() == 10) text[2] = text[5] = '/';
            *std::get<std::string*>(*field) = std::move(text);
        }
        break;
    case TControlKind::Edit:
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            std::string text = FromQ(edit->text());
            if (Row.Cut255 && text.size() > 255) text.resize(255);
            *std::get<std::string*>(*field) = std::move(text);
        }
        break;
    case TControlKind::Memo:
        if (auto* memo = qobject_cast<TMemoField*>(control)) *std::get<TStringList*>(*field) = memo->Lines();
        break;
    case TControlKind::Check:
    case TControlKind::Radio:
        *std::get<int*>(*field) = static_cast<QAbstractButton*>(control)->isChecked() ? 1 : 0;
        break;
    case TControlKind::RadioSet:
        // With no button chosen nothing is written, so a stored value without an option stays.
        // Exclusivity lets at most one button write.
        for (const TOption& option : Row.Options)
            if (auto* button = Get<QAbstractButton>(option.Control); button && button->isChecked())
                *std::get<int*>(*field) = option.Value;
        break;
    case TControlKind::List:
        if (auto* list = qobject_cast<QComboBox*>(control); list && list->currentIndex() >= 0)
            *std::get<int*>(*field) = list->currentIndex();
        break;
    }
}

// Changes only the screen. A later Save writes a cleared check box as 0, but skips a cleared list
// or radio set, so the document keeps its old value there unless the caller changes it. The static
// casts hold because Build chose each control's class from the same Kind.
void TFieldBinder::ClearControl(std::string_view Name) const {
    const TFieldRow* row = Table.Find(Name);
    QWidget* control = Control(Name);
    // An option button's name has a control but normally no row, so it is ignored here; a set is
    // cleared through its row's name.
    if (!row || !control) return;
    switch (row->Kind) {
    case TControlKind::Numeric: static_cast<TNumericField*>(control)->SetValue(0); break;
    case TControlKind::Date: static_cast<TDateField*>(control)->SetDateText(""); break;
    case TControlKind::Edit: {
        const QSignalBlocker block(control);
        static_cast<QLineEdit*>(control)->clear();
        break;
    }
    case TControlKind::Memo: static_cast<TMemoField*>(control)->SetLines({}); break;
    case TControlKind::Check:
    case TControlKind::Radio: SetButton(static_cast<QAbstractButton*>(control), false); break;
    case TControlKind::RadioSet:
        for (const TOption& option : row->Options)
            if (auto* button = Get<QAbstractButton>(option.Control)) SetButton(button, false);
        break;
    case TControlKind::List: {
        const QSignalBlocker block(control);
        static_cast<QComboBox*>(control)->setCurrentIndex(-1);
        break;
    }
    }
}

// Gives nullptr for an unknown name, and for every name before Build has run.
QWidget* TFieldBinder::Control(std::string_view Name) const {
    auto it = controls_.find(Name);
    return it == controls_.end() ? nullptr : it->second;
}

QLabel* TFieldBinder::Label(std::string_view Control) const {
    auto it = labels_.find(Control);
    return it == labels_.end() ? nullptr : it->second;
}

QGroupBox* TFieldBinder::Group(std::string_view Caption) const {
    auto it = groups_.find(Caption);
    return it == groups_.end() ? nullptr : it->second;
}

// The label is recoloured, not disabled. Its disabled colour is set as well, because a label turns
// disabled along with its parent box or frame. Where two columns share a label, the last call
// decides its colour.
void TFieldBinder::SetEnabled(std::string_view Name, bool Enabled, const QColor& Color) const {
    if (QWidget* control = Control(Name)) control->setEnabled(Enabled);
    if (QLabel* label = Label(Name)) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, Enabled ? Color : GreyColor());
        p.setColor(QPalette::Disabled, QPalette::WindowText, GreyColor());
        label->setPalette(p);
    }
}
