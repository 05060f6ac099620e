/*
 * Translates events and the user id into calls on the attribution SDK. The base class decides when
 * an event arrives; this class builds the SDK's map from it and looks the SDK up through Sdk() at
 * each call, since the shared one may be made long after the provider.
 */
#include "analytics/SingularAnalyticsProvider.h"

#include "analytics/SingularInitializer.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Analytics {

namespace {

std::shared_ptr<Logging::ILogger> SingularLogger(const std::shared_ptr<Logging::ILoggerFactory>& loggerFactory) {
    // Checked here because the base class needs its logger before the constructor's body runs.
    if (!loggerFactory) {
        throw ArgumentNullException("loggerFactory");
    }
    return loggerFactory->CreateLogger(SingularAnalyticsProvider::LoggerCategory);
}

constexpr const char* UserIdProperty = "uid";

} // namespace

SingularAnalyticsProvider::SingularAnalyticsProvider(const std::shared_ptr<Logging::ILoggerFactory>& loggerFactory,
                                                     Attribution::IAttributionSdk* sdk)
    : InitializableAnalyticsProvider(SingularLogger(loggerFactory)), sdk_(sdk) {}

Attribution::IAttributionSdk* SingularAnalyticsProvider::Sdk() const {
    return sdk_ ? sdk_ : SingularInitializer::Sdk();
}

void SingularAnalyticsProvider::OnResetUserProperty(const std::string& propName) {
    if (propName != UserIdProperty) {
        return;
    }
    // User ids are not held here as events are: without an SDK at this moment the call does
    // nothing.
    if (Attribution::IAttributionSdk* sdk = Sdk()) {
        sdk->UnsetCustomUserId();
    }
}

void SingularAnalyticsProvider::OnSetUserProperty(const AnalyticsEventParameter& property) {
    if (property.Name() != UserIdProperty) {
        return;
    }
    if (Attribution::IAttributionSdk* sdk = Sdk()) {
        sdk->SetCustomUserId(property.ToString());
    }
}

Attribution::AttributionValue SingularAnalyticsProvider::SdkValueOf(const AnalyticsEventParameter& parameter) {
    std::int64_t integer = 0;
    double number = 0;
    // The integer test comes first: 12 goes out as a 64-bit integer, 2.5 fails it and goes out as
    // a double, and what fails both becomes text.
    if (parameter.TryGetIntegerOrBool(integer)) {
        return integer;
    }
    if (parameter.TryGetFloat(number)) {
        return number;
    }
    return parameter.ToString();
}

void SingularAnalyticsProvider::OnLogEventInitialized(const AnalyticsEvent& eventData, bool) {
    // One map per thread, emptied for each event.
    thread_local Attribution::AttributionMap eventParams;
    // Emptied at the start, not the end, because a repeated name throws below and leaves a
    // half-filled map for the thread's next event.
    eventParams.clear();
    for (const AnalyticsEventParameter& parameter : eventData.Parameters()) {
        if (parameter.IsNull()) {
            continue;
        }
        // Tested before the assignment, which would silently replace the first value. Nulls are
        // skipped earlier, so a null "level" beside "level" = 3 is no repeat.
        if (eventParams.find(parameter.Name()) != eventParams.end()) {
            throw ArgumentException("An item with the same key has already been added. Key: " + parameter.Name());
        }
        eventParams[parameter.Name()] = SdkValueOf(parameter);
    }
    if (Attribution::IAttributionSdk* sdk = Sdk()) {
        sdk->Event(eventData.Name(), eventParams);
    }
}

Task<> SingularAnalyticsProvider::Initialize(CancellationToken cancellationToken) {
    // A given SDK exists already.
    if (sdk_) {
        return Task<>::CompletedTask();
    }
    return SingularInitializer::WaitInitializedAsync(std::move(cancellationToken));
}

} // namespace Corvella::Analytics
