/*
 * Turns strings into other strings for names, paths, addresses and HTML: cleans typed names,
 * splits and decodes URLs, strips or escapes markup, and shortens text for display. The functions
 * keep no state between calls, apart from one constant set of reserved characters, and touch no
 * file, so they can be called in any order. Name checks build on each other: the message for an
 * unusable name runs the same cleaning that makes a usable one. Bad input is answered by an empty,
 * unchanged or partial result, not by an error.
 */
#include "notesband/store/NoteText.h"

#include <QByteArray>

namespace jotband {

namespace {

bool IsBlank(QChar c) { return c == u' '; }

// Trim of the platform: blanks and control characters at both ends.
QString TrimControls(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() <= 0x20) ++b;
    while (e > b && s[e - 1].unicode() <= 0x20) --e;
    return s.mid(b, e - b);
}

// The -1 for a character that is no hex digit is what HTTPDecode tests before it uses the value.
int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

bool IsSeparator(QChar c) { return c == u'\\' || c == u'/'; }

// Takes the value out of one tag, with its "=" and quotes kept: for " HREF=" the tag <a
// href="x.html"> gives ="x.html". The search runs on an upper-case copy, the result is cut from
// the tag as written. Empty means the attribute is not there; a lone "=" means the tag ends right
// after it.
QString AttributeFromTag(const QString& tag, QLatin1StringView attribute) {
    const QString upper = tag.toUpper();
    const qsizetype at = upper.indexOf(attribute);
    if (at < 0) return {};
    const qsizetype eq = at + attribute.size() - 1;  // the "="
    if (eq + 1 >= tag.size()) return QStringLiteral("=");
    // The character after "=" is taken as the opening quote and closes the value as well; a double
    // quote ends it whichever character opened it.
    const QChar delim = tag[eq + 1];
    qsizetype end = eq + 2;
    while (end < tag.size() && tag[end] != delim && tag[end] != u'"') ++end;
    // Through the closing delimiter when there is one.
    const qsizetype stop = end < tag.size() ? end + 1 : end;
    return QStringLiteral("=") + tag.mid(eq + 1, stop - (eq + 1));
}

}  // namespace

QString DelSpace1(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Comparing with the last character written, not the last one read, leaves one blank of a
        // run however long it is. Tabs and other white space are not blanks here.
        if (IsBlank(text[i]) && !out.isEmpty() && IsBlank(out.back())) continue;
        out += text[i];
    }
    return out;
}

QString MakeValidFileName(const QString& name) {
    static const QString reserved = QStringLiteral("/\\:*?\"<>|[]&$%");
    QString s = name;
    // Control characters have no place in a name.
    s.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
    s = DelSpace1(s).trimmed();
    for (QChar& c : s)
        if (reserved.contains(c)) c = u' ';
    // Reserved characters have just become blanks, so runs and ends need a second pass: "a / b?"
    // is "a   b " at this point and leaves as "a b".
    s = DelSpace1(s).trimmed();
    // A name never starts with a dot: it would be hidden ("..", ". .. x").
    qsizetype lead = 0;
    while (lead < s.size() && (s[lead] == u'.' || s[lead] == u' ')) ++lead;
    return s.mid(lead);
}

QString NameLeftEmptyText(const QString& typed) {
    if (!MakeValidFileName(typed).isEmpty()) return {};
    const QString t = typed.simplified();
    if (t.isEmpty()) return QStringLiteral("a name cannot be blank");
    if (QString(t).remove(u'.').remove(u' ').isEmpty())
        return QStringLiteral("a name cannot be made of dots alone (\".\" and \"..\" name a folder itself and the one above it)");
    return QStringLiteral("nothing is left of it once the characters a name cannot hold are taken out");
}

QString NotInstalledText(const QString& file, const QString& outcome) {
    // Both values go into one arg call, so a "%2" inside the file name is not taken for a place to
    // fill.
    return QStringLiteral("The add-in's file \"%1\" is not installed, so %2. A build of the add-in (make notes) puts its "
                          "data beside it.")
        .arg(ShortForMessage(file, 80), outcome);
}

bool HasAny(const QString& text, const QString& chars) {
    for (QChar c : text)
        if (chars.contains(c)) return true;
    return false;
}

