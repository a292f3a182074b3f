/*
 * Keeps a registry of keys and values in one text file per root. Nothing is cached: a query parses
 * the whole file into a tree of nodes, looks up its answer and drops the tree. A change goes
 * through Modify, which takes the root's lock, loads the tree afresh, applies the change and
 * replaces the file only if the change reports a difference. Readers take no lock; they rely on
 * the rename, which shows them either the old file or the new one. The parser and the writer must
 * agree on the text format, since whatever the parser skips is gone after the next write.
 */
#include "notesband/com/Registry.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <map>
#include <memory>
#include <sys/file.h>
#include <unistd.h>

namespace jotband {

namespace {

// Both maps use this order, so names that differ only in case are one entry; it also sets the
// order in which values and subkeys are written and listed.
struct CaseLess {
    bool operator()(const QString& a, const QString& b) const { return a.compare(b, Qt::CaseInsensitive) < 0; }
};

// One key: its values and subkeys, each map keeping the name's first spelling.
struct Node {
    std::map<QString, RegValue, CaseLess> values;
    std::map<QString, std::unique_ptr<Node>, CaseLess> children;
};

// Empty parts are dropped, so "A\\B\" gives A and B, and an empty path gives no parts, which
// stands for the root itself.
QStringList SplitPath(const QString& path) { return path.split(u'\\', Qt::SkipEmptyParts); }

// Returns a pointer into the tree, or null as soon as one part is missing; it creates nothing,
// unlike Make.
Node* Find(Node& root, const QString& path) {
    Node* n = &root;
    for (const QString& part : SplitPath(path)) {
        auto it = n->children.find(part);
        if (it == n->children.end()) return nullptr;
        n = it->second.get();
    }
    return n;
}

Node& Make(Node& root, const QStringList& parts) {
    Node* n = &root;
    for (const QString& part : parts) {
        // Indexing inserts an empty slot under this spelling when the key is new, and the next
        // line fills it; an existing key keeps its earlier spelling.
        auto& slot = n->children[part];
        if (!slot) slot = std::make_unique<Node>();
        n = slot.get();
    }
    return *n;
}

// Line breaks must be escaped because Parse splits the text into lines before it looks at quotes.
// ReadQuoted undoes the four cases, so a backslash goes out doubled and comes back single.
QString Escape(const QString& s) {
    QString r;
    r.reserve(s.size() + 8);
    for (QChar c : s) {
        switch (c.unicode()) {
        case '\\': r += QLatin1String("\\\\"); break;
        case '"': r += QLatin1String("\\\""); break;
        case '\n': r += QLatin1String("\\n"); break;
        case '\r': r += QLatin1String("\\r"); break;
        default: r += c;
        }
    }
    return r;
}

// Reads a quoted string at pos (which holds the opening quote); leaves pos
// after the closing quote. False when the quote is not closed.
bool ReadQuoted(QStringView line, qsizetype& pos, QString& out) {
    out.clear();
    for (qsizetype i = pos + 1; i < line.size(); ++i) {
        QChar c = line[i];
        if (c == u'"') {
            pos = i + 1;
            return true;
        }
        if (c == u'\\' && i + 1 < line.size()) {
            QChar n = line[++i];
            // Only n and r have a special meaning after a backslash; any other character stands
            // for itself, which covers the escaped quote and the escaped backslash.
            out += n == u'n' ? QChar(u'\n') : n == u'r' ? QChar(u'\r') : n;
        } else {
            out += c;
        }
    }
    return false;
}

// Parses one value line into node; a malformed line is skipped.
void ParseValue(QStringView line, Node& node) {
    QString name;
    qsizetype pos = 0;
    if (line.startsWith(u'@')) {
        // The @ leaves name empty, and the empty name is the key's default value, the one
        // WriteSection writes as @ again.
        pos = 1;
    } else if (!line.startsWith(u'"') || !ReadQuoted(line, pos, name)) {
        return;
    }
    if (pos >= line.size() || line[pos] != u'=') return;
    ++pos;
    QStringView rest = line.mid(pos);
    RegValue value;
    if (rest.startsWith(u'"')) {
        qsizetype p = 0;
        // Text after the closing quote makes the line malformed, so it is dropped rather than half
        // read.
        if (!ReadQuoted(rest, p, value.text) || p != rest.size()) return;
    } else if (rest.startsWith(QLatin1String("dword:"))) {
        bool ok = false;
        uint v = rest.mid(6).toUInt(&ok, 16);
        // The length check demands exactly eight digits: "dword:0000001F" is 6 + 8 = 14 characters
        // and gives 31, while "dword:1F" is skipped.
        if (!ok || rest.size() != 14) return;
        value.type = RegValue::Type::Dword;
        value.dword = v;
    } else {
        return;
    }
    // When a name occurs twice in a section, the later line wins.
    node.values.insert_or_assign(name, value);
    // insert_or_assign keeps the first spelling of an existing name
}

// Value lines belong to the last section header seen; those before the first header, or under
// another root's header, are ignored. A key that appears in several sections is merged, because
// Make returns the existing node.
void Parse(const QString& text, const QString& rootName, Node& root) {
    Node* current = nullptr;
    // The trailing backslash keeps a root whose name merely begins with this one from being taken
    // for it.
    const QString prefix = rootName + u'\\';
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.isEmpty() || line.startsWith(u';')) continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            QStringView path = line.mid(1, line.size() - 2);
            if (path.compare(rootName, Qt::CaseInsensitive) == 0)
                current = &root;
            else if (path.startsWith(prefix, Qt::CaseInsensitive))
                current = &Make(root, SplitPath(path.mid(prefix.size()).toString()));
            else
                current = nullptr;  // a section of another root is not ours
            continue;
        }
        if (current) ParseValue(line, *current);
    }
}

