// The progress of a page layout or a print run: which page is being done,
// and Cancel, which stops the run after that page.
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

namespace fbi {

class TPrnStatusForm : public QDialog {
    Q_OBJECT
public:
    explicit TPrnStatusForm(QWidget* Parent = nullptr);

    QLabel* lblStatus;
    QPushButton* btnCancel;

    // Runs Work modally, started once the window is up. Work gets the
    // page report: "Formating" for page 0, "Page Number " n after it; the
    // report answers false once Cancel was pressed, and Work then stops.
    // Answers mrCancel when cancelled, else mrOk.
    int Run(const std::function<void(const std::function<bool(int)>& Report)>& Work);
    bool CancelPressed() const { return cancelled_; }

signals:
    // A page was reported (tests click Cancel on it).
    void PageReported(int Page);

private:
    bool ReportPage(int Page);
    bool cancelled_ = false;
};

}  // namespace fbi
