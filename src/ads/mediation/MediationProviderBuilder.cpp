/*
 * Collects the settings and ad units of the mediation provider and hands them to one platform
 * object. That platform is made in the constructor, because each client added later keeps a
 * pointer to it. Its ids, segments and unit list are filled in only by BuildPlatform, so the order
 * of the With and Add calls does not matter.
 */
#include "ads/mediation/MediationProviderBuilder.h"

#include "ads/core/IAdUnitInfo.h"
#include "ads/mediation/MediationAdUnitClients.h"
#include "ads/mediation/MediationBanner.h"
#include "framework/core/Exceptions.h"

namespace Corvella::Ads {
namespace {

AdWatchdogOptions MediationWatchdogOptions() {
    AdWatchdogOptions options;
    options.TrackApplicationPaused = true;
    return options;
}

// Takes an untyped pointer so that one check serves the three option types.
void RequireMediationOptions(const void* options) {
    if (!options) {
        throw ArgumentNullException("options");
    }
}

} // namespace

// The view factory is copied into the base and moved only into the platform; moving it in the base
// call would leave the platform with null.
MediationProviderBuilder::MediationProviderBuilder(std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                                                   std::shared_ptr<IAdViewFactory> viewFactory,
                                                   std::shared_ptr<IUpdateProvider> updateProvider,
                                                   MediationPlatform::Services services)
    : AdProviderBuilder(MediationPlatform::ProviderId, std::move(loggerFactory), viewFactory, AdRewardOptions{},
                        MediationWatchdogOptions()) {
    // Reads the runtime before services is moved into the platform below.
    WithRuntime(services.Runtime);
    platform_ = std::make_shared<MediationPlatform>(Logger(), std::move(viewFactory), std::move(updateProvider),
                                                    std::move(services));
}

MediationProviderBuilder&
MediationProviderBuilder::AddRewardedVideo(std::shared_ptr<const MediationRewardedVideoOptions> options) {
    // Checked before the client is made, so null options leave the builder unchanged.
    RequireMediationOptions(options.get());
    // The qualified name picks the base's method, which this one hides. Client and base receive
    // the same options object.
    AdProviderBuilder::AddRewardedVideo(
        std::make_shared<MediationFullscreenClient>(platform_, options, MediationFormat::RewardedVideo()), options);
    return *this;
}

MediationProviderBuilder&
MediationProviderBuilder::AddInterstitial(std::shared_ptr<const MediationInterstitialOptions> options) {
    RequireMediationOptions(options.get());
    AdProviderBuilder::AddInterstitial(
        std::make_shared<MediationFullscreenClient>(platform_, options, MediationFormat::Interstitial()), options);
    return *this;
}

MediationProviderBuilder& MediationProviderBuilder::AddBanner(std::shared_ptr<const MediationBannerOptions> options) {
    RequireMediationOptions(options.get());
    AdProviderBuilder::AddBanner(std::make_shared<MediationBannerImpl>(platform_, options), options);
    return *this;
}

// An empty id is refused, not stored. When this is never called the platform's id stays unset and
// its start skips the pre-bid SDK.
MediationProviderBuilder& MediationProviderBuilder::WithApsAppId(std::string apsAppId) {
    if (apsAppId.empty()) {
        throw ArgumentException("Value cannot be empty.", "apsAppId");
    }
    apsAppId_ = std::move(apsAppId);
    return *this;
}

MediationProviderBuilder& MediationProviderBuilder::WithUserId(std::string userId) {
    if (userId.empty()) {
        throw ArgumentException("Value cannot be empty.", "userId");
    }
    userId_ = std::move(userId);
    return *this;
}

std::shared_ptr<IAdPlatform>
MediationProviderBuilder::BuildPlatform(const std::vector<std::shared_ptr<IAdUnitInfo>>& adUnits) {
    // Cleared first, so a second build lists each unit once instead of appending the ids again.
    platform_->AdUnits.clear();
    for (const auto& unit : adUnits) {
        platform_->AdUnits.push_back(unit->AdUnitId());
    }
    platform_->Segments = Segments();
    platform_->ApsAppId = apsAppId_;
    platform_->UserId = userId_;
    // The same object the clients already hold, so they see the values set here.
    return platform_;
}

} // namespace Corvella::Ads