// The result has at most "most" UTF-16 units. With 80, 77 are left beside the dots: head is 77 * 2
// / 3 = 51 and tail 26. A limit below 8 leaves the text whole.
QString ShortForMessage(const QString& text, qsizetype most) {
    if (most < 8 || text.size() <= most) return text;
    // Two thirds of it from the start, where names differ most.
    qsizetype head = (most - 3) * 2 / 3, tail = most - 3 - head;
    // A cut between the two halves of a surrogate pair would leave a broken character, so the half
    // at either edge is dropped and the result is one unit shorter.
    if (text[head - 1].isHighSurrogate()) --head;
    if (text[text.size() - tail].isLowSurrogate()) --tail;
    return text.left(head) + QStringLiteral("...") + text.right(tail);
}

// Looks at single characters only and changes nothing. It is looser than MakeValidFileName: "&",
// "$", "%" and leading dots pass here.
bool IsValidFileName(const QString& name) {
    return !name.isEmpty() && !HasAny(name, QStringLiteral("[]\\/:*?\"<>|"));
}

URLParts ParseURL(const QString& url) {
    URLParts p;
    if (url.isEmpty()) return p;
    QString rest;
    const qsizetype sep = url.indexOf(QLatin1StringView("://"));
    if (sep >= 0) {
        p.Protocol = url.left(sep);
        rest = url.mid(sep + 3);
    } else if (url.startsWith(u'/')) {
        p.Protocol = QStringLiteral("http");
        // One leading slash is a path without a host; two are a host whose protocol was left out,
        // as in "//h/x".
        if (url.size() < 2 || url[1] != u'/') {
            p.Path = url;
            return p;
        }
        rest = url.mid(2);
    } else if (url.left(5).compare(QLatin1StringView("http:"), Qt::CaseInsensitive) == 0) {
        p.Protocol = QStringLiteral("http");
        if (url.size() > 6 && url[6] != u'/') p.Path = url.mid(5);
        return p;
    } else if (url.left(7).compare(QLatin1StringView("mailto:"), Qt::CaseInsensitive) == 0) {
        p.Protocol = QStringLiteral("mailto");
        rest = url.mid(url.indexOf(u':') + 1);
    } else {
        rest = url;
    }
    // The host part ends at the first "/" or "?", and that character stays as the first of Path.
    // With neither, all of rest is host part and Path is empty.
    qsizetype cut = rest.size();
    for (qsizetype i = 0; i < rest.size(); ++i)
        if (rest[i] == u'/' || rest[i] == u'?') {
            cut = i;
            break;
        }
    const QString hostPart = rest.left(cut);
    p.Path = rest.mid(cut);
    // The last "@" ends the user information, so a password may hold an "@" itself. A colon counts
    // as the port's only when it comes after that "@".
    const qsizetype at = hostPart.lastIndexOf(u'@');
    const qsizetype colon = hostPart.lastIndexOf(u':');
    if (at < 0 && colon < 0) {
        p.Host = hostPart;
        return p;
    }
    if (at < colon) {
        p.Port = hostPart.mid(colon + 1);
        // Also right without an "@": for "h:80" at is -1 and colon 1, so the host starts at 0 and
        // has 1 - (-1) - 1 = 1 character.
        p.Host = hostPart.mid(at + 1, colon - at - 1);
        // Without this return, left(-1) below would give the whole string, and host and port would
        // be taken for a user and password.
        if (at < 0) return p;
    } else {
        p.Host = hostPart.mid(at + 1);
    }
    const QString userInfo = hostPart.left(at);
    const qsizetype firstColon = userInfo.indexOf(u':');
    if (firstColon < 0) {
        p.User = userInfo;
    } else {
        p.User = userInfo.left(firstColon);
        p.Password = userInfo.mid(firstColon + 1);
    }
    return p;
}

QString GetShortURL(const QString& url) {
    QString s = url.toLower();
    const qsizetype sep = s.indexOf(QLatin1StringView("://"));
    if (sep >= 0) s = s.mid(sep + 3);
    const qsizetype slash = s.indexOf(u'/');
    if (slash >= 0) s.truncate(slash);
    const qsizetype www = s.indexOf(QLatin1StringView("www."));
    if (www >= 0) s = s.mid(www + 4);
    return s;
}

