#include "framework/logging/LoggerFactory.h"

#include "framework/logging/Logger.h"

namespace Corvella::Logging {

LoggerFactory::LoggerFactory(std::shared_ptr<const LoggerPipeline> pipeline) : pipeline_(std::move(pipeline)) {}

LoggerFactory::~LoggerFactory() = default;

std::shared_ptr<ILogger> LoggerFactory::CreateLogger(std::string_view category) {
    return std::make_shared<Logger>(pipeline_, std::string(category));
}

void LoggerFactory::Dispose() {
    const auto& targets = pipeline_->Targets;
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        try {
            (*it)->Dispose();
        } catch (...) {
            if (pipeline_->ExceptionHandler) {
                try {
                    pipeline_->ExceptionHandler(std::current_exception());
                } catch (...) {
                }
            }
        }
    }
    disposed_.store(true);
}

} // namespace Corvella::Logging
