#pragma once

#include "ads/consent/IConsentProvider.h"

#include <memory>

namespace Corvella::Ads {

// No consent needed and ads allowed; every request completes at once.
class NullConsentProvider final : public IConsentProvider {
public:
    static const std::shared_ptr<NullConsentProvider>& Instance();

    Task<> InitializeAsync(CancellationToken) override { return Task<>::CompletedTask(); }
    ConsentStatus GetConsentStatus() const override { return ConsentStatus::NotRequired; }
    PrivacyOptionsRequirementStatus PrivacyOptionsStatus() const override {
        return PrivacyOptionsRequirementStatus::NotRequired;
    }
    Ads::TrackingAuthorizationStatus GetTrackingAuthorizationStatus() const override {
        return TrackingAuthorizationStatus::NotDetermined;
    }
    Ads::ConsentFormStatus GetConsentFormStatus() const override { return ConsentFormStatus::Unknown; }
    bool CanRequestAds() const override { return true; }
    Task<> RequestTrackingAuthorizationIfRequiredAsync(CancellationToken) override { return Task<>::CompletedTask(); }
    Task<> ShowConsentFormIfRequiredAsync(CancellationToken) override { return Task<>::CompletedTask(); }
};

} // namespace Corvella::Ads
