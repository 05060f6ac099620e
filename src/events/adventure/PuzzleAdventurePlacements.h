#pragma once

// The puzzle adventure's placement listeners and its move-to-lobby action.
//
// - "PuzzleAdventure": the arguments' PuzzleAdventureInData (none when they carry another object); while the
//   adventure is on, the main popup's action (made by the popup's views) is queued at priority 1000.
// - "TaskCompleted": when the location rule, else the end-of-content rule, makes a campaign current, the empty
//   PuzzleAdventureMoveToLobbyAction is queued at priority 1000.
// - "PuzzleAdventureCollection": while the collection is on, the collection popup's action is queued at 1000.
// An action maker that is not given (the views not composed) queues nothing.

#include "events/adventure/IPuzzleAdventureFarm.h"
#include "events/adventure/PuzzleAdventureCollectionFeature.h"
#include "events/adventure/PuzzleAdventureFeature.h"

#include "placements/PlacementAction.h"
#include "placements/PlacementCollection.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Corvella::Tillora {

// What the main popup opens at once: the piece given as its ID − 1 (−1: none), earned by videos or not.
struct PuzzleAdventureInData {
    std::int32_t PieceId = -1;
    bool RewardedVideo = false;
};

class PuzzleAdventureMoveToLobbyAction final : public PlacementAction {
public:
    using PlacementAction::PlacementAction;
    Task<> InvokeAsync(CancellationToken) override { return Task<>::CompletedTask(); }
};

struct PuzzleAdventurePlacements {
    static constexpr std::int32_t Priority = 1000;

    using MainPopupMaker = std::function<UiActionPtr(std::shared_ptr<Placement>, std::shared_ptr<const Funnel>,
                                                     std::shared_ptr<PuzzleAdventureInData>)>;
    using CollectionPopupMaker = std::function<UiActionPtr(std::shared_ptr<Placement>, std::shared_ptr<const Funnel>)>;

    // The features and the farm are held weakly.
    static void RegisterPlacements(PlacementCollection& placements,
                                   const std::shared_ptr<PuzzleAdventureFeature>& feature,
                                   const std::shared_ptr<const IPuzzleAdventureFarm>& farm,
                                   MainPopupMaker mainPopup = nullptr);
    static void RegisterCollectionPlacements(PlacementCollection& placements,
                                             const std::shared_ptr<PuzzleAdventureCollectionFeature>& feature,
                                             CollectionPopupMaker collectionPopup = nullptr);
};

} // namespace Corvella::Tillora
