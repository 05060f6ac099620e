// The lobby's task views over the farm: the services of the task button, the task rows and the task buttons popup,
// read from the player, the farm scene and its active farm controller, the task prices, the switch controller, the
// game manager and the placements; and the lobby's state machine.

#include "app/compose/LobbyTasksInstaller.h"

#include "app/compose/GameInstaller.h"
#include "app/compose/ILobbyTasks.h"

#include "app/GamePlacements.h"
#include "app/GameRewardedVideoAds.h"
#include "app/LobbyTasks.h"
#include "app/PlayGame.h"
#include "app/compose/ILobby.h"
#include "app/features/FeatureComposition.h"
#include "app/modes/GameManager.h"
#include "app/root/AM.h"
#include "placements/PlacementCollection.h"

#include "app/FarmScene.h"
#include "app/FarmTaskServices.h"
#include "app/LobbyStates.h"
#include "farm/data/ContentController.h"
#include "farm/loading/LoadMissingContentController.h"

#include "ads/IRewardedVideoAds.h"
#include "ads/rules/AdsFeature.h"
#include "app/GameStory.h"
#include "farm/camera/PinchZoom.h"
#include "farm/scene/controller/FarmController.h"
#include "farm/scene/location/LocationBehaviour.h"
#include "farm/scene/switching/VistaraSwitchController.h"
#include "story/scene/NovelController.h"
#include "tasks/lobby/LobbyTaskPopupLayouts.h"
#include "tasks/lobby/TasksButtonsPopupAction.h"
#include "tasks/lobby/UIVistaraHUD.h"
#include "tasks/model/TasksRvCostFeature.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"
#include "ui/screens/LoadingScreen.h"

#include "platform/graphics/Camera.h"

#include "platform/ui/UILayoutLoader.h"

#include "framework/core/TaskUtilities.h"

#include "app/compose/IGameFarm.h"
#include "app/compose/IGameFarmTasks.h"

namespace Corvella::App {

using Tillora::LobbyServices;

// The task button and rows with their services record; the hooks hold the game weakly.
class GameLobbyTasks final : public ILobbyTasks {
public:
    GameLobbyTasks(GameContext facts, std::weak_ptr<PlayGame> game)
        : facts_(std::move(facts)), game_(std::move(game)) {}

    // Builds the task views under the UI root; `registrations`: where the task buttons' row goes (null: none).
    void Build(Engine::GameObject& uiRoot, GamePlacementRegistrations* registrations);
    // Ends the listening to the mode switch, whose event is reached through a static function and
    // not through this object. The view and the services record stay in place.
    void Release() { modeChanged_ = {}; }

    // Null until Build has made the view, so callers check it.
    LobbyTasksView* View() const override { return view_.Get(); }
    std::shared_ptr<const LobbyServices> Services() const override { return services_; }

private:
    void AddPopupHooks(LobbyServices& services) const;

