/*
 * Turns one log call into one shared message and hands it to the targets in their order. Log
 * filters by level, fills and formats a message whose reference count equals the number of
 * targets, adds properties if the pipeline wants them for the category, and then gives each target
 * one reference. Errors while building the message reach the caller at once; errors of targets do
 * not keep the entry from the remaining ones.
 */
#include "framework/logging/Logger.h"

#include "framework/core/Exceptions.h"

#include <vector>

namespace Corvella::Logging {

namespace {

class PropertyCopier final : public ILogState::IPropertySink {
public:
    explicit PropertyCopier(LogProperties& map) : map_(map) {}
    void Add(std::string_view name, LogValue value) override { map_.Set(name, std::move(value)); }

private:
    LogProperties& map_;
};

void CaptureProperties(const LoggerPipeline& pipeline, LoggerMessage& message, const ILogState& state) {
    auto& map = message.MutablePropertiesMap();
    // The callback runs first, so a property of the log call replaces one of the same name set
    // here.
    if (pipeline.RichLogHandlerCallback) {
        pipeline.RichLogHandlerCallback(map);
    }
    PropertyCopier copier(map);
    state.VisitProperties(copier);
    if (const LogValue* original = map.Find("{OriginalFormat}")) {
        // Copied to text before Remove, which destroys the value that original points to.
        message.SetMessageTemplate(ToText(*original));
        map.Remove("{OriginalFormat}");
    }
}

} // namespace

// The pipeline must not be null. The base class is initialised before the members, so MinLevel is
// read before the pointer is moved away.
Logger::Logger(std::shared_ptr<const LoggerPipeline> pipeline, std::string category)
    : ILogger(pipeline->MinLevel), pipeline_(std::move(pipeline)), category_(std::move(category)),
      minLevel_(MinimumLevel()) {}

bool Logger::IsEnabled(LogLevel level) const {
    if (level < minLevel_) {
        return false;
    }
    for (const auto& target : pipeline_->Targets) {
        if (target->IsEnabled(level)) {
            return true;
        }
    }
    return false;
}

void Logger::Log(LogLevel level, EventId eventId, const ILogState& state, const std::exception_ptr& exception) {
    // Repeated here because this overload can be called directly, without the level test of the
    // template helpers.
    if (level < minLevel_) {
        return;
    }
    const auto& targets = pipeline_->Targets;
    // With no targets there would be nobody to release the message, so none is taken.
    if (targets.empty()) {
        return;
    }
    const UtcTime timestamp = pipeline_->Clock->UtcNow();
    LoggerMessage* message = LoggerMessage::GetInstance(static_cast<std::int32_t>(targets.size()));
    try {
        message->Fill(timestamp, level, category_, eventId, exception);
        state.FormatMessage(message->MutableMessage(), exception);
        if (pipeline_->CapturesProperties(category_)) {
            CaptureProperties(*pipeline_, *message, state);
        }
    } catch (...) {
        // No target has seen the entry yet: give it back whole.
        message->ResetRefCount(1);
        message->Release();
        throw;
    }

    std::vector<std::exception_ptr> failures;
    for (const auto& target : targets) {
        try {
            // The target owns its reference even when it throws, so the handler below must not
            // release it again.
            target->Log(*message);
        } catch (...) {
            if (pipeline_->ExceptionHandler) {
                // An exception from the handler itself is swallowed, so the loop still reaches the
                // remaining targets.
                try {
                    pipeline_->ExceptionHandler(std::current_exception());
                } catch (...) {
                }
            } else {
                failures.push_back(std::current_exception());
            }
        }
    }
    // Thrown only after the loop, so without a handler the caller gets the failures of all targets
    // together.
    if (!failures.empty()) {
        throw AggregateException(std::move(failures));
    }
}

} // namespace Corvella::Logging
