// render_pages <return.tax> <FORM> <output folder> [zoom]: draws every sheet
// that printing the whole form makes for the return, headless, as PNG files
// "<FORM>-<n>.png" (with "-copy<c>" for a form printed more than once and
// "-item<i>" for a sheet of one item of the form's list), from
// the layouts, pictures and rate table installed beside the program. The
// zoom is picture units to pixels (default 1.5625: 150 pixels per inch).
#include <QApplication>
#include <QDir>
#include <QImage>
#include <cstdio>

#include "controls/CpText.h"
#include "controls/Theme.h"
#include "engine/driver/Brenmor.h"
#include "model/BM2001Cons.h"
#include "model/DocumentLoad.h"
#include "pages/ReturnPages.h"
#include "pages/formrec.h"
#include "rtl/IniFiles.h"
#include "screens/pages/KesTaxFormWindow.h"
#include "shell/Startup.h"

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr, "usage: render_pages <return.tax> <FORM> <output folder> [zoom]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    theme::InstallFontSubstitutes();
    ForceSessionSettings();
    AppFolder = FromQ(QDir(QApplication::applicationDirPath()).absolutePath() + "/");
    const QString out = QString::fromLocal8Bit(argv[3]);
    const double zoom = argc == 5 ? QString(argv[4]).toDouble() : 150.0 / 96.0;
    try {
        TFormIRFormList layouts;
        LoadFormLayouts(AppFolder + "irforms.frm", layouts);
        const TFormIRForm* layout = layouts.FindForm(argv[2]);
        if (!layout) {
            std::fprintf(stderr, "render_pages: the layout file has no form %s\n", argv[2]);
            return 1;
        }
        TLoadResult loaded = LoadTaxDocumentFile(argv[1]);
        if (!loaded.Ok()) {
            std::fprintf(stderr, "render_pages: %s (line %d)\n", loaded.Message.c_str(), loaded.Line);
            return 1;
        }
        AppIniFile = std::make_unique<rtl::TIniFile>(AppFolder + "BM2002.INI", false);
        engine::TBrenmor& engine = engine::CreateEngine();
        engine.Bind(loaded.Document.get(), nullptr);
        engine.Reset();
        engine.FindClass4Business();
        std::unique_ptr<TReturnPages> form = CreateReturnPages(argv[2], *loaded.Document, engine);
        if (!form) {
            std::fprintf(stderr, "render_pages: no page class fills form %s\n", argv[2]);
            return 1;
        }
        QDir().mkpath(out);
        int written = 0;
        for (const TSheet& sheet : form->AllSheets()) {
            const QImage image = RenderSheet(*form, sheet, *layout, ToQ(AppFolder) + "IRFORMS/", zoom);
            if (image.isNull()) continue;
            QString name = QString("%1-%2").arg(ToQ(form->FormName)).arg(sheet.Page);
            if (sheet.Copy > 0) name += QString("-copy%1").arg(sheet.Copy);
            // Forms that print per item may title every copy alike.
            if (sheet.Item >= 0) name += QString("-item%1").arg(sheet.Item + 1);
            const QString file = QDir(out).filePath(name + ".png");
            if (!image.save(file, "PNG")) {
                std::fprintf(stderr, "render_pages: cannot write %s\n", qPrintable(file));
                return 1;
            }
            std::printf("%s\n", qPrintable(file));
            ++written;
        }
        engine::FreeEngine();
        return written > 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "render_pages: %s\n", e.what());
        return 1;
    }
}
