// The box numbers a screen's hints name ("Q22.6") are the numbers the
// facsimile pages print, so a user can find the box a field fills; and the
// number printed beside a box is the number the screens and the filing
// program's box table give the figure it shows.
//
// A printed box is tied to a screen field, or to an element the filing
// program sends, by what it shows: over the page tests' returns, a figure
// put into a field (or sent in an element) is looked for among the boxes
// of the filled pages, and a box showing it must carry the field's
// question number (or the element's box label).
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <tuple>

#include "FormSource.h"
#include "filing/core/IRMark.h"
#include "filing/core/SA100Body.h"
#include "screens/framework/ItemGrid.h"
#include "screens/Catalogue.h"
#include "screens/framework/TableScreen.h"
#include "tests/QtTestEnv.h"
#include "tests/pages/PageFixtures.h"

namespace {

// The form sources by form name, read once.
const std::map<std::string, formgen::TForm>& SourceForms() {
    static const std::map<std::string, formgen::TForm> forms = [] {
        std::map<std::string, formgen::TForm> out;
        const QDir dir(BM_DATA_DIR "/forms-src");
        for (const QString& name : dir.entryList({"*.txt"}, QDir::Files)) {
            QFile f(dir.filePath(name));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
            formgen::TForm form = formgen::ReadForm(f.readAll().toStdString(), name.toStdString());
            out.emplace(form.Name, std::move(form));
        }
        return out;
    }();
    return forms;
}

// The numbers of every box of a form's pages ("21.6"), and of the
// questions they belong to ("21").
std::set<std::string> BoxNumbers(const char* Form) {
    std::set<std::string> numbers;
    const auto form = SourceForms().find(Form);
    EXPECT_NE(form, SourceForms().end()) << Form;
    if (form == SourceForms().end()) return numbers;
    for (const formgen::TPage& p : form->second.Pages)
        for (const formgen::TBox& b : p.Boxes) {
            numbers.insert(b.Number);
            numbers.insert(b.Number.substr(0, b.Number.find('.')));
        }
    return numbers;
}

// The box numbers a hint's question names: "Q16.5, 16.12" and
// "Q16.20/16.21" name two; "Q18" names the whole question 18 ("18.*");
// "Box 11A" names the partnership statement's box 11A.
QStringList Numbers(const char* Question) {
    QString q = QString::fromUtf8(Question);
    const bool box = q.startsWith("Box ");
    if (box)
        q = q.mid(4);
    else if (q.startsWith('Q'))
        q = q.mid(1);
    else
        return {};
    QStringList numbers = q.split(QRegularExpression("[,/]\\s*"), Qt::SkipEmptyParts);
    if (!box)
        for (QString& n : numbers)
            if (!n.contains('.')) n += ".*";
    return numbers;
}

// ------------------------------------------------ what the pages show

// One box of one printed sheet: form, page, copy, item, box index.
using TBoxKey = std::tuple<std::string, int, int, int, int>;
using TShownBoxes = std::map<TBoxKey, std::string>;

// The texts of every box of every sheet of the form's pages for D (empty
// boxes left out).
TShownBoxes FilledBoxes(TTaxDocument& D, const std::string& Form) {
    pagetest::BindPages(D);
    TShownBoxes shown;
    std::unique_ptr<TReturnPages> pages = CreateReturnPages(Form, D, pagetest::TestEngine());
    if (!pages) return shown;
    for (const TSheet& sheet : pages->AllSheets()) {
        const TPageValues v = pagetest::FillPage(*pages, sheet.Page, &sheet);
        for (int i = 0; i < v.Count(); ++i)
            if (!v.Text(i).empty()) shown[{Form, sheet.Page, sheet.Copy, sheet.Item, i}] = v.Text(i);
    }
    pages->EndSheets();
    return shown;
}

// The family of a box number: its question ("5" of "5.40", "3L" of
// "3L.84"); the partnership statement's plain numbers ("11A") are one.
std::string Family(const std::string& Number) {
    const size_t dot = Number.find('.');
    return dot == std::string::npos ? std::string() : Number.substr(0, dot);
}

// What the form sources print beside the boxes: each box's number, which
// boxes are a question's Yes/No pair (ticks numbered "16.0"), and the
// families of numbers each page prints. Built from the installed sources,
// or from a copy a test changes.
class TPrintedNumbers {
public:
    explicit TPrintedNumbers(const std::map<std::string, formgen::TForm>& Forms) {
        for (const auto& [name, form] : Forms)
            for (const formgen::TPage& p : form.Pages)
                for (const formgen::TBox& b : p.Boxes) {
                    FNumber[{name, p.Number, b.Index}] = b.Number;
                    if (b.Kind == formgen::TBoxKind::Tick && b.Number.size() > 2 &&
                        b.Number.compare(b.Number.size() - 2, 2, ".0") == 0)
                        FPair.insert({name, p.Number, b.Index});
                    if (!b.Number.empty()) FFamilies.insert({name, p.Number, Family(b.Number)});
                }
    }
    // The number printed beside a box ("" for none).
    const std::string& Of(const TBoxKey& Key) const {
        static const std::string none;
        const auto n = FNumber.find(Box(Key));
        return n == FNumber.end() ? none : n->second;
    }
    // Whether the box is one of the Yes/No pair that answers its question.
    bool AnswersQuestion(const TBoxKey& Key) const { return FPair.count(Box(Key)) > 0; }
    // Whether the box's page prints numbers of the family.
    bool PrintsFamily(const TBoxKey& Key, const std::string& Of) const {
        return FFamilies.count({std::get<0>(Key), std::get<1>(Key), Of}) > 0;
    }

private:
    using TBox = std::tuple<std::string, int, int>;   // form, page, box
    static TBox Box(const TBoxKey& Key) { return {std::get<0>(Key), std::get<1>(Key), std::get<4>(Key)}; }
    std::map<TBox, std::string> FNumber;
    std::set<TBox> FPair;
    std::set<std::tuple<std::string, int, std::string>> FFamilies;
};

const TPrintedNumbers& SourceNumbers() {
    static const TPrintedNumbers numbers(SourceForms());
    return numbers;
}

std::string BoxPlace(const TPrintedNumbers& Printed, const TBoxKey& Key) {
    const std::string& n = Printed.Of(Key);
    return std::get<0>(Key) + " page " + std::to_string(std::get<1>(Key)) + " box " +
           std::to_string(std::get<4>(Key)) + (n.empty() ? " (no number)" : " (" + n + ")");
}

// Whether the box carries a number the field names: its own ("16.5"), any
// of the question a hint names whole ("Q16", that is "16.*"), or, for a
// field that shows as ticks (a flag or a choice), the Yes/No pair of its
// question, which its answer turns. The pair stands for nothing else: an
// amount or a text never shows in it, so an amount box printed "16.0" is a
// wrong number.
bool Names(const QStringList& Numbers, const TPrintedNumbers& Printed, const TBoxKey& Key, bool Choice) {
    const std::string& printed = Printed.Of(Key);
    if (printed.empty()) return false;
    const bool pair = Choice && Printed.AnswersQuestion(Key);
    for (const QString& n : Numbers)
        if (n.toStdString() == printed ||
            ((n.endsWith(".*") || pair) && Family(n.toStdString()) == Family(printed)))
            return true;
    return false;
}

// The amount a money or count box shows ("£(1,234.00)" is -1234), or
// nullopt for any other text.
std::optional<double> ShownAmount(const std::string& Text) {
    std::string digits;
    bool negative = false;
    for (char c : Text) {
        if (c == '(' || c == '-') negative = true;
        else if ((c >= '0' && c <= '9') || c == '.') digits += c;
        else if (c != ',' && c != ')' && c != '\xA3' && c != ' ') return std::nullopt;
    }
    double v = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return negative ? -v : v;
}

// What the returns showed of a figure of number N (or of one of several).
// A box on a page printing numbers of N's family is the figure's box there
// and must carry N; a figure shown only on pages of other families (a
// derived figure on another form, or a form printing no numbers) is told
// apart. A figure shown alone among others tells its box for sure; one
// shown on its own can tie with a total holding only it, so such a
// showing counts against the number only if no return shows it in a box of
// the number.
struct TEvidence {
    int Family = 0;          // showings on pages of the family
    int Right = 0;           // of them, with a box of the number
    std::string Wrong;       // the first sure showing without a box of the number
    std::string Unsure;      // the first showing on its own without one
    std::string Elsewhere;   // the first showing on other pages only
};

void Weigh(TEvidence& E, const TPrintedNumbers& Printed, const std::vector<TBoxKey>& Boxes, const QStringList& Numbers,
           bool Sure, bool Choice, const std::string& Context) {
    std::string where, elsewhere;
    bool family = false;
    for (const TBoxKey& k : Boxes) {
        // A box without a number (a header, a row of a table) is none of
        // the family's.
        bool of = false;
        for (const QString& n : Numbers)
            of = of || (!Printed.Of(k).empty() && Printed.PrintsFamily(k, Family(n.toStdString())));
        if (!of) {
            elsewhere += (elsewhere.empty() ? "" : ", ") + BoxPlace(Printed, k);
            continue;
        }
        family = true;
        if (Names(Numbers, Printed, k, Choice)) {
            ++E.Family;
            ++E.Right;
            return;
        }
        where += (where.empty() ? "" : ", ") + BoxPlace(Printed, k);
    }
    if (family) {
        ++E.Family;
        std::string& first = Sure ? E.Wrong : E.Unsure;
        if (first.empty()) first = "shows in " + where + " (" + Context + ")";
    } else if (!elsewhere.empty() && E.Elsewhere.empty()) {
        E.Elsewhere =
            "shows only in " + elsewhere + ", on pages printing no number of its question (" + Context + ")";
    }
}

std::vector<std::string> Failures(const std::string& What, const TEvidence& E) {
    std::vector<std::string> out;
    if (!E.Wrong.empty()) out.push_back(What + " " + E.Wrong);
    if (!E.Right && !E.Unsure.empty()) out.push_back(What + " " + E.Unsure);
    if (!E.Family && !E.Elsewhere.empty()) out.push_back(What + " " + E.Elsewhere);
    return out;
}

void Report(const std::string& What, const TEvidence& E) {
    for (const std::string& f : Failures(What, E)) ADD_FAILURE() << f;
}

// ------------------------------------------------------- the screens

// A screen field (a table row or a grid column) with the box it names.
struct TNumberedField {
    int Screen;
    std::string Name;        // "screen 7600 ovcnOpIncome"
    std::string Question;    // as the hint gives it: "Q5.20"
    QStringList Numbers;
    TControlKind Kind;
    std::span<const TOption> Options;
    std::span<const char* const> Items;
    // The field in a document (nullopt when the block is absent).
    std::function<std::optional<TValueRef>(TTaxDocument&)> In;
};

TControlKind ColumnControlKind(TColumnKind Kind) {
    switch (Kind) {
    case TColumnKind::Tick: return TControlKind::Check;
    case TColumnKind::Date: return TControlKind::Date;
    case TColumnKind::Text: return TControlKind::Edit;
    default: return TControlKind::Numeric;
    }
}

// The first item of the grid's kind in its list.
void* FirstGridItem(const TItemGridConfig& Grid, TTaxDocument& D) {
    TListBase* list = Grid.List.Reach(D);
    if (!list) return nullptr;
    for (int i = 0; i < list->Count(); ++i)
        if (TBlock* item = Grid.List.At(*list, i); Grid.Matches(*item)) return Grid.List.RootOf(item);
    return nullptr;
}

// Every field of the screens that names a box, grouped by screen table
// (a table's fields are looked at only where the table changes the pages).
std::vector<std::vector<TNumberedField>> NumberedFields() {
    std::vector<std::vector<TNumberedField>> tables;
    auto grid = [&](int Id, const TItemGridConfig& Grid) {
        std::vector<TNumberedField> fields;
        for (const TItemColumn& c : Grid.Columns) {
            if (Numbers(c.Question).isEmpty()) continue;
            const TFieldAccess access = c.Field;
            const TItemGridConfig* config = &Grid;
            fields.push_back({Id, "screen " + std::to_string(Id) + " column " + c.Heading, c.Question,
                              Numbers(c.Question), ColumnControlKind(c.Kind), {}, {},
                              [config, access](TTaxDocument& D) -> std::optional<TValueRef> {
                                  void* item = FirstGridItem(*config, D);
                                  if (!item) return std::nullopt;
                                  return access.Get(item);
                              }});
        }
        if (!fields.empty()) tables.push_back(std::move(fields));
    };
    for (const TTableScreenInfo& s : TableScreens()) {
        std::vector<TNumberedField> fields;
        for (const TFieldRow& row : s.Table->Rows) {
            if (Numbers(row.Question).isEmpty()) continue;
            const TFieldTable* table = s.Table;
            const TFieldRow* r = &row;
            fields.push_back({s.Id, "screen " + std::to_string(s.Id) + " " + row.Control, row.Question,
                              Numbers(row.Question), row.Kind, row.Options, row.Items,
                              [table, r](TTaxDocument& D) { return table->FieldIn(D, *r); }});
        }
        if (!fields.empty()) tables.push_back(std::move(fields));
        if (s.Grid) grid(s.Id, *s.Grid);
        if (s.Grids)
            for (const TScreenGrid& g : *s.Grids) grid(s.Id, *g.Grid);
    }
    return tables;
}

TEST(QuestionNumbers, EveryMainReturnHintNamesABoxOfItsPage) {
    const std::set<std::string> sa100 = BoxNumbers("SA100");
    std::map<std::string, std::set<int>> missing;   // number -> screens
    for (const auto& table : NumberedFields())
        for (const TNumberedField& f : table) {
            if (f.Question[0] != 'Q') continue;
            for (QString n : f.Numbers) {
                if (n.endsWith(".*")) n.chop(2);
                // The main return's questions are 10 and above; lower ones
                // are the supplementary pages'.
                bool whole = false;
                const int question = n.section('.', 0, 0).toInt(&whole);
                if (!whole || question < 10) continue;
                if (!sa100.count(n.toStdString())) missing[n.toStdString()].insert(f.Screen);
            }
        }
    for (const auto& [number, screens] : missing)
        ADD_FAILURE() << "Q" << number << " (screen " << *screens.begin() << ") is on no SA100 page";
}

// A value put into a field, kept to be restored.
class TFieldProbe {
public:
    // Puts a value into the field that the returns do not hold, told apart
    // from the values Salt gives other fields. An amount shows in the boxes
    // that hold that amount alone (a note quoting it does not count); a
    // text in the boxes that hold it; a flag or a choice in the boxes it
    // changes.
    TFieldProbe(const TNumberedField& F, TValueRef Ref, int Salt) : ref_(Ref) {
        std::visit([&](auto* p) { old_ = *p; }, ref_);
        // Whole pounds: some boxes show an amount cut to pounds.
        if (auto* d = std::get_if<double*>(&ref_)) {
            amount_ = **d = 4321 + Salt;
        } else if (auto* n = std::get_if<int*>(&ref_)) {
            if (!Choice(F))
                amount_ = **n = 2917 + Salt;
            else if (F.Kind == TControlKind::RadioSet)
                for (const TOption& o : F.Options) {
                    if (o.Value == **n) continue;
                    **n = o.Value;
                    break;
                }
            else if (F.Kind == TControlKind::List)
                **n = (**n + 1) % std::max<int>(2, static_cast<int>(F.Items.size()));
            else
                **n = **n == 1 ? 0 : 1;
        } else if (auto* t = std::get_if<std::string*>(&ref_)) {
            text_ = F.Kind == TControlKind::Date ? std::to_string(10 + Salt % 18) + "/09/2001"
                                                 : "Zephyr " + std::to_string(83 + Salt);
            **t = text_;
        } else if (auto* l = std::get_if<TStringList*>(&ref_)) {
            text_ = "Zephyr " + std::to_string(83 + Salt);
            **l = {text_};
        }
    }
    ~TFieldProbe() {
        std::visit([&](auto* p) { *p = std::get<std::remove_pointer_t<decltype(p)>>(old_); }, ref_);
    }
    TFieldProbe(const TFieldProbe&) = delete;
    TFieldProbe& operator=(const TFieldProbe&) = delete;

