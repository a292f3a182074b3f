// The help window. The program's help is one HTML page per help context:
// "HTML/help/<context>.html" in the program folder, for screens (whose help
// context is the screen id) and calculators alike; 1 is the guide to the
// 2001-02 return and 14 the main window. Context 0 is the contents, which
// is not a file: it is built from the topics installed in the folder each
// time it is shown, so a topic added to the folder is listed without any
// other change. A context whose topic is not installed shows a short note
// with a link to the contents.
//
// Links between topics name the topic's file ("1200.html"); "contents" (or
// "0.html") is the contents. Web addresses open in the desktop's browser.
#pragma once

#include <QDialog>
#include <vector>

class QToolButton;
class QUrl;
class THtmlView;

class THelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit THelpWindow(QWidget* Parent = nullptr);

    // Shows the topic of Context (the contents for 0) and brings the window
    // to the front.
    void ShowTopic(int Context);
    int Topic() const { return topic_; }

    // "<program folder>HTML/help/".
    static QString Folder();
    // The file of a context's topic.
    static QString TopicFile(int Context);
    // The context a link names: "<n>.html" gives n, "contents" and
    // "index.html" give 0; -1 for any other link.
    static int ContextOfLink(const QUrl& Link);
    // The contents page of the topics installed in Folder: the getting
    // started topics, the screens in navigator order, then the others
    // (calculators) by context, each under the title of its page.
    static QString ContentsHtml(const QString& Folder);
    // The note shown for a context without a topic.
    static QString MissingTopicHtml(int Context);

    THtmlView* Viewer;
    QToolButton* btnContents;
    QToolButton* btnBack;
    QToolButton* btnForward;

private:
    void Display(int Context);
    void LinkClicked(const QUrl& Link, bool& Handled);
    void Back();
    void Forward();
    void UpdateButtons();

    int topic_ = -1;
    std::vector<int> history_;
    size_t position_ = 0;
};
