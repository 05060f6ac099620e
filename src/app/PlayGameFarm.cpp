// The farm's part of the game's composition: the farm scene with its controllers' services, the one farm switch
// controller over the farm scene's loader (its loading-screen valve ticked each frame), and the way back to the
// farm after a level.

#include "app/GameApplicationInfo.h"
#include "app/GamePlacements.h"
#include "app/PlayGame.h"
#include "app/RootEventManager.h"
#include "app/compose/IGamePopups.h"
#include "app/compose/ILobby.h"
#include "app/compose/ISeasonalRooms.h"
#include "app/modes/GameManager.h"
#include "app/root/AM.h"
#include "features/segments/app/SegmentCollection.h"
#include "puzzle/game/WordGameFeature.h"
#include "save/SaveManager.h"
#include "tasks/lobby/UIVistaraHUD.h"
#include "tasks/lobby/VistaraUIController.h"
#include "wordgame/level/WordGameLevelController.h"

#include "app/LevelPopups.h"
#include "wordgame/lives/LivesManagerLogic.h"

#include "app/FarmRechoice.h"
#include "app/FarmScene.h"
#include "app/FarmTaskServices.h"
#include "app/FarmView.h"
#include "app/GameFarmPopups.h"
#include "app/PlayGameStartLevel.h"
#include "farm/popups/OpenSeasonalViewAction.h"
#include "farm/scene/choices/ChoicePopupAction.h"
#include "farm/scene/rechoice/RechoiceServices.h"
#include "tasks/rules/TaskRules.h"
#include "ui/screens/LoadingScreen.h"

#include "farm/scene/controller/FarmController.h"
#include "farm/scene/switching/VistaraSwitchController.h"

#include "account/LocalizationFeature.h"
#include "puzzle/plugins/LevelType.h"
#include "rewards/LocationRewardFeature.h"
#include "ui/popups/framework/PopupServices.h"

#include "framework/app/UpdateDispatcher.h"
#include "framework/common/Funnel.h"
#include "framework/core/AsciiText.h"
#include "framework/core/TaskUtilities.h"
#include "platform/assets/engine/EngineAssets.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/Time.h"
#include "platform/ui/ScreenText.h"
#include "wordgame/boosters/pregame/PreGameBoosterController.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace Corvella::App {

using namespace Tillora;

