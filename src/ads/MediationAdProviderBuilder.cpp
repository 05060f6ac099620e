#include "ads/MediationAdProviderBuilder.h"

#include "framework/core/Exceptions.h"
#include "framework/logging/ILogger.h"

namespace Corvella::Tillora {
namespace {

class StandInAdProvider final : public IAdProvider {
public:
    StandInAdProvider(std::shared_ptr<Logging::ILogger> logger, std::vector<AdUnitOptions> units,
                      std::vector<std::shared_ptr<AdProviderPlugin>> plugins)
        : logger_(std::move(logger)), units_(std::move(units)), plugins_(std::move(plugins)) {}

    Task<> InitializeAsync(CancellationToken) override {
        if (!initialized_) {
            initialized_ = true;
            logger_->LogInformation("Ads provider initialized without a mediation SDK: no ads will load");
            for (const auto& plugin : plugins_) {
                plugin->OnInitialized();
            }
            for (const AdUnitOptions& unit : units_) {
                const AdUnit adUnit{.Format = unit.Format, .Name = AdExtensions::FormatName(unit.Format)};
                const AdEvent event{.Ad = {}, .PlacementId = {}, .Error = MediationAdProviderBuilder::NoFillError};
                for (const auto& plugin : plugins_) {
                    plugin->OnAdLoadFailed(adUnit, event);
                }
            }
        }
        return Task<>::CompletedTask();
    }
    bool IsInitialized() const override { return initialized_; }
    const std::vector<AdUnitOptions>& Units() const override { return units_; }
    const std::vector<std::shared_ptr<AdProviderPlugin>>& Plugins() const override { return plugins_; }
    std::optional<bool> HasUserConsent() const override { return std::nullopt; }
    std::string ConsentFlowUserGeography() const override { return "Unknown"; }

private:
    std::shared_ptr<Logging::ILogger> logger_;
    std::vector<AdUnitOptions> units_;
    std::vector<std::shared_ptr<AdProviderPlugin>> plugins_;
    bool initialized_ = false;
};

} // namespace

MediationAdProviderBuilder::MediationAdProviderBuilder(std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                                                       std::shared_ptr<IAdViewFactory> adViewFactory,
                                                       std::shared_ptr<IUpdateProvider> updateProvider)
    : loggerFactory_(std::move(loggerFactory)), adViewFactory_(std::move(adViewFactory)),
      updateProvider_(std::move(updateProvider)) {
    if (!loggerFactory_) {
        throw ArgumentNullException("loggerFactory");
    }
}

MediationAdProviderBuilder& MediationAdProviderBuilder::AddSegment(std::string name, std::string value) {
    segments_.emplace_back(std::move(name), std::move(value));
    return *this;
}

MediationAdProviderBuilder& MediationAdProviderBuilder::SetPrebidAppId(std::string appId) {
    prebidAppId_ = std::move(appId);
    return *this;
}

MediationAdProviderBuilder& MediationAdProviderBuilder::SetPrebidUserId(std::string userId) {
    prebidUserId_ = std::move(userId);
    return *this;
}

MediationAdProviderBuilder& MediationAdProviderBuilder::SetPrebidStorage(std::shared_ptr<IKeyValueStorage> storage) {
    prebidStorage_ = std::move(storage);
    return *this;
}

MediationAdProviderBuilder& MediationAdProviderBuilder::AddPlugin(std::shared_ptr<AdProviderPlugin> plugin) {
    if (plugin) {
        plugins_.push_back(std::move(plugin));
    }
    return *this;
}

MediationAdProviderBuilder& MediationAdProviderBuilder::AddRewardedVideo(AdUnitOptions options) {
    options.Format = AdFormat::RewardedVideo;
    units_.push_back(std::move(options));
    return *this;
}

MediationAdProviderBuilder& MediationAdProviderBuilder::AddInterstitial(AdUnitOptions options) {
    options.Format = AdFormat::Interstitial;
    units_.push_back(std::move(options));
    return *this;
}

MediationAdProviderBuilder& MediationAdProviderBuilder::AddBanner(BannerAdUnitOptions options) {
    options.Format = AdFormat::Banner;
    units_.push_back(options);
    banners_.push_back(std::move(options));
    return *this;
}

std::shared_ptr<IAdProvider> MediationAdProviderBuilder::Build() {
    return std::make_shared<StandInAdProvider>(loggerFactory_->CreateLogger("Ads"), units_, plugins_);
}

} // namespace Corvella::Tillora
