#include "notesband/runtime/ErrorLog.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <atomic>
#include <cxxabi.h>
#include <dlfcn.h>
#include <exception>
#include <fcntl.h>
#include <mutex>
#include <typeinfo>
#include <unistd.h>

namespace jotband {

namespace {

std::atomic<bool> g_enabled{false};
constexpr int kThreshold = 0;
std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}
std::terminate_handler g_previousTerminate = nullptr;

QString TimeStamp() {
    // The time separator is always ":": the log never depends on the locale.
    return QDateTime::currentDateTime().toString(QStringLiteral("[dd.MM.yy hh:mm:ss.zzz]"));
}

// Keeps an entry on one line whatever the message holds.
QString OneLine(QString s) {
    s.replace(u'\r', u' ');
    s.replace(u'\n', u' ');
    return s;
}

void Append(const QString& line) noexcept {
    try {
        const QByteArray bytes = (line + QLatin1String("\r\n")).toUtf8();
        std::lock_guard lock(LogMutex());
        const QByteArray name = QFile::encodeName(LogFileName());
        int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            QDir().mkpath(LogFolder());  // the first line creates the folder
            fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        }
        if (fd < 0) return;
        // One write per line: O_APPEND keeps it whole even beside another process.
        [[maybe_unused]] ssize_t n = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size()));
        ::close(fd);
    } catch (...) {
    }
}

QString Demangle(const char* name) {
    int status = 0;
    char* plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    QString r = QString::fromLatin1(status == 0 && plain ? plain : name);
    std::free(plain);
    return r;
}

QString ModuleOffset(const void* address) {
    std::uintptr_t offset = 0;
    Dl_info info{};
    if (address) {
        offset = reinterpret_cast<std::uintptr_t>(address);
        if (dladdr(address, &info) && info.dli_fbase) offset -= reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    }
    return QString::asprintf("%08X", static_cast<unsigned>(offset & 0xFFFFFFFFu));
}

// The message and address of the error being handled.
void Describe(const std::exception_ptr& error, QString& message, QString& address) {
    const void* where = nullptr;
    try {
        std::rethrow_exception(error);
    } catch (const ComError& e) {
        message = QString::fromUtf8(e.what());
        where = e.address();
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = QStringLiteral("unknown error");
    }
    address = ModuleOffset(where);
}

QString CurrentErrorClass() {
    const std::type_info* t = abi::__cxa_current_exception_type();
    return t ? Demangle(t->name()) : QStringLiteral("unknown");
}

// Logs an error nobody caught, then lets the previous handler end the process.
[[noreturn]] void SysExceptionHandler() {
    if (std::current_exception()) LogError(QStringLiteral("System Error on ") + CurrentErrorClass());
    if (g_previousTerminate) g_previousTerminate();
    std::abort();
}

}  // namespace

void InstallLog() {
    LogMutex();  // made before the first line, so it outlives the last one
    g_previousTerminate = std::set_terminate(&SysExceptionHandler);
    g_enabled = true;
}

void RemoveLog() {
    g_enabled = false;
    // Put the previous handler back only when nobody chained behind ours.
    if (std::get_terminate() == &SysExceptionHandler) std::set_terminate(g_previousTerminate);
}

QString LogFolder() {
    const QByteArray env = qgetenv("JOTBAND_LOG_DIR");
    if (!env.isEmpty()) return QFile::decodeName(env);
    const QByteArray state = qgetenv("XDG_STATE_HOME");
    if (!state.isEmpty() && QDir::isAbsolutePath(QFile::decodeName(state)))
        return QFile::decodeName(state) + QLatin1String("/jotband");
    return QDir::homePath() + QLatin1String("/.local/state/jotband");
}

QString LogFileName() { return LogFolder() + QLatin1String("/DEBUG.LOG"); }

void LogError(const QString& text) noexcept {
    if (!g_enabled) return;
    try {
        std::exception_ptr error = std::current_exception();
        if (!error) {
            Trace(text, 0);
            return;
        }
        QString message, address;
        Describe(error, message, address);
        Append(TimeStamp() + QLatin1String(",Info: ") + OneLine(text) + QLatin1String(",Msg: ") + OneLine(message) +
               QLatin1String(",ExptAdrs: $") + address);
    } catch (...) {
    }
}

void Trace(const QString& text, int level) noexcept {
    if (!g_enabled || level < kThreshold) return;
    try {
        Append(TimeStamp() + u' ' + QString::number(::gettid()) + QLatin1String(": ") + OneLine(text));
    } catch (...) {
    }
}

}  // namespace jotband
