#pragma once

// The builder of the ads provider: segments the mediation targets by, the pre-bid SDK's app, user and storage,
// the plug-ins and the units. This build has no mediation SDK: Build gives the stand-in provider, whose
// initialization reports every unit's load as failed with "no fill" to the plug-ins, so that nothing is ever
// shown.
//
//   MediationAdProviderBuilder builder(loggers, nullptr, updates);
//   builder.AddSegment("DiffGroup", "a").AddPlugin(analytics).AddInterstitial(options);
//   auto provider = builder.Build();

#include "ads/IAdProvider.h"

#include "framework/app/IUpdateProvider.h"
#include "framework/logging/ILoggerFactory.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Corvella {
class IKeyValueStorage;
}

namespace Corvella::Tillora {

// Where banners and other ad views are drawn; the stand-in draws none.
class IAdViewFactory {
public:
    virtual ~IAdViewFactory() = default;
};

class MediationAdProviderBuilder {
public:
    static constexpr const char* NoFillError = "no fill";

    // ArgumentNullException "loggerFactory". The view factory and the update provider may be absent.
    MediationAdProviderBuilder(std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                               std::shared_ptr<IAdViewFactory> adViewFactory,
                               std::shared_ptr<IUpdateProvider> updateProvider);

    MediationAdProviderBuilder& AddSegment(std::string name, std::string value);
    MediationAdProviderBuilder& SetPrebidAppId(std::string appId);
    MediationAdProviderBuilder& SetPrebidUserId(std::string userId);
    MediationAdProviderBuilder& SetPrebidStorage(std::shared_ptr<IKeyValueStorage> storage);
    MediationAdProviderBuilder& AddPlugin(std::shared_ptr<AdProviderPlugin> plugin);
    MediationAdProviderBuilder& AddRewardedVideo(AdUnitOptions options);
    MediationAdProviderBuilder& AddInterstitial(AdUnitOptions options);
    MediationAdProviderBuilder& AddBanner(BannerAdUnitOptions options);

    const std::vector<std::pair<std::string, std::string>>& Segments() const noexcept { return segments_; }
    const std::string& PrebidAppId() const noexcept { return prebidAppId_; }
    const std::string& PrebidUserId() const noexcept { return prebidUserId_; }
    const std::shared_ptr<IKeyValueStorage>& PrebidStorage() const noexcept { return prebidStorage_; }
    const std::vector<BannerAdUnitOptions>& Banners() const noexcept { return banners_; }

    std::shared_ptr<IAdProvider> Build();

private:
    std::shared_ptr<Logging::ILoggerFactory> loggerFactory_;
    std::shared_ptr<IAdViewFactory> adViewFactory_;
    std::shared_ptr<IUpdateProvider> updateProvider_;
    std::vector<std::pair<std::string, std::string>> segments_;
    std::string prebidAppId_;
    std::string prebidUserId_;
    std::shared_ptr<IKeyValueStorage> prebidStorage_;
    std::vector<std::shared_ptr<AdProviderPlugin>> plugins_;
    std::vector<AdUnitOptions> units_;
    std::vector<BannerAdUnitOptions> banners_;
};

} // namespace Corvella::Tillora
