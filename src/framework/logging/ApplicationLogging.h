#pragma once

// The application's logger factory in one call: the crash-report target first, then the file target in
// "<persistent data>/Logs" (created when missing) with lines cut at 2048 characters, minimum level
// Information, and crash reporting's exception report as the factory's exception handler. When the file
// target cannot be made, the failure goes to crash reporting and the factory is built without it.

#include "framework/core/Clock.h"
#include "framework/logging/FileLoggerTarget.h"
#include "framework/logging/ICrashlyticsApi.h"
#include "framework/logging/LoggerFactory.h"

#include <filesystem>
#include <memory>

namespace Corvella::Logging {

struct ApplicationLoggingSetup {
    std::shared_ptr<LoggerFactory> Factory;
    // Null when the file target could not be created.
    std::shared_ptr<FileLoggerTarget> FileTarget;
    std::shared_ptr<ILogsProvider> LogsProvider;
};

struct ApplicationLogging {
    static constexpr std::int32_t MaxMessageLength = 2048;
    static constexpr const char* LogsFolderName = "Logs";

    // crashlyticsApi may be null (no crash target, no exception handler); clock null means the system clock.
    static ApplicationLoggingSetup CreateLoggerFactory(const std::filesystem::path& persistentDataPath,
                                                       std::shared_ptr<ICrashlyticsApi> crashlyticsApi,
                                                       std::shared_ptr<IClock> clock = nullptr,
                                                       FileLoggerTargetOptions fileOptions = {});
};

} // namespace Corvella::Logging
