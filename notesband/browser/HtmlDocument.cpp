/*
 * Models a browser in process, on a libxml2 tree instead of a live page. Every load ends in
 * Impl::Parse, which replaces the tree, repairs it and drops the selection; markup, text and lists
 * are built afresh from that tree when they are asked for. The selection is one element whose
 * contents count as selected, and the formatting commands rearrange the nodes under it.
 * HtmlBrowser puts a history and the listener's events around one HtmlDocument: a visit is opened,
 * normally recorded, then reported as loaded, all before the call returns.
 */
#include "notesband/browser/HtmlDocument.h"

#include "notesband/browser/NotePictures.h"
#include "notesband/store/FileAccess.h"
#include "notesband/store/PictureRefs.h"

#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include <libxml/HTMLparser.h>
#include <libxml/HTMLtree.h>
#include <libxml/tree.h>
#include <libxml/uri.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace jotband {

namespace {

// Broken markup still gives a tree, the parser prints no messages and fetches nothing from the
// network, and a page without a doctype is not given one.
constexpr int kParseOptions = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET |
                              HTML_PARSE_NODEFDTD | HTML_PARSE_COMPACT;

// A null pointer gives a null QString, so callers can pass on what libxml2 answers without testing
// it.
QString FromXml(const xmlChar* s) { return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString(); }

bool NameIs(const xmlNode* n, const char* name) {
    // The type test comes before the name is read, since text, comment and document nodes also
    // turn up where callers look.
    return n && n->type == XML_ELEMENT_NODE && n->name && xmlStrcasecmp(n->name, BAD_CAST name) == 0;
}

bool NameIn(const xmlNode* n, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* name) { return NameIs(n, name); });
}

QString Attribute(const xmlNode* n, const char* name) {
    // xmlGetProp answers an allocated copy that must be freed here. A missing attribute and an
    // empty one both read as empty text; where the difference counts, callers ask HasAttribute.
    xmlChar* v = xmlGetProp(n, BAD_CAST name);
    QString r = FromXml(v);
    xmlFree(v);
    return r;
}

bool HasAttribute(const xmlNode* n, const char* name) { return xmlHasProp(n, BAD_CAST name) != nullptr; }

// Walks the tree below root without recursion, so a deeply nested page
// cannot exhaust the stack: enter(node) answers whether to descend, leave(node)
// runs after a node's children (also for a node that was not descended).
template <class Enter, class Leave>
void Walk(xmlNode* root, Enter&& enter, Leave&& leave) {
    if (!root) return;
    xmlNode* n = root->children;
    while (n) {
        // enter must leave n in the tree: its children, next and parent are read after it returns.
        if (enter(n) && n->children) {
            n = n->children;
            continue;
        }
        // Climbs until a finished node has a next sibling, leaving each node on the way. For A
        // holding B and C, with D after A, the calls run: enter A, enter B, leave B, enter C,
        // leave C, leave A, enter D, leave D.
        for (;;) {
            leave(n);
            if (n->next) {
                n = n->next;
                break;
            }
            n = n->parent;
            // The root gets neither enter nor leave, so a caller that wants it included handles it
            // separately, as Serialise does for outer markup.
            if (!n || n == root) return;
        }
    }
}

// Every element below root (root excluded), in document order.
template <class Visit>
void ForEachElement(xmlNode* root, Visit&& visit) {
    Walk(
        root,
        [&](xmlNode* n) {
            if (n->type != XML_ELEMENT_NODE) return false;
            // Runs before the walk goes on to n's children, so visit must not unlink n. Code that
            // rearranges the tree collects the nodes first and changes them afterwards.
            visit(n);
            return true;
        },
        [](xmlNode*) {});
}

// Finds the first element of that name in document order, or null. Callers also pass a whole
// xmlDoc as root: it begins with the same fields as xmlNode, children and parent among them.
xmlNode* FindElement(xmlNode* root, const char* name) {
    xmlNode* found = nullptr;
    Walk(
        root,
        [&](xmlNode* n) {
            // Walk has no early stop; after a hit the remaining nodes are passed over without
            // going into them.
            if (found) return false;
            if (NameIs(n, name)) {
                found = n;
                return false;
            }
            return n->type == XML_ELEMENT_NODE;
        },
        [](xmlNode*) {});
    return found;
}

// ---------------------------------------------------------------- serialising

bool IsVoidElement(const xmlNode* n) {
    // Serialise writes these with neither content nor end tag, so whatever the parser hung below
    // one would be lost from the markup if HoistFromVoidElements had not moved it out.
    return NameIn(n, {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param", "source",
                      "track", "wbr", "basefont", "bgsound", "frame", "keygen"});
}

bool IsRawTextElement(const xmlNode* n) {
    // Text directly inside these is written as it stands. Escaping the comparison in a script's 'a
    // < b' would change the script.
    return NameIn(n, {"script", "style", "xmp", "iframe", "noembed", "noframes", "plaintext"});
}