    GameContext facts_;
    std::weak_ptr<PlayGame> game_;
    // Null until Build publishes the finished record. It is const from then on, because the view,
    // the popups and the placements share this one object.
    std::shared_ptr<const LobbyServices> services_;
    Engine::ObjectPtr<LobbyTasksView> view_;
    EventSubscription modeChanged_;
};

// Makes the task views in a fixed order: copy the lobby's services, add the task hooks, hand the
// record to the placements, publish it, build the view from it, then connect the view to the state
// machine and the lobby. If the game is already gone nothing is built, and Services and View go on
// answering null.
void GameLobbyTasks::Build(Engine::GameObject& uiRoot, GamePlacementRegistrations* registrations) {
    const auto owner = game_.lock();
    if (!owner) {
        return;
    }
    // The lobby's one services record: what the HUD and the map reach, and the task views' hooks on top.
    const auto lobby = FindLobby();
    // This is a copy, so the hooks set below change the task views' record and not the one the
    // lobby gives to others. Without a lobby the record starts with default values.
    auto services = std::make_shared<LobbyServices>(lobby ? lobby->Services() : LobbyServices());
    const std::weak_ptr<PlayGame> weak = game_;
    // The controller is looked up on each call and not kept, so hooks built on this one reach the
    // controller the farm scene has at that moment, and see null when there is none.
    const auto farm = [weak]() -> Tillora::FarmController* {
        const auto game = weak.lock();
        return game && FoundFarmScene() ? FoundFarmScene()->Controller() : nullptr;
    };
    const std::shared_ptr<Logging::ILogger> logger = services->Logger;
    // Held weakly so that the record, which the view and popups keep, does not prolong the life of
    // the farm data. The hook then gives a raw pointer for use at once.
    const std::weak_ptr<Tillora::FarmDataCollection_SO> farms = owner->Data()->FarmData();
    services->FarmData = [farms]() -> const Tillora::IFarmDataSet* { return farms.lock().get(); };
    services->HasActiveFarm = [farm] { return farm() != nullptr; };
    services->GetTaskInfos = [farm](const std::vector<Tillora::TaskStatus>& statuses, bool showNoMoreTasks) {
        Tillora::FarmController* controller = farm();
        // A controller can exist before it has its task groups. The views get an empty list in
        // that state, and the controller is not asked for tasks.
        return controller != nullptr && controller->TaskGroupsC() != nullptr
                   ? controller->GetTaskInfos(statuses, showNoMoreTasks)
                   : std::vector<LobbyServices::TaskPtr>{};
    };
    services->GetNextTasks = [farm] {
        // While a farm script runs the request is dropped, not queued. A caller that still wants
        // the next tasks has to ask again after the script.
        if (Tillora::FarmController* controller = farm(); controller != nullptr && !controller->IsScriptRunning()) {
            controller->GetNextTasks();
        }
    };
    services->BuyWithShovels = [farm, logger](const LobbyServices::TaskPtr& task, const std::string& sender) {
        // The task is checked as well as the controller, because the log line reads its name
        // before the purchase starts.
        if (Tillora::FarmController* controller = farm(); controller != nullptr && task) {
            logger->LogInformation("The player buys the task {Task}", task->name);
            controller->UserSelectedCompleteTaskInExchangeForShovels(task, sender);
        }
    };
    services->BuyWithVideo = [farm](const LobbyServices::TaskPtr& task, const std::string& sender) {
        if (Tillora::FarmController* controller = farm(); controller != nullptr && task) {
            controller->UserSelectedCompleteTaskForWatchingVideo(task, sender);
        }
    };
    services->IsNeedDownloadingLocation = [weak] {
        const auto game = weak.lock();
        return game && FoundFarmScene() && FoundFarmScene()->Content().IsNeedDownloadingLocation();
    };
    services->IsCurrentLocationLoaded = [weak] {
        const auto game = weak.lock();
        Tillora::LoadMissingContentController* missing =
            game && FoundFarmScene() ? FoundFarmScene()->MissingContent() : nullptr;
        // Without a missing-content controller the location counts as loaded, so a farm with
        // nothing to fetch does not hold up its tasks. This default is the reverse of the false
        // that IsNeedDownloadingLocation gives without a farm scene.
        return missing == nullptr || missing->IsCurrentLocationLoaded();
    };
    services->DownloadMissingContent = [weak, logger] {
        const auto game = weak.lock();
        Tillora::LoadMissingContentController* missing =
            game && FoundFarmScene() ? FoundFarmScene()->MissingContent() : nullptr;
        // A request made during a download is ignored. Otherwise a second press would reset the
        // retry count of the running download and start another one beside it.
        if (missing != nullptr && !missing->IsLoading()) {
            // The count is cleared before the start, so a new request by the player does not begin
            // with the retries an earlier one used up.
            missing->ResetDownloadRetriesCount();
            Forget(missing->DownloadMissingContentAsync(), [logger](std::exception_ptr error) {
                logger->LogError(error, "The missing content's download failed");
            });
        }
    };
    // A farm script runs, or the story layer still shows a story (a task's story goes on after its script).
    services->IsStoryRunning = [farm, weak] {
        const Tillora::FarmController* controller = farm();
        if (controller != nullptr && controller->IsScriptRunning()) {
            return true;
        }
        const Story::NovelController* novel = weak.lock() ? AM::NovelController() : nullptr;
        return novel != nullptr && novel->IsRunning();
    };
    // No mode before the lobby's first entry: the task buttons wait for the lobby.
    services->CurrentGameMode = [weak] {
        const auto game = weak.lock();
        return game && game->ManagerSide()->Manager() && game->ManagerSide()->Manager()->IsStarted()
                   ? game->ManagerSide()->Manager()->CurrentGameMode()
                   : Tillora::GameMode::None;
    };
    const auto controllerServices = FoundFarmTasks() ? FoundFarmTasks()->ControllerServices() : nullptr;
    // The segment test is taken over only if the farm's task services exist by now. It is copied
    // once, so those services have to be made before Build for the hook to be set here.
    if (controllerServices) {
        services->InSegmentsOf = controllerServices->InSegmentsOf;
    }
    services->Ads = std::make_shared<GameRewardedVideoAds>();
    // Tasks priced in videos: the composed feature's counts (none composed: no task has a video price).
    const auto rvCost = [weak]() -> std::shared_ptr<Tillora::TasksRvCostFeature> {
        const auto game = weak.lock();
        // The composed feature comes back under a more general type. The cast gives null for
        // another kind of feature, and the hooks below treat that like no feature at all: no video
        // option, no claim and a progress of 0 of 0.
        return game && game->Features()->ComposedFeatures()
                   ? std::dynamic_pointer_cast<Tillora::TasksRvCostFeature>(
                         game->Features()->ComposedFeatures()->TasksRvCostFeature())
                   : nullptr;
    };
    services->CanShowVideoForTask = [rvCost](const std::string& task) {
        const auto feature = rvCost();
        return feature && feature->CanShowVideoForTask(task);
    };
    services->IsRvOptionAvailable = [rvCost](const std::string& task) {
        const auto feature = rvCost();
        return feature && feature->IsRvOptionAvailable(task);
    };
    services->GetRvProgress = [rvCost](const std::string& task) {
        const auto feature = rvCost();
        return feature ? feature->GetRvProgress(task) : IntProgress(0, 0);
    };
    // Counted inside the paid video's reward step: its update writes the changed count into the player record at
    // once, so that the save the video's payout writes holds the count with the paid video.
    services->UpdateRvWatched = [rvCost](const std::string& task) {
        const auto feature = rvCost();
        if (!feature) {
            return false;
        }
        const bool reached = feature->UpdateRvWatched(task);
        feature->Update();
        return reached;
    };
    services->CanClaimCompletedTask = [rvCost](const std::string& task) {
        const auto feature = rvCost();
        return feature && feature->CanClaimCompletedTask(task);
    };
    // A plain pointer read once at build, unlike the hooks around it, so it does not follow a
    // later change of the collection and does not own it.
    services->Placements = owner->Data()->Placements().get();
    services->IsNextFarmAvailableInConfig = [weak](const std::string& farmId) {
        const auto game = weak.lock();
        return game && FoundFarmSwitch() && FoundFarmSwitch()->IsNextFarmAvailableInConfig(farmId);
    };
    // Goes straight to the switch controller. The lobby's own Farms.SwitchFarm is another path: it
    // closes the farm map first and switches through the game's manager side.
    services->SwitchFarms = [weak, logger](const std::string& farmId) {
        const auto game = weak.lock();
        if (game && FoundFarmSwitch()) {
            Forget(FoundFarmSwitch()->SwitchFarmsAsync(farmId), [logger](std::exception_ptr error) {
                logger->LogError(error, "Switching to the next farm failed");
            });
        }
    };
    services->PlayNextLevel = [weak] {
        if (const auto game = weak.lock()) {
            game->ManagerSide()->PlayFromLobby();
        }
    };
    // Has to run while the record can still be changed, before it is published as const and before
    // the view is built from it. The mode handler below also relies on a hook that is set here.
    AddPopupHooks(*services);
    // The rows the lobby's "Tasks" opens, while they show over the farm.
    services->TaskRowsOpen = [weak] {
        // The tasks are found through the root's service register, so the answer is false until
        // PresentOverFarm has registered them.
        const auto tasks = weak.lock() ? FindLobbyTasks() : nullptr;
        const LobbyTasksView* view = tasks ? tasks->View() : nullptr;
        // The rows count as open only while their view is active in the scene. Rows left open
        // under a view hidden with its parents do not hold up the lobby.
        return view != nullptr && view->GetGameObject()->ActiveInHierarchy() && view->RowsOpen();
    };

    if (registrations) {
        // The callback receives the placement collection as its argument and shares ownership of
        // the record, so the hooks are still there whenever it is called. Without controller
        // services it passes an empty function for the out-of-content test.
        registrations->Add("TasksButtonsPopupAction",
                           [services, outOfContent = controllerServices ? controllerServices->IsOutOfContent
                                                                        : std::function<bool()>()](
                               Tillora::PlacementCollection& placements) {
                               Tillora::TasksButtonsPopupAction::RegisterPlacements(placements, services, outOfContent);
                           });
    }
    // Publishing comes before the view is built, and must stay ahead of the move below, which
    // leaves the local pointer empty.
    services_ = services;
    // The task buttons go with the level a player starts: the lobby's panels are back when it returns.
    if (owner->ManagerSide()->Manager()) {
        const std::weak_ptr<const LobbyServices> held = services;
        // The handler holds the record weakly, so a subscription to the static event does not keep
        // the lobby's services alive. Only a switch to Word acts: going from None to the lobby,
        // for example, changes nothing here.
        modeChanged_ = Modes::GameManager::GameModSwitched().Subscribe([weak, held](GameMode, GameMode to) {
            const auto self = weak.lock();
            const auto lobbyServices = held.lock();
            if (self && to == GameMode::Word && lobbyServices && lobbyServices->SetSelectTaskState) {
                lobbyServices->SetSelectTaskState(false);
            }
        });
    }
    const auto layout =
        Engine::UI::UILayoutLoader::ReadLayout(facts_.Resources / "layouts" / LobbyTasksView::LayoutFile);
    // The local pointer is given away here and is null afterwards. Later steps have to use
    // services_ or view_.
    view_.Reset(LobbyTasksView::Build(layout, &uiRoot, std::move(services)));
    // The lobby's states live with the lobby's views, from the moment the farm is shown (the loading screen gone):
    // its badge is not there before the lobby.
    ScreenStatesHost::BuildLobby(view_->GetGameObject(), owner->Features()->FeatureRoot(), [weak] {
        FarmScene* scene = weak.lock() ? FoundFarmScene() : nullptr;
        const auto farm = scene ? scene->Farm() : nullptr;
        const Screens::LoadingScreen* loading = scene ? scene->LoadingScreenView() : nullptr;
        // Both conditions count: the farm's object exists, and the loading screen is absent or
        // inactive. A farm that is loaded but still covered by the loading screen does not yet
        // count as shown.
        return farm && farm->FarmGo() != nullptr &&
               (loading == nullptr || !loading->GetGameObject()->ActiveInHierarchy());
    });
    if (lobby) {
        // Comes last because it passes a reference to the view, which has to be built by then.
        lobby->ConnectTasks(*view_);
    }
}

// Adds the hooks for the open popups, the camera and the HUD to a record that is still being
// filled. The lambdas capture the weak game and no pointer to this object, so they can be called
// after it is gone.
void GameLobbyTasks::AddPopupHooks(LobbyServices& services) const {
    const std::weak_ptr<PlayGame> weak = game_;
    const auto farm = [weak]() -> Tillora::FarmController* {
        const auto game = weak.lock();
        return game && FoundFarmScene() ? FoundFarmScene()->Controller() : nullptr;
    };
    services.ActiveFarmType = [weak] {
        const auto game = weak.lock();
        return game && FoundFarmSwitch() ? FoundFarmSwitch()->CurrentFarmType() : std::string();
    };
    // The current task group's location object, where the task buttons' spots are.
    services.CurrentLocationObject = [weak, farm]() -> Engine::GameObject* {
        const auto game = weak.lock();
        Tillora::FarmController* controller = farm();
        Engine::GameObject* root = game && FoundFarmScene() ? FoundFarmScene()->Root() : nullptr;
        // The current task group's name is the key to the location: the first location under the
        // farm's root whose id equals it is taken. With the group "barn", only a location with the
        // id "barn" matches. No group, no scene or no match gives null.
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
        // Without a main camera the answer is the zero point, which a caller cannot tell from a
        // real point at the origin. CameraPixelSize answers a zero size in the same case, so check
        // that before dividing by it.
        return camera ? camera->WorldToScreenPoint(world) : Engine::Vector3{};
    };
    services.CameraPixelSize = [] {
        const Engine::Camera* camera = Engine::Camera::Main();
        return camera ? Engine::Vector2{camera->PixelWidth(), camera->PixelHeight()} : Engine::Vector2{};
    };
    // An empty answer means there is no current location, while 0 means there is one with no
    // completed task. Callers should keep the two apart.
    services.CurrentLocationCompletedTasks = [farm]() -> std::optional<std::int32_t> {
        Tillora::FarmController* controller = farm();
        const std::optional<std::string> group = controller ? controller->CurrentTaskGroupName() : std::nullopt;
        if (!group) {
            return std::nullopt;
        }
        // The controller needs no check here, because a group name can only have come from one.
        return controller->GetLocationProgress(*group, true, true).Value();
    };
    services.OpenPopups = [weak] {
        std::vector<Popups::PopupID> open;
        if (const Popups::PopupManager* manager = Popups::PopupEnvironment::Manager()) {
            for (const Popups::APopup* popup : manager->ActivePopups()) {
                open.push_back(popup->ID());
            }
        }
        // The map's state is asked of the lobby itself, apart from the manager's list, so it is
        // reported even when there is no popup manager.
        if (const auto lobby = weak.lock() ? FindLobby() : nullptr; lobby && lobby->IsFarmMapOpen()) {
            open.push_back(Popups::PopupID::farm_navigation);
        }
        return open;
    };
    services.SubscribeGameModeChanged = [weak](std::function<void()> switched) {
        const auto game = weak.lock();
        if (!game || !game->ManagerSide()->Manager()) {
            return EventSubscription();
        }
        // The listener is told only that the mode changed. The old and new modes are dropped, so
        // it reads CurrentGameMode if it needs the value.
        return Modes::GameManager::GameModSwitched().Subscribe(
            [switched = std::move(switched)](Tillora::GameMode, Tillora::GameMode) { switched(); });
    };
    services.SubscribeCameraMoved = [weak](std::function<void()> moved) {
        const auto game = weak.lock();
        // The camera is looked up once, when subscribing. Without a farm scene or camera the
        // caller gets an empty subscription and has to subscribe again once the farm is there.
        Tillora::PinchZoom* camera = game && FoundFarmScene() ? FoundFarmScene()->FindPinchZoom() : nullptr;
        return camera ? camera->PlayerChangedCamera().Subscribe(std::move(moved)) : EventSubscription();
    };
    // The task views make way on the lobby's HUD while a task is picked and started.
    services.SetSelectTaskState = [weak](bool on) {
        const auto game = weak.lock();
        // The HUD is looked up on each call, here and in the three hooks below. Without one the
        // call has no effect and is not repeated when a HUD appears.
        if (Tillora::UIVistaraHUD* hud = game ? FoundLobbyHud() : nullptr) {
            hud->SetSelectTaskState(on);
        }
    };
    services.SetTaskTabLobbyIconsState = [weak](bool on) {
        const auto game = weak.lock();
        if (Tillora::UIVistaraHUD* hud = game ? FoundLobbyHud() : nullptr) {
            hud->SetTaskTabLobbyIconsState(on);
        }
    };
    services.HideSequence = [weak] {
        const auto game = weak.lock();
        if (Tillora::UIVistaraHUD* hud = game ? FoundLobbyHud() : nullptr) {
            hud->HideSequence();
        }
    };
    services.EnableCenteredLevelButtonLayout = [weak](bool centred) {
        const auto game = weak.lock();
        if (Tillora::UIVistaraHUD* hud = game ? FoundLobbyHud() : nullptr) {
            hud->EnableCenteredLevelButtonLayout(centred);
        }
    };
}

namespace {

// Carries the task views through the installer's steps. InstallScreens makes the object unbuilt,
// ListPopups gives the popups a weak way to it, PresentOverFarm builds and registers it, and
// Release ends its event subscription. The early steps only prepare, since the views need the farm
// and the lobby.
class LobbyTasksInstaller final : public GameInstaller {
public:
    void InstallScreens(GameInstall& install, Engine::GameObject& uiRoot) override {
        uiRoot_.Reset(&uiRoot);
        // Made here without its views so that ListPopups has an object to refer to. If popups were
        // listed first, their weak pointer would be empty for good and they would get no services.
        tasks_ = std::make_shared<GameLobbyTasks>(install.Facts(), install.Game());
    }

