/*
 * Makes the consent provider and the consent readers, and chains the provider's three calls into
 * one flow. An optional creator, kept in one process-wide slot behind a mutex, takes precedence
 * over the Android provider. The readers share no state: each request makes a new one.
 */
#include "ads/consent/ConsentProviderFactory.h"

#include "ads/consent/GdprConsentInfoAndroid.h"
#include "ads/consent/GoogleConsentProviderAndroid.h"
#include "framework/core/Exceptions.h"

#include <mutex>

namespace Corvella::Ads {
namespace {

struct CreatorSlot {
    std::mutex mutex;
    ConsentProviderFactory::Creator creator;
};

// A function-local static is built on first use, and that is thread-safe, so the slot is ready
// even for callers that run during static initialization.
CreatorSlot& Slot() {
    static CreatorSlot slot;
    return slot;
}

class DeviceGdprConsentInfo final : public Cloud::IGdprConsentInfo {
public:
    void GetGoogleAnalyticsSignals(bool& analyticsStorage, bool& adStorage, bool& adUserData,
                                   bool& adPersonalization) const override {
        ConsentUtility::GetConsentInfo()->GetGoogleAnalyticsSignals(analyticsStorage, adStorage, adUserData,
                                                                    adPersonalization);
    }
};

} // namespace

std::shared_ptr<IConsentProvider>
ConsentProviderFactory::CreateConsentProvider(std::shared_ptr<Logging::ILogger> logger, bool tagForUnderAgeOfConsent) {
    if (!logger) {
        throw ArgumentNullException("logger");
    }
    // Copied under the lock and called after its release: a creator that itself calls SetCreator
    // would otherwise block on the non-recursive mutex.
    Creator creator;
    {
        std::lock_guard lock(Slot().mutex);
        creator = Slot().creator;
    }
    if (creator) {
        return creator(std::move(logger), tagForUnderAgeOfConsent);
    }
    return std::make_shared<GoogleConsentProviderAndroid>(std::move(logger), tagForUnderAgeOfConsent);
}

void ConsentProviderFactory::SetCreator(Creator creator) {
    std::lock_guard lock(Slot().mutex);
    Slot().creator = std::move(creator);
}

std::shared_ptr<GdprConsentInfo> ConsentUtility::GetConsentInfo() {
    return std::make_shared<GdprConsentInfoAndroid>();
}

std::shared_ptr<Cloud::IGdprConsentInfo> ConsentUtility::DeviceConsentInfo() {
    return std::make_shared<DeviceGdprConsentInfo>();
}

// The order is binding: a ConsentProvider refuses the later two calls until it is initialized. It
// logs a platform failure of InitializeAsync and ends that call normally, so the flow then stops
// at the form call with InvalidOperationException.
Task<> ConsentProviderExtensions::InitializeAndRequestConsentAsync(std::shared_ptr<IConsentProvider> provider,
                                                                   CancellationToken cancellationToken) {
    if (!provider) {
        throw ArgumentNullException("provider");
    }
    co_await provider->InitializeAsync(cancellationToken);
    co_await provider->ShowConsentFormIfRequiredAsync(cancellationToken);
    co_await provider->RequestTrackingAuthorizationIfRequiredAsync(cancellationToken);
}

} // namespace Corvella::Ads