namespace {

// The farm scene's loading screen as a farm switch shows it.
class FarmSceneLoadingScreen final : public ISwitchLoadingScreen {
public:
    explicit FarmSceneLoadingScreen(std::weak_ptr<FarmScene> farm) : farm_(std::move(farm)) {}
    void ShowLoadingScreen() override {
        if (Screens::LoadingScreen* screen = Screen()) {
            Forget(screen->ShowLoadingScreenAsync(false), [](std::exception_ptr) {});
        }
    }
    void HideLoadingScreen() override {
        if (Screens::LoadingScreen* screen = Screen()) {
            screen->ChangeStatus(false);
        }
    }
    std::shared_ptr<FloatProgress> Progress() override {
        const auto farm = farm_.lock();
        return farm ? farm->LoadingProgress() : nullptr;
    }

private:
    Screens::LoadingScreen* Screen() const {
        const auto farm = farm_.lock();
        return farm ? farm->LoadingScreenView() : nullptr;
    }
    std::weak_ptr<FarmScene> farm_;
};

// The game's popups as a farm switch and the level start open them: the message popup, and the out-of-lives and
// start-level popups (PlayGameStartLevel.cpp). The content-download popup is a message until the flow's popup
// exists; a failed first farm load shows it too.
class GameSwitchPopups final : public ISwitchPopups {
public:
    GameSwitchPopups(std::function<IGamePopups*()> popups, std::shared_ptr<Logging::ILogger> logger)
        : popups_(std::move(popups)), logger_(std::move(logger)) {}
    void ForceCloseAllPopups() override {
        if (IGamePopups* popups = popups_()) {
            popups->ForceCloseAllPopups();
        }
    }
    void ShowDownloadContentPopup() override {
        IGamePopups* popups = popups_();
        if (popups != nullptr && popups->Show(Popups::PopupID::download_content_popup)) {
            return;
        }
        if (popups != nullptr) {
            popups->ShowMessage("Download Content", "New content is needed to go on. Please try again later.", "Ok");
        }
        logger_->LogWarning("download_content_popup");
    }
    void ShowMessagePopup(const std::string& header, const std::string& text, const std::string& button) override {
        if (IGamePopups* popups = popups_()) {
            popups->ShowMessage(header, text, button);
        }
    }
    bool IsPopupRegistered(Popups::PopupID id) const override { return StartLevelPopupRouting::IsListed(id); }
    void ShowLevelStartPopup(const LevelStartPopupRequest& request) override {
        if (!StartLevelPopupRouting::Show(request)) {
            logger_->LogWarning("No level-start popup {Popup}", request.EventName);
        }
    }
    void ShowNextLevelLoadingErrorPopup() override {
        ShowMessagePopup("Loading", "Levels are being downloaded.", "Ok");
    }

private:
    std::function<IGamePopups*()> popups_;
    std::shared_ptr<Logging::ILogger> logger_;
};

// The switch to another farm as a typed line of the text front end, "farm <farm id>" (any case), while the farm
// shows: the game has no farm map to pick a farm from yet.
class FarmSwitchCommand final : public Engine::Behaviour, public Engine::UI::ITextCommandTarget {
public:
    void Setup(std::vector<std::string> farms, std::function<void(const std::string&)> switchTo) {
        farms_ = std::move(farms);
        switchTo_ = std::move(switchTo);
    }
    bool TakesTextCommand(const std::string& line) const override { return !FarmOf(line).empty(); }
    bool RunTextCommand(const std::string& line) override {
        const std::string farm = FarmOf(line);
        if (farm.empty() || !switchTo_) {
            return false;
        }
        switchTo_(farm);
        return true;
    }

private:
    std::string FarmOf(const std::string& line) const {
        constexpr std::string_view prefix = "farm ";
        const std::string lower = AsciiText::ToLower(line);
        if (lower.rfind(prefix, 0) != 0) {
            return {};
        }
        const std::string name = lower.substr(prefix.size());
        for (const auto& farm : farms_) {
            if (AsciiText::ToLower(farm) == name) {
                return farm;
            }
        }
        return {};
    }

    std::vector<std::string> farms_;
    std::function<void(const std::string&)> switchTo_;
};

} // namespace

std::shared_ptr<IVistaraSwitchController> PlayGame::SwitchController() {
    return switchController_;
}

