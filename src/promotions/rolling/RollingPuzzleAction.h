#pragma once

// The opening of the rolling puzzle's popup (`rolling_puzzle_popup`, 211; without a connection the popup framework
// shows its no-connection popup instead). The listeners of RegisterPlacements count the game events of the active
// campaign's trigger on the trigger placements and queue an opening when its filter says so; the lobby button
// queues its own opening with `fromLobbyIcon`. The popup takes the offers itself (the feature's BuyOfferAsync):
// this only opens it. Main thread only.

#include "promotions/rolling/RollingPuzzleFeature.h"

#include "ui/popups/IPopupData.h"
#include "ui/popups/actions/PopupAction.h"

#include "placements/PlacementCollection.h"
#include "puzzle/plugins/GameMode.h"

#include <functional>
#include <memory>
#include <optional>

namespace Corvella::Tillora::Rolling {

// What the popup gets: the campaign, whether the lobby icon opened it, the opening's funnel.
class RollingPuzzlePopupInData final : public Popups::PopupData {
public:
    RollingPuzzlePopupInData() = default;
    RollingPuzzlePopupInData(std::shared_ptr<RollingPuzzleCampaign> campaign, bool fromLobbyIcon, FunnelPtr funnel)
        : PopupData(std::move(funnel)), Campaign(std::move(campaign)), FromLobbyIcon(fromLobbyIcon) {}

    std::shared_ptr<RollingPuzzleCampaign> Campaign;
    bool FromLobbyIcon = false;
};

// The game's side of the listeners: the game mode now shown (none: no game manager).
struct RollingPuzzleActionServices {
    std::function<std::optional<GameMode>()> CurrentGameMode;
};

class RollingPuzzleAction final : public Popups::PopupAction {
public:
    RollingPuzzleAction(std::shared_ptr<RollingPuzzleCampaign> campaign, bool fromLobbyIcon,
                        std::shared_ptr<Placement> placement, FunnelPtr funnel);

    // One listener per trigger placement (the three-parted promotion's table); nothing without a feature. A
    // listener queues an opening of the active campaign (priority 0) when the row's condition and the campaign's
    // trigger check hold; the condition is tested first, so an event that fails it is not counted.
    static void RegisterPlacements(PlacementCollection& placements, std::shared_ptr<RollingPuzzleFeature> feature,
                                   RollingPuzzleActionServices services);

    const std::shared_ptr<RollingPuzzlePopupInData>& InData() const noexcept { return inData_; }

private:
    std::shared_ptr<RollingPuzzlePopupInData> inData_;
};

} // namespace Corvella::Tillora::Rolling
