#pragma once

// The opening of the seasonal quest's popup (`seasonalQuest`, 61), one placement action per opening: the lobby's quest
// button raises "SeasonalQuest" (queued at priority 1000 while the quest feature is initialized and enabled), and the
// in-app messages make one through Create. Back in the lobby with no quest running (none yet, done or expired) the
// feature is asked for a new quest and its icons ("BackToLobby"; nothing is queued). Main thread only.

#include "events/seasonalquest/SeasonalQuestFeature.h"

#include "ui/popups/IPopupData.h"
#include "ui/popups/actions/PopupAction.h"

#include "placements/PlacementCollection.h"

#include <cstdint>
#include <memory>

namespace Corvella::Tillora {

class IPlayer;

class SeasonalQuestAction final : public Popups::PopupAction {
public:
    static constexpr const char* QuestPlacement = "SeasonalQuest";
    static constexpr const char* BackToLobbyPlacement = "BackToLobby";
    static constexpr std::int32_t QuestPriority = 1000;

    SeasonalQuestAction(std::shared_ptr<SeasonalQuestFeature> feature, std::shared_ptr<Placement> placement,
                        FunnelPtr funnel);

    // None when the feature is missing, not initialized and enabled, or paused.
    static std::shared_ptr<SeasonalQuestAction> Create(std::shared_ptr<SeasonalQuestFeature> feature,
                                                       std::shared_ptr<Placement> placement, FunnelPtr funnel);
    // The listeners of "SeasonalQuest" and "BackToLobby"; nothing without a feature.
    static void RegisterPlacements(std::shared_ptr<IPlayer> player, PlacementCollection& placements,
                                   std::shared_ptr<SeasonalQuestFeature> feature);

    const std::shared_ptr<SeasonalQuestFeature>& Feature() const noexcept { return feature_; }

private:
    std::shared_ptr<SeasonalQuestFeature> feature_;
};

} // namespace Corvella::Tillora
