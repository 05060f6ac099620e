#pragma once

// The game as the game manager drives it: its screens and sounds (IGameModeScene), its popup manager
// (IGameModePopups) and its placements, analytics, player and browser (IGameModeApp); GameModeFarms: its farm switch
// and seasonal rooms (IGameModeFarms). Each holds the game weakly, so that the game manager the game owns never keeps
// the game alive; once the game is gone every call does nothing and answers the empty value.

#include "app/modes/GameManager.h"
#include "app/modes/GameModeServices.h"

#include "analytics/AnalyticsPlayerData.h"

#include <memory>

namespace Corvella::App {

class PlayGame;

class GameModes final : public Modes::IGameModeScene, public Modes::IGameModePopups, public Modes::IGameModeApp {
public:
    explicit GameModes(std::weak_ptr<PlayGame> game) : game_(std::move(game)) {}

    // IGameModeScene
    void SetVistaraActive(bool active) override;
    bool IsVistaraUIActive() const override;
    void ShowBanner() override {}
    void PlayLevelLoadingSound() override;
    void UnloadUnusedAssets() override {}
    void UpdateTasksButtonIndicator() override {}
    // The lobby HUD's bottom bar slides in or out (nothing before the lobby is made).
    void ShowBottomBar(bool show) override;
    void PlayLoadingCircle(bool on) override { (void)on; }
    Task<> ShowPreLevelInterstitialsAsync(Modes::LevelType levelType) override;
    void LoadWordGame(std::function<void(std::shared_ptr<Modes::IModeWordGame>)> ready,
                      std::function<void(const std::string& error)> failed) override;
    void ReleaseWordGame() override;
    std::int32_t SelectedSagaLevel() const override;
    void InitAndExitNovel() override {}
    void EndRunningFarmScript() override {}

    // IGameModePopups
    bool Exists() const override;
    void PrepareForGameMode(Modes::GameMode mode) override;
    bool HasActivePopup() const override;
    void OpenPopup(std::int32_t popupId) override;
    void CloseActivePopup() override;
    void ForceCloseAllPopups() override;
    void CancelChoicesPopup() override {}
    void CancelReChoice() override {}

    // IGameModeApp
    void InvokePlacement(const std::string& name, std::optional<std::int32_t> parameter,
                         std::shared_ptr<const Funnel> funnel) override;
    void LogEvent(const std::string& name, const std::vector<Analytics::AnalyticsParameter>& parameters) override;
    void LogPrivacyAccepted() override;
    std::string GameFunnelId() const override;
    // The event manager refreshes the user id and sends the player's user properties that changed.
    void UpdateAnalyticsPlayerData() override;
    void GrantUnlimitedLives() override;
    // The farm's story tutorials still have "Tasks" to show (false before the farm's task services exist).
    bool IsTaskTutorialRequired() const override;
    std::int32_t LastWonLevel() const override;
    // The farm tasks the player has completed, over every farm.
    std::int32_t CompletedTaskCount() const override;
    // The player's first-run flag: set when the start found no save it could read.
    bool IsFirstRun() const override;
    // The player record's difficulty group ("A", "B" or "C").
    std::string DifficultyGroup() const override;
    void SetHasNextLevelButton(bool value) override;
    void DeleteSave() override;
    // The player's first-day launch becomes today (midnight UTC); the root's first-run mark is its session's.
    void MarkFirstRunStarted() override;
    // The player's accepted terms version rises to `version` (never falls) and the record is marked changed.
    void AcceptToSVersion(std::int32_t version) override;
    void OpenUrl(const std::string& url) override;

    // The lobby buttons' answer of the game manager, kept for as long as the game manager keeps this.
    void KeepLobbyButtonModes(std::shared_ptr<const void> modes) { lobbyButtonModes_ = std::move(modes); }

private:
    std::weak_ptr<PlayGame> game_;
    std::shared_ptr<const void> lobbyButtonModes_;
};

// The game's farm switch controller and seasonal rooms, as the game manager drives them.
class GameModeFarms final : public Modes::IGameModeFarms {
public:
    explicit GameModeFarms(std::weak_ptr<PlayGame> game) : game_(std::move(game)) {}

    bool Exists() const override;
    // To the player's current farm; a switch that fails has told the player and is logged.
    Task<> SwitchFarmsAsync() override;
    // An empty id: the farm held behind the room becomes the current farm again and is shown.
    Task<bool> SwitchToSeasonRoomFarmAsync(const std::string& farmId) override;
    bool HasActiveFarm() const override;
    void ReturnToPlayVistara() override;
    void TutorialCheckRun() override;
    std::string CurrentSeasonalRoomFarm() const override;
    void ForceEnableTaskIcons() override;

private:
    std::weak_ptr<PlayGame> game_;
};

// The player as the event manager's user properties read it: ids, difficulty group, farm, task category, last task,
// pass and levels won. An empty text is none; without the game or its player every text is none.
Analytics::AnalyticsPlayerData AnalyticsPlayerDataOf(const std::weak_ptr<PlayGame>& game);

// The game manager's services over the game (its scene, popups, farms and root), with the messenger and logger.
Modes::GameManager::Services GameModeServicesOf(const std::weak_ptr<PlayGame>& game,
                                                std::shared_ptr<IMessenger> messenger,
                                                std::shared_ptr<Logging::ILogger> logger);

} // namespace Corvella::App
