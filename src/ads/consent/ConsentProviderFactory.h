#pragma once

// The start-up's way to the privacy consent: the platform's provider (the Android one over the consent SDK), the
// TCF reader of the device, and the one-call flow.
//
//   auto provider = ConsentProviderFactory::CreateConsentProvider(logger, false);
//   co_await ConsentProviderExtensions::InitializeAndRequestConsentAsync(provider, token);
//   const auto status = provider->GetConsentStatus();

#include "ads/consent/IConsentProvider.h"
#include "backend/cloud/IGdprConsentInfo.h"
#include "framework/logging/ILogger.h"

#include <functional>
#include <memory>

namespace Corvella::Ads {

class GdprConsentInfo;

struct ConsentProviderFactory {
    using Creator = std::function<std::shared_ptr<IConsentProvider>(std::shared_ptr<Logging::ILogger> logger,
                                                                    bool tagForUnderAgeOfConsent)>;

    // A new GoogleConsentProviderAndroid (or what the installed maker gives). ArgumentNullException "logger".
    static std::shared_ptr<IConsentProvider> CreateConsentProvider(std::shared_ptr<Logging::ILogger> logger,
                                                                   bool tagForUnderAgeOfConsent);
    // Tests install their own maker (none: the Android provider again).
    static void SetCreator(Creator creator);
};

struct ConsentUtility {
    // A new reader of the device's TCF values on every call (the bridge error when they cannot be reached).
    static std::shared_ptr<GdprConsentInfo> GetConsentInfo();
    // The signals of the device as a cloud client reads them: each read makes a new reader (GetConsentInfo), so
    // it can be handed out before the consent flow has run, and a device whose values cannot be reached fails
    // the read, not the hand-over.
    static std::shared_ptr<Cloud::IGdprConsentInfo> DeviceConsentInfo();
};

struct ConsentProviderExtensions {
    // Initializes, then shows the form when it is required, then asks for tracking authorization when required;
    // the first failure ends the flow with it.
    static Task<> InitializeAndRequestConsentAsync(std::shared_ptr<IConsentProvider> provider,
                                                   CancellationToken cancellationToken);
};

} // namespace Corvella::Ads
