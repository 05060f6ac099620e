// The lobby's task views: the services of the task button, the task rows and the task buttons popup, read from the
// player, the farm scene and its active farm controller, the task prices, the switch controller, the game manager and
// the placements; the task buttons go with the level a player starts, and the lobby's panels are back when it
// returns.

#include "app/compose/LobbyTasksInstaller.h"

#include "app/compose/GameFarmSwitch.h"
#include "app/compose/GameInstaller.h"
#include "app/compose/GameLobby.h"
#include "app/compose/GameLobbyTasks.h"
#include "app/compose/GameParts.h"

#include "app/FarmScene.h"
#include "app/FarmTaskServices.h"
#include "app/GamePlacements.h"
#include "app/GameStory.h"
#include "app/LobbyScreen.h"
#include "app/LobbyStates.h"
#include "app/LobbyTasks.h"
#include "app/modes/GameManager.h"

#include "ads/IRewardedVideoAds.h"
#include "farm/camera/PinchZoom.h"
#include "farm/data/ContentController.h"
#include "farm/loading/LoadMissingContentController.h"
#include "farm/scene/controller/FarmController.h"
#include "farm/scene/controller/FarmControllerServices.h"
#include "farm/scene/location/LocationBehaviour.h"
#include "farm/scene/switching/VistaraSwitchController.h"
#include "framework/core/TaskUtilities.h"
#include "placements/PlacementCollection.h"
#include "platform/graphics/Camera.h"
#include "platform/ui/UILayoutLoader.h"
#include "story/scene/NovelController.h"
#include "tasks/lobby/BaseBottomButton.h"
#include "tasks/lobby/LobbyTaskPopupLayouts.h"
#include "tasks/lobby/TasksButtonsPopupAction.h"
#include "tasks/lobby/UIVistaraHUD.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

namespace Corvella::App {

namespace {

using Tillora::LobbyServices;

Tillora::FarmController* ActiveFarm() {
    const auto farm = FindPart<FarmScene>();
    return farm ? farm->Controller() : nullptr;
}

std::shared_ptr<Tillora::VistaraSwitchController> Switch() {
    const auto farms = FindPart<GameFarmSwitch>();
    return farms ? farms->Controller() : nullptr;
}

Tillora::UIVistaraHUD* LobbyHud() {
    const auto lobby = FindPart<GameLobby>();
    return lobby ? lobby->Hud() : nullptr;
}

class LobbyTasks final : public GameLobbyTasks {
public:
    LobbyTasksView* View() const override { return view_.Get(); }
    std::shared_ptr<const LobbyServices> Services() const override { return services_; }

