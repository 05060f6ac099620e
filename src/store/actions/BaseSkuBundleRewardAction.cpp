/*
 * Turns the contents of a reward bundle into follow-up actions and then shows the action's own
 * popup. InvokeAsync reads the amounts, schedules what they call for and hands over to the base
 * action, so the follow-ups are already queued when the popup opens.
 */
#include "store/actions/BaseSkuBundleRewardAction.h"

#include "store/actions/PiggyBank2PopupAction.h"

#include "player/skus/SkuId.h"

#include <utility>

namespace Corvella::Tillora {

namespace {

std::int64_t AmountOf(const SkuBundle& bundle, SkuId sku) {
    return bundle.GetSkuAmount(static_cast<std::uint16_t>(sku));
}

} // namespace

BaseSkuBundleRewardAction::BaseSkuBundleRewardAction(SkuBundle reward, Popups::PopupID popupId,
                                                     Popups::PopupDataPtr popupData,
                                                     std::shared_ptr<Placement> placement, FunnelPtr funnel,
                                                     NewTileActionFactory newTileAction)
    : PopupAction(popupId, std::move(popupData), std::move(placement), std::move(funnel), false),
      _reward(std::move(reward)), newTileAction_(std::move(newTileAction)) {}

Task<> BaseSkuBundleRewardAction::InvokeAsync(CancellationToken cancellationToken) {
    if (_reward.IsEmpty()) {
        return Task<>::CompletedTask();
    }
    // For a tile the amount is an id, not a count: 7 presents style 7 once.
    const std::int64_t tile = AmountOf(_reward, SkuId::Tile);
    const std::int64_t piggy = AmountOf(_reward, SkuId::Piggy);
    const std::int64_t freeStamps = AmountOf(_reward, SkuId::StampCardFree);
    const std::int64_t stamps = AmountOf(_reward, SkuId::StampCard);
    const SkuBundleRewardServices& services = SkuBundleRewardEnvironment::Current();
    // The order of these blocks decides what the player sees: with a tile and stamp cards both
    // won, the stamp cards are scheduled later and so run first.
    if (piggy > 0) {
        ScheduleNextAction(PiggyBank2PopupAction::Create(GetPlacement(), Funnel()));
    }
    if (tile > 0) {
        // The constructor's factory wins over the installed one; with neither, the tile gets no
        // follow-up.
        const NewTileActionFactory& newTile = newTileAction_ ? newTileAction_ : services.newTileAction;
        if (newTile) {
            ScheduleNextAction(newTile(static_cast<std::int32_t>(tile), GetPlacement(), Funnel()));
        }
    }
    // Both kinds share one action: 2 free and 3 ordinary stamps ask for 5.
    if ((freeStamps > 0 || stamps > 0) && services.stampCards) {
        ScheduleNextAction(services.stampCards->TryCreateStampCardAction(
            GetPlacement(), Funnel(), static_cast<std::int32_t>(freeStamps + stamps)));
    }
    return PopupAction::InvokeAsync(std::move(cancellationToken));
}

} // namespace Corvella::Tillora
