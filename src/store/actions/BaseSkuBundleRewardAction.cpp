#include "store/actions/BaseSkuBundleRewardAction.h"

#include "player/skus/SkuId.h"

#include <utility>

namespace Corvella::Tillora {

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
    const std::int64_t tile = _reward.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Tile));
    if (tile > 0 && newTileAction_) {
        if (UiActionPtr action = newTileAction_(static_cast<std::int32_t>(tile), GetPlacement(), Funnel())) {
            ScheduleNextAction(std::move(action));
        }
    }
    return PopupAction::InvokeAsync(std::move(cancellationToken));
}

} // namespace Corvella::Tillora
