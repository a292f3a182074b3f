// The folders dialog object for the add-in's window tests: it records what
// it is given, Show runs what the test's user does (onShow), and like the
// real object it answers the folder chosen in Title (`chosen` when the test
// sets one and the dialog succeeds, else the Title it was given) and
// DefFolder as it was given.
#pragma once

#include "notesband/com/Dispatch.h"
#include "notesband/com/TypeLibrary.h"

#include <QString>
#include <functional>

namespace jotband {

class FakeFolderDialog final : public ComObject<IRarezuvoAddFolderDlg> {
public:
    QString title, defFolder, store, chosen;
    bool newFolder = false, fromCurrent = false, success = false;
    std::function<void(FakeFolderDialog&)> onShow;

    HRESULT Show() override {
        if (onShow) onShow(*this);
        return S_OK;
    }
    HRESULT get_Success(VARIANT_BOOL* out) override {
        *out = ToVariantBool(success);
        return S_OK;
    }
    HRESULT get_Title(QString* out) override {
        *out = success && !chosen.isEmpty() ? chosen : title;
        return S_OK;
    }
    HRESULT put_Title(const QString& value) override {
        title = value;
        return S_OK;
    }
    HRESULT put_NewFolder(VARIANT_BOOL value) override {
        newFolder = value != 0;
        return S_OK;
    }
    HRESULT put_FolderToStore(const QString& value) override {
        store = value;
        return S_OK;
    }
    HRESULT get_AddFromCurrent(VARIANT_BOOL* out) override {
        *out = ToVariantBool(fromCurrent);
        return S_OK;
    }
    HRESULT put_AddFromCurrent(VARIANT_BOOL value) override {
        fromCurrent = value != 0;
        return S_OK;
    }
    HRESULT get_DefFolder(QString* out) override {
        *out = defFolder;
        return S_OK;
    }
    HRESULT put_DefFolder(const QString& value) override {
        defFolder = value;
        return S_OK;
    }
};

}  // namespace jotband
