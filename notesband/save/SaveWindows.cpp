/*
 * Hands a save a callable that, when invoked, builds a splash form and wraps it in an adapter,
 * which owns the form and passes each progress call through to it.
 */
#include "notesband/save/SaveWindows.h"

#include "notesband/prefs/SplashForm.h"

#include <QPointer>
#include <QWidget>

namespace jotband {

namespace {

class SplashProgress : public TSaveProgress {
public:
    explicit SplashProgress(std::unique_ptr<TSplashForm> form) : form_(std::move(form)) {}
    void SetMax(int steps) override { form_->SetMax(steps); }
    void StepIt() override { form_->StepIt(); }
    bool Cancelled() const override { return form_->Cancelled(); }

private:
    std::unique_ptr<TSplashForm> form_;
};

}  // namespace

std::function<std::unique_ptr<TSaveProgress>(const QString&, const QString&)> SaveProgressWindow(QWidget* owner) {
    // The owner may go before the save begins.
    return [owner = QPointer<QWidget>(owner)](const QString& title, const QString& message) -> std::unique_ptr<TSaveProgress> {
        // A destroyed owner makes data() return null here, where a raw pointer would be left
        // dangling.
        return std::make_unique<SplashProgress>(CreateSplashForm(title, message, owner.data()));
    };
}

}  // namespace jotband
