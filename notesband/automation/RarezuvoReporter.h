// TRarezuvoReporter: keeps a folder and a title; its Show shows nothing
// and answers no success (reports are made by the organizer and the
// toolbar band themselves).
#pragma once

#include "notesband/com/TypeLibrary.h"

namespace jotband {

class TRarezuvoReporter final : public ComObject<IRarezuvoReporter> {
public:
    HRESULT put_Folder(const QString& value) override {
        folder_ = value;
        return S_OK;
    }
    HRESULT Show() override {
        success_ = false;
        return S_OK;
    }
    HRESULT get_Success(VARIANT_BOOL* out) override {
        if (!out) return E_POINTER;
        *out = ToVariantBool(success_);
        return S_OK;
    }
    HRESULT put_Title(const QString& value) override {
        title_ = value;
        return S_OK;
    }

    const QString& Folder() const { return folder_; }
    const QString& Title() const { return title_; }

private:
    QString folder_;
    QString title_ = QStringLiteral("Untitled");
    bool success_ = false;
};

HRESULT CreateRarezuvoReporter(const GUID& iid, void** out);

}  // namespace jotband
