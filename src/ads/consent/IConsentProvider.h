#pragma once

#include "ads/consent/ConsentStatuses.h"
#include "framework/app/IAsyncInitializable.h"

namespace Corvella::Ads {

// The privacy consent the start-up asks for before ads and analytics start.
class IConsentProvider : public IAsyncInitializable {
public:
    virtual ConsentStatus GetConsentStatus() const = 0;
    virtual PrivacyOptionsRequirementStatus PrivacyOptionsStatus() const = 0;
    virtual Ads::TrackingAuthorizationStatus GetTrackingAuthorizationStatus() const = 0;
    virtual Ads::ConsentFormStatus GetConsentFormStatus() const = 0;
    virtual bool CanRequestAds() const = 0;
    virtual Task<> RequestTrackingAuthorizationIfRequiredAsync(CancellationToken cancellationToken) = 0;
    virtual Task<> ShowConsentFormIfRequiredAsync(CancellationToken cancellationToken) = 0;
};

} // namespace Corvella::Ads
