#pragma once

// The level screen as the parts reach it (LevelScreenInstaller): loaded for each level over what the level is played
// with and what the other parts add to it (LevelScreenExtensions), and released when the level gives way.

#include "framework/core/Task.h"
#include "puzzle/plugins/LevelType.h"
#include "wordgame/game/WordGameServices.h"

#include <memory>

namespace Corvella::App {

class LevelScreenView;

class GameLevelScreens {
public:
    virtual ~GameLevelScreens() = default;

    // Loads the level screen (inactive), releasing the one before; a failure is thrown.
    virtual std::shared_ptr<LevelScreenView> Load() = 0;
    // Releases the loaded level screen, if any.
    virtual void Release() = 0;
    // The loaded level screen, or null.
    virtual const std::shared_ptr<LevelScreenView>& Current() const = 0;
    // Lives as long as the loaded screen (what hands the screen out shares it); null without one.
    virtual const std::shared_ptr<int>& Lifetime() const = 0;
    // What a level is played with.
    virtual Tillora::WordGameServices LevelServices() = 0;
    // Completes when the pre-level interstitial has been shown or skipped.
    virtual Task<> ShowPreLevelInterstitialsAsync(Tillora::LevelType levelType) = 0;
};

} // namespace Corvella::App