// Escapes are collected as bytes and read as UTF-8 only at the end, since one character may take
// several: "%C3%A9" is a single letter. Decoding is done once: "%2541" gives "%41", not "A". A "%"
// without two hex digits after it stays as it is.
QString HTTPDecode(const QString& text) {
    const QByteArray in = text.toUtf8();
    QByteArray bytes;
    bytes.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '+') {
            bytes += ' ';
        } else if (c == '%' && i + 1 < in.size() && in[i + 1] == '%') {
            bytes += '%';
            ++i;
        } else if (c == '%' && i + 2 < in.size() && HexDigit(QChar(in[i + 1])) >= 0 &&
                   HexDigit(QChar(in[i + 2])) >= 0) {
            bytes += static_cast<char>(HexDigit(QChar(in[i + 1])) * 16 + HexDigit(QChar(in[i + 2])));
            i += 2;
        } else {
            bytes += c;
        }
    }
    const QString decoded = QString::fromUtf8(bytes);
    QString out;
    out.reserve(decoded.size());
    for (QChar ch : decoded) {
        const char16_t u = ch.unicode();
        // Filtered after decoding, so that control characters written as escapes ("%00") go too;
        // tab, CR and LF stay.
        if ((u < 0x20 && u != u'\t' && u != u'\r' && u != u'\n') || u == 0xFFFE || u == 0xFFFF) continue;
        out += ch;
    }
    return out;
}

bool IsOpenableAddress(const QString& url) {
    const QString t = url.trimmed();
    for (const char* scheme : {"http://", "https://", "ftp://"})
        if (t.startsWith(QLatin1StringView(scheme), Qt::CaseInsensitive) && t.size() > qsizetype(strlen(scheme)))
            return true;
    return false;
}

// Position, counted from 1, of the n-th occurrence of sub, from the end when n is negative. Not
// found is text.size() + 1 going forward and 0 going backward; an empty sub is never found.
int PosN(const QString& sub, const QString& text, int n) {
    if (n == 0) return 0;
    if (n > 0) {
        qsizetype from = 0, found = -1;
        for (int k = 0; k < n; ++k) {
            found = sub.isEmpty() ? -1 : text.indexOf(sub, from);
            if (found < 0) return int(text.size()) + 1;
            // Moves on by one character, not by the length of sub, so overlapping matches count:
            // the second "aa" in "aaa" is at 2.
            from = found + 1;
        }
        return int(found) + 1;
    }
    qsizetype from = text.size() - 1, found = -1;
    for (int k = 0; k < -n; ++k) {
        // A negative start means "counted from the end" to lastIndexOf, so after a match at index
        // 0 the search would begin again at the end without the test of from.
        found = (sub.isEmpty() || from < 0) ? -1 : text.lastIndexOf(sub, from);
        if (found < 0) return 0;
        from = found - 1;
    }
    return int(found) + 1;
}

QString TagKiller(const QString& html) {
    if (html.isEmpty()) return {};
    const QString s = TrimControls(html);
    QString out;
    out.reserve(s.size());
    // Text is copied from the start and after a ">" that closes the
    // outermost tag, up to the next "<"; a stray ">" leaves depth below 0,
    // so no later ">" reopens the copying.
    int depth = 0;
    bool outside = true;
    for (QChar c : s) {
        if (c == u'<') {
            ++depth;
            outside = false;
        } else if (c == u'>') {
            if (--depth == 0) outside = true;
        } else if (outside) {
            // CR becomes the blank and LF is dropped, so a CR LF pair leaves one blank, not two.
            if (c == u'\t' || c == u'\r') out += u' ';
            else if (c != u'\n') out += c;
        }
    }
    for (const char* entity : {"&nbsp;", "&amp;", "&lt;", "&gt;", "&quot;"})
        out.replace(QLatin1StringView(entity), QStringLiteral(" "), Qt::CaseInsensitive);
    return TrimControls(out);
}

QString HtmlEscape(const QString& text) { return text.toHtmlEscaped(); }

