#pragma once

// The listener table of the trigger placements, shared by the promotions whose campaigns count the three-parted
// promotion's triggers (the three-parted promotion, the rolling puzzle): the placement, its trigger, the condition
// tested before the trigger's count (an event that fails it is not counted), and whether the event's text is the
// trigger's argument. `CountTrigger` runs one row's check on a campaign.

#include "promotions/threeparted/ThreePartedPromotionTrigger.h"

#include "placements/PlacementArgs.h"
#include "puzzle/plugins/GameMode.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

struct ThreePartedTriggerListener {
    const char* placement;
    ThreePartedPromotionTrigger trigger;
    bool withText;
    // Tested before the count, given whether the feature is initialized and enabled; none: always holds.
    std::function<bool(PlacementArgs&, bool featureEnabled)> before;
};

// The rows in registration order over the game mode now shown (none: no game manager).
std::vector<ThreePartedTriggerListener>
ThreePartedTriggerListeners(std::function<std::optional<GameMode>()> currentGameMode);

// The row's condition, then the campaign's trigger check (with the event's text for a text row: an event without a
// text matches nothing); `text` receives the event's text of a text row.
template <typename TCampaign>
bool CountTrigger(const ThreePartedTriggerListener& row, PlacementArgs& args, bool featureEnabled, TCampaign& campaign,
                  std::optional<std::string>& text) {
    if (row.before && !row.before(args, featureEnabled)) {
        return false;
    }
    if (!row.withText) {
        return campaign.TryUpdateTrigger(row.trigger);
    }
    const std::string* given = args.TextParam();
    if (given == nullptr) {
        return false;
    }
    text = *given;
    return campaign.TryUpdateTriggerWithString(row.trigger, text);
}

} // namespace Corvella::Tillora
