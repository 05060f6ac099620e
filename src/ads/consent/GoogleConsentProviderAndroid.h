#pragma once

// The consent provider over the platform's consent SDK on Android, reached through the engine's Java bridge:
// an update of the consent information at initialization (its failure is a Warning, and the provider answers
// with whatever the SDK then reports), the consent form when the SDK has one, shown on the activity's UI thread
// (form error codes 2 and 4 end it quietly; any other is a ConsentException), and no tracking authorization
// (NotDetermined; the request completes at once).
//
// The SDK's Java side (our stand-in: platform/consent):
//   "com.corvella.consent.UserConsent": static getConsentInformation(activity), static
//     loadAndShowConsentFormIfRequired(activity, OnConsentFormDismissedListener)
//   "com.corvella.consent.ConsentRequestParameters$Builder": new, setTagForUnderAgeOfConsent(bool), build()
//   the consent information: requestConsentInfoUpdate(activity, parameters, success, failure),
//     getConsentStatus() (1, 2, 3), getPrivacyOptionsRequirementStatus() (its ordinal), isConsentFormAvailable(),
//     canRequestAds()
//   the form error: getErrorCode(), getMessage()
//
// The update's wait ends with the start-up's token: an update that never answers does not hold the start-up
// (the provider stays uninitialized and says so in the log). The form's wait stays: the player answers it.

#include "ads/consent/ConsentProvider.h"
#include "platform/android/AndroidJava.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Corvella::Ads {

class GoogleConsentProviderAndroid final : public ConsentProvider {
public:
    static constexpr const char* EntryClass = "com.corvella.consent.UserConsent";
    static constexpr const char* ParametersBuilderClass = "com.corvella.consent.ConsentRequestParameters$Builder";
    static constexpr const char* UpdateSuccessListener =
        "com.corvella.consent.ConsentInformation$OnConsentInfoUpdateSuccessListener";
    static constexpr const char* UpdateFailureListener =
        "com.corvella.consent.ConsentInformation$OnConsentInfoUpdateFailureListener";
    static constexpr const char* FormDismissedListener =
        "com.corvella.consent.ConsentForm$OnConsentFormDismissedListener";
    static constexpr const char* FormNotAvailableMessage =
        "Consent form is not available, probably personalized ads are disabled.";

    GoogleConsentProviderAndroid(std::shared_ptr<Logging::ILogger> logger, bool tagForUnderAgeOfConsent);
    ~GoogleConsentProviderAndroid() override;
    void Dispose() override { Disposable::Dispose(); }

    bool TagForUnderAgeOfConsent() const noexcept { return tagForUnderAgeOfConsent_; }
    // The listener objects of the calls in progress.
    std::size_t PendingListeners() const;

    // The form's error codes that end it quietly.
    static bool IsQuietFormError(std::int32_t code) noexcept { return code == 2 || code == 4; }
    static ConsentStatus MapConsentStatus(std::int32_t status) noexcept;
    static PrivacyOptionsRequirementStatus MapPrivacyOptionsStatus(std::int32_t ordinal) noexcept;

protected:
    ConsentStatus GetConsentStatusCore() const override;
    PrivacyOptionsRequirementStatus GetPrivacyOptionsStatusCore() const override;
    Ads::TrackingAuthorizationStatus GetTrackingAuthorizationStatusCore() const override {
        return TrackingAuthorizationStatus::NotDetermined;
    }
    Ads::ConsentFormStatus GetConsentFormStatusCore() const override;
    bool GetCanRequestAdsCore() const override;
    Task<bool> Initialize(CancellationToken cancellationToken) override;
    Task<bool> RequestTrackingAuthorizationIfRequired(CancellationToken) override { return Task<>::FromResult(true); }
    Task<bool> ShowConsentFormIfRequired(CancellationToken cancellationToken) override;
    void Dispose(bool disposing) override;

private:
    class Listener;

    void Keep(const std::shared_ptr<Listener>& listener);
    void Drop(const std::shared_ptr<Listener>& listener);
    Engine::AndroidJavaObjectPtr ConsentInformation() const;
    static Task<bool> UpdateAsync(std::shared_ptr<GoogleConsentProviderAndroid> self,
                                  CancellationToken cancellationToken);
    static Task<bool> ShowFormAsync(std::shared_ptr<GoogleConsentProviderAndroid> self);

    bool tagForUnderAgeOfConsent_;
    mutable std::mutex mutex_;
    std::shared_ptr<Engine::AndroidJavaClass> entryClass_;
    Engine::AndroidJavaObjectPtr activity_;
    Engine::AndroidJavaObjectPtr consentInformation_;
    std::vector<std::shared_ptr<Listener>> listeners_;
};

} // namespace Corvella::Ads
