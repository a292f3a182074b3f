// The manual-send window: sends single requests by hand and shows each
// reply as text instead of acting on it. Opened by "Manually send messages"
// of the File menu, which is offered with the test server only.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace fbi {

class TfManual : public QDialog {
    Q_OBJECT
public:
    explicit TfManual(QWidget* Parent = nullptr);

    QPushButton* btnSubmissionRequest;   // "Send Submission Request"
    QPushButton* btnSubmissionPoll;      // "Send Submission Poll"
    QPushButton* btnDataRequest;         // "Send Data Request"
    QPushButton* btnDeleteRequest;       // "Send Delete Request"
    QPushButton* btnShowTaxFiles;        // "Show tax files and correlation ids": does nothing
    QPlainTextEdit* Memo1;               // the replies, re-serialised

signals:
    // The main window sends the request of each button.
    void SendSubmissionRequest();
    void SendSubmissionPoll();
    void SendDataRequest();
    void SendDeleteRequest();
};

}  // namespace fbi
