#include "notesband/save/NoteSaver.h"

#include "notesband/browser/BrowserFacade.h"
#include "notesband/download/Downloads.h"
#include "notesband/prefs/SplashForm.h"
#include "notesband/runtime/ErrorLog.h"
#include "notesband/save/NoteHtml.h"
#include "notesband/store/FileAccess.h"
#include "notesband/store/InfoBlock.h"
#include "notesband/store/NoteStore.h"
#include "notesband/store/NoteText.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMessageBox>
#include <QStringList>
#include <QThread>
#include <QUrl>

#include <cmath>
#include <memory>

namespace jotband {

namespace {

const QString kSaveError = QStringLiteral("Errors were occured while saving page");
// A picture's file name is cut to this many characters before its
// extension: addresses can be longer than a file name may be.
constexpr qsizetype kMaxPictureName = 80;
// How often a new note takes the next free name when other saves keep
// taking the one it chose.
constexpr int kMaxNameAttempts = 100;
// The pictures a message names one by one; the rest are counted.
constexpr qsizetype kMaxNamedPictures = 20;

// An address as a message names it: a long one (a picture's "data:" text
// can run to megabytes) keeps its start and its end.
QString ShortAddress(const QString& address) {
    constexpr qsizetype kMax = 120, kHead = 80, kTail = 30;
    if (address.size() <= kMax) return address;
    qsizetype head = kHead, tail = kTail;
    if (address[head - 1].isHighSurrogate()) --head;
    if (address[address.size() - tail].isLowSurrogate()) --tail;
    return address.left(head) + QStringLiteral("...") + address.right(tail);
}

void Pump() { QCoreApplication::processEvents(); }
void Sleep(unsigned long ms) { QThread::msleep(ms); }

// The elements whose addresses a save rewrites: the document's links and pictures.
const QStringList kLinkElements{QStringLiteral("a"), QStringLiteral("area")};
const QStringList kPictureElements{QStringLiteral("img")};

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
    void GatherPairs(bool images);
    bool ReplaceLinks();
    void SaveImages();
    // The pictures this save keeps moved along to the folder of newTitle.
    void MovePictures(const QString& newTitle);
    bool SaveImage(const QString& address, const QString& old, QHash<QString, QString>& texts);
    bool MayCopy(const QString& local) const;
    bool Write();
    void StoreChoices();
    // Takes away what this save stored of the note's pictures.
    void RemoveStoredPictures();
    // A picture that could not be kept, named once in the message after the save.
    void NotKept(const QString& address, const QString& why) {
        const QString line = ShortAddress(address) + QStringLiteral(": ") + why;
        if (!f_.PicturesNotKept.contains(line)) f_.PicturesNotKept << line;
    }
    QString NotKeptMessage() const;

    Browser* editor_;
    TNoteSaveFields& f_;
    const TNoteSaveHooks& hooks_;
    std::unique_ptr<TSplashForm> splash_;
    std::unique_ptr<TDownloads> downloads_;
    QStringList olds_, addresses_;
    bool cancelled_ = false;
    bool written_ = false;
    // The pictures folder, when this save made it, and the picture files this
    // save stored (or was storing): a save that ends without its note takes
    // them away again.
    QString madeFolder_;
    QStringList stored_;
    // The pictures' addresses as written, and what the note refers to
    // instead: put into the note as it is written, under its final name.
    QHash<QString, QString> pictureTexts_;
    // The note rewritten in place (an edited or appended note), and the
    // cleaned title a new note's free name is made from.
    bool rewriting_ = false;
    QString baseTitle_;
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
        downloads_->SetProgressHandler(&Progress, nullptr);