    Engine::ObjectPtr<LobbyTasksView> view_;
    std::shared_ptr<const LobbyServices> services_;
};

// What the task buttons popup reaches beyond the lobby's services: the current location's object and its progress,
// the camera, the open popups, the game mode's changes and the lobby HUD's states.
void AddTaskPopupHooks(LobbyServices& services) {
    services.ActiveFarmType = [] {
        const auto switcher = Switch();
        return switcher ? switcher->CurrentFarmType() : std::string();
    };
    // The current task group's location object, where the task buttons' spots are.
    services.CurrentLocationObject = []() -> Engine::GameObject* {
        const auto farm = FindPart<FarmScene>();
        Tillora::FarmController* controller = ActiveFarm();
        Engine::GameObject* root = farm ? farm->Root() : nullptr;
        const std::optional<std::string> group = controller ? controller->CurrentTaskGroupName() : std::nullopt;
        if (root == nullptr || !group) {
            return nullptr;
        }
        for (Tillora::LocationBehaviour* location : root->GetComponentsInChildren<Tillora::LocationBehaviour>()) {
            if (location->Id() == *group) {
                return location->GetGameObject();
            }
        }
        return nullptr;
    };
    services.WorldToScreenPoint = [](Engine::Vector3 world) {
        const Engine::Camera* camera = Engine::Camera::Main();
        return camera ? camera->WorldToScreenPoint(world) : Engine::Vector3{};
    };
    services.CameraPixelSize = [] {
        const Engine::Camera* camera = Engine::Camera::Main();
        return camera ? Engine::Vector2{camera->PixelWidth(), camera->PixelHeight()} : Engine::Vector2{};
    };
    services.CurrentLocationCompletedTasks = []() -> std::optional<std::int32_t> {
        Tillora::FarmController* controller = ActiveFarm();
        const std::optional<std::string> group = controller ? controller->CurrentTaskGroupName() : std::nullopt;
        if (!group) {
            return std::nullopt;
        }
        return controller->GetLocationProgress(*group, true, true).Value();
    };
    services.OpenPopups = [] {
        std::vector<Popups::PopupID> open;
        if (const Popups::PopupManager* manager = Popups::PopupEnvironment::Manager()) {
            for (const Popups::APopup* popup : manager->ActivePopups()) {
                open.push_back(popup->ID());
            }
        }
        if (const auto lobby = FindPart<GameLobby>(); lobby && lobby->IsFarmMapOpen()) {
            open.push_back(Popups::PopupID::farm_navigation);
        }
        return open;
    };
    services.SubscribeGameModeChanged = [](std::function<void()> switched) {
        if (!FindPart<Modes::GameManager>()) {
            return EventSubscription();
        }
        return Modes::GameManager::GameModSwitched().Subscribe(
            [switched = std::move(switched)](Tillora::GameMode, Tillora::GameMode) { switched(); });
    };
    services.SubscribeCameraMoved = [](std::function<void()> moved) {
        const auto farm = FindPart<FarmScene>();
        Tillora::PinchZoom* camera = farm ? farm->FindPinchZoom() : nullptr;
        return camera ? camera->PlayerChangedCamera().Subscribe(std::move(moved)) : EventSubscription();
    };
    // The task views make way on the lobby's HUD while a task is picked and started.
    services.SetSelectTaskState = [](bool on) {
        if (Tillora::UIVistaraHUD* hud = LobbyHud()) {
            hud->SetSelectTaskState(on);
        }
    };
    services.SetTaskTabLobbyIconsState = [](bool on) {
        if (Tillora::UIVistaraHUD* hud = LobbyHud()) {
            hud->SetTaskTabLobbyIconsState(on);
        }
    };
    services.HideSequence = [] {
        if (Tillora::UIVistaraHUD* hud = LobbyHud()) {
            hud->HideSequence();
        }
    };
    services.EnableCenteredLevelButtonLayout = [](bool centred) {
        if (Tillora::UIVistaraHUD* hud = LobbyHud()) {
            hud->EnableCenteredLevelButtonLayout(centred);
        }
    };
}

class LobbyTasksInstaller final : public GameInstaller {
public:
    void InstallPlayer(GameInstall& install) override {
        tasks_ = std::make_shared<LobbyTasks>();
        install.Register<GameLobbyTasks>(tasks_);
    }

    void ListPopups(GameInstall&, LevelPopups::Services& popups) override {
        const std::weak_ptr<LobbyTasks> weak = tasks_;
        popups.MorePopups = [weak, more = std::move(popups.MorePopups)](Engine::UI::UILayoutLoader& loader,
                                                                        std::vector<PopupTemplate>& listed) {
            if (more) {
                more(loader, listed);
            }
            // The task popups take the lobby's services when their templates are built, after the lobby is made.
            Tillora::LobbyTaskPopupLayouts::RegisterTaskPopups(loader, [weak]() -> std::shared_ptr<const LobbyServices> {
                const auto held = weak.lock();
                return held ? held->services_ : nullptr;
            });
            listed.push_back({Popups::PopupID::tasks_buttons_popup, "tasks_buttons_popup"});
            listed.push_back({Popups::PopupID::choose_tasks_popup, "choose_tasks_popup"});
        };
    }

