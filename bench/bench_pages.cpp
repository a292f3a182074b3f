// Filling and drawing each SA100 page for a full return, as the page screen
// does when it shows a page: the engine's cached figures dropped, the page's
// boxes filled from the return and the engine, then the picture and the box
// texts drawn to an offscreen image at the page's real size (zoom 1).
// Each benchmark has its floor: the same page pictures, blank (every box
// empty), drawn the same way onto the same image. Each iteration is one
// round that runs the benchmark's body and its floor in turn, the order
// swapped from one round to the next, each timed in processor time; the
// counter "over_floor" is the median of the rounds' body time over floor
// time: what filling and the box texts add. "body_ms" and "floor_ms" are
// the medians of their times.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <algorithm>
#include <ctime>
#include <map>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QTextDocument>

#include "controls/CpText.h"
#include "controls/HtmlView.h"
#include "controls/Theme.h"
#include "engine/driver/Brenmor.h"
#include "model/DocumentLoad.h"
#include "model/TaxDoc.h"
#include "pages/ReturnPages.h"
#include "pages/SA100.h"
#include "pages/PageValues.h"
#include "pages/formrec.h"
#include "rtl/IniFiles.h"
#include "screens/pages/KesTaxFormWindow.h"

namespace {

// The process's processor time in seconds: the machine these run on is
// shared, and processor time is what a busy machine disturbs least.
double ProcessorSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    const size_t mid = v.size() / 2;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(mid), v.end());
    return v[mid];
}

// The benchmark's loop, a round an iteration: Body and Floor in turn (see
// the top of the file).
void RunOverFloor(benchmark::State& state, const std::function<void()>& Body, const std::function<void()>& Floor) {
    std::vector<double> bodies, floors, ratios;
    bool bodyFirst = true;
    for (auto _ : state) {
        double body = 0, blank = 0;
        for (int step = 0; step < 2; ++step) {
            const bool isBody = (step == 0) == bodyFirst;
            const double start = ProcessorSeconds();
            (isBody ? Body : Floor)();
            (isBody ? body : blank) = ProcessorSeconds() - start;
        }
        bodyFirst = !bodyFirst;
        bodies.push_back(body);
        floors.push_back(blank);
        ratios.push_back(body / blank);
    }
    state.counters["body_ms"] = Median(bodies) * 1e3;
    state.counters["floor_ms"] = Median(floors) * 1e3;
    state.counters["over_floor"] = Median(ratios);
}

// Draws a page onto Image as the page screen does; the benchmarks draw
// their filled pages and their floors' blank ones through it.
void DrawOnto(QImage& Image, const TPagePicture* Picture, const TFormPage& Page, const std::vector<std::string>& Texts,
              bool Antialiased, const QPixmap* Background = nullptr) {
    QPainter p(&Image);
    if (Antialiased) p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    DrawPage(p, Picture, Page, Texts, Background);
    p.end();
    benchmark::DoNotOptimize(Image.constBits());
}

// The texts of a page with every box empty.
const std::vector<std::string>& BlankTexts(const TFormPage& Page) {
    static std::map<const TFormPage*, std::vector<std::string>> blanks;
    auto it = blanks.find(&Page);
    if (it == blanks.end()) {
        TPageValues blank(Page);
        blank.Clear();
        it = blanks.emplace(&Page, blank.Texts()).first;
    }
    return it->second;
}

struct TSetup {
    rtl::TIniFile Ini{std::string(BM_DATA_DIR) + "/BM2002.INI", false};
    engine::TBrenmor Engine{Ini};
    TFormIRFormList Layouts;
    std::unique_ptr<TTaxDocument> Document;
    TSetup() {
        LoadFormLayouts(BM_BIN_DIR "/irforms.frm", Layouts);
        TLoadResult r = LoadTaxDocumentFile(std::string(BM_FIXTURES) + "/model/documents/personal-v8-with-items.tax");
        if (!r.Ok()) throw std::runtime_error(r.Message);
        Document = std::move(r.Document);
        Engine.Bind(Document.get(), nullptr);
    }
};

TSetup& Setup() {
    static TSetup s;
    return s;
}

void FillAndDrawSA100Page(benchmark::State& state) {
    TSetup& s = Setup();
    const int number = static_cast<int>(state.range(0));
    const TFormPage& page = *FindPage(s.Layouts.FindForm("SA100")->Pages, number);
    const TPagePicture* picture = PagePicture(QString(BM_BIN_DIR "/IRFORMS/") + QString::fromStdString(page.MetafileName));
    TSA100Pages pages(*s.Document, s.Engine);
    QImage image(794, 1123, QImage::Format_RGB32);
    RunOverFloor(
        state,
        [&] {
            s.Engine.Reset();
            s.Engine.FindClass4Business();
            TPageValues values(page);
            pages.FillPage(number, values);
            DrawOnto(image, picture, page, values.Texts(), true);
        },
        [&] { DrawOnto(image, picture, page, BlankTexts(page), true); });
}
BENCHMARK(FillAndDrawSA100Page)->DenseRange(1, 12)->Unit(benchmark::kMillisecond);

