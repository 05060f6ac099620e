/*
 * Connects the game manager to the running game: it turns the manager's requests about scenes,
 * popups, farms and player data into calls on the game's own parts. The adapters hold the game
 * weakly and look parts up at the time of a call, so with the game or a part gone a request does
 * nothing or gets a neutral answer such as false, 0 or an empty string.
 * PlayGame::CreateGameManager builds the services, one GameModes object serving as scene, popups
 * and app beside a GameModeFarms, and makes the manager over them. For a level start,
 * ShowPreLevelInterstitialsAsync runs the waits and LoadWordGame hands back the loaded screen
 * wrapped as a ModeWordGame.
 */
#include "app/GameModes.h"

#include "app/FarmScene.h"
#include "app/FarmTaskServices.h"
#include "app/GameApplicationInfo.h"
#include "app/GameBackgrounds.h"
#include "app/GameManagerSide.h"
#include "app/GameStartupData.h"
#include "app/LevelPopups.h"
#include "app/LevelScreenView.h"
#include "app/LobbyScreen.h"
#include "app/PlayGame.h"
#include "app/RootEventManager.h"
#include "app/compose/IGamePopups.h"
#include "app/compose/ILevelScreens.h"
#include "app/compose/ILobby.h"
#include "app/compose/ISeasonalRooms.h"
#include "app/features/NoRemoteImages.h"
#include "app/modes/LobbyButtonModes.h"

#include "farm/scene/controller/FarmController.h"
#include "farm/scene/seasonal/SeasonRoomController.h"
#include "farm/scene/switching/VistaraSwitchController.h"
#include "placements/PlacementCollection.h"
#include "player/profile/Player.h"
#include "player/record/SkuTransactionFlags.h"
#include "player/skus/SkuId.h"
#include "player/skus/SkuItem.h"
#include "rewards/features/LiveSeasonalRoomsFeature.h"
#include "save/SaveManager.h"
#include "story/tutorials/TutorialController.h"
#include "story/tutorials/TutorialNamesEnum.h"
#include "tasks/lobby/UIVistaraHUD.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/widgets/BaseLobbyButtonController.h"
#include "wordgame/game/WordGame.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SystemBrowser.h"

#include <chrono>
#include <exception>
#include <limits>

#include "app/compose/IGameFarm.h"
#include "app/compose/IGameFarmTasks.h"

namespace Corvella::App {

namespace {

// The loaded level screen as the game manager starts its level. The screen is held for as long as the game manager
// keeps its word game; the game releases the screen's objects itself.
class ModeWordGame final : public Modes::IModeWordGame {
public:
    explicit ModeWordGame(std::shared_ptr<LevelScreenView> view) : view_(std::move(view)) {}

