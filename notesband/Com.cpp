/*
 * Converts GUIDs to and from their braced text, turns result codes into messages, and builds the
 * exception that carries such a code. GuidFromString reads what GuidToString writes and refuses
 * any other layout. The two counters at the end are shared state: callers get a reference to one
 * atomic and change it in place.
 */
#include "notesband/Com.h"

namespace jotband {

// Zero padding fixes the length at the 38 characters GuidFromString demands: a Data1 of 0x1A
// prints as 0000001A.
QString GuidToString(const GUID& g) {
    return QString::asprintf("{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2, g.Data3,
                             g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6],
                             g.Data4[7]);
}

std::optional<GUID> GuidFromString(QStringView text) {
    if (text.size() != 38 || text[0] != u'{' || text[37] != u'}') return std::nullopt;
    // Positions count the opening brace: eight digits fill 1 to 8, so the first dash is at 9.
    for (int dash : {9, 14, 19, 24})
        if (text[dash] != u'-') return std::nullopt;
    // Reads n hex digits of either case and sets out only when all are good. Eight digits is the
    // longest run asked for, so v cannot overflow its 32 bits.
    auto run = [&](int from, int n, std::uint32_t& out) {
        std::uint32_t v = 0;
        for (int i = from; i < from + n; ++i) {
            const char16_t c = text[i].unicode();
            int d = -1;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            if (d < 0) return false;
            v = v * 16 + static_cast<std::uint32_t>(d);
        }
        out = v;
        return true;
    };
    GUID g;
    std::uint32_t v = 0;
    if (!run(1, 8, v)) return std::nullopt;
    g.Data1 = v;
    if (!run(10, 4, v)) return std::nullopt;
    g.Data2 = static_cast<std::uint16_t>(v);
    if (!run(15, 4, v)) return std::nullopt;
    g.Data3 = static_cast<std::uint16_t>(v);
    // The step from 22 to 25 passes over the dash at 24.
    const int bytePos[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (int i = 0; i < 8; ++i) {
        if (!run(bytePos[i], 2, v)) return std::nullopt;
        g.Data4[i] = static_cast<std::uint8_t>(v);
    }
    return g;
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

// The builtin gives the address this constructor returns to, in the code creating the error;
// inlined, it would give the caller's own return address instead.
ComError::ComError(HRESULT code, const QString& message)
    : std::runtime_error(message.toStdString()), code_(code), address_(__builtin_return_address(0)) {}

// A function-local static is built on first use, so static initialisers in other files can already
// count with it.
std::atomic<long>& ServerObjectCount() {
    static std::atomic<long> count{0};
    return count;
}

std::atomic<long>& ServerLockCount() {
    static std::atomic<long> count{0};
    return count;
}

}  // namespace jotband
