// The salvage of what an operation cut short leaves only in its staging
// folder (StoreJournal.h), and the notices recovery keeps for the next
// window that opens the store.
#include "notesband/store/JournalPlan.h"

#include "notesband/runtime/ErrorLog.h"
#include "notesband/store/FileAccess.h"
#include "notesband/store/OpenedFolder.h"
#include "notesband/store/NoteStore.h"
#include "notesband/store/NoteText.h"
#include "notesband/store/PictureRefs.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSet>

#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace jotband {

namespace journal {

namespace {

// A step's failure that a later try may not meet again: its place was
// taken, changed or moved meanwhile (anything else, a folder that cannot
// be written or a full disk, stays until the user acts).
bool PlaceChanged(int error) {
    return error == EEXIST || error == ENOTEMPTY || error == ESTALE || error == ENOENT || error == ENOTDIR || error == ELOOP;
}

}  // namespace

// What a salvage works with: the carrier of the plan it salvages from.
class Salvager {
public:
    explicit Salvager(Carrier& carrier) : c_(carrier), root_(carrier.root_), plan_(carrier.plan_) {}

    Placing Salvage(const QByteArray& staging, int number, const QStringList& story);
    QString PlacingLine();

private:
    bool Staged(const QByteArray& relative) const { return bool(LookStat(root_ + relative)); }
    // A name of the plan as it is now (Map), else (its folder not found: in
    // a copy of the store every folder is another) as it was.
    QByteArray Named(const QByteArray& relative) { return c_.Map(relative).value_or(relative); }
    std::optional<QByteArray> PlacingFolder(const QByteArray& target, QString* why);
    std::optional<QByteArray> ShownPicture(const QByteArray& picturesOf, const QString& inside);
    int Give(const QByteArray& from, const QByteArray& folder, const QString& inside, bool own);

