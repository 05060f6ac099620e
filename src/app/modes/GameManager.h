#pragma once

// The owner of the game mode (the farm, a word-game level, a seasonal room) and of every switch between the
// modes, the first entry into the farm, the end of start-up, the back key, the loading circle and the privacy
// and terms links.
//
// GameModeTransition sets the mode at once and finishes the level start, the farm reload or the seasonal
// room load afterwards; GameModSwitched (previous, new) is raised once the level or the reloaded farm is
// shown, at once for the first farm entry and the seasonal room. A farm reload runs the lobby sequence: the
// placement "BackToLobby" with the previous mode as its integer (when in-app messages run) and
// BackToLobbyMessage. Only one level start runs at a time ("StartLevelInternal is already in progress"); a
// level screen that cannot be loaded ends the start, is logged and takes the player back to the farm (not
// forced), so that the next Play starts a level.
//
// Main thread only. Must be owned by a std::shared_ptr: the loads that run on hold one.

#include "app/modes/GameModeServices.h"
#include "app/root/IAMModeComponents.h"

#include "player/profile/ILivesGameManager.h"
#include "ui/popups/framework/PopupServices.h"
#include "wordgame/level/ApplicationShellServices.h"

#include "framework/app/IMessenger.h"
#include "framework/core/Event.h"
#include "framework/logging/ILogger.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvella::Engine {
class Sprite;
}

