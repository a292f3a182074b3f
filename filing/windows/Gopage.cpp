/*
 * Runs a small modal form that asks for a page number. A caller sets the limits with Prepare, runs
 * the dialog, and reads Page after it closes with mrOk; the spin box keeps its value after
 * closing.
 */
#include "filing/windows/Gopage.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/Prompts.h"
#include "controls/Theme.h"

namespace fbi {

// The row and button layouts start without a parent; addLayout hands them to the dialog's own
// layout, which then owns them.
TGoPageForm::TGoPageForm(QWidget* Parent) : QDialog(Parent) {
    setObjectName("GoPageForm");
    setWindowTitle("Go to Page Number");
    setFont(theme::DefaultFont(9));
    sePage = new QSpinBox(this);
    sePage->setObjectName("sePage");
    sePage->installEventFilter(this);
    btnOK = new QPushButton("OK", this);
    btnOK->setObjectName("btnOK");
    // Enter in the box presses OK.
    btnOK->setDefault(true);
    btnCancel = new QPushButton("Cancel", this);
    btnCancel->setObjectName("btnCancel");
    connect(btnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Page number", this));
    row->addWidget(sePage, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 10);
    layout->addLayout(row);
    layout->addLayout(buttons);
}

// The range goes first because setValue clamps to it: under the spin box's default maximum of 99,
// a Current of 150 would become 99. A PageCount of 0 gives the range 1 to 1.
void TGoPageForm::Prepare(int PageCount, int Current) {
    sePage->setRange(1, std::max(1, PageCount));
    sePage->setValue(Current);
    sePage->setFocus();
    sePage->selectAll();
}

int TGoPageForm::Page() const { return sePage->value(); }

// The selection waits for the next event loop pass, because the spin box handles the focus event
// only after this filter returns.
bool TGoPageForm::eventFilter(QObject* Watched, QEvent* E) {
    // Entering the box selects its text, so a typed number replaces it.
    if (Watched == sePage && E->type() == QEvent::FocusIn) QTimer::singleShot(0, sePage, &QSpinBox::selectAll);
    return QDialog::eventFilter(Watched, E);
}

}  // namespace fbi