    void ListPopups(GameInstall&, ListedPopups& popups) override {
        const std::weak_ptr<GameLobbyTasks> weak = tasks_;
        // The lister set so far is moved into the new one before the variable is overwritten. This
        // chains them: earlier popups are listed first, then these two. Without it the popups
        // added before would be lost.
        popups = [weak, more = std::move(popups)](Engine::UI::UILayoutLoader& loader,
                                                  std::vector<PopupTemplate>& listed) {
            // The first lister in the chain finds an empty function here, and calling that would
            // throw.
            if (more) {
                more(loader, listed);
            }
            // The task popups take the lobby's services when their templates are built, after the lobby is made.
            Tillora::LobbyTaskPopupLayouts::RegisterTaskPopups(loader,
                                                               [weak]() -> std::shared_ptr<const LobbyServices> {
                                                                   const auto tasks = weak.lock();
                                                                   // Null if the tasks are gone, and also before Build,
                                                                   // since the record does not exist until then.
                                                                   return tasks ? tasks->Services() : nullptr;
                                                               });
            listed.push_back({Popups::PopupID::tasks_buttons_popup, "tasks_buttons_popup"});
            listed.push_back({Popups::PopupID::choose_tasks_popup, "choose_tasks_popup"});
        };
    }

    void PresentOverFarm(GameInstall& install) override {
        Engine::GameObject* uiRoot = uiRoot_.Get();
        // The root is held without owning it and is checked again, because this step runs apart
        // from InstallScreens, where it was set.
        if (!uiRoot || !tasks_) {
            return;
        }
        tasks_->Build(*uiRoot, install.Registrations().get());
        // Registered only after Build, so that whoever finds the tasks through the root normally
        // gets them with view and services. Build can still return early when the game is gone,
        // which is why the finders below check for null.
        install.Register<ILobbyTasks>(tasks_);
    }

