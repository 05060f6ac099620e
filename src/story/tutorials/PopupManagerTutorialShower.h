#pragma once

// Shows the tutorial popup ("game_tutorial") through a popup manager for the strategies: with the tasks'
// in-data for a tutorial about tasks, closing allowed, and the popup's event data; the showing callback gets
// the popup as a tutorial overlay (none when the popup shown is not one). Main thread only.

#include "story/tutorials/ITutorialPopupShower.h"

#include <functional>

namespace Corvella::Popups {
class PopupManager;
}

namespace Corvella::Story {

class PopupManagerTutorialShower final : public ITutorialPopupShower {
public:
    // The manager to show through; null: the installed popup environment's.
    explicit PopupManagerTutorialShower(std::function<Popups::PopupManager*()> manager = nullptr)
        : manager_(std::move(manager)) {}

    void ShowTutorialPopup(bool isTaskTutorial, Showing onShowing) override;

private:
    std::function<Popups::PopupManager*()> manager_;
};

} // namespace Corvella::Story