    Carrier& c_;
    const QByteArray& root_;
    Plan& plan_;
};

Placing Salvager::Salvage(const QByteArray& staging, int number, const QStringList& story) {
    Placing p;
    if (plan_.only.isEmpty()) return p;
    const Plan::Step* note = nullptr;
    QList<const Plan::Step*> pictures;
    for (const Plan::Step& s : std::as_const(plan_.steps)) {
        if (s.kind == Plan::Kind::Remove || !c_.IsOnly(s.from) || !s.from.startsWith(staging)) continue;
        // What a swap of names put there in its place (the note it
        // replaced) is no note being saved.
        if (s.kind == Plan::Kind::Replace && s.old && c_.SameEntry(Look(root_ + s.from), s.old)) continue;
        if (s.to.toLower().endsWith(".html")) note = &s;
        else pictures.append(&s);
    }
    // A note the plan took out of the store to remove, which could be neither
    // removed nor put back: placed as any note being saved, at its own place.
    Plan::Step taken;
    if (!note)
        for (const Plan::Step& s : std::as_const(plan_.steps))
            if (s.kind == Plan::Kind::Take && c_.IsOnly(s.to) && s.to.startsWith(staging) &&
                c_.SameEntry(Look(root_ + s.to), s.id)) {
                taken = s;
                std::swap(taken.from, taken.to);
                note = &taken;
            }
    if (!note || !Staged(note->from)) return p;  // put in place by the plan, or nothing of it left
    p.Needed = true;
    p.Wanted = plan_.salvage ? plan_.salvage->wanted : note->to;
    p.Story = story;
    // Where what it was saving is now, as the user finds it: in the staging
    // folder, or where the plan put it and could not take it back from.
    p.Kept += Shown(root_ + note->from);
    for (const Plan::Step* s : std::as_const(pictures)) {
        if (Staged(s->from)) p.Kept += Shown(root_ + s->from);
        else if (const QByteArray at = Named(s->to); c_.PlainWay(at) && c_.Same(Look(root_ + at), s->id))
            p.Kept += Shown(root_ + at);
    }

    // A salvage's own plan that could not be carried out is tried again as
    // it is (still marked as being undone: a kill during it undoes it, and
    // the next opening tries again). Only where its place was taken or
    // changed meanwhile is it made anew; else it stays as it is, and
    // nothing is planned or copied again.
    if (plan_.salvage && plan_.undo) {
        Carrier again(root_, plan_, c_.append_, c_.copied_);
        const StoreOperation::Result done = again.Forward();
        if (done.Done) {
            p.Placed = true;
            p.Lines = story;
            p.Lines += journal::PlacingLine(again);
            return p;
        }
        if (!PlaceChanged(done.Error)) {
            p.Why = StepErrorText(done.Error);
            return p;
        }
    }

    // The staged note's references lead into the pictures folder of the
    // title the plan gives it.
    const qsizetype slash = note->to.lastIndexOf('/');
    const QByteArray name = note->to.mid(slash + 1);
    const QByteArray extension = name.right(5);
    const QString title = QFile::decodeName(name.chopped(5));
    const QByteArray picturesOf = note->to.left(slash + 1) + name.chopped(5) + ".files";
    const std::optional<QByteArray> folder = PlacingFolder(note->to, &p.Why);
    if (!folder) return p;
    const QString dir = QFile::decodeName(root_ + *folder);
    // Its pictures folder stands where it goes already: the plan put it
    // there (the very folder; in a copy of the store, where every entry
    // is another, the folder standing there while nothing stands where
    // the plan took it from any more).
    const QByteArray picturesHere = *folder + name.chopped(5) + ".files";
    bool besideItsPictures = false;
    for (const Plan::Step& s : std::as_const(plan_.steps)) {
        if (s.kind != Plan::Kind::Rename || s.to != picturesOf) continue;
        const QByteArray at = Named(s.to);
        if (at != picturesHere || !c_.PlainWay(at)) continue;
        besideItsPictures = besideItsPictures || c_.Same(Look(root_ + at), s.id) ||
                            (c_.copied_ && !Staged(Named(s.from)) && IsRealFolder(QFile::decodeName(root_ + at)));
    }
    // Its title, else the first free one; either fits the file system with
    // its pictures folder's name (a title of a note placed by hand may not).
    const QString ext = QFile::decodeName(extension);
    const auto free = [&](const QString& t) { return TitleIsFree(dir, t, ext); };
    const bool fits = QFile::encodeName(title).size() + kPicturesSuffixBytes <= kNameMostBytes;
    QString placed = title;
    if (!fits || !free(title)) {
        const bool noteFree = !Exists(dir + title + ext) && NoteFileName(dir, title).isEmpty();
        if (!(fits && noteFree && besideItsPictures)) placed = FirstFreeName(title, QStringLiteral("-"), free, kPicturesSuffixBytes);
    }
    const bool keepsItsPictures = placed == title && besideItsPictures;

    // Made ready in the staging folder, anew when an earlier try was cut short.
    const QByteArray unit = staging + "salvage-" + QByteArray::number(number);
    if (LookStat(root_ + unit)) DeleteDir(QFile::decodeName(root_ + unit));
    if (::mkdir((root_ + unit).constData(), 0700) != 0) {
        p.Why = FileErrorText(errno);
        return p;
    }
    const std::optional<QByteArray> text = ReadInStoreNative(root_, note->from);
    const auto st = LookStat(root_ + note->from);
    if (!text || !st) {
        p.Why = FileErrorText(EIO);
        return p;
    }
    const PicturesFolder itsPictures{title, {}};
    const QByteArray rewritten = WithPictureRefs(*text, itsPictures, [&](const PictureRef& ref) {
        return PictureReference(placed, ref.Name);
    });
    // What it shows: what it refers to, and what the style sheets among
    // those name (each read where the store holds it; the names keep their
    // places in its own pictures folder, so what a sheet names still lies
    // where its references lead).
    const QStringList shown = PictureRefNamesWithSheets({QString::fromUtf8(*text)}, itsPictures, [&](const QString& sheet) {
        const std::optional<QByteArray> from = ShownPicture(picturesOf, sheet);
        return from ? ReadInStoreNative(root_, *from, kWholeNoteLimit) : std::nullopt;
    });
    const QByteArray unitPictures = unit + "/pictures";
    QByteArray copiedFrom;
    QStringList missing;  // pictures it shows that are nowhere in the store
    int given = 0;
    if (!keepsItsPictures) {
        // Its own: all it fetched, by the names its folder gives them.
        QList<std::pair<QString, QByteArray>> own;
        QSet<QString> owned;
        auto take = [&](const QString& inside, const QByteArray& from) {
            if (!owned.contains(inside)) own.append({inside, from});
            owned.insert(inside);
        };
        for (const Plan::Step* s : std::as_const(pictures)) {
            const bool whole = s->to == picturesOf;
            if (!whole && !s->to.startsWith(picturesOf + '/')) continue;
            const auto st = LookStat(root_ + s->from);
            if (!st) continue;
            // The file, or every file in the folder, as the plan names them there.
            const QString at = whole ? QString() : QFile::decodeName(s->to.mid(picturesOf.size() + 1));
            if (S_ISREG(st->st_mode)) {
                if (!whole) take(at, s->from);
                continue;
            }
            if (!S_ISDIR(st->st_mode)) continue;
            std::error_code ec;
            const std::filesystem::path base = ToPath(QFile::decodeName(root_ + s->from));
            for (std::filesystem::recursive_directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
                std::error_code sec;
                if (!std::filesystem::is_regular_file(it->symlink_status(sec))) continue;
                const QString inner = FromPath(it->path().lexically_relative(base));
                take(at.isEmpty() ? inner : at + u'/' + inner, s->from + '/' + QFile::encodeName(inner));
            }
        }
        for (const auto& [inside, from] : std::as_const(own)) {
            if (const int error = Give(from, unitPictures, inside, true); error != 0) {
                p.Why = FileErrorText(error);
                return p;
            }
            ++given;
        }
        // The others it shows: copies, never the pictures of another note.
        for (const QString& inside : std::as_const(shown)) {
            if (owned.contains(inside)) continue;
            const std::optional<QByteArray> from = ShownPicture(picturesOf, inside);
            if (!from) {
                missing += inside;
                continue;
            }
            const int error = Give(*from, unitPictures, inside, false);
            if (error == ENOSPC || error == EDQUOT || error == EFBIG || error == EIO) {
                p.Why = FileErrorText(error);
                return p;
            }
            if (error != 0) {  // it cannot be read: shown nowhere, as before
                missing += inside;
                continue;
            }
            ++given;
            if (copiedFrom.isEmpty()) copiedFrom = from->left(from->size() - QFile::encodeName(inside).size() - 1);
        }
    }
    // The story names every picture it cannot show.
    QStringList lines = story;
    if (!missing.isEmpty())
        lines += QStringLiteral("the note being saved as \"%1\" shows pictures that are no longer in the notes store (they "
                                "were moved out of it, or deleted, meanwhile), so it cannot show them: \"%2\"")
                     .arg(Shown(p.Wanted), missing.join(QStringLiteral("\", \"")));
    p.Story = lines;
    const QByteArray unitNote = unit + "/note";
    // Its text as it stands when its title stays, else with its references rewritten.
    const int error = placed == title ? Give(note->from, unit, QStringLiteral("note"), true)
                                      : WriteNewFile(QFile::decodeName(root_ + unitNote), rewritten, st->st_mode & 07777);
    if (error != 0) {
        p.Why = FileErrorText(error);
        return p;
    }

    // Its plan: its pictures folder first, then the note.
    Plan s;
    s.salvage = Plan::Salvaged{p.Wanted, copiedFrom, lines};
    const QByteArray target = *folder + QFile::encodeName(placed);
    const QString rootText = QFile::decodeName(root_);
    auto rename = [&](const QByteArray& from, const QByteArray& to) {
        Plan::Step step;
        step.from = from;
        step.to = to;
        step.id = Moved(Look(root_ + from));
        NoteFolders(rootText, s, step);
        s.steps.append(step);
        s.only.insert(from);
    };
    if (given > 0) rename(unitPictures, target + ".files");
    rename(unitNote, target + extension);
    if (!c_.append_(PlanText(s))) {
        p.Why = FileErrorText(errno == 0 ? EIO : errno);
        return p;
    }
    Carrier carrier(root_, s, c_.append_, c_.copied_);
    const StoreOperation::Result done = carrier.Forward();
    if (!done.Done) {
        p.Why = StepErrorText(done.Error);
        return p;
    }
    p.Placed = true;
    p.Lines = lines;
    p.Lines += journal::PlacingLine(carrier);
    return p;
}

QString Salvager::PlacingLine() {
    if (!plan_.salvage || plan_.steps.isEmpty()) return {};
    const Plan::Step& note = plan_.steps.last();
    const QByteArray at = Named(note.to);
    const QByteArray& wanted = plan_.salvage->wanted;
    QString line = at == wanted ? QStringLiteral("the note being saved as \"%1\" was put in place").arg(Shown(wanted))
                                : QStringLiteral("the note being saved as \"%1\" was kept as a note of its own, \"%2\"")
                                      .arg(Shown(wanted), Shown(at));
    if (plan_.steps.size() > 1) {
        const Plan::Step& pictures = plan_.steps.first();
        line += QStringLiteral(", with its own pictures in \"%1\"").arg(Shown(Named(pictures.to)));
        if (!plan_.salvage->copiedFrom.isEmpty())
            line += QStringLiteral(" (copies of those it shows from \"%1\", which stay there)").arg(Shown(plan_.salvage->copiedFrom));
    }
    return line;
}

// The folder (relative, ending in "/"; empty: the root) a note the plan
// was putting at target goes into when the plan is not carried out: the
// root for a note of the root; else where its folder is now; else that
// folder by its name, made when nothing stands there; else a folder
// "Recovered" at the root (the first of "Recovered", "Recovered-1" ...
// that is a folder, or that nothing stands at and can be made). Each is
// reached (and made) one folder at a time, never through a link, and must
// be one the salvage can write. None, with why, when none can be had.
std::optional<QByteArray> Salvager::PlacingFolder(const QByteArray& target, QString* why) {
    // The folder reached (made when asked): true; else false with error
    // set, and writable set when it was reached but cannot be written.
    int error = EEXIST;
    bool reached = false;
    auto usable = [&](const QByteArray& relative, bool make) {
        const OpenedFolder folder = OpenedFolder::InStoreNative(root_, relative, make);
        reached = folder.IsOpen();
        if (!reached) {
            error = errno;
            return false;
        }
        if (::faccessat(folder.Descriptor(), ".", W_OK | X_OK, 0) != 0) {
            error = errno;
            return false;
        }
        return true;
    };
    const auto none = [&] {
        *why = FileErrorText(error);
        return std::nullopt;
    };
    const qsizetype slash = target.lastIndexOf('/');
    if (slash < 0) return usable({}, false) ? std::optional(QByteArray()) : none();
    const QByteArray folder = target.left(slash);
    // Its own folder, found but closed to writes, keeps the note in the
    // journal until it opens: it never goes elsewhere for that.
    if (const auto where = c_.Map(folder + "/-")) {
        if (usable(where->chopped(2), false)) return where->chopped(1);
        if (reached) return none();
    }
    if (!folder.startsWith(JournalPrefix()) && folder != kJournalName) {
        if (usable(folder, true)) return folder + '/';
        if (reached) return none();
    }
    for (int n = 0; n < 1000; ++n) {
        const QByteArray name = n == 0 ? QByteArray("Recovered") : "Recovered-" + QByteArray::number(n);
        const auto st = LookStat(root_ + name);
        if (st && !S_ISDIR(st->st_mode)) continue;  // a file, a link: no folder can be had there
        if (usable(name, true)) return name + '/';
        if (error != EEXIST && error != ELOOP && error != ENOTDIR) break;
    }
    return none();
}

// Where the picture inside (a name in its pictures folder) that the
// note being saved shows stands now, when the plan does not hold it in
// the staging folder: in the folder the plan renames to picturesOf
// (the very one, wherever it is now), or put there by it, or else in
// the folder of that name, or where the folder renamed to it came from.
std::optional<QByteArray> Salvager::ShownPicture(const QByteArray& picturesOf, const QString& inside) {
    const QByteArray name = QFile::encodeName(inside);
    auto file = [this](const QByteArray& relative) {
        if (!c_.PlainWay(relative)) return false;
        const auto st = LookStat(root_ + relative);
        return st && S_ISREG(st->st_mode);
    };
    QList<QByteArray> byName;
    for (const Plan::Step& s : std::as_const(plan_.steps)) {
        if (s.kind == Plan::Kind::Remove) continue;
        // The folder the plan moved away from there (a move's): where it went.
        if (s.kind == Plan::Kind::Rename && s.from == picturesOf) {
            const QByteArray at = Named(s.to);
            if (c_.Same(Look(root_ + at), s.id) && file(at + '/' + name)) return at + '/' + name;
            continue;
        }
        const bool whole = s.to == picturesOf, single = s.to == picturesOf + '/' + name;
        if (!whole && !single) continue;
        for (const QByteArray& at : {Named(s.to), Named(s.from)}) {
            if (c_.Same(Look(root_ + at), s.id)) {
                const QByteArray path = whole ? at + '/' + name : at;
                if (file(path)) return path;
            }
            if (whole) byName.append(at + '/' + name);
        }
    }
    byName.prepend(Named(picturesOf) + '/' + name);
    for (const QByteArray& path : std::as_const(byName))
        if (file(path)) return path;
    return std::nullopt;
}

// The file from (a store-relative path) given to the folder folder of
// the staging folder as inside (its subfolders made): a second name of
// it when own (where links can be made), else a copy; read only through
// real folders, so what was found is what is given. 0 or the errno.
int Salvager::Give(const QByteArray& from, const QByteArray& folder, const QString& inside, bool own) {
    const qsizetype slash = from.lastIndexOf('/');
    const OpenedFolder source = OpenedFolder::InStoreNative(root_, slash < 0 ? QByteArray() : from.left(slash), false);
    if (!source.IsOpen()) return errno == 0 ? ENOENT : errno;
    const OpenedFolder into = OpenedFolder::InStoreNative(root_, folder, true);
    if (!into.IsOpen()) return errno == 0 ? ENOENT : errno;
    const auto way = own ? OpenedFolder::Way::SecondNameElseCopy : OpenedFolder::Way::Copy;
    return source.GiveNative(from.mid(slash + 1), into, QFile::encodeName(inside), -1, way).Error;
}

Placing Salvage(Carrier& carrier, const QByteArray& staging, int number, const QStringList& story) {
    return Salvager(carrier).Salvage(staging, number, story);
}

QString PlacingLine(Carrier& carrier) { return Salvager(carrier).PlacingLine(); }

QString KeptLine(const Placing& placing) {
    QString line = QStringLiteral("the note being saved as \"%1\" could not be put anywhere in the notes store (%2). Nothing "
                                  "of it is lost: it is kept in the store's hidden folder \"%3\", the note as \"%4\"")
                       .arg(Shown(placing.Wanted), placing.Why, QLatin1StringView(kJournalName), placing.Kept.value(0));
    if (placing.Kept.size() > 1)
        line += QStringLiteral(" and its pictures in \"%1\"").arg(placing.Kept.mid(1).join(QStringLiteral("\", \"")));
    return line + QStringLiteral(". It will be placed in the store the next time the store is opened and can take it.");
}

// ---------------------------------------------------------------- notices

namespace {

// A notice's key goes before its text in the notices file, between two of these.
constexpr char kNoticeKeyMark = '\x1e';

}  // namespace

QByteArray NoticeKey(const QByteArray& name, const QByteArray& text) {
    const qsizetype end = text.indexOf("\nend\n");
    const QByteArray first = text.left(end < 0 ? text.size() : end + 5);
    return name + '.' + QCryptographicHash::hash(first, QCryptographicHash::Sha256).toHex().left(32) + '.';
}

bool AddNotice(int journalFd, const QString& text, const QByteArray& key) {
    const int fd = OpenJournalFileAlone(journalFd, kNoticesName, true, O_APPEND);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        if (fd >= 0) ::close(fd);
        LogError(QStringLiteral("StoreJournal.AddNotice: ") + text);
        return false;
    }
    const OwnedFd closer(fd);
    const QByteArray tag = kNoticeKeyMark + key + kNoticeKeyMark;
    // Looked for among the whole notices of the file (one a kill cut
    // short is no notice, and goes as this one is kept), a piece at a time,
    // each piece beginning with the end of the one before, so a tag across
    // two is found too.
    const off_t whole = WholeEntriesEnd(fd, '\0', st.st_size);
    constexpr qsizetype kPiece = qsizetype(1) << 20;
    QByteArray piece(kPiece + tag.size(), Qt::Uninitialized);
    for (off_t at = 0; at < whole;) {
        const ssize_t n = ::pread(fd, piece.data(), size_t(std::min<off_t>(piece.size(), whole - at)), at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        if (QByteArrayView(piece.constData(), n).contains(tag)) return true;
        if (n < tag.size()) break;
        at += n - tag.size() + 1;
    }
    if (!AppendToJournalFile(fd, tag + text.toUtf8() + '\0', '\0')) {
        LogError(QStringLiteral("StoreJournal.AddNotice: ") + text);
        return false;
    }
    return true;
}

QStringList NoticesIn(const QByteArray& text) {
    QStringList notices;
    for (QByteArray notice : text.split('\0')) {
        // Its key taken off.
        if (notice.startsWith(kNoticeKeyMark)) notice = notice.mid(notice.indexOf(kNoticeKeyMark, 1) + 1);
        if (!notice.isEmpty()) notices += QString::fromUtf8(notice);
    }
    return notices;
}

// A notice as a message box can show it on a screen: its heading whole, its
// first lines and its last (where a salvage says where the note went), the
// lines between counted, each line it names cut short past a screen's width.
// The whole of one shortened goes to the error log.
QString ScreenSized(const QString& notice) {
    constexpr qsizetype kHead = 10;  // the heading, the blank line after it, and eight lines
    constexpr qsizetype kLineMost = 200, kLastMost = 600;
    QStringList lines = notice.split(u'\n');
    bool cut = false;
    // The heading before the lines is the program's own sentence, which the
    // box wraps; a notice of one line is cut as any last line.
    for (qsizetype i = lines.size() > 1 ? 1 : 0; i < lines.size(); ++i) {
        const qsizetype most = i + 1 == lines.size() ? kLastMost : kLineMost;
        if (lines[i].size() > most) {
            lines[i] = lines[i].left(most - 3) + QStringLiteral("...");
            cut = true;
        }
    }
    if (lines.size() > kHead + 2) {
        const qsizetype more = lines.size() - kHead - 1;
        lines = lines.mid(0, kHead) + QStringList{QStringLiteral("- ...and %1 more").arg(more), lines.last()};
        cut = true;
    }
    if (!cut) return notice;
    LogError(QStringLiteral("StoreJournal notice, shortened where shown: ") + notice);
    return lines.join(u'\n');
}

// A notice of what recovery could not put right, its lines one each.
QString NoticeText(bool copied, const QStringList& lines) {
    QString notice = copied ? QStringLiteral("This notes store was copied (or restored from a backup, or moved to another disk) "
                                             "while an operation on it was under way. In a copy every file is another, so the "
                                             "operation was neither finished nor undone, and nothing of the copy was moved or "
                                             "removed. See that these are as you want them:\n\n- ")
                            : QStringLiteral("An operation on the notes store was cut short, and the store changed before it "
                                             "was opened again (by hand, or by a restore from a backup), so not all of the "
                                             "operation could be put right:\n\n- ");
    return ScreenSized(notice + lines.join(QStringLiteral("\n- ")));
}

}  // namespace journal

}  // namespace jotband
