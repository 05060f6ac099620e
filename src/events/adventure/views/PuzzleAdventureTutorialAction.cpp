/*
 * Listens for the tutorial placement and, after a delay, invokes a new popup action on the
 * placement collection. RegisterPlacements does the wiring, and does nothing without a collection
 * or a delay function.
 */
#include "events/adventure/views/PuzzleAdventureTutorialAction.h"

#include "placements/PlacementArgs.h"

#include <utility>

namespace Corvella::Tillora::Presentation {

PuzzleAdventureTutorialAction::PuzzleAdventureTutorialAction(std::shared_ptr<Placement> placement,
                                                             Popups::FunnelPtr funnel)
    : PopupAction(Popups::PopupID::puzzle_adventure_tutorial_popup, std::move(placement), std::move(funnel), false) {}

void PuzzleAdventureTutorialAction::RegisterPlacements(const std::shared_ptr<PlacementCollection>& placements,
                                                       Later later) {
    if (!placements || !later) {
        return;
    }
    // The listener is added to this same collection, so a strong pointer captured in it could keep
    // the collection alive through itself.
    const std::weak_ptr<PlacementCollection> weak = placements;
    (*placements)["PuzzleAdventureTutorial"]->AddListener(
        [weak, later = std::move(later)](IUiActionQueue&, PlacementArgs& args) {
            // Taken out now because args is only a reference to the caller's object, while the
            // inner callback runs after the delay.
            auto placement = args.GetPlacement();
            auto funnel = args.Funnel();
            later(Delay, [weak, placement = std::move(placement), funnel = std::move(funnel)] {
                if (const auto collection = weak.lock()) {
                    collection->Invoke(std::make_shared<PuzzleAdventureTutorialAction>(placement, funnel), Priority);
                }
            });
        });
}

} // namespace Corvella::Tillora::Presentation
