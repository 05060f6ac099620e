#pragma once

// The action that shows the adventure's lobby tutorial, and the listener of "PuzzleAdventureTutorial": 1 s after
// the placement (the caller's delayed call) the action joins the placements' default queue at priority −100, so that
// what the lobby queued runs first. The placements are held weakly across the wait.

#include "placements/PlacementCollection.h"
#include "ui/popups/actions/PopupAction.h"

#include <chrono>
#include <functional>
#include <memory>

namespace Corvella::Tillora::Presentation {

class PuzzleAdventureTutorialAction final : public Popups::PopupAction {
public:
    static constexpr std::int32_t Priority = -100;
    static constexpr std::chrono::milliseconds Delay{1000};

    // Runs the callback once the span has passed (the game's delayed call).
    using Later = std::function<void(std::chrono::milliseconds, std::function<void()>)>;

    PuzzleAdventureTutorialAction(std::shared_ptr<Placement> placement, Popups::FunnelPtr funnel);

    static void RegisterPlacements(const std::shared_ptr<PlacementCollection>& placements, Later later);
};

} // namespace Corvella::Tillora::Presentation
