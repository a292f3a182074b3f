// "Go to Page Number": the page of the preview to show.
#pragma once

#include <QDialog>

class QSpinBox;
class QPushButton;

namespace fbi {

class TGoPageForm : public QDialog {
    Q_OBJECT
public:
    explicit TGoPageForm(QWidget* Parent = nullptr);

    QSpinBox* sePage;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    // The box runs from 1 to PageCount and starts at Current.
    void Prepare(int PageCount, int Current);
    int Page() const;

protected:
    bool eventFilter(QObject* Watched, QEvent* E) override;
};

}  // namespace fbi
