#pragma once

// The level screen's HUD with the pre-game boosters: when the board is ready (after the level-started event
// and the plugins' board set-up) the HUD it wraps is told first, then the controller starts the picked boosters.
// Everything else goes to the wrapped HUD.

#include "wordgame/boosters/pregame/PreGameBoosterController.h"

#include "wordgame/game/ForwardingWordGameHud.h"

#include <memory>

namespace Corvella::Lexiweave {

class PreGameBoostersHud final : public Tillora::ForwardingWordGameHud {
public:
    // `inner` may be null: a HUD that shows nothing. `controller` may be null: no pre-game boosters.
    PreGameBoostersHud(std::shared_ptr<Tillora::IWordGameHud> inner,
                       std::shared_ptr<PreGameBoosterController> controller);

    void OnPreGameBoostersGameStarted() override;

private:
    std::shared_ptr<PreGameBoosterController> controller_;
};

} // namespace Corvella::Lexiweave
