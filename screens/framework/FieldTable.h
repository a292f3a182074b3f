// The field-table binder. A screen that is only a table of fields declares
// one constant table: a row per control, in the order the screen shows them,
// naming the control, its kind, the model field it binds (a pointer to a
// member of the table's block, reached afresh from the document at each load
// and save; on a record screen the current item), its hint, the box of the
// paper return, its label, its group, and the few flags a field may need.
// The binder builds the controls and lays them out from the rows (a form per
// group, two columns for amount/tax tables), loads and saves them by kind,
// and hands the screen its controls by name for the screen's own rules.
//
//   numeric   TNumericField; double or int field (an int field makes an
//             integer field, 0 to 32767); Lo/Hi open another range
//   date      TDateField; the date text ("  /  /    " when empty)
//   edit      QLineEdit; Windows-1252 text; Cut255 stores at most 255
//             characters, Upper shows and keeps upper case
//   memo      TMemoField; the lines of a string list
//   check     check box; on only for 1, saves 1 or 0
//   radio     a radio button with its own flag, as a check box
//   radioset  one integer shown by a set of radio buttons (Options): the
//             button of the stored value, none for other values; written
//             only when a button is chosen
//   list      drop-down list (Items); the item index
#pragma once

#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "model/Utils.h"

class QColor;
class QGridLayout;
class QGroupBox;
class QLabel;
class QVBoxLayout;
class QWidget;
class TTaxDocument;
class TfEntryForm;

enum class TControlKind { Numeric, Date, Edit, Memo, Check, Radio, RadioSet, List };

// A bound model field: one of the four kinds of value a screen edits.
using TValueRef = std::variant<double*, int*, std::string*, TStringList*>;

namespace field_table_detail {
template <class M>
struct MemberOf;
template <class C, class T>
struct MemberOf<T C::*> {
    using Class = C;
};
template <auto M>
using ClassOf = typename MemberOf<decltype(M)>::Class;

template <auto M, auto... Rest>
auto& Reach(ClassOf<M>& Obj) {
    if constexpr (sizeof...(Rest) == 0)
        return Obj.*M;
    else
        return Reach<Rest...>(Obj.*M);
}

// One distinct address per class: tells which class a row's path starts at.
template <class T>
inline constexpr char RootTag = 0;

template <class T>
constexpr int TypeIndex() {
    if constexpr (std::is_same_v<T, double>) return 0;
    else if constexpr (std::is_same_v<T, int>) return 1;
    else if constexpr (std::is_same_v<T, std::string>) return 2;
    else {
        static_assert(std::is_same_v<T, TStringList>, "a screen binds amounts, integers, texts and string lists");
        return 3;
    }
}
}  // namespace field_table_detail

// The path from a block to one of its fields.
struct TFieldAccess {
    const void* Root = nullptr;              // the class the path starts at
    TValueRef (*Get)(void* Block) = nullptr;
    int Type = -1;                           // the TValueRef index of the field's kind of value
};

// The field reached from a block through a chain of members:
// Field<&TJob::WorkAbroad, &TWorkAbroad::ForeignEarningsDeduction>().
template <auto First, auto... Rest>
constexpr TFieldAccess Field() {
    using Root = field_table_detail::ClassOf<First>;
    using Value = std::remove_reference_t<decltype(field_table_detail::Reach<First, Rest...>(std::declval<Root&>()))>;
    return {&field_table_detail::RootTag<Root>,
            [](void* Block) -> TValueRef {
                return &field_table_detail::Reach<First, Rest...>(*static_cast<Root*>(Block));
            },
            field_table_detail::TypeIndex<Value>()};
}

// A button of a radio set and the value it stands for.
struct TOption {
    const char* Control;
    const char* Caption;
    int Value;
};

struct TFieldRow {
    const char* Control;           // the control's object name
    TControlKind Kind;
    TFieldAccess Field;
    const char* Hint = "";         // the short hint
    const char* Question = "";     // the box of the paper return ("Q1.8"), if any
    const char* Label = "";        // the label, or the check box's or radio set's caption
    const char* Group = "";        // the group's caption; rows of one group follow each other
    const char* Lo = nullptr;      // a numeric range other than the screen base's
    const char* Hi = nullptr;
    bool Cut255 = false;
    bool Upper = false;
    bool Beside = false;           // in the second column (or beside the box) of the row above
    std::span<const TOption> Options = {};
    std::span<const char* const> Items = {};
    const char* LongHint = nullptr;  // a long hint other than the box and the short text

