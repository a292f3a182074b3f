#include "notesband/save/NoteSaver.h"

#include "notesband/browser/BrowserFacade.h"
#include "notesband/download/Downloads.h"
#include "notesband/runtime/ErrorLog.h"
#include "notesband/save/NoteHtml.h"
#include "notesband/store/FileAccess.h"
#include "notesband/store/InfoBlock.h"
#include "notesband/store/NoteStore.h"
#include "notesband/store/NoteText.h"
#include "notesband/store/OpenedFolder.h"
#include "notesband/store/PictureRefs.h"
#include "notesband/store/StoreJournal.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>

#include <fcntl.h>
#include <sys/stat.h>

namespace jotband {

namespace {

const QString kSaveError = QStringLiteral("Errors were occured while saving page");
// A picture's file name is cut to this many bytes before its extension,
// and its extension to the other: addresses can be longer than a file name
// may be, and the name still takes a "-N".
constexpr qsizetype kMaxPictureNameBytes = 120;
constexpr qsizetype kMaxExtensionBytes = 16;
// The most a file name may hold, in bytes.
constexpr qsizetype kMaxFileNameBytes = 255;
// How often a new note takes the next free name when other saves keep
// taking the one it chose, and a picture the next free name in its folder.
constexpr int kMaxNameAttempts = 100;

// An address as a message names it: a long one (a picture's "data:" text
// can run to megabytes) keeps its start and its end.
QString ShortAddress(const QString& address) { return ShortForMessage(address, 120); }

void Pump() { QCoreApplication::processEvents(); }
void Sleep(unsigned long ms) { QThread::msleep(ms); }

// The elements whose addresses a save rewrites: the document's links and pictures.
const QStringList kLinkElements{QStringLiteral("a"), QStringLiteral("area")};
const QStringList kPictureElements{QStringLiteral("img")};

// A picture of the note: its address as written and as resolved, and what
// the note is to refer to it by.
struct Picture {
    QString address;  // as the browser resolved it
    QString old;      // as written in the note
    enum class Kind {
        Address,    // not kept: the note refers to ref (empty: as written)
        AsWritten,  // the note's own picture, its address left as written
        Stored,     // a file already in the pictures folder of the title the pictures were gathered under
        Staged,     // fetched or copied by this save into its own staging folder
        // A picture of the opened note (OpenedPictures) that is nowhere now:
        // the note refers to the name kept for it in its own pictures
        // folder, where nothing stands, never to another note's picture.
        Missing,
    } kind = Kind::Address;
    QString ref;               // Address: the text written instead
    QString path;              // Stored: the file; Staged, Missing: its name in the staging folder
    QString name;              // Stored, Staged, Missing: its name in the note's pictures folder
    QString stem, extension;   // Staged: the name it is given, before any "-N"
    qsizetype index = -1;      // its place among the page's pictures
    // A picture of the opened note: its name in that note's pictures folder.
    QString opened;
};

// A file's name cut to at most maxBytes of UTF-8, never inside a character.
QString CutToBytes(const QString& text, qsizetype maxBytes) {
    qsizetype n = 0, bytes = 0;
    while (n < text.size()) {
        const qsizetype step = text[n].isHighSurrogate() && n + 1 < text.size() ? 2 : 1;
        const qsizetype size = QStringView(text).mid(n, step).toUtf8().size();
        if (bytes + size > maxBytes) break;
        bytes += size;
        n += step;
    }
    return text.left(n);
}

// A file's name parted at its last dot: its stem and its extension (empty
// without a dot).
std::pair<QString, QString> StemAndExtension(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    return {dot < 0 ? name : name.left(dot), dot < 0 ? QString() : name.mid(dot + 1)};
}

// The name a picture is stored under: the last part of its address's path,
// decoded ("%20" is a blank), made safe for a file name; its stem and its
// extension. A "#" stays: the note's reference to it is an address
// (PictureReference).
std::pair<QString, QString> PictureName(const QString& address) {
    QString path = ParseURL(address).Path;
    path = path.left(std::min(path.indexOf(u'?') < 0 ? path.size() : path.indexOf(u'?'),
                              path.indexOf(u'#') < 0 ? path.size() : path.indexOf(u'#')));
    path.replace(u'\\', u'/');
    const QString segment = QUrl::fromPercentEncoding(path.mid(path.lastIndexOf(u'/') + 1).toUtf8());
    const auto [whole, ext] = StemAndExtension(MakeValidFileName(segment));
    QString extension = CutToBytes(ext, kMaxExtensionBytes).trimmed();
    QString stem = CutToBytes(whole, kMaxPictureNameBytes).trimmed();
    if (stem.isEmpty()) stem = QStringLiteral("image");
    if (extension.isEmpty()) extension = QStringLiteral("img");
    return {stem, extension};
}

// Why a note cannot go into the store folder folder ("Travel\Italy"): the
// first of its names that a folder cannot have, as the folders dialog says
// it. Empty when it can.
QString FolderRefusal(const QString& folder) {
    for (const QString& name : QString(folder).replace(u'/', u'\\').split(u'\\')) {
        if (const QString problem = FolderNameProblem(name); !problem.isEmpty())
            return QStringLiteral("The folder cannot be named \"%1\": %2.").arg(name, problem);
    }
    return {};
}

// The capture marker while the body is worked on: no comment, so the
// comments' removal keeps it, and text nobody types.
const QString kCaptureToken = QStringLiteral("\u0001jotband-capture\u0001");

mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The store's refusal as a sentence of the save's message.
QString SaveRefusal(const QString& why) {
    QString text = RecordRefusal(why) + u'.';
    text[0] = text[0].toUpper();
    return text;
}

// Why no picture can go into the pictures folder dir: a link or a file
// stands where it goes.
QString TakenText(const QString& dir) {
    return QStringLiteral("the pictures folder \"%1\" is taken by a %2")
        .arg(QFileInfo(dir).fileName(), IsSymLink(dir) ? QStringLiteral("link") : QStringLiteral("file"));
}

// stem.extension, else stem-1.extension and so on: the first name nothing
// stands at in folder (ending in "/") and not in taken.
QString FreeName(const QString& folder, const QString& stem, const QString& extension, const QSet<QString>& taken) {
    const QString dotted = u'.' + extension;
    return FirstFreeName(
               stem, QStringLiteral("-"),
               [&](const QString& name) { return !taken.contains(name + dotted) && !Exists(folder + name + dotted); },
               QFile::encodeName(dotted).size()) +
           dotted;
}

// A save in progress. Every way out goes through Finish.
class Saver {
public:
    Saver(Browser* editor, TNoteSaveFields& f, const TNoteSaveHooks& hooks) : editor_(editor), f_(f), hooks_(hooks) {}

    bool Run();

private:
    bool StopRequested() const { return f_.Cancelled || (hooks_.cancelRequested && hooks_.cancelRequested()); }
    // The progress window's Cancel (or the dialog's own stop) ends the save.
    bool CancelledNow() {
        f_.Cancelled = (splash_ && splash_->Cancelled()) || StopRequested();
        if (f_.Cancelled) cancelled_ = true;
        return cancelled_;
    }
    // One step of the progress window; false when the save is to end.
    bool Check() {
        if (splash_) splash_->StepIt();
        Pump();
        Sleep(5);
        Sleep(3);
        return !CancelledNow();
    }
    void WaitWhileBusy() {
        if (!editor_) return;
        QElapsedTimer t;
        t.start();
        while (editor_->Busy()) {
            Sleep(3);
            Pump();
            if (StopRequested() || t.elapsed() > 2000) break;
        }
    }
    void Status(const QString& text, bool shown) {
        if (hooks_.setStatus) hooks_.setStatus(text, shown);
    }