// Text escapes the angle brackets and leaves quotes alone; an attribute value does the reverse, as
// it stands between double quotes. The ampersand and the no-break space are escaped in both. So
// 'a<b "c"' becomes 'a&lt;b "c"' as text and 'a<b &quot;c&quot;' as a value.
void AppendEscaped(QString& out, const QString& text, bool attribute) {
    out.reserve(out.size() + text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case 0xA0: out += QLatin1String("&nbsp;"); break;
        case '"':
            if (attribute) out += QLatin1String("&quot;");
            else out += c;
            break;
        case '<':
            if (!attribute) out += QLatin1String("&lt;");
            else out += c;
            break;
        case '>':
            if (!attribute) out += QLatin1String("&gt;");
            else out += c;
            break;
        default: out += c;
        }
    }
}

void AppendStartTag(QString& out, const xmlNode* n) {
    out += QLatin1Char('<');
    out += FromXml(n->name).toLower();
    for (const xmlAttr* a = n->properties; a; a = a->next) {
        out += QLatin1Char(' ');
        out += FromXml(a->name).toLower();
        out += QLatin1String("=\"");
        // An attribute without a value has no child nodes and is written with an empty one: a bare
        // CHECKED comes out as checked="".
        xmlChar* value = a->children ? xmlNodeGetContent(reinterpret_cast<const xmlNode*>(a)) : nullptr;
        AppendEscaped(out, FromXml(value), true);
        xmlFree(value);
        out += QLatin1Char('"');
    }
    out += QLatin1Char('>');
}

// The markup of n's children (inner) or of n itself (outer).
QString Serialise(xmlNode* n, bool outer) {
    // A null node gives empty markup, which is how SelectionHtml answers when nothing is selected.
    QString out;
    if (!n) return out;
    auto enter = [&](xmlNode* c) {
        switch (c->type) {
        case XML_ELEMENT_NODE:
            AppendStartTag(out, c);
            // The answer decides whether Walk descends; leave makes the same test, so start and
            // end tags stay in pairs.
            return !IsVoidElement(c);
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
            // How text is written depends on the element directly around it, not on anything
            // further up.
            if (c->parent && IsRawTextElement(c->parent)) out += FromXml(c->content);
            else AppendEscaped(out, FromXml(c->content), false);
            return false;
        case XML_COMMENT_NODE:
            out += QLatin1String("<!--") + FromXml(c->content) + QLatin1String("-->");
            return false;
        default:
            // Doctypes, processing instructions and other kinds of node are left out of the
            // markup.
            return false;
        }
    };
    auto leave = [&](xmlNode* c) {
        if (c->type == XML_ELEMENT_NODE && !IsVoidElement(c))
            out += QLatin1String("</") + FromXml(c->name).toLower() + QLatin1Char('>');
    };
    if (outer) {
        // Walk serialises a node's children; wrap n's own tags around them.
        if (n->type != XML_ELEMENT_NODE) {
            // Text and comments have no tags of their own; enter writes them whole.
            enter(n);
            return out;
        }
        AppendStartTag(out, n);
        if (IsVoidElement(n)) return out;
    }
    Walk(n, enter, leave);
    // Walk never leaves its root, so n's end tag is added here.
    if (outer) leave(n);
    return out;
}

// ---------------------------------------------------------------- innerText

bool IsHidden(const xmlNode* n) {
    // InnerText asks this on entering and again on leaving a node, so a skipped element adds
    // neither text nor line breaks.
    return NameIn(n, {"head", "script", "style", "title", "template", "noscript", "meta", "link", "base", "datalist",
                      "noembed", "noframes", "param", "rp"}) ||
           (n->type == XML_ELEMENT_NODE && HasAttribute(n, "hidden"));
}

// Required line breaks around an element: 2 for a paragraph, 1 for other blocks.
int BlockBreaks(const xmlNode* n) {
    // InnerText applies the number both before and after the element. Neighbouring breaks do not
    // add up: the larger one wins, so a DIV followed by a P is two line breaks apart, not three.
    if (NameIs(n, "p")) return 2;
    if (NameIn(n, {"address", "article", "aside", "blockquote", "center", "dd", "details", "dialog", "dir", "div", "dl",
                   "dt", "fieldset", "figcaption", "figure", "footer", "form", "h1", "h2", "h3", "h4", "h5", "h6",
                   "header", "hgroup", "hr", "legend", "li", "listing", "main", "menu", "nav", "ol", "pre", "section",
                   "summary", "table", "ul", "tr", "caption", "body", "html"}))
        return 1;
    return 0;
}

// Elements whose white space innerText keeps.
bool IsPreformatted(const xmlNode* n) { return NameIn(n, {"pre", "textarea", "listing", "plaintext", "xmp"}); }

