/*
 * Connects placements to the ads feature: a listener asks for the trigger window of its key and,
 * when the feature yields one, queues an interstitial or a video action. The popup placements
 * share TryAddAdsAction, while quits, retries and resumes have listeners with conditions of their
 * own. The listeners hold the feature weakly and lock it on each call, so one that outlives the
 * feature queues nothing.
 */
#include "ads/actions/AdsAction.h"

#include "ads/actions/AdsInterstitialAction.h"
#include "ads/actions/AdsRewardedVideoAction.h"
#include "ads/rules/AdsData.h"
#include "ads/rules/AdsFeature.h"
#include "player/skus/SkuId.h"
#include "player/skus/SkusExtensions.h"

namespace Corvella::Tillora {

bool AdsAction::TryAddAdsAction(const std::shared_ptr<AdsFeature>& feature, IUiActionQueue& queue, PlacementArgs& args,
                                const std::string& windowKey) {
    AdsData* window = nullptr;
    // The order matters: the null check guards the lookup, and window is dereferenced below only
    // after the lookup has succeeded.
    if (!feature || !feature->TryGetAdsData(windowKey, window) || queue.Contains<AdsInterstitialAction>() ||
        queue.Contains<AdsRewardedVideoAction>()) {
        return false;
    }
    if (window->AdsType() == AdvertisementTypes::Interstitial) {
        queue.Add(std::make_shared<AdsInterstitialAction>(feature, window, args.GetPlacement(), args.Funnel(), false),
                  0);
    } else {
        queue.Add(std::make_shared<AdsRewardedVideoAction>(feature, window, args.GetPlacement(), args.Funnel()), 0);
    }
    return true;
}

bool AdsAction::IsAdsOwnResume(const AdsFeature& feature) {
    if (feature.IsPresentingFullScreenAd()) {
        return true;
    }
    const std::optional<UtcTime> ended = feature.LastFullScreenAdEnd();
    // Strictly less: with the grace of 1 s, a resume 0.9 s after the end is the ad's own, one at
    // exactly 1 s is not. Without a recorded end the answer is false.
    return ended && feature.Now() - *ended < ResumeGrace;
}

void AdsAction::RegisterPlacements(PlacementCollection& placements, const std::shared_ptr<AdsFeature>& feature) {
    if (!feature) {
        return;
    }
    std::weak_ptr<AdsFeature> weak = feature;
    for (const Trigger& trigger : Triggers) {
        placements[std::string(trigger.Placement)]->AddListener(
            [weak, key = std::string(trigger.WindowKey)](IUiActionQueue& queue, PlacementArgs& args) {
                TryAddAdsAction(weak.lock(), queue, args, key);
            });
    }
    for (const char* placement : {"LevelQuit", "LevelRetry"}) {
        placements[placement]->AddListener([weak, key = std::string(placement)](IUiActionQueue& queue,
                                                                                PlacementArgs& args) {
            const auto held = weak.lock();
            AdsData* window = nullptr;
            // Only a waiting interstitial blocks this one; a waiting rewarded video does not,
            // unlike in TryAddAdsAction.
            if (held && held->TryGetAdsData(key, window) && window->AdsType() == AdvertisementTypes::Interstitial &&
                !queue.Contains<AdsInterstitialAction>()) {
                queue.Add(
                    std::make_shared<AdsInterstitialAction>(held, window, args.GetPlacement(), args.Funnel(), true), 0);
            }
        });
    }
    placements["GameUnpaused"]->AddListener([weak](IUiActionQueue& queue, PlacementArgs& args) {
        const auto held = weak.lock();
        AdsData* window = nullptr;
        if (!held || IsAdsOwnResume(*held) || !held->TryGetAdsData("GameUnpaused", window)) {
            return;
        }
        SkuBundle reward;
        // With 0 coins or fewer the bundle stays empty, and the action then shows its ad without
        // granting anything.
        if (const std::int32_t coins = held->AppOpenRewardCoins(); coins > 0) {
            SkusExtensions::Add(reward, SkuId::Coins, coins);
        }
        queue.Add(std::make_shared<AdsInterstitialAction>(held, window, args.GetPlacement(), args.Funnel(),
                                                          std::move(reward), false),
                  0);
    });
}

} // namespace Corvella::Tillora
