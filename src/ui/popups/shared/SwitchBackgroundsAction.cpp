/*
 * Packs both sprite names, the image and the colour into one LevelTransitionPopupData and passes
 * it to PopupAction under the switch_backgrounds_popup id, so whoever handles the popup gets its
 * input from that single object.
 */
#include "ui/popups/shared/SwitchBackgroundsAction.h"

#include <utility>

namespace Corvella::Tillora {

SwitchBackgroundsAction::SwitchBackgroundsAction(std::string oldBack, std::string newBack,
                                                 Engine::UI::Image* backgroundImage, Engine::Color transitionColor,
                                                 std::shared_ptr<Placement> placement, FunnelPtr funnel)
    : PopupAction(Popups::PopupID::switch_backgrounds_popup,
                  std::make_shared<LevelTransitionPopupData>(std::move(oldBack), std::move(newBack), backgroundImage,
                                                             transitionColor),
                  std::move(placement), std::move(funnel), false) {}

} // namespace Corvella::Tillora
