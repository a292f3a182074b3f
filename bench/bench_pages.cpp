// Filling and drawing each SA100 page for a full return, as the page screen
// does when it shows a page: the engine's cached figures dropped, the page's
// boxes filled from the return and the engine, then the picture and the box
// texts drawn to an offscreen image at the page's real size (zoom 1).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <memory>
#include <string>

#include "controls/CpText.h"
#include "controls/Theme.h"
#include "engine/driver/Brenmor.h"
#include "model/DocumentLoad.h"
#include "pages/ReturnPages.h"
#include "pages/SA100.h"
#include "pages/formrec.h"
#include "rtl/IniFiles.h"
#include "screens/KesTaxFormWindow.h"

namespace {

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
    QSvgRenderer* picture = PagePicture(QString(BM_BIN_DIR "/IRFORMS/") + QString::fromStdString(page.MetafileName));
    TSA100Pages pages(*s.Document, s.Engine);
    QImage image(794, 1123, QImage::Format_RGB32);
    for (auto _ : state) {
        s.Engine.Reset();
        s.Engine.FindClass4Business();
        TPageValues values(page);
        pages.FillPage(number, values);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        DrawPage(p, picture, page, values.Texts());
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(FillAndDrawSA100Page)->DenseRange(1, 12)->Unit(benchmark::kMillisecond);

// A repaint of a page already shown: the screen keeps the picture rendered
// at its zoom and draws only the box texts over it.
void RepaintSA100Page(benchmark::State& state) {
    TSetup& s = Setup();
    const int number = static_cast<int>(state.range(0));
    const TFormPage& page = *FindPage(s.Layouts.FindForm("SA100")->Pages, number);
    QSvgRenderer* picture = PagePicture(QString(BM_BIN_DIR "/IRFORMS/") + QString::fromStdString(page.MetafileName));
    TSA100Pages pages(*s.Document, s.Engine);
    TPageValues values(page);
    pages.FillPage(number, values);
    QPixmap background(794, 1123);
    background.fill(Qt::white);
    {
        QPainter b(&background);
        picture->render(&b);
    }
    QImage image(794, 1123, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&image);
        p.setRenderHint(QPainter::TextAntialiasing);
        DrawPage(p, picture, page, values.Texts(), &background);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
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
    QSvgRenderer* picture = PagePicture(QString(BM_BIN_DIR "/IRFORMS/") + QString::fromStdString(page.MetafileName));
    QImage image(page.Landscape ? 1123 : 794, page.Landscape ? 794 : 1123, QImage::Format_RGB32);
    state.SetLabel(form + " page " + std::to_string(number));
    for (auto _ : state) {
        s.Engine.Reset();
        std::unique_ptr<TReturnPages> pages = CreateReturnPages(form, *s.Document, s.Engine);
        TPageValues values(page);
        pages->FillPage(number, values);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        DrawPage(p, picture, page, values.Texts());
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(FillAndDrawSupplementaryPage)
    ->ArgsProduct({{0, 2, 4}, {1, 2}})
    ->Args({1, 3})->Args({1, 4})->Args({1, 5})
    ->Args({3, 1})->Args({3, 2})->Args({3, 3})->Args({3, 4})->Args({3, 5})->Args({3, 6})->Args({3, 7})->Args({3, 8})
    ->Args({1, 1})->Args({1, 2})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    theme::InstallFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
