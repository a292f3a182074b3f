#include "shell/HelpWindow.h"

#include <QFileInfo>
#include <QVBoxLayout>

#include "model/BM2001Cons.h"
#include "controls/CpText.h"
#include "controls/HtmlView.h"
#include "controls/Theme.h"

THelpWindow::THelpWindow(QWidget* Parent) : QDialog(Parent) {
    setObjectName("HelpWindow");
    setWindowTitle("Brenmor 2002 Help");
    resize(640, 520);
    Viewer = new THtmlView(this);
    Viewer->SetDefaults(theme::DefaultFont(10), theme::DefaultFontColor(), theme::BackgroundColor());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Viewer);
}

QString THelpWindow::TopicFile(int Context) {
    const QString folder = ToQ(AppFolder) + "HTML/help/";
    return Context > 0 ? folder + QString::number(Context) + ".html" : folder + "index.html";
}

void THelpWindow::ShowTopic(int Context) {
    topic_ = Context;
    const QString file = TopicFile(Context);
    if (QFileInfo::exists(file)) {
        Viewer->LoadFromFile(file);
    } else if (QFileInfo::exists(TopicFile(0))) {
        Viewer->LoadFromFile(TopicFile(0));
    } else {
        Viewer->LoadFromString(
            QString("<h3>Brenmor 2002 Help</h3><p>No help topic is installed for this screen (context %1).</p>")
                .arg(Context));
    }
    show();
    raise();
}
