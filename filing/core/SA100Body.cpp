/*
 * Interprets tables of rows to build the XML body of a tax return. BuildSA100 goes through the
 * pages and hands the table of each written page to ApplyRows, which finds the parent element of a
 * row and lets ApplyRow read the value, test it and append the element. Include and Each rows lead
 * back into ApplyRows with another table. One TCtx is passed down through it all, so the current
 * item and the scratch list are shared state. A group's row has to come before the rows below it.
 * ElementPaths walks the same tables without a context, so it needs no open return.
 */
#include "filing/core/SA100Body.h"

#include <cmath>
#include <unordered_map>

#include "engine/driver/Brenmor.h"
#include "engine/driver/NetTaxGross.h"
#include "filing/core/Utils.h"
#include "rtl/SysUtils.h"

namespace fbi::body {

namespace {

// The path is split at its last slash: "A/B/C" gives Parent "A/B" and Name "C". A path without a
// slash gives an empty Parent, which ApplyRows takes as the page itself.
TRow MakeRow(const std::string& Path, TKind Kind, TWhen When, TPredFn Cond) {
    TRow r;
    r.Path = Path;
    const size_t slash = Path.rfind('/');
    r.Parent = slash == std::string::npos ? std::string() : Path.substr(0, slash);
    r.Name = slash == std::string::npos ? Path : Path.substr(slash + 1);
    r.Kind = Kind;
    // A condition turns Always into If but leaves an explicit rule such as NonZero in place, and
    // an amount or text is then decided by that rule alone. Passing If requires a Cond, because
    // the tests call it without looking for nullptr.
    r.When = Cond && When == TWhen::Always ? TWhen::If : When;
    r.Cond = Cond;
    return r;
}

bool Holds(const TRow& r, TCtx& c) { return !r.Cond || r.Cond(c); }

// Judges the text as stored, before ApplyRow formats or strips it. A rule meant for amounts falls
// to the default and writes.
bool TextWritten(const TRow& r, const std::string& s, TCtx& c) {
    switch (r.When) {
    case TWhen::NonBlank: return !rtl::Trim(s).empty();
    case TWhen::Valid: return IsValidDate(s);
    case TWhen::If: return r.Cond(c);
    default: return true;
    }
}

// Judges the amount before rounding: 0.4 in a Whole row with NonZero passes here and is then
// written as "0".
bool AmountWritten(const TRow& r, double v, TCtx& c) {
    switch (r.When) {
    case TWhen::NonZero: return v != 0;
    case TWhen::Positive: return v > 0;
    case TWhen::If: return r.Cond(c);
    default: return true;
    }
}

// 12.9 gives "12" and -12.9 gives "-12". Infinity and NaN give "0", since converting them to an
// integer is undefined.
std::string WholeNumber(double v) {
    const double t = std::trunc(v);
    return std::isfinite(t) ? rtl::IntToStr(static_cast<long long>(t)) : std::string("0");
}

// Blank lines among the first three are written too; only the postcode is left out when blank.
void AddAddress(TXMLObject& Element, const TStringList& Lines, const std::string& PostCode) {
    for (size_t i = 0; i < Lines.size() && i < 3; ++i) Element.AddChildWithValue("Line", Lines[i]);
    if (!rtl::Trim(PostCode).empty()) Element.AddChildWithValue("PostCode", PostCode);
}

// The keys of groups are views into the Path of the rows, so the table must stay unchanged while
// it is being applied.
void ApplyRow(const TRow& r, TXMLObject& parent, TCtx& c, std::unordered_map<std::string_view, TXMLObject*>& groups) {
    switch (r.Kind) {
    case TKind::Group:
        // The nullptr is recorded on purpose: it tells later rows that the group was considered
        // and left out.
        groups[r.Path] = Holds(r, c) ? parent.AddChild(r.Name) : nullptr;
        return;
    case TKind::Include:
        if (Holds(r, c)) {
            // Looking up a path not met yet enters it as nullptr, so an Include placed before its
            // group's row writes nothing.
            TXMLObject* target = r.Path.empty() ? &parent : groups[r.Path];
            if (target) ApplyRows(*target, *r.Rows, c);
        }
        return;
    case TKind::Money:
    case TKind::Whole: {
        // The getter runs before the condition is asked, so it must be callable even when the row
        // ends up not written. The same value is tested and written.
        const double v = r.Amount(c);
        if (AmountWritten(r, v, c))
            parent.AddChildWithValue(r.Name, r.Kind == TKind::Money ? FormatMoneyXML(v) : WholeNumber(v));
        return;
    }
    case TKind::Date: {
        const std::string s = r.Text(c);
        if (TextWritten(r, s, c)) parent.AddChildWithValue(r.Name, FormatDateXML(s));
        return;
    }
    case TKind::Text:
    case TKind::Stripped: {
        const std::string s = r.Text(c);
        if (TextWritten(r, s, c)) parent.AddChildWithValue(r.Name, r.Kind == TKind::Text ? s : StripReference(s));
        return;
    }
    case TKind::YesNo:
        if (Holds(r, c)) parent.AddChildWithValue(r.Name, BoolToYesNo(r.Predicate(c)));
        return;
    case TKind::Flag:
        if (Holds(r, c)) parent.AddChildWithValue(r.Name, FlagToYesNo(r.Flag(c)));
        return;
    case TKind::Literal:
        if (Holds(r, c)) parent.AddChildWithValue(r.Name, r.Literal);
        return;
    case TKind::Address:
        if (Holds(r, c)) AddAddress(*parent.AddChild(r.Name), r.Lines(c), r.Text(c));
        return;
    case TKind::Emit:
        // The routine receives the parent, not a new element, and so can append none, one or
        // several of its own.
        if (Holds(r, c)) r.Emit(parent, c);
        return;
    case TKind::Memo:
        if (Holds(r, c)) AddFreeText(*parent.AddChild(r.Name), r.Lines(c), c.WrapLines, c.CutTexts);
        return;
    case TKind::Each: {
        // The item is kept and put back after the loop, so that rows after this one, and an
        // enclosing Each, read their own item again. Count is asked while the outer item is still
        // current.
        const void* outer = c.Item;
        const int n = r.Count(c);
        for (int i = 0; i < n; ++i) {
            c.Item = r.ItemAt(c, i);
            // The condition comes before AddChild, so a rejected item leaves no empty element. The
            // new element is not entered in groups: rows below it have to come from the row's own
            // table.
            if (Holds(r, c)) ApplyRows(*parent.AddChild(r.Name), *r.Rows, c);
        }
        c.Item = outer;
        return;
    }
    }
}

// Conditions, counts and getters are not called, so the result depends on the tables alone. A path
// that several rows share is listed once for each of them.
void CollectPaths(const TRows& Rows, const std::string& Prefix, std::vector<std::string>& Out) {
    for (const TRow& r : Rows) {
        std::string path = Prefix;
        const std::string_view steps = r.Path;
        size_t start = 0;
        // With the prefix "<P>" the path "A/B" becomes "<P><A><B>". An empty path skips the loop
        // and leaves the prefix, as an Include at page level needs.
        while (!steps.empty()) {
            const size_t slash = steps.find('/', start);
            path.append("<").append(steps.substr(start, slash == std::string_view::npos ? steps.npos : slash - start)).append(">");
            if (slash == std::string_view::npos) break;
            start = slash + 1;
        }
        // The path itself is not listed here, because the group's own row has already done so.
        if (r.Kind == TKind::Include) {
            CollectPaths(*r.Rows, path, Out);
        } else if (r.Kind == TKind::Each) {
            Out.push_back(path);
            CollectPaths(*r.Rows, path, Out);
        } else {
            Out.push_back(path);
            // AddAddress writes these two without rows of their own, so they are named by hand and
            // must be kept in step with it.
            if (r.Kind == TKind::Address) {
                Out.push_back(path + "<Line>");
                Out.push_back(path + "<PostCode>");
            }
        }
    }
}

}  // namespace

TRow Group(const std::string& Path, TPredFn Cond) { return MakeRow(Path, TKind::Group, TWhen::Always, Cond); }

TRow Money(const std::string& Path, TAmountFn Amount, TWhen When, TPredFn Cond) {
    TRow r = MakeRow(Path, TKind::Money, When, Cond);
    r.Amount = Amount;
    return r;
}

TRow Whole(const std::string& Path, TAmountFn Amount, TWhen When, TPredFn Cond) {
    TRow r = MakeRow(Path, TKind::Whole, When, Cond);
    r.Amount = Amount;
    return r;
}

TRow Date(const std::string& Path, TTextFn Text, TWhen When, TPredFn Cond) {
    TRow r = MakeRow(Path, TKind::Date, When, Cond);
    r.Text = Text;
    return r;
}

// Predicate supplies the value and Cond decides whether there is an element at all: a false
// Predicate still writes an answer.
TRow YesNo(const std::string& Path, TPredFn Predicate, TPredFn Cond) {
    TRow r = MakeRow(Path, TKind::YesNo, TWhen::Always, Cond);
    r.Predicate = Predicate;
    return r;
}

TRow Flag(const std::string& Path, TIntFn Flag, TPredFn Cond) {
    TRow r = MakeRow(Path, TKind::Flag, TWhen::Always, Cond);
    r.Flag = Flag;
    return r;
}

TRow Literal(const std::string& Path, const std::string& Text, TPredFn Cond) {
    TRow r = MakeRow(Path, TKind::Literal, TWhen::Always, Cond);
    r.Literal = Text;
    return r;
}

TRow Text(const std::string& Path, TTextFn Text, TWhen When, TPredFn Cond) {
    TRow r = MakeRow(Path, TKind::Text, When, Cond);
    r.Text = Text;
    return r;
}

TRow Stripped(const std::string& Path, TTextFn Text, TWhen When) {
    TRow r = MakeRow(Path, TKind::Stripped, When, nullptr);
    r.Text = Text;
    return r;
}

TRow Address(const std::string& Path, TLinesFn Lines, TTextFn PostCode, TPredFn Cond) {
    TRow r = MakeRow(Path, TKind::Address, TWhen::Always, Cond);
    r.Lines = Lines;
    r.Text = PostCode;
    return r;
}

TRow Emit(const std::string& Path, TEmitFn Emit, TPredFn Cond) {
    TRow r = MakeRow(Path, TKind::Emit, TWhen::Always, Cond);
    r.Emit = Emit;
    return r;
}

// Only the address of Rows is kept, so the table must outlive the row; the same goes for Each.
TRow Include(const std::string& Path, const TRows& Rows, TPredFn Cond) {
    TRow r = MakeRow(Path, TKind::Include, TWhen::Always, Cond);
    r.Rows = &Rows;
    return r;
}

TRow Memo(const std::string& Path, TLinesFn Lines, TPredFn Cond) {
    TRow r = MakeRow(Path, TKind::Memo, TWhen::Always, Cond);
    r.Lines = Lines;
    return r;
}

TRow Each(const std::string& Path, TCountFn Count, TItemFn ItemAt, const TRows& Rows, TPredFn Cond) {
    TRow r = MakeRow(Path, TKind::Each, TWhen::Always, Cond);
    r.Rows = &Rows;
    r.Count = Count;
    r.ItemAt = ItemAt;
    return r;
}

// Each call has its own map, so the paths of an included table are relative to the element it is
// applied to and cannot name groups of the outer table.
void ApplyRows(TXMLObject& Page, const TRows& Rows, TCtx& Ctx) {
    // The groups written so far, by path; a group that was not written maps
    // to nullptr, so its rows are skipped.
    std::unordered_map<std::string_view, TXMLObject*> groups;
    for (const TRow& r : Rows) {
        TXMLObject* parent = &Page;
        if (!r.Parent.empty()) {
            // Leaving out a group carries downwards: without "A" the row of group "A/B" is skipped
            // and never recorded, so "A/B/C" finds no parent either.
            auto it = groups.find(r.Parent);
            parent = it == groups.end() ? nullptr : it->second;
        }
        if (parent) ApplyRow(r, *parent, Ctx, groups);
    }
}

const std::vector<TPage>& Pages() {
    // Built on the first call and kept for good. It holds the addresses of the tables, so the
    // functions returning them must refer to lasting objects.
    static const std::vector<TPage> pages = {
        {"MainReturn", nullptr, &MainReturnRows()},
        {"Employments", EmploymentsWritten, &EmploymentsRows()},
        {"ShareSchemes", ShareSchemesWritten, &ShareSchemesRows()},
        {"SelfEmployments", SelfEmploymentsWritten, &SelfEmploymentsRows()},
        {"Lloyds", LloydsWritten, &LloydsRows()},
        {"Partnerships", PartnershipsWritten, &PartnershipsRows()},
        {"LandAndProperty", LandAndPropertyWritten, &LandAndPropertyRows()},
        {"Trust", TrustWritten, &TrustRows()},
        {"CapitalGains", CapitalGainsWritten, &CapitalGainsRows()},
        {"Nonresidence", NonResidenceWritten, &NonResidenceRows()},
        {"Foreign", ForeignWritten, &ForeignRows()},
        {"Ministers", MinistersWritten, &MinistersRows()},
    };
    return pages;
}

// The page element is added before its rows are applied, so a written page whose rows all drop out
// remains as an empty element.
void BuildSA100(TXMLObject& SA100, TCtx& Ctx) {
    for (const TPage& p : Pages())
        if (!p.Written || p.Written(Ctx)) ApplyRows(*SA100.AddChild(p.Element), *p.Rows, Ctx);
}

std::vector<std::string> ElementPaths() {
    std::vector<std::string> out;
    for (const TPage& p : Pages()) {
        out.push_back("<" + p.Element + ">");
        CollectPaths(*p.Rows, "<" + p.Element + ">", out);
    }
    return out;
}

namespace {
TTellFn gTell = nullptr;
}

// One routine serves the whole process: a later call replaces the earlier one, and nullptr removes
// it.
void SetTell(TTellFn Fn) { gTell = Fn; }

void Tell(const std::string& Text, bool Information) {
    if (gTell) gTell(Text, Information);
}

void AddFreeText(TXMLObject& Element, const TStringList& Memo, TStringList& WrapLines,
                 std::vector<TCutText>* CutTexts) {
    // Encoded here once; the message's writer encodes every text below SA100
    // again, as the receiving system expects.
    WrapLines = TextToLines(EncodeSpecialChars(LinesToText(Memo)));
    // Encoding comes before cutting, so the limit counts encoded characters, and the lines
    // recorded in CutTexts are the encoded ones.
    AddWrappedLines(Element, "Line", WrapLines, WrapLines, CutTexts);
}

void AddWrappedLines(TXMLObject& Parent, const char* Name, const TStringList& Lines, TStringList& WrapLines,
                     std::vector<TCutText>* CutTexts) {
    // The text is taken out before WrapLines is assigned, since Lines may be that same list and
    // would be overwritten.
    const std::string text = LinesToText(Lines);
    // A copy of its own, because the next free text reuses WrapLines while the record has to last.
    TStringList uncut = TextToLines(text);
    WrapLines = TextToLines(WrapText(text, 103));
    TXMLObject* first = nullptr;
    for (const std::string& line : WrapLines) {
        TXMLObject* piece = Parent.AddChild(Name);
        TXMLObject::SetNodeText(piece, line);
        if (!first) first = piece;
    }
    // No lines means no elements and no record. Otherwise a record is made even if nothing had to
    // be cut; one line cut into three pieces gives Count 3 and a single entry in Lines. First
    // points into the tree, so the element must outlive the record.
    if (first && CutTexts) CutTexts->push_back({first, static_cast<int>(WrapLines.size()), std::move(uncut)});
}

// Counts of 2, 1, 1 and 1 make five and give true at once, whatever the amounts, even zeros. With
// four items or fewer only amounts other than zero count, negative ones included: 500 in the first
// UK list and 200 abroad make two and give true, while 500 alone gives false.
bool HasSeveralLifeGains(const TTaxDocument& Doc) {
    const TLifeInsurance& uk = Doc.Income.Savings.LifeInsurance;
    const auto& foreign = Doc.Income.Foreign.ForeignOtherIncome.ForeignOtherIncomeLifeInsList;
    // Every list holds at least one item, so more than four items means
    // more than one in some list.
    if (uk.LifeInsuranceGains.Count() + uk.LifeInsuranceGainsNoTax.Count() + uk.LifeInsuranceISAs.Count() +
            foreign.Count() >
        4)
        return true;
    int withAmount = 0;
    for (const auto& g : uk.LifeInsuranceGains) withAmount += g->Gain != 0;
    for (const auto& g : uk.LifeInsuranceGainsNoTax) withAmount += g->Gain != 0;
    // A void ISA entered as its tax alone is declared as a gain of that tax.
    for (const auto& g : uk.LifeInsuranceISAs)
        withAmount += engine::DeclaredIncome(g->ISAGainTaxDeducted, g->ISAGainAmount).Gross != 0;
    for (const auto& g : foreign) withAmount += g->AmountOfGain != 0;
    return withAmount >= 2;
}

}  // namespace fbi::body
