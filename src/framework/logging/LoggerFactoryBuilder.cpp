#include "framework/logging/LoggerFactoryBuilder.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Logging {

LoggerFactoryBuilder::LoggerFactoryBuilder(LogExceptionHandler exceptionHandler)
    : exceptionHandler_(std::move(exceptionHandler)) {}

LoggerFactoryBuilder& LoggerFactoryBuilder::AddTarget(std::shared_ptr<ILoggerTarget> target) {
    if (!target) {
        throw ArgumentNullException("target");
    }
    targets_.push_back(std::move(target));
    return *this;
}

LoggerFactoryBuilder& LoggerFactoryBuilder::SetMinLogLevel(LogLevel level) {
    minLevel_ = level;
    return *this;
}

LoggerFactoryBuilder& LoggerFactoryBuilder::SetClock(std::shared_ptr<IClock> clock) {
    clock_ = std::move(clock);
    return *this;
}

LoggerFactoryBuilder& LoggerFactoryBuilder::SetIncludeProperties(bool include) {
    includeProperties_ = include;
    return *this;
}

LoggerFactoryBuilder& LoggerFactoryBuilder::SetRichLogCategories(std::unordered_set<std::string> categories) {
    richLogCategories_ = std::move(categories);
    return *this;
}

LoggerFactoryBuilder& LoggerFactoryBuilder::SetRichLogHandler(RichLogHandler handler) {
    richLogHandler_ = std::move(handler);
    return *this;
}

std::shared_ptr<LoggerFactory> LoggerFactoryBuilder::Build() {
    if (readOnly_) {
        throw InvalidOperationException("The instance is read-only.");
    }
    if (targets_.empty()) {
        throw InvalidOperationException("At least one target should be added.");
    }
    auto pipeline = std::make_shared<LoggerPipeline>();
    pipeline->MinLevel = minLevel_.value_or(LogLevel::Information);
    pipeline->Targets = targets_;
    pipeline->Clock = clock_ ? clock_ : std::shared_ptr<IClock>(SystemClock::Shared());
    pipeline->ExceptionHandler = exceptionHandler_;
    pipeline->IncludeProperties = includeProperties_;
    pipeline->RichLogCategories = richLogCategories_;
    pipeline->RichLogHandlerCallback = richLogHandler_;
    readOnly_ = true;
    return std::make_shared<LoggerFactory>(std::move(pipeline));
}

} // namespace Corvella::Logging
