#pragma once

// Forwards every entry of level Error or above that carries an exception to crash reporting: first the line
// "[Category] message" (or just the message, or nothing, when those are empty), then the exception. Entries
// without an exception and entries below Error leave no trace. Failures of crash reporting are swallowed.

#include "framework/logging/ICrashlyticsApi.h"
#include "framework/logging/ILoggerTarget.h"
#include "framework/logging/LoggerFactoryBuilder.h"

#include <atomic>
#include <memory>

namespace Corvella::Logging {

class CrashlyticsLoggerTarget final : public ILoggerTarget {
public:
    explicit CrashlyticsLoggerTarget(std::shared_ptr<ICrashlyticsApi> api);

    // Error, Critical and None.
    bool IsEnabled(LogLevel level) const override { return level > LogLevel::Warning; }
    void Log(LoggerMessage& message) override;
    void Dispose() override { disposed_.store(true); }

private:
    std::shared_ptr<ICrashlyticsApi> api_;
    std::atomic<bool> disposed_{false};
};

struct LoggerFactoryBuilderExtensions {
    // Adds a CrashlyticsLoggerTarget over the API.
    static LoggerFactoryBuilder& AddCrashlyticsTarget(LoggerFactoryBuilder& builder,
                                                      std::shared_ptr<ICrashlyticsApi> crashlyticsApi);
};

} // namespace Corvella::Logging