    std::optional<QString> InStore(const QString& relative) const { return StorePath(f_.FolderToStore, relative); }
    QString NoteRelative(const QString& name) const { return f_.Folder + u'\\' + name; }
    bool Placeable(const QString& title) const;
    bool ChooseTitle();
    bool TakeBody();
    // The capture marker of a body added to the last note becomes a token
    // the work on the body keeps; the part before it is kept as given.
    void MarkCapture();
    void GatherPairs(bool images);
    bool ReplaceLinks();
    void SaveImages();
    bool SaveImage(qsizetype index, const QString& address, const QString& old);
    // A picture just staged that is stored already in the note's pictures
    // folder, under its name or a numbered one of it ("logo-1.png"), byte
    // for byte: the stored one is used.
    void UseStoredIfSame(Picture& p) const;
    // The file an address names when it is one of the note's own pictures
    // (in its pictures folder), however the address is written or escaped,
    // and whether the reference as written leads a browser to it.
    struct Own {
        QString file;
        bool leads = false;
    };
    std::optional<Own> OwnPicture(const QString& address, const QString& old) const;
    // A picture of the stored note an edit kept as a new note was opened
    // from (OpenedPictures), named name in its pictures folder, given into
    // the staging folder (once for each name) from the first of
    // PictureSources that has it: Staged, or Missing (told with why).
    Picture KeepOpened(const QString& name);
    // Every reference to the opened note's pictures folder that the one
    // reader finds in the note and its look, and every file the style
    // sheets among them name, kept (KeepOpened) and named when it is not;
    // then what was kept flushed to disk at once. False (Why set) when it
    // cannot be.
    bool KeepOpenedPictures();
    // The opened note's style sheets kept, in the staging folder, written
    // anew where the files they name have other names in the pictures
    // folder they go into (PlanNames); false with why when one cannot be.
    bool RewriteOpenedSheets(QString* why);
    // text with every reference to the opened note's pictures folder
    // leading to the picture kept for it in title's own pictures folder.
    QString WithOpenedRefs(const QString& text, const QString& title) const;
    // Whether another note has taken the title the pictures are gathered
    // under: its pictures folder is that note's, not this one's.
    bool TakenByAnother() const;
    bool MayCopy(const QString& local) const;
    // The folder of a file of the store, as a path from its root (as the
    // options name it, or as it is with its links resolved); nothing for a
    // file that is reached another way.
    std::optional<QString> StoreFolderOf(const QString& file) const;
    // This save's operation in the store's journal and its staging folder
    // for the pictures it fetches and copies (held open: stagingFolder_).
    bool MakeStaging(QString* why);
    void RemoveStaging();
    // Pictures found in another title's folder, copied into the staging
    // folder: the note has taken another name.
    void StageStoredPictures();
    // Names in title's pictures folder for the staged pictures: free names
    // there, or their staged names when there is no such folder yet (the
    // staging folder becomes it).
    void PlanNames(const QString& title);
    // Each staged picture's file in the staging folder and its name in the
    // note's pictures folder; the staged files nobody refers to go first.
    QList<std::pair<QString, QString>> StagedPictures();
    // The steps that put the staged pictures into the pictures folder
    // "<dir>/" (a real folder, or none yet).
    void PlanPictures(const QString& dir);
    // The note's body with its pictures' addresses as title's note refers to them.
    QString Compose(const QString& title) const;
    // A capture's picture addresses that lead nowhere from the note (its
    // backgrounds, styles and pictures not kept, written relative to its
    // page) lead to the page's, as they did on the page; the note's own
    // pictures, and the last note's part of a capture added to it, stay.
    QString WithPageAddresses(const QString& html, const QString& title) const;
    // An edit kept as a new note (OpenedPictures) that goes into another
    // folder than the note it was opened from: html with every address
    // relative to that note's folder (its backgrounds, styles and pictures,
    // its links and style sheets) but title's own pictures written anew
    // from the new note's folder, so it leads to the same file.
    QString WithKeptAddresses(const QString& html, const QString& title) const;
    QByteArray NoteData(const QString& body) const;
    // The note being rewritten: the edited or appended note's file.
    QString EditedNote() const;
    // A capture added to the last note goes after what the note holds now;
    // false (Conflict set) when that would lose an edit of it, or the note
    // is no longer there.
    bool AddToNoteAsItIs();
    // Whether the note an edit writes onto is still the very note it
    // opened, unchanged; else Conflict says what became of it.
    bool AsOpened();
    // Whether the note rewritten (or moved) is still the very version its
    // new text was made from (basedOn_), looked at last before the plan
    // runs: the journal's own check leaves out a change made in place with
    // its times restored. Else Conflict says what became of it.
    bool StillAsBased(const QString& note);
    // What became of the note the save writes onto, now stamped now (none:
    // nothing at its name), in sentences for Conflict; capture: a capture
    // was to be added to it.
    QString WhatBecameOf(const QString& note, const std::optional<FileStamp>& now, bool capture) const;
    // The edited note, rewritten as body, moved to its new name.
    bool MoveEdited(const QString& body);
    bool Write();
    bool WriteNew();
    bool Rewrite(const QString& note, const QString& body);
    bool Failed(const QString& note, const QString& why);
    void StoreChoices();
    // A picture that could not be kept, named once in the message after the save.
    void NotKept(qsizetype index, const QString& address, const QString& why) {
        if (!named_.contains(address)) notKept_.append({index, ShortAddress(address) + QStringLiteral(": ") + why});
        named_.insert(address);
    }
    // A picture that is not kept: named, and the note refers to ref instead (empty: as written).
    void Drop(Picture& p, const QString& why, const QString& ref) {
        NotKept(p.index, p.address, why);
        p.kind = Picture::Kind::Address;
        p.ref = ref;
    }
    // Every picture gathered from index `from` down, named as not kept for why.
    void NoneKept(qsizetype from, const QString& why);
    // After the note is written: each picture the note does not refer to a
    // stored copy of is named, whatever kept it from being stored.
    void NameEveryPictureNotKept();

