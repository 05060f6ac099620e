#pragma once

#include "placements/PlacementAction.h"
#include "player/skus/SkuBundle.h"

#include "framework/app/IMessenger.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace Corvella::Tillora {

// The queued action that plays the beetles a bonus-words bar paid: it asks the running level's beetle plugin to
// play them (BeetleBoosterPlayMessage) and gives the level's board time to show them. When the beetles cannot
// be played the plugin calls ShowReward, and the reward popup follows this action instead.
//
// Make it with std::make_shared: the play message's reward action reaches the action only while it lives.
class BeetleBoosterPlayAction final : public PlacementAction,
                                      public std::enable_shared_from_this<BeetleBoosterPlayAction> {
public:
    static constexpr std::chrono::milliseconds DefaultTimer{2500};
    static constexpr std::chrono::milliseconds NoPlaceTimer{500};

    // The store's reward popup action for a bundle: the common reward header, no body, collected by itself
    // without delay, the default fade.
    using RewardActionFactory = std::function<UiActionPtr(std::shared_ptr<const SkuBundle> reward,
                                                          std::shared_ptr<Placement> placement, FunnelPtr funnel)>;

    // A missing reward, messenger or factory fails with an ArgumentNullException.
    BeetleBoosterPlayAction(std::int64_t beetleCount, std::shared_ptr<const SkuBundle> reward,
                            std::shared_ptr<Placement> placement, FunnelPtr funnel,
                            std::shared_ptr<IMessenger> messenger, RewardActionFactory rewardActionFactory);

    std::int64_t BeetleCount() const { return beetleCount_; }
    const std::shared_ptr<const SkuBundle>& Reward() const { return reward_; }
    // Set while the action runs, until ShowReward.
    bool PlaceAvailable() const { return placeAvailable_; }

    // Sends the play message, then waits 2500 ms while the beetles play, or 500 ms when they could not be
    // played; a cancellation ends the wait.
    Task<> InvokeAsync(CancellationToken cancellationToken) override;
    // The reward popup runs next, with this action's placement and funnel.
    void ShowReward();

private:
    std::int64_t beetleCount_;
    std::shared_ptr<const SkuBundle> reward_;
    std::shared_ptr<IMessenger> messenger_;
    RewardActionFactory rewardActionFactory_;
    bool placeAvailable_ = false;
};

} // namespace Corvella::Tillora