    void RegisterControllers() override { view_->RegisterControllers(); }
    // The screen builds its own hint controller over its word game.
    void ReinitHintController() override {}
    void Activate() override { view_->Activate(); }
    void InitializeUIController() override { view_->InitializeUIController(); }
    void StartSagaLevel(std::int32_t level) override { view_->StartSagaLevel(level); }
    bool OnMainScreenPlayClicked() override { return view_->OnMainScreenPlayClicked(); }
    void ShowHud() override { view_->ShowHud(); }
    // The word game is asked for on each call and not cached, because the view can have none; the
    // answer is then false, here and in IsLevelInProgress.
    bool IsFirstLevel() const override {
        const Tillora::WordGame* game = view_->Game();
        return game != nullptr && game->IsFirstLevel();
    }
    bool IsLevelInProgress() const override {
        const Tillora::WordGame* game = view_->Game();
        return game != nullptr && game->IsLevelInProgress();
    }
    std::int32_t PuzzleConfigId() const override {
        const Tillora::WordGame* game = view_->Game();
        // Two things can be missing, the word game and its current level, and both end as id 0.
        // LevelId builds on this, so it gives "0" without a level and "412" for configId 412.
        const auto level = game ? game->CurrentLevel() : std::nullopt;
        return level ? level->configId : 0;
    }
    std::string LevelId() const override { return std::to_string(PuzzleConfigId()); }

private:
    std::shared_ptr<LevelScreenView> view_;
};

} // namespace

void GameModes::SetVistaraActive(bool active) {
    const auto game = game_.lock();
    // The game object can outlive the start of its teardown, so a live pointer is not enough:
    // BeginDispose sets the disposed flag first, and from then on the lobby is neither shown nor
    // hidden from here.
    if (!game || game->ManagerSide()->IsDisposed()) {
        return;
    }
    if (active) {
        game->ManagerSide()->ShowVistara();
        return;
    }
    // A seasonal room is loaded into the farm scene: hidden, the scene would stop the room's load it runs.
    if (game->ManagerSide()->Manager() &&
        game->ManagerSide()->Manager()->CurrentGameMode() == Modes::GameMode::SeasonRoom) {
        return;
    }
    // Reached without a manager too: no mode can be asked for then, and the lobby and farm are
    // hidden as for a level.
    game->ManagerSide()->HideVistara();
}

bool GameModes::IsVistaraUIActive() const {
    const auto game = game_.lock();
    const LobbyScreen* lobby = game ? FoundLobbyScreen() : nullptr;
    // Reads the flag that ShowVistara sets and HideVistara clears on the lobby screen.
    // ListenToLobbyAndBack clears it as well, so the answer is false until the lobby is first
    // shown.
    return lobby && lobby->GetGameObject()->ActiveSelf();
}

void GameModes::ShowBottomBar(bool show) {
    const auto game = game_.lock();
    // The lobby is looked up only while the game stands and its teardown has not begun; a lobby
    // without a HUD is left as it is.
    const auto lobby = game && !game->ManagerSide()->IsDisposed() ? FindLobby() : nullptr;
    if (Tillora::UIVistaraHUD* hud = lobby ? lobby->Hud() : nullptr) {
        hud->ShowBottomBar(show);
    }
}

void GameModes::PlayLevelLoadingSound() {
    if (const auto game = game_.lock()) {
        game->ManagerSide()->PlayLevelLoadingSound();
    }
}

namespace {

// The interstitials, then the level's backgrounds, before the level screen opens. Holds neither the game nor
// the game manager across its waits.
Task<> PrepareLevelAsync(std::weak_ptr<PlayGame> weak, Modes::LevelType levelType) {
    std::weak_ptr<Modes::GameManager> manager;
    if (const auto game = weak.lock()) {
        // Kept weakly from here so that the background step below can tell whether the manager
        // survived the interstitials. With the game already gone it stays empty, and both steps
        // are skipped.
        manager = game->ManagerSide()->Manager();
        if (const auto screens = FindLevelScreens()) {
            auto interstitials = screens->ShowPreLevelInterstitialsAsync(levelType);
            co_await interstitials;
        }
    }
    // Declared outside the lock so that the strong reference to the manager ends with the if,
    // before the wait. Starting as a completed task, it lets the await pass at once when the
    // manager is gone.
    Task<> backgrounds = Task<>::CompletedTask();
    if (const auto held = manager.lock()) {
        // Only a saga level takes the saga preload; any other level type goes through the general
        // background change.
        backgrounds = levelType == Modes::LevelType::Saga ? held->PreloadSagaBackgroundAsync(CancellationToken())
                                                          : held->ChangeBackgroundsAsync(CancellationToken());
    }
    co_await backgrounds;
}

} // namespace

Task<> GameModes::ShowPreLevelInterstitialsAsync(Modes::LevelType levelType) {
    // The work is in a free coroutine that takes its arguments by value. As a member coroutine it
    // would reach game_ through this, which would then have to outlive the waits.
    return PrepareLevelAsync(game_, levelType);
}

// Answers through one of the two callbacks before it returns: failed with a text when the game is
// ending, no screen can be had or loading throws a std::exception, otherwise ready with the
// wrapped screen. Callers must be prepared for the callback to run inside their own call.
void GameModes::LoadWordGame(std::function<void(std::shared_ptr<Modes::IModeWordGame>)> ready,
                             std::function<void(const std::string& error)> failed) {
    const auto game = game_.lock();
    if (!game || game->ManagerSide()->IsDisposed()) {
        failed("The game is gone");
        return;
    }
    const auto screens = FindLevelScreens();
    if (!screens) {
        failed("No level screen was made");
        return;
    }
    // Declared ahead of the try so that ready is called outside it. An exception thrown by ready
    // itself is therefore not caught here and reported as a failed load.
    std::shared_ptr<LevelScreenView> view;
    try {
        view = screens->Load();
    } catch (const std::exception& error) {
        failed(error.what());
        return;
    }
    if (!view) {
        failed("No level screen was made");
        return;
    }
    ready(std::make_shared<ModeWordGame>(std::move(view)));
}

void GameModes::ReleaseWordGame() {
    // The disposed flag is not tested here, unlike in LoadWordGame. BeginDispose sets the flag
    // before it tells the manager to release its word game, so a test would skip a release asked
    // for during teardown.
    if (const auto screens = game_.lock() ? FindLevelScreens() : nullptr) {
        screens->Release();
    }
}

std::int32_t GameModes::SelectedSagaLevel() const {
    const auto game = game_.lock();
    // The fallback is the lowest level the manager side gives: it raises a smaller selection to 1,
    // so a selected level of 0 also comes back as 1.
    return game ? game->ManagerSide()->SelectedSagaLevel() : 1;
}

bool GameModes::Exists() const {
    const auto game = game_.lock();
    // Tells whether popups can be shown at all, not whether one is open; HasActivePopup answers
    // that.
    return game && FoundGamePopups() != nullptr;
}

void GameModes::PrepareForGameMode(Modes::GameMode mode) {
    if (IGamePopups* popups = game_.lock() ? FoundGamePopups() : nullptr) {
        popups->PrepareForGameMode(mode);
    }
}

bool GameModes::HasActivePopup() const {
    const auto game = game_.lock();
    return game && FoundGamePopups() && FoundGamePopups()->HasActivePopups();
}

void GameModes::OpenPopup(std::int32_t popupId) {
    if (const auto game = game_.lock(); game && FoundGamePopups()) {
        // The number is cast without a range check, so the caller must pass the value of a PopupID
        // member.
        FoundGamePopups()->Show(static_cast<Popups::PopupID>(popupId));
    }
}

void GameModes::CloseActivePopup() {
    // Goes to the popup framework's current manager directly, so it needs no game, unlike the
    // neighbouring popup calls.
    if (Popups::PopupManager* manager = Popups::PopupEnvironment::Manager()) {
        manager->CloseActivePopup();
    }
}

void GameModes::ForceCloseAllPopups() {
    if (const auto game = game_.lock(); game && FoundGamePopups()) {
        FoundGamePopups()->ForceCloseAllPopups();
    }
}

void GameModes::InvokePlacement(const std::string& name, std::optional<std::int32_t> parameter,
                                std::shared_ptr<const Funnel> funnel) {
    const auto game = game_.lock();
    if (!game || !game->Data()->Placements()) {
        return;
    }
    // A placement invoked without arguments (no parameter, no funnel) runs on the collection's default ones.
    std::shared_ptr<Tillora::PlacementArgs> args;
    // The optional is tested, not its number, so a parameter of 0 still counts as given. A
    // parameter of 5 without a funnel makes PlacementArgs(5); a funnel alone makes arguments
    // without a parameter; with neither, args stays null.
    if (parameter && funnel) {
        args = std::make_shared<Tillora::PlacementArgs>(*parameter, std::move(funnel));
    } else if (parameter) {
        args = std::make_shared<Tillora::PlacementArgs>(*parameter);
    } else if (funnel) {
        args = std::make_shared<Tillora::PlacementArgs>(std::move(funnel));
    }
    game->Data()->Placements()->Invoke(name, std::move(args));
}

void GameModes::LogEvent(const std::string& name, const std::vector<Analytics::AnalyticsParameter>& parameters) {
    if (const auto game = game_.lock(); game && game->Data()->EventManager()) {
        game->Data()->EventManager()->LogEvent(name, parameters);
    }
}

void GameModes::LogPrivacyAccepted() {
    LogEvent("GDPR_accepted", {{"deep_link", std::string()}});
}

void GameModes::UpdateAnalyticsPlayerData() {
    if (const auto game = game_.lock(); game && game->Data()->EventManager()) {
        game->Data()->EventManager()->UpdatePlayerData();
    }
}

std::string GameModes::GameFunnelId() const {
    const auto game = game_.lock();
    return game && game->Data()->ApplicationInfo() ? game->Data()->ApplicationInfo()->GameFunnelId() : std::string();
}

void GameModes::GrantUnlimitedLives() {
    const auto game = game_.lock();
    if (!game || !game->Data()->Record()) {
        return;
    }
    // The lives logic follows the award: the unlimited-lives item is bundle-only, so nothing is stored.
    game->Data()->Record()->Inventory().Add(Tillora::SkuItem(static_cast<std::uint16_t>(Tillora::SkuId::LivesUnlimited),
                                                             std::numeric_limits<std::int64_t>::max()),
                                            "", "GameManager", Funnel::CreateDefault(),
                                            Tillora::SkuTransactionFlags::Cheat, 0);
}

// Without a profile the answer is false, so missing player data does not pass for a first run,
// whose preparation deletes the save file.
bool GameModes::IsFirstRun() const {
    const auto game = game_.lock();
    return game && game->Data()->Profile() && game->Data()->Profile()->FirstRun();
}

std::string GameModes::DifficultyGroup() const {
    const auto game = game_.lock();
    return game && game->Data()->Profile() ? game->Data()->Profile()->DiffGroup() : std::string();
}

void GameModes::MarkFirstRunStarted() {
    const auto game = game_.lock();
    if (!game || !game->Data()->Profile() || !game->Facts().Clock) {
        return;
    }
    // Cuts the time down to the start of the UTC day: launches at 00:05 and 17:40 UTC on one day
    // store the same value. The player's local day can differ from it.
    game->Data()->Profile()->SetFirstDayLaunch(std::chrono::floor<std::chrono::days>(game->Facts().Clock->UtcNow()));
}

void GameModes::SetHasNextLevelButton(bool value) {
    if (const auto game = game_.lock(); game && game->Data()->Profile()) {
        game->Data()->Profile()->SetHasNextLevelButton(value);
    }
}

bool GameModes::IsTaskTutorialRequired() const {
    const auto game = game_.lock();
    // The lobby HUD asks the same tutorials, so the bar it shows after a level agrees with this answer.
    return game && FoundFarmTasks() &&
           FoundFarmTasks()->Tutorials().IsTutorialRequired(
               Story::TutorialNames::ToString(Story::TutorialNamesEnum::Tasks));
}

std::int32_t GameModes::CompletedTaskCount() const {
    const auto game = game_.lock();
    return game && game->Data()->Profile() ? game->Data()->Profile()->CompletedTasks() : 0;
}

void GameModes::AcceptToSVersion(std::int32_t version) {
    if (const auto game = game_.lock(); game && game->Data()->Profile()) {
        game->Data()->Profile()->AcceptToSVersion(version);
    }
}

std::int32_t GameModes::LastWonLevel() const {
    const auto game = game_.lock();
    // The lobby shows this number plus one as the level to play: 7 won shows level 8, and the 0
    // given without a profile corresponds to level 1.
    return game && game->Data()->Profile() ? game->Data()->Profile()->LastLevelWon() : 0;
}

void GameModes::DeleteSave() {
    if (const auto game = game_.lock(); game && game->Data()->Saves()) {
        game->Data()->Saves()->DeleteSave();
    }
}

void GameModes::OpenUrl(const std::string& url) {
    Engine::SystemBrowser::OpenURL(url);
}

bool GameModeFarms::Exists() const {
    const auto game = game_.lock();
    // The farms count as present only when there is a farm switch; a farm scene alone is not
    // enough. HasActiveFarm asks about the scene instead.
    return game && FoundFarmSwitch() != nullptr;
}

Task<> GameModeFarms::SwitchFarmsAsync() {
    auto game = game_.lock();
    // The target is the profile's current farm, so whoever wants another farm must change the
    // profile before calling. With a piece missing the task completes without a switch and without
    // an error.
    if (!game || game->ManagerSide()->IsDisposed() || !FoundFarmSwitch() || !game->Data()->Profile()) {
        co_return;
    }
    auto move = game->ManagerSide()->SwitchToFarm(game->Data()->Profile()->CurrentFarm());
    // The switch holds the game only while it runs on it.
    game.reset();
    co_await move;
}

// The id selects the direction: a farm id enters that seasonal room, and an empty id takes the
// player back to the farm before it. The answer is false when the game is ending or a needed part
// is missing, otherwise what the room entry or the farm switch reports.
Task<bool> GameModeFarms::SwitchToSeasonRoomFarmAsync(const std::string& farmId) {
    auto game = game_.lock();
    if (!game || game->ManagerSide()->IsDisposed()) {
        co_return false;
    }
    if (!farmId.empty()) {
        const auto rooms = FindSeasonalRooms();
        // The rooms are already looked up and the game is not needed again on this path, so it is
        // let go before the wait and the room's load does not keep it alive.
        game.reset();
        if (!rooms) {
            co_return false;
        }
        auto enter = rooms->EnterRoomAsync(farmId);
        co_return co_await enter;
    }
    const auto switcher = FoundFarmSwitch();
    if (!switcher || !game->Data()->Profile()) {
        co_return false;
    }
    // Must come before the switch, which reads its target back from the profile. With "a" as
    // previous and "b" as current farm, the profile now says "a" and the switch goes to "a"; in
    // the other order it would ask for "b", the farm being left.
    game->Data()->Profile()->SetCurrentFarm(switcher->PreviousFarmType());
    auto move = game->ManagerSide()->SwitchToFarm(game->Data()->Profile()->CurrentFarm());
    game.reset();
    co_return co_await move;
}

bool GameModeFarms::HasActiveFarm() const {
    const auto game = game_.lock();
    FarmScene* farm = game ? FoundFarmScene() : nullptr;
    // A scene without a controller does not count as active. ReturnToPlayVistara and
    // TutorialCheckRun need the same controller, so they do nothing whenever this is false.
    return farm && farm->Controller() != nullptr;
}

void GameModeFarms::ReturnToPlayVistara() {
    const auto game = game_.lock();
    if (Tillora::FarmController* controller = game && FoundFarmScene() ? FoundFarmScene()->Controller() : nullptr) {
        controller->ReturnToPlayVistara();
    }
}

void GameModeFarms::TutorialCheckRun() {
    const auto game = game_.lock();
    if (Tillora::FarmController* controller = game && FoundFarmScene() ? FoundFarmScene()->Controller() : nullptr) {
        controller->TutorialCheckRun();
    }
}

std::string GameModeFarms::CurrentSeasonalRoomFarm() const {
    const auto rooms = game_.lock() ? FindSeasonalRooms() : nullptr;
    // Empty covers both no seasonal rooms and no active room. Test for it before passing the
    // result to SwitchToSeasonRoomFarmAsync, where an empty id means leaving a room.
    return rooms ? rooms->ActiveRoomFarm().value_or(std::string()) : std::string();
}

void GameModeFarms::ForceEnableTaskIcons() {
    const auto rooms = game_.lock() ? FindSeasonalRooms() : nullptr;
    // Without a current room there are no icons to bring back, and the call does nothing.
    if (Tillora::SeasonRoomController* room = rooms ? rooms->CurrentRoom() : nullptr) {
        room->ForceEnableTaskIcons();
    }
}

} // namespace Corvella::App

