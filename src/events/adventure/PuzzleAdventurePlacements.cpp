/*
 * Connects three placements to the adventure and its collection by adding listeners that queue a
 * popup or move-to-lobby action. Registration just stores the listeners; whether a feature is
 * alive and enabled is decided each time a placement fires.
 */
#include "events/adventure/PuzzleAdventurePlacements.h"

#include "events/adventure/PuzzleAdventureActivation.h"

#include <utility>

namespace Corvella::Tillora {

void PuzzleAdventurePlacements::RegisterPlacements(PlacementCollection& placements,
                                                   const std::shared_ptr<PuzzleAdventureFeature>& feature,
                                                   const std::shared_ptr<const IPuzzleAdventureFarm>& farm,
                                                   MainPopupMaker mainPopup) {
    // The listeners hold weak pointers, so being registered does not keep the feature or the farm
    // alive.
    const std::weak_ptr<PuzzleAdventureFeature> weakFeature = feature;
    const std::weak_ptr<const IPuzzleAdventureFarm> weakFarm = farm;
    placements["PuzzleAdventure"]->AddListener(
        [weakFeature, mainPopup = std::move(mainPopup)](IUiActionQueue& queue, PlacementArgs& args) {
            const auto adventure = weakFeature.lock();
            // An empty std::function throws when called, so a maker that was not given has to be
            // caught here.
            if (!adventure || !adventure->IsInitializedAndEnabled() || !mainPopup) {
                return;
            }
            // The maker may return null, in which case nothing is queued.
            if (UiActionPtr action =
                    mainPopup(args.GetPlacement(), args.Funnel(), args.ObjectParamAs<PuzzleAdventureInData>())) {
                queue.Add(std::move(action), Priority);
            }
        });
    placements["TaskCompleted"]->AddListener([weakFeature, weakFarm](IUiActionQueue& queue, PlacementArgs& args) {
        const auto adventure = weakFeature.lock();
        const auto farmNow = weakFarm.lock();
        // The campaign becomes current right here, before the queue runs; the queued action itself
        // does nothing when invoked. The locked pointers keep both objects alive during the call.
        if (PuzzleAdventureActivation::TryActivate(adventure.get(), farmNow.get())) {
            queue.Add(std::make_shared<PuzzleAdventureMoveToLobbyAction>(args.GetPlacement(), args.Funnel()), Priority);
        }
    });
}

// Follows the pattern of the main popup, but its maker receives no input data, so the collection
// popup cannot be told to open a particular piece.
void PuzzleAdventurePlacements::RegisterCollectionPlacements(
    PlacementCollection& placements, const std::shared_ptr<PuzzleAdventureCollectionFeature>& feature,
    CollectionPopupMaker collectionPopup) {
    const std::weak_ptr<PuzzleAdventureCollectionFeature> weakFeature = feature;
    placements["PuzzleAdventureCollection"]->AddListener(
        [weakFeature, collectionPopup = std::move(collectionPopup)](IUiActionQueue& queue, PlacementArgs& args) {
            const auto collection = weakFeature.lock();
            if (!collection || !collection->IsInitializedAndEnabled() || !collectionPopup) {
                return;
            }
            if (UiActionPtr action = collectionPopup(args.GetPlacement(), args.Funnel())) {
                queue.Add(std::move(action), Priority);
            }
        });
}

} // namespace Corvella::Tillora
