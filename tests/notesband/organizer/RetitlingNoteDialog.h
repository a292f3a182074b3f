// The real note dialog object behind one that types another title into
// the dialog once the note is loaded, and saves, as a user would: an edit
// that renames its note. The dialog is shown (offscreen) whatever the
// option to confirm a note says; the option stays as it was.
#pragma once

#include "notesband/automation/JotnoteAddDlg.h"
#include "notesband/capture/AddNoteDlg.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <functional>

class RetitlingNoteDialog final : public jotband::ComObject<jotband::IJotnoteAddDlg> {
public:
    explicit RetitlingNoteDialog(std::function<QString(const QString&)> retitle) : retitle_(std::move(retitle)) {
        jotband::CreateJotnoteAddDlg(jotband::IJotnoteAddDlg::IID, inner_.put());
    }
    bool Made() const { return bool(inner_); }

    jotband::HRESULT put_Title(const QString& value) override {
        title_ = value;
        return inner_->put_Title(value);
    }
    jotband::HRESULT put_ConfirmAddNote(jotband::VARIANT_BOOL value) override {
        confirm_ = value;
        return inner_->put_ConfirmAddNote(jotband::VARIANT_TRUE);
    }
    jotband::HRESULT get_ConfirmAddNote(jotband::VARIANT_BOOL* out) override {
        *out = confirm_;
        return jotband::S_OK;
    }
    // Every other window that came up meanwhile (a message) is closed, its
    // title kept in Boxes; a dialog that opens again after a failed save is
    // cancelled.
    jotband::HRESULT Show() override {
        QTimer typing;
        bool typed = false;
        QObject::connect(&typing, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* dialog = dynamic_cast<jotband::TfrmAddNote*>(modal);
            if (modal && !dialog) {
                Boxes << modal->windowTitle();
                modal->close();
            } else if (dialog && typed) {
                dialog->reject();
            } else if (dialog && !dialog->FLoadedTitle.isEmpty()) {  // loaded
                typed = true;
                dialog->edTitle->setText(retitle_(title_));
                dialog->actSaveExecute();
            }
        });
        typing.start(1);
        return inner_->Show();
    }
    QStringList Boxes;

#define RETITLING_GET(N, T) \
    jotband::HRESULT get_##N(T* out) override { return inner_->get_##N(out); }
#define RETITLING_PUT(N, T) \
    jotband::HRESULT put_##N(T value) override { return inner_->put_##N(value); }
#define RETITLING_STR(N) RETITLING_GET(N, QString) RETITLING_PUT(N, const QString&)
#define RETITLING_BOOL(N) RETITLING_GET(N, jotband::VARIANT_BOOL) RETITLING_PUT(N, jotband::VARIANT_BOOL)
#define RETITLING_INT(N) RETITLING_GET(N, std::int32_t) RETITLING_PUT(N, std::int32_t)
    RETITLING_GET(Success, jotband::VARIANT_BOOL)
    RETITLING_BOOL(PasteFromClipboard)
    RETITLING_STR(BaseURL)
    RETITLING_GET(Title, QString)
    RETITLING_STR(CharSet)
    RETITLING_INT(ShowMode)
    RETITLING_STR(HTML)
    RETITLING_STR(Folder)
    RETITLING_STR(RefTitle)
    RETITLING_STR(Comments)
    RETITLING_GET(FolderAdded, jotband::VARIANT_BOOL)
    RETITLING_PUT(MarkColor, std::int32_t)
    RETITLING_PUT(MarkBgColor, std::int32_t)
    RETITLING_PUT(AutoEditOnAppend, jotband::VARIANT_BOOL)
    RETITLING_PUT(SaveImages, jotband::VARIANT_BOOL)
    RETITLING_PUT(FolderToStore, const QString&)
    RETITLING_PUT(NewNote, jotband::VARIANT_BOOL)
    RETITLING_BOOL(ForceConfirmOnNewSite)
    RETITLING_BOOL(AddToLastNote)
    RETITLING_STR(PrevFolder)
    RETITLING_STR(PrevTitle)
    RETITLING_STR(PrevBaseURL)
    RETITLING_INT(ForceNewNoteMode)
    RETITLING_GET(WasAdded, jotband::VARIANT_BOOL)
#undef RETITLING_GET
#undef RETITLING_PUT
#undef RETITLING_STR
#undef RETITLING_BOOL
#undef RETITLING_INT

private:
    std::function<QString(const QString&)> retitle_;
    QString title_;
    jotband::VARIANT_BOOL confirm_ = jotband::VARIANT_FALSE;
    jotband::ComPtr<jotband::IJotnoteAddDlg> inner_;
};