    // A flag or a choice: it shows in what it changes, not as a value.
    static bool Choice(const TNumberedField& F) {
        return F.Kind == TControlKind::Check || F.Kind == TControlKind::Radio || F.Kind == TControlKind::RadioSet ||
               F.Kind == TControlKind::List;
    }

    // The boxes of After that show the value and did not before.
    std::vector<TBoxKey> Showing(const TShownBoxes& Before, const TShownBoxes& After) const {
        std::vector<TBoxKey> out;
        for (const auto& [key, text] : After) {
            const auto was = Before.find(key);
            if (was != Before.end() && was->second == text) continue;
            if (amount_) {
                const std::optional<double> a = ShownAmount(text);
                if (a && std::fabs(std::fabs(*a) - *amount_) < 0.005) out.push_back(key);
            } else if (!text_.empty()) {
                if (text.find(text_) != std::string::npos) out.push_back(key);
            } else {
                out.push_back(key);
            }
        }
        if (!amount_ && text_.empty())
            for (const auto& [key, text] : Before)
                if (!After.count(key)) out.push_back(key);
        return out;
    }

private:
    TValueRef ref_;
    std::variant<double, int, std::string, TStringList> old_;
    std::optional<double> amount_;
    std::string text_;
};

// The page tests' returns of each form, and an empty return: there a field
// that only adds to a total shows in the total's box alone.
std::map<std::string, std::vector<pagetest::TFixture>> ProbedReturns() {
    auto returns = pagetest::FormFixtures();
    for (auto& [form, fixtures] : returns) fixtures.push_back({"an empty return", [](docbuilder::TDocBuilder&) {}});
    return returns;
}

// What the returns show of the screens' fields (by field name), read against
// the numbers Printed gives the boxes, on the returns of the forms Form
// lets through.
std::map<std::string, TEvidence> ScreenEvidence(const TPrintedNumbers& Printed,
                                                const std::vector<std::vector<TNumberedField>>& Tables,
                                                const std::function<bool(const std::string&)>& Form) {
    std::map<std::string, TEvidence> evidence;   // by field
    for (const auto& [form, fixtures] : ProbedReturns()) {
        if (!Form(form)) continue;
        for (const pagetest::TFixture& fixture : fixtures) {
            docbuilder::TDocBuilder b;
            fixture.Fill(b);
            TTaxDocument& d = b.Doc();
            const TShownBoxes before = FilledBoxes(d, form);
            const std::string context = form + ", " + fixture.Name;
            for (const auto& table : Tables) {
                // A table that changes nothing here shows on other forms.
                {
                    std::vector<std::unique_ptr<TFieldProbe>> all;
                    int salt = 0;
                    for (const TNumberedField& f : table)
                        if (auto ref = f.In(d)) all.push_back(std::make_unique<TFieldProbe>(f, *ref, salt++));
                    if (all.empty() || FilledBoxes(d, form) == before) continue;
                }
                // Every amount and text of the table at once, each its own
                // value, twice with values spaced differently: a box holding
                // a field's value both times shows that field for sure (a
                // sum of the others may hit one value, not both).
                std::map<const TNumberedField*, std::vector<TBoxKey>> sure;
                for (int pass = 0; pass < 2; ++pass) {
                    std::vector<std::pair<const TNumberedField*, std::unique_ptr<TFieldProbe>>> all;
                    int k = 0;
                    for (const TNumberedField& f : table)
                        if (auto ref = f.In(d); ref && !TFieldProbe::Choice(f)) {
                            all.emplace_back(&f, std::make_unique<TFieldProbe>(f, *ref, pass ? 1000 + 3 * k * k : k));
                            ++k;
                        }
                    const TShownBoxes after = FilledBoxes(d, form);
                    for (const auto& [f, probe] : all) {
                        std::vector<TBoxKey> showing = probe->Showing(before, after);
                        if (pass) {
                            // A lambda may not name a structured binding under clang 14.
                            const std::vector<TBoxKey>& first = sure[f];
                            std::erase_if(showing, [&](const TBoxKey& Key) {
                                return std::find(first.begin(), first.end(), Key) == first.end();
                            });
                            Weigh(evidence[f->Name], Printed, showing, f->Numbers, true, false, context);
                        }
                        sure[f] = std::move(showing);
                    }
                }
                // Then each field on its own: flags and choices, and the
                // amounts and texts that show only in a total.
                for (const TNumberedField& f : table) {
                    const auto ref = f.In(d);
                    if (!ref) continue;
                    const TFieldProbe probe(f, *ref, 0);
                    const bool choice = TFieldProbe::Choice(f);
                    Weigh(evidence[f.Name], Printed, probe.Showing(before, FilledBoxes(d, form)), f.Numbers, choice,
                          choice, context);
                }
            }
        }
    }
    return evidence;
}

TEST(QuestionNumbers, EveryBoxShowingAScreenFieldPrintsItsQuestionNumber) {
    const auto tables = NumberedFields();
    ASSERT_FALSE(tables.empty());
    const std::map<std::string, TEvidence> evidence =
        ScreenEvidence(SourceNumbers(), tables, [](const std::string&) { return true; });
    for (const auto& table : tables)
        for (const TNumberedField& f : table) {
            const auto e = evidence.find(f.Name);
            Report(f.Name + ": " + f.Question, e == evidence.end() ? TEvidence{} : e->second);
        }
}

// Question 15's Yes box (15.0) and its venture capital trust box (15.3)
// numbered the other way round, in a copy of the sources: the subscriptions
// then show in a box printed "15.0", and a tick is printed "15.3". Only the
// pair's ticks stand for their question, and only for a field that shows as
// ticks, so the swap is a wrong number.
TEST(QuestionNumbers, AnAmountBoxNumberedAsTheQuestionsYesOrNoIsWrong) {
    std::map<std::string, formgen::TForm> forms = SourceForms();
    auto box = [&](int Index) -> formgen::TBox& {
        for (formgen::TPage& p : forms.at("SA100").Pages)
            for (formgen::TBox& b : p.Boxes)
                if (p.Number == 5 && b.Index == Index) return b;
        throw std::logic_error("no such box");
    };
    ASSERT_EQ(box(14).Number, "15.0");
    ASSERT_EQ(box(17).Number, "15.3");
    std::swap(box(14).Number, box(17).Number);
    const TPrintedNumbers swapped(forms);

    std::vector<std::vector<TNumberedField>> reliefs;
    for (const auto& table : NumberedFields())
        if (table.front().Screen == 8300) reliefs.push_back(table);
    ASSERT_EQ(reliefs.size(), 1u);
    auto failures = [&](const TPrintedNumbers& Printed) {
        const auto evidence = ScreenEvidence(Printed, reliefs, [](const std::string& Form) { return Form == "SA100"; });
        std::vector<std::string> out;
        for (const TNumberedField& f : reliefs.front())
            if (const auto e = evidence.find(f.Name); e != evidence.end())
                for (const std::string& failure : Failures(f.Name + ": " + f.Question, e->second)) out.push_back(failure);
        return out;
    };
    EXPECT_EQ(failures(SourceNumbers()), std::vector<std::string>{});
    const std::vector<std::string> found = failures(swapped);
    ASSERT_FALSE(found.empty());
    for (const std::string& f : found)
        EXPECT_NE(f.find("ovcnVentureCapitalTrust: Q15.3 shows in SA100 page 5 box 17 (15.0)"), std::string::npos) << f;
}

// ------------------------------------------------- the filing program

// The elements under Parent (at Path) that the IRmark counts, by box label.
void CountedElements(const TXMLObject& Parent, std::string& Path,
                     std::map<std::string, std::vector<const TXMLObject*>>& Out) {
    for (const TXMLObject* c : Parent.Children) {
        const size_t length = Path.size();
        Path += "<" + c->Name + ">";
        std::int64_t weight = 0;
        std::string box;
        if (fbi::FindBox(c->Name, Path, weight, box)) Out[box].push_back(c);
        CountedElements(*c, Path, Out);
        Path.resize(length);
    }
}

TEST(QuestionNumbers, EveryFigureOfTheFilingBoxTablePrintsInABoxOfItsLabel) {
    fbi::body::SetTell([](const std::string&, bool) {});
    std::map<std::string, TEvidence> evidence;   // by box
    for (const auto& [form, fixtures] : pagetest::FormFixtures())
        for (const pagetest::TFixture& fixture : fixtures) {
            docbuilder::TDocBuilder b;
            fixture.Fill(b);
            TTaxDocument& d = b.Doc();
            TShownBoxes shown;
            for (const std::string& f : ReturnPageForms()) shown.merge(FilledBoxes(d, f));
            pagetest::BindPages(d);
            TStringList scratch;
            fbi::body::TCtx ctx{d, pagetest::TestEngine(), scratch};
            TXMLObject sa100("SA100");
            fbi::body::BuildSA100(sa100, ctx);
            std::map<std::string, std::vector<const TXMLObject*>> counted;
            std::string path = fbi::kSA100Path;
            CountedElements(sa100, path, counted);
            for (const fbi::TWantObject& row : fbi::BoxTable())
                for (const TXMLObject* e : counted[row.Box]) {
                    const std::optional<double> sent = ShownAmount(e->Value);
                    if (!sent || *sent == 0) continue;
                    std::vector<TBoxKey> showing;
                    for (const auto& [key, text] : shown) {
                        const std::optional<double> a = ShownAmount(text);
                        if (a && std::fabs(std::fabs(*a) - std::fabs(*sent)) < 0.005) showing.push_back(key);
                    }
                    // The return's own figure: in every return its box is among those showing it.
                    Weigh(evidence[row.Box], SourceNumbers(), showing, {QString::fromStdString(row.Box)}, true, false,
                          e->Value + " sent, " + form + ", " + fixture.Name);
                }
        }
    fbi::body::SetTell(nullptr);
    for (const fbi::TWantObject& row : fbi::BoxTable()) {
        const TEvidence& e = evidence[row.Box];
        Report("box " + row.Box + ":", e);
        EXPECT_TRUE(e.Family || !e.Elsewhere.empty())
            << "no return of the page tests shows the figure of box " << row.Box;
    }
}

}  // namespace
