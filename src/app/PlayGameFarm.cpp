// The farm's part of the game's composition: the farm scene with its controllers' services, the one farm switch
// controller over the farm scene's loader (its loading-screen valve ticked each frame), and the way back to the
// farm after a level.

#include "app/PlayGame.h"

#include "app/LevelPopups.h"
#include "wordgame/lives/LivesManagerLogic.h"

#include "app/FarmRechoice.h"
#include "app/FarmScene.h"
#include "app/FarmTaskServices.h"

#include "farm/scene/controller/FarmController.h"
#include "farm/scene/switching/VistaraSwitchController.h"

#include "framework/core/TaskUtilities.h"
#include "platform/assets/engine/EngineAssets.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <thread>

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

// The game's popups as a farm switch and the level start open them: the message popup only (no level-start or
// out-of-lives popup is registered yet, so the level starts at once).
class GameSwitchPopups final : public ISwitchPopups {
public:
    GameSwitchPopups(std::function<LevelPopups*()> popups, std::shared_ptr<Logging::ILogger> logger)
        : popups_(std::move(popups)), logger_(std::move(logger)) {}
    void ForceCloseAllPopups() override {}
    void ShowDownloadContentPopup() override {
        if (LevelPopups* popups = popups_()) {
            popups->ShowMessage("Download Content", "New content is needed to go on. Please try again later.", "Ok");
        }
        logger_->LogWarning("download_content_popup");
    }
    void ShowMessagePopup(const std::string& header, const std::string& text, const std::string& button) override {
        if (LevelPopups* popups = popups_()) {
            popups->ShowMessage(header, text, button);
        }
    }
    bool IsPopupRegistered(Popups::PopupID) const override { return false; }
    void ShowLevelStartPopup(const LevelStartPopupRequest& request) override {
        logger_->LogWarning("No level-start popup {Popup}", request.EventName);
    }
    void ShowNextLevelLoadingErrorPopup() override {
        ShowMessagePopup("Loading", "Levels are being downloaded.", "Ok");
    }

private:
    std::function<LevelPopups*()> popups_;
    std::shared_ptr<Logging::ILogger> logger_;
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
    FarmSceneDependencies farm;
    farm.LoggerFactory = context_.LoggerFactory;
    farm.Clock = context_.Clock;
    farm.Resources = context_.Resources;
    farm.Addressables = &Engine::EngineAssets::Addressables();
    farm.FarmData = farmData_;
    std::weak_ptr<PlayGame> weak = weak_from_this();
    farm.Player = player_;
    farm.HasActivePopups = [weak] {
        const auto self = weak.lock();
        return self && self->popups_ && self->popups_->HasActivePopups();
    };
    farm.ShowLoadFailed = [weak](bool reachable) {
        const auto self = weak.lock();
        if (!self || !self->popups_) {
            return;
        }
        if (reachable) {
            self->popups_->ShowMessage("Poor Connection",
                                       "Loading failed due to poor Internet connection. Please try again later.", "Ok");
        } else {
            self->popups_->ShowMessage("No Connection", "Please check your Internet connection and try again.", "Ok");
        }
    };
    farm.Analytics = analytics_;
    farm.ConfigAccess = configurationArchive_;
    farm.Placements = placements_;
    farm.Localization = localization_;
    farm.SwitchController = [weak]() -> std::shared_ptr<VistaraSwitchController> {
        const auto self = weak.lock();
        return self ? self->switchController_ : nullptr;
    };
    farm.Tasks = farmTasks_.get();
    auto popups = std::make_shared<FarmControllerPopups>();
    popups->ShowMessage = [weak](const std::string& header, const std::string& text, const std::string& button) {
        if (const auto self = weak.lock(); self && self->popups_) {
            self->popups_->ShowMessage(header, text, button);
        }
    };
    popups->Open = [weak](std::int32_t popupId, const std::string& eventName, const std::string&) {
        const auto self = weak.lock();
        if (!self || !self->popups_ || !self->popups_->Show(static_cast<Popups::PopupID>(popupId))) {
            if (self) {
                self->logger_->LogWarning("The farm asked for the popup {Popup}, which the game does not have",
                                          eventName);
            }
        }
    };
    farm.ControllerPopups = popups;
    farm.UiRoot = uiRoot_.Get();
    farm.ProcessorCount = std::max<std::int32_t>(1, static_cast<std::int32_t>(std::thread::hardware_concurrency()));
    try {
        farmScene_ = FarmScene::Create(std::move(farm));
    } catch (const Exception& error) {
        logger_->LogError("The farm could not be composed: {Error}", std::string(error.what()));
        return;
    }
    CreateSwitchController();
    CreateRechoice();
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
        return self && self->popups_ && self->popups_->HasActivePopups();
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
    services.Popups = std::make_shared<GameSwitchPopups>(
        [weak]() -> LevelPopups* {
            const auto self = weak.lock();
            return self ? self->popups_.get() : nullptr;
        },
        services.Logger);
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

