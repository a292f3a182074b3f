/*
 * Converts GUIDs to and from their registry text, words result codes, builds the error that
 * OleCheck throws and holds the module's two counters. GuidToString and GuidFromString share one
 * 38-character form, so each reads or writes what the other does. The counters are function-local
 * statics, made on first use, so static objects in other files can count themselves whatever the
 * order of initialization.
 */
#include "notesband/com/Com.h"

namespace jotband {

QString GuidToString(const GUID& g) {
    return QString::asprintf("{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2, g.Data3,
                             g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6],
                             g.Data4[7]);
}

std::optional<GUID> GuidFromString(QStringView text) {
    // ParseGuid reads up to index 37 without checking the length, so the size is tested first: 32
    // digits, 4 dashes and 2 braces make 38.
    if (text.size() != 38) return std::nullopt;
    return detail::ParseGuid(text.utf16());
}

QString ResultText(HRESULT hr) {
    switch (hr) {
    case S_OK: return QStringLiteral("The operation completed");
    case S_FALSE: return QStringLiteral("The operation completed with a negative answer");
    case E_NOTIMPL: return QStringLiteral("Not implemented");
    case E_NOINTERFACE: return QStringLiteral("Interface not supported");
    case E_POINTER: return QStringLiteral("Invalid pointer");
    case E_FAIL: return QStringLiteral("Unspecified error");
    case E_PENDING: return QStringLiteral("The data is not yet available");
    case CLASS_E_NOAGGREGATION: return QStringLiteral("Class does not support aggregation");
    case CLASS_E_CLASSNOTAVAILABLE: return QStringLiteral("Class not available from this library");
    case REGDB_E_CLASSNOTREG: return QStringLiteral("Class not registered");
    case CO_E_DLLNOTFOUND: return QStringLiteral("The library of the class cannot be loaded");
    case CO_E_ERRORINDLL: return QStringLiteral("The library of the class has no class-object entry point");
    case DISP_E_MEMBERNOTFOUND: return QStringLiteral("Member not found");
    case DISP_E_TYPEMISMATCH: return QStringLiteral("Type mismatch");
    case DISP_E_UNKNOWNNAME: return QStringLiteral("Unknown name");
    case DISP_E_BADPARAMCOUNT: return QStringLiteral("Invalid number of parameters");
    default: return QString::asprintf("0x%08X", static_cast<std::uint32_t>(hr));
    }
}

// The return address is that of this constructor's own call, which is why it is declared noinline:
// inlined, it would yield the address its caller returns to.
ComError::ComError(HRESULT code, const QString& message)
    : std::runtime_error(message.toStdString()), code_(code), address_(__builtin_return_address(0)) {}

std::atomic<long>& ServerObjectCount() {
    static std::atomic<long> count{0};
    return count;
}

std::atomic<long>& ServerLockCount() {
    static std::atomic<long> count{0};
    return count;
}

}  // namespace jotband
