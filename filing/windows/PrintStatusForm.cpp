/*
 * Runs a job step by step on the GUI thread inside a modal dialog. Run queues the job and enters
 * exec; the job calls back into ReportPage, which shows the page and lets waiting events run.
 * Cancel only sets cancelled_, so the job ends when it next asks and gets false.
 */
#include "filing/windows/PrintStatusForm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/Prompts.h"
#include "controls/Theme.h"

namespace fbi {

TPrnStatusForm::TPrnStatusForm(QWidget* Parent) : QDialog(Parent) {
    setObjectName("PrnStatusForm");
    setWindowTitle("Printing");
    setFont(theme::DefaultFont(9));
    lblStatus = new QLabel("Status", this);
    lblStatus->setObjectName("lblStatus");
    lblStatus->setMinimumWidth(220);
    btnCancel = new QPushButton("Cancel", this);
    btnCancel->setObjectName("btnCancel");
    connect(btnCancel, &QPushButton::clicked, this, [this] { cancelled_ = true; });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->addWidget(lblStatus);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(btnCancel);
    row->addStretch();
    layout->addLayout(row);
}

bool TPrnStatusForm::ReportPage(int Page) {
    lblStatus->setText(Page == 0 ? QString("Formating") : "Page Number " + QString::number(Page));
    emit PageReported(Page);
    // Lets the label paint and a click on Cancel through.
    QApplication::processEvents();
    // Read after processEvents, so a click handled just above already counts for this page.
    return !cancelled_;
}

int TPrnStatusForm::Run(const std::function<void(const std::function<bool(int)>&)>& Work) {
    // Cleared so that a cancel from an earlier run does not stop this one at its first report.
    cancelled_ = false;
    lblStatus->setText("Status");
    // The timer fires from exec's event loop, not here. Work is captured by reference, which
    // relies on the callback running before exec returns.
    QTimer::singleShot(0, this, [this, &Work] {
        Work([this](int page) { return ReportPage(page); });
        done(cancelled_ ? mrCancel : mrOk);
    });
    return exec();
}

}  // namespace fbi
