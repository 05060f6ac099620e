#pragma once

// What the moves counter, the out-of-moves offer and the popups around a level use of their surroundings, as
// small interfaces the application implements over its real services:
//
// - IWordGameScreenProvider: the level screen now loaded (none outside a level) and its running level.
// - IScreenNavigation: the screen manager's current screen id, going back one screen and going to a scene.
// - IWoodpeckerBooster: the pre-game booster controller's woodpecker played at once after a purchase.
//
// Main thread only.

#include "ads/IRewardedVideoAds.h"
#include "wordgame/game/IWordGameScreen.h"
#include "wordgame/moves/RunningLevel.h"

#include "framework/common/Funnel.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Tillora {

class IWordGameScreenProvider {
public:
    virtual ~IWordGameScreenProvider() = default;
    // The loaded level screen; null while none is loaded.
    virtual IWordGameScreen* CurrentScreen() = 0;
    // The running level's figures; none while the screen has no puzzle game.
    virtual std::optional<RunningLevel> CurrentLevel() = 0;
};

class IScreenNavigation {
public:
    virtual ~IScreenNavigation() = default;
    // "game" on the level screen; empty when no screen is current.
    virtual std::string CurrentScreenId() const = 0;
    virtual void Back() = 0;
    virtual void NavigateToScene(const std::string& sceneName) = 0;
};

class IWoodpeckerBooster {
public:
    virtual ~IWoodpeckerBooster() = default;
    // Plays the woodpecker booster on the running level at once (the one awarded with bought moves).
    virtual void WoodpeckerUsedOutOfMoves() = 0;
};

} // namespace Corvella::Tillora