    void InstallScreens(GameInstall& install) override {
        const auto lobby = FindPart<GameLobby>();
        if (!install.Scene() || !lobby) {
            return;
        }
        // The lobby's one services record: what the HUD and the map reach, and the task views' hooks on top.
        auto services = std::make_shared<LobbyServices>(lobby->MakeServices());
        const std::shared_ptr<Logging::ILogger> logger = services->Logger;
        services->FarmData = []() -> const Tillora::IFarmDataSet* {
            return FindPart<Tillora::FarmDataCollection_SO>().get();
        };
        services->HasActiveFarm = [] { return ActiveFarm() != nullptr; };
        services->GetTaskInfos = [](const std::vector<Tillora::TaskStatus>& statuses, bool showNoMoreTasks) {
            Tillora::FarmController* controller = ActiveFarm();
            return controller != nullptr && controller->TaskGroupsC() != nullptr
                       ? controller->GetTaskInfos(statuses, showNoMoreTasks)
                       : std::vector<LobbyServices::TaskPtr>{};
        };
        services->GetNextTasks = [] {
            if (Tillora::FarmController* controller = ActiveFarm();
                controller != nullptr && !controller->IsScriptRunning()) {
                controller->GetNextTasks();
            }
        };
        services->BuyWithShovels = [logger](const LobbyServices::TaskPtr& task, const std::string& sender) {
            if (Tillora::FarmController* controller = ActiveFarm(); controller != nullptr && task) {
                logger->LogInformation("The player buys the task {Task}", task->name);
                controller->UserSelectedCompleteTaskInExchangeForShovels(task, sender);
            }
        };
        services->BuyWithVideo = [](const LobbyServices::TaskPtr& task, const std::string& sender) {
            if (Tillora::FarmController* controller = ActiveFarm(); controller != nullptr && task) {
                controller->UserSelectedCompleteTaskForWatchingVideo(task, sender);
            }
        };
        services->IsNeedDownloadingLocation = [] {
            const auto farm = FindPart<FarmScene>();
            return farm && farm->Content().IsNeedDownloadingLocation();
        };
        services->IsCurrentLocationLoaded = [] {
            const auto farm = FindPart<FarmScene>();
            Tillora::LoadMissingContentController* missing = farm ? farm->MissingContent() : nullptr;
            return missing == nullptr || missing->IsCurrentLocationLoaded();
        };
        services->DownloadMissingContent = [logger] {
            const auto farm = FindPart<FarmScene>();
            Tillora::LoadMissingContentController* missing = farm ? farm->MissingContent() : nullptr;
            if (missing != nullptr && !missing->IsLoading()) {
                missing->ResetDownloadRetriesCount();
                Forget(missing->DownloadMissingContentAsync(), [logger](std::exception_ptr error) {
                    logger->LogError(error, "The missing content's download failed");
                });
            }
        };
        // A farm script runs, or the story layer still shows a story (a task's story goes on after its script).
        services->IsStoryRunning = [] {
            const Tillora::FarmController* controller = ActiveFarm();
            if (controller != nullptr && controller->IsScriptRunning()) {
                return true;
            }
            const auto story = FindPart<GameStory>();
            const Story::NovelController* novel = story ? story->Novel() : nullptr;
            return novel != nullptr && novel->IsRunning();
        };
        // No mode before the lobby's first entry: the task buttons wait for the lobby.
        services->CurrentGameMode = [] {
            const auto manager = FindPart<Modes::GameManager>();
            return manager && manager->IsStarted() ? manager->CurrentGameMode() : Tillora::GameMode::None;
        };
        const auto farmTasks = FindPart<FarmTaskServices>();
        const auto controllerServices = farmTasks ? farmTasks->ControllerServices() : nullptr;
        if (controllerServices) {
            services->InSegmentsOf = controllerServices->InSegmentsOf;
        }
        services->Ads = std::make_shared<Tillora::NoRewardedVideoAds>();
        const auto registrations = FindPart<GamePlacementRegistrations>();
        services->Placements = registrations ? registrations->Placements().get() : nullptr;
        services->IsNextFarmAvailableInConfig = [](const std::string& farmId) {
            const auto switcher = Switch();
            return switcher && switcher->IsNextFarmAvailableInConfig(farmId);
        };
        services->SwitchFarms = [logger](const std::string& farmId) {
            if (const auto switcher = Switch()) {
                Forget(switcher->SwitchFarmsAsync(farmId), [logger](std::exception_ptr error) {
                    logger->LogError(error, "Switching to the next farm failed");
                });
            }
        };
        services->PlayNextLevel = [] {
            if (const auto farms = FindPart<GameFarmSwitch>()) {
                farms->PlayFromLobby();
            }
        };
        AddTaskPopupHooks(*services);

        if (registrations) {
            registrations->Add("TasksButtonsPopupAction",
                               [services, outOfContent = controllerServices ? controllerServices->IsOutOfContent
                                                                            : std::function<bool()>()](
                                   Tillora::PlacementCollection& placements) {
                                   Tillora::TasksButtonsPopupAction::RegisterPlacements(placements, services,
                                                                                        outOfContent);
                               });
        }
        tasks_->services_ = services;
        // The task buttons go with the level a player starts: the lobby's panels are back when it returns.
        if (FindPart<Modes::GameManager>()) {
            const std::weak_ptr<LobbyTasks> weak = tasks_;
            modeChanged_ = Modes::GameManager::GameModSwitched().Subscribe([weak](Tillora::GameMode, Tillora::GameMode to) {
                const auto held = weak.lock();
                if (held && to == Tillora::GameMode::Word && held->services_ && held->services_->SetSelectTaskState) {
                    held->services_->SetSelectTaskState(false);
                }
            });
        }
        const auto layout = Engine::UI::UILayoutLoader::ReadLayout(install.Layouts() / LobbyTasksView::LayoutFile);
        tasks_->view_.Reset(LobbyTasksView::Build(layout, install.Scene(), std::move(services)));
        // The lobby's states live with the lobby's views, over the root.
        LobbyStatesHost::Build(tasks_->view_->GetGameObject(),
                               std::shared_ptr<IServiceProvider>(std::shared_ptr<void>(),
                                                                 static_cast<EngineApplicationRoot*>(&install.Root())));
        Connect(*lobby);
    }

