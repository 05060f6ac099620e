/*
 * Builds the farm's part of the running game out of services handed in from outside, and tears it
 * down again. Create checks the required dependencies, constructs the scene and runs Compose,
 * which registers layouts and catalogues, creates the engine objects, chooses the content
 * controller and then builds what reads it: the location services, the farm view and the
 * missing-content download. Callbacks handed out along the way hold the scene or the player weakly
 * and look them up on each call, so they fall back to an empty answer once either is gone. The
 * content controller is the shared state between the view, the download and the farm controllers,
 * so it has to exist before them. CreateLoadServices stands apart from this and needs no scene.
 */
#include "app/FarmScene.h"
#include "app/root/AM.h"
#include "app/root/AMLoadingTips.h"

#include "app/GameChoicesPopup.h"

#include "app/FarmTaskServices.h"
#include "app/FarmView.h"

#include "farm/camera/FarmCameraSettings.h"
#include "farm/controller/IFarmController.h"
#include "farm/data/ContentController.h"
#include "farm/data/FarmDataReader.h"
#include "farm/data/IFarmDataSet.h"
#include "farm/data/TaskConversionModule.h"
#include "farm/loading/AddressableFarmAssets.h"
#include "farm/loading/FarmBackgroundLoader.h"
#include "farm/loading/FarmLoadErrorAction.h"
#include "farm/loading/FarmLoader.h"
#include "farm/loading/LoadMissingContentController.h"
#include "farm/popups/DownloadMissingContentPopup.h"
#include "farm/scene/SortingController.h"
#include "farm/scene/animations/AnimationLayouts.h"
#include "farm/scene/animations/PublishedTaskAnimations.h"
#include "farm/scene/animations/VistaraAnimationLoader.h"
#include "farm/scene/controller/FarmController.h"
#include "farm/scene/loading/FarmSceneLayouts.h"
#include "farm/scene/location/LocationBehaviour.h"
#include "farm/scene/location/LocationFakes.h"
#include "farm/scene/location/LocationSceneServices.h"
#include "farm/scene/rechoice/RechoiceLayouts.h"
#include "farm/scene/switching/GoToNextFarmAction.h"
#include "farm/scene/switching/VistaraSwitchController.h"
#include "ui/popups/framework/PopupServices.h"
#include "ui/popups/framework/ScreenManager.h"
#include "ui/screens/LoadingScreen.h"
#include "ui/screens/LoadingScreenLayout.h"

#include "analytics/IAnalyticsProvider.h"
#include "backend/data/IDataProvider.h"
#include "backend/localization/ILocalizationProvider.h"
#include "placements/PlacementCollection.h"
#include "platform/assets/AddressableAssets.h"
#include "platform/ui/UILayoutLoader.h"
#include "player/profile/Player.h"

#include "platform/assets/Asset.h"

#include "framework/core/Exceptions.h"
#include "framework/core/TaskCompletionSource.h"
#include "platform/engine/Routine.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

