// Opening a return and showing the first page of its tax summary, as the
// user does: the main window shown at 1280 x 900 (offscreen), the return
// opened (its window shows the first section page), the events run until
// the window has settled, then the tax summary shown and settled. The
// return is the largest personal fixture whose review passes (the summary
// stays shut otherwise). Counters: how many times the section page and the
// summary's page were laid out (each should be once).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "controls/HtmlView.h"
#include "controls/Theme.h"
#include "engine/driver/Brenmor.h"
#include "model/BM2001Cons.h"
#include "rtl/IniFiles.h"
#include "screens/framework/EntryForm.h"
#include "screens/framework/ScreenTable.h"
#include "screens/review/ReviewMessagePages.h"
#include "screens/review/TaxSummary.h"
#include "shell/MainWindow.h"
#include "shell/childwin.h"

namespace {

void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

void OpenReturnAndShowSummary(benchmark::State& state) {
    QTemporaryDir folder;
    const QString file = folder.filePath("Return 2002.tax");
    QFile::copy(BM_FIXTURES "/model/documents/personal-v8-with-items.tax", file);
    TfMessagePage::SetCacheFolder(folder.filePath("cache"));
    TMainForm::TOptions options;
    options.RecentFilesStore = folder.filePath("recent.ini");
    TMainForm main(options);
    MainForm = &main;
    main.setGeometry(0, 0, 1280, 900);
    main.show();
    Settle();
    const int summary = ScreenIndexOfId(9900);
    int sectionLayouts = 0, summaryLayouts = 0, printViewLayouts = 0, shown = 0;
    for (auto _ : state) {
        main.OpenDocument(file);
        Settle();
        TMDIChild* child = main.ActiveChild();
        if (!child) {
            state.SkipWithError("the return did not open");
            break;
        }
        if (auto* view = child->CurrentScreen()->findChild<THtmlView*>("FrameViewer1"))
            sectionLayouts += view->Layouts();
        child->GoToScreen(summary);
        Settle();
        auto* page = qobject_cast<TfTaxSumm*>(child->CurrentScreen());
        if (!page) {
            state.SkipWithError("the tax summary did not open (the review failed)");
            break;
        }
        summaryLayouts += page->FrameViewer1->Layouts();
        printViewLayouts += page->FrameViewer2->Layouts();
        ++shown;
        state.PauseTiming();
        main.FileClose();
        Settle();
        state.ResumeTiming();
    }
    const auto per = [&](int n) { return benchmark::Counter(shown ? double(n) / shown : 0); };
    state.counters["section_layouts"] = per(sectionLayouts);
    state.counters["summary_layouts"] = per(summaryLayouts);
    state.counters["print_view_layouts"] = per(printViewLayouts);
    MainForm = nullptr;
    TfMessagePage::SetCacheFolder({});
}
BENCHMARK(OpenReturnAndShowSummary)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    theme::InstallFontSubstitutes();
    AppFolder = BM_BIN_DIR "/";
    AppIniFile = std::make_unique<rtl::TIniFile>(std::string(BM_BIN_DIR) + "/BM2002.INI", false);
    engine::CreateEngine();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    engine::FreeEngine();
    AppIniFile.reset();
    return 0;
}
