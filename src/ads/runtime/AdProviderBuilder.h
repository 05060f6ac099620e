#pragma once

// Collects, once per mediation platform, the formats with their units, the plugins, the segments and the
// settings storage, and builds the one provider of them. The adapter derives its builder and makes the
// platform (BuildPlatform); the start-up drives it:
//
//   builder.AddSegment("DiffGroup", group).WithKeyValueStorage(settings).AddPlugin(analytics).AddPlugin(events);
//   builder.AddRewardedVideo(client, options);
//   std::shared_ptr<AdProvider> provider = builder.Build();
//
// Build makes the units format after format (in the order the formats were added; a format without units gets
// no group), each format's in segment order, then asks for the platform with every unit and returns the
// provider. Nothing loads until the provider is initialized.

#include "ads/core/AdEnums.h"
#include "ads/core/AdRewardOptions.h"
#include "ads/core/AdRuntime.h"
#include "ads/core/AdUnitOptions.h"
#include "ads/core/AdWatchdogOptions.h"
#include "framework/logging/ILogger.h"
#include "framework/logging/ILoggerFactory.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Corvella {
class IKeyValueStorage;
}

namespace Corvella::Ads {

class AdProvider;
class IAdPlatform;
class IAdProviderPlugin;
class IAdUnitClient;
class IAdUnitInfo;
class IAdViewFactory;

class AdProviderBuilder {
public:
    struct AdUnitParams {
        AdUnitFlags Flags = AdUnitFlags::None;
        std::shared_ptr<IAdUnitClient> AdUnitImpl;
        std::shared_ptr<const AdUnitOptions> Options;
    };

    // ArgumentNullException "loggerFactory"; ArgumentException "providerId" for an empty id. The view factory
    // may be absent.
    AdProviderBuilder(std::string providerId, std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                      std::shared_ptr<IAdViewFactory> viewFactory, AdRewardOptions rewardOptions = {},
                      AdWatchdogOptions watchdogOptions = {});
    virtual ~AdProviderBuilder();
    AdProviderBuilder(const AdProviderBuilder&) = delete;
    AdProviderBuilder& operator=(const AdProviderBuilder&) = delete;

    const std::string& ProviderId() const noexcept { return providerId_; }
    const std::vector<std::pair<std::string, std::string>>& Segments() const noexcept { return segments_; }
    const std::shared_ptr<Logging::ILogger>& Logger() const noexcept { return logger_; }
    const std::shared_ptr<IAdViewFactory>& ViewFactory() const noexcept { return viewFactory_; }
    const std::vector<std::shared_ptr<IAdProviderPlugin>>& Plugins() const noexcept { return plugins_; }
    const std::shared_ptr<IKeyValueStorage>& KeyValueStorage() const noexcept { return storage_; }
    // The formats in the order they were added.
    const std::vector<std::pair<std::string, AdUnitParams>>& Formats() const noexcept { return formats_; }
    const AdRuntime& Runtime() const noexcept { return runtime_; }

    // Each format once (ArgumentException "adUnitName" the second time); ArgumentNullException "client" or
    // "options" without them. RewardedVideo is Fullscreen and Rewarded, Interstitial Fullscreen, Banner
    // Refreshable.
    AdProviderBuilder& AddRewardedVideo(std::shared_ptr<IAdUnitClient> client,
                                        std::shared_ptr<const AdUnitOptions> options);
    AdProviderBuilder& AddInterstitial(std::shared_ptr<IAdUnitClient> client,
                                       std::shared_ptr<const AdUnitOptions> options);
    AdProviderBuilder& AddBanner(std::shared_ptr<IAdUnitClient> client, std::shared_ptr<const AdUnitOptions> options);
    // ArgumentNullException "plugin".
    AdProviderBuilder& AddPlugin(std::shared_ptr<IAdProviderPlugin> plugin);
    // ArgumentException "key" or "value" for an empty one, "key" for a repeated key. For the platform.
    AdProviderBuilder& AddSegment(std::string key, std::string value);
    // The units' metrics storage. ArgumentNullException "storage".
    AdProviderBuilder& WithKeyValueStorage(std::shared_ptr<IKeyValueStorage> storage);
    // The clock and threads of the units, loaders and presentations (the machine's by default).
    AdProviderBuilder& WithRuntime(const AdRuntime& runtime);

    // Once; InvalidOperationException "The ad provider has already been built." the second time.
    // ArgumentException "adUnits" when two units share an id.
    std::shared_ptr<AdProvider> Build();

protected:
    // The platform of the units (every unit, in provider order).
    virtual std::shared_ptr<IAdPlatform> BuildPlatform(const std::vector<std::shared_ptr<IAdUnitInfo>>& adUnits) = 0;

private:
    AdProviderBuilder& Add(const char* adUnitName, AdUnitFlags flags, std::shared_ptr<IAdUnitClient> client,
                           std::shared_ptr<const AdUnitOptions> options);

    std::string providerId_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<IAdViewFactory> viewFactory_;
    std::vector<std::pair<std::string, AdUnitParams>> formats_;
    std::vector<std::pair<std::string, std::string>> segments_;
    std::vector<std::shared_ptr<IAdProviderPlugin>> plugins_;
    AdRewardOptions rewardOptions_;
    AdWatchdogOptions watchdogOptions_;
    AdRuntime runtime_;
    std::shared_ptr<IKeyValueStorage> storage_;
    bool readOnly_ = false;
};

} // namespace Corvella::Ads