// Escaping comes first, or the "<BR>" put in would be escaped as well. CR LF is replaced before
// the lone LF, which would otherwise leave the CR behind.
QString PlainTextToHTML(const QString& text) {
    // Text read from a document here breaks lines with LF alone: those are
    // line breaks too.
    return HtmlEscape(text).replace(QLatin1StringView("\r\n"), QLatin1StringView("<BR>")).replace(u'\n', QLatin1StringView("<BR>"));
}

// Unescaped, "%" would start an escape, "#" a fragment and "?" a query. Separators and blanks are
// left alone: "50% a?" gives "50%25 a%3F".
QString AddressPart(const QString& name) {
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (c == u'%') out += QLatin1StringView("%25");
        else if (c == u'#') out += QLatin1StringView("%23");
        else if (c == u'?') out += QLatin1StringView("%3F");
        else out += c;
    }
    return out;
}

QString FileAddress(const QString& path) {
    return QStringLiteral("file://") + QString::fromLatin1(path.toUtf8().toPercentEncoding("/"));
}

QString RemoveCommentsFromHTML(const QString& html) {
    QString out;
    out.reserve(html.size());
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = html.indexOf(QLatin1StringView("<!--"), from);
        if (open < 0) break;
        // Searching starts behind the four characters of "<!--", so their dashes cannot serve as
        // the end mark too. A comment that is never closed stays in the text with all that
        // follows.
        const qsizetype close = html.indexOf(QLatin1StringView("-->"), open + 4);
        if (close < 0) break;
        out += QStringView(html).mid(from, open - from);
        from = close + 3;
    }
    out += QStringView(html).mid(from);
    return out;
}

QString GetLinkSrcFromHTMLCode(const QString& tag) { return AttributeFromTag(tag, QLatin1StringView(" HREF=")); }
QString GetImgSrcFromHTMLCode(const QString& tag) { return AttributeFromTag(tag, QLatin1StringView(" SRC=")); }

QString ByteToHex(unsigned char b) { return QStringLiteral("%1").arg(unsigned(b), 2, 16, QLatin1Char('0')).toUpper(); }

// The lowest byte is written first and the top byte is ignored: 0x112233 gives "332211".
QString ColorToRGB(unsigned int colour) {
    return ByteToHex(colour & 0xFF) + ByteToHex((colour >> 8) & 0xFF) + ByteToHex((colour >> 16) & 0xFF);
}

QString GetShortenDirName(const QString& path) {
    qsizetype count = 0, first = -1;
    for (qsizetype i = 0; i < path.size(); ++i)
        if (IsSeparator(path[i])) {
            if (first < 0) first = i;
            ++count;
        }
    // Three separators or more ensure that the first and the second last differ, so there is a
    // middle to replace: "/a/b/c/d" becomes "/.../c/d".
    if (count < 3) return path;
    qsizetype seen = 0, secondLast = -1;
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (IsSeparator(path[i]) && ++seen == 2) {
            secondLast = i;
            break;
        }
    return path.left(first + 1) + QStringLiteral("...") + path.mid(secondLast);
}

// Takes off one separator of either kind, even when it is the whole path: "/" becomes empty.
// PathRemoveSlashes takes off all trailing "/" but keeps a lone one.
QString PathRemoveSeparator(const QString& path) {
    return !path.isEmpty() && IsSeparator(path.back()) ? path.left(path.size() - 1) : path;
}

QString PathRemoveSlashes(const QString& path) {
    QString p = path;
    while (p.size() > 1 && p.endsWith(u'/')) p.chop(1);
    return p;
}

QString PathWithSlash(const QString& path) { return path.endsWith(u'/') ? path : path + u'/'; }

// One trailing separator is ignored: "Travel\Italy\" gives "Italy". A path without separators is
// returned whole.
QString GetLasDirNameInPath(const QString& path) {
    const QString p = PathRemoveSeparator(path);
    for (qsizetype i = p.size() - 1; i >= 0; --i)
        if (IsSeparator(p[i])) return p.mid(i + 1);
    return p;
}

// Cuts text in place at its first NUL, as for a buffer filled by a C-style call; without one it
// stays unchanged.
void StrResetLength(QString& text) {
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0) text.truncate(nul);
}

}  // namespace jotband