// One key's section: its path and its values.
void WriteSection(const Node& node, const QString& path, QString& out) {
    // The header is written even for a key without values, since that line is all that records an
    // empty key.
    out += u'[' + path + QLatin1String("]\n");
    for (const auto& [name, value] : node.values) {
        out += name.isEmpty() ? QStringLiteral("@") : u'"' + Escape(name) + u'"';
        if (value.type == RegValue::Type::Dword)
            out += QString::asprintf("=dword:%08X\n", value.dword);
        else
            out += QLatin1String("=\"") + Escape(value.text) + QLatin1String("\"\n");
    }
    out += u'\n';
}

// A key's section and those of all its subkeys.
void Write(const Node& node, const QString& path, QString& out) {
    WriteSection(node, path, out);
    for (const auto& [name, child] : node.children) Write(*child, path + u'\\' + name, out);
}

QString Serialise(const Node& root, const QString& rootName) {
    // The leading semicolon makes this line a comment that Parse skips.
    QString out = QLatin1String("; jotband registry: ") + rootName + QLatin1String("\n\n");
    if (!root.values.empty()) WriteSection(root, rootName, out);  // the root's own values
    for (const auto& [name, child] : root.children) Write(*child, rootName + u'\\' + name, out);
    return out;
}

QString FileBaseName(RegRoot root) {
    switch (root) {
    case RegRoot::ClassesRoot: return QStringLiteral("HKCR");
    case RegRoot::CurrentUser: return QStringLiteral("HKCU");
    case RegRoot::LocalMachine: return QStringLiteral("HKLM");
    }
    return QStringLiteral("HKCU");
}

// A missing file reads as empty text, so a root that was never written loads as an empty tree.
QString ReadText(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

Node Load(RegRoot root) {
    Node n;
    Parse(ReadText(Registry::FilePath(root)), Registry::RootName(root), n);
    return n;
}

// Reads errno while building the message, so call it straight after the system call that failed.
[[noreturn]] void Fail(const QString& what, const QString& file) {
    throw RegistryError(QStringLiteral("Cannot write the registry file %1: %2 (%3)")
                            .arg(file, what, QString::fromLocal8Bit(std::strerror(errno)))
                            .toStdString());
}

// Runs change on the root's tree under the root's lock and, when it changed
// something, replaces the file through a temporary file and a rename.
bool Modify(RegRoot root, const std::function<bool(Node&)>& change) {
    const QString folder = Registry::Folder();
    if (!QDir().mkpath(folder)) Fail(QStringLiteral("the folder cannot be created"), folder);
    const QString file = Registry::FilePath(root);
    // The lock sits in a file of its own because the rename swaps the registry file for a new one,
    // and a lock on the old file would no longer keep out a writer that opens the new one.
    const QByteArray lockName = QFile::encodeName(folder + u'/' + FileBaseName(root) + QLatin1String(".lock"));
    int lock = ::open(lockName.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0) Fail(QStringLiteral("the lock file cannot be opened"), file);
    // The destructor also runs when a later step throws, so no path out of here keeps the lock.
    struct Unlock {
        int fd;
        ~Unlock() { ::close(fd); }  // closing drops the lock
    } unlock{lock};
    // A signal can interrupt the wait, which is no failure, so the call is repeated.
    while (::flock(lock, LOCK_EX) != 0)
        if (errno != EINTR) Fail(QStringLiteral("the lock cannot be taken"), file);

    // Loading must come after the lock is held; a tree read earlier could miss another writer's
    // change and overwrite it.
    Node tree = Load(root);
    if (!change(tree)) return false;

    const QByteArray bytes = Serialise(tree, Registry::RootName(root)).toUtf8();
    // One temporary name per root is enough: it is only used under the lock.
    const QByteArray tmpName = QFile::encodeName(file + QLatin1String(".tmp"));
    // O_TRUNC clears whatever an interrupted earlier write left under this name.
    int fd = ::open(tmpName.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) Fail(QStringLiteral("the temporary file cannot be created"), file);
    qsizetype done = 0;
    // A write may take only part of the data: of 10000 bytes it may accept 4096, and the next
    // round then offers the remaining 5904.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            Fail(QStringLiteral("the temporary file cannot be written"), file);
        }
        done += n;
    }
    // The data is flushed before the rename, so the registry file's name is not moved to content
    // that failed to reach the disk. The results are kept separately so that the descriptor is
    // closed even when the flush fails.
    const bool synced = ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!synced || !closed) Fail(QStringLiteral("the temporary file cannot be flushed"), file);
    // Both names are in the same folder, so the rename replaces the file in one step and a
    // concurrent reader never meets a partly written one.
    if (::rename(tmpName.constData(), QFile::encodeName(file).constData()) != 0)
        Fail(QStringLiteral("the temporary file cannot replace it"), file);
    return true;
}

}  // namespace

