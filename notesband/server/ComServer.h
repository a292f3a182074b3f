// The server's class list: seven class factories created when the library
// loads, each with its registration data, and the registration of the
// type library and the classes.
#pragma once

#include "notesband/com/Com.h"

#include <QByteArray>

#include <memory>
#include <vector>

namespace jotband {

struct ClassInfo {
    const char* className;    // "TMainBand": the prefix of the routine names it logs
    GUID clsid;
    const char* progClass;    // the coclass name of an automation class, else nullptr
    const char* description;
    bool apartment;           // the common part writes ThreadingModel=Apartment
    bool automation;          // described by the type library: TypeLib and Version subkeys
    HRESULT (*create)(const GUID& iid, void** out);
};

class ComFactory : public StaticComObject<IClassFactory> {
public:
    explicit ComFactory(const ClassInfo& info);
    const ClassInfo& Info() const { return info_; }

    HRESULT CreateInstance(IUnknown* outer, const GUID& iid, void** out) override;
    HRESULT LockServer(bool lock) override;

    // Writes (or removes) the class's keys; raises RegistryError on failure.
    virtual void UpdateRegistry(bool doRegister);

protected:
    QString ClassKey() const;  // "CLSID\{...}"
    QString ProgId() const;    // "RarezuvoLib.JotnoteAdd", empty for the bands

private:
    ClassInfo info_;
    QByteArray createRoutine_;
};

// A band's registration: the common part and its own keys, in one handler
// whose errors are logged under the band's routine name and not passed on.
class BandFactory : public ComFactory {
public:
    BandFactory(const ClassInfo& info, const char* updateRoutine) : ComFactory(info), updateRoutine_(updateRoutine) {}
    void UpdateRegistry(bool doRegister) final;
    virtual void AddKeys() = 0;
    virtual void RemoveKeys() = 0;

protected:
    // The keys every band has: its menu text (the name the band shows
    // itself under, with its accelerator), threading model and category.
    void AddBandKeys(const QString& category, const QString& menuText);
    void RemoveBandKeys(const QString& category);

private:
    const char* updateRoutine_;
};

// The Explorer bar: its menu text, category and the shell's cached bar lists.
class TMainBandFactory final : public BandFactory {
public:
    explicit TMainBandFactory(const ClassInfo& info) : BandFactory(info, "TMainBand.UpdateRegistry") {}
    void AddKeys() override;
    void RemoveKeys() override;
};

// The toolbar band: its category and the browser's toolbar list.
class TToolBandFactory final : public BandFactory {
public:
    explicit TToolBandFactory(const ClassInfo& info) : BandFactory(info, "TToolBand.UPdateRegistry") {}
    void AddKeys() override;
    void RemoveKeys() override;
};

class ComServer {
public:
    static ComServer& Instance();

    void CreateFactories();
    void FreeFactories();
    ComFactory* Find(const GUID& clsid) const;

    // Type library first, then every class in creation order. E_FAIL when an
    // error escapes (the band factories keep theirs).
    HRESULT UpdateRegistry(bool doRegister);
    // No live object and no server lock.
    bool CanUnload() const;

private:
    std::vector<std::unique_ptr<ComFactory>> factories_;
};

}  // namespace jotband