// Collects text the way it would appear on the page. White space and line breaks are only noted
// when they occur and are written when the next visible character arrives, so none of them trails
// at the end. Two paragraphs holding a and b give a, two newlines, b.
class TextBuilder {
public:
    void Text(const QString& text, bool preserve) {
        for (QChar c : text) {
            if (!preserve && (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
                              c == QLatin1Char('\r') || c == QLatin1Char('\f'))) {
                // Blanks at the very start or straight after a block's break are dropped; any
                // other run, however long, becomes one space.
                if (!out_.isEmpty() && breaks_ == 0) space_ = true;
                continue;
            }
            Char(c);
        }
    }
    void Char(QChar c) {
        // What is pending goes out first, so that it stands before this character.
        Flush();
        out_ += c;
    }
    void Break(int n) {
        // Keeps the largest break asked for: the end of one paragraph and the start of the next
        // ask for 2 each and get 2 in all.
        if (n > breaks_) breaks_ = n;
        // A blank just before a block boundary would end a line unseen, so it is forgotten.
        space_ = false;
    }
    QString Result() const { return out_; }

private:
    void Flush() {
        // Breaks win over a pending space, and at the start of the text they are dropped, so the
        // result does not open with empty lines.
        if (breaks_ > 0 && !out_.isEmpty()) out_ += QString(breaks_, QLatin1Char('\n'));
        else if (space_) out_ += QLatin1Char(' ');
        breaks_ = 0;
        space_ = false;
    }
    QString out_;
    // The pending line breaks; 0 when the next character continues the line.
    int breaks_ = 0;
    bool space_ = false;
};

QString InnerText(xmlNode* root) {
    TextBuilder text;
    // Counts the open elements that keep white space; a counter and not a flag, since they can be
    // nested.
    int preDepth = 0;
    Walk(
        root,
        [&](xmlNode* n) {
            if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
                text.Text(FromXml(n->content), preDepth > 0);
                return false;
            }
            if (n->type != XML_ELEMENT_NODE || IsHidden(n)) return false;
            if (NameIs(n, "br")) {
                // Goes in at once as a character, not as a pending break, so two BR in a row give
                // two newlines.
                text.Char(QLatin1Char('\n'));
                return false;
            }
            if (IsPreformatted(n)) ++preDepth;
            if (int b = BlockBreaks(n)) text.Break(b);
            return true;
        },
        [&](xmlNode* n) {
            if (n->type != XML_ELEMENT_NODE || IsHidden(n)) return;
            // leave also runs for nodes that were not entered; the tests above have returned for
            // those that never raised the counter.
            if (IsPreformatted(n) && preDepth > 0) --preDepth;
            if (int b = BlockBreaks(n)) text.Break(b);
            if (NameIn(n, {"td", "th"})) {
                const xmlNode* next = n->next;
                while (next && next->type != XML_ELEMENT_NODE) next = next->next;
                // Cells are parted by a tab and the last of a row gets none: a row of a and b,
                // then a row of c, reads a, tab, b, newline, c.
                if (NameIn(next, {"td", "th"})) text.Char(QLatin1Char('\t'));
            }
        });
    return text.Result();
}

// ---------------------------------------------------------------- charsets

// The browser's canonical name of a charset label.
QString CanonicalCharset(QString label) {
    // Labels are compared without regard to case or surrounding blanks; a label not listed here
    // comes back trimmed and in lower case.
    label = label.trimmed().toLower();
    if (label.isEmpty()) return {};
    if (label == QLatin1String("utf-8") || label == QLatin1String("utf8") || label == QLatin1String("unicode-1-1-utf-8"))
        return QStringLiteral("UTF-8");
    // Browsers read pages marked Latin-1 or ASCII as windows-1252, which puts printable characters
    // where Latin-1 has control codes.
    if (label == QLatin1String("iso-8859-1") || label == QLatin1String("latin1") || label == QLatin1String("us-ascii") ||
        label == QLatin1String("ascii") || label == QLatin1String("windows-1252") || label == QLatin1String("cp1252") ||
        label == QLatin1String("iso8859-1") || label == QLatin1String("l1"))
        return QStringLiteral("windows-1252");
    // The other parts of the family keep their own number: iso-8859-2 becomes ISO-8859-2.
    if (label.startsWith(QLatin1String("iso-8859-"))) return label.toUpper();
    if (label == QLatin1String("utf-16") || label == QLatin1String("utf-16le") || label == QLatin1String("unicode"))
        return QStringLiteral("UTF-16LE");
    if (label == QLatin1String("utf-16be")) return QStringLiteral("UTF-16BE");
    return label;
}

