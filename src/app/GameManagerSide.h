#pragma once

// The game's side of the game manager: the manager itself (made by the game's level services step, GameModes.cpp),
// the lobby shown over the farm or hidden as it switches modes, the lobby's Play and the back key, the first entry
// into the farm once the game has loaded, the farm switch, the saga level picked (GameManagerSide.cpp).
//
// Main thread only. Owned by the game; the lobby's and the back key's subscriptions hold it weakly.

#include "app/GameContext.h"

#include "framework/core/Event.h"
#include "framework/core/Task.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::App::Modes {
class GameManager;
}

namespace Corvella::App {

class GameFeatureComposition;
class GameStartupData;

class GameManagerSide final : public std::enable_shared_from_this<GameManagerSide> {
public:
    GameManagerSide(GameContext context, std::shared_ptr<GameStartupData> data,
                    std::shared_ptr<GameFeatureComposition> features);
    GameManagerSide(const GameManagerSide&) = delete;
    GameManagerSide& operator=(const GameManagerSide&) = delete;

    // Null before the level services step and after the game's end.
    const std::shared_ptr<Modes::GameManager>& Manager() const { return gameManager_; }
    void SetManager(std::shared_ptr<Modes::GameManager> manager) { gameManager_ = std::move(manager); }
    // True from the first step of the game's end on.
    bool IsDisposed() const { return disposed_; }

    // Shows the lobby (the game manager's start).
    void Start();
    // The game has loaded: "AppLoaded", the lobby's bottom bar, then the first entry into the farm (once), or the
    // lobby over the farm loaded again.
    void AppLoaded();
    // The lobby's Play and the back key, listened to once the screens stand.
    void ListenToLobbyAndBack();
    // The lobby's Play: the level starts through the farm switch controller (the game manager without one).
    void PlayFromLobby();
    // The sound "level_loading" of a switch into a level.
    void PlayLevelLoadingSound();
    // The lobby over the farm and its interface.
    void ShowVistara();
    void HideVistara();
    // The saga level the player picked.
    std::int32_t SelectedSagaLevel() const;
    // The switch to another farm (compose/IGameFarm.h's; false without a farm switch, logged).
    Task<bool> SwitchToFarm(const std::string& farmType);
    void OnLevelCompleted(std::int32_t level) { completedLevel_ = level; }

    // The game's teardown (PlayGame::Dispose), step by step in its order: the level lets go of the manager, the
    // subscriptions end, the manager goes.
    void BeginDispose();
    void Unsubscribe();
    void ReleaseManager();

private:
    // The back key (left to a popup that is showing): in a level, the level screen's way out; on the start
    // screen, the exit popup.
    void OnBack();

    GameContext context_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<GameStartupData> data_;
    std::shared_ptr<GameFeatureComposition> features_;
    std::shared_ptr<Modes::GameManager> gameManager_;
    // The level whose completion the lobby tells next.
    std::optional<std::int32_t> completedLevel_;
    EventSubscription playSubscription_;
    EventSubscription backSubscription_;
    bool disposed_ = false;
};

} // namespace Corvella::App
