#pragma once

// The attribution SDK as an analytics destination (logger category "Singular"). It holds its events until the
// SDK exists (Initialize awaits SingularInitializer::WaitInitializedAsync) and then replays them. Delivery:
// the event's parameters that are not null become the map of the SDK's named event, a boolean or an integer
// as a 64-bit integer, a number as a double, anything else as its invariant text; a name that repeats fails the
// event (logged by the base, nothing sent). Of the user properties only "uid" does something: it sets the
// SDK's custom user id to the value's text, and clears it when the value is null.
//
// The SDK is the one SingularInitializer made, or the one given at construction (a test's, a benchmark's,
// which exists already: the provider starts at once); while there is none, calls reach nothing.

#include "analytics/InitializableAnalyticsProvider.h"

#include "framework/logging/ILoggerFactory.h"
#include "platform/attribution/AttributionSdk.h"

#include <memory>

namespace Corvella::Analytics {

class SingularAnalyticsProvider : public InitializableAnalyticsProvider {
public:
    static constexpr const char* LoggerCategory = "Singular";

    // ArgumentNullException "loggerFactory".
    explicit SingularAnalyticsProvider(const std::shared_ptr<Logging::ILoggerFactory>& loggerFactory,
                                       Attribution::IAttributionSdk* sdk = nullptr);

    // The SDK calls go to; null while there is none.
    Attribution::IAttributionSdk* Sdk() const;

    // A parameter's value as the SDK's map holds it: a boolean or an integer as a 64-bit integer, a number as a
    // double, anything else as its invariant text.
    static Attribution::AttributionValue SdkValueOf(const AnalyticsEventParameter& parameter);

protected:
    void OnResetUserProperty(const std::string& propName) override;
    void OnSetUserProperty(const AnalyticsEventParameter& property) override;
    void OnLogEventInitialized(const AnalyticsEvent& eventData, bool conversionEvent) override;
    Task<> Initialize(CancellationToken cancellationToken) override;

private:
    Attribution::IAttributionSdk* sdk_;
};

} // namespace Corvella::Analytics
