/*
 * Lays out a row of buttons above a read-only text pane. It sends nothing itself: the clicks of
 * the four connected buttons are passed on as the form's own signals, and whoever listens does the
 * work. Memo1 is public so that the replies can be written into it from outside.
 */
#include "filing/windows/f_Manual.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPushButton>

#include "controls/Theme.h"

namespace fbi {

TfManual::TfManual(QWidget* Parent) : QDialog(Parent) {
    setObjectName("fManual");
    setWindowTitle("fManual");
    setFont(theme::DefaultFont(9));
    // Makes each button a child of the dialog, which then frees it.
    auto button = [this](const char* caption, const char* name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        return b;
    };
    btnSubmissionRequest = button("Send Submission Request", "btnSubmissionRequest");
    btnSubmissionPoll = button("Send Submission Poll", "btnSubmissionPoll");
    btnDataRequest = button("Send Data Request", "btnDataRequest");
    btnDeleteRequest = button("Send Delete Request", "btnDeleteRequest");
    btnShowTaxFiles = button("Show tax files and correlation ids", "btnShowTaxFiles");
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    // Set before the tab distance, which is measured in this font: with a space 7 pixels wide, a
    // tab is 14.
    Memo1->setFont(theme::Font(theme::CourierNew, 9));
    // The replies are indented with a tab a level: two characters each keep
    // a deep message readable.
    Memo1->setTabStopDistance(2 * QFontMetricsF(Memo1->font()).horizontalAdvance(' '));
    Memo1->setReadOnly(true);
    // Signals are connected straight to signals; the checked flag of clicked is dropped, as these
    // take no argument.
    connect(btnSubmissionRequest, &QPushButton::clicked, this, &TfManual::SendSubmissionRequest);
    connect(btnSubmissionPoll, &QPushButton::clicked, this, &TfManual::SendSubmissionPoll);
    connect(btnDataRequest, &QPushButton::clicked, this, &TfManual::SendDataRequest);
    connect(btnDeleteRequest, &QPushButton::clicked, this, &TfManual::SendDeleteRequest);

    auto* layout = new QGridLayout(this);
    layout->addWidget(btnSubmissionRequest, 0, 0);
    layout->addWidget(btnSubmissionPoll, 0, 1);
    layout->addWidget(btnDataRequest, 0, 2);
    layout->addWidget(btnDeleteRequest, 0, 3);
    layout->addWidget(btnShowTaxFiles, 0, 4);
    // Row 1, column 0, one row high and five columns wide: another button in the top row needs a
    // wider span here.
    layout->addWidget(Memo1, 1, 0, 1, 5);
    resize(760, 480);
}

}  // namespace fbi