void PlayGame::CreateFarmScene() {
    if (!Engine::EngineAssets::IsInstalled() || !configurationArchive_ || !farmData_) {
        logger_->LogWarning("No farm: the addressable assets, the configuration archive or the farm data are missing");
        return;
    }
    std::weak_ptr<PlayGame> weak = weak_from_this();
    farmPopups_ = std::make_shared<GameSwitchPopups>(
        [weak]() -> IGamePopups* {
            const auto self = weak.lock();
            return self ? FoundGamePopups() : nullptr;
        },
        context_.LoggerFactory->CreateLogger("FarmSwitch"));
    FarmSceneDependencies farm;
    // The application's farm loader and background download, which the service composition made.
    farm.Loader = AM::FarmLoader();
    farm.BackgroundLoader = AM::FarmBackgroundLoader();
    farm.LoggerFactory = context_.LoggerFactory;
    farm.Clock = context_.Clock;
    farm.Resources = context_.Resources;
    farm.Addressables = &Engine::EngineAssets::Addressables();
    farm.FarmData = farmData_;
    farm.Player = player_;
    farm.HasActivePopups = [weak] {
        const auto self = weak.lock();
        return self && FoundGamePopups() && FoundGamePopups()->HasActivePopups();
    };
    farm.ShowLoadFailed = [weak](bool reachable) {
        const auto self = weak.lock();
        if (!self || !FoundGamePopups()) {
            return;
        }
        if (reachable) {
            FoundGamePopups()->ShowMessage(
                "Poor Connection", "Loading failed due to poor Internet connection. Please try again later.", "Ok");
        } else {
            FoundGamePopups()->ShowMessage("No Connection", "Please check your Internet connection and try again.",
                                           "Ok");
        }
    };
    farm.Analytics = analytics_;
    farm.ConfigAccess = configurationArchive_;
    farm.Placements = placements_;
    farm.AddPlacementRegistration = [registrations = std::weak_ptr<GamePlacementRegistrations>(
                                         placementRegistrations_)](std::string_view action, auto registration) {
        if (const auto held = registrations.lock()) {
            held->Add(action, std::move(registration));
        }
    };
    farm.Localization = localization_;
    farm.SwitchController = [weak]() -> std::shared_ptr<VistaraSwitchController> {
        const auto self = weak.lock();
        return self ? self->switchController_ : nullptr;
    };
    farm.Tasks = farmTasks_.get();
    farm.UIController = [weak]() -> Tillora::IVistaraUIController* {
        const auto self = weak.lock();
        return self ? FoundLobbyFarmUi() : nullptr;
    };
    farm.Hud = [weak]() -> Tillora::IUIVistaraHUD* {
        const auto self = weak.lock();
        return self ? FoundLobbyHud() : nullptr;
    };
    auto popups = std::make_shared<FarmControllerPopups>();
    popups->ShowMessage = [weak](const std::string& header, const std::string& text, const std::string& button) {
        if (const auto self = weak.lock(); self && FoundGamePopups()) {
            FoundGamePopups()->ShowMessage(header, text, button);
        }
    };
    popups->Open = [weak](std::int32_t popupId, const std::string& eventName, const std::string&) {
        const auto self = weak.lock();
        if (!self || !FoundGamePopups() || !FoundGamePopups()->Show(static_cast<Popups::PopupID>(popupId))) {
            if (self) {
                self->logger_->LogWarning("The farm asked for the popup {Popup}, which the game does not have",
                                          eventName);
            }
        }
    };
    const std::weak_ptr<ISwitchPopups> shared = farmPopups_;
    popups->CloseAll = [shared] {
        if (const auto all = shared.lock()) {
            all->ForceCloseAllPopups();
        }
    };
    popups->ShowLevelLoadingError = [shared] {
        if (const auto all = shared.lock()) {
            all->ShowNextLevelLoadingErrorPopup();
        }
    };
    farm.ControllerPopups = popups;
    farm.ShowDownloadContentPopup = [shared] {
        if (const auto all = shared.lock()) {
            all->ShowDownloadContentPopup();
        }
    };
    // What every farm controller reaches of the game beyond the farm: the cloud push, the next level's
    // download and the error events.
    const std::weak_ptr<Tillora::Save::SaveManager> saves = saveManager_;
    const std::weak_ptr<WordGameLevelController> levels = levelController_;
    const std::weak_ptr<GameApplicationInfo> application = appInfo_;
    farm.CompleteControllerServices = [saves, levels, application](FarmControllerServices& services) {
        services.PushCloud = [saves] {
            if (const auto manager = saves.lock()) {
                manager->SaveAndPushToFirebase();
            }
        };
        services.IsNextLevelDownloaded = [levels] {
            const auto controller = levels.lock();
            return controller && controller->IsNextLevelLoaded();
        };
        services.RestartLevelDownload = [levels] {
            if (const auto controller = levels.lock()) {
                controller->RetryNextLevelDownloading();
            }
        };
        services.ReportError = [application](std::int32_t code, const std::string& message) {
            if (const auto app = application.lock()) {
                app->LogErrorEvent(code, message);
            }
        };
    };
    farm.UiRoot = uiRoot_.Get();
    try {
        farmScene_ = FarmScene::Create(std::move(farm));
    } catch (const Exception& error) {
        logger_->LogError("The farm could not be composed: {Error}", std::string(error.what()));
        return;
    }
    CreateSwitchController();
    CreateRechoice();
    RegisterFarmPopupPlacements();
}

