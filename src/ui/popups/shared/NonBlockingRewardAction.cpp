/*
 * Packs the bundle, the input flag and the sender into the popup's in-data and leaves the rest to
 * the base reward action.
 */
#include "ui/popups/shared/NonBlockingRewardAction.h"

#include <utility>

namespace Corvella::Tillora {

// The blockInput flag goes both into the in-data for the popup and into blockInput_, so
// BlockInput() reports what the popup was given.
NonBlockingRewardAction::NonBlockingRewardAction(const SkuBundle& reward, std::shared_ptr<Placement> placement,
                                                 FunnelPtr funnel, bool blockInput, NewTileActionFactory newTileAction,
                                                 std::string sender)
    : BaseSkuBundleRewardAction(reward, Popups::PopupID::non_blocking_reward_popup,
                                std::make_shared<NonBlockingRewardPopupInData>(
                                    reward, blockInput, std::nullopt, std::nullopt, std::nullopt, std::move(sender)),
                                std::move(placement), std::move(funnel), std::move(newTileAction)),
      blockInput_(blockInput) {}

} // namespace Corvella::Tillora
