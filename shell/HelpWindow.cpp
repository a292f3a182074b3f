/*
 * Shows help topics in a window with Contents, Back and Forward buttons. ShowTopic, which the
 * Contents button and topic links also use, records the context in history_ and hands it to
 * Display. Back and Forward only move position_ through that history and call Display themselves,
 * so they add nothing to it. Display chooses between the built contents, the topic's file and the
 * missing-topic note, then refreshes the buttons. While history_ is not empty, position_ must be a
 * valid index into it.
 */
#include "shell/HelpWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <map>

#include "model/BM2001Cons.h"
#include "screens/framework/ScreenTable.h"
#include "controls/CpText.h"
#include "controls/HtmlView.h"
#include "controls/Theme.h"

namespace {

// At most six digits, so toInt cannot overflow: "1200.html" captures 1200, while "a1.html" and
// "1234567.html" do not match.
const QRegularExpression kTopicFile(R"(^(\d{1,6})\.html?$)", QRegularExpression::CaseInsensitiveOption);
// The capture is lazy and ends at the first closing tag; the dot also matches line breaks, so a
// title may run over several lines.
const QRegularExpression kTitle(R"(<title[^>]*>(.*?)</title>)",
                                QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
const QRegularExpression kHeading(R"(<h[1-3][^>]*>(.*?)</h[1-3]>)",
                                  QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);

// The title a topic gives itself: its <title>, else its first heading.
QString TopicTitle(const QString& File, int Context) {
    QFile f(File);
    if (f.open(QIODevice::ReadOnly)) {
        // The head is enough; a topic is small, but a damaged one need not be read whole.
        const QString head = QString::fromUtf8(f.read(16 * 1024));
        for (const QRegularExpression* re : {&kTitle, &kHeading}) {
            // Going through a fragment drops inner tags and decodes entities. Without a match
            // captured(1) is empty, so the next expression gets its turn.
            const QString text = QTextDocumentFragment::fromHtml(re->match(head).captured(1)).toPlainText().simplified();
            if (!text.isEmpty()) return text;
        }
    }
    return QString("Topic %1").arg(Context);
}

QString Link(int Context, const QString& Text) {
    // Text goes in last, so a percent sign in it is not taken for a place marker.
    return QString("<a href=\"%1.html\">%2</a>").arg(Context).arg(Text.toHtmlEscaped());
}

QToolButton* Button(QWidget* Parent, const QString& Name, const QString& Text) {
    auto* b = new QToolButton(Parent);
    b->setObjectName(Name);
    b->setText(Text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    return b;
}

}  // namespace

THelpWindow::THelpWindow(QWidget* Parent) : QDialog(Parent) {
    setObjectName("HelpWindow");
    setWindowTitle("Brenmor 2002 Help");
    resize(720, 560);
    btnContents = Button(this, "btnContents", "Contents");
    btnBack = Button(this, "btnBack", "Back");
    btnForward = Button(this, "btnForward", "Forward");
    Viewer = new THtmlView(this);
    Viewer->setObjectName("HelpViewer");
    Viewer->SetDefaults(theme::DefaultFont(10), theme::DefaultFontColor(), theme::BackgroundColor());
    Viewer->SetMargins(12, 8);
    connect(btnContents, &QToolButton::clicked, this, [this] { ShowTopic(0); });
    connect(btnBack, &QToolButton::clicked, this, &THelpWindow::Back);
    connect(btnForward, &QToolButton::clicked, this, &THelpWindow::Forward);
    connect(Viewer, &THtmlView::HotSpotClick, this, &THelpWindow::LinkClicked);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(6, 4, 6, 4);
    bar->addWidget(btnContents);
    bar->addWidget(btnBack);
    bar->addWidget(btnForward);
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(Viewer, 1);
    UpdateButtons();
}

// The folder name is joined on directly, so AppFolder must end with a separator.
QString THelpWindow::Folder() { return FileNameToQ(AppFolder) + "HTML/help/"; }

QString THelpWindow::TopicFile(int Context) { return Folder() + QString::number(Context) + ".html"; }

int THelpWindow::ContextOfLink(const QUrl& Link) {
    // A relative link has no scheme and passes; a web address answers -1.
    if (!Link.scheme().isEmpty() && Link.scheme() != "file") return -1;
    // Only the file name counts: "../help/1200.html#top" gives 1200.
    const QString name = QFileInfo(Link.path()).fileName();
    if (name.compare("contents", Qt::CaseInsensitive) == 0 || name.compare("index.html", Qt::CaseInsensitive) == 0)
        return 0;
    const QRegularExpressionMatch m = kTopicFile.match(name);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString THelpWindow::ContentsHtml(const QString& Folder) {
    std::map<int, QString> topics;   // context -> file
    const QStringList files = QDir(Folder).entryList({"*.html", "*.htm"}, QDir::Files);
    for (const QString& file : files) {
        const QRegularExpressionMatch m = kTopicFile.match(file);
        const int context = m.hasMatch() ? m.captured(1).toInt() : 0;
        // Context 0 is the contents and is not listed. When 12.htm and 12.html are both there,
        // emplace keeps the first one met.
        if (context > 0) topics.emplace(context, QDir(Folder).filePath(file));
    }

    QString started, screens, others;
    for (const auto& [context, file] : topics) {
        // Topics numbered below the first screen's id count as getting started, so ScreenTable
        // must not be empty. A topic that belongs to a screen is passed over here and listed by
        // the loop below.
        if (context < ScreenTable.front().Id)
            started += "<li>" + Link(context, TopicTitle(file, context)) + "</li>\n";
        else if (!FindScreenById(context))
            others += "<li>" + Link(context, TopicTitle(file, context)) + "</li>\n";
    }
    // The screens as the navigator shows them, each at its depth.
    for (const TScreenInfo& row : ScreenTable) {
        if (!topics.count(row.Id)) continue;
        // Screens go under the navigator's text, not the title in their page. A row at level 2 is
        // indented by 44 pixels.
        const QString text = Link(row.Id, QString::fromLatin1(row.NodeText));
        screens += QString("<p style=\"margin-top:2px; margin-bottom:2px; margin-left:%1px\">%2</p>\n")
                       .arg(row.Level * 22)
                       .arg(row.Level == 0 ? "<b>" + text + "</b>" : text);
    }

    QString html = "<html><head><title>Help contents</title></head><body>\n<h2>Brenmor 2002 Help</h2>\n";
    if (topics.empty()) {
        html += "<p>No help topics are installed. They belong in the folder " + Folder.toHtmlEscaped() + ".</p>\n";
    } else {
        html += "<p>Choose a topic. On any screen, F1 or <i>Context help</i> on the right-click menu opens the "
                "help for that screen; F2 opens the guide to the return.</p>\n";
        if (!started.isEmpty()) html += "<h3>Getting started</h3>\n<ul>\n" + started + "</ul>\n";
        if (!screens.isEmpty()) html += "<h3>The screens of the return</h3>\n" + screens;
        if (!others.isEmpty()) html += "<h3>Calculators and other topics</h3>\n<ul>\n" + others + "</ul>\n";
    }
    return html + "</body></html>\n";
}

QString THelpWindow::MissingTopicHtml(int Context) {
    const TScreenInfo* screen = FindScreenById(Context);
    const QString subject = screen ? QString("the screen \"%1\"").arg(QString::fromLatin1(screen->NodeText).toHtmlEscaped())
                                   : QString("this part of the program");
    return QString("<html><head><title>No help topic</title></head><body>\n"
                   "<h3>No help for this screen yet</h3>\n"
                   "<p>The help topic for %1 (help context %2) has not been written yet.</p>\n"
                   "<p>The <a href=\"contents\">help contents</a> list the topics there are; the "
                   "<a href=\"1.html\">guide to the 2001-02 return</a> explains the return as a whole.</p>\n"
                   "</body></html>\n")
        .arg(subject)
        .arg(Context);
}

// With history_ {0, 1, 1200} and position_ 1, showing 40 cuts the list to {0, 1}, appends 40 and
// sets position_ to 2. Asking for the context already shown adds no entry, but still displays it
// again, which rebuilds the contents page.
void THelpWindow::ShowTopic(int Context) {
    // A new topic cuts the forward history, as in a browser.
    if (history_.empty() || history_[position_] != Context) {
        if (!history_.empty()) history_.resize(position_ + 1);
        history_.push_back(Context);
        position_ = history_.size() - 1;
    }
    Display(Context);
    show();
    raise();
    activateWindow();
}

void THelpWindow::Display(int Context) {
    topic_ = Context;
    // Set before loading, so that relative names in a page are looked up in the help folder, also
    // for the pages built as text.
    Viewer->setSearchPaths({Folder()});
    const QString file = TopicFile(Context);
    if (Context == 0)
        Viewer->LoadFromString(ContentsHtml(Folder()));
    else if (QFileInfo(file).isFile())
        Viewer->LoadFromFile(file);
    else
        Viewer->LoadFromString(MissingTopicHtml(Context));
    UpdateButtons();
}

void THelpWindow::LinkClicked(const QUrl& Link, bool& Handled) {
    const int context = ContextOfLink(Link);
    // Handled is left as it was, so the view deals with a link that is not a topic.
    if (context < 0) return;
    ShowTopic(context);
    Handled = true;
}

void THelpWindow::Back() {
    // position_ is unsigned; stepping back from 0 would wrap to a huge index.
    if (position_ == 0 || history_.empty()) return;
    Display(history_[--position_]);
}

void THelpWindow::Forward() {
    // Adding to position_ instead of subtracting from size() keeps the test right for an empty
    // history, where size() - 1 would wrap.
    if (position_ + 1 >= history_.size()) return;
    Display(history_[++position_]);
}

void THelpWindow::UpdateButtons() {
    btnBack->setEnabled(!history_.empty() && position_ > 0);
    btnForward->setEnabled(position_ + 1 < history_.size());
}