void PlayGame::CreateRechoice() {
    std::weak_ptr<PlayGame> weak = weak_from_this();
    FarmRechoiceDependencies rechoice;
    rechoice.LoggerFactory = context_.LoggerFactory;
    rechoice.Farm = farmScene_;
    rechoice.Rules = farmTasks_ ? &farmTasks_->Rules() : nullptr;
    rechoice.Player = player_;
    rechoice.Placements = placements_.get();
    rechoice.SaveLocal = [weak] {
        if (const auto self = weak.lock(); self && self->saveManager_) {
            self->saveManager_->SaveLocal({}, true);
        }
    };
    rechoice.HasActivePopups = [weak] {
        const auto self = weak.lock();
        return self && FoundGamePopups() && FoundGamePopups()->HasActivePopups();
    };
    // The change opens the game's choices popup over the active farm, with that farm controller's popup services.
    rechoice.MakeChoicePopupAction = [weak](Tillora::Rechoice::ChoicePopupRequest request) -> Tillora::UiActionPtr {
        const auto self = weak.lock();
        Tillora::FarmController* controller = self && self->farmScene_ ? self->farmScene_->Controller() : nullptr;
        if (controller == nullptr || !controller->ControllerServices()) {
            return nullptr;
        }
        return std::make_shared<Tillora::ChoicePopupAction>(
            std::move(request.Task), request.Mode, request.RelatedChoiceId, std::move(request.OnHidden),
            request.IgnoreMissingTasks, controller->ControllerServices()->ChoicePopup);
    };
    rechoice.UiRoot = uiRoot_.Get();
    rechoice_ = FarmRechoice::Create(std::move(rechoice));
    if (FarmView* view = farmScene_->View()) {
        rechoice_->AttachTo(*view);
    }
}

