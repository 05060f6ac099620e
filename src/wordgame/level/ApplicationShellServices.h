#pragma once

// What the level flow uses of the application root, its game manager and the screens and services around a
// level start. The application shell (src/app) implements these over the services it composes; being the top
// layer, it cannot offer them from below.

#include "puzzle/plugins/GameMode.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Corvella::Tillora {

// How the level flow asks for a change of the game mode (always without analytics parameters).
struct GameModeSwitch {
    // Switch even when the mode does not change.
    bool force = false;
    // Run the queued in-app actions after the switch.
    bool runInApps = true;
    // The new mode plays a daily-chase level.
    bool isDailyChase = false;
    // The new mode plays a saga level.
    bool isSaga = false;
};

class IGameManager {
public:
    virtual ~IGameManager() = default;
    virtual GameMode CurrentGameMode() const = 0;
    // A daily-chase level is being played.
    virtual bool IsDailyChaseActive() const = 0;

    // The members below are the level screen's; the shell's game manager overrides them. The defaults answer
    // as a shell without a game mode would: no saga, no previous mode, and a switch that goes nowhere.

    // A saga level is being played.
    virtual bool IsSagaActive() const { return false; }
    // The mode before the current one (SeasonRoom for a level started from the seasonal room).
    virtual GameMode PreviousGameMode() const { return GameMode::None; }
    // Switches the game mode; returns without waiting for the switch.
    virtual void SwitchGameMode(GameMode mode, const GameModeSwitch& flags) {
        (void)mode;
        (void)flags;
    }
    // Changes the level background before the next level when it is due; completes when the change is shown.
    virtual Task<> ChangeBackgroundsAsync(CancellationToken cancellationToken) {
        (void)cancellationToken;
        return Task<>::CompletedTask();
    }
};

// The application root's game funnel and error events.
class IWordGameApplication {
public:
    virtual ~IWordGameApplication() = default;
    // The funnel id of the current game.
    virtual std::string GameFunnelId() const = 0;
    virtual void SetGameFunnelId(std::string id) = 0;
    // Set by the start-level popups together with a new game funnel id: the next level keeps that id.
    virtual bool ExternalGameFunnelId() const = 0;
    virtual void SetExternalGameFunnelId(bool value) = 0;
    // The analytics error event "app_errors" with the parameters "code" and "message".
    virtual void LogErrorEvent(std::int32_t code, const std::string& message) = 0;

    // The members below are the level screen's; the application root overrides them (the defaults keep
    // nothing and save nothing).

    // The first word left to find in the level just quit, for the exit reminder; none clears it.
    virtual void SetWordGameWord(std::optional<std::string> word) { (void)word; }
    // The id of the screen on show ("game" on the level screen).
    virtual std::string CurrentScreenId() const { return {}; }
    // Saves the game state locally and pushes it to the cloud.
    virtual void SaveAndPushToCloud() {}
};

// The run-word-game action's calls into the popups, the pre-game boosters, the store and the farm switch.
class IRunWordGameServices {
public:
    virtual ~IRunWordGameServices() = default;
    // The popup manager's message "Levels are being downloaded." (header "Loading Error", button "Ok").
    virtual void ShowNextLevelLoadingErrorPopup() = 0;
    // The pre-game boosters can be offered for the coming level.
    virtual bool ArePreGameBoostersReady() const = 0;
    // Activates the player's unlimited pre-game boosters for the coming level.
    virtual void ActivateUnlimitedPreGameBoosters() = 0;
    // The store offer action's flag that the session started inside a level.
    virtual void SetSessionStartedFromLevel(bool value) = 0;
    // Switches from the farm to the word game with the game manager; returns without waiting for the switch.
    virtual void SwitchToWordGame() = 0;
};

} // namespace Corvella::Tillora
