#pragma once

// The popup action of a reward bundle that is already in the inventory. An empty reward completes at once and
// shows nothing. Otherwise, before its popup, it puts the follow-ups its items call for at the head of the
// queue, each before all others, so that after the popup they run in the reverse order: the stamp cards of a
// running campaign (`StampCardFree` and `StampCard` together), then a won tile style (`Tile`, whose amount is
// the style id), then the piggy bank (`Piggy`), and only then the rest of the queue. Every follow-up carries the
// action's placement and funnel. An action outside a queue schedules none.
//
// The follow-ups come from their owners: the piggy bank's popup action (PiggyBank2PopupAction::Create, none while
// the game has no piggy bank), the new-tile action of the word game's screen layer and the stamp card seam of
// rewards (none without a running campaign), both from the installed SkuBundleRewardServices; a new-tile factory
// handed to the constructor replaces the installed one. Main thread only.

#include "rewards/IStampCardFeature.h"
#include "ui/popups/actions/PopupAction.h"

#include "framework/common/InstalledServices.h"
#include "player/skus/SkuBundle.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Corvella::Tillora {

class BaseSkuBundleRewardAction : public Popups::PopupAction {
public:
    // The follow-up that presents a won tile style; null: none.
    using NewTileActionFactory =
        std::function<UiActionPtr(std::int32_t tileId, std::shared_ptr<Placement> placement, FunnelPtr funnel)>;

    BaseSkuBundleRewardAction(SkuBundle reward, Popups::PopupID popupId, Popups::PopupDataPtr popupData,
                              std::shared_ptr<Placement> placement, FunnelPtr funnel,
                              NewTileActionFactory newTileAction = nullptr);

    Task<> InvokeAsync(CancellationToken cancellationToken) override;

    const SkuBundle& Reward() const noexcept { return _reward; }

private:
    SkuBundle _reward;
    NewTileActionFactory newTileAction_;
};

// What the reward actions take their follow-ups from; the application installs one set (SkuBundleRewardEnvironment).
struct SkuBundleRewardServices {
    BaseSkuBundleRewardAction::NewTileActionFactory newTileAction;
    std::shared_ptr<IStampCardFeature> stampCards;
};

using SkuBundleRewardEnvironment = InstalledServices<SkuBundleRewardServices>;

} // namespace Corvella::Tillora
