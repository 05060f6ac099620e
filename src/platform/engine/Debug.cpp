/*
 * Sends console lines to whichever log handler is installed. Plain messages, warnings and errors
 * are wrapped as a "{0}" format and join the formatted path, while exceptions have a handler call
 * of their own. The handler sits in one slot behind a mutex: a call copies the shared pointer
 * under the lock and runs the handler once the lock is released.
 */
#include "platform/engine/Debug.h"

#include "framework/core/Exceptions.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace Corvella::Engine {

namespace {

std::mutex& HandlerMutex() {
    static std::mutex mutex;
    return mutex;
}

// One entry per LogType, indexed by its number 0 to 4. They are atomics because no lock guards
// them.
std::atomic<StackTraceLogType> stackTraceTypes[5] = {StackTraceLogType::ScriptOnly, StackTraceLogType::ScriptOnly,
                                                     StackTraceLogType::ScriptOnly, StackTraceLogType::ScriptOnly,
                                                     StackTraceLogType::ScriptOnly};

// Callers hold HandlerMutex while they use the returned reference. As a local static the slot gets
// its stderr handler on first use, so it also works for code that logs during static
// initialisation.
std::shared_ptr<ILogHandler>& HandlerSlot() {
    static std::shared_ptr<ILogHandler> handler = std::make_shared<StderrLogHandler>();
    return handler;
}

void Write(LogType type, std::string_view message, const Object* context) {
    // The message travels as an argument and not as the format, so braces in it are printed
    // unchanged: "{0} {{" comes out as "{0} {{".
    const std::string arg(message);
    Debug::LogFormat(type, context, "{0}", std::span<const std::string>(&arg, 1));
}

} // namespace

void StderrLogHandler::LogFormat(LogType type, const Object*, std::string_view format,
                                 std::span<const std::string> args) {
    const std::string text = Debug::Format(format, args);
    std::fprintf(stderr, "[%s] %s\n", Debug::LogTypeName(type), text.c_str());
}

void StderrLogHandler::LogException(std::exception_ptr error, const Object*) {
    const std::string text = ExceptionToString(error);
    std::fprintf(stderr, "[%s] %s\n", Debug::LogTypeName(LogType::Exception), text.c_str());
}

void Debug::Log(std::string_view message, const Object* context) {
    Write(LogType::Log, message, context);
}
void Debug::LogWarning(std::string_view message, const Object* context) {
    Write(LogType::Warning, message, context);
}
void Debug::LogError(std::string_view message, const Object* context) {
    Write(LogType::Error, message, context);
}

void Debug::LogException(std::exception_ptr error, const Object* context) {
    auto handler = GetLogHandler();
    try {
        handler->LogException(std::move(error), context);
    } catch (...) {
        // A failing handler must not take the caller down; the line is lost.
    }
}

void Debug::LogFormat(LogType type, const Object* context, std::string_view format, std::span<const std::string> args) {
    // This copy keeps the handler alive if another thread installs a new one meanwhile. The mutex
    // is already free here, so a handler may itself log or swap handlers without a deadlock.
    auto handler = GetLogHandler();
    try {
        handler->LogFormat(type, context, format, args);
    } catch (...) {
        // A failing handler must not take the caller down; the line is lost.
    }
}

std::shared_ptr<ILogHandler> Debug::GetLogHandler() {
    std::lock_guard lock(HandlerMutex());
    return HandlerSlot();
}

std::shared_ptr<ILogHandler> Debug::SetLogHandler(std::shared_ptr<ILogHandler> handler) {
    if (!handler) {
        handler = std::make_shared<StderrLogHandler>();
    }
    std::lock_guard lock(HandlerMutex());
    // The old handler moves out to the caller. If nobody keeps it, its destructor runs after the
    // lock is released.
    return std::exchange(HandlerSlot(), std::move(handler));
}

// Works in one pass from left to right, and text taken from args is not scanned again. With the
// single argument "7", "a{0}{{0}}{3}" gives "a7{0}{3}".
std::string Debug::Format(std::string_view format, std::span<const std::string> args) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c == '{') {
            const auto close = format.find('}', i + 1);
            // At least one character must stand between the braces. "{}", "{x}" and an unclosed
            // "{1" fall through and are copied character by character.
            if (close != std::string_view::npos && close > i + 1) {
                std::size_t index = 0;
                bool digits = true;
                for (std::size_t k = i + 1; k < close; ++k) {
                    if (format[k] < '0' || format[k] > '9') {
                        digits = false;
                        break;
                    }
                    index = index * 10 + static_cast<std::size_t>(format[k] - '0');
                }
                if (digits && index < args.size()) {
                    out += args[index];
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

const char* Debug::LogTypeName(LogType type) noexcept {
    switch (type) {
    case LogType::Error:
        return "Error";
    case LogType::Assert:
        return "Assert";
    case LogType::Warning:
        return "Warning";
    case LogType::Log:
        return "Log";
    case LogType::Exception:
        return "Exception";
    }
    return "Log";
}

} // namespace Corvella::Engine

namespace Corvella::Engine {

StackTraceLogType Debug::GetStackTraceLogType(LogType type) noexcept {
    const auto index = static_cast<std::size_t>(type);
    // A negative type turns into a huge index in the cast, so this one test covers both ends of
    // the range.
    return index < 5 ? stackTraceTypes[index].load() : StackTraceLogType::None;
}

void Debug::SetStackTraceLogType(LogType type, StackTraceLogType value) noexcept {
    const auto index = static_cast<std::size_t>(type);
    if (index < 5) {
        stackTraceTypes[index].store(value);
    }
}

} // namespace Corvella::Engine