        // 4. A note always goes into a folder: the default one when none is given.
        if (f_.Folder.isEmpty()) f_.Folder = f_.DefFolder;
        while (f_.Folder.endsWith(u'\\') || f_.Folder.endsWith(u'/')) f_.Folder.chop(1);
        if (f_.Folder.isEmpty() || !FolderPath(f_.FolderToStore, f_.Folder)) {
            f_.Why = f_.Folder.isEmpty() ? QStringLiteral("No folder is chosen for the note.")
                                         : QStringLiteral("The folder name \"%1\" is not allowed.").arg(f_.Folder);
            result = false;
        } else {
            result = [&] {
                // 5.
                if (!ChooseTitle()) return false;
                // 6.
                splash_ = CreateSplashForm(QStringLiteral("Saving..."), QStringLiteral("Saving note\nPlease, wait..."),
                                           hooks_.progressOwner);
                splash_->SetMax(f_.SaveImages ? 17 : 7);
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
        result = false;
        reachedEnd = !cancelled_;
    }
    // A note once written stays saved: a Cancel pressed after it comes too late.
    if (cancelled_ && !written_) result = false;
    // 11.
    try {
        if (hooks_.setEditorEnabled) hooks_.setEditorEnabled(true);
        downloads_.reset();
        splash_.reset();
        if (!result) RemoveStoredPictures();
        else if (!madeFolder_.isEmpty()) QDir().rmdir(madeFolder_);  // only when nothing was kept in it
        Status(QStringLiteral("Ready"), false);
        Pump();
        Sleep(3);
        auto show = [&](const QString& text, const QString& caption) {
            if (hooks_.showError) hooks_.showError(text, caption);
            else QMessageBox::critical(nullptr, caption, text);
        };
        if (reachedEnd && !result) show(f_.Why.isEmpty() ? kSaveError : kSaveError + QStringLiteral("\n\n") + f_.Why,
                                        QStringLiteral("Error"));
        if (result && !f_.PicturesNotKept.isEmpty()) show(NotKeptMessage(), QStringLiteral("Pictures not kept"));
    } catch (...) {
        LogError(QStringLiteral("TfrmAddNote.DoSave"));
    }
    return result;
}

void Saver::RemoveStoredPictures() {
    if (written_) return;  // the note refers to them
    for (const QString& file : std::as_const(stored_)) QFile::remove(file);
    if (!madeFolder_.isEmpty()) QDir().rmdir(madeFolder_);
}

QString Saver::NotKeptMessage() const {
    QString text = f_.PicturesNotKept.size() == 1
                       ? QStringLiteral("The note is saved, but one of its pictures could not be kept with it:")
                       : QStringLiteral("The note is saved, but %1 of its pictures could not be kept with it:")
                             .arg(f_.PicturesNotKept.size());
    for (const QString& line : f_.PicturesNotKept.mid(0, kMaxNamedPictures)) text += QStringLiteral("\n") + line;
    if (f_.PicturesNotKept.size() > kMaxNamedPictures)
        text += QStringLiteral("\n... and %1 more.").arg(f_.PicturesNotKept.size() - kMaxNamedPictures);
    text += QStringLiteral("\n\nThe note refers to them at their own address.");
    return text;
}

// A title the store can take as it is (no separator, nothing outside the store).
bool Saver::Placeable(const QString& title) const {
    return NotePath(f_.FolderToStore, f_.Folder, title).has_value();
}

bool Saver::ChooseTitle() {
    const bool usable = !f_.Title.trimmed().isEmpty() && IsValidFileName(f_.Title) && Placeable(f_.Title);
    if (usable && !f_.NewNote && f_.Title == f_.LoadedTitle && f_.Folder == f_.LoadedFolder) {
        f_.WasAdded = false;  // the note being edited is rewritten
        rewriting_ = true;
        return true;
    }
    if (usable && f_.AddToLastNote && !f_.LastNoteHTML.isEmpty()) {
        f_.WasAdded = true;  // the last note is rewritten with the capture appended
        rewriting_ = true;
        return true;
    }
    QString title = MakeValidFileName(f_.Title);
    // A title that cleans to nothing would name a hidden ".html" file.
    if (title.isEmpty()) title = QStringLiteral("Untitled");
    if (TitleTooLong(title)) {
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
    f_.HTML = RemoveCommentsFromHTML(f_.HTML);
    Pump();
    Sleep(1);
    return Check();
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

void Saver::SaveImages() {
    GatherPairs(true);
    Pump();
    Sleep(5);
    Sleep(3);
    if (CancelledNow() || !Check()) return;
    if (olds_.isEmpty() || f_.HTML.isEmpty()) return;
    QHash<QString, QString>& texts = pictureTexts_;
    try {
        const auto note = NotePath(f_.FolderToStore, f_.Folder, f_.Title);
        if (!note) throw std::runtime_error("images folder");
        // A link or a file where the pictures folder goes (a new note's name
        // avoids one; a rewritten note keeps its name): no picture is kept,
        // and the message says why.
        const QString own = note->chopped(5) + QStringLiteral(".files");
        const bool link = IsSymLink(own);
        if (link || (QFileInfo::exists(own) && !IsDirectory(own))) {
            const QString why = QStringLiteral("the pictures folder \"%1\" is taken by a %2")
                                    .arg(QFileInfo(own).fileName(), link ? QStringLiteral("link") : QStringLiteral("file"));
            for (qsizetype i = 0; i < addresses_.size(); ++i) {
                const QString& address = addresses_[i];
                if (address.isEmpty() || olds_[i].isEmpty() ||
                    address.startsWith(QLatin1StringView("data:"), Qt::CaseInsensitive))
                    continue;
                NotKept(address, why);
                if (!texts.contains(olds_[i])) texts.insert(olds_[i], address);  // the picture at its own address
            }
            return;
        }
        const auto folder = ImagesFolderPath(f_.FolderToStore, f_.Folder, f_.Title);
        if (!folder) throw std::runtime_error("images folder");
        if (!QFileInfo::exists(*folder)) madeFolder_ = own;
        if (!QDir().mkpath(*folder)) throw std::runtime_error("images folder");
        const qsizetype count = olds_.size();
        int kept = int(std::lround(100.0 / double(count)));
        for (qsizetype i = count - 1; i >= 0; --i) {
            if (!SaveImage(addresses_[i], olds_[i], texts)) break;
            const int now = int(std::lround(100.0 * double(i) / double(count)));
            if (now > kept) {
                splash_->StepIt();
                kept = now;
            }
        }
    } catch (...) {
        LogError(QStringLiteral("TfrmAddNote.DoSave.5"));
    }
    // The addresses are put into the note as it is written (Write), when
    // its name is final.
}

void Saver::MovePictures(const QString& newTitle) {
    const QString oldPrefix = f_.Title + QStringLiteral(".files\\");
    const QString newPrefix = newTitle + QStringLiteral(".files\\");
    const auto oldFolder = ImagesFolderPath(f_.FolderToStore, f_.Folder, f_.Title);
    const auto newFolder = ImagesFolderPath(f_.FolderToStore, f_.Folder, newTitle);
    if (!oldFolder || !newFolder) return;
    const bool madeOld = madeFolder_ == PathRemoveSlashes(*oldFolder);
    QHash<QString, QString> moved;  // the picture's old reference -> its new one
    for (auto it = pictureTexts_.begin(); it != pictureTexts_.end(); ++it) {
        if (!it.value().startsWith(oldPrefix)) continue;
        if (const auto done = moved.constFind(it.value()); done != moved.cend()) {
            it.value() = *done;
            continue;
        }
        const QString name = it.value().mid(oldPrefix.size());
        const QString from = *oldFolder + name;
        if (!IsDirectory(*newFolder)) {
            if (!QDir().mkpath(*newFolder)) break;
            if (madeFolder_.isEmpty() || madeFolder_ == PathRemoveSlashes(*oldFolder)) madeFolder_ = PathRemoveSlashes(*newFolder);
        }
        const qsizetype dot = name.lastIndexOf(u'.');
        const QString stem = dot < 0 ? name : name.left(dot), extension = dot < 0 ? QString() : name.mid(dot + 1);
        QString target;
        bool ok = false;
        for (int attempt = 0; !ok && attempt < kMaxNameAttempts; ++attempt) {
            target = FindUnusedFileName(*newFolder + stem, extension, QStringLiteral("-"));
            int error;
            if (stored_.contains(from)) {
                error = RenameNoReplace(from, target);
            } else {
                // Another note's picture, found in the folder this save meant to use: a copy.
                bool taken = false;
                const std::optional<QByteArray> data = ReadFileNoFollow(from);
                error = data && SaveNewFileAtomically(target, *data, &taken) ? 0 : taken ? EEXIST : EIO;
            }
            ok = error == 0;
            if (!ok && error != EEXIST) break;
        }
        if (!ok) continue;  // the note goes on referring to the picture where it is
        stored_.removeAll(from);
        stored_ << target;
        moved.insert(it.value(), newPrefix + QFileInfo(target).fileName());
        it.value() = moved.value(it.value());
    }
    if (madeOld) QDir().rmdir(PathRemoveSlashes(*oldFolder));  // only when nothing is left in it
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

// One picture; false when the save is to end.
bool Saver::SaveImage(const QString& address, const QString& old, QHash<QString, QString>& texts) {
    Pump();
    Sleep(3);
    if (CancelledNow()) return false;
    if (address.isEmpty() || old.isEmpty()) return true;
    // A picture written into its address is in the note already.
    if (address.startsWith(QLatin1StringView("data:"), Qt::CaseInsensitive)) return true;
    const QString pictures = f_.Title + QStringLiteral(".files\\");
    // A picture the note already keeps (an edited note's own copy) stays as it is written.
    QString written = old;
    written.replace(u'/', u'\\');
    if (written.startsWith(pictures)) {
        const auto own = InStore(NoteRelative(written));
        if (own && FileGetSize(*own) >= 1) return true;
    }
    const URLParts url = ParseURL(address);
    QString path = url.Path;
    path = path.left(std::min(path.indexOf(u'?') < 0 ? path.size() : path.indexOf(u'?'),
                              path.indexOf(u'#') < 0 ? path.size() : path.indexOf(u'#')));
    path.replace(u'/', u'\\');
    QString name = MakeValidFileName(path.mid(path.lastIndexOf(u'\\') + 1));
    const qsizetype dot = name.lastIndexOf(u'.');
    QString extension = dot < 0 ? QString() : name.mid(dot + 1);
    QString stem = dot < 0 ? name : name.left(dot);
    stem = stem.left(kMaxPictureName).trimmed();
    if (stem.isEmpty()) stem = QStringLiteral("image");
    if (extension.isEmpty()) extension = QStringLiteral("img");
    const QString stored = pictures + stem + u'.' + extension;

    const auto existing = InStore(NoteRelative(stored));
    if (!existing) return true;
    if (FileGetSize(*existing) >= 1) {  // stored before: used again, not fetched
        if (!texts.contains(old)) texts.insert(old, stored);
        return true;
    }
    const auto base = InStore(NoteRelative(pictures + stem));
    if (!base) return true;
    const QString target = FindUnusedFileName(*base, extension, QStringLiteral("-"));
    const QString rel = pictures + QFileInfo(target).fileName();
    if (!InStore(NoteRelative(rel))) return true;

    if (url.Protocol.compare(QLatin1StringView("file"), Qt::CaseInsensitive) == 0) {
        const QString local = QUrl(address).toLocalFile();
        QString why = QFileInfo(local).isFile() ? QStringLiteral("a local file outside the notes store is not copied")
                                                : QStringLiteral("the file does not exist");
        if (MayCopy(local)) {
            QFile in(local);
            if (in.size() > downloads_->MaxSize) {
                why = QStringLiteral("File too large");
            } else if (!in.open(QIODevice::ReadOnly)) {
                why = QStringLiteral("the file cannot be read");
            } else {
                stored_ << target;
                if (SaveFileAtomically(target, in.readAll(), &why)) {
                    if (!texts.contains(old)) texts.insert(old, rel);
                    return true;
                }
            }
        }
        NotKept(address, why);
        return true;
    }

    downloads_->Stop();
    downloads_->ResetState();
    downloads_->Clear();
    TDownloadItem* item = downloads_->Add();
    item->URL = address;
    item->FileName = target;
    item->Reload = false;
    stored_ << target;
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

    const bool kept = FileGetSize(target) >= 1;
    if (!kept) NotKept(address, error.isEmpty() ? QStringLiteral("nothing arrived") : error);
    if (!texts.contains(old)) texts.insert(old, kept ? rel : address);
    return true;
}

bool Saver::Write() {
    try {
        f_.HTML = StripScripts(f_.HTML);
        if (f_.HTML.isEmpty()) {
            f_.Why = QStringLiteral("The note is empty.");
            return false;
        }
        const auto folder = FolderPath(f_.FolderToStore, f_.Folder);
        if (!folder || !NotePath(f_.FolderToStore, f_.Folder, f_.Title)) {
            f_.Why = QStringLiteral("The name \"%1\" is not allowed.").arg(f_.Title);
            return false;
        }
        if (!QDir().mkpath(*folder)) {
            f_.Why = QStringLiteral("The folder \"%1\" cannot be made: %2.").arg(f_.Folder, FileErrorText(errno));
            return false;
        }
        if (rewriting_) {
            const QString note = *NotePath(f_.FolderToStore, f_.Folder, f_.Title);
            // A note the user made read-only stays as it is.
            if (IsReadOnlyFile(note)) {
                f_.Why = QStringLiteral("The note \"%1\" is read-only, so it is left as it is.").arg(f_.Title);
                return false;
            }
            // Its info block goes into the new file: one that could not be
            // read would be replaced by values never read from it.
            NodeInfo old;
            if (ReadNode(note, old) == NodeRead::Read && old.BlockUnreadable) {
                f_.Why = QStringLiteral("The note's information block cannot be read (it is damaged, or longer than %1 MiB), "
                                        "so its comments and date would be lost. The note is left as it is.")
                             .arg(kInfoReadLimit / (1024 * 1024));
                return false;
            }
        }
        if (splash_) splash_->StepIt();
        // The address goes into a comment: it must not be able to end it.
        QString from = f_.BaseURL;
        from.replace(u'>', QLatin1StringView("%3E"));
        for (int attempt = 1;; ++attempt) {
            const auto note = NotePath(f_.FolderToStore, f_.Folder, f_.Title);
            if (!note) {
                f_.Why = QStringLiteral("The name \"%1\" is not allowed.").arg(f_.Title);
                return false;
            }
            const QString body = pictureTexts_.isEmpty()
                                     ? f_.HTML
                                     : ReplaceAttributeAddresses(f_.HTML, kPictureElements, u"src", pictureTexts_);
            const QString text = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n"
                                                "<!-- saved from ") +
                                 from + QStringLiteral("-->\n<HTML>\n<HEAD>\n<TITLE>") + HtmlEscape(f_.Title) +
                                 QStringLiteral("</TITLE>"
                                                "<META HTTP-EQUIV=CONTENT-TYPE CONTENT=\"TEXT/HTML; CHARSET=UTF-8\">\n"
                                                "<BASE TARGET=\"_TOP\">\n</HEAD>\n<BODY>\n") +
                                 body + QStringLiteral("\n</BODY>\n</HTML>");
            // The note and its info block go to disk as one file, in one rename.
            const QDateTime date = f_.NoteDate.isValid() ? f_.NoteDate : QDateTime::currentDateTime();
            const QByteArray block =
                WideStringToURF8(GenerateNodeXML(f_.Title, f_.RefTitle, f_.BaseURL, date, f_.Comments));
            const QByteArray data = WithInfoBlock(text.toUtf8(), block);
            QString why;
            bool taken = false;
            // A new note never replaces what appeared under its name meanwhile
            // (another capture saved at the same moment): it takes the next free name.
            const bool saved = rewriting_ ? SaveFileAtomically(*note, data, &why)
                                          : SaveNewFileAtomically(*note, data, &taken, &why);
            if (saved) {
                f_.HTML = body;
                break;
            }
            if (!taken || attempt >= kMaxNameAttempts) {
                LogError(QStringLiteral("TfrmAddNote.DoSave.3: ") + *note + QStringLiteral(" cannot be written: ") + why);
                f_.Why = QStringLiteral("The note cannot be written: %1.").arg(why);
                return false;
            }
            const auto base = InStore(NoteRelative(baseTitle_));
            if (!base) return false;
            const QString next = QFileInfo(FindUnusedNoteBase(*base)).fileName();
            MovePictures(next);
            f_.Title = next;
        }
        written_ = true;
    } catch (...) {
        LogError(QStringLiteral("TfrmAddNote.DoSave.3"));
        return false;
    }
    if (splash_) splash_->StepIt();
    return true;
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

bool SaveNote(Browser* editor, TNoteSaveFields& fields, const TNoteSaveHooks& hooks) {
    Saver saver(editor, fields, hooks);
    return saver.Run();
}

void Progress(void*, TDownloadItem* item) {
    try {
        if (!item || item->State != TDownloadItem::Done || item->ErrorCode != 0 || item->Size <= 0 ||
            item->FileName.isEmpty())
            return;
        const QByteArray data = item->Data.left(qsizetype(std::min<qint64>(item->Size, item->Data.size())));
        if (!SaveFileAtomically(item->FileName, data)) LogError(QStringLiteral("TfrmAddNote.Progress: ") + item->FileName);
    } catch (...) {
        LogError(QStringLiteral("TfrmAddNote.Progress"));
    }
}

}  // namespace jotband