    Browser* editor_;
    TNoteSaveFields& f_;
    const TNoteSaveHooks& hooks_;
    std::unique_ptr<TSaveProgress> splash_;
    std::unique_ptr<TDownloads> downloads_;
    QStringList olds_, addresses_;
    bool cancelled_ = false;
    bool written_ = false;
    std::vector<Picture> pictures_;
    QSet<QString> named_;  // the addresses named as not kept
    QList<std::pair<qsizetype, QString>> notKept_;  // with their places in the page
    // The title the pictures were gathered under: Stored pictures lie in its folder.
    QString pictureTitle_;
    StoreOperation op_;  // this save's record in the store's journal
    QString staging_;    // its staging folder for pictures, ending in "/"; empty until made
    OpenedFolder stagingFolder_;
    // The opened note's pictures kept (KeepOpened), by their names there,
    // and the text of each style sheet among them as it was read.
    QHash<QString, Picture> opened_;
    QHash<QString, QByteArray> openedSheets_;
    // What the progress routine could not write, by file.
    QHash<QString, QString> writeFailures_;
    // Pictures given into the staging folder that are not on disk yet:
    // flushed all at once.
    bool unflushed_ = false;
    // The note rewritten in place (an edited or appended note), and the
    // cleaned title a new note's free name is made from.
    bool rewriting_ = false;
    QString baseTitle_;
    // A capture added to the last note: the last note's part of the body as
    // the editor gave it, and whether the body holds the capture's marker.
    QString lastPart_;
    bool marked_ = false;
    // The picture addresses as written in the last note's part: relative
    // ones there are the note's; in the capture, its page's.
    QSet<QString> lastPartPictures_;
    // What this save made of each picture address it fetched or copied:
    // the same address again is that picture, another one is fetched.
    QHash<QString, Picture> taken_;
    bool fromEditor_ = false;  // the body came from the editor's document
    // An edited note saved under another title or folder, or whose file is
    // not named "<title>.html": rewritten and moved as a whole with its
    // pictures to its new name (MoveNoteFiles), in one plan.
    bool moving_ = false;
    QString loadedFile_;  // its file's name in its folder
    QString wantedTitle_, wantedFolder_;
    // An edit of a stored note, and the file it opened.
    bool edited_ = false;
    QString editedFile_;
    // The version of the note rewritten that the new text was made from:
    // the note is replaced only while it is still that version.
    std::optional<FileStamp> basedOn_;
};

bool Saver::Run() {
    bool result = false;
    bool reachedEnd = false;  // the choices were stored: a failure is shown
    try {
        // 1. Let the editor settle.
        Pump();
        Sleep(3);
        f_.Interactive = hooks_.formVisible && hooks_.formVisible();
        f_.BrowseMode = true;
        if (editor_) editor_->Stop();
        Pump();
        Sleep(5);
        WaitWhileBusy();

        // 2.
        if (hooks_.setEditorEnabled) hooks_.setEditorEnabled(false);
        f_.Title = f_.TitleText;
        f_.BaseURL = f_.AddressText;
        Status(QStringLiteral("Saving (%1)...").arg(QStringLiteral("0%")), false);
        result = true;

        // 3.
        downloads_ = std::make_unique<TDownloads>();
        downloads_->SetProgressHandler(&Progress, &writeFailures_);

        // 4. A note always goes into a folder: the default one when none is given.
        if (f_.Folder.isEmpty()) f_.Folder = f_.DefFolder;
        while (f_.Folder.endsWith(u'\\') || f_.Folder.endsWith(u'/')) f_.Folder.chop(1);
        if (f_.Folder.isEmpty() || !FolderPath(f_.FolderToStore, f_.Folder)) {
            f_.Why = f_.Folder.isEmpty() ? QStringLiteral("No folder is chosen for the note.")
                                         : QStringLiteral("The folder name \"%1\" is not allowed.").arg(f_.Folder);
            result = false;
        } else if (const QString refused = FolderRefusal(f_.Folder); !refused.isEmpty()) {
            // A folder the save would make, or put the note in, that no list of folders shows.
            f_.Why = refused;
            result = false;
        } else {
            result = [&] {
                // 5.
                if (!ChooseTitle()) return false;
                // 6.
                if (hooks_.progress)
                    splash_ = hooks_.progress(QStringLiteral("Saving..."), QStringLiteral("Saving note\nPlease, wait..."));
                if (splash_) splash_->SetMax(f_.SaveImages ? 17 : 7);
                Status(QStringLiteral("Saving page..."), true);
                f_.Cancelled = false;
                addresses_.clear();
                // 7.
                if (editor_ && editor_->Document()) {
                    if (!TakeBody() || !ReplaceLinks()) return false;
                    // A picture that fails costs its copy only: the note is still written.
                    if (f_.SaveImages) SaveImages();
                    if (cancelled_) return false;
                }
                // The pictures of the note an edit kept as a new note was
                // opened from are its own, whatever is fetched.
                if (f_.OpenedPictures && !KeepOpenedPictures()) return false;
                // 8.
                olds_.clear();
                addresses_.clear();
                if (!Check()) return false;
                // 9.
                return Write();
            }();
        }
        if (!cancelled_) {
            // 10.
            StoreChoices();
            reachedEnd = true;
        }
    } catch (...) {
        LogError(QStringLiteral("TfrmAddNote.DoSave"));
        // A note once written is saved, whatever failed after it.
        result = written_;
        reachedEnd = !cancelled_;
    }
    // A note once written stays saved: a Cancel pressed after it comes too late.
    if (cancelled_ && !written_) result = false;
    // An edit that was not saved keeps the name and folder it was given.
    if (moving_ && !written_) {
        f_.Title = wantedTitle_;
        f_.Folder = wantedFolder_;
    }
    // 11.
    try {
        if (hooks_.setEditorEnabled) hooks_.setEditorEnabled(true);
        downloads_.reset();
        splash_.reset();
        if (written_) NameEveryPictureNotKept();
        // Named in the order the page shows them.
        std::stable_sort(notKept_.begin(), notKept_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [index, line] : std::as_const(notKept_)) f_.PicturesNotKept << line;
        RemoveStaging();
        Status(QStringLiteral("Ready"), false);
        Pump();
        Sleep(3);
        if (reachedEnd && !result && !f_.Conflict.isEmpty() && hooks_.noteChanged) {
            hooks_.noteChanged(f_.Conflict);
        } else if (reachedEnd && !result) {
            const QString why = f_.Conflict.isEmpty() ? f_.Why : f_.Conflict;
            const QString text = why.isEmpty() ? kSaveError : kSaveError + QStringLiteral("\n\n") + why;
            if (hooks_.showError) hooks_.showError(text, QStringLiteral("Error"));
            else LogError(QStringLiteral("TfrmAddNote.DoSave: ") + text);
        }
        if (result && !f_.PicturesNotKept.isEmpty()) {
            LogError(QStringLiteral("TfrmAddNote.DoSave: ") + PicturesNotKeptText(f_.PicturesNotKept));
            if (hooks_.showPicturesNotKept) hooks_.showPicturesNotKept(f_.PicturesNotKept);
        }
    } catch (...) {
        LogError(QStringLiteral("TfrmAddNote.DoSave"));
    }
    return result;
}

bool Saver::MakeStaging(QString* why) {
    if (!staging_.isEmpty()) return true;
    if (!FolderPath(f_.FolderToStore, f_.Folder)) {
        *why = QStringLiteral("the note's folder cannot hold it");
        return false;
    }
    // In the store's journal, named by this save's record before it is
    // made: should the save be cut short, recovery removes it.
    if (!op_.Begin(f_.FolderToStore, why)) {
        *why = RecordRefusal(*why);
        return false;
    }
    const QString staging = op_.Staging(why);
    if (staging.isEmpty()) return false;
    const QString pictures = staging + QStringLiteral("pictures");
    if (::mkdir(QFile::encodeName(pictures).constData(), 0777) != 0 && errno != EEXIST) {
        *why = FileErrorText(errno);
        return false;
    }
    stagingFolder_ = OpenedFolder::AtPath(f_.FolderToStore, pictures);
    if (!stagingFolder_.IsOpen()) {
        *why = FileErrorText(errno);
        return false;
    }
    staging_ = pictures + u'/';
    return true;
}

void Saver::RemoveStaging() {
    // Everything in it is this save's: its staging folder and its record go.
    op_.Finish();
    staging_.clear();
}

// A title the store can take as it is (no separator, nothing outside the store).
bool Saver::Placeable(const QString& title) const {
    return NotePath(f_.FolderToStore, f_.Folder, title).has_value();
}

bool Saver::ChooseTitle() {
    // An edit whose title was left as it was keeps the note's name as it
    // stands on disk, whatever a typed title may not hold.
    const bool ownName = !f_.NewNote && f_.Title == f_.LoadedTitle && !f_.Title.isEmpty();
    const bool usable = (ownName || (!f_.Title.trimmed().isEmpty() && IsValidFileName(f_.Title))) && Placeable(f_.Title);
    if (usable && !f_.NewNote) {
        // The note being edited, as its file is named.
        bool several = false;
        const auto dir = FolderPath(f_.FolderToStore, f_.LoadedFolder);
        const QString loaded = dir ? NoteFileName(*dir, f_.LoadedTitle, &several) : QString();
        if (several) {
            f_.Why = QStringLiteral("The note \"%1\" cannot be told from another note of its folder whose name differs from "
                                    "it only in case. It is left as it is.")
                         .arg(f_.LoadedTitle);
            return false;
        }
        // The note opened, as its file is named (or was, when it is gone):
        // looked at now, before anything is fetched (once what operations
        // cut short left is put right), and again under the store lock
        // before anything is written.
        OpenStore(f_.FolderToStore);
        edited_ = true;
        if (dir) editedFile_ = *dir + (loaded.isEmpty() ? f_.LoadedTitle + QStringLiteral(".html") : loaded);
        if (!AsOpened()) return false;
        const bool same = f_.Title == f_.LoadedTitle && f_.Folder == f_.LoadedFolder;
        if (same && (loaded.isEmpty() || loaded == f_.Title + QStringLiteral(".html"))) {
            f_.WasAdded = false;  // the note being edited is rewritten
            rewriting_ = true;
            return true;
        }
        if (!loaded.isEmpty()) {
            // Saved under another name (or as "<title>.html"): the note is
            // rewritten where it is, with its pictures, and moved as a whole.
            QString title = ownName ? f_.Title : MakeValidFileName(f_.Title);
            if (title.isEmpty()) title = QStringLiteral("Untitled");
            if (title != f_.LoadedTitle && TitleTooLong(title)) {
                f_.Why = TitleTooLongText(title);
                return false;
            }
            moving_ = rewriting_ = true;
            loadedFile_ = loaded;
            wantedTitle_ = title;
            wantedFolder_ = f_.Folder;
            f_.Title = f_.LoadedTitle;
            f_.Folder = f_.LoadedFolder;
            f_.WasAdded = false;
            return true;
        }
    }
    if (usable && f_.AddToLastNote && !f_.LastNoteHTML.isEmpty()) {
        f_.WasAdded = true;  // the last note is rewritten with the capture appended
        rewriting_ = true;
        return true;
    }
    // An edit kept as a new note keeps a title left as it was as it stood.
    const bool keptName = f_.OpenedPictures && f_.Title == f_.LoadedTitle && !f_.Title.isEmpty() && Placeable(f_.Title);
    QString title = keptName ? f_.Title : MakeValidFileName(f_.Title);
    // A title that cleans to nothing would name a hidden ".html" file.
    if (title.isEmpty()) title = QStringLiteral("Untitled");
    if (TitleTooLong(title) && !f_.Kept) {
        f_.Why = TitleTooLongText(title);
        return false;
    }
    const auto base = InStore(NoteRelative(title));
    if (!base) {
        f_.Why = QStringLiteral("The name \"%1\" is not allowed.").arg(f_.Title);
        return false;
    }
    baseTitle_ = title;
    f_.Title = QFileInfo(FindUnusedNoteBase(*base)).fileName();
    f_.WasAdded = false;
    return true;
}

bool Saver::TakeBody() {
    BrowserDocument* doc = editor_->Document();
    try {
        f_.HTML = doc->BodyHtml();
    } catch (...) {
        f_.HTML.clear();
        LogError(QStringLiteral("TfrmAddNote.DoSave.4"));
    }
    if (f_.HTML.isEmpty()) {
        LogError(QStringLiteral("TfrmAddNote.DoSave: FHTML is empty, trying IPeristInit"));
        // Browsers write the body tag in lower case and with attributes.
        const QString whole = doc->DocumentHtml();
        const qsizetype open = whole.indexOf(QStringLiteral("<body"), 0, Qt::CaseInsensitive);
        const qsizetype start = open < 0 ? -1 : whole.indexOf(u'>', open);
        const qsizetype close = start < 0 ? -1 : whole.indexOf(QStringLiteral("</body>"), start, Qt::CaseInsensitive);
        if (start >= 0) f_.HTML = whole.mid(start + 1, close < 0 ? -1 : close - start - 1);
        if (f_.HTML.isEmpty()) LogError(QStringLiteral("TfrmAddNote.DoSave: warning - FHTML is empty"));
    }
    if (!Check()) return false;
    fromEditor_ = true;
    MarkCapture();
    f_.HTML = RemoveCommentsFromHTML(f_.HTML);
    Pump();
    Sleep(1);
    return Check();
}

void Saver::MarkCapture() {
    if (marked_) return;
    const qsizetype at = f_.HTML.indexOf(kCaptureMarker);
    if (at < 0) return;
    if (!f_.WasAdded) {
        if (f_.DropLastNote) f_.HTML = f_.HTML.mid(at + kCaptureMarker.size());
        else f_.HTML.remove(kCaptureMarker);
        return;
    }
    lastPart_ = f_.HTML.left(at);
    f_.HTML = lastPart_ + kCaptureToken + f_.HTML.mid(at + kCaptureMarker.size());
    marked_ = true;
    ReplaceAttributeValues(lastPart_, kPictureElements, u"src", [&](const QString& written) -> std::optional<QString> {
        lastPartPictures_.insert(written);
        return std::nullopt;
    });
}

// The (address as written, address resolved) pairs of the document's links
// or pictures; a pair already gathered is not taken twice.
void Saver::GatherPairs(bool images) {
    BrowserDocument* doc = editor_->Document();
    QHash<QString, QStringList> seen;  // address as written -> addresses already paired with it
    auto add = [&](const QString& old, const QString& address) {
        if (old.isEmpty() && address.isEmpty()) return;
        QStringList& known = seen[old];
        if (known.contains(address)) return;
        known += address;
        olds_ += old;
        addresses_ += address;
    };
    if (images) {
        for (const HtmlImage& image : doc->Images()) {
            const QString old = AttributeText(image.outerHtml, u"src");
            if (old.isEmpty() && image.src.isEmpty()) LogError(QStringLiteral("TfrmAddNote.DoSave: link to image is empty!"));
            add(old, image.src);
        }
    } else {
        for (const HtmlLink& link : doc->Links()) {
            const QString old = AttributeText(link.outerHtml, u"href");
            if (old.isEmpty() && link.href.isEmpty()) LogError(QStringLiteral("TfrmAddNote.DoSave: HREF link is empty!"));
            add(old, link.href);
        }
    }
}

bool Saver::ReplaceLinks() {
    GatherPairs(false);
    if (CancelledNow()) return false;
    try {
        if (!olds_.isEmpty() && !f_.HTML.isEmpty()) {
            Pump();
            Sleep(3);
            if (CancelledNow()) return false;
            // An address written twice takes the address of its last pair.
            QHash<QString, QString> texts;
            for (qsizetype i = 0; i < olds_.size(); ++i)
                if (!addresses_[i].isEmpty() && !olds_[i].isEmpty()) texts.insert(olds_[i], addresses_[i]);
            f_.HTML = ReplaceAttributeAddresses(f_.HTML, kLinkElements, u"href", texts);
        }
    } catch (...) {
        LogError(QStringLiteral("TfrmAddNote.DoSave.LinksReplacement"));
    }
    if (!Check()) return false;
    olds_.clear();
    addresses_.clear();
    return true;
}

void Saver::NoneKept(qsizetype from, const QString& why) {
    for (qsizetype i = std::min(from, olds_.size() - 1); i >= 0; --i) {
        const QString& address = addresses_[i];
        if (address.isEmpty() || olds_[i].isEmpty() || address.startsWith(QLatin1StringView("data:"), Qt::CaseInsensitive))
            continue;
        Picture p;
        p.address = address;
        p.old = olds_[i];
        p.index = i;
        Drop(p, why, address);  // the picture at its own address
        pictures_.push_back(p);
    }
}

void Saver::SaveImages() {
    GatherPairs(true);
    Pump();
    Sleep(5);
    Sleep(3);
    if (CancelledNow() || !Check()) return;
    if (olds_.isEmpty() || f_.HTML.isEmpty()) return;
    pictureTitle_ = f_.Title;
    const qsizetype count = olds_.size();
    qsizetype i = count - 1;
    try {
        const auto note = NotePath(f_.FolderToStore, f_.Folder, f_.Title);
        if (!note) return NoneKept(i, QStringLiteral("the note's name cannot hold a pictures folder"));
        const QString own = note->chopped(5) + QStringLiteral(".files");
        if (rewriting_) {
            // A link or a file where the pictures folder goes (a new note's
            // name avoids one; a rewritten note keeps its name): no picture
            // is kept, and the message says why.
            if (IsSymLink(own) || (Exists(own) && !IsDirectory(own))) return NoneKept(i, TakenText(own));
            // A note kept under a name too long for a pictures folder beside
            // it costs no fetching.
            if (!Exists(own) && QFile::encodeName(QFileInfo(own).fileName()).size() > kMaxFileNameBytes)
                return NoneKept(i, QStringLiteral("the note's pictures folder cannot be made: ") + FileErrorText(ENAMETOOLONG));
        }
        int kept = int(std::lround(100.0 / double(count)));
        for (; i >= 0; --i) {
            if (!SaveImage(i, addresses_[i], olds_[i])) break;
            const int now = int(std::lround(100.0 * double(i) / double(count)));
            if (now > kept) {
                if (splash_) splash_->StepIt();
                kept = now;
            }
        }
    } catch (...) {
        LogError(QStringLiteral("TfrmAddNote.DoSave.5"));
        NoneKept(i, QStringLiteral("it could not be stored"));
    }
    // The addresses are put into the note as it is written (Write), when
    // its name is final.
}

bool Saver::TakenByAnother() const {
    if (rewriting_) return false;
    const auto note = NotePath(f_.FolderToStore, f_.Folder, pictureTitle_);
    return !note || Exists(*note);
}

std::optional<Saver::Own> Saver::OwnPicture(const QString& address, const QString& old) const {
    const auto folder = ImagesFolderPath(f_.FolderToStore, f_.Folder, pictureTitle_);
    if (!folder || IsSymLink(*folder)) return std::nullopt;
    const PicturesFolder pictures{pictureTitle_, PathRemoveSlashes(*folder)};
    // As written: relative to the note only in the note's own text (the
    // note being rewritten, or the last note's part of a capture added to
    // it: a capture's relative address is its page's), a "file:" address
    // always; else the address as the browser resolved it.
    const bool noteText = rewriting_ && (!f_.WasAdded || !marked_ || lastPartPictures_.contains(old));
    std::optional<PictureRef> ref = ReadPictureRef(old, pictures);
    if (ref && ref->Relative && !noteText) ref.reset();
    if (!ref) {
        ref = ReadPictureRef(address, pictures);
        if (ref && ref->Relative) ref.reset();
    }
    // Its pictures are the files of its pictures folder, never a link or
    // one stored empty.
    if (!ref || ref->Name.contains(u'/')) return std::nullopt;
    const QString file = *folder + ref->Name;
    if (IsSymLink(file) || !QFileInfo(file).isFile() || FileGetSize(file) < 1) return std::nullopt;
    // Checked last: a picture seen in the folder before its note was there is not another note's.
    if (TakenByAnother()) return std::nullopt;
    return Own{file, ref->Relative && ref->BrowserReads};
}

Picture Saver::KeepOpened(const QString& name) {
    if (const auto known = opened_.constFind(name); known != opened_.cend()) return *known;
    Picture p;
    p.opened = name;
    p.address = f_.OpenedPictures->Title + QStringLiteral(".files/") + name;
    const auto [stem, extension] = StemAndExtension(name.mid(name.lastIndexOf(u'/') + 1));
    p.stem = stem.isEmpty() ? QStringLiteral("image") : stem;
    p.extension = extension.isEmpty() ? QStringLiteral("img") : extension;
    auto keep = [&](Picture::Kind kind) {
        p.kind = kind;
        opened_.insert(name, p);
        return p;
    };
    QString why;
    if (!MakeStaging(&why)) {
        NotKept(p.index, p.address, why);
        return keep(Picture::Kind::Missing);
    }
    // Its own name in the staging folder, which becomes the new note's
    // pictures folder: taken by nothing else this save stages, also when
    // the picture is nowhere to be had.
    const QString target = FindUnusedFileName(staging_ + p.stem, p.extension, QStringLiteral("-"));
    p.path = QFileInfo(target).fileName();
    // The first refusal of a source that has something at its name.
    int error = 0;
    for (const QString& source : f_.PictureSources) {
        // Held open from the store's root, never through a link: what is
        // given is the file found there. A file of its own, never a second
        // name of another note's picture (or of one moved out of the store
        // since): a picture rewritten in place in one never changes the
        // other. Whatever its size, and flushed with the rest.
        const OpenedFolder folder = OpenedFolder::AtPath(f_.FolderToStore, source);
        if (!folder.IsOpen()) continue;
        const OpenedFolder::Given given =
            folder.Give(name, stagingFolder_, p.path, -1, OpenedFolder::Way::Copy, OpenedFolder::Flush::ByCaller);
        // An empty file is a file (an empty style sheet).
        if (given.Error == 0) {
            unflushed_ = true;
            return keep(Picture::Kind::Staged);
        }
        if (given.Error != ENOENT && given.Error != ENOTDIR && error == 0) error = given.Error;
    }
    // Nothing kept: the name is kept for it all the same, so that no other
    // picture takes it, and nothing stands there once the note is written
    // (so it needs no flush).
    if (const int fd = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        fd >= 0)
        ::close(fd);
    // What a source refused it for; else what the dialog found of it as it
    // held the note's pictures (what the user saw); else it is nowhere.
    if (error != 0) why = NotGivenText(name, error, QString());
    else why = f_.NotHeld.value(name, QStringLiteral("there is no such file in the notes store"));
    NotKept(p.index, p.address, why);
    return keep(Picture::Kind::Missing);
}

bool Saver::KeepOpenedPictures() {
    // In the order the note holds them: its look's first, then its body's;
    // each style sheet kept before it is read, and the files it names
    // kept after it.
    const QStringList names =
        PictureRefNamesWithSheets({f_.Look.Head, f_.Look.BodyTag, f_.HTML}, *f_.OpenedPictures,
                                  [&](const QString& sheet) -> std::optional<QByteArray> {
                                      const Picture kept = KeepOpened(sheet);
                                      if (kept.kind != Picture::Kind::Staged) return std::nullopt;
                                      std::optional<QByteArray> css = ReadFileNoFollow(staging_ + kept.path, downloads_->MaxSize);
                                      if (css) openedSheets_.insert(sheet, *css);
                                      return css;
                                  });
    for (const QString& name : names) {
        if (CancelledNow()) return true;
        pictures_.push_back(KeepOpened(name));
    }
    // One flush for the lot, however many there are.
    if (unflushed_ && !SyncFileSystemOf(staging_)) {
        f_.Why = QStringLiteral("The pictures of the note cannot be written: %1.").arg(FileErrorText(errno));
        return false;
    }
    unflushed_ = false;
    return true;
}

bool Saver::RewriteOpenedSheets(QString* why) {
    if (openedSheets_.isEmpty()) return true;
    QHash<QString, const Picture*> kept;  // its name in the opened note's folder -> the picture kept of it
    for (const Picture& p : pictures_)
        if (!p.opened.isEmpty() && (p.kind == Picture::Kind::Staged || p.kind == Picture::Kind::Missing)) kept.insert(p.opened, &p);
    const auto nameOf = [&](const QString& name) {
        const Picture* p = kept.value(name);
        return p ? p->name : name;
    };
    for (auto it = openedSheets_.cbegin(); it != openedSheets_.cend(); ++it) {
        const QString& sheet = it.key();
        const Picture* p = kept.value(sheet);
        if (!p || p->kind != Picture::Kind::Staged) continue;
        // The sheet lies at the top of this note's pictures folder, under
        // its name there: it is written anew only where a file it names is
        // no longer where its reference leads from there.
        bool leads = !sheet.contains(u'/');
        for (const QString& name : SheetRefNames(it.value(), sheet, *f_.OpenedPictures)) leads = leads && nameOf(name) == name;
        if (leads) continue;
        const QByteArray css = WithSheetRefs(it.value(), sheet, *f_.OpenedPictures,
                                             [&](const QString& name) { return AddressPart(nameOf(name)); });
        // A file of its own in place of the second name of the opened
        // note's sheet, which stays as it is.
        const QString file = staging_ + p->path;
        ::unlink(QFile::encodeName(file).constData());
        if (const int error = WriteNewFile(file, css, 0666 & ~CurrentUmask()); error != 0) {
            *why = FileErrorText(error);
            return false;
        }
    }
    return true;
}

QString Saver::WithOpenedRefs(const QString& text, const QString& title) const {
    if (!f_.OpenedPictures || text.isEmpty()) return text;
    QHash<QString, QString> names;  // its name in the opened note's folder -> in this note's
    for (const Picture& p : pictures_)
        if (!p.opened.isEmpty() && (p.kind == Picture::Kind::Staged || p.kind == Picture::Kind::Missing))
            names.insert(p.opened, p.name);
    return WithPictureRefs(text, *f_.OpenedPictures,
                           [&](const PictureRef& ref) { return PictureReference(title, names.value(ref.Name, ref.Name)); });
}

// One picture; false when the save is to end.
bool Saver::SaveImage(qsizetype index, const QString& address, const QString& old) {
    Pump();
    Sleep(3);
    if (CancelledNow()) return false;
    if (address.isEmpty() || old.isEmpty()) return true;
    // A picture written into its address is in the note already.
    if (address.startsWith(QLatin1StringView("data:"), Qt::CaseInsensitive)) return true;
    Picture p;
    p.address = address;
    p.old = old;
    p.index = index;
    auto done = [&] {
        pictures_.push_back(std::move(p));
        return true;
    };
    // Keeps what became of a picture fetched or copied, for its address.
    auto taken = [&] {
        taken_.insert(address, p);
        return done();
    };
    // The picture in the staging folder as target: the picture this save
    // takes, unless the one stored under its name is the same.
    auto staged = [&](const QString& target) {
        p.kind = Picture::Kind::Staged;
        p.path = QFileInfo(target).fileName();
        UseStoredIfSame(p);
    };
    // A picture of the note this edit opened, which changed, moved or went
    // meanwhile: referred to as the one reader reads the note, it is kept
    // with every other reference to that note's pictures, its backgrounds
    // and styles' too (KeepOpenedPictures); an address the editor resolved
    // into its folder is kept here.
    if (f_.OpenedPictures) {
        if (ReadPictureRef(old, *f_.OpenedPictures)) {
            p.kind = Picture::Kind::AsWritten;
            return done();
        }
        if (const auto ref = ReadPictureRef(address, *f_.OpenedPictures)) {
            const Picture kept = KeepOpened(ref->Name);
            p.kind = kept.kind;
            p.path = kept.path;
            p.stem = kept.stem;
            p.extension = kept.extension;
            p.opened = kept.opened;
            return done();
        }
    }
    // The note's own picture stays as it is; its reference too, when it
    // leads to it.
    if (const auto own = OwnPicture(address, old)) {
        if (rewriting_ && own->leads) {
            p.kind = Picture::Kind::AsWritten;
        } else {
            p.kind = Picture::Kind::Stored;
            p.path = own->file;
            p.name = QFileInfo(own->file).fileName();
        }
        return done();
    }
    // Taken by this save already from the same address: that picture. A
    // file name is no picture's identity: "logo.png" of two pages are two.
    if (const auto known = taken_.constFind(address); known != taken_.cend()) {
        p.kind = known->kind;
        p.ref = known->ref;
        p.path = known->path;
        p.name = known->name;
        p.stem = known->stem;
        p.extension = known->extension;
        return done();
    }
    const auto [stem, extension] = PictureName(address);
    p.stem = stem;
    p.extension = extension;
    const bool local = ParseURL(address).Protocol.compare(QLatin1StringView("file"), Qt::CaseInsensitive) == 0;
    QString why;
    if (!MakeStaging(&why)) {
        Drop(p, why, local ? QString() : address);
        return done();
    }
    const QString target = FindUnusedFileName(staging_ + stem, extension, QStringLiteral("-"));

    if (local) {
        const QString path = QUrl(address).toLocalFile();
        const QFileInfo info(path);
        why = !info.exists()   ? QStringLiteral("the file does not exist")
              : !info.isFile() ? QStringLiteral("it is not a file")
                               : QStringLiteral("a local file outside the notes store is not copied");
        const qint64 most = downloads_->MaxSize;
        if (MayCopy(path) && !QUrl(f_.BaseURL).isLocalFile()) {
            // A picture of the store: copied through the folder it lies in,
            // held open and reached from the store's root without following
            // a link, so that what was looked at is what is copied. Never a
            // pipe or a device, which could hold the save up for good.
            const std::optional<QString> folder = StoreFolderOf(path);
            const OpenedFolder from = folder ? OpenedFolder::InStore(f_.FolderToStore, *folder) : OpenedFolder();
            const int unopened = folder ? errno : ELOOP;
            const OpenedFolder::Given given =
                from.IsOpen() ? from.Give(QFileInfo(path).fileName(), stagingFolder_, QFileInfo(target).fileName(), most,
                                          OpenedFolder::Way::Copy)
                              : OpenedFolder::Given{unopened};
            if (given.Error == 0) {
                staged(target);
                return taken();
            }
            // Gone since it was looked at: no such file, as above.
            why = given.Error == ENOENT || given.Error == ENOTDIR
                      ? QStringLiteral("the file does not exist")
                      : NotGivenText(QFileInfo(path).fileName(), given.Error,
                                     given.TooLarge > 0 ? QStringLiteral("File too large") : QString());
        } else if (MayCopy(path)) {
            // A page of the user's own may have its pictures anywhere,
            // behind links too; never a pipe or a device all the same.
            const qint64 size = FileGetSize(path);
            const std::optional<QByteArray> data = size <= most ? ReadRegularFile(path, most + 1) : std::nullopt;
            if (size > most || (data && data->size() > most)) {
                why = QStringLiteral("File too large");
            } else if (!data) {
                why = QStringLiteral("the file cannot be read");
            } else if (SaveFileAtomically(target, *data, &why)) {
                staged(target);
                return taken();
            }
        }
        Drop(p, why, QString());
        return taken();
    }

    downloads_->Stop();
    downloads_->ResetState();
    downloads_->Clear();
    TDownloadItem* item = downloads_->Add();
    item->URL = address;
    item->FileName = target;
    item->Reload = false;
    downloads_->Start();
    while (downloads_->State() != 2 && !CancelledNow()) {
        Pump();
        Sleep(3);
    }
    downloads_->Stop();
    const QString error = item->ErrorCode != 0 ? item->ErrorText : QString();
    downloads_->ResetState();
    downloads_->Clear();
    if (cancelled_) return false;

    if (FileGetSize(target) >= 1) {
        p.kind = Picture::Kind::Staged;
        p.path = QFileInfo(target).fileName();
        UseStoredIfSame(p);
    } else {
        const QString unwritten = writeFailures_.value(target);
        Drop(p,
             !error.isEmpty()       ? error
             : !unwritten.isEmpty() ? QStringLiteral("it could not be written: ") + unwritten
                                    : QStringLiteral("nothing arrived"),
             address);
    }
    return taken();
}

void Saver::UseStoredIfSame(Picture& p) const {
    const auto folder = ImagesFolderPath(f_.FolderToStore, f_.Folder, pictureTitle_);
    if (!folder || TakenByAnother()) return;
    // The note's pictures are looked at and read from its pictures folder
    // opened from the store's root, never through a link on the way.
    const OpenedFolder pictures = OpenedFolder::AtPath(f_.FolderToStore, *folder);
    if (!pictures.IsOpen()) return;
    const QString staged = staging_ + p.path;
    const qint64 size = FileGetSize(staged);
    std::optional<QByteArray> bytes;
    // Its names looked at as FreeName gives them (cut to fit a long stem),
    // up to the first free one: a copy stored before is found by them.
    const QString dotted = u'.' + p.extension;
    QString same;
    FirstFreeName(
        p.stem, QStringLiteral("-"),
        [&](const QString& stem) {
            const QString name = stem + dotted;
            const auto looked = pictures.Look(name);
            if (!looked) return true;
            if (!S_ISREG(looked->st_mode) || qint64(looked->st_size) != size) return false;
            if (!bytes) bytes = ReadFileNoFollow(staged, size + 1);
            if (!bytes) return true;
            if (pictures.Read(name, size) != bytes) return false;
            same = name;
            return true;
        },
        QFile::encodeName(dotted).size());
    if (same.isEmpty()) return;
    p.kind = Picture::Kind::Stored;
    p.path = *folder + same;
    p.name = same;
}

void Saver::StageStoredPictures() {
    QHash<QString, QString> copies;  // the file found -> its copy in the staging folder
    for (Picture& p : pictures_) {
        if (p.kind != Picture::Kind::Stored) continue;
        std::tie(p.stem, p.extension) = StemAndExtension(p.name);
        if (const auto copy = copies.constFind(p.path); copy != copies.cend()) {
            if (copy->isEmpty()) {
                Drop(p, QStringLiteral("it could not be copied"), p.address);
            } else {
                p.kind = Picture::Kind::Staged;
                p.path = *copy;
            }
            continue;
        }
        QString why;
        const QString target = MakeStaging(&why) ? FindUnusedFileName(staging_ + p.stem, p.extension, QStringLiteral("-"))
                                                 : QString();
        if (!target.isEmpty()) {
            // Copied through the folder it lies in, held open from the
            // store's root: never a file a link leads to. As a fetched
            // picture, no larger than the downloader takes.
            const OpenedFolder folder = OpenedFolder::AtPath(f_.FolderToStore, QFileInfo(p.path).path());
            const OpenedFolder::Given given =
                folder.IsOpen() ? folder.Give(QFileInfo(p.path).fileName(), stagingFolder_, QFileInfo(target).fileName(),
                                              downloads_->MaxSize, OpenedFolder::Way::Copy)
                                : OpenedFolder::Given{ELOOP};
            if (given.Error == 0) {
                copies.insert(p.path, QFileInfo(target).fileName());
                p.kind = Picture::Kind::Staged;
                p.path = QFileInfo(target).fileName();
                continue;
            }
            why = given.TooLarge > 0                                ? QStringLiteral("File too large")
                  : given.Error == ENOSPC || given.Error == EDQUOT  ? FileErrorText(given.Error)
                                                                    : QStringLiteral("it could not be read");
        }
        copies.insert(p.path, QString());
        Drop(p, QStringLiteral("it could not be copied: ") + why, p.address);
    }
}

void Saver::PlanNames(const QString& title) {
    const auto folder = ImagesFolderPath(f_.FolderToStore, f_.Folder, title);
    // Without a pictures folder yet, the staging folder becomes it: the
    // pictures keep their staged names.
    const bool existing = folder && IsRealFolder(*folder);
    QSet<QString> taken;
    QHash<QString, QString> planned;  // staged file -> its name
    for (Picture& p : pictures_) {
        if (p.kind != Picture::Kind::Staged && p.kind != Picture::Kind::Missing) continue;
        if (const auto name = planned.constFind(p.path); name != planned.cend()) {
            p.name = *name;
            continue;
        }
        p.name = existing ? FreeName(*folder, p.stem, p.extension, taken) : p.path;
        taken.insert(p.name);
        planned.insert(p.path, p.name);
    }
}

QList<std::pair<QString, QString>> Saver::StagedPictures() {
    QList<std::pair<QString, QString>> plan;
    QSet<QString> seen;
    for (const Picture& p : pictures_)
        if (p.kind == Picture::Kind::Staged && !seen.contains(p.path)) {
            seen.insert(p.path);
            plan.append({staging_ + p.path, p.name});
        }
    // What the note refers to is all the staging folder holds when it
    // becomes the pictures folder.
    if (!staging_.isEmpty())
        for (const QString& name : QDir(staging_).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            if (!seen.contains(name)) ::unlink(QFile::encodeName(staging_ + name).constData());
    return plan;
}

void Saver::PlanPictures(const QString& dir) {
    const QList<std::pair<QString, QString>> staged = StagedPictures();
    if (staged.isEmpty()) return;
    // Fetched or copied by this save: they live nowhere else.
    if (IsRealFolder(dir)) {
        for (const auto& [file, name] : staged) {
            op_.OnlyCopy(file);
            op_.Rename(file, dir + u'/' + name);
        }
    } else {
        op_.OnlyCopy(PathRemoveSlashes(staging_));
        op_.Rename(PathRemoveSlashes(staging_), dir);
    }
}

QString Saver::Compose(const QString& title) const {
    QHash<QString, QString> texts;  // an address written twice takes its first picture's
    for (const Picture& p : pictures_) {
        // A reference to the opened note's pictures is rewritten with the rest of them.
        if (p.old.isEmpty() || texts.contains(p.old)) continue;
        switch (p.kind) {
        case Picture::Kind::Address:
            if (!p.ref.isEmpty()) texts.insert(p.old, p.ref);
            break;
        case Picture::Kind::AsWritten: break;
        case Picture::Kind::Stored:
        case Picture::Kind::Staged:
        case Picture::Kind::Missing: texts.insert(p.old, PictureReference(title, p.name)); break;
        }
    }
    // The opened note's references first: the pictures' new references
    // must not be read as its.
    const QString body = WithOpenedRefs(f_.HTML, title);
    QString composed = texts.isEmpty() ? body : ReplaceAttributeAddresses(body, kPictureElements, u"src", texts);
    // A capture's addresses are its page's; a kept edit's, its note's.
    if (f_.NewNote) composed = f_.OpenedPictures ? WithKeptAddresses(composed, title) : WithPageAddresses(composed, title);
    return composed.remove(kCaptureToken);
}

// address (as a browser has it), when it is a path relative to the folder
// from (its parts from the root), written relative to the folder to: it
// leads to the same file from there, its "." and ".." parts resolved as a
// browser resolves them, what follows a "?" or "#" kept. Nothing for any
// other address (a scheme, a path from the root, a fragment alone).
std::optional<QString> Relocated(const QString& address, const QStringList& from, const QStringList& to) {
    if (address.isEmpty() || address[0] == u'#' || address[0] == u'?' || address[0] == u'/' || address[0] == u'\\')
        return std::nullopt;
    for (const QChar c : address) {
        if (c == u':') return std::nullopt;  // a scheme
        if (c == u'/' || c == u'\\' || c == u'?' || c == u'#') break;
    }
    const qsizetype end = std::min(address.indexOf(u'?') < 0 ? address.size() : address.indexOf(u'?'),
                                   address.indexOf(u'#') < 0 ? address.size() : address.indexOf(u'#'));
    const auto dot = [](const QString& part) { return part == u"." || part.compare(u"%2e", Qt::CaseInsensitive) == 0; };
    const auto up = [](const QString& part) {
        return part.size() >= 2 && part.size() <= 6 && QUrl::fromPercentEncoding(part.toLatin1()) == u"..";
    };
    QStringList target = from;
    bool folder = false;
    for (const QString& part : address.left(end).replace(u'\\', u'/').split(u'/')) {
        folder = part.isEmpty() || dot(part) || up(part);
        if (dot(part)) continue;
        if (up(part)) {
            if (!target.isEmpty()) target.removeLast();
            continue;
        }
        target << part;
    }
    if (folder && !target.isEmpty() && target.last().isEmpty()) target.removeLast();
    qsizetype common = 0;
    while (common < to.size() && common < target.size() && to[common] == target[common]) ++common;
    QStringList parts;
    for (qsizetype i = common; i < to.size(); ++i) parts << QStringLiteral("..");
    parts += target.mid(common);
    const QString path = parts.isEmpty() ? QStringLiteral(".") : parts.join(u'/');
    return path + (folder ? QStringLiteral("/") : QString()) + address.mid(end);
}

QString Saver::WithKeptAddresses(const QString& html, const QString& title) const {
    const auto folder = FolderPath(f_.FolderToStore, f_.Folder);
    if (!f_.OpenedPictures || !folder || html.isEmpty()) return html;
    QStringList from = f_.OpenedPictures->Path.split(u'/', Qt::SkipEmptyParts);
    from.removeLast();
    const QStringList to = folder->split(u'/', Qt::SkipEmptyParts);
    if (from == to) return html;
    const auto pictures = ImagesFolderPath(f_.FolderToStore, f_.Folder, title);
    const PicturesFolder own{title, pictures ? PathRemoveSlashes(*pictures) : QString()};
    const auto moved = [&](const QString& address) -> std::optional<QString> {
        if (ReadPictureAddress(address, own)) return std::nullopt;  // its own, relative to it already
        return Relocated(address, from, to);
    };
    // Its pictures, backgrounds and styles; then its links and style sheets.
    const QByteArray pictured = WithPictureAddresses(html, moved).toUtf8();
    return QString::fromUtf8(RewriteAttributes(pictured, [&](const HtmlAttribute& a) -> std::optional<QString> {
        if (a.Name.compare("href", Qt::CaseInsensitive) != 0) return std::nullopt;
        if (a.Tag.compare("link", Qt::CaseInsensitive) != 0 && a.Tag.compare("a", Qt::CaseInsensitive) != 0 &&
            a.Tag.compare("area", Qt::CaseInsensitive) != 0)
            return std::nullopt;
        return moved(DecodeCharacterReferences(QString::fromUtf8(a.Written)).trimmed());
    }));
}

QString Saver::WithPageAddresses(const QString& html, const QString& title) const {
    const QUrl page(f_.BaseURL, QUrl::TolerantMode);
    if (f_.BaseURL.isEmpty() || !page.isValid() || page.isRelative()) return html;
    const qsizetype token = marked_ ? html.indexOf(kCaptureToken) : -1;
    const qsizetype from = token < 0 ? 0 : token;
    const auto folder = ImagesFolderPath(f_.FolderToStore, f_.Folder, title);
    const PicturesFolder own{title, folder ? PathRemoveSlashes(*folder) : QString()};
    return html.left(from) + WithPictureAddresses(html.mid(from), [&](const QString& address) -> std::optional<QString> {
               if (address.isEmpty() || address.startsWith(u'#') || ReadPictureAddress(address, own)) return std::nullopt;
               // A "\" is a "/" to a browser reading a web address.
               const QUrl written(page.isLocalFile() ? address : QString(address).replace(u'\\', u'/'), QUrl::TolerantMode);
               if (!written.isRelative()) return std::nullopt;
               return page.resolved(written).toString(QUrl::FullyEncoded);
           });
}

QByteArray Saver::NoteData(const QString& body) const {
    // The note's look as it was (its style sheets, its body's attributes),
    // leading to its own pictures.
    const QString head = StripScripts(WithKeptAddresses(WithOpenedRefs(f_.Look.Head, f_.Title), f_.Title));
    const QString bodyTag = f_.Look.BodyTag.isEmpty()
                                ? QStringLiteral("<BODY>")
                                : StripScripts(WithKeptAddresses(WithOpenedRefs(f_.Look.BodyTag, f_.Title), f_.Title));
    // The address goes into a comment: it must not be able to end it.
    QString from = f_.BaseURL;
    from.replace(u'>', QLatin1StringView("%3E"));
    const QString text = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n"
                                        "<!-- saved from ") +
                         from + QStringLiteral("-->\n<HTML>\n<HEAD>\n<TITLE>") + HtmlEscape(f_.Title) +
                         QStringLiteral("</TITLE>"
                                        "<META HTTP-EQUIV=CONTENT-TYPE CONTENT=\"TEXT/HTML; CHARSET=UTF-8\">\n"
                                        "<BASE TARGET=\"_TOP\">\n") +
                         (head.isEmpty() ? QString() : head + u'\n') + QStringLiteral("</HEAD>\n") + bodyTag + u'\n' + body +
                         QStringLiteral("\n</BODY>\n</HTML>");
    // The note and its info block go to disk as one file, in one rename.
    const QDateTime date = f_.NoteDate.isValid() ? f_.NoteDate : QDateTime::currentDateTime();
    const QByteArray block = WideStringToURF8(GenerateNodeXML(f_.Title, f_.RefTitle, f_.BaseURL, date, f_.Comments));
    return WithInfoBlock(text.toUtf8(), block);
}

QString Saver::EditedNote() const {
    if (moving_) return *FolderPath(f_.FolderToStore, f_.Folder) + loadedFile_;
    return *NotePath(f_.FolderToStore, f_.Folder, f_.Title);
}

QString Saver::WhatBecameOf(const QString& note, const std::optional<FileStamp>& now, bool capture) const {
    const QString title = edited_ ? f_.LoadedTitle : f_.Title;
    const QString folder = QString(edited_ ? f_.LoadedFolder : f_.Folder).replace(u'/', u'\\');
    const QString opened = capture ? QStringLiteral("the capture was opened") : QStringLiteral("it was opened for editing");
    // Found by its stamp wherever it went in the store (or as the note the
    // store wrote it anew as), when that is not the note at its name.
    std::optional<QString> found;
    if (f_.OpenedStamp) found = FindNoteInStore(f_.FolderToStore, *f_.OpenedStamp);
    const QString root = PathWithSlash(f_.FolderToStore);
    if (found && note.startsWith(root) && *found == note.mid(root.size())) found.reset();
    const QString notSaved = capture ? QStringLiteral(" The capture was not added to it.")
                                     : QStringLiteral(" Your edit was not saved, and nothing was made in its old place.");
    if (found) {
        const qsizetype slash = found->lastIndexOf(u'/');
        const QString at = slash < 0 ? QString() : found->left(slash).replace(u'/', u'\\');
        const QString name = found->mid(slash + 1);
        const QString shown = name.endsWith(QLatin1StringView(".html"), Qt::CaseInsensitive) ? name.chopped(5) : name;
        if (at == folder)
            return QStringLiteral("The note \"%1\" was renamed \"%2\" after %3.").arg(title, shown, opened) + notSaved;
        const QString where = at.isEmpty() ? QStringLiteral("to the top of the notes store")
                                           : QStringLiteral("to the folder \"%1\"").arg(at);
        return QStringLiteral("The note \"%1\" was moved %2%3 after %4.")
                   .arg(title, where, shown == title ? QString() : QStringLiteral(" as \"%1\"").arg(shown), opened) +
               notSaved;
    }
    if (now)
        return QStringLiteral("The note \"%1\" was changed after %2 (saved from another window, or a capture was added to "
                              "it meanwhile).")
                   .arg(title, opened) +
               (capture ? QStringLiteral(" The capture was not added to it.") : QStringLiteral(" Your edit was not saved over it."));
    return QStringLiteral("The note \"%1\" is no longer in the folder \"%2\", and the notes store holds it nowhere else: it "
                          "was deleted after %3 (or moved and given another title).")
               .arg(title, folder, opened) +
           notSaved;
}

// The note at path as it is now, when its content is still what the window
// read as opened (its mode, names and times are no change), or what the
// store made of it by giving it its information block alone.
std::optional<FileStamp> AsRead(const QString& root, const QString& path, const FileStamp& opened) {
    if (auto now = ContentUnchanged(path, opened)) return now;
    return GivenItsBlockOnly(root, opened, path);
}

bool Saver::AsOpened() {
    if (f_.OpenedStamp && !editedFile_.isEmpty())
        if (const auto now = AsRead(f_.FolderToStore, editedFile_, *f_.OpenedStamp)) {
            basedOn_ = now;
            return true;
        }
    f_.Conflict = WhatBecameOf(editedFile_, editedFile_.isEmpty() ? std::nullopt : StampOf(editedFile_), false);
    return false;
}

bool Saver::StillAsBased(const QString& note) {
    if (!basedOn_ || ContentUnchanged(note, *basedOn_)) return true;
    f_.Conflict = WhatBecameOf(note, StampOf(note), f_.WasAdded);
    return false;
}

bool Saver::AddToNoteAsItIs() {
    const QString note = EditedNote();
    // A caller that read no stamp of it adds to the note as it is now.
    if (!f_.OpenedStamp) {
        basedOn_ = ContentStampOf(note);
        return true;
    }
    if (const auto now = AsRead(f_.FolderToStore, note, *f_.OpenedStamp)) {
        basedOn_ = now;
        return true;
    }
    const std::optional<FileStamp> now = StampOf(note);
    // Gone from its name (moved or deleted): nothing is made there again.
    if (!now) {
        f_.Conflict = WhatBecameOf(note, now, true);
        return false;
    }
    // The note changed after this capture read it: another capture was
    // added to it meanwhile, or it was edited. The capture goes after what
    // it holds now, unless its part shown with the capture was edited too.
    const QString refused = QStringLiteral("The capture was not added to the note \"%1\": the note changed after the "
                                           "capture was opened (another capture or an edit was saved meanwhile)")
                                .arg(f_.Title);
    if (!marked_) {
        f_.Conflict = refused + QStringLiteral(", and what this capture adds cannot be told from the rest. Add it again.");
        return false;
    }
    // The editor writes HTML its own way: its part is compared with the last
    // note as the editor gave it back before any edit.
    if (lastPart_ != (fromEditor_ && !f_.LastNoteShown.isEmpty() ? f_.LastNoteShown : f_.LastNoteHTML)) {
        f_.Conflict = refused + QStringLiteral(", and the note's text was edited here too: one of them would be lost. Add the "
                                               "capture again.");
        return false;
    }
    qint64 tooLarge = 0;
    FileStamp read;
    const std::optional<QByteArray> text = ReadWholeNoteInStore(f_.FolderToStore, note, &tooLarge, &read);
    if (!text) {
        f_.Why = refused + (tooLarge > 0 ? QStringLiteral(", and it cannot be read again: ") + TooLargeText(tooLarge) + u'.'
                                         : QStringLiteral(", and it cannot be read again."));
        return false;
    }
    basedOn_ = read;
    f_.Look = NoteLookOf(QString::fromUtf8(*text));
    const qsizetype at = f_.HTML.indexOf(kCaptureToken);
    // Its own references lead to its pictures as they are: it stays where it is.
    f_.HTML = NoteBody(QString::fromUtf8(*text)) + QStringLiteral("<BR>") + f_.HTML.mid(at);
    return true;
}

bool Saver::MoveEdited(const QString& body) {
    const auto from = FolderPath(f_.FolderToStore, f_.Folder);
    const auto to = FolderPath(f_.FolderToStore, wantedFolder_);
    if (!from || !to) {
        f_.Why = QStringLiteral("The folder name \"%1\" is not allowed.").arg(wantedFolder_);
        return false;
    }
    // Made from the store's root, never through a link: nothing is made outside it.
    if (!OpenedFolder::MakeInStore(f_.FolderToStore, wantedFolder_).IsOpen()) {
        f_.Why = QStringLiteral("The folder \"%1\" cannot be made: %2.").arg(wantedFolder_, FileErrorText(errno));
        return false;
    }
    const QString loadedTitle = f_.Title;
    NoteMoveOptions options;
    options.Title = wantedTitle_;
    options.Extension = QStringLiteral(".html");
    options.Operation = &op_;
    // The note and its info block under the title it takes.
    options.Text = [&](const QString& title) {
        f_.Title = title;
        f_.Folder = wantedFolder_;
        return NoteData(body);
    };
    options.Pictures = StagedPictures();
    options.PicturesFolder = PathRemoveSlashes(staging_);
    // The note as the edit found it (given its block since, it may be).
    options.Expected = basedOn_ ? basedOn_ : f_.OpenedStamp;
    if (!StillAsBased(*from + loadedFile_)) return false;
    const NoteMoveResult moved = MoveNoteFiles(f_.FolderToStore, *from, loadedFile_, *to, options);
    if (!moved.Moved && moved.Changed) {
        f_.Title = loadedTitle;
        f_.Conflict = WhatBecameOf(*from + loadedFile_, StampOf(*from + loadedFile_), false);
        return false;
    }
    if (!moved.Moved) {
        LogError(QStringLiteral("TfrmAddNote.DoSave.3: ") + *from + loadedFile_ + QStringLiteral(" cannot be saved as ") +
                 wantedTitle_ + QStringLiteral(": ") + moved.Why);
        f_.Title = loadedTitle;
        f_.Why = QStringLiteral("The note could not be saved as \"%1\": %2.").arg(wantedTitle_, moved.Why);
        return false;
    }
    if (!moved.Why.isEmpty()) LogError(QStringLiteral("TfrmAddNote.DoSave.3: ") + moved.Why);
    f_.Title = moved.NewName;
    f_.Folder = wantedFolder_;
    f_.HTML = WithPictureRefs(body, PicturesFolder{loadedTitle, *from + loadedTitle + QStringLiteral(".files")},
                              [&](const PictureRef& ref) { return PictureReference(moved.NewName, ref.Name); });
    written_ = true;
    if (splash_) splash_->StepIt();
    return true;
}

bool Saver::Failed(const QString& note, const QString& why) {
    LogError(QStringLiteral("TfrmAddNote.DoSave.3: ") + note + QStringLiteral(" cannot be written: ") + why);
    f_.Why = QStringLiteral("The note cannot be written: %1.").arg(why);
    return false;
}

bool Saver::Rewrite(const QString& note, const QString& body) {
    const auto st = LookStat(note);
    const mode_t mode = st ? st->st_mode & 07777 : 0666 & ~CurrentUmask();
    QString why;
    const QString staged = op_.StageNote(NoteData(body), mode, &why);
    if (staged.isEmpty()) return Failed(note, why);
    op_.OnlyCopy(staged);
    // Its new pictures first, then the note in one rename over the old one,
    // the very version its text was made from: the note never refers to a
    // picture that is not there, and nothing written meanwhile is lost.
    PlanPictures(note.chopped(5) + QStringLiteral(".files"));
    op_.Replace(staged, note, basedOn_);
    if (!StillAsBased(note)) return false;
    // Another entry once in place: the store keeps which note it became,
    // also when recovery finishes the plan.
    if (const auto written = StampOf(staged); written && basedOn_ && note.startsWith(PathWithSlash(f_.FolderToStore)))
        RecordNoteRewritten(f_.FolderToStore, *basedOn_, *written, note.mid(PathWithSlash(f_.FolderToStore).size()));
    const StoreOperation::Result done = op_.Commit();
    if (!done.Done) {
        if (!done.Undone) op_.Keep();  // recovery puts the pictures moved so far back
        return Failed(note, StepErrorText(done.Error));
    }
    written_ = true;
    f_.HTML = body;
    return true;
}

bool Saver::WriteNew() {
    // A new note never replaces what stands under its name: it takes the
    // first title free of both a note and a pictures folder, chosen under
    // the store lock, so no other save takes it meanwhile.
    for (int attempt = 1;; ++attempt) {
        const auto base = InStore(NoteRelative(baseTitle_));
        if (!base) return false;
        f_.Title = QFileInfo(FindUnusedNoteBase(*base)).fileName();
        const auto path = NotePath(f_.FolderToStore, f_.Folder, f_.Title);
        if (!path) {
            f_.Why = QStringLiteral("The name \"%1\" is not allowed.").arg(f_.Title);
            return false;
        }
        const QString note = *path;
        if (f_.Title != pictureTitle_) StageStoredPictures();
        PlanNames(f_.Title);
        QString why;
        if (!RewriteOpenedSheets(&why)) return Failed(note, why);
        const QString body = Compose(f_.Title);
        const QString staged = op_.StageNote(NoteData(body), 0666 & ~CurrentUmask(), &why);
        if (staged.isEmpty()) return Failed(note, why);
        op_.OnlyCopy(staged);
        // Its pictures folder first, then the note: never a note without them.
        PlanPictures(note.chopped(5) + QStringLiteral(".files"));
        op_.Rename(staged, note);
        const StoreOperation::Result done = op_.Commit();
        if (done.Done) {
            written_ = true;
            f_.HTML = body;
            return true;
        }
        // A name taken by hand meanwhile: the next free one.
        const bool taken = done.Error == EEXIST || done.Error == ENOTEMPTY;
        if (!taken || !done.Undone || attempt >= kMaxNameAttempts) {
            if (!done.Undone) op_.Keep();
            return Failed(note, StepErrorText(done.Error));
        }
    }
}

bool Saver::Write() {
    try {
        MarkCapture();
        f_.HTML = StripScripts(f_.HTML);
        if (QString(f_.HTML).remove(kCaptureToken).isEmpty()) {
            f_.Why = QStringLiteral("The note is empty.");
            return false;
        }
        const auto folder = FolderPath(f_.FolderToStore, f_.Folder);
        if (!folder || !NotePath(f_.FolderToStore, f_.Folder, f_.Title)) {
            f_.Why = QStringLiteral("The name \"%1\" is not allowed.").arg(f_.Title);
            return false;
        }
        if (rewriting_) {
            const QString note = EditedNote();
            // A note the user made read-only stays as it is.
            if (IsReadOnlyFile(note)) {
                f_.Why = QStringLiteral("The note \"%1\" is read-only, so it is left as it is.").arg(f_.Title);
                return false;
            }
            // Its info block goes into the new file: one that could not be
            // read would be replaced by values never read from it.
            NodeInfo old;
            if (ReadNode(f_.FolderToStore, note, old) == NodeRead::Read && old.BlockUnreadable) {
                f_.Why = QStringLiteral("The note's information block cannot be read (it is damaged, or longer than %1 MiB), "
                                        "so its comments and date would be lost. The note is left as it is.")
                             .arg(kInfoReadLimit / (1024 * 1024));
                return false;
            }
        }
        if (splash_) splash_->StepIt();
        // The renaming phase holds the store lock: no other save, move or
        // folder rename comes in between, and what a kill cut short is put
        // right before it.
        QString why;
        if (!op_.Begin(f_.FolderToStore, &why)) {
            f_.Why = SaveRefusal(why);
            return false;
        }
        const StoreLock lock(f_.FolderToStore);
        if (!lock.Held()) {
            f_.Why = SaveRefusal(lock.Why());
            return false;
        }
        if (!rewriting_) {
            // Made under the lock, as every change of the store is: nothing
            // is made while the store refuses changes. A note rewritten lies
            // in its folder: one gone meanwhile is never made again.
            if (!f_.MayMakeFolder && !IsRealFolder(PathRemoveSlashes(*folder))) {
                f_.Why = QStringLiteral("The folder \"%1\" is no longer in the notes store (it was renamed, moved or deleted "
                                        "meanwhile), and it is not made again. Choose a folder for the note.")
                             .arg(f_.Folder);
                return false;
            }
            // Made from the store's root, never through a link: nothing is
            // made outside it.
            if (!OpenedFolder::MakeInStore(f_.FolderToStore, f_.Folder).IsOpen()) {
                f_.Why = QStringLiteral("The folder \"%1\" cannot be made: %2.").arg(f_.Folder, FileErrorText(errno));
                return false;
            }
            if (!WriteNew()) return false;
        } else {
            // What recovery put right as the lock was taken may have moved
            // or deleted the note: an edit writes only onto the note it opened.
            if (edited_ && !AsOpened()) return false;
            if (f_.WasAdded && !AddToNoteAsItIs()) return false;
            PlanNames(f_.Title);
            const QString body = Compose(f_.Title);
            if (moving_) return MoveEdited(body);
            if (!Rewrite(EditedNote(), body)) return false;
        }
    } catch (...) {
        LogError(QStringLiteral("TfrmAddNote.DoSave.3"));
        return written_;
    }
    if (splash_) splash_->StepIt();
    return true;
}

void Saver::NameEveryPictureNotKept() {
    const auto folder = ImagesFolderPath(f_.FolderToStore, f_.Folder, f_.Title);
    for (const Picture& p : pictures_) {
        // One the store holds nowhere is named already, with why.
        if (p.kind == Picture::Kind::Missing) continue;
        // A picture of the opened note is the file it was, an empty one too
        // (an empty style sheet); any other stored empty is none.
        const qint64 least = p.opened.isEmpty() ? 1 : 0;
        const bool kept = p.kind == Picture::Kind::AsWritten ||
                          ((p.kind == Picture::Kind::Stored || p.kind == Picture::Kind::Staged) && folder &&
                           FileGetSize(*folder + p.name) >= least);
        if (!kept) NotKept(p.index, p.address, QStringLiteral("it could not be stored"));
    }
}

// Whether a local picture may be copied into the note: the captured page is
// a local file itself, or the picture already lies inside the store. Any
// other "file:" address in captured HTML would copy a private file.
bool Saver::MayCopy(const QString& local) const {
    const QFileInfo info(local);
    if (!info.isFile()) return false;
    if (QUrl(f_.BaseURL).isLocalFile()) return true;
    const QString root = QFileInfo(f_.FolderToStore).canonicalFilePath();
    const QString file = info.canonicalFilePath();
    return !root.isEmpty() && file.startsWith(root + u'/');
}

std::optional<QString> Saver::StoreFolderOf(const QString& file) const {
    const QString folder = QFileInfo(file).path() + u'/';
    for (const QString& root : {PathWithSlash(f_.FolderToStore), PathWithSlash(QFileInfo(f_.FolderToStore).canonicalFilePath())})
        if (root.size() > 1 && folder.startsWith(root)) return folder.mid(root.size());
    return std::nullopt;
}

void Saver::StoreChoices() {
    f_.ConfirmAddNote = f_.ConfirmChecked;
    f_.ForceConfirmOnNewSite = f_.NewNoteOnNewSiteChoice;
    f_.AddToLastNote = f_.AppendChoice;
    f_.ForceNewNoteMode = f_.NewNoteModeChoice;
    f_.PrevTitle = f_.Title;
    f_.PrevFolder = f_.Folder;
}

}  // namespace

QString PicturesNotKeptHeading(qsizetype count) {
    return count == 1 ? QStringLiteral("The note is saved, but one of its pictures could not be kept with it:")
                      : QStringLiteral("The note is saved, but %1 of its pictures could not be kept with it:").arg(count);
}

QString PicturesNotKeptFooter(qsizetype count) {
    // True of every picture named: one of a note's own pictures that is
    // gone has no address of its own, only its name in the note's pictures
    // folder, which the note refers to.
    return count == 1 ? QStringLiteral("Where it has an address of its own, the note refers to it there.")
                      : QStringLiteral("Where they have an address of their own, the note refers to them there.");
}

QString NotGivenText(const QString& name, int error, const QString& tooLarge) {
    switch (error) {
    case ENOENT:
    case ENOTDIR: return QStringLiteral("there is no such file");
    case ELOOP:
        return name.contains(u'/') ? QStringLiteral("it is reached through a symbolic link, which is not followed")
                                   : QStringLiteral("it is a symbolic link, which is not followed");
    case EINVAL: return QStringLiteral("it is not a file");
    case EFBIG: return tooLarge.isEmpty() ? FileErrorText(error) : tooLarge;
    case ENOSPC:
    case EDQUOT: return FileErrorText(error);
    default: return QStringLiteral("the file cannot be read");
    }
}

QString PicturesNotKeptText(const QStringList& lines) {
    return PicturesNotKeptHeading(lines.size()) + u'\n' + lines.join(u'\n') + QStringLiteral("\n\n") +
           PicturesNotKeptFooter(lines.size());
}

bool SaveNote(Browser* editor, TNoteSaveFields& fields, const TNoteSaveHooks& hooks) {
    Saver saver(editor, fields, hooks);
    return saver.Run();
}

void Progress(void* data, TDownloadItem* item) {
    try {
        if (!item || item->State != TDownloadItem::Done || item->ErrorCode != 0 || item->Size <= 0 ||
            item->FileName.isEmpty())
            return;
        const QByteArray bytes = item->Data.left(qsizetype(std::min<qint64>(item->Size, item->Data.size())));
        QString why;
        if (!SaveFileAtomically(item->FileName, bytes, &why)) {
            LogError(QStringLiteral("TfrmAddNote.Progress: ") + item->FileName);
            if (data) static_cast<QHash<QString, QString>*>(data)->insert(item->FileName, why);
        }
    } catch (...) {
        LogError(QStringLiteral("TfrmAddNote.Progress"));
    }
}

}  // namespace jotband
