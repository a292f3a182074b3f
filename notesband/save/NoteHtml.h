// Text work on a note's HTML before it is written: address texts replaced
// in one pass, and scripts taken out. Both read the HTML as a browser
// serialises it (tags with their attributes, raw text inside script and
// style elements) and leave everything else byte for byte as it was.
#pragma once

#include <QHash>
#include <QString>

namespace jotband {

// Every occurrence in html of a key of `texts` replaced by its value. The
// keys are address texts as GetLinkSrcFromHTMLCode or GetImgSrcFromHTMLCode
// give them ("=" and the quoted value), optionally followed by one blank;
// a replaced text is not looked at again. One pass over html.
QString ReplaceAddressTexts(const QString& html, const QHash<QString, QString>& texts);

// html without its script elements (start tag, content and end tag) and
// without any attribute that would run a script: a name that begins with
// "on" (onclick, onload ...), srcdoc, an address attribute (href, src,
// action, formaction, data, xlink:href ...) or a refresh's content whose
// address is javascript:, vbscript: or a data: document (text/html, SVG,
// XML, script), however its scheme is spelt with character references,
// case, blanks or control characters.
// Comments and the raw text of style, textarea and title are copied as
// they are.
QString StripScripts(const QString& html);

}  // namespace jotband
