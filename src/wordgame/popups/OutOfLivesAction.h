#pragma once

// Shows the out-of-lives popup as opened from a level (screen source Game), for the placement and funnel it is
// made with. The level-completed routing queues it when the player plays on without a life.

#include "wordgame/game/LevelPopupData.h"

#include "ui/popups/actions/PopupAction.h"

#include <memory>

namespace Corvella::Tillora {

class OutOfLivesAction final : public Popups::PopupAction {
public:
    OutOfLivesAction(std::shared_ptr<Placement> placement, std::shared_ptr<const Corvella::Funnel> funnel)
        : PopupAction(Popups::PopupID::out_of_lives, std::make_shared<OutOfLivesPopupInData>(ScreenSource::Game),
                      std::move(placement), std::move(funnel), false) {}
};

} // namespace Corvella::Tillora
