#pragma once

// What the level flow uses of the application root, its game manager and the screens and services around a
// level start. The application shell (src/app) implements these over the services it composes; being the top
// layer, it cannot offer them from below.

#include "puzzle/plugins/GameMode.h"

#include <cstdint>
#include <string>

namespace Corvella::Tillora {

class IGameManager {
public:
    virtual ~IGameManager() = default;
    virtual GameMode CurrentGameMode() const = 0;
    // A daily-chase level is being played.
    virtual bool IsDailyChaseActive() const = 0;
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
