// The help window: the program's help topics are HTML pages
// "HTML/help/<context>.html" in the program folder, shown by help context
// (a screen's id, 14 for the main window, 1 for the tax guide);
// "HTML/help/index.html" is the contents.
#pragma once

#include <QDialog>

class THtmlView;

class THelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit THelpWindow(QWidget* Parent = nullptr);

    // Shows the topic of Context (the contents for 0); a topic that is not
    // installed shows a short page saying so.
    void ShowTopic(int Context);
    static QString TopicFile(int Context);
    int Topic() const { return topic_; }

    THtmlView* Viewer;

private:
    int topic_ = -1;
};
