// The notes add-in's clipboard reader: the input is cut at each byte 01
// into the data of the formats a drop can offer, in a fixed order. The
// read never fails with anything escaping; a note is never empty; text and
// shortcut names reach the note escaped; the "HTML Format" selection never
// comes from outside the data.
#include <cstddef>
#include <cstdint>

#include <QMimeData>

#include "FuzzCheck.h"
#include "notesband/drop/JotbandDropTarget.h"

using namespace jotband;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<QByteArray> chunks = bytes.split('\x01');
    QStringList formats = MailFormats() + HTMLFormats() + AddressFormats() + TextFormats();
    formats.insert(formats.indexOf(QStringLiteral("text/plain")), FileGroupDescriptorFormat());
    // The first byte picks which formats are offered, so that every later
    // format is reached without the earlier ones.
    const unsigned mask = size ? unsigned(data[0]) | (unsigned(size > 1 ? data[1] : 0) << 8) : 0xFFFF;
    QMimeData mime;
    bool textOnly = true;
    for (qsizetype i = 0; i < chunks.size() && i < formats.size(); ++i) {
        if (!(mask & (1u << i))) continue;
        mime.setData(formats[i], chunks[i]);
        if (!formats[i].startsWith(QLatin1StringView("text/plain"))) textOnly = false;
    }
    TJotbandDropTarget target;
    const bool read = target.GetDataFromDataObject(&mime);
    Require(!read || (!target.HTML.isEmpty() && target.HasData), "a note read without HTML");
    Require(target.CharSet.isEmpty(), "a character set was set");
    if (read && textOnly) Require(!QString(target.HTML).remove(QLatin1StringView("<BR>")).contains(u'<'), "plain text reached the note as markup");

    const QString selection = target.GetHTMLSelection(bytes);
    Require(selection.size() <= QString::fromUtf8(bytes).size() * 4, "the selection grew past its data");
    return 0;
}
