/*
 * Each call fetches the feature anew and holds it in a local shared pointer, so it cannot go away
 * halfway through the call; without one, both checks answer false and showing completes at once.
 */
#include "app/GameWordGameAds.h"

#include "ads/actions/AdsInterstitialAction.h"
#include "ads/rules/AdsData.h"
#include "ads/rules/AdsFeature.h"

#include "framework/common/Funnel.h"

namespace Corvella::App {

bool GameWordGameAds::HasAdsData(const std::string& placement) const {
    const auto feature = Feature();
    Tillora::AdsData* window = nullptr;
    return feature && feature->TryGetAdsData(placement, window);
}

Task<> GameWordGameAds::ShowInterstitialAsync(const std::string& placement) {
    const auto feature = Feature();
    if (!feature) {
        return Task<>::CompletedTask();
    }
    Tillora::AdsData* window = nullptr;
    std::shared_ptr<Tillora::AdsInterstitialAction> action;
    // A found window builds the action from that window and a missing one from the placement, so
    // an action is invoked even where HasAdsData answers false.
    if (feature->TryGetAdsData(placement, window)) {
        action =
            std::make_shared<Tillora::AdsInterstitialAction>(feature, window, nullptr, Funnel::CreateDefault(), false);
    } else {
        action = std::make_shared<Tillora::AdsInterstitialAction>(feature, placement, nullptr, Funnel::CreateDefault(),
                                                                  false);
    }
    return action->InvokeAsync({});
}

bool GameWordGameAds::CanShowInterstitial(const std::string& placement) const {
    const auto feature = Feature();
    // Only filled because the call needs somewhere to put it; the value is dropped.
    double ecpm = 0;
    return feature && feature->CanShowInterstitial(placement, ecpm);
}

} // namespace Corvella::App
