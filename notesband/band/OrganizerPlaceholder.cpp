/*
 * Fills a plain window with three labels, one above the other, the last giving the browser's index
 * or saying that there is none.
 */
#include "notesband/band/OrganizerPlaceholder.h"

#include "notesband/IEArrayUnit.h"

#include <QLabel>
#include <QVBoxLayout>

namespace jotband {

OrganizerPlaceholder::OrganizerPlaceholder(QWidget* parent, int browserIndex)
    : QWidget(parent), browserIndex_(browserIndex) {
    setObjectName(QStringLiteral("frmMain"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("<b>Jotwell</b>"), this);
    auto* note = new QLabel(QStringLiteral("The notes organizer is not built yet."), this);
    note->setWordWrap(true);
    // Looked up once, here: the label does not follow a browser that comes or goes later.
    const bool hasBrowser = IEBrowser(browserIndex) != nullptr;
    auto* browser = new QLabel(hasBrowser ? QStringLiteral("Browser %1").arg(browserIndex)
                                          : QStringLiteral("No browser"),
                               this);
    browser->setObjectName(QStringLiteral("browserLabel"));
    layout->addWidget(title);
    layout->addWidget(note);
    layout->addWidget(browser);
    // Takes the spare height, so the labels stay together at the top.
    layout->addStretch(1);
}

// Only records the call; the window and its labels stay until their owner deletes them.
void OrganizerPlaceholder::FormDestroy() { destroyed_ = true; }

}  // namespace jotband
