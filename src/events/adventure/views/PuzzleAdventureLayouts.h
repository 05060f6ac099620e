#pragma once

// The adventure's popups as layout components, and the layout files that hold them
// (resources/layouts/puzzle_adventure_*.json).

#include "platform/ui/UILayoutLoader.h"

namespace Corvella::Tillora::Presentation {

struct PuzzleAdventureLayouts {
    static constexpr const char* TutorialLayout = "puzzle_adventure_tutorial_popup";
    static constexpr const char* MainLayout = "puzzle_adventure_main_popup";
    static constexpr const char* CongratulationLayout = "puzzle_adventure_congratulation_popup";
    static constexpr const char* RewardLayout = "puzzle_adventure_reward_popup";
    static constexpr const char* CollectionLayout = "puzzle_adventure_collection_popup";
    static constexpr const char* CollectionCongratulationLayout = "puzzle_adventure_collection_congratulation_popup";

    // "PuzzleAdventureTutorialPopup", "PuzzleAdventurePopup" with "PuzzlePallete" and "PuzzleBottomPiece",
    // "PuzzleAdventureCongratulationsPopup", "PuzzleAdventureRewardPopup", "PuzzleAdventureCollectionCongratsPopup",
    // "PuzzleCollectionView".
    static void Register(Engine::UI::UILayoutLoader& loader);
};

} // namespace Corvella::Tillora::Presentation