// The charset a browser reads bytes with: a byte order mark, else the first
// META that names one within the first 1024 bytes (where browsers look).
QString SniffCharset(const QByteArray& bytes) {
    // The byte order marks come first because they outrank whatever a META says.
    if (bytes.startsWith("\xEF\xBB\xBF")) return QStringLiteral("UTF-8");
    if (bytes.startsWith("\xFF\xFE")) return QStringLiteral("UTF-16LE");
    if (bytes.startsWith("\xFE\xFF")) return QStringLiteral("UTF-16BE");
    // One pattern serves both forms, the charset attribute and the charset inside a content
    // attribute, because anything but a closing bracket may stand before the word.
    static const QRegularExpression meta(
        QStringLiteral(R"(<meta\b[^>]*?charset\s*=\s*["']?\s*([A-Za-z0-9._:\-]+))"),
        QRegularExpression::CaseInsensitiveOption);
    // Latin-1 gives every byte one character, so the search works before the real charset is
    // known.
    const QString head = QString::fromLatin1(bytes.left(1024));
    if (auto m = meta.match(head); m.hasMatch()) return CanonicalCharset(m.captured(1));
    // Empty when nothing names a charset; LoadBytes then picks its default.
    return {};
}

// An element the parser does not know as empty (HTML 4's table has no
// source, track or wbr) takes what follows it as its content; a browser
// never does, and the serialiser writes no content of one: it goes back
// after the element, in its order.
void HoistFromVoidElements(xmlNode* root) {
    // Collected before anything moves, since moving children during the walk would change the path
    // it follows. An IMG that the parser put inside a SOURCE ends up as the sibling after it.
    std::vector<xmlNode*> holding;
    ForEachElement(root, [&](xmlNode* n) {
        if (IsVoidElement(n) && n->children) holding.push_back(n);
    });
    for (xmlNode* n : holding) {
        xmlNode* at = n;
        while (xmlNode* c = n->children) {
            xmlUnlinkNode(c);
            // libxml2 may merge a moved text node into the text before it and free it, so the next
            // child goes after the node it returns and not after c.
            at = xmlAddNextSibling(at, c);
        }
    }
}

}  // namespace

// ---------------------------------------------------------------- HtmlDocument

struct HtmlDocument::Impl {
    xmlDoc* doc = nullptr;
    QString url;
    QString charset = QStringLiteral("UTF-8");
    // Points into doc and does not own the element; Free and SetBodyHtml clear it, because the
    // nodes it could name go away there.
    xmlNode* selection = nullptr;  // the element whose contents are selected
    // Belongs to the document and not to its content: Parse leaves it alone, so it outlasts a load
    // or a Write.
    bool designMode = false;

    ~Impl() { Free(); }
    void Free() {
        if (doc) xmlFreeDoc(doc);
        doc = nullptr;
        selection = nullptr;
    }
    void Parse(const QByteArray& bytes, const char* encoding) {
        // Goes first: the old tree and the selection inside it are gone before the new one is
        // made. url must already be set, as the parser is given it as the document's address.
        Free();
        const QByteArray u = url.toUtf8();
        doc = htmlReadMemory(bytes.constData(), static_cast<int>(bytes.size()), u.isEmpty() ? nullptr : u.constData(),
                             encoding, kParseOptions);
        // Empty input can give no document at all. The two fallbacks then supply an empty one, so
        // that the methods below have a tree to walk.
        if (!doc) doc = htmlReadMemory("", 0, nullptr, "UTF-8", kParseOptions);
        if (!doc) doc = htmlNewDocNoDtD(nullptr, nullptr);
        // Comes before EnsureBody, so that the body is looked for in the corrected tree.
        HoistFromVoidElements(reinterpret_cast<xmlNode*>(doc));
        EnsureBody();
    }
    // A browser's document always has html, head and body elements.
    void EnsureBody() {
        xmlNode* root = xmlDocGetRootElement(doc);
        if (!root) {
            root = xmlNewDocNode(doc, nullptr, BAD_CAST "html", nullptr);
            xmlDocSetRootElement(doc, root);
        }
        // Searched from the document down, and added as the root's last child when the page has
        // none.
        if (!FindElement(reinterpret_cast<xmlNode*>(doc), "body")) xmlNewChild(root, nullptr, BAD_CAST "body", nullptr);
    }
    xmlNode* Body() const { return doc ? FindElement(reinterpret_cast<xmlNode*>(doc), "body") : nullptr; }

    // Moves the selected contents into a new element made by wrap.
    bool WrapSelection(const char* tag, const char* attribute, const QString& value) {
        // With no selection, or an empty element selected, nothing changes and the command reports
        // false.
        if (!selection || !selection->children) return false;
        xmlNode* wrapper = xmlNewDocNode(doc, nullptr, BAD_CAST tag, nullptr);
        if (attribute) xmlNewProp(wrapper, BAD_CAST attribute, BAD_CAST value.toUtf8().constData());
        while (xmlNode* c = selection->children) {
            xmlUnlinkNode(c);
            xmlAddChild(wrapper, c);
        }
        xmlAddChild(selection, wrapper);
        return true;
    }
    bool SelectionInside(std::initializer_list<const char*> tags) const {
        // Begins at the selected element itself, so selecting the contents of a B already counts
        // as bold.
        for (xmlNode* n = selection; n; n = n->parent) {
            // The selection's own element counts when it is its only content.
            if (NameIn(n, tags)) return true;
        }
        // WrapSelection puts its element inside the selection, where the climb above cannot meet
        // it; without this test a selection just made bold would not read as bold.
        if (selection && selection->children && !selection->children->next && NameIn(selection->children, tags))
            return true;
        return false;
    }
};

