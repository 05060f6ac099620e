#pragma once

// The level screen as the game's parts reach it (LevelScreensInstaller): one loaded for each level, over what a
// level is played with and what every installer adds to it, and released when the level gives way.
//
// Main thread only.

#include "framework/core/Task.h"
#include "puzzle/plugins/LevelType.h"
#include "wordgame/game/WordGameServices.h"

#include <memory>

namespace Corvella::Tillora {
class IWordGame;
}

namespace Corvella::App {

class LevelScreenView;

class ILevelScreens {
public:
    virtual ~ILevelScreens() = default;

    // Loads the level screen (inactive) under the UI root, releasing the one before; a failure is thrown.
    virtual std::shared_ptr<LevelScreenView> Load() = 0;
    // Releases the loaded level screen, if any.
    virtual void Release() = 0;
    // The loaded level screen, or null.
    virtual std::shared_ptr<LevelScreenView> Current() const = 0;
    // Lives as long as the loaded screen: a handle into the screen shares it, and locks to none once the screen
    // is released. Null without a screen.
    virtual std::shared_ptr<int> Lifetime() const = 0;
    // The loaded screen's level as the level plugins reach it (sharing its lifetime), or null.
    virtual std::shared_ptr<Tillora::IWordGame> PluginScreen() const = 0;
    // What a level (and the interstitials before it) is played with, each installer's share added.
    virtual Tillora::WordGameServices LevelServices() = 0;
    // Completes when the pre-level interstitial has been shown or skipped.
    virtual Task<> ShowPreLevelInterstitialsAsync(Tillora::LevelType levelType) = 0;
};

// The level screens the living root holds, or null (also without a root); the screen they have loaded, or null.
std::shared_ptr<ILevelScreens> FindLevelScreens();
std::shared_ptr<LevelScreenView> FoundLevelScreen();

} // namespace Corvella::App
