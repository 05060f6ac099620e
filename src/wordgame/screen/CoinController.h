#pragma once

// The level screen's shovel counter: while it lives it listens to the inventory, and a change of shovels
// refreshes the farm HUD's counter with its animation.

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "player/state/Player2.h"
#include "wordgame/screen/IVistaraUIController.h"

#include <memory>

namespace Corvella::Tillora::Presentation {

class CoinController : public Engine::Behaviour {
public:
    CoinController() = default;
    CoinController(const CoinController&) = delete;
    CoinController& operator=(const CoinController&) = delete;

    // Services, set before the component starts: the player, whose inventory it listens to (none: nothing to
    // listen to), and the farm HUD's counter.
    void SetPlayer(std::shared_ptr<Player2> player) { player_ = std::move(player); }
    void SetHud(std::shared_ptr<IVistaraUIController> hud) { hud_ = std::move(hud); }

    // Refreshes the shovel counter (animated).
    void SetShovelsText();

protected:
    void Start() override;
    void OnDestroy() override { itemChanged_.Dispose(); }

private:
    std::shared_ptr<Player2> player_;
    std::shared_ptr<IVistaraUIController> hud_;
    EventSubscription itemChanged_;
};

} // namespace Corvella::Tillora::Presentation
