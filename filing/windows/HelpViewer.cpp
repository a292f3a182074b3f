/*
 * Shows help topics from numbered HTML files in one folder. ShowTopic tries the topic's own file,
 * then the contents page, then a built-in message, and brings the window forward in each case.
 */
#include "filing/windows/HelpViewer.h"

#include <QFileInfo>
#include <QVBoxLayout>

#include "controls/HtmlView.h"
#include "controls/Theme.h"

namespace fbi {

THelpViewer::THelpViewer(const QString& Folder, QWidget* Parent) : QDialog(Parent), folder_(Folder) {
    setObjectName("HelpViewer");
    setWindowTitle("Brenmor 2002 Filing By Internet Help");
    resize(640, 520);
    Viewer = new THtmlView(this);
    Viewer->setObjectName("Viewer");
    Viewer->SetDefaults(theme::DefaultFont(10), theme::DefaultFontColor(), theme::BackgroundColor());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Viewer);
}

// Joins folder and number without checking the disk: folder "/opt/help" and context 12 give
// "/opt/help/12.html".
QString THelpViewer::TopicFile(int Context) const {
    return folder_ + "/" + QString::number(Context) + ".html";
}

// topic_ keeps the context asked for, even when the contents page or the message is shown in its
// place.
void THelpViewer::ShowTopic(int Context) {
    topic_ = Context;
    if (QFileInfo::exists(TopicFile(Context)))
        Viewer->LoadFromFile(TopicFile(Context));
    else if (QFileInfo::exists(TopicFile(1)))
        Viewer->LoadFromFile(TopicFile(1));
    else
        Viewer->LoadFromString(QString("<h3>Help</h3><p>The help pages are not installed: %1 was not found.</p>")
                                   .arg(folder_.toHtmlEscaped()));
    show();
    raise();
}

}  // namespace fbi
