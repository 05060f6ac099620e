#pragma once

// The popup action of a reward bundle: an empty reward completes at once and shows nothing; otherwise the
// follow-ups the reward's items call for go to the head of the queue (a won tile style, `Tile`, whose amount
// is the style id: the new-tile presentation) and the action's popup shows, completing when it has hidden.
// The piggy bank and the stamp card have no follow-up in this game. The new-tile action is made by whoever
// owns that popup (the word game's screen layer) and handed in as a factory; without one a tile gets none.
// Main thread only.

#include "ui/popups/actions/PopupAction.h"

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

} // namespace Corvella::Tillora