// Loads an empty text at once, so the reading methods find a body before any page has been loaded.
HtmlDocument::HtmlDocument() : d(std::make_unique<Impl>()) { LoadHtml(QString()); }
HtmlDocument::~HtmlDocument() = default;

void HtmlDocument::LoadHtml(const QString& html, const QString& url) {
    d->url = url;
    d->charset = QStringLiteral("UTF-8");
    // The text is encoded here, so the encoding is stated outright: a META in it may still name
    // the charset of the file it once came from.
    d->Parse(html.toUtf8(), "UTF-8");
}

void HtmlDocument::LoadBytes(const QByteArray& bytes, const QString& url) {
    d->url = url;
    QString charset = SniffCharset(bytes);
    // The usual choice of Western browsers for a page that names no charset.
    if (charset.isEmpty()) charset = QStringLiteral("windows-1252");
    d->charset = charset;
    d->Parse(bytes, charset.toLatin1().constData());
}

bool HtmlDocument::LoadFile(const QString& path) {
    const QString url = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    // A page is read whole, as a note is: never one larger than any note is
    // read whole, never through a link (a page of the store: at no part of
    // the way from the store's root), never a pipe or a device.
    const std::optional<QByteArray> read = ReadPage(path);
    if (!read) {
        // The document is emptied but takes the file's address, so Location still tells which page
        // was asked for.
        LoadHtml(QString(), url);
        return false;
    }
    LoadBytes(*read, url);
    return true;
}

QString HtmlDocument::Title() {
    xmlNode* t = FindElement(reinterpret_cast<xmlNode*>(d->doc), "title");
    if (!t) return {};
    xmlChar* c = xmlNodeGetContent(t);
    // Line breaks and runs of blanks inside the title become single spaces.
    QString r = FromXml(c).simplified();
    xmlFree(c);
    return r;
}

QString HtmlDocument::Location() { return d->url; }
QString HtmlDocument::Charset() { return d->charset; }

QString HtmlDocument::SelectionHtml() { return Serialise(d->selection, false); }
QString HtmlDocument::SelectionText() { return d->selection ? InnerText(d->selection) : QString(); }

// Compares ids exactly, case included. When an id occurs twice the first one counts, and when it
// is not found the earlier selection stays.
bool HtmlDocument::SelectElementContents(const QString& id) {
    const QByteArray wanted = id.toUtf8();
    xmlNode* found = nullptr;
    ForEachElement(reinterpret_cast<xmlNode*>(d->doc), [&](xmlNode* n) {
        if (!found && Attribute(n, "id").toUtf8() == wanted) found = n;
    });
    if (!found) return false;
    d->selection = found;
    return true;
}

// No caret position is kept here, so dropping the selection is all that this changes.
void HtmlDocument::CaretToEnd() { d->selection = nullptr; }

QString HtmlDocument::BodyHtml() { return Serialise(d->Body(), false); }
QString HtmlDocument::BodyText() { return InnerText(d->Body()); }

void HtmlDocument::SetBodyHtml(const QString& html) {
    xmlNode* body = d->Body();
    if (!body) return;
    // The wrapper gives the parser a definite body to put the fragment in, text without any tags
    // included.
    const QByteArray wrapped = "<html><body>" + html.toUtf8() + "</body></html>";
    xmlDoc* part = htmlReadMemory(wrapped.constData(), static_cast<int>(wrapped.size()), nullptr, "UTF-8", kParseOptions);
    d->selection = nullptr;  // its nodes go away
    // The old content goes even when the new text could not be parsed; the body is then left
    // empty.
    while (xmlNode* c = body->children) {
        xmlUnlinkNode(c);
        xmlFreeNode(c);
    }
    if (!part) return;
    HoistFromVoidElements(reinterpret_cast<xmlNode*>(part));
    if (xmlNode* partBody = FindElement(reinterpret_cast<xmlNode*>(part), "body")) {
        // The fragment belongs to a document of its own that is freed below, so its nodes are
        // copied, with everything under them, into this one.
        for (xmlNode* c = partBody->children; c; c = c->next) xmlAddChild(body, xmlDocCopyNode(c, d->doc, 1));
    }
    xmlFreeDoc(part);
}

// Starts at the root element, so a doctype and any comments outside it are not part of the answer.
QString HtmlDocument::DocumentHtml() { return Serialise(xmlDocGetRootElement(d->doc), true); }

// The address is kept, so relative addresses in the new text resolve as they did in the old.
void HtmlDocument::Write(const QString& html) { LoadHtml(html, d->url); }

