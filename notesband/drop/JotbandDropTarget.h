// TJotbandDropTarget: turns what the user drops on a notes window, or finds
// on the clipboard, into HTML for a new note.
//
// Formats, in order of preference (the platform names of the same data
// are read as well, as Qt shows them: application/x-qt-windows-mime;
// value="<name>"):
//   mail message   message/rfc822, "Internet Message (rfc822/rfc1522)"
//   HTML           "HTML Format" (its header with byte offsets), text/html
//                  (plain HTML without a header, read whole)
//   address        "UniformResourceLocator", text/x-moz-url (address and
//                  title), text/uri-list (the first address); a
//                  "FileGroupDescriptor" beside it names the shortcut
//   text           text/plain
// Rich text, pictures and a file descriptor alone are refused.
//
// Every text taken from the data is escaped where it goes into HTML: the
// mail header table, the shortcut link and plain text. Offsets and counts
// read from the data are checked against it. Nothing is shown to the user:
// a failed read is logged and leaves empty results and false.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QMimeData;
class QWidget;

namespace jotband {

class TJotbandDropTarget {
public:
    TJotbandDropTarget();
    ~TJotbandDropTarget();
    TJotbandDropTarget(const TJotbandDropTarget&) = delete;
    TJotbandDropTarget& operator=(const TJotbandDropTarget&) = delete;

    // Results of the last read, cleared at the start of every read.
    QString HTML;        // HTML to put into a note
    QString BaseURL;     // where the data came from (the HTML format's SourceURL)
    QString Title;       // the subject of a dropped mail message
    QByteArray CharSet;  // always left empty: the HTML is Unicode text
    bool HasData = false;

    // Whether the data offers a mail message, HTML, an address or text.
    bool CheckValidFormats(const QMimeData* data);
    bool HasValidFormats(const QMimeData* data) { return CheckValidFormats(data); }
    // Reads the results; true when a format gave a note.
    bool GetDataFromDataObject(const QMimeData* data);
    // The selected fragment of "HTML Format" data (or all of plain HTML);
    // sets BaseURL from its SourceURL.
    QString GetHTMLSelection(const QByteArray& text);
    // Renders a mail message as its header table and HTML text into HTML
    // and Title; false when it has no HTML text (or cannot be read).
    bool ProccessRFC822(const QByteArray& message);
    void SetBaseURL(const QByteArray& text);
    void SetCharSet(const QByteArray& text) { CharSet = text; }
    // Results stay until the next read.
    void ClearData() {}

    // ---- the window side (Qt Widgets)

    // Lets window accept copy and link drops of the formats above; each
    // drop is read and then reported to OnDrop with the read's result.
    void Register(QWidget* window);
    std::function<void(bool read)> OnDrop;
    // GetDataFromDataObject on the drop in progress; false when none is.
    bool DoGetData();
    // The same two operations on the clipboard; false when it holds nothing.
    bool ClipboardGetData();
    bool ClipbardCheckValidFormats();

private:
    friend class DropFilter;
    const QMimeData* dropping_ = nullptr;
    QPointer<QObject> filter_;  // the registered window's event filter
};

// The MIME names a format is offered under (exposed for the tests).
QStringList MailFormats();
QStringList HTMLFormats();
QStringList AddressFormats();
QString FileGroupDescriptorFormat();
QStringList TextFormats();

// Text of unknown character set as Unicode: UTF-8 when it is valid UTF-8,
// else Latin-1 (which every byte sequence is).
QString EightBitToWide(const QByteArray& text);

}  // namespace jotband
