#pragma once

// AdsInterstitialAction: the placement action that shows one interstitial through the ads feature's flow
// (ShowInterstitialAsync), and the registration of the interstitials after tasks and levels. Main thread only.
//
// When the flow ends at once (its check refused, or the window's frequency held it back) nothing follows.
// Otherwise, after the ad: a reward action's action comes next; else a reward bundle (the app-open coins) is
// added with bonus "AppOpen" while the word game's coins counter is paused (AdsCoinsCounter), shown without
// blocking, and 2 s later (real time) the counter resumes and the SKU counters are asked to count up
// (TriggerSkuCounterUpdateMessage). A bundle the inventory refuses shows nothing and resumes the counter at once.
//
// RegisterPlacements: "TaskCompleted" counts the task and queues the window's interstitial, or, without a
// window the player is in, one at "TaskCompleted" when the loaded interstitial's eCPM is strictly above the
// player's threshold; "LevelCompleted" counts the level (its screens ask for their interstitial themselves).
//
// While it waits in a queue the action holds the feature weakly: the queue belongs to the feature's placement
// collection, so a strong hold would keep the feature, its collection and the queue alive after the game has
// let go of them (a game ended behind an open popup). A waiting action whose feature has gone ends at once; a
// running one holds the feature until its flow ends.

#include "placements/PlacementAction.h"
#include "placements/PlacementCollection.h"
#include "player/skus/SkuBundle.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class AdsData;
class AdsFeature;

class AdsInterstitialAction : public PlacementAction, public std::enable_shared_from_this<AdsInterstitialAction> {
public:
    static constexpr const char* Sender = "AdsInterstitialAction";
    // How long the coins counter stays paused after the reward was added, in seconds of real time.
    static constexpr float CounterResumeDelaySeconds = 2.0f;

    using NextAction = std::function<UiActionPtr()>;
    // Runs `callback` once after `seconds` of real time; the default runs it on the engine's tweens (at once
    // when none are installed).
    using DelayedCall = std::function<void(float seconds, std::function<void()> callback)>;

    // A trigger window's interstitial (its interstitial placement; none without a window).
    AdsInterstitialAction(std::shared_ptr<AdsFeature> feature, AdsData* window, std::shared_ptr<Placement> placement,
                          FunnelPtr funnel, bool ignoreCooldown);
    AdsInterstitialAction(std::shared_ptr<AdsFeature> feature, AdsData* window, std::shared_ptr<Placement> placement,
                          FunnelPtr funnel, SkuBundle reward, bool ignoreCooldown);
    // An interstitial at a placement type, without a window.
    AdsInterstitialAction(std::shared_ptr<AdsFeature> feature, std::string placementType,
                          std::shared_ptr<Placement> placement, FunnelPtr funnel, bool ignoreCooldown);

    Task<> InvokeAsync(CancellationToken cancellationToken) override;

    void SetRewardAction(NextAction rewardAction) { rewardAction_ = std::move(rewardAction); }
    // The delayed call of the counter's resume; null: the default.
    static void SetDelayedCall(DelayedCall delayedCall);

    const std::string& PlacementType() const noexcept { return placementType_; }
    AdsData* Window() const noexcept { return window_; }
    const SkuBundle& Reward() const noexcept { return reward_; }
    bool IgnoreCooldown() const noexcept { return ignoreCooldown_; }

    // Does nothing without the feature.
    static void RegisterPlacements(PlacementCollection& placements, const std::shared_ptr<AdsFeature>& feature);

private:
    static Task<> Run(std::shared_ptr<AdsInterstitialAction> self, std::shared_ptr<AdsFeature> feature, Task<> flow);
    void GrantReward(AdsFeature& feature);

    std::weak_ptr<AdsFeature> feature_;
    AdsData* window_ = nullptr;
    std::string placementType_;
    NextAction rewardAction_;
    SkuBundle reward_;
    bool ignoreCooldown_ = false;
};

} // namespace Corvella::Tillora
