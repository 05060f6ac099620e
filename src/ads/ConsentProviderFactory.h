#pragma once

// The privacy consent as the start-up asks for it: the provider contract with its statuses, the provider that
// needs no form and allows ads (NullConsentProvider, the desktop build's stand-in for the platform's consent
// SDK), the one-call flow (ConsentProviderExtensions::InitializeAndRequestConsentAsync) and the factory the
// start-up creates its provider through. A platform build or a test installs its own maker with
// ConsentProviderFactory::SetCreator.

#include "framework/core/CancellationToken.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Task.h"
#include "framework/logging/ILogger.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

enum class ConsentStatus : std::int32_t { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
enum class PrivacyOptionsRequirementStatus : std::int32_t { Unknown = 0, NotRequired = 1, Required = 2 };
enum class TrackingAuthorizationStatus : std::int32_t { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };
enum class ConsentFormStatus : std::int32_t { Unknown = 0, Available = 1, Unavailable = 2 };

inline const char* ToString(ConsentStatus value) {
    switch (value) {
    case ConsentStatus::NotRequired:
        return "NotRequired";
    case ConsentStatus::Required:
        return "Required";
    case ConsentStatus::Obtained:
        return "Obtained";
    default:
        return "Unknown";
    }
}
inline const char* ToString(PrivacyOptionsRequirementStatus value) {
    switch (value) {
    case PrivacyOptionsRequirementStatus::NotRequired:
        return "NotRequired";
    case PrivacyOptionsRequirementStatus::Required:
        return "Required";
    default:
        return "Unknown";
    }
}
inline const char* ToString(TrackingAuthorizationStatus value) {
    switch (value) {
    case TrackingAuthorizationStatus::Restricted:
        return "Restricted";
    case TrackingAuthorizationStatus::Denied:
        return "Denied";
    case TrackingAuthorizationStatus::Authorized:
        return "Authorized";
    default:
        return "NotDetermined";
    }
}
inline const char* ToString(ConsentFormStatus value) {
    switch (value) {
    case ConsentFormStatus::Available:
        return "Available";
    case ConsentFormStatus::Unavailable:
        return "Unavailable";
    default:
        return "Unknown";
    }
}

class IConsentProvider {
public:
    virtual ~IConsentProvider() = default;
    virtual Task<> InitializeAsync(CancellationToken cancellationToken) = 0;
    virtual ConsentStatus GetConsentStatus() const = 0;
    virtual PrivacyOptionsRequirementStatus PrivacyOptionsStatus() const = 0;
    virtual Tillora::TrackingAuthorizationStatus GetTrackingAuthorizationStatus() const = 0;
    virtual Tillora::ConsentFormStatus GetConsentFormStatus() const = 0;
    virtual bool CanRequestAds() const = 0;
    virtual Task<> RequestTrackingAuthorizationIfRequiredAsync(CancellationToken cancellationToken) = 0;
    virtual Task<> ShowConsentFormIfRequiredAsync(CancellationToken cancellationToken) = 0;
};

// No consent needed, ads allowed; every step completes at once.
class NullConsentProvider final : public IConsentProvider {
public:
    Task<> InitializeAsync(CancellationToken) override { return Task<>::CompletedTask(); }
    ConsentStatus GetConsentStatus() const override { return ConsentStatus::NotRequired; }
    PrivacyOptionsRequirementStatus PrivacyOptionsStatus() const override {
        return PrivacyOptionsRequirementStatus::NotRequired;
    }
    Tillora::TrackingAuthorizationStatus GetTrackingAuthorizationStatus() const override {
        return TrackingAuthorizationStatus::NotDetermined;
    }
    Tillora::ConsentFormStatus GetConsentFormStatus() const override { return ConsentFormStatus::Unknown; }
    bool CanRequestAds() const override { return true; }
    Task<> RequestTrackingAuthorizationIfRequiredAsync(CancellationToken) override { return Task<>::CompletedTask(); }
    Task<> ShowConsentFormIfRequiredAsync(CancellationToken) override { return Task<>::CompletedTask(); }
};

struct ConsentProviderExtensions {
    // Initializes the provider, shows the form when it is required, then asks for tracking authorization when
    // required; the first failure ends the flow with that failure.
    static Task<> InitializeAndRequestConsentAsync(std::shared_ptr<IConsentProvider> provider,
                                                   CancellationToken cancellationToken) {
        co_await provider->InitializeAsync(cancellationToken);
        co_await provider->ShowConsentFormIfRequiredAsync(cancellationToken);
        co_await provider->RequestTrackingAuthorizationIfRequiredAsync(cancellationToken);
    }
};

struct ConsentProviderFactory {
    using Creator =
        std::function<std::shared_ptr<IConsentProvider>(std::shared_ptr<Logging::ILogger>, bool tagForUnderAge)>;

    // The platform's provider: the installed maker's, else the stand-in. ArgumentNullException "logger".
    static std::shared_ptr<IConsentProvider> CreateConsentProvider(std::shared_ptr<Logging::ILogger> logger,
                                                                   bool tagForUnderAgeOfConsent) {
        if (!logger) {
            throw ArgumentNullException("logger");
        }
        if (const auto& creator = CreatorSlot()) {
            return creator(std::move(logger), tagForUnderAgeOfConsent);
        }
        return std::make_shared<NullConsentProvider>();
    }
    // Installs the maker (none: the stand-in again).
    static void SetCreator(Creator creator) { CreatorSlot() = std::move(creator); }

private:
    static Creator& CreatorSlot() {
        static Creator creator;
        return creator;
    }
};

} // namespace Corvella::Tillora
