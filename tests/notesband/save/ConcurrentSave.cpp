// One capture saved by a process of its own, for the test of captures saved
// at the same moment under one title. Its editor (the in-process document
// model) shows "<p>capture N</p>" and one picture; the note is saved under
// the title given and the title it took is printed.
//
// Arguments: store root, folder, title, page address, picture address, N,
// and optionally "no-flag": save as on a file system without the no-replace
// rename, and "append": add the capture to the note of that title, read
// first as the capture dialog reads the last note. Exits 0 when the note
// was saved, 1 when not, 2 on bad arguments.
#include "notesband/browser/HtmlDocument.h"
#include "notesband/save/NoteHtml.h"
#include "notesband/save/NoteSaver.h"
#include "notesband/store/FileAccess.h"
#include "notesband/store/NoteStore.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    using namespace jotband;
    QCoreApplication app(argc, argv);
    if (argc < 7) return 2;
    bool append = false;
    for (int i = 7; i < argc; ++i) {
        if (std::strcmp(argv[i], "no-flag") == 0) SetMoveNoReplaceFlagError(EOPNOTSUPP);
        if (std::strcmp(argv[i], "append") == 0) append = true;
    }
    auto arg = [&](int i) { return QString::fromLocal8Bit(argv[i]); };
    TNoteSaveFields f;
    f.FolderToStore = arg(1);
    f.Folder = arg(2);
    f.TitleText = arg(3);
    f.AddressText = arg(4);
    f.AddToLastNote = append;
    const QString capture = QStringLiteral("<p>capture %1</p><img src=\"%2\" alt=\"p\">").arg(arg(6), arg(5));
    QString html = capture;
    if (append) {
        // The last note as the dialog shows it: its body, then the capture.
        const auto path = NotePath(f.FolderToStore, f.Folder, f.TitleText);
        FileStamp stamp;
        const std::optional<QByteArray> read = path ? ReadWholeNote(*path, nullptr, &stamp) : std::nullopt;
        if (!read) return 2;
        f.LastNoteHTML = NoteBody(QString::fromUtf8(*read)) + QStringLiteral("<BR>");
        f.OpenedStamp = stamp;
        html = f.LastNoteHTML + kCaptureMarker + capture;
    }
    HtmlBrowser editor;
    editor.SetHtml(html, arg(4));
    // The last note as the editor gives it back, as the dialog keeps it.
    if (append && editor.Document()) f.LastNoteShown = editor.Document()->BodyHtml().section(kCaptureMarker, 0, 0);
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
