#pragma once

// The application shell's game manager: which game mode is shown (the start screen or a level), the switch
// between them, and the level-start routine of a switch into a level.
//
// A switch into Word (not forced) plays "level_loading", prepares the popups for the mode and runs the level
// start: it awaits the pre-level
// interstitial, loads the level screen, registers its controllers, activates it, initialises its UIController
// and asks for the level (the saga level, or the next main level behind the lives check), shows the HUD when the
// level was started, raises GameModeChanged and sends WordModeChangedMessage (features/framework/product).
// Only one level start runs at a time: a switch into Word while one runs is refused and logged ("StartLevelInternal is already in progress").
// A switch to Vistara releases the level screen and shows the start screen.
//
// Main thread only. Must be owned by a std::shared_ptr: the level start holds one.

#include "app/GameModeScreens.h"

#include "analytics/AnalyticsParameter.h"
#include "framework/app/IMessenger.h"
#include "framework/core/Event.h"
#include "framework/core/Task.h"
#include "framework/logging/ILogger.h"
#include "player/profile/ILivesGameManager.h"
#include "puzzle/plugins/GameMode.h"
#include "ui/popups/framework/PopupServices.h"
#include "wordgame/level/ApplicationShellServices.h"

#include <memory>
#include <optional>
#include <vector>

namespace Corvella::App {

using Tillora::GameMode;
using Tillora::LevelType;

class GameManager final : public Tillora::IGameManager,
                          public Popups::IGameManager,
                          public Tillora::ILivesGameManager,
                          public std::enable_shared_from_this<GameManager> {
public:
    static constexpr const char* StartInProgressError = "StartLevelInternal is already in progress";

    // Every argument is required (ArgumentNullException).
    GameManager(std::shared_ptr<IGameModeScreens> screens, std::shared_ptr<IMessenger> messenger,
                std::shared_ptr<Logging::ILogger> logger);

    GameMode CurrentGameMode() const override { return currentGameMode_; }
    GameMode PreviousGameMode() const override { return previousGameMode_; }
    bool IsDailyChaseActive() const override { return isDailyChaseActive_; }
    bool IsSagaActive() const override { return isSagaActive_; }
    // The loaded level screen, none outside a level.
    const std::shared_ptr<ILoadedWordGameScreen>& WordGame() const { return wordGame_; }
    // A level start is running.
    bool IsStartingLevel() const { return startLevelInProgress_; }

    // There is no loading circle to stop.
    void StopLoadingCircle() override {}

    // The lives logic, set by the scene set-up.
    Tillora::ILivesLogic* LivesLogic() override { return livesLogic_; }
    void SetLivesLogic(Tillora::ILivesLogic* logic) { livesLogic_ = logic; }

    // The level flow's switch: GameModeTransition without analytics parameters.
    void SwitchGameMode(GameMode mode, const Tillora::GameModeSwitch& flags) override;
    // The background change before the next level: no background choice is made yet, so it completes at once.
    Task<> ChangeBackgroundsAsync(CancellationToken cancellationToken) override;

    void GameModeTransition(GameMode mode, bool force = false,
                            const std::vector<Analytics::AnalyticsParameter>* analyticsParameters = nullptr,
                            bool runInApps = true, bool isDailyChase = false, bool isSaga = false);

    // The running level start (a completed task when none runs).
    const Task<>& LevelStart() const { return levelStart_; }

    // (previous mode, new mode), once the new mode is shown.
    Event<GameMode, GameMode>& GameModeChanged() { return gameModeChanged_; }

private:
    static Task<> StartLevelInternal(std::shared_ptr<GameManager> self, GameMode previous);
    void StartLevel(GameMode previous);
    void RaiseChanged(GameMode previous, GameMode mode);

    std::shared_ptr<IGameModeScreens> screens_;
    std::shared_ptr<IMessenger> messenger_;
    std::shared_ptr<Logging::ILogger> logger_;
    GameMode currentGameMode_ = GameMode::None;
    GameMode previousGameMode_ = GameMode::None;
    bool isDailyChaseActive_ = false;
    bool isSagaActive_ = false;
    bool startLevelInProgress_ = false;
    std::shared_ptr<ILoadedWordGameScreen> wordGame_;
    Tillora::ILivesLogic* livesLogic_ = nullptr;
    Task<> levelStart_ = Task<>::CompletedTask();
    Event<GameMode, GameMode> gameModeChanged_;
};

} // namespace Corvella::App
