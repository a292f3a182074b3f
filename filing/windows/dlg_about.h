// The About box of the filing program.
#pragma once

#include <QDialog>
#include <QWidget>
#include <string>

class QLabel;
class TKesButton;

namespace fbi {

// The title: bold purple text over a silver copy of another text set one
// pixel to the right and two pixels lower.
class TShadowTitle : public QWidget {
    Q_OBJECT
public:
    TShadowTitle(const QString& Text, const QString& Shadow, QWidget* Parent = nullptr);
    QString Text() const { return text_; }
    QString Shadow() const { return shadow_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString text_;
    QString shadow_;
};

class TDlgABout : public QDialog {
    Q_OBJECT
public:
    explicit TDlgABout(QWidget* Parent = nullptr);

    TShadowTitle* lblTitle;
    QLabel* Label2;   // version
    QLabel* Label3;   // credits
    QLabel* Label4;
    QLabel* Label6;   // the server in use
    TKesButton* vbOK;
    TKesButton* vbCancel;

    // Names the server in use: ServerURL is the endpoint of the next request.
    void FormShow(const std::string& ServerURL, bool UseTestServer);
};

}  // namespace fbi
