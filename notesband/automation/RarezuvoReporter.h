// TRarezuvoReporter: keeps a folder and a title; its Show shows nothing
// and answers no success (reports are made by the organizer and the
// toolbar band themselves).
#pragma once

#include "notesband/com/TypeLibrary.h"

namespace jotband {

class TRarezuvoReporter final : public ComObject<IRarezuvoReporter> {
public:
    HRESULT put_Folder(const QString& value) override { return WriteProperty(folder_, value); }
    HRESULT Show() override {
        success_ = false;
        return S_OK;
    }
    HRESULT get_Success(VARIANT_BOOL* out) override { return ReadProperty(out, success_); }
    HRESULT put_Title(const QString& value) override { return WriteProperty(title_, value); }

    const QString& Folder() const { return folder_; }
    const QString& Title() const { return title_; }

private:
    QString folder_;
    QString title_ = QStringLiteral("Untitled");
    bool success_ = false;
};

HRESULT CreateRarezuvoReporter(const GUID& iid, void** out);

}  // namespace jotband
