#pragma once

// What the game manager drives when it switches between the start screen (the farm's place for now) and a
// level: the screens of each mode, the level screen it loads for a level, and the sound of the switch. The
// application implements it over the UI stand-in; tests give fakes.

#include "framework/core/Task.h"
#include "puzzle/plugins/GameMode.h"
#include "puzzle/plugins/LevelType.h"

#include <cstdint>
#include <memory>

namespace Corvella::App {

// A loaded level screen, as the game manager starts its level.
class ILoadedWordGameScreen {
public:
    virtual ~ILoadedWordGameScreen() = default;
    // Registers the screen's moves controller and out-of-moves controller with the application.
    virtual void RegisterControllers() = 0;
    // Shows the screen object.
    virtual void Activate() = 0;
    // Initialises the screen frame's UIController.
    virtual void InitializeUIController() = 0;
    // Starts the saga level (no life, HUD shown); not awaited.
    virtual void StartSagaLevel(std::int32_t level) = 0;
    // The frame's play path: with the lives' permission the next main (or daily-chase) level starts at a life's
    // cost and the answer is true; otherwise the out-of-lives popup opens and the answer is false.
    virtual bool OnMainScreenPlayClicked() = 0;
    virtual void ShowHud() = 0;
};

class IGameModeScreens {
public:
    virtual ~IGameModeScreens() = default;
    // The sound "level_loading" of a switch into a level.
    virtual void PlayLevelLoadingSound() = 0;
    // The popup manager releases the loaded popups the mode does not keep and preloads those it keeps.
    virtual void PreparePopupsForMode(Tillora::GameMode mode) = 0;
    // The start screen and its interface.
    virtual void ShowVistara() = 0;
    virtual void HideVistara() = 0;
    // Completes when the pre-level interstitial has been shown or skipped.
    virtual Task<> ShowPreLevelInterstitialsAsync(Tillora::LevelType levelType) = 0;
    // Loads the level screen (inactive); a failure is thrown.
    virtual std::shared_ptr<ILoadedWordGameScreen> LoadWordGameScreen() = 0;
    // Releases the loaded level screen, if any.
    virtual void ReleaseWordGameScreen() = 0;
    // The saga level the player picked.
    virtual std::int32_t SelectedSagaLevel() const = 0;
};

} // namespace Corvella::App