QString HtmlDocument::BaseURL() {
    // The first BASE that has an address, as browsers take it: a page may
    // name its target in a BASE of its own before the one with its address.
    xmlNode* base = nullptr;
    Walk(
        reinterpret_cast<xmlNode*>(d->doc),
        [&](xmlNode* n) {
            if (base) return false;
            if (NameIs(n, "base") && HasAttribute(n, "href")) {
                base = n;
                return false;
            }
            return n->type == XML_ELEMENT_NODE;
        },
        [](xmlNode*) {});
    if (base) {
        const QString href = Attribute(base, "href").trimmed();
        // A BASE address is itself resolved against the document's address.
        xmlChar* r = xmlBuildURI(BAD_CAST href.toUtf8().constData(), BAD_CAST d->url.toUtf8().constData());
        // An address libxml2 cannot combine is used as it was written.
        QString resolved = r ? FromXml(r) : href;
        xmlFree(r);
        return resolved;
    }
    return d->url;
}

QString HtmlDocument::Resolve(const QString& reference) { return ResolveAgainst(reference, BaseURL()); }

// Works in two stages: first the reference is made absolute, then it is put into the form a
// browser reports. The reference 'c.png' in a page at /a/b.html becomes /a/c.png on the same host.
QString HtmlDocument::ResolveAgainst(const QString& reference, const QString& base) {
    const QString ref = reference.trimmed();
    xmlChar* r = xmlBuildURI(BAD_CAST ref.toUtf8().constData(), base.isEmpty() ? nullptr : BAD_CAST base.toUtf8().constData());
    QString resolved = r ? FromXml(r) : ref;
    xmlFree(r);
    // A reference libxml2 takes for no address (a blank in it) is one to a
    // browser, which encodes what it has to: resolved as well.
    if (!r && !base.isEmpty()) {
        const QUrl from(base, QUrl::TolerantMode);
        // Only an absolute base can help here; with any other, the trimmed reference goes on
        // unchanged.
        if (from.isValid() && !from.isRelative()) resolved = from.resolved(QUrl(ref, QUrl::TolerantMode)).toString();
    }
    // The browser's written form: host in lower case, unsafe characters encoded.
    const QUrl url(resolved, QUrl::TolerantMode);
    // What is still relative, or is no URL at all, goes back without the rewriting below.
    if (!url.isValid() || url.isRelative()) return resolved;
    QString written = url.toString(QUrl::FullyEncoded);
    // Browsers give a bare host address its root path.
    if (!url.host().isEmpty() && url.path().isEmpty() && url.scheme() != QLatin1String("mailto")) {
        QUrl withPath = url;
        withPath.setPath(QStringLiteral("/"));
        written = withPath.toString(QUrl::FullyEncoded);
    }
    return written;
}

std::vector<HtmlLink> HtmlDocument::Links() {
    std::vector<HtmlLink> links;
    // Found once for the whole list, as BaseURL walks the document each time it is called.
    const QString base = BaseURL();
    ForEachElement(reinterpret_cast<xmlNode*>(d->doc), [&](xmlNode* n) {
        if (NameIn(n, {"a", "area"}) && HasAttribute(n, "href"))
            links.push_back({Serialise(n, true), ResolveAgainst(Attribute(n, "href"), base)});
    });
    return links;
}

std::vector<HtmlImage> HtmlDocument::Images() {
    std::vector<HtmlImage> images;
    // As in Links, the markup keeps the address as written and only src is resolved. A picture
    // without a src stays in the list, so positions match the document's own.
    const QString base = BaseURL();
    ForEachElement(reinterpret_cast<xmlNode*>(d->doc), [&](xmlNode* n) {
        if (NameIs(n, "img"))
            images.push_back({Serialise(n, true), HasAttribute(n, "src") ? ResolveAgainst(Attribute(n, "src"), base) : QString()});
    });
    return images;
}

namespace {
// The picture element around img that offers it sources; null for none.
xmlNode* PictureWithSources(xmlNode* img) {
    // Only a PICTURE directly around the image counts, and only when it still has a SOURCE among
    // its children.
    if (!NameIs(img->parent, "picture")) return nullptr;
    for (xmlNode* c = img->parent->children; c; c = c->next)
        if (NameIs(c, "source")) return img->parent;
    return nullptr;
}

// The first address of a srcset list, as every reader of one reads it.
QString FirstSrcsetAddress(const QString& list) {
    const QStringList addresses = SrcsetAddresses(list);
    return addresses.isEmpty() ? QString() : addresses.first();
}
}  // namespace

