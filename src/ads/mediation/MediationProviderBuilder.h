#pragma once

// The ads provider's builder for the mediation SDK: provider id "AppLovin", default reward options, and a
// watchdog that waits for the application's pause and resume around a full-screen ad (the platform pauses the
// application while one is up). It makes the platform and each format's client:
//
//   MediationProviderBuilder builder(loggers, viewFactory, updates);
//   builder.AddSegment("DiffGroup", "a").WithApsAppId(appId).WithUserId(uid).WithKeyValueStorage(settings);
//   builder.AddInterstitial(MediationInterstitialOptions::Deserialize(config, "0123456789abcdef"));
//   std::shared_ptr<AdProvider> provider = builder.Build();

#include "ads/mediation/MediationAdUnitOptions.h"
#include "ads/mediation/MediationPlatform.h"
#include "ads/runtime/AdProviderBuilder.h"
#include "framework/app/IUpdateProvider.h"
#include "framework/logging/ILoggerFactory.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Ads {

class MediationProviderBuilder final : public AdProviderBuilder {
public:
    // ArgumentNullException "loggerFactory". The view factory and the update provider may be absent; the
    // services' runtime is also the units'.
    MediationProviderBuilder(std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                             std::shared_ptr<IAdViewFactory> viewFactory,
                             std::shared_ptr<IUpdateProvider> updateProvider,
                             MediationPlatform::Services services = {});

    // ArgumentNullException "options".
    MediationProviderBuilder& AddRewardedVideo(std::shared_ptr<const MediationRewardedVideoOptions> options);
    MediationProviderBuilder& AddInterstitial(std::shared_ptr<const MediationInterstitialOptions> options);
    MediationProviderBuilder& AddBanner(std::shared_ptr<const MediationBannerOptions> options);
    // ArgumentException "apsAppId" / "userId" for an empty value.
    MediationProviderBuilder& WithApsAppId(std::string apsAppId);
    MediationProviderBuilder& WithUserId(std::string userId);

    const std::shared_ptr<MediationPlatform>& Platform() const noexcept { return platform_; }

protected:
    std::shared_ptr<IAdPlatform> BuildPlatform(const std::vector<std::shared_ptr<IAdUnitInfo>>& adUnits) override;

private:
    std::shared_ptr<MediationPlatform> platform_;
    std::optional<std::string> apsAppId_;
    std::optional<std::string> userId_;
};

} // namespace Corvella::Ads