namespace Corvella::App::Modes {

class WordGameBackgrounds;

// GameMode combinations.
inline constexpr std::int32_t WordBonusModes = 6;
inline constexpr std::int32_t LevelModes = 14;
inline constexpr std::int32_t AllModes = 268435455;

struct GameManagerSettings {
    // The maker's web site, without a trailing slash.
    std::string webHost = "https://www.tillora.example";
};

class GameManager final : public Tillora::IGameManager,
                          public Popups::IGameManager,
                          public Tillora::ILivesGameManager,
                          public IAMGameManager,
                          public std::enable_shared_from_this<GameManager> {
public:
    static constexpr const char* StartInProgressError = "StartLevelInternal is already in progress";
    static constexpr std::int32_t ExitGamePopup = 34;
    static constexpr std::int32_t SettingsGamePopup = 43;
    static constexpr const char* EnteredSeasonalPlacement = "EnteredSeasonal";

    struct Services {
        std::shared_ptr<IGameModeScene> scene;
        std::shared_ptr<IGameModePopups> popups;
        std::shared_ptr<IGameModeFarms> farms;
        std::shared_ptr<IGameModeApp> app;
        std::shared_ptr<IMessenger> messenger;
        std::shared_ptr<Logging::ILogger> logger;
    };

    // Every service is required (ArgumentNullException).
    GameManager(Services services, GameManagerSettings settings = {});

    // (previous mode, new mode) after a switch has taken effect.
    static Event<GameMode, GameMode>& GameModSwitched();

    GameMode CurrentGameMode() const override { return currentGameMode_; }
    GameMode PreviousGameMode() const override { return previousGameMode_; }
    bool IsDailyChaseActive() const override { return isDailyChaseActive_; }
    bool IsSagaActive() const override { return isSagaActive_; }
    bool IsInited() const { return isInited_; }
    // The first entry into the farm has run (StartGameManager); before it the mode is the initial one only.
    bool IsStarted() const { return isStarted_; }
    bool IsStartingLevel() const { return startLevelInProgress_; }
    bool IsNeedToOpenFarmNavigation() const { return isNeedToOpenFarmNavigation_; }
    const std::shared_ptr<IModeWordGame>& WordGame() const { return wordGame_; }
    bool GameModeIsVistara() const { return services_.scene->IsVistaraUIActive(); }
    static constexpr GameMode NextLevelGameMode() { return GameMode::Word; }
    std::string PrivacyUrl() const { return settings_.webHost + "/privacy-policy/"; }
    std::string TermsOfUseUrl() const { return settings_.webHost + "/terms-of-service/"; }

    // Called as the manager registers with the application root (AM::Register).
    void Init() override;
    void Reinit();

    void GameModeTransition(GameMode mode, bool force = false,
                            const std::vector<Analytics::AnalyticsParameter>& parameters = {}, bool runInApps = true,
                            bool isDailyChase = false, bool isSaga = false);
    void MoveToSeasonalRoom(const std::string& farmId, bool openFarmNavigationOnReturn,
                            const std::vector<Analytics::AnalyticsParameter>& parameters);
    Task<> SwitchToSeasonalRoomAsync(std::string seasonalRoomId, bool runInApps);
    void PlayWordGame();
    void PlayBonusGame() { GameModeTransition(GameMode::Bonus); }
    void PrepareGameForPVPInvitation();
    void AppLoaded();
    void AppLoadedPopupsClosed(bool continueFlow);
    void ReturnToPlayVistara();
    void OpenPrivacyPolicy() { services_.app->OpenUrl(PrivacyUrl()); }
    void OpenToS() { services_.app->OpenUrl(TermsOfUseUrl()); }
    void AcceptPrivacyPolicy();
    void StartLoadingCircle() { services_.scene->PlayLoadingCircle(true); }
    void StopLoadingCircle() override { services_.scene->PlayLoadingCircle(false); }
    void ReleaseWordGame();
    // The first entry into the farm.
    void StartGameManager();
    // The back key went down this frame.
    void OnBackKey();

    // The level flow's switch: GameModeTransition without analytics parameters.
    void SwitchGameMode(GameMode mode, const Tillora::GameModeSwitch& flags) override;

    // The level backgrounds (none: no background is prepared and the pictures are none).
    void SetBackgrounds(std::shared_ptr<WordGameBackgrounds> backgrounds) { backgrounds_ = std::move(backgrounds); }
    Task<> ChangeBackgroundsAsync(CancellationToken cancellationToken) override;
    Task<> PreloadSagaBackgroundAsync(CancellationToken cancellationToken);
    std::shared_ptr<Engine::Sprite> WordGameBackground() const;
    std::shared_ptr<Engine::Sprite> SagaBackground() const;

    // The lives logic taken from the scene.
    Tillora::ILivesLogic* LivesLogic() override { return livesLogic_; }
    void SetLivesLogic(Tillora::ILivesLogic* logic) { livesLogic_ = logic; }

    // The running level start, farm reload and seasonal-room load (completed tasks when none runs).
    const Task<>& LevelStart() const { return levelStart_; }
    const Task<>& FarmLoad() const { return farmLoad_; }
    const Task<>& SeasonRoomLoad() const { return seasonRoomLoad_; }

private:
    void RaiseSwitched(GameMode previous, GameMode mode);
    static Task<> StartLevelInternal(std::shared_ptr<GameManager> self, LevelType levelType);
    void OnWordGameReady(std::shared_ptr<IModeWordGame> wordGame, LevelType levelType);
    static Task<> LoadFarmInternal(std::shared_ptr<GameManager> self, GameMode mode, bool runInApps);
    static Task<> LoadSeasonRoomFarmInternal(std::shared_ptr<GameManager> self, std::string farmId,
                                             std::vector<Analytics::AnalyticsParameter> parameters, bool runInApps);
    Task<> LoadSeasonRoom(std::string farmId, std::vector<Analytics::AnalyticsParameter> parameters, bool runInApps);
    void RunSequencer(bool runInApps, bool isSeasonal);

    Services services_;
    GameManagerSettings settings_;
    bool isFirstVistaraLoad_ = false;
    bool isInited_ = false;
    bool isStarted_ = false;
    bool isDailyChaseActive_ = false;
    bool isSagaActive_ = false;
    bool startLevelInProgress_ = false;
    bool isNeedToOpenFarmNavigation_ = false;
    std::string moveToSeasonalRoom_;
    GameMode currentGameMode_ = GameMode::Vistara;
    GameMode previousGameMode_ = GameMode::None;
    std::shared_ptr<IModeWordGame> wordGame_;
    std::shared_ptr<WordGameBackgrounds> backgrounds_;
    Tillora::ILivesLogic* livesLogic_ = nullptr;
    Task<> levelStart_ = Task<>::CompletedTask();
    Task<> farmLoad_ = Task<>::CompletedTask();
    Task<> seasonRoomLoad_ = Task<>::CompletedTask();
};

} // namespace Corvella::App::Modes