// A repaint of a page already shown: the screen keeps the picture rendered
// at its zoom and draws only the box texts over it.
void RepaintSA100Page(benchmark::State& state) {
    TSetup& s = Setup();
    const int number = static_cast<int>(state.range(0));
    const TFormPage& page = *FindPage(s.Layouts.FindForm("SA100")->Pages, number);
    const TPagePicture* picture = PagePicture(QString(BM_BIN_DIR "/IRFORMS/") + QString::fromStdString(page.MetafileName));
    TSA100Pages pages(*s.Document, s.Engine);
    TPageValues values(page);
    pages.FillPage(number, values);
    QPixmap background(794, 1123);
    background.fill(Qt::white);
    {
        QPainter b(&background);
        picture->Render(b, picture->viewBoxF());
    }
    QImage image(794, 1123, QImage::Format_RGB32);
    RunOverFloor(
        state,
        [&] { DrawOnto(image, picture, page, values.Texts(), false, &background); },
        [&] { DrawOnto(image, picture, page, BlankTexts(page), false, &background); });
}
BENCHMARK(RepaintSA100Page)->DenseRange(1, 12)->Unit(benchmark::kMillisecond);

// Filling and drawing each page of the land and property, foreign, trusts,
// capital gains and non-residence forms: the form's page class is made
// afresh (the capital gains pages build their working lists from the
// engine's), the engine reset, the page filled and drawn.
const char* const kSupplementaryForms[] = {"SA105", "SA106", "SA107", "SA108", "SA109"};

// A return whose foreign and capital gains lists fill several copies of
// their pages (written by tools/make_long_lists_tax).
struct TLongLists : TSetup {
    TLongLists() {
        TLoadResult r = LoadTaxDocumentFile(std::string(BM_FIXTURES) + "/pages/long-lists.tax");
        if (!r.Ok()) throw std::runtime_error(r.Message);
        Document = std::move(r.Document);
        Engine.Bind(Document.get(), nullptr);
    }
};

void FillAndDrawSupplementaryPage(benchmark::State& state) {
    static TLongLists s;
    const std::string form = kSupplementaryForms[state.range(0)];
    const int number = static_cast<int>(state.range(1));
    const TFormPage& page = *FindPage(s.Layouts.FindForm(form)->Pages, number);
    const TPagePicture* picture = PagePicture(QString(BM_BIN_DIR "/IRFORMS/") + QString::fromStdString(page.MetafileName));
    QImage image(page.Landscape ? 1123 : 794, page.Landscape ? 794 : 1123, QImage::Format_RGB32);
    state.SetLabel(form + " page " + std::to_string(number));
    RunOverFloor(
        state,
        [&] {
            s.Engine.Reset();
            std::unique_ptr<TReturnPages> pages = CreateReturnPages(form, *s.Document, s.Engine);
            TPageValues values(page);
            pages->FillPage(number, values);
            DrawOnto(image, picture, page, values.Texts(), true);
        },
        [&] { DrawOnto(image, picture, page, BlankTexts(page), true); });
}
BENCHMARK(FillAndDrawSupplementaryPage)
    ->ArgsProduct({{0, 2, 4}, {1, 2}})
    ->Args({1, 3})->Args({1, 4})->Args({1, 5})
    ->Args({3, 1})->Args({3, 2})->Args({3, 3})->Args({3, 4})->Args({3, 5})->Args({3, 6})->Args({3, 7})->Args({3, 8})
    ->Args({1, 1})->Args({1, 2})
    ->Unit(benchmark::kMillisecond);

