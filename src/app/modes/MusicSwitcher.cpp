/*
 * Turns two events into calls of one music callback: a mode switch passes its new mode on, while a
 * seasonal load asks for the current mode at that moment. Init makes the subscriptions and Reinit
 * renews them. The handlers capture a raw this, so the subscriptions are kept as members.
 */
#include "app/modes/MusicSwitcher.h"

#include "app/modes/GameManager.h"

#include "framework/core/Exceptions.h"

namespace Corvella::App::Modes {

MusicSwitcher::MusicSwitcher(std::function<void(GameMode)> switchMusic, std::function<GameMode()> currentMode,
                             Event<>* seasonalLoaded)
    : switchMusic_(std::move(switchMusic)), currentMode_(std::move(currentMode)), seasonalLoaded_(seasonalLoaded) {
    if (!switchMusic_) {
        throw ArgumentNullException("switchMusic");
    }
    if (!currentMode_) {
        throw ArgumentNullException("currentMode");
    }
}

void MusicSwitcher::Init() {
    modeSwitched_ = GameManager::GameModSwitched().Subscribe(
        [this](GameMode previous, GameMode mode) { OnGameModeSwitched(previous, mode); });
    if (seasonalLoaded_ != nullptr) {
        roomLoaded_ = seasonalLoaded_->Subscribe([this] { OnSeasonalLoaded(); });
    }
}

void MusicSwitcher::Reinit(Event<>* seasonalLoaded) {
    // Both go before the pointer changes: with a null event Init leaves roomLoaded_ untouched, and
    // the old room subscription would stay.
    modeSwitched_.Dispose();
    roomLoaded_.Dispose();
    seasonalLoaded_ = seasonalLoaded;
    Init();
}

void MusicSwitcher::OnGameModeSwitched(GameMode previous, GameMode mode) {
    (void)previous;
    if (mode != GameMode::SeasonRoom) {
        switchMusic_(mode);
    }
}

void MusicSwitcher::OnSeasonalLoaded() {
    switchMusic_(currentMode_());
}

} // namespace Corvella::App::Modes
