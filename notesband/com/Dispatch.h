// Late-bound calls. A dual interface derives from DualInterface<Self>, which
// answers GetIDsOfNames and Invoke from the interface's static table (name,
// dispatch id, kind, thunk); each thunk converts the arguments and calls the
// interface's own virtual operation. So a call by name and a direct call run
// the same code in every object that implements the interface, and the table
// stands in for the type library.
#pragma once

#include "notesband/com/Com.h"

#include <QString>

#include <span>
#include <variant>
#include <vector>

namespace jotband {

using DISPID = std::int32_t;
// Automation booleans: true is -1, false 0.
using VARIANT_BOOL = std::int16_t;
constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;
constexpr VARIANT_BOOL ToVariantBool(bool b) { return b ? VARIANT_TRUE : VARIANT_FALSE; }

// A property getter's answer, E_POINTER when there is nowhere to put it, and
// a property setter's: a boolean property keeps what it holds as a bool.
inline HRESULT ReadProperty(VARIANT_BOOL* out, bool v) { return out ? (*out = ToVariantBool(v), S_OK) : E_POINTER; }
template <class T>
HRESULT ReadProperty(T* out, const T& v) {
    if (!out) return E_POINTER;
    *out = v;
    return S_OK;
}
inline HRESULT WriteProperty(bool& to, VARIANT_BOOL v) { return to = v != 0, S_OK; }
template <class T>
HRESULT WriteProperty(T& to, const T& v) {
    to = v;
    return S_OK;
}

enum class DispKind : std::uint8_t { Method = 1, Get = 2, Put = 4 };

class Variant;

struct IDispatch : IUnknown {
    static constexpr GUID IID = MakeGuid("{00020400-0000-0000-C000-000000000046}");
    using Parent = IUnknown;
    // The dispatch id of a member; names compare without regard to case.
    virtual HRESULT GetIDsOfNames(const QString& name, DISPID& id) = 0;
    // Calls a member: a method, a property read (result receives the value)
    // or a property write (args holds the one new value).
    virtual HRESULT Invoke(DISPID id, DispKind kind, const std::vector<Variant>& args, Variant* result) = 0;

protected:
    ~IDispatch() = default;
};

// The automation value: empty, 32-bit integer, boolean, string, object.
class Variant {
public:
    enum class Type { Empty, I4, Bool, BStr, Dispatch };

    Variant() = default;
    Variant(std::int32_t v) : v_(v) {}
    Variant(QString v) : v_(std::move(v)) {}
    Variant(const char16_t* v) : v_(QString::fromUtf16(v)) {}
    Variant(IDispatch* v) : v_(ComPtr<IDispatch>(v)) {}
    static Variant Bool(bool b) {
        Variant r;
        r.v_ = BoolValue{ToVariantBool(b)};
        return r;
    }

    Type type() const { return static_cast<Type>(v_.index()); }

    // Conversions for the thunks: false when the value cannot be read as asked.
    // An integer reads as a boolean (non-zero is true) and a boolean as -1/0.
    bool Get(std::int32_t& out) const;
    bool Get(VARIANT_BOOL& out) const;
    bool Get(QString& out) const;
    bool Get(IDispatch*& out) const;  // an empty value reads as no object

    friend bool operator==(const Variant& a, const Variant& b) { return a.v_ == b.v_; }

private:
    struct BoolValue {
        VARIANT_BOOL v;
        friend bool operator==(BoolValue, BoolValue) = default;
    };
    std::variant<std::monostate, std::int32_t, BoolValue, QString, ComPtr<IDispatch>> v_;
};

using DispThunk = HRESULT (*)(IDispatch* self, const std::vector<Variant>& args, Variant* result);

struct DispEntry {
    const char* name;
    DISPID id;
    DispKind kind;
    Variant::Type type;  // of the argument or value; Empty for a method without one
    DispThunk call;
};

struct DispTable {
    const char* interfaceName;
    std::span<const DispEntry> entries;