namespace Corvella::App {

// Takes a snapshot of the player for analytics: the values are copied out now, so later changes to
// the profile need a new call. Without a game or a profile the data keeps its defaults.
Analytics::AnalyticsPlayerData AnalyticsPlayerDataOf(const std::weak_ptr<PlayGame>& game) {
    Analytics::AnalyticsPlayerData data;
    const auto held = game.lock();
    if (!held || !held->Data()->Profile()) {
        return data;
    }
    // Turns an empty string into an absent value, so that analytics can tell a field that is not
    // set from one with text.
    const auto text = [](const std::string& value) {
        return value.empty() ? std::optional<std::string>() : std::optional<std::string>(value);
    };
    const Tillora::Player& player = *held->Data()->Profile();
    data.UserId = text(player.UserID());
    data.OriginalUserId = text(player.OriginalUserID());
    data.DifficultyGroup = text(player.DiffGroup());
    data.FarmName = text(player.CurrentFarm());
    data.Location = text(player.CurrentTaskCategory());
    data.Task = text(player.LastTask());
    data.IsPass = player.IsPass();
    // The game keeps no record of skipped story scenes.
    data.StorySkip = false;
    // This is the last level won, not the one being played: while the player is on level 8 after
    // winning 7, it says 7.
    data.Level = player.LastLevelWon();
    return data;
}

Modes::GameManager::Services GameModeServicesOf(const std::weak_ptr<PlayGame>& game,
                                                std::shared_ptr<IMessenger> messenger,
                                                std::shared_ptr<Logging::ILogger> logger) {
    // The services get only the weak pointer. The game owns the manager through its manager side,
    // and the manager owns its services, so a strong pointer here would close a ring that keeps
    // the game alive for good.
    auto modes = std::make_shared<GameModes>(game);
    Modes::GameManager::Services services;
    services.scene = modes;
    services.popups = modes;
    services.farms = std::make_shared<GameModeFarms>(game);
    services.app = modes;
    services.messenger = std::move(messenger);
    services.logger = std::move(logger);
    return services;
}

std::shared_ptr<Modes::GameManager> PlayGame::CreateGameManager() {
    // The game must already be owned by a std::shared_ptr: otherwise weak_from_this gives an empty
    // pointer, and the adapters would behave as if the game were gone.
    auto services =
        GameModeServicesOf(weak_from_this(), context_.Messenger, context_.LoggerFactory->CreateLogger("GameManager"));
    // Taken before the services are moved into the manager on the next step; afterwards
    // services.app would be empty and the lobby buttons would get no modes.
    const auto modes = std::dynamic_pointer_cast<GameModes>(services.app);
    auto manager = std::make_shared<Modes::GameManager>(std::move(services));
    // Its level backgrounds come with compose/LevelBackgroundsInstaller; initialised by its registration with the
    // root (PlayGame::CreateLevelServices).
    // The lobby buttons read the mode through the manager's answer, which lives as long as the manager's services.
    if (modes) {
        auto buttons = std::make_shared<const Modes::LobbyButtonModes>(manager);
        // Installed before the pointer is moved into KeepLobbyButtonModes, since after that move
        // buttons is empty.
        Widgets::BaseLobbyButtonController::InstallGameModes(buttons);
        modes->KeepLobbyButtonModes(std::move(buttons));
    }
    // The manager is not stored with the manager side here. Until SetManager is called,
    // SetVistaraActive cannot see the mode and PrepareLevelAsync finds no manager for its
    // backgrounds.
    return manager;
}

} // namespace Corvella::App
