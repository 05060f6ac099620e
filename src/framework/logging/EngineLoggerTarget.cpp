/*
 * Connects the engine console and the logging system in both directions. EngineLoggerTarget
 * formats a log entry and hands the text to a console handler, while EngineLoggerAdapter is itself
 * a console handler that turns engine output into log entries. The extension functions install the
 * two, and their order matters: the target captures the console handler current at that moment, so
 * it has to be added before the adapter replaces that handler.
 */
#include "framework/logging/EngineLoggerTarget.h"

#include "framework/core/Exceptions.h"
#include "framework/logging/LoggerExtensions.h"
#include "framework/logging/SimpleTextFormatter.h"

#include <array>
#include <vector>

namespace Corvella::Logging {

namespace {

// A state over a runtime list of arguments.
class SpanLogState final : public ILogState {
public:
    // Keeps views only, so the format text and the argument array must outlive this object.
    SpanLogState(std::string_view format, std::span<const LogArg> args) : format_(format), args_(args) {}
    void FormatMessage(std::string& out, const std::exception_ptr&) const override {
        MessageTemplate::Render(out, format_, args_);
    }
    void VisitProperties(IPropertySink& sink) const override {
        MessageTemplate::ForEachPlaceholder(format_, [&](std::size_t index, std::string_view name) {
            // A placeholder without a matching argument is left out: with "{a} {b}" and one
            // argument, only "a" is added.
            if (index < args_.size()) {
                sink.Add(name, ToLogValue(args_[index]));
            }
        });
        sink.Add("{OriginalFormat}", std::string(format_));
    }

private:
    std::string_view format_;
    std::span<const LogArg> args_;
};

Engine::LogType ToEngineType(LogLevel level) {
    switch (level) {
    case LogLevel::Warning:
        return Engine::LogType::Warning;
    case LogLevel::Error:
    case LogLevel::Critical:
        return Engine::LogType::Error;
    default:
        return Engine::LogType::Log;
    }
}

} // namespace

EngineLoggerTarget::EngineLoggerTarget(std::shared_ptr<Engine::ILogHandler> handler,
                                       std::shared_ptr<ILoggerFormatter> formatter)
    : handler_(std::move(handler)), formatter_(std::move(formatter)) {
    if (!handler_) {
        throw ArgumentNullException("handler");
    }
    if (!formatter_) {
        throw ArgumentNullException("formatter");
    }
}

void EngineLoggerTarget::Log(LoggerMessage& message) {
    if (disposed_.load()) {
        message.Release();
        return;
    }
    // Reused builders per thread stand in for pooled string builders; a handler that logs again on this thread
    // gets the next one.
    thread_local std::array<std::string, 4> builders;
    // Counts the nested Log calls on this thread. The outermost call uses builders[0], a call made
    // from inside its handler uses builders[1], and from the fifth level on the local spare string
    // is used, so an outer call's text is never overwritten.
    thread_local std::size_t depth = 0;
    std::string spare;
    std::string& text = depth < builders.size() ? builders[depth] : spare;
    text.clear();
    ++depth;
    // Restores the depth on a throw as well; otherwise later calls on this thread would run out of
    // reusable builders.
    struct DepthGuard {
        std::size_t& Depth;
        ~DepthGuard() { --Depth; }
    } guard{depth};
    try {
        formatter_->Format(message, text);
        if (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        // The text goes in as an argument of "{0}" rather than as the format, so braces inside a
        // log line are not taken for placeholders.
        handler_->LogFormat(ToEngineType(message.Level()), nullptr, "{0}", std::span<const std::string>(&text, 1));
    } catch (...) {
        message.Release();
        throw;
    }
    message.Release();
}

EngineLoggerAdapter::EngineLoggerAdapter(ILoggerFactory& factory) : logger_(factory.CreateLogger("Engine")) {}

LogLevel EngineLoggerAdapter::ToLogLevel(Engine::LogType logType) {
    switch (logType) {
    case Engine::LogType::Error:
        return LogLevel::Error;
    case Engine::LogType::Assert:
        return LogLevel::Critical;
    case Engine::LogType::Warning:
        return LogLevel::Warning;
    case Engine::LogType::Log:
        return LogLevel::Information;
    case Engine::LogType::Exception:
        return LogLevel::Error;
    }
    // Reached only by a value outside the listed enumerators, for instance one cast from an
    // integer.
    throw ArgumentOutOfRangeException("logType");
}

void EngineLoggerAdapter::LogFormat(Engine::LogType logType, const Engine::Object*, std::string_view format,
                                    std::span<const std::string> args) {
    const LogLevel level = ToLogLevel(logType);
    std::vector<LogArg> values;
    values.reserve(args.size());
    // The arguments are wrapped as views of the caller's strings, and both the vector and the
    // state built on it last only for this call.
    for (const auto& arg : args) {
        values.emplace_back(std::string_view(arg));
    }
    logger_->Log(level, EventId{}, SpanLogState(format, values), nullptr);
}

void EngineLoggerAdapter::LogException(std::exception_ptr error, const Engine::Object*) {
    LoggerExtensions::LogException(*logger_, error);
}

LoggerFactoryBuilder& EngineLoggerExtensions::AddEngineLoggerTarget(LoggerFactoryBuilder& builder,
                                                                    std::int32_t maxMessageLength,
                                                                    bool includeProperties) {
    auto formatter = std::make_shared<SimpleTextFormatter>();
    formatter->SetAppendLogLevel(false)
        .SetAppendTimestamp(true)
        .SetMaxMessageLength(maxMessageLength)
        .SetAppendProperties(includeProperties);
    // If the adapter were already the current handler, the target would write into it and each
    // entry would be logged again.
    return builder.AddTarget(std::make_shared<EngineLoggerTarget>(Engine::Debug::GetLogHandler(), formatter));
}

std::shared_ptr<LoggerFactory> EngineLoggerExtensions::AsEngineLogHandler(std::shared_ptr<LoggerFactory> factory) {
    if (!factory) {
        throw ArgumentNullException("factory");
    }
    // An adapter that is already installed stays, even if it logs into a different factory; the
    // factory given here is then returned without being connected.
    if (!std::dynamic_pointer_cast<EngineLoggerAdapter>(Engine::Debug::GetLogHandler())) {
        Engine::Debug::SetLogHandler(std::make_shared<EngineLoggerAdapter>(*factory));
    }
    return factory;
}

} // namespace Corvella::Logging