    void Dispose(GameInstall&) override {
        modeChanged_ = {};
        tasks_.reset();
    }

private:
    // The bottom bar's "Tasks" opens the task rows, and the rows' own button gives way to it while it shows.
    void Connect(GameLobby& lobby) {
        LobbyTasksView* tasks = tasks_->view_.Get();
        LobbyScreen* screen = lobby.Screen();
        if (!tasks || !screen || !lobby.Hud()) {
            return;
        }
        if (Engine::GameObject* go = screen->FindPart("BottomBar/TasksButton")) {
            if (auto* button = go->GetComponent<Tillora::BaseBottomButton>()) {
                const Engine::ObjectPtr<LobbyTasksView> view(tasks);
                button->ClickAction = [view] {
                    if (LobbyTasksView* rows = view.Get()) {
                        rows->PressTasks();
                    }
                };
            }
        }
        const Engine::ObjectPtr<Tillora::UIVistaraHUD> hud(lobby.Hud());
        tasks->SetTasksShownElsewhere([hud] {
            const Tillora::UIVistaraHUD* shown = hud.Get();
            return shown != nullptr && shown->BottomBarVisible();
        });
    }

    std::shared_ptr<LobbyTasks> tasks_;
    EventSubscription modeChanged_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeLobbyTasksInstaller() {
    return std::make_unique<LobbyTasksInstaller>();
}

} // namespace Corvella::App
