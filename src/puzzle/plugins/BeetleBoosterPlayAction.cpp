/*
 * InvokeAsync sends the play message and then waits; the message carries a callback to ShowReward,
 * which schedules the popup. The two share placeAvailable_: a callback made before Send returns
 * clears it and so selects the shorter wait.
 */
#include "puzzle/plugins/BeetleBoosterPlayAction.h"

#include "puzzle/plugins/BeetleBoosterPlayMessage.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/core/Exceptions.h"

namespace Corvella::Tillora {

BeetleBoosterPlayAction::BeetleBoosterPlayAction(std::int64_t beetleCount, std::shared_ptr<const SkuBundle> reward,
                                                 std::shared_ptr<Placement> placement, FunnelPtr funnel,
                                                 std::shared_ptr<IMessenger> messenger,
                                                 RewardActionFactory rewardActionFactory)
    : PlacementAction(std::move(placement), std::move(funnel)), beetleCount_(beetleCount), reward_(std::move(reward)),
      messenger_(std::move(messenger)), rewardActionFactory_(std::move(rewardActionFactory)) {
    if (!reward_) {
        throw ArgumentNullException("reward");
    }
    if (!messenger_) {
        throw ArgumentNullException("messenger");
    }
    if (!rewardActionFactory_) {
        throw ArgumentNullException("rewardActionFactory");
    }
}

Task<> BeetleBoosterPlayAction::InvokeAsync(CancellationToken cancellationToken) {
    // Set before sending, because the receiver may clear it through ShowReward during Send;
    // setting it afterwards would lose that answer.
    placeAvailable_ = true;
    std::weak_ptr<BeetleBoosterPlayAction> weak = weak_from_this();
    // The weak pointer keeps a stored message from prolonging the action's life; a callback after
    // its end does nothing.
    BeetleBoosterPlayMessage message(beetleCount_, [weak] {
        if (auto action = weak.lock()) {
            action->ShowReward();
        }
    });
    MessengerExtensions::Send(*messenger_, message);
    const auto delay = placeAvailable_ ? DefaultTimer : NoPlaceTimer;
    Task<> wait = Task<>::Delay(delay, cancellationToken);
    co_await wait;
}

void BeetleBoosterPlayAction::ShowReward() {
    // Called after the delay was chosen, this still schedules the popup but no longer shortens the
    // wait.
    placeAvailable_ = false;
    ScheduleNextAction(rewardActionFactory_(reward_, GetPlacement(), Funnel()));
}

} // namespace Corvella::Tillora