    FarmTaskServices* tasks = farmTasks_.get();
    services.CompletedTasksCountForFarm = [tasks](const std::string& farm) {
        return tasks->Rules().GetCompletedTasksCountForFarm(farm, tasks->TaskData(farm).get());
    };
    services.MarkFarmAsCompleted = [tasks](TasksInfoData& data, const std::string& farm) {
        return tasks->Rules().MarkFarmAsCompleted(data, farm);
    };
    services.InitializeTaskData = [tasks, player](TasksInfoData& data) {
        const auto profile = player.lock();
        tasks->Rules().InitTaskInfoData(data, profile ? profile->CurrentFarm() : std::string());
    };
    services.ConfigValue = [weak](const std::string& key, const std::string& fallback) {
        const auto self = weak.lock();
        const auto value = self ? self->ConfigurationValue(key) : std::nullopt;
        return value ? *value : fallback;
    };
    services.SetTutorials = [tasks](std::shared_ptr<Story::TutorialDataHolder> holder) {
        tasks->SetTutorialList([holder]() -> std::shared_ptr<const Story::TutorialDataHolder> { return holder; });
    };

    services.GameManager = [weak]() -> IGameManager* {
        const auto self = weak.lock();
        return self ? self->gameManager_.get() : nullptr;
    };
    services.CanPlay = [weak]() -> std::optional<bool> {
        const auto self = weak.lock();
        if (!self || !self->livesLogic_) {
            return std::nullopt;
        }
        return self->livesLogic_->canPlay();
    };
    try {
        switchController_ = std::make_shared<VistaraSwitchController>(std::move(services), farmScene_->FarmsRoot(),
                                                                      farmScene_->NextFarmRoot());
    } catch (const Exception& error) {
        logger_->LogError("The farm switch could not be composed: {Error}", std::string(error.what()));
        return;
    }
    if (Engine::EngineRuntime* runtime = Engine::EngineRuntime::Current()) {
        const std::weak_ptr<VistaraSwitchController> switcher = switchController_;
        switchFrames_ = runtime->AddFrameSystem(Engine::FramePhase::Update, [switcher] {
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

void PlayGame::ReturnToFarm() {
    if (!switchController_ || !player_) {
        return;
    }
    // The player's current farm is the one shown (a no-op when it is already active), then it goes on.
    const std::weak_ptr<FarmScene> farm = farmScene_;
    const std::shared_ptr<Logging::ILogger> logger = logger_;
    Forget(
        [](std::shared_ptr<VistaraSwitchController> switcher, std::string farmId,
           std::weak_ptr<FarmScene> scene) -> Task<> {
            auto move = switcher->SwitchFarmsAsync(farmId);
            co_await move;
            if (const auto shown = scene.lock()) {
                if (FarmController* controller = shown->Controller()) {
                    controller->ReturnToPlayVistara();
                }
            }
        }(switchController_, player_->CurrentFarm(), farm),
        [logger](std::exception_ptr error) { logger->LogError(error, "The way back to the farm failed"); });
}

} // namespace Corvella::App