void PlayGame::CreateSwitchController() {
    std::weak_ptr<PlayGame> weak = weak_from_this();
    VistaraSwitchServices services;
    services.Farms = farmData_;
    services.Loader = farmScene_->Loader();
    services.Logger = context_.LoggerFactory->CreateLogger("FarmSwitch");
    services.Content = farmScene_->SharedContent();
    services.LoadingScreen = std::make_shared<FarmSceneLoadingScreen>(farmScene_);
    services.Popups = farmPopups_;
    services.Analytics = analytics_;
    services.Messenger = context_.Messenger;
    services.EngineTime = [] { return static_cast<float>(Engine::Time::RealtimeSinceStartup()); };

    const std::weak_ptr<Player> player = player_;
    services.CurrentFarm = [player] {
        const auto profile = player.lock();
        return profile ? profile->CurrentFarm() : std::string();
    };
    services.SetCurrentFarm = [player](const std::string& farm) {
        if (const auto profile = player.lock()) {
            profile->SetCurrentFarm(farm);
        }
    };
    services.MarkFarmVisited = [player](const std::string& farm) {
        if (const auto profile = player.lock()) {
            profile->MarkFarmVisited(farm);
        }
    };
    services.SetLastFarmVisitDate = [player](const std::string& farm) {
        if (const auto profile = player.lock()) {
            profile->SetLastFarmVisitDate(farm);
        }
    };
    services.IsFarmCompleted = [player](const std::string& farm) {
        const auto profile = player.lock();
        return profile && profile->IsFarmCompleted(farm);
    };
    services.LastLevelWon = [player] {
        const auto profile = player.lock();
        return profile ? profile->LastLevelWon() : 0;
    };
    services.DidUserWatchTutorial = [player](const std::string& name) {
        const auto profile = player.lock();
        return profile && profile->DidUserWatchTutorial(name);
    };
    services.LastTaskGroupForFarm = [player](const std::string& farm) {
        const auto profile = player.lock();
        return profile ? profile->GetCurrentTaskCategoryForFarm(farm) : std::string();
    };
    services.ActivateUnlimitedPregameBoosters = [weak] {
        if (const auto self = weak.lock()) {
            if (const auto boosters = self->PreGameBoosterController()) {
                boosters->ActivateUnlimitedPregameBoosters();
            }
        }
    };

    farmTasks_->FillSwitchServices(services);
    services.ConfigValue = [weak](const std::string& key, const std::string& fallback) {
        const auto self = weak.lock();
        const auto value = self ? self->ConfigurationValue(key) : std::nullopt;
        return value ? *value : fallback;
    };
    // The farm switched to is attached (its controller the rules' host, its tutorials theirs) before its
    // controller starts; a release detaches the farm left.
    const std::weak_ptr<FarmScene> scene = farmScene_;
    services.FarmActivated = [scene](const std::shared_ptr<IFarmLoadResult>& result) {
        if (const auto farm = scene.lock()) {
            farm->AttachFarm(result);
        }
    };

    // The farm texts: the game's localization feature (the composition's; its stand-in has them at once).
    services.Localization = LanguageFeature();
    const std::shared_ptr<const Localization::ILocalizationProvider> texts = localization_;
    services.Localize = [texts](const std::string& key, const std::string& fallback) {
        std::string text;
        return texts && texts->TryGetString(key, text) ? text : fallback;
    };
    const std::weak_ptr<FarmScene> waits = farmScene_;
    services.Delay = [waits](std::chrono::milliseconds wait, CancellationToken) -> Task<> {
        // (The transition effect's short wait is not cut short.)
        const auto farm = waits.lock();
        return farm ? farm->WaitRealTimeAsync(std::chrono::duration<float>(wait).count()) : Task<>::CompletedTask();
    };
    // The switches' time-outs count game frames: the application's pump, else one of the game's own pumped
    // once a frame with the valve.
    std::shared_ptr<UpdateDispatcher> ownUpdates;
    if (context_.UpdateProvider) {
        services.UpdateProvider = context_.UpdateProvider;
    } else {
        ownUpdates = std::make_shared<UpdateDispatcher>(context_.Clock);
        services.UpdateProvider = ownUpdates;
    }
    const std::weak_ptr<Segments::SegmentCollection> segments = segments_;
    services.Segments = [segments]() -> std::shared_ptr<const Segments::ISegmentQuery> {
        const auto collection = segments.lock();
        return collection ? collection->Query() : nullptr;
    };

    // The level start: the saved main level of the word game, the next level's download, the game funnel.
    const std::weak_ptr<Tillora::WordGameFeature> wordGame = wordGameFeature_;
    services.HasSavedMainLevel = [wordGame] {
        const auto feature = wordGame.lock();
        return feature && feature->HasSave(LevelType::Main);
    };
    // The start popup's booster form when the segments enable the pre-game boosters.
    services.IsPreGameBoostersReady = [weak] {
        const auto self = weak.lock();
        return self && self->preGameBoosters_ && self->preGameBoosters_->IsPreGameBoostersReady();
    };
    // (The same level download and error events as the farm controllers'.)
    FarmControllerServices level;
    if (farmScene_->CompleteControllerServices()) {
        farmScene_->CompleteControllerServices()(level);
    }
    services.IsNextLevelLoaded = level.IsNextLevelDownloaded;
    services.RetryNextLevelDownloading = level.RestartLevelDownload;
    services.LogErrorEvent = level.ReportError;
    const std::weak_ptr<GameApplicationInfo> application = appInfo_;
    services.NewGameFunnel = [application] {
        if (const auto app = application.lock()) {
            // The coming level keeps this id (the puzzle loader takes an id set from outside).
            app->SetGameFunnelId(Funnel::CreateDefault()->ToString());
            app->SetExternalGameFunnelId(true);
        }
    };

    services.GameManager = [weak]() -> IGameManager* {
        const auto self = weak.lock();
        return self ? self->gameManager_.get() : nullptr;
    };
    services.CanPlay = [weak]() -> std::optional<bool> {
        const auto self = weak.lock();
        auto* lives = self ? self->LivesLogic() : nullptr;
        if (lives == nullptr) {
            return std::nullopt;
        }
        return lives->canPlay();
    };
    // The room scene is set by the seasonal rooms' part.
    services.InitializeSeasonRoom = [](Engine::GameObject& room) {
        const auto rooms = FindSeasonalRooms();
        return rooms && rooms->InitializeRoom(room);
    };
    try {
        switchController_ = std::make_shared<VistaraSwitchController>(std::move(services), farmScene_->FarmsRoot(),
                                                                      farmScene_->NextFarmRoot());
    } catch (const Exception& error) {
        logger_->LogError("The farm switch could not be composed: {Error}", std::string(error.what()));
        return;
    }
    AM::Register(switchController_);
    if (FarmView* view = farmScene_->View()) {
        std::vector<std::string> farms;
        for (const auto& farm : farmData_->Farms()) {
            if (farm) {
                farms.push_back(farm->FarmStringType());
            }
        }
        view->GetGameObject()->AddComponent<FarmSwitchCommand>()->Setup(
            std::move(farms), [weak](const std::string& farm) {
                const auto self = weak.lock();
                if (!self) {
                    return;
                }
                self->logger_->LogInformation("The player asks for the farm {Farm}", farm);
                const std::shared_ptr<Logging::ILogger> logger = self->logger_;
                Forget(self->SwitchToFarm(farm), [logger](std::exception_ptr error) {
                    logger->LogError(error, "The switch to another farm failed");
                });
            });
    }
    if (Engine::EngineRuntime* runtime = Engine::EngineRuntime::Current()) {
        const std::weak_ptr<VistaraSwitchController> switcher = switchController_;
        switchFrames_ = runtime->AddFrameSystem(Engine::FramePhase::Update, [switcher, ownUpdates] {
            if (ownUpdates) {
                ownUpdates->Update();
            }
            if (const auto controller = switcher.lock()) {
                controller->Update();
            }
        });
    }
}

