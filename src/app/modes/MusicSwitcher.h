#pragma once

// The music of the current game mode: every mode switch but the one into a seasonal room switches the music
// at once; a seasonal room's music starts when the room has loaded (the switch controller's seasonal-loaded
// event), with the game manager's current mode. Main thread only.

#include "app/root/IAMModeComponents.h"

#include "puzzle/plugins/GameMode.h"

#include "framework/core/Event.h"

#include <functional>

namespace Corvella::App::Modes {

using Tillora::GameMode;

class MusicSwitcher final : public IAMMusicSwitcher {
public:
    // `switchMusic` is the audio controller's SwitchMusic; `currentMode` the game manager's current mode;
    // `seasonalLoaded` the switch controller's event (none: no seasonal rooms), which must outlive the switcher
    // or be dropped by Reinit first.
    MusicSwitcher(std::function<void(GameMode)> switchMusic, std::function<GameMode()> currentMode,
                  Event<>* seasonalLoaded);

    bool IsInited() const noexcept { return isInited_; }
    void SetInited(bool value) noexcept { isInited_ = value; }

    // Follows the mode switches and the seasonal room loads; called as the switcher registers with the
    // application root (AM::Register).
    void Init() override;
    // Drops both subscriptions, then Init with the given seasonal-loaded event.
    void Reinit(Event<>* seasonalLoaded);

    void OnGameModeSwitched(GameMode previous, GameMode mode);
    void OnSeasonalLoaded();

private:
    std::function<void(GameMode)> switchMusic_;
    std::function<GameMode()> currentMode_;
    Event<>* seasonalLoaded_;
    EventSubscription modeSwitched_;
    EventSubscription roomLoaded_;
    bool isInited_ = false;
};

} // namespace Corvella::App::Modes
