#pragma once

// The adventure's popups as layout components, and the layout files that hold them
// (resources/layouts/puzzle_adventure_*.json).

#include "platform/ui/UILayoutLoader.h"

namespace Corvella::Tillora::Presentation {

struct PuzzleAdventureLayouts {
    static constexpr const char* TutorialLayout = "puzzle_adventure_tutorial_popup";

    // "PuzzleAdventureTutorialPopup".
    static void Register(Engine::UI::UILayoutLoader& loader);
};

} // namespace Corvella::Tillora::Presentation