void PlayGame::PlayFromLobby() {
    if (switchController_) {
        switchController_->PlayGame(true);
    } else if (gameManager_) {
        gameManager_->GameModeTransition(GameMode::Word);
    }
}

Task<bool> PlayGame::SwitchToFarm(const std::string& farmType) {
    return SwitchToFarmAsync(shared_from_this(), farmType);
}

Task<bool> PlayGame::SwitchToFarmAsync(std::shared_ptr<PlayGame> self, std::string farmType) {
    const auto switcher = self->switchController_;
    const auto scene = self->farmScene_;
    if (!switcher || !scene) {
        self->logger_->LogWarning("No farm to switch to {Farm}: the game has no farm switch", farmType);
        co_return false;
    }
    const bool shown = switcher->CurrentFarmController() != nullptr && switcher->ActiveFarmType() == farmType;
    const auto logger = self->logger_;
    // A switch still running when the game goes does not keep the game alive.
    const std::weak_ptr<PlayGame> weak = self;
    self.reset();
    try {
        auto move = switcher->SwitchFarmsAsync(farmType);
        co_await move;
    } catch (const OperationCanceledException&) {
        logger->LogWarning("The switch to the farm {Farm} timed out", farmType);
        co_return false;
    } catch (const std::exception& error) {
        // The switch has logged it and told the player.
        logger->LogWarning("The farm {Farm} is not shown: {Error}", farmType, std::string(error.what()));
        co_return false;
    }
    self = weak.lock();
    if (!self || self->disposed_) {
        co_return false;
    }
    if (!shown) {
        scene->ShowFarm(scene->Farm());
        self->logger_->LogInformation("The farm {Farm} is shown", farmType);
    }
    co_return true;
}

} // namespace Corvella::App
