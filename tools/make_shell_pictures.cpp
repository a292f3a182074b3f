// Renders bm2002's windows and dialogs to PNG pictures for checking by eye,
// on the offscreen platform and the installed data beside the program:
//     QT_QPA_PLATFORM=offscreen make_shell_pictures <folder>
// about.png, filing.png (the notice shown when the filing program is not
// installed), navigator.png (a return with one section collapsed and one
// expanded), help-contents.png, help-missing.png, print-no-printer.png (the
// print dialog with no printer installed), and the other dialogs with a
// title panel: print-selection.png, print-progress.png, confirm-add.png,
// additional-information.png.
#include <QApplication>
#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QTreeWidgetItem>
#include <cstdio>

#include "model/BM2001Cons.h"
#include "screens/framework/DlgAddInfo.h"
#include "screens/framework/DlgConfirmAddItem.h"
#include "screens/framework/DlgWarning.h"
#include "screens/framework/ScreenTable.h"
#include "shell/About.h"
#include "shell/HelpWindow.h"
#include "shell/MainWindow.h"
#include "shell/Navigator.h"
#include "shell/Startup.h"
#include "shell/childwin.h"
#include "controls/CpText.h"
#include "controls/Dlgprsel.h"
#include "controls/dlg_printprogress.h"
#include "controls/PrintJob.h"
#include "controls/Theme.h"

namespace {

bool Save(QWidget& W, const QDir& Folder, const QString& Name) {
    W.show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    const bool ok = W.grab().save(Folder.filePath(Name), "PNG");
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", qPrintable(Folder.filePath(Name)));
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    QDir folder(QString::fromLocal8Bit(argv[1]));
    folder.mkpath(".");
    AppFolder = FromQ(QDir(QApplication::applicationDirPath()).absolutePath() + "/");
    theme::InstallFontSubstitutes();
    OpenConfiguration(AppFolder);   // the web addresses
    bool ok = true;

    {
        TAboutBox about;
        ok = Save(about, folder, "about.png") && ok;
    }
    {
        TDlgWarning filing;
        ok = Save(filing, folder, "filing.png") && ok;
    }
    {
        TMainForm main;
        main.resize(1000, 700);
        main.show();
        main.FileNew();
        TMDIChild* window = main.ActiveChild();
        TNavigatorTree& tree = *window->TreeView1;
        // Income open with employment open under it; personal details closed.
        tree.Node(ScreenIndexOfId(200))->setExpanded(false);
        tree.Node(ScreenIndexOfId(1100))->setExpanded(true);
        tree.Node(ScreenIndexOfId(1200))->setExpanded(true);
        window->GoToScreen(ScreenIndexOfId(1200));
        ok = Save(main, folder, "navigator.png") && ok;

        THelpWindow help;
        help.ShowTopic(0);
        ok = Save(help, folder, "help-contents.png") && ok;
        help.ShowTopic(3100);
        ok = Save(help, folder, "help-missing.png") && ok;
        help.ShowTopic(1);
        ok = Save(help, folder, "help-guide.png") && ok;
    }
    {
        // The other dialogs with a title panel of the shared builder.
        TDlgPrintSelection selection;
        selection.PrintCurrentForm = false;
        selection.PrintSA100 = true;
        selection.FormShow();
        ok = Save(selection, folder, "print-selection.png") && ok;
        TDlgPrintProgress progress;
        progress.Start("SA100 - Smith 2002.tax");
        progress.SetProgress(40);
        ok = Save(progress, folder, "print-progress.png") && ok;
        TdlgConfirmAddItem confirm;
        confirm.ItemName = "employment";
        confirm.KeyName = "employer's name";
        confirm.FormShow();
        ok = Save(confirm, folder, "confirm-add.png") && ok;
        TfDlgAddInfo info;
        ok = Save(info, folder, "additional-information.png") && ok;
    }
    {
        // What ChoosePrinter shows when no printer is installed.
        SetPrinterLister([] { return QStringList(); });
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName("Smith 2002.tax");
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QDir::home().filePath("Documents/Smith 2002.pdf"));
        QPrintDialog dialog(&printer);
        dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintToFile);
        ok = Save(dialog, folder, "print-no-printer.png") && ok;
    }
    return ok ? 0 : 1;
}