    // "short|long": the long hint is the box, two blanks and the short text.
    QString FullHint() const;
};

struct TFieldTable {
    // Reach gives the block (or current item) whose members the rows bind,
    // or nullptr when there is none; its class must be the rows' root.
    template <class Fn, class Block = std::remove_pointer_t<std::invoke_result_t<Fn, TTaxDocument&>>>
    TFieldTable(Fn ReachFn, std::span<const TFieldRow> Rows_, const char* Heading1 = nullptr,
                const char* Heading2 = nullptr)
        : Root(&field_table_detail::RootTag<Block>),
          Reach([ReachFn](TTaxDocument& D) -> void* { return ReachFn(D); }),
          Rows(Rows_),
          Headings{Heading1, Heading2} {}

    const void* Root;
    std::function<void*(TTaxDocument&)> Reach;
    std::span<const TFieldRow> Rows;
    const char* Headings[2];   // column headings of two-column groups

    // The field of a row in a document, or nullopt when the block is absent.
    std::optional<TValueRef> FieldIn(TTaxDocument& Doc, const TFieldRow& Row) const;
    const TFieldRow* Find(std::string_view Control) const;
};

class TFieldBinder {
public:
    // Throws std::logic_error when a row's path does not start at the
    // table's block (a table written wrongly).
    TFieldBinder(TfEntryForm& Screen, const TFieldTable& Table);

    const TFieldTable& Table;

    // Before Build: a widget on a line of its own after the row of Control
    // ("" puts it above the first group), or at the end of the screen. A
    // group box after the last row of a group stands after that group.
    void After(const char* Control, QWidget* W);
    void AtEnd(QWidget* W);
    // Before Build: a widget beside a numeric field, in the second column
    // of its line (a calculator button).
    void Beside(const char* Control, QWidget* W);
    // Before Build: a widget on a line of its own at the top of the group
    // captioned Group, above its first row.
    void AtGroupTop(const char* Group, QWidget* W);
    // Makes the controls, labels and groups and lays them out on the screen.
    void Build();
    bool Built() const { return layout_ != nullptr; }
    // After the screen base's styling: hints, ranges, upper case, and the
    // change wiring of check boxes, radio buttons and lists (a change by
    // mouse or keyboard marks the document modified).
    void Wire();

    // Model -> controls and controls -> model, every row in table order.
    void Load(TTaxDocument& Doc) const;
    void Save(TTaxDocument& Doc) const;
    void LoadRow(TTaxDocument& Doc, const TFieldRow& Row) const;
    void SaveRow(TTaxDocument& Doc, const TFieldRow& Row) const;
    void LoadRow(TTaxDocument& Doc, std::string_view Control) const;
    void SaveRow(TTaxDocument& Doc, std::string_view Control) const;
    // Empties a control (0, blank, unticked, nothing chosen) without an event.
    void ClearControl(std::string_view Control) const;

    QWidget* Control(std::string_view Name) const;
    template <class W>
    W* Get(std::string_view Name) const {
        return qobject_cast<W*>(Control(Name));
    }
    // The label (or caption) of a row, and the box of a group by caption.
    QLabel* Label(std::string_view Control) const;
    QGroupBox* Group(std::string_view Caption) const;
    QVBoxLayout* Layout() const { return layout_; }

    // A dependent field's look: enabled with its label in Color, or disabled
    // with a grey label.
    void SetEnabled(std::string_view Control, bool Enabled, const QColor& Color) const;

private:
    TfEntryForm& screen_;
    QVBoxLayout* layout_ = nullptr;
    std::map<std::string, QWidget*, std::less<>> controls_;
    std::map<std::string, QLabel*, std::less<>> labels_;
    std::map<std::string, QGroupBox*, std::less<>> groups_;
    std::map<std::string, std::vector<QWidget*>, std::less<>> after_;
    std::map<std::string, QWidget*, std::less<>> beside_;
    std::map<std::string, std::vector<QWidget*>, std::less<>> groupTop_;
    std::vector<QWidget*> atEnd_;
};

// Colours of the enabling rules.
QColor PurpleColor();
QColor GreyColor();
QColor MaroonColor();
