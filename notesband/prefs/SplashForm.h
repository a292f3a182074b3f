// SplashForm: the small progress window that long work on the UI thread
// shows: a picture, a message, a bar and Cancel. The window does no work
// itself: the caller steps the bar and, between steps, lets the events run
// and reads Cancelled:
//
//     auto splash = CreateSplashForm(title, message);
//     splash->SetMax(units);
//     for (each unit) {
//         if (!splash->NextStepAllowed()) return;  // cancelled: no result
//         ... one unit of work ...
//         splash->StepIt();
//     }
//     splash->Finish();
//
// Cancel (or Enter or Escape) only sets Cancelled; the window stays until
// its caller frees it.
#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace jotband {

class TSplashForm : public QWidget {
public:
    TSplashForm();

    void SetMessage(const QString& text);
    void SetMax(int n);
    void StepIt();
    void Finish();
    bool Cancelled() const { return cancelled_; }

    // One turn of the caller's loop: lets pending events run (painting, the
    // Cancel button), sleeps 1 ms, and answers whether the work may go on.
    bool NextStepAllowed();

    QLabel* lblCaption;
    QProgressBar* pbProgress;
    QPushButton* btnCancel;
    QLabel* img;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool cancelled_ = false;
};

// Builds the window with Title as its caption and Message as its text,
// centres it on the screen, shows it without making it modal and paints it.
// It stays above the window of owner (without one, the application's
// active window), so that its Cancel button never hides behind the window
// whose work it shows; the owner may go first.
std::unique_ptr<TSplashForm> CreateSplashForm(const QString& Title, const QString& Message, QWidget* owner = nullptr);

}  // namespace jotband
