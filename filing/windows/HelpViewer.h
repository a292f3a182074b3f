// The filing program's help: HTML topics in the help folder named by
// "BM2002FBI.INI" ([HelpFile] HelpFileName, relative to the program folder),
// "<context>.html" for a help context; context 1 is the contents.
#pragma once

#include <QDialog>

class THtmlView;

namespace fbi {

class THelpViewer : public QDialog {
    Q_OBJECT
public:
    // Folder: the help folder, absolute.
    THelpViewer(const QString& Folder, QWidget* Parent = nullptr);

    // Shows the topic of Context (the contents for a context without a
    // topic); a missing help folder shows a short page saying so.
    void ShowTopic(int Context);
    QString TopicFile(int Context) const;
    int Topic() const { return topic_; }

    THtmlView* Viewer;

private:
    QString folder_;
    int topic_ = -1;
};

}  // namespace fbi