    HRESULT IdOfName(const QString& name, DISPID& id) const;
    HRESULT Invoke(IDispatch* self, DISPID id, DispKind kind, const std::vector<Variant>& args,
                   Variant* result) const;
};

// The base of every dual interface: Self provides `static const DispTable& Table()`.
template <class Self>
struct DualInterface : IDispatch {
    HRESULT GetIDsOfNames(const QString& name, DISPID& id) final { return Self::Table().IdOfName(name, id); }
    HRESULT Invoke(DISPID id, DispKind kind, const std::vector<Variant>& args, Variant* result) final {
        return Self::Table().Invoke(this, id, kind, args, result);
    }

protected:
    ~DualInterface() = default;
};

// ---------------------------------------------------------------- thunks

namespace detail {
template <class M>
struct MemberOf;
template <class C>
struct MemberOf<HRESULT (C::*)()> {
    using Class = C;
};
template <class C, class A>
struct MemberOf<HRESULT (C::*)(A)> {
    using Class = C;
    using Arg = std::remove_cvref_t<A>;
};

template <class T>
constexpr Variant::Type TypeOf() {
    if constexpr (std::is_same_v<T, std::int32_t>) return Variant::Type::I4;
    else if constexpr (std::is_same_v<T, VARIANT_BOOL>) return Variant::Type::Bool;
    else if constexpr (std::is_same_v<T, QString>) return Variant::Type::BStr;
    else if constexpr (std::is_same_v<T, IDispatch*>) return Variant::Type::Dispatch;
    else static_assert(sizeof(T) == 0, "not an automation type");
}
// The value type of M's argument; a property read's out pointer gives its target.
template <auto M, bool Read = false>
constexpr Variant::Type ArgTypeOf() {
    using Info = MemberOf<decltype(M)>;
    if constexpr (!requires { typename Info::Arg; }) return Variant::Type::Empty;
    else if constexpr (Read) return TypeOf<std::remove_pointer_t<typename Info::Arg>>();
    else return TypeOf<typename Info::Arg>();
}


inline Variant ToVariant(std::int32_t v) { return Variant(v); }
inline Variant ToVariant(VARIANT_BOOL v) { return Variant::Bool(v != 0); }
inline Variant ToVariant(const QString& v) { return Variant(v); }
inline Variant ToVariant(IDispatch* v) {
    Variant r(v);
    if (v) v->Release();  // the getter handed over one reference; the variant holds its own
    return r;
}

template <auto M>
HRESULT CallMethod(IDispatch* self, const std::vector<Variant>& args, Variant*) {
    using Info = MemberOf<decltype(M)>;
    auto* object = static_cast<typename Info::Class*>(self);
    if constexpr (requires { typename Info::Arg; }) {
        if (args.size() != 1) return DISP_E_BADPARAMCOUNT;
        typename Info::Arg value{};
        if (!args[0].Get(value)) return DISP_E_TYPEMISMATCH;
        return (object->*M)(value);
    } else {
        if (!args.empty()) return DISP_E_BADPARAMCOUNT;
        return (object->*M)();
    }
}

template <auto M>
HRESULT CallGet(IDispatch* self, const std::vector<Variant>& args, Variant* result) {
    using Info = MemberOf<decltype(M)>;
    if (!args.empty()) return DISP_E_BADPARAMCOUNT;
    std::remove_pointer_t<typename Info::Arg> value{};  // a property read fills its out pointer
    HRESULT hr = (static_cast<typename Info::Class*>(self)->*M)(&value);
    if (Succeeded(hr) && result) *result = ToVariant(value);
    return hr;
}
}  // namespace detail

// Table rows: Method<&I::Show>("Show", 1), Get<&I::get_Title>("Title", 5),
// Put<&I::put_Title>("Title", 5).
template <auto M>
constexpr DispEntry Method(const char* name, DISPID id) {
    return {name, id, DispKind::Method, detail::ArgTypeOf<M>(), &detail::CallMethod<M>};
}
template <auto M>
constexpr DispEntry Get(const char* name, DISPID id) {
    return {name, id, DispKind::Get, detail::ArgTypeOf<M, true>(), &detail::CallGet<M>};
}
template <auto M>
constexpr DispEntry Put(const char* name, DISPID id) {
    return {name, id, DispKind::Put, detail::ArgTypeOf<M>(), &detail::CallMethod<M>};
}

// Calls a member by name: GetIDsOfNames, then Invoke.
HRESULT InvokeByName(IDispatch* object, const QString& name, DispKind kind, const std::vector<Variant>& args = {},
                     Variant* result = nullptr);

}  // namespace jotband