// The partnership return and the forms beside the personal return: every
// sheet printing the whole form makes, filled and drawn, for a partnership
// of two trades and three partners with income of every kind (the
// personal forms from the personal return above).
std::unique_ptr<TTaxDocument> PartnershipDocument() {
    auto d = std::make_unique<TTaxDocument>();
    TPartnership& p = d->Partnership;
    p.PartnershipName = "Miller & Webb";
    p.Address = {"The Old Mill", "Little Brampton"};
    for (int t = 0; t < 2; ++t) {
        TTrade& x = t == 0 ? *p.TradeList[0] : *p.TradeList.AddNew();
        x.TradeDescription = t == 0 ? "Joinery" : "Kitchen fitting";
        x.Turnover = 80000;
        x.CostOfSales = 30000;
        x.EmployeeCosts = 9000;
        x.PlantMachineryEtc = 5000;
    }
    for (int k = 0; k < 3; ++k) {
        TPartner& q = k == 0 ? *p.PartnershipPartnerList[0] : *p.PartnershipPartnerList.AddNew();
        q.PartnerName = "Partner " + std::to_string(k + 1);
        q.PartnersPCShareOfIncome = 100.0 / 3;
        for (int t = 0; t < 2; ++t) {
            TStatementItem& s = t == 0 && q.PartnershipStatementItemList.Count() == 1
                                    ? *q.PartnershipStatementItemList[0]
                                    : *q.PartnershipStatementItemList.AddNew();
            s.ShareOfProfit = 10000;
        }
    }
    p.PartnershipProperty.FHIncome = 6000;
    p.PartnershipProperty.OPIncome = 9000;
    for (int i = 0; i < 5; ++i) {
        TPForeignIncomeNoTax& s = i == 0 ? *p.Foreign.NoUKTaxInterestList[0] : *p.Foreign.NoUKTaxInterestList.AddNew();
        s.Country = "France";
        s.AmountBeforeTax = 100;
    }
    for (int i = 0; i < 2; ++i) {
        TPForeignProperty& f =
            i == 0 ? *p.Foreign.PartnershipForeignPropertyList[0] : *p.Foreign.PartnershipForeignPropertyList.AddNew();
        f.PropertyName = "Property " + std::to_string(i + 1);
        f.TotalRentsEtAlia = 5000;
    }
    for (int i = 0; i < 8; ++i) {
        TPCGTAsset& a = i == 0 ? *p.PartnershipCGTAssetList[0] : *p.PartnershipCGTAssetList.AddNew();
        a.Description = "Asset";
        a.DisposalProceeds = 1000;
    }
    p.PartnershipSavings.PartnershipInterest.BankAndBuildingSocietyGrossTotal = 750;
    return d;
}

const char* const kOtherForms[] = {"SA800", "SA800TP", "SA800PS", "SA801", "SA802",
                                   "SA803", "SA804",   "R40",     "R40CG", "SA303"};

void FillAndDrawOtherForm(benchmark::State& state) {
    TSetup& s = Setup();
    static std::unique_ptr<TTaxDocument> partnership = PartnershipDocument();
    const std::string form = kOtherForms[state.range(0)];
    TTaxDocument& doc = form.rfind("SA8", 0) == 0 ? *partnership : *s.Document;
    s.Engine.Bind(&doc, nullptr);
    std::unique_ptr<TReturnPages> pages = CreateReturnPages(form, doc, s.Engine);
    const TFormIRForm& layout = *s.Layouts.FindForm(form);
    QImage image(794, 1123, QImage::Format_RGB32);
    int sheets = 0;
    const auto pictureOf = [](const TFormPage& Page) {
        return PagePicture(QString(BM_BIN_DIR "/IRFORMS/") + QString::fromStdString(Page.MetafileName));
    };
    RunOverFloor(
        state,
        [&] {
            s.Engine.Reset();
            for (const TSheet& sheet : pages->AllSheets()) {
                const TFormPage& page = *FindPage(layout.Pages, sheet.Page);
                TPageValues values(page);
                pages->SelectSheet(sheet);
                pages->FillPage(sheet.Page, values);
                DrawOnto(image, pictureOf(page), page, values.Texts(), true);
                ++sheets;
            }
        },
        [&] {
            for (const TSheet& sheet : pages->AllSheets()) {
                const TFormPage& page = *FindPage(layout.Pages, sheet.Page);
                DrawOnto(image, pictureOf(page), page, BlankTexts(page), true);
            }
        });
    s.Engine.Bind(s.Document.get(), nullptr);
    state.SetLabel(form);
    state.counters["sheets"] = benchmark::Counter(sheets, benchmark::Counter::kAvgIterations);
}
BENCHMARK(FillAndDrawOtherForm)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

}  // namespace

// Cutting a printout into pages with every heading kept on the page of
// what it heads, against cutting it into pages alone (the floor): a
// document of Sections headings, each heading a table of four rows, some
// at a page's foot. "over_floor" staying level as the document grows shows
// the keeping costs in proportion to it.
void KeepHeadingsWhilePaging(benchmark::State& state) {
    QString html;
    for (int s = 0; s < state.range(0); ++s) {
        for (int f = 0; f < 3 + s % 7; ++f) html += "<p>Line " + QString::number(f) + "</p>";
        html += "<h3>Capital gains liability: Gains " + QString::number(s) + "</h3><table border=\"1\">";
        for (int r = 0; r < 4; ++r) html += "<tr><td>Asset</td><td>" + QString::number(r) + "</td></tr>";
        html += "</table>";
    }
    QTextDocument source;
    source.setHtml(html);
    auto paged = [&](bool Keep) {
        std::unique_ptr<QTextDocument> doc(source.clone());
        doc->setPageSize(QSizeF(600, 700));
        if (Keep) KeepHeadingsWithWhatTheyHead(*doc);
        benchmark::DoNotOptimize(doc->pageCount());
    };
    RunOverFloor(state, [&] { paged(true); }, [&] { paged(false); });
}
BENCHMARK(KeepHeadingsWhilePaging)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    theme::InstallFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
