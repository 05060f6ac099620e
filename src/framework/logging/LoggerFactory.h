#pragma once

// The framework's logger factory: a fixed list of targets with one minimum level. Every logger it hands out
// turns one call into one pooled LoggerMessage that all targets share. Built by LoggerFactoryBuilder.

#include "framework/core/Clock.h"
#include "framework/logging/ILoggerFactory.h"
#include "framework/logging/ILoggerTarget.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace Corvella::Logging {

using RichLogHandler = std::function<void(LogProperties&)>;

// What a factory and all its loggers share; fixed after construction and read without locks.
struct LoggerPipeline {
    LogLevel MinLevel = LogLevel::Information;
    std::vector<std::shared_ptr<ILoggerTarget>> Targets;
    std::shared_ptr<IClock> Clock;
    LogExceptionHandler ExceptionHandler;
    bool IncludeProperties = false;
    std::optional<std::unordered_set<std::string>> RichLogCategories;
    RichLogHandler RichLogHandlerCallback;

    bool CapturesProperties(const std::string& category) const {
        return IncludeProperties && (!RichLogCategories || RichLogCategories->contains(category));
    }
};

class LoggerFactory final : public ILoggerFactory {
public:
    explicit LoggerFactory(std::shared_ptr<const LoggerPipeline> pipeline);
    ~LoggerFactory() override;

    // A new logger for the category on every call; it shares the factory's targets and minimum level.
    std::shared_ptr<ILogger> CreateLogger(std::string_view category) override;
    // Disposes the targets last-added first. A failing target is reported to the exception handler (whose
    // own failure is swallowed) and the next one is still disposed.
    void Dispose() override;

    LogLevel MinLevel() const noexcept { return pipeline_->MinLevel; }
    const std::vector<std::shared_ptr<ILoggerTarget>>& Targets() const noexcept { return pipeline_->Targets; }
    bool IsDisposed() const noexcept { return disposed_.load(); }

private:
    std::shared_ptr<const LoggerPipeline> pipeline_;
    std::atomic<bool> disposed_{false};
};

} // namespace Corvella::Logging
