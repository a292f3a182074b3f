/*
 * Converts automation values for the thunks and resolves late-bound calls against an interface's
 * static table. A call by name first turns the name into a dispatch id, then finds the row that
 * matches both id and kind and runs its thunk.
 */
#include "notesband/com/Dispatch.h"

namespace jotband {

bool Variant::Get(std::int32_t& out) const {
    if (auto* i = std::get_if<std::int32_t>(&v_)) {
        out = *i;
        return true;
    }
    if (auto* b = std::get_if<BoolValue>(&v_)) {
        out = b->v;
        return true;
    }
    return false;
}

bool Variant::Get(VARIANT_BOOL& out) const {
    if (auto* b = std::get_if<BoolValue>(&v_)) {
        out = b->v;
        return true;
    }
    if (auto* i = std::get_if<std::int32_t>(&v_)) {
        // Any non-zero integer becomes -1, so 5 reads as VARIANT_TRUE.
        out = ToVariantBool(*i != 0);
        return true;
    }
    return false;
}

bool Variant::Get(QString& out) const {
    if (auto* s = std::get_if<QString>(&v_)) {
        out = *s;
        return true;
    }
    return false;
}

bool Variant::Get(IDispatch*& out) const {
    if (auto* d = std::get_if<ComPtr<IDispatch>>(&v_)) {
        // No reference is added for the caller here, so the pointer is good only while something
        // else, such as this variant, holds the object.
        out = d->get();
        return true;
    }
    if (std::holds_alternative<std::monostate>(v_)) {
        out = nullptr;
        return true;
    }
    return false;
}

HRESULT DispTable::IdOfName(const QString& name, DISPID& id) const {
    for (const DispEntry& e : entries) {
        // A property's read and write rows can share name and id, so the first match is enough.
        if (name.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0) {
            id = e.id;
            return S_OK;
        }
    }
    return DISP_E_UNKNOWNNAME;
}

HRESULT DispTable::Invoke(IDispatch* self, DISPID id, DispKind kind, const std::vector<Variant>& args,
                          Variant* result) const {
    for (const DispEntry& e : entries)
        if (e.id == id && e.kind == kind) return e.call(self, args, result);
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT InvokeByName(IDispatch* object, const QString& name, DispKind kind, const std::vector<Variant>& args,
                     Variant* result) {
    if (!object) return E_POINTER;
    DISPID id = 0;
    HRESULT hr = object->GetIDsOfNames(name, id);
    if (Failed(hr)) return hr;
    return object->Invoke(id, kind, args, result);
}

}  // namespace jotband
