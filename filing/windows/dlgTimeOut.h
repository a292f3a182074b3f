// The advice shown when polling for a submission's response gives up.
#pragma once

#include <QDialog>
#include <QLabel>

class QTextBrowser;
class TKesButton;

namespace fbi {

// A label showing a web address that turns red under the mouse and opens
// the address when clicked.
class TLinkLabel : public QLabel {
    Q_OBJECT
public:
    TLinkLabel(const QString& Url, QWidget* Parent = nullptr);
    QString Url() const { return url_; }
    bool Hovered() const { return hovered_; }

signals:
    void Clicked(const QString& Url);

protected:
    void enterEvent(QEnterEvent* E) override;
    void leaveEvent(QEvent* E) override;
    void mouseReleaseEvent(QMouseEvent* E) override;

private:
    void Paint();
    QString url_;
    bool hovered_ = false;
};

class Tdlg_TimeOut : public QDialog {
    Q_OBJECT
public:
    explicit Tdlg_TimeOut(QWidget* Parent = nullptr);

    QTextBrowser* RichEdit1;   // the advice
    QLabel* Label1;            // the note before the link
    TLinkLabel* lblWebSite;
    TKesButton* vbOK;
    TKesButton* vbCancel;

    // The advice as HTML.
    static QString AdviceHtml();
};

}  // namespace fbi
