// The root first: its header names namespaces that later headers would shadow.
#include "app/root/AM.h"

#include "app/GameRewardedVideoAds.h"

#include <utility>

namespace Corvella::App {

// Asks the root anew on each call and keeps nothing, so a provider registered after this object
// was made is found. Null when no root is alive or no provider is registered.
std::shared_ptr<Tillora::IRewardedVideoAds> GameRewardedVideoAds::Registered() {
    AM* root = AM::AliveInstance();
    return root ? root->GetService<Tillora::IRewardedVideoAds>() : nullptr;
}

bool GameRewardedVideoAds::CanShowRewardedVideo(const std::string& placement) {
    const auto ads = Registered();

    return ads && ads->CanShowRewardedVideo(placement);
}

std::int32_t GameRewardedVideoAds::GetAdsLeftUntilCap(const std::string& placement) {
    const auto ads = Registered();
    // Without a provider the count is 0, the same as a cap already reached.
    return ads ? ads->GetAdsLeftUntilCap(placement) : 0;
}

bool GameRewardedVideoAds::TryGetRewardedVideoEcpm(const std::string& placement, double& ecpm) {
    // Cleared before the lookup, so the caller reads 0.0 and not an old value when there is no
    // provider.
    ecpm = 0.0;
    const auto ads = Registered();
    return ads && ads->TryGetRewardedVideoEcpm(placement, ecpm);
}

void GameRewardedVideoAds::ShowRewardedVideo(const std::string& placement, const std::string& source,
                                             std::shared_ptr<const Funnel> funnel, std::function<void()> onReward) {
    // Without a provider the call ends silently and onReward is not run.
    if (const auto ads = Registered()) {
        ads->ShowRewardedVideo(placement, source, std::move(funnel), std::move(onReward));
    }
}

void GameRewardedVideoAds::ShowRewardedVideo(const std::string& placement, const std::string& source,
                                             std::shared_ptr<const Funnel> funnel, std::function<void()> onReward,
                                             std::function<void(bool watched)> onClosed) {
    if (const auto ads = Registered()) {
        ads->ShowRewardedVideo(placement, source, std::move(funnel), std::move(onReward), std::move(onClosed));
    } else if (onClosed) {
        // A caller that waits for the close is answered at once, inside this call, with false for
        // "not watched"; onReward is not run.
        onClosed(false);
    }
}

} // namespace Corvella::App
