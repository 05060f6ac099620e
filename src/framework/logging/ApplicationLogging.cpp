/*
 * Builds a logger factory from up to two targets and returns it with the file target, so that the
 * caller can also flush the file or read it back. The exception handler is made first, since both
 * the builder and the file target take it. A failure while setting up the file target is caught
 * and handed to that handler, and the build goes on.
 */
#include "framework/logging/ApplicationLogging.h"

#include "framework/logging/CrashlyticsLoggerTarget.h"
#include "framework/logging/LoggerFactoryBuilder.h"
#include "framework/logging/NullLogger.h"
#include "framework/logging/SimpleTextFormatter.h"

namespace Corvella::Logging {

ApplicationLoggingSetup ApplicationLogging::CreateLoggerFactory(const std::filesystem::path& persistentDataPath,
                                                                std::shared_ptr<ICrashlyticsApi> crashlyticsApi,
                                                                std::shared_ptr<IClock> clock,
                                                                FileLoggerTargetOptions fileOptions) {
    LogExceptionHandler handler;
    if (crashlyticsApi) {
        handler = [api = crashlyticsApi](const std::exception_ptr& error) { api->LogException(error); };
    }
    LoggerFactoryBuilder builder(handler);
    if (crashlyticsApi) {
        LoggerFactoryBuilderExtensions::AddCrashlyticsTarget(builder, crashlyticsApi);
    }

    ApplicationLoggingSetup setup;
    try {
        const auto logsFolder = persistentDataPath / LogsFolderName;
        std::filesystem::create_directories(logsFolder);
        auto formatter = std::make_shared<SimpleTextFormatter>();
        formatter->SetMaxMessageLength(MaxMessageLength);
        // A clock already set in the options wins. This copy must come before the clock is moved
        // into the builder below, or the file target would get null.
        if (!fileOptions.Clock) {
            fileOptions.Clock = clock;
        }
        // When the constructor throws, both pointers in setup stay null, which the fallback check
        // below relies on.
        setup.FileTarget = std::make_shared<FileLoggerTarget>(logsFolder, LogLevel::Trace, std::move(formatter),
                                                              handler, std::move(fileOptions));
        setup.LogsProvider = setup.FileTarget;
        builder.AddTarget(setup.FileTarget);
    } catch (...) {
        if (handler) {
            handler(std::current_exception());
        }
    }
    if (!crashlyticsApi && !setup.FileTarget) {
        builder.AddTarget(std::make_shared<NullLoggerTarget>());
    }
    builder.SetMinLogLevel(LogLevel::Information);
    if (clock) {
        builder.SetClock(std::move(clock));
    }
    setup.Factory = builder.Build();
    return setup;
}

} // namespace Corvella::Logging