// Works in two passes, first collecting and then changing, because the second frees SOURCE
// elements that the walk might still have to pass through.
int HtmlDocument::KeepChosenPictures(const QString& from) {
    // The pictures that pick their source, and how many of them come before
    // the comment (all of them when there is none).
    std::vector<xmlNode*> pictures;
    std::optional<size_t> before;
    Walk(
        reinterpret_cast<xmlNode*>(d->doc),
        [&](xmlNode* n) {
            // The count so far is the index of the first picture after the comment. With two
            // before it and three after, before is 2, the loop runs over 2 to 4 and the answer is
            // 3. Later comments with the same text change nothing.
            if (!from.isEmpty() && !before && n->type == XML_COMMENT_NODE && FromXml(n->content) == from) before = pictures.size();
            if (n->type != XML_ELEMENT_NODE) return false;
            if (NameIs(n, "img") && (HasAttribute(n, "srcset") || PictureWithSources(n))) pictures.push_back(n);
            return true;
        },
        [](xmlNode*) {});
    const QString base = BaseURL();
    int changed = 0;
    for (size_t i = before.value_or(0); i < pictures.size(); ++i) {
        xmlNode* img = pictures[i];
        // Asked again and not remembered: an earlier image in the same PICTURE may have had its
        // sources removed by now.
        xmlNode* picture = PictureWithSources(img);
        // A src that has an address is left as it is; one is chosen only where it is missing or
        // blank. The SOURCE elements are tried in order, then the image's own srcset.
        if (Attribute(img, "src").trimmed().isEmpty()) {
            QString chosen;
            for (xmlNode* c = picture ? picture->children : nullptr; c && chosen.isEmpty(); c = c->next)
                if (NameIs(c, "source") && HasAttribute(c, "srcset")) chosen = FirstSrcsetAddress(Attribute(c, "srcset"));
            if (chosen.isEmpty()) chosen = FirstSrcsetAddress(Attribute(img, "srcset"));
            if (!chosen.isEmpty()) xmlSetProp(img, BAD_CAST "src", BAD_CAST ResolveAgainst(chosen, base).toUtf8().constData());
        }
        xmlUnsetProp(img, BAD_CAST "srcset");
        xmlUnsetProp(img, BAD_CAST "sizes");
        for (xmlNode* c = picture ? picture->children : nullptr; c;) {
            // Read before c is freed.
            xmlNode* next = c->next;
            if (NameIs(c, "source")) {
                xmlUnlinkNode(c);
                xmlFreeNode(c);
            }
            c = next;
        }
        // Counts each picture handled, also one for which no address was found.
        ++changed;
    }
    return changed;
}

std::vector<HtmlElement> HtmlDocument::BodyChildren() {
    std::vector<HtmlElement> children;
    if (xmlNode* body = d->Body()) {
        for (xmlNode* c = body->children; c; c = c->next) {
            // Text and comments lying directly in the body are not listed.
            if (c->type != XML_ELEMENT_NODE) continue;
            children.push_back({FromXml(c->name).toUpper(), Serialise(c, true), InnerText(c)});
        }
    }
    return children;
}

bool HtmlDocument::DesignMode() { return d->designMode; }
void HtmlDocument::SetDesignMode(bool on) { d->designMode = on; }

bool HtmlDocument::ExecCommand(const QString& command, const QString& value) {
    // Command names are matched without regard to case. Selecting comes before the design mode
    // test, so it works on a page that is only being read.
    const QString c = command.toLower();
    if (c == QLatin1String("selectall")) {
        d->selection = d->Body();
        return d->selection != nullptr;
    }
    if (c == QLatin1String("unselect")) {
        d->selection = nullptr;
        return true;
    }
    // Formatting changes only an editable document, as in a browser.
    if (!d->designMode) return false;
    // Each of these is false when there is nothing selected to wrap.
    if (c == QLatin1String("bold")) return d->WrapSelection("b", nullptr, {});
    if (c == QLatin1String("italic")) return d->WrapSelection("i", nullptr, {});
    if (c == QLatin1String("underline")) return d->WrapSelection("u", nullptr, {});
    if (c == QLatin1String("forecolor")) return d->WrapSelection("font", "color", value);
    if (c == QLatin1String("backcolor"))
        return d->WrapSelection("span", "style", QStringLiteral("background-color: %1;").arg(value));
    if (c == QLatin1String("fontname")) return d->WrapSelection("font", "face", value);
    if (c == QLatin1String("fontsize")) return d->WrapSelection("font", "size", value);
    return false;
}

bool HtmlDocument::QueryCommandState(const QString& command) {
    const QString c = command.toLower();
    if (c == QLatin1String("bold")) return d->SelectionInside({"b", "strong"});
    if (c == QLatin1String("italic")) return d->SelectionInside({"i", "em"});
    if (c == QLatin1String("underline")) return d->SelectionInside({"u"});
    return false;
}

