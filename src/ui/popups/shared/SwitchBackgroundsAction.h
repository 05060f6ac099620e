#pragma once

// The background switch between levels: the popup "switch_backgrounds_popup" with the old and new
// background, the image that shows them and the colour of the transition.

#include "ui/popups/actions/PopupAction.h"

#include "platform/engine/Color.h"
#include "platform/ui/Image.h"

#include <string>

namespace Corvella::Tillora {

class LevelTransitionPopupData : public Popups::IPopupData {
public:
    LevelTransitionPopupData() = default;
    LevelTransitionPopupData(std::string oldBackground, std::string newBackground, Engine::UI::Image* backgroundImage,
                             Engine::Color transitionColor)
        : OldBackground(std::move(oldBackground)), NewBackground(std::move(newBackground)),
          BackgroundImage(backgroundImage), TransitionColor(transitionColor) {}

    // Sprite names.
    std::string OldBackground;
    std::string NewBackground;
    Engine::ObjectPtr<Engine::UI::Image> BackgroundImage;
    Engine::Color TransitionColor;
};

class SwitchBackgroundsAction : public Popups::PopupAction {
public:
    SwitchBackgroundsAction(std::string oldBack, std::string newBack, Engine::UI::Image* backgroundImage,
                            Engine::Color transitionColor, std::shared_ptr<Placement> placement, FunnelPtr funnel);
};

} // namespace Corvella::Tillora
