// The SA100 body: the tax return inside the submission, built from tables.
//
// Each page of the body is a table of rows, one row per element: its path
// below the page element, where its value comes from (an engine getter or a
// model field), its format and when it is written. One interpreter builds
// every page from its table, so the formats and conditions live in one
// place, and the element paths of all pages can be listed (the IRmark's box
// table is checked against them).
//
// Rows are taken in table order and only ever append, so document order is
// table order. A row is skipped when the group it belongs to was not
// written; a group that is written but gets no children is still sent, as
// an empty element.
#pragma once

#include <string>
#include <vector>

#include "model/TaxDoc.h"
#include "model/XMLObject.h"

namespace engine { class TBrenmor; }

namespace fbi::body {

// A text the free-text rule cut into pieces: the first of its elements
// (Count siblings of one name, the pieces in order) and the lines it was
// cut from. The printed copy shows those lines, not the pieces.
struct TCutText {
    const TXMLObject* First = nullptr;
    int Count = 0;
    TStringList Lines;
};

// What the rows read: the opened return, the engine bound to it, and the
// scratch list of the free-text rule.
struct TCtx {
    const TTaxDocument& Doc;
    engine::TBrenmor& E;
    TStringList& WrapLines;
    // The list item a repeated group is being built for (a job, a business,
    // a property...), as the rows of that group read it.
    const void* Item = nullptr;
    // Where the texts the free-text rule cuts are recorded, if anywhere.
    std::vector<TCutText>* CutTexts = nullptr;
};

using TAmountFn = double (*)(TCtx&);
using TTextFn = std::string (*)(TCtx&);
using TPredFn = bool (*)(TCtx&);
using TIntFn = int (*)(TCtx&);
using TLinesFn = const TStringList& (*)(TCtx&);
using TEmitFn = void (*)(TXMLObject& Parent, TCtx&);
using TCountFn = int (*)(TCtx&);
using TItemFn = const void* (*)(TCtx&, int Index);

enum class TKind {
    Group,      // an element holding others
    Money,      // FormatMoneyXML of an amount
    Whole,      // an amount truncated towards zero, as a decimal integer
    Date,       // FormatDateXML of a date text
    YesNo,      // "yes"/"no" of a predicate
    Flag,       // "yes" only for a flag of exactly 1
    Literal,    // a fixed text
    Text,       // a text as stored (not trimmed)
    Stripped,   // a reference without "/", "-" and blanks
    Address,    // Line for each of the first three lines, then PostCode when not blank
    Emit,       // elements of the row's name written by a routine of its own
    Include,    // the rows of another table, below the group the row names
    Memo,       // the free-text rule on a memo, one Line per line
    Each        // one group of the row's name per item of a list, the rows of another table below each
};

enum class TWhen {
    Always,
    NonZero,    // the amount is not 0 (negative amounts are written)
    Positive,   // the amount is greater than 0
    NonBlank,   // the text, trimmed, is not empty (the untrimmed text is written)
    Valid,      // IsValidDate accepts the date text
    If          // the row's condition holds
};

struct TRow {
    std::string Path;      // below the page element, "/" between the names
    std::string Parent;    // Path up to its last "/" ("" for the page element)
    std::string Name;      // Path after its last "/"
    TKind Kind = TKind::Group;
    TWhen When = TWhen::Always;
    TPredFn Cond = nullptr;       // TWhen::If
    TAmountFn Amount = nullptr;   // Money, Whole
    TTextFn Text = nullptr;       // Date, Text, Stripped; the postcode of an Address
    TPredFn Predicate = nullptr;  // YesNo
    TIntFn Flag = nullptr;        // Flag
    TLinesFn Lines = nullptr;     // Address
    std::string Literal;          // Literal
    TEmitFn Emit = nullptr;       // Emit
    const std::vector<TRow>* Rows = nullptr;   // Include, Each
    TCountFn Count = nullptr;     // Each
    TItemFn ItemAt = nullptr;     // Each
};

using TRows = std::vector<TRow>;

// Row makers; each path is below the page element.
TRow Group(const std::string& Path, TPredFn Cond = nullptr);
TRow Money(const std::string& Path, TAmountFn Amount, TWhen When = TWhen::Always, TPredFn Cond = nullptr);
TRow Whole(const std::string& Path, TAmountFn Amount, TWhen When = TWhen::Always, TPredFn Cond = nullptr);
TRow Date(const std::string& Path, TTextFn Text, TWhen When = TWhen::Always, TPredFn Cond = nullptr);
TRow YesNo(const std::string& Path, TPredFn Predicate, TPredFn Cond = nullptr);
TRow Flag(const std::string& Path, TIntFn Flag, TPredFn Cond = nullptr);
TRow Literal(const std::string& Path, const std::string& Text, TPredFn Cond = nullptr);
TRow Text(const std::string& Path, TTextFn Text, TWhen When = TWhen::Always, TPredFn Cond = nullptr);
TRow Stripped(const std::string& Path, TTextFn Text, TWhen When = TWhen::Always);
TRow Address(const std::string& Path, TLinesFn Lines, TTextFn PostCode, TPredFn Cond = nullptr);
TRow Emit(const std::string& Path, TEmitFn Emit, TPredFn Cond = nullptr);
// The element at Path holding the memo's lines by the free-text rule.
TRow Memo(const std::string& Path, TLinesFn Lines, TPredFn Cond = nullptr);
// Rows below the group at Path ("" for the page element itself).
TRow Include(const std::string& Path, const TRows& Rows, TPredFn Cond = nullptr);
// One group at Path for each item of a list (Count items, ItemAt gives the
// I-th); Cond, read with the item current, picks the items written; Rows are
// built below each group with the item current (TCtx::Item).
TRow Each(const std::string& Path, TCountFn Count, TItemFn ItemAt, const TRows& Rows, TPredFn Cond = nullptr);

// The current item of a repeated group.
template <class T>
const T& Item(TCtx& Ctx) { return *static_cast<const T*>(Ctx.Item); }

// Builds Rows below Page.
void ApplyRows(TXMLObject& Page, const TRows& Rows, TCtx& Ctx);

// One page of the body: its element below SA100, whether it is written,
// and its rows.
struct TPage {
    std::string Element;
    TPredFn Written = nullptr;   // nullptr: always
    const TRows* Rows = nullptr;
};
// The pages in the order of SA100's children.
const std::vector<TPage>& Pages();
// Builds every page below SA100.
void BuildSA100(TXMLObject& SA100, TCtx& Ctx);

// Every element path the pages can write, in the IRmark's form below SA100
// ("<MainReturn><IRToCalculateYourTax><TotalTaxDue>").
std::vector<std::string> ElementPaths();

// The free-text rule: the memo's text, encoded once, cut every 103
// characters, one Line below Element for each resulting line.
// WrapLines is the rule's scratch list; the text is recorded in CutTexts
// unless that is nullptr.
void AddFreeText(TXMLObject& Element, const TStringList& Memo, TStringList& WrapLines,
                 std::vector<TCutText>* CutTexts);
// The text of Lines cut every 103 characters (WrapText) and loaded into
// WrapLines, one element Name below Parent for each resulting line, empty
// ones included; recorded in CutTexts (unless nullptr) with the lines it
// was cut from. Lines may be WrapLines itself.
void AddWrappedLines(TXMLObject& Parent, const char* Name, const TStringList& Lines, TStringList& WrapLines,
                     std::vector<TCutText>* CutTexts);

// More than one UK or foreign life insurance gain (see the main return).
bool HasSeveralLifeGains(const TTaxDocument& Doc);

// The main return's table.
const TRows& MainReturnRows();
// The supplementary pages' tables, each below its page element.
const TRows& EmploymentsRows();
const TRows& ShareSchemesRows();
const TRows& MinistersRows();
const TRows& SelfEmploymentsRows();
const TRows& LloydsRows();
const TRows& PartnershipsRows();
const TRows& LandAndPropertyRows();
const TRows& TrustRows();
const TRows& CapitalGainsRows();
const TRows& NonResidenceRows();
const TRows& ForeignRows();

// Whether each supplementary page is written.
bool EmploymentsWritten(TCtx& Ctx);
bool ShareSchemesWritten(TCtx& Ctx);
bool MinistersWritten(TCtx& Ctx);
bool SelfEmploymentsWritten(TCtx& Ctx);
bool LloydsWritten(TCtx& Ctx);
bool PartnershipsWritten(TCtx& Ctx);
bool LandAndPropertyWritten(TCtx& Ctx);
bool TrustWritten(TCtx& Ctx);
bool CapitalGainsWritten(TCtx& Ctx);
bool NonResidenceWritten(TCtx& Ctx);
bool ForeignWritten(TCtx& Ctx);

// A message to the user while the body is built (OK only; the building
// goes on when it is closed). The windows install the routine that shows
// it; with none installed the message is dropped.
using TTellFn = void (*)(const std::string& Text, bool Information);
void SetTell(TTellFn Fn);
void Tell(const std::string& Text, bool Information);

}  // namespace fbi::body