namespace Registry {

// The environment variable is read on each call and, when not empty, replaces the default folder
// for the registry, lock and temporary files alike.
QString Folder() {
    const QByteArray env = qgetenv("JOTBAND_REGISTRY_DIR");
    if (!env.isEmpty()) return QFile::decodeName(env);
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1String("/jotband");
}

QString FilePath(RegRoot root) { return Folder() + u'/' + FileBaseName(root) + QLatin1String(".reg"); }

QString RootName(RegRoot root) {
    switch (root) {
    case RegRoot::ClassesRoot: return QStringLiteral("HKEY_CLASSES_ROOT");
    case RegRoot::CurrentUser: return QStringLiteral("HKEY_CURRENT_USER");
    case RegRoot::LocalMachine: return QStringLiteral("HKEY_LOCAL_MACHINE");
    }
    return QString();
}

bool KeyExists(RegRoot root, const QString& path) {
    Node tree = Load(root);
    return Find(tree, path) != nullptr;
}

// A missing key and a missing value give the same empty answer; an empty name asks for the default
// value.
std::optional<RegValue> Query(RegRoot root, const QString& path, const QString& name) {
    Node tree = Load(root);
    const Node* n = Find(tree, path);
    if (!n) return std::nullopt;
    auto it = n->values.find(name);
    if (it == n->values.end()) return std::nullopt;
    return it->second;
}

std::optional<QString> QueryString(RegRoot root, const QString& path, const QString& name) {
    auto v = Query(root, path, name);
    // A dword is not converted to text but answered as if no string were there.
    if (!v || v->type != RegValue::Type::String) return std::nullopt;
    return v->text;
}

namespace {
// The names of a key's subkeys or values, as first spelled.
template <class Member>
QStringList NamesIn(RegRoot root, const QString& path, Member member) {
    Node tree = Load(root);
    QStringList r;
    if (const Node* n = Find(tree, path))
        for (const auto& kv : n->*member) r << kv.first;
    return r;
}
}  // namespace

QStringList SubKeys(RegRoot root, const QString& path) { return NamesIn(root, path, &Node::children); }

QStringList ValueNames(RegRoot root, const QString& path) { return NamesIn(root, path, &Node::values); }

QString Listing(RegRoot root) { return ReadText(FilePath(root)); }

void CreateKey(RegRoot root, const QString& path) {
    Modify(root, [&](Node& tree) {
        // An existing key, or an empty path, which finds the root, ends the change without a
        // write.
        if (Find(tree, path)) return false;
        Make(tree, SplitPath(path));
        return true;
    });
}

namespace {
void SetValue(RegRoot root, const QString& path, const QString& name, const RegValue& value) {
    Modify(root, [&](Node& tree) {
        Node& n = Make(tree, SplitPath(path));
        auto it = n.values.find(name);
        // Setting an equal value again leaves the file alone. This cannot lose a key that Make has
        // just created, since a new key has no value to compare with.
        if (it != n.values.end() && it->second == value) return false;
        n.values.insert_or_assign(name, value);
        return true;
    });
}
}  // namespace

void SetString(RegRoot root, const QString& path, const QString& name, const QString& value) {
    SetValue(root, path, name, RegValue{RegValue::Type::String, value, 0});
}

void SetDword(RegRoot root, const QString& path, const QString& name, std::uint32_t value) {
    SetValue(root, path, name, RegValue{RegValue::Type::Dword, QString(), value});
}

bool DeleteValue(RegRoot root, const QString& path, const QString& name) {
    if (!Query(root, path, name)) return false;  // nothing to do: no lock, no write
    return Modify(root, [&](Node& tree) {
        Node* n = Find(tree, path);
        // Looks again under the lock, because another process may have removed the key or value
        // since the check above.
        return n && n->values.erase(name) > 0;
    });
}

bool DeleteKey(RegRoot root, const QString& path) {
    const QStringList parts = SplitPath(path);
    // The root itself has no parent to be erased from, so an empty path is refused.
    if (parts.isEmpty() || !KeyExists(root, path)) return false;
    return Modify(root, [&](Node& tree) {
        QStringList parentParts = parts;
        const QString last = parentParts.takeLast();
        // For "A\B\C" the parent is "A\B" and the erased child C; for plain "A" the joined path is
        // empty and Find returns the root.
        Node* parent = Find(tree, parentParts.join(u'\\'));
        // Erasing the child destroys its node and with it the whole subtree of keys and values
        // below.
        return parent && parent->children.erase(last) > 0;
    });
}

}  // namespace Registry

}  // namespace jotband
