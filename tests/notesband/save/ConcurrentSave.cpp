// One capture saved by a process of its own, for the test of captures saved
// at the same moment under one title. Its editor (the in-process document
// model) shows "<p>capture N</p>" and one picture; the note is saved under
// the title given and the title it took is printed.
//
// Arguments: store root, folder, title, page address, picture address, N,
// and optionally "no-flag": save as on a file system without the no-replace
// rename. Exits 0 when the note was saved, 1 when not, 2 on bad arguments.
#include "notesband/browser/HtmlDocument.h"
#include "notesband/save/NoteSaver.h"
#include "notesband/store/FileAccess.h"

#include <QApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    using namespace jotband;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 7) return 2;
    if (argc > 7 && std::strcmp(argv[7], "no-flag") == 0) SetMoveNoReplaceFlagError(EOPNOTSUPP);
    auto arg = [&](int i) { return QString::fromLocal8Bit(argv[i]); };
    HtmlBrowser editor;
    editor.SetHtml(QStringLiteral("<p>capture %1</p><img src=\"%2\" alt=\"p\">").arg(arg(6), arg(5)), arg(4));
    TNoteSaveFields f;
    f.FolderToStore = arg(1);
    f.Folder = arg(2);
    f.TitleText = arg(3);
    f.AddressText = arg(4);
    f.AddToLastNote = false;
    TNoteSaveHooks hooks;
    // Nothing modal in a process nobody sees: every message goes to the error stream.
    hooks.showError = [](const QString& text, const QString&) { std::fprintf(stderr, "%s\n", qPrintable(text)); };
    hooks.showPicturesNotKept = [](const QStringList& lines) {
        std::fprintf(stderr, "not kept: %s\n", qPrintable(lines.join(u'\n')));
    };
    const bool saved = SaveNote(&editor, f, hooks);
    std::printf("%s\n", qPrintable(f.Title));
    return saved ? 0 : 1;
}
