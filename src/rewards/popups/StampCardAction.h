#pragma once

// The stamp card popup (`stamp_card_popup`, 86) as a placement action: its in-data holds the card, the funnel and
// how many stamps just arrived. It needs no connection. Its registration listens to "AppLoaded": a card that is
// complete at start-up (its reward not collected before the game stopped) opens the popup with one new stamp. When
// the popup has closed and the feature's card is complete, the card's reward is granted (CollectReward, which adds
// it to the inventory) and the collect popup presents it next, collecting itself. Main thread only.

#include "rewards/features/StampCardFeature.h"

#include "placements/PlacementCollection.h"
#include "ui/popups/IPopupData.h"
#include "ui/popups/actions/PopupAction.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Corvella::Tillora::Presentation {

class StampCardPopupData : public Popups::PopupData {
public:
    StampCardPopupData(std::shared_ptr<StampCardCampaign> card, FunnelPtr funnel, std::int32_t count)
        : PopupData(std::move(funnel)), Card(std::move(card)), NewStampcardCounter(count) {}

    // The card shown.
    std::shared_ptr<StampCardCampaign> Card;
    // The stamps that just arrived.
    std::int32_t NewStampcardCounter = 0;
};

// What the action reads of the game: the feature when a placement is raised or a popup closes (none: no card), and
// the save at once after a granted reward (none: the game's next save).
struct StampCardActionServices {
    std::function<std::shared_ptr<StampCardFeature>()> Feature;
    std::function<void()> SaveNow;
};

class StampCardAction final : public Popups::PopupAction {
public:
    StampCardAction(std::shared_ptr<StampCardCampaign> card, std::shared_ptr<Placement> placement, FunnelPtr funnel,
                    std::int32_t count, StampCardActionServices services);

    static void RegisterPlacements(StampCardActionServices services, PlacementCollection& placements);
    // The "AppLoaded" listener: with the integer parameter 0 and a complete card, one action with a count of 1.
    static void OnAppLoaded(const StampCardActionServices& services, IUiActionQueue& queue, PlacementArgs& args);

protected:
    void OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) override;

private:
    StampCardActionServices services_;
};

} // namespace Corvella::Tillora::Presentation
