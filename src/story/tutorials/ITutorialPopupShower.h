#pragma once

// How a strategy asks for the tutorial popup ("game_tutorial"): the game's popup manager implements it. The
// showing callback gets the popup shown (any popup; the strategy checks that it is a tutorial overlay) when it
// starts showing.

#include <functional>

namespace Corvella::Story {

class ITutorialOverlay;

class ITutorialPopupShower {
public:
    // `overlay` is null when the popup shown was not a tutorial overlay.
    using Showing = std::function<void(ITutorialOverlay* overlay)>;

    virtual ~ITutorialPopupShower() = default;
    // Shows "game_tutorial" (with the tasks in-data when `isTaskTutorial`), closing allowed, event data
    // {Name "game_tutorial", IsInapp false, TriggerPlace "AInGameTutorialStrategy::ShowTutorialPopup"}.
    virtual void ShowTutorialPopup(bool isTaskTutorial, Showing onShowing) = 0;
};

} // namespace Corvella::Story