namespace Corvella::App {

namespace {

// The farm load's routines run on it.
class FarmRoutineHost final : public Engine::Behaviour {};

// The switch controller as the game's farm switch interface (empty when there is none).
std::function<std::shared_ptr<Tillora::IVistaraSwitchController>()>
AsSwitchInterface(std::function<std::shared_ptr<Tillora::VistaraSwitchController>()> switcher) {
    // An empty function stays empty, so a receiver that tests it still sees that there is no
    // switch controller. Wrapped regardless, it would test as present and throw
    // std::bad_function_call when called.
    if (!switcher) {
        return {};
    }
    // The lookup is repeated on each call instead of the pointer being kept, so a switch
    // controller made later, or replaced, is found. A null result passes through as a null
    // interface pointer.
    return
        [switcher = std::move(switcher)]() -> std::shared_ptr<Tillora::IVistaraSwitchController> { return switcher(); };
}

} // namespace

// The checks run before anything is built, so a refused call leaves no engine objects and no
// installed services behind. LoggerFactory has no check here, yet the constructor already uses it,
// so the caller must supply it.
std::shared_ptr<FarmScene> FarmScene::Create(FarmSceneDependencies dependencies) {
    if (!dependencies.Loader) {
        throw ArgumentNullException("Loader");
    }
    if (!dependencies.Addressables) {
        throw ArgumentNullException("Addressables");
    }
    if (!dependencies.FarmData) {
        throw ArgumentNullException("FarmData");
    }
    if (!dependencies.ConfigAccess) {
        throw ArgumentNullException("ConfigAccess");
    }
    // The constructor is private, which rules out std::make_shared. Compose is a second step
    // because it calls weak_from_this, which yields an empty pointer until a shared_ptr owns the
    // object; run from the constructor, each callback would find no scene.
    auto scene = std::shared_ptr<FarmScene>(new FarmScene(std::move(dependencies)));
    scene->Compose();
    return scene;
}

// The result holds no reference to a scene, so a loader can be made over it first and passed to
// Create afterwards. LoggerFactory must be set, as two loggers are created from it.
std::shared_ptr<Tillora::FarmLoadServices> FarmScene::CreateLoadServices(FarmLoadDependencies dependencies) {
    if (!dependencies.Addressables) {
        throw ArgumentNullException("Addressables");
    }
    if (!dependencies.ConfigAccess) {
        throw ArgumentNullException("ConfigAccess");
    }
    auto services = std::make_shared<Tillora::FarmLoadServices>();
    const std::weak_ptr<Tillora::Player> player = dependencies.Player;
    // The player is locked per call, so these services do not prolong the profile's life. Without
    // a player the location is an empty string and, below, no farm counts as completed.
    services->CurrentTaskLocation = [player](const std::string& farm) {
        const auto profile = player.lock();
        return profile ? profile->GetCurrentTaskCategoryForFarm(farm) : std::string();
    };
    services->IsFarmCompleted = [player](const std::string& farm) {
        const auto profile = player.lock();
        return profile && profile->IsFarmCompleted(farm);
    };
    services->ConfigAccess = dependencies.ConfigAccess;
    // The farm scene builds the templates these load (its layouts are registered with the same addressables).
    Engine::AddressableAssets* addressables = dependencies.Addressables;
    // The closure captures the bare pointer, not the dependencies struct, which ends with this
    // call. The addressable system itself must outlive the returned services.
    services->Assets = std::make_shared<Tillora::AddressableFarmAssets>(
        [addressables]() -> Engine::AddressableAssets& { return *addressables; });
    Tillora::TaskConversionServices conversion;
    conversion.Analytics = dependencies.Analytics;
    conversion.Logger = dependencies.LoggerFactory->CreateLogger("TaskConversion");
    conversion.Clock = dependencies.Clock;
    conversion.SwitchController = AsSwitchInterface(dependencies.SwitchController);
    services->Conversion = std::make_shared<Tillora::TaskConversionModule>(std::move(conversion));
    services->Analytics = dependencies.Analytics;
    services->Logger = dependencies.LoggerFactory->CreateLogger(Tillora::FarmLoader::Tag);
    services->ProcessorCount = dependencies.ProcessorCount;
    return services;
}

// The logger is made from the member, because the parameter has already been moved from. This
// relies on dependencies_ being declared before logger_ in the class, since members are
// initialised in declaration order.
FarmScene::FarmScene(FarmSceneDependencies dependencies)
    : dependencies_(std::move(dependencies)), logger_(dependencies_.LoggerFactory->CreateLogger("Farm")) {}

// The order matters: the view's source and the two installed services are cleared first, since
// destroyed objects live on until the end of the frame and could otherwise still call into them.
// Each pointer is tested because Compose may have built no view, or the engine object may already
// be gone.
FarmScene::~FarmScene() {
    // The view and the controller go at the frame's end; what they read goes now.
    if (FarmView* view = view_.Get()) {
        view->SetSource(nullptr);
    }
    Tillora::ILocationSceneServices::Install(nullptr);
    Tillora::ITaskAnimationList::Install(nullptr);
    if (Engine::GameObject* view = view_ ? view_->GetGameObject()->Parent() : nullptr) {
        Engine::Object::Destroy(view);
    }
    // The farm folders, the animation loader, the missing-content controller and the routine host
    // all sit on or under this object and go with it. Losing the host is also what ends a pending
    // WaitRealTimeAsync, as cancelled.
    if (Engine::GameObject* root = root_.Get()) {
        Engine::Object::Destroy(root);
    }
    if (Engine::GameObject* sceneServices = sceneServices_.Get()) {
        Engine::Object::Destroy(sceneServices);
    }
}

// These components get an object of their own instead of a place under the farm root, so hiding or
// destroying the root does not touch them. The destructor therefore has to destroy this object
// separately.
void FarmScene::BuildSceneServices() {
    Engine::GameObject* sceneServices = Engine::GameObject::Create("SceneServices");
    Engine::Object::DontDestroyOnLoad(sceneServices);
    sceneServices_.Reset(sceneServices);
    // Registered as they wake, each initialised by its registration.
    AM::Register(sceneServices->AddComponent<Tillora::SortingController>());
    AM::Register(sceneServices->AddComponent<Larkspire::ScreenManager>());
}

// The steps depend on each other. Layouts are registered before the loaders that build from them,
// the root and its host come before what is attached to them, and content_ is set before the
// location services, BuildView and CreateMissingContent, which each take it as it is at that
// moment.
void FarmScene::Compose() {
    Engine::AddressableAssets& addressables = *dependencies_.Addressables;
    layouts_ = std::make_shared<Engine::UI::UILayoutLoader>();
    Tillora::FarmSceneLayouts::Register(*layouts_, dependencies_.Analytics);
    Tillora::Rechoice::RechoiceLayouts::Register(*layouts_);
    // A farm scene template gets the farm controller of its farm, with the game's services.
    std::map<std::string, std::string> farmIds;
    // Maps the runtime key of a farm's asset to the farm's type. If two farms share a key, emplace
    // keeps the first. The loader callback gets a copy of the map, so a farm added to the data set
    // after this point is not recognised there.
    for (const auto& farm : dependencies_.FarmData->CombinedData()) {
        if (farm) {
            farmIds.emplace(farm->FarmAsset().RuntimeKey(), farm->FarmStringType());
        }
    }
    // The callbacks made below are stored in other objects. A shared pointer in them would keep
    // the scene alive for as long as those objects last, and its destructor would not run.
    const std::weak_ptr<FarmScene> weakScene = weak_from_this();
    Tillora::AddressableFarmAssets::RegisterLoaders(
        addressables, layouts_, logger_,
        [farmIds, weakScene](Engine::GameObject& sceneTemplate, const std::string& key) {
            const auto farm = farmIds.find(key);
            const auto self = weakScene.lock();
            // Templates whose key belongs to no farm come through here too and are left as they
            // are. The same happens once the scene is gone, since there are then no services to
            // give.
            if (farm == farmIds.end() || !self) {
                return;
            }
            auto* controller = sceneTemplate.GetComponent<Tillora::FarmController>();
            // A controller is added only when the template has none of either kind. If it carries
            // some other IFarmController, controller stays null and the block below is skipped, so
            // that implementation keeps its own set-up.
            if (controller == nullptr && sceneTemplate.GetComponent<Tillora::IFarmController>() == nullptr) {
                controller = sceneTemplate.AddComponent<Tillora::FarmController>();
            }
            if (controller != nullptr) {
                // A type already set on the template wins over the one from the data set; only a
                // blank is filled in.
                if (controller->farmType.empty()) {
                    controller->farmType = farm->second;
                }
                controller->SetServices(self->MakeControllerServices());
            }
        });
    const auto farms = dependencies_.Resources / Tillora::FarmDataReader::BuiltInFolder;
    // A catalogue that cannot be read is logged and composition goes on, so the game still gets
    // its root, view and popup wiring. Its entries are then missing, which shows up later as
    // failed loads. The animations' catalogue has its own try block so that one failing does not
    // skip the other.
    try {
        addressables.LoadCatalog(farms / Tillora::AddressableFarmAssets::BuiltInCatalogFile);
    } catch (const Exception& error) {
        logger_->LogError("The farms' catalogue could not be read: {Error}", std::string(error.what()));
    }
    // The task animations: their templates are built by the same loader, their list is loaded by the farm
    // root's animation loader, and the task objects play them through the list it publishes.
    Tillora::AnimationLayouts::RegisterTemplates(addressables, layouts_);
    try {
        addressables.LoadCatalog(farms / AnimationsCatalogFile);
    } catch (const Exception& error) {
        logger_->LogError("The task animations' catalogue could not be read: {Error}", std::string(error.what()));
    }
    Tillora::ITaskAnimationList::Install(std::make_shared<Tillora::PublishedTaskAnimations>());

    BuildSceneServices();
    Engine::GameObject* root = Engine::GameObject::Create("Farm");
    Engine::Object::DontDestroyOnLoad(root);
    root_.Reset(root);
    farms_.Reset(Engine::GameObject::Create("Farms", root));
    // A farm instantiated in advance waits here, out of sight.
    nextFarm_.Reset(Engine::GameObject::Create("NextFarm", root));
    // Being inactive itself, this folder keeps whatever is put under it inactive in the hierarchy,
    // whatever the child's own setting.
    nextFarm_->SetActive(false);
    Engine::GameObject* animations = Engine::GameObject::Create("TaskAnimations", root);
    // The object is inactive while the component is added, so the loader has its list reference
    // before it is activated. Added to an active object, it could start with no reference set.
    animations->SetActive(false);
    animations->AddComponent<Tillora::VistaraAnimationLoader>()->SetPrefabReference(
        Engine::AssetReference(AnimationListKey));
    animations->SetActive(true);
    // MakeControllerServices copies this pointer when it runs, so it must be set before the first
    // farm template is built; a controller given its services earlier would have its delayed calls
    // dropped.
    host_.Reset(root->AddComponent<FarmRoutineHost>());

    const std::weak_ptr<Tillora::Player> player = dependencies_.Player;
    if (dependencies_.Placements) {
        // Capturing this is fine here, as the helper is used only within Compose. The
        // registrations passed to it are different: they may be kept and run later, so they
        // capture the values they need and not the scene.
        const auto hand = [this](std::string_view action, std::function<void(Tillora::PlacementCollection&)> r) {
            if (dependencies_.AddPlacementRegistration) {
                dependencies_.AddPlacementRegistration(action, std::move(r));
            } else {
                r(*dependencies_.Placements);
            }
        };
        hand("FarmLoadErrorAction", [loader = dependencies_.Loader, analytics = dependencies_.Analytics,
                                     localization = dependencies_.Localization](Tillora::PlacementCollection& p) {
            Tillora::FarmLoadErrorAction::RegisterPlacements(p, loader, analytics, localization.get());
        });
        const auto location = [player](const std::string& farm) {
            const auto profile = player.lock();
            return profile ? profile->GetCurrentTaskCategoryForFarm(farm) : std::string();
        };
        hand("GoToNextFarmAction",
             [controller = dependencies_.SwitchController, location](Tillora::PlacementCollection& p) {
                 Tillora::GoToNextFarmAction::RegisterPlacements(p, controller, location);
             });
    }
    // With task services present, the scene shares their content controller, so the task rules and
    // the view see the same loaded locations. A second controller made here would leave one of the
    // two without them.
    if (dependencies_.Tasks) {
        content_ = dependencies_.Tasks->Content();
    } else {
        Tillora::ContentControllerServices content;
        content.FarmDataSet = dependencies_.FarmData;
        content.LastTaskGroupForFarm = [player](const std::string& farm) -> std::optional<std::string> {
            const auto profile = player.lock();
            if (!profile) {
                return std::nullopt;
            }
            // An empty group becomes nullopt, so a player with no current task and a missing
            // player give the content controller the same answer.
            std::string group = profile->GetCurrentTaskCategoryForFarm(farm);
            return group.empty() ? std::nullopt : std::optional<std::string>(std::move(group));
        };
        content_ = std::make_shared<Tillora::ContentController>(std::move(content));
    }
    // The installed service hands out a raw pointer, and this shared copy inside its closure keeps
    // the pointer valid even if the service is still in use after the scene has gone.
    const std::shared_ptr<const Tillora::ContentController> controller = content_;
    Tillora::ILocationSceneServices::Install(std::make_shared<Tillora::PlayerLocationServices>(
        player, [controller] { return controller.get(); },
        [weakScene]() -> Tillora::PinchZoom* {
            const auto self = weakScene.lock();
            return self ? self->FindPinchZoom() : nullptr;
        }));
    BuildLoadingScreen();
    BuildView();
    CreateMissingContent();
}

namespace {

// The source is taken by value; its copies share one state, so the caller's task sees the result
// set here. The guard's destructor also runs after a normal end, but the result is already set by
// then and TrySetCanceled changes nothing.
Engine::Routine RealTimeWait(float seconds, TaskCompletionSource<> done) {
    // A routine stopped before its end (its host destroyed) ends the wait cancelled, so that its awaiter goes
    // on rather than waiting for ever with all it holds.
    struct CancelUnlessEnded {
        TaskCompletionSource<> wait;
        ~CancelUnlessEnded() { wait.TrySetCanceled(); }
    } const guard{done};
    Engine::WaitForSecondsRealtime wait(seconds);
    co_await wait;
    done.TrySetResult();
}

// The tasks the player can buy now on the farm.
std::vector<Tillora::FarmController::TaskPtr> OfferedTasks(Tillora::FarmController& farm,
                                                           const Tillora::Player& player) {
    constexpr std::int32_t MaxOffers = 100;
    std::vector<Tillora::FarmController::TaskPtr> tasks;
    const auto statuses = player.GetAvailableTaskStatuses(farm.FarmType(), MaxOffers);
    // (Asked with no status, the rules look for the next tasks themselves, which a view must not start.)
    if (farm.TaskGroupsC() == nullptr || statuses.empty()) {
        return tasks;
    }
    // Null entries are dropped, so both callers can use each task without a test.
    for (auto& task : farm.GetTaskInfos(statuses, false)) {
        if (task) {
            tasks.push_back(std::move(task));
        }
    }
    return tasks;
}

// Waits in game time, which follows the engine's time scale, unlike RealTimeWait. If the routine
// is stopped early the action is not called at all, and nobody is told.
Engine::Routine GameTimeCall(float seconds, std::function<void()> action) {
    Engine::WaitForSeconds wait(seconds);
    co_await wait;
    action();
}

} // namespace

// Needs root_ and content_, so it runs at the end of Compose. The controller becomes a component
// of the farm root and is destroyed with it.
void FarmScene::CreateMissingContent() {
    auto services = std::make_shared<Tillora::MissingContentServices>();
    services->FarmLoader = dependencies_.Loader;
    services->BackgroundLoader = dependencies_.BackgroundLoader;
    services->Farms = dependencies_.FarmData;
    // This is a raw pointer; the shared copy captured by UpdateTasksButtonIndicator below, in the
    // same services object, keeps it valid.
    services->Content = content_.get();
    // The farm shown (not a farm instantiated in advance).
    const std::weak_ptr<FarmScene> weak = weak_from_this();
    services->ActiveFarm = [weak]() -> Tillora::IFarmController* {
        const auto self = weak.lock();
        const auto result = self ? self->Farm() : nullptr;
        return result ? result->Farm() : nullptr;
    };
    services->ActiveFarmType = [weak] {
        const auto self = weak.lock();
        const auto result = self ? self->Farm() : nullptr;
        return result ? result->FarmId() : std::string();
    };
    // Passing false marks this as a repeat load, so the result takes the path of a later farm and
    // not the first-load set-up of the switch controller.
    services->Reinitialize = [weak](const std::shared_ptr<Tillora::IFarmLoadResult>& result) {
        if (const auto self = weak.lock()) {
            self->OnFarmLoaded(result, false);
        }
    };
    // (It also keeps the content controller the download writes to.)
    services->UpdateTasksButtonIndicator = [content = content_] {};
    // The download's progress goes to the game's missing-content popup while it shows.
    services->Popup = []() -> Tillora::IDownloadMissingContentPopup* {
        return Tillora::DownloadMissingContentPopup::ShownOn(Popups::PopupEnvironment::Manager());
    };
    services->IsReachable = [] { return true; };
    services->ShowLoadFailed = dependencies_.ShowLoadFailed;
    const std::weak_ptr<Tillora::Player> player = dependencies_.Player;
    services->LastTaskGroupForFarm = [player](const std::string& farm) -> std::optional<std::string> {
        const auto profile = player.lock();
        if (!profile) {
            return std::nullopt;
        }
        std::string group = profile->GetCurrentTaskCategoryForFarm(farm);
        return group.empty() ? std::nullopt : std::optional<std::string>(std::move(group));
    };
    services->CurrentFarm = [player] {
        const auto profile = player.lock();
        return profile ? profile->CurrentFarm() : std::string();
    };
    services->IsFarmCompleted = [player](const std::string& farm) {
        const auto profile = player.lock();
        return profile && profile->IsFarmCompleted(farm);
    };
    // With the scene gone the wait is over at once instead of pending, so a download in progress
    // can run on to its next step and finish.
    services->RealTimeDelay = [weak](float seconds) -> Task<> {
        const auto self = weak.lock();
        return self ? self->WaitRealTimeAsync(seconds) : Task<>::CompletedTask();
    };
    services->Analytics = dependencies_.Analytics;
    services->Logger = dependencies_.LoggerFactory->CreateLogger("MissingContent");
    missing_.Reset(root_->AddComponent<Tillora::LoadMissingContentController>(services));
}

// The routine gets a copy of the completion source and the caller gets its task, so the local one
// may end here. An awaiter must expect cancellation as well as completion, because the host can be
// destroyed in mid-wait.
Task<> FarmScene::WaitRealTimeAsync(float seconds) {
    if (!host_) {
        return Task<>::CompletedTask();
    }
    TaskCompletionSource<> done;
    host_->StartCoroutine(RealTimeWait(seconds, done));
    return done.Task();
}

// Without a UI root there is no view and view_ stays empty, so code that uses it has to test it
// first.
void FarmScene::BuildView() {
    if (!dependencies_.UiRoot) {
        return;
    }
    FarmView* view = FarmView::Build(dependencies_.UiRoot);
    view_.Reset(view);
    const std::shared_ptr<const Tillora::ContentController> controller = content_;
    // The closure builds a fresh source on each call, so locations loaded or hidden since the last
    // one are picked up. It holds the content controller and not the scene.
    view->SetSource([controller] {
        Tillora::FarmSceneTextSource source;
        for (const auto& location : controller->LocationsBehavioursList()) {
            const Tillora::LocationBehaviour* scene = Tillora::PlayerLocationServices::ComponentOf(location.get());
            // A location is listed only if it has a scene component and each object above it is
            // active too. One under a deactivated parent is therefore left out even when its own
            // flag is on.
            if (scene != nullptr && scene->GetGameObject()->ActiveInHierarchy()) {
                source.locations.push_back(scene);
            }
        }
        source.displayName = [controller](const std::string& id) {
            const auto data = controller->GetLocationDataById(id);
            return data ? data->DisplayName() : std::string();
        };
        std::string farm;
        // The farm type is read from the first location, on the footing that the list holds one
        // farm's locations. With no location, or none with data in first place, it stays empty and
        // the completion check below is asked with an empty farm.
        if (!controller->LocationsBehavioursList().empty() && controller->LocationsBehavioursList().front()) {
            if (const auto data = controller->LocationsBehavioursList().front()->LocationData()) {
                farm = data->FarmType();
            }
        }
        source.isTaskDone = [farm](const std::string& task) {
            const Tillora::ILocationSceneServices* services = Tillora::ILocationSceneServices::Current();
            return services && services->IsTaskCompleted(task, farm);
        };
        return source;
    });
    // The tasks the player can buy now on the active farm, by their shown names; a press pays them in shovels.
    const std::weak_ptr<FarmScene> weak = weak_from_this();
    // The first function lists the offers and the second handles a press. The task's name is the
    // identity passed between them; the description is only the label, with the name standing in
    // when it is empty. While a farm script runs the list is empty.
    view->SetTaskSource(
        [weak] {
            std::vector<FarmView::Location> offers;
            const auto self = weak.lock();
            Tillora::FarmController* farm = self ? self->Controller() : nullptr;
            const auto player = self ? self->dependencies_.Player.lock() : nullptr;
            if (farm == nullptr || !player || farm->IsScriptRunning()) {
                return offers;
            }
            for (const auto& task : OfferedTasks(*farm, *player)) {
                offers.push_back({task->name, task->description.empty() ? task->name : task->description});
            }
            return offers;
        },
        [weak](const std::string& name) {
            const auto self = weak.lock();
            Tillora::FarmController* farm = self ? self->Controller() : nullptr;
            const auto player = self ? self->dependencies_.Player.lock() : nullptr;
            if (farm == nullptr || !player) {
                return;
            }
            // The offers are worked out afresh at the press instead of being kept from the
            // listing, so a button left over from a task no longer on offer matches nothing and
            // buys nothing. The return after the first match keeps one press to one purchase.
            for (const auto& task : OfferedTasks(*farm, *player)) {
                if (task->name == name) {
                    self->logger_->LogInformation("The player buys the task {Task}", name);
                    farm->UserSelectedCompleteTaskInExchangeForShovels(task, "FarmView");
                    return;
                }
            }
        });
}

// Starts from the task services' set when there is one and lays the scene's own pieces over it.
// The order decides who wins: a later assignment replaces an earlier one. Without task services
// the set starts out blank.
std::shared_ptr<Tillora::FarmControllerServices> FarmScene::MakeControllerServices() {
    auto services = dependencies_.Tasks ? dependencies_.Tasks->ControllerServices()
                                        : std::make_shared<Tillora::FarmControllerServices>();
    if (!services->Logger) {
        services->Logger = dependencies_.LoggerFactory->CreateLogger("Farm");
    }
    services->Content = content_.get();
    services->Placements = dependencies_.Placements.get();
    if (dependencies_.ControllerPopups) {
        services->Popups = *dependencies_.ControllerPopups;
    }
    services->SwitchController = AsSwitchInterface(dependencies_.SwitchController);
    services->UIController = dependencies_.UIController;
    services->Hud = dependencies_.Hud;
    // The segment lists of the configuration, as the switch controller reads them.
    services->InSegmentsOf = [switcher = dependencies_.SwitchController](const std::string& key) {
        const auto controller = switcher ? switcher() : nullptr;
        return controller && controller->IsPlayerInSegmentList(key);
    };
    // This hook runs after the fields above, so it may replace them, but before CallAfter,
    // ChoicePopup and SetPinchOn, which the scene then sets over whatever the hook put there.
    if (dependencies_.CompleteControllerServices) {
        dependencies_.CompleteControllerServices(*services);
    }
    // The closure keeps its own engine pointer and tests it per call. Once the host is destroyed,
    // a requested action is dropped, not run at once.
    const Engine::ObjectPtr<Engine::Behaviour> host = host_;
    services->CallAfter = [host](float seconds, std::function<void()> action) {
        if (host) {
            host->StartCoroutine(GameTimeCall(seconds, std::move(action)));
        }
    };
    // CallAfter is copied into the popup's services here, so it must already be set; moved above
    // that assignment, this line would pass on an earlier or empty function.
    services->ChoicePopup = GameChoicesPopup::ActionServices(
        services->CallAfter, GameChoicesPopup::ComposedDesignPoints(dependencies_.DesignPoints));
    const std::weak_ptr<FarmScene> weak = weak_from_this();
    services->SetPinchOn = [weak](bool on) {
        if (const auto self = weak.lock()) {
            self->SetPinchOn(on);
        }
    };
    return services;
}

} // namespace Corvella::App
