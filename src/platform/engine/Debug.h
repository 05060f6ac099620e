#pragma once

// The engine console. Every line goes through one process-wide log handler; the default writes to stderr.
// The logging layer installs its own handler to route console lines into the logger factory, and tests
// install a capturing one with LogHandlerScope.

#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Corvella::Engine {

class Object;

enum class LogType : std::int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// How much of the call stack a console line of a type would carry. The headless console records the
// setting only.
enum class StackTraceLogType : std::int32_t { None = 0, ScriptOnly = 1, Full = 2 };

// Receives console output. Called from any thread.
class ILogHandler {
public:
    virtual ~ILogHandler() = default;
    // A formatted line: `format` with "{0}", "{1}", ... standing for `args` (Debug::Format).
    virtual void LogFormat(LogType type, const Object* context, std::string_view format,
                           std::span<const std::string> args) = 0;
    virtual void LogException(std::exception_ptr error, const Object* context) = 0;
};

// Writes "[Warning] text" style lines to stderr.
class StderrLogHandler final : public ILogHandler {
public:
    void LogFormat(LogType type, const Object* context, std::string_view format,
                   std::span<const std::string> args) override;
    void LogException(std::exception_ptr error, const Object* context) override;
};

struct Debug {
    static void Log(std::string_view message, const Object* context = nullptr);
    static void LogWarning(std::string_view message, const Object* context = nullptr);
    static void LogError(std::string_view message, const Object* context = nullptr);
    static void LogException(std::exception_ptr error, const Object* context = nullptr);
    static void LogFormat(LogType type, const Object* context, std::string_view format,
                          std::span<const std::string> args);

    // The handler of the console; never null.
    static std::shared_ptr<ILogHandler> GetLogHandler();
    // Installs a handler (null restores the stderr handler) and returns the previous one.
    static std::shared_ptr<ILogHandler> SetLogHandler(std::shared_ptr<ILogHandler> handler);

    // Replaces "{n}" with args[n]; "{{" and "}}" are literal braces; unknown indexes stay as written.
    static std::string Format(std::string_view format, std::span<const std::string> args);
    static const char* LogTypeName(LogType type) noexcept;

    static StackTraceLogType GetStackTraceLogType(LogType type) noexcept;
    static void SetStackTraceLogType(LogType type, StackTraceLogType value) noexcept;
};

// Installs a handler for the lifetime of the scope and restores the previous one afterwards.
class LogHandlerScope {
public:
    explicit LogHandlerScope(std::shared_ptr<ILogHandler> handler)
        : previous_(Debug::SetLogHandler(std::move(handler))) {}
    ~LogHandlerScope() { Debug::SetLogHandler(std::move(previous_)); }
    LogHandlerScope(const LogHandlerScope&) = delete;
    LogHandlerScope& operator=(const LogHandlerScope&) = delete;

private:
    std::shared_ptr<ILogHandler> previous_;
};

} // namespace Corvella::Engine