    void Release(GameInstall&) override {
        if (tasks_) {
            tasks_->Release();
        }
    }

private:
    Engine::ObjectPtr<Engine::GameObject> uiRoot_;
    std::shared_ptr<GameLobbyTasks> tasks_;
};

} // namespace

// Null when no root is alive or the tasks are not registered yet. The shared pointer keeps the
// tasks alive while the caller uses them, so hold it for as long as the view or the services are
// in use.
std::shared_ptr<ILobbyTasks> FindLobbyTasks() {
    AM* root = AM::AliveInstance();
    return root ? root->GetService<ILobbyTasks>() : nullptr;
}

bool LobbyStoryRunning() {
    const auto tasks = FindLobbyTasks();
    const auto services = tasks ? tasks->Services() : nullptr;
    // The hook itself is tested too, because calling an empty function would throw. Before the
    // lobby's tasks are built the answer is false.
    return services && services->IsStoryRunning && services->IsStoryRunning();
}

bool LobbyTaskRowsOpen() {
    const auto tasks = FindLobbyTasks();
    const auto services = tasks ? tasks->Services() : nullptr;
    return services && services->TaskRowsOpen && services->TaskRowsOpen();
}

// True while something covers or occupies the lobby: a story or farm script, the open task rows,
// or a full-screen ad. The first two are asked through the registered tasks and do not need the
// game passed in. The ad is asked through that game's features, so with the game gone this last
// part answers false.
bool LobbyWaitsOut(const std::weak_ptr<PlayGame>& game) {
    if (LobbyStoryRunning() || LobbyTaskRowsOpen()) {
        return true;
    }
    const auto held = game.lock();
    const auto& features = held ? held->Features()->ComposedFeatures() : nullptr;
    const auto& ads = features ? features->AdsController() : nullptr;
    return ads && ads->IsPresentingFullScreenAd();
}

// The installer class is local to this file, so other code makes it through this function and sees
// only the GameInstaller interface. The caller owns the result.
std::unique_ptr<GameInstaller> MakeLobbyTasksInstaller() {
    return std::make_unique<LobbyTasksInstaller>();
}

} // namespace Corvella::App