QString HtmlDocument::QueryCommandValue(const QString& command) {
    const QString c = command.toLower();
    // These commands answer their state as a word; any other gives a null text.
    if (c == QLatin1String("bold") || c == QLatin1String("italic") || c == QLatin1String("underline") ||
        c.startsWith(QLatin1String("justify")))
        return QueryCommandState(command) ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

HRESULT HtmlDocument::ExecMshtml(int commandId, const QString& argument) {
    // Marking a page's selection works in browse mode too.
    auto colour = [&](const char* name) {
        const bool was = d->designMode;
        // ExecCommand refuses formatting outside design mode, so the mode is switched on for this
        // one call and then put back as it was.
        d->designMode = true;
        // The argument comes as bare digits: FFFF00 for BackColor gives a SPAN with the style
        // 'background-color: #FFFF00;'. The result is not looked at, so S_OK is answered even with
        // nothing selected.
        ExecCommand(QLatin1String(name), QLatin1Char('#') + argument);
        d->designMode = was;
        return S_OK;
    };
    switch (commandId) {
    case IDM_SELECTALL: ExecCommand(QStringLiteral("SelectAll")); return S_OK;
    case IDM_CLEARSELECTION: d->selection = nullptr; return S_OK;
    case IDM_FORECOLOR: return colour("ForeColor");
    case IDM_BACKCOLOR: return colour("BackColor");
    default: return E_NOTIMPL;  // no clipboard here
    }
}

void HtmlDocument::OpenWindow(const QString& url, const QString& name, const QString& features) {
    // The address is resolved against this document first, since the handler gets no base to do it
    // with.
    if (openWindowHandler) openWindowHandler(Resolve(url), name, features);
}

// ---------------------------------------------------------------- HtmlBrowser

HtmlBrowser::HtmlBrowser() : document_(std::make_unique<HtmlDocument>()) {
    // A window the page asks for is only noted by its address, as Navigate does for its own new
    // windows; nothing is opened.
    document_->openWindowHandler = [this](const QString& url, const QString&, const QString&) {
        newWindows_.push_back(url);
    };
}

HtmlBrowser::~HtmlBrowser() = default;

void HtmlBrowser::SetHtml(const QString& html, const QString& url) {
    // A null html marks a visit that is read from its address, so a null text is stored as an
    // empty one that is not null.
    Visit visit{url, html.isNull() ? QStringLiteral("") : html};
    Open(visit);
    Push(std::move(visit));
    Loaded(url);
}

// Loads a visit without touching the history, so that Navigate, GoBack and GoForward can share it.
// False, with the document and the listener untouched, for an address that is neither given as
// text, nor the blank page, nor a local file.
bool HtmlBrowser::Open(const Visit& visit) {
    const QUrl u(visit.url);
    const bool text = !visit.html.isNull() || visit.url == QLatin1String("about:blank");
    if (!text && !u.isLocalFile()) return false;
    if (events_.downloadBegin) events_.downloadBegin();
    if (text) document_->LoadHtml(visit.html, visit.url);
    else document_->LoadFile(u.toLocalFile());
    return true;
}

void HtmlBrowser::Push(Visit visit) {
    // A new visit drops the entries ahead of the current one. With A, B, C and B current, visiting
    // D leaves A, B, D with D current.
    history_.resize(current_ + 1);
    history_.push_back(std::move(visit));
    current_ = static_cast<int>(history_.size()) - 1;
}

void HtmlBrowser::Loaded(const QString& url) {
    // Called after the history is up to date, so a listener that looks at the browser from one of
    // these events sees the new page as current.
    if (events_.progressChange) events_.progressChange(100, 100);
    if (events_.documentComplete) events_.documentComplete(url);
    if (events_.downloadComplete) events_.downloadComplete();
}

bool HtmlBrowser::Navigate(const QString& url, int flags, const QString& targetFrame) {
    // Noted before anything can return, so it holds the flags of refused and new-window calls too.
    lastFlags_ = flags;
    if (OpensNewWindow(flags, targetFrame)) {
        newWindows_.push_back(url);
        return true;
    }
    Visit visit{url, QString()};
    // A refused address leaves the page, the history and the events as they were.
    if (!Open(visit)) return false;
    // With navNoHistory the page is shown but gets no entry, except as the very first visit, which
    // is recorded anyway.
    if (!(flags & navNoHistory) || history_.empty()) Push(std::move(visit));
    Loaded(url);
    return true;
}

bool HtmlBrowser::GoBack() {
    // Nothing lies before the first entry, nor in an empty history.
    if (current_ <= 0) return false;
    --current_;
    // Opened again without Push, which would drop the entries that GoForward needs. A page given
    // as text is parsed anew from the text kept in its visit, so changes made to the document
    // since then are not there.
    Open(history_[current_]);
    Loaded(history_[current_].url);
    return true;
}

bool HtmlBrowser::GoForward() {
    if (current_ + 1 >= static_cast<int>(history_.size())) return false;
    ++current_;
    Open(history_[current_]);
    Loaded(history_[current_].url);
    return true;
}

QString HtmlBrowser::LocationURL() { return document_->Location(); }
QString HtmlBrowser::LocationName() { return document_->Title(); }
BrowserDocument* HtmlBrowser::Document() { return document_.get(); }

}  // namespace jotband
