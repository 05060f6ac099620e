#pragma once

// The farm as the game composes it while there is no farm scene controller yet: the farm assets over the
// engine's addressable assets (the built-in farms' catalogue, scene templates built by a layout loader that
// knows every farm scene component), the "Loading Error" message at "AppLoaded" over the application's one
// farm loader (the service composition makes it over CreateLoadServices, hosted on the always-active root, so
// that loads and the background download's waits go on while a level hides the farm), and the farm root under
// which the loaded farm lives (shown with the lobby, hidden in a level). The application root loads the first
// farm through the loader behind the loading screen and
// hands it over (TakeFirstFarm); a farm that cannot be loaded shows the content-download popup. The loaded locations go
// to the content controller (which the location effects and the locations' own services read) and to the farm view on
// the UI, whose location buttons roll the farm camera to each location's spot. When the location of the player's
// current task is not among them (its content is downloadable and not here), the missing-content download
// runs at once; when it fails, ShowLoadFailed tells the player and the game goes on. Until the farm controller exists,
// a farm scene template without one gets the game's stand-in (its locations go under its "Locations" child),
// and the fakes of the locations that are loaded give way to them. The farm root also loads the task
// animations' list, through which the task objects play their generic animations. Beside the farm root, and
// active whatever is shown, stand the main scene's own services, registered with the application root as they
// are made: the sorting controller (SortingController, through which the tutorials and the flying rewards raise a
// named UI element above everything else) and the screen manager (ScreenManager).
// Main thread only; owned by a std::shared_ptr.

#include "ui/popups/PopupID.h"
#include "ui/screens/IProgress.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Clock.h"
#include "framework/core/Event.h"
#include "framework/core/Task.h"
#include "framework/logging/ILoggerFactory.h"
#include "platform/engine/GameObject.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The farm's loading, content, player, placement and engine parts, held by pointer; their headers are
// included where they are used.
namespace Corvella::Analytics {
class IAnalyticsProvider;
}
namespace Corvella::Data {
class IDataProvider;
}
namespace Corvella::Localization {
class ILocalizationProvider;
}
namespace Corvella::Engine {
class AddressableAssets;
class Behaviour;
} // namespace Corvella::Engine
namespace Corvella::Engine::UI {
class UILayoutLoader;
}
namespace Corvella::Screens {
class LoadingScreen;
}
namespace Corvella::Tillora {
class ContentController;
class DesignPointsFeature;
class FarmBackgroundLoader;
class FarmDataCollection_SO;
struct FarmLoadServices;
class IFarmLoader;
class IFarmLoadResult;
class LoadMissingContentController;
class PlacementCollection;
class Player;
} // namespace Corvella::Tillora

namespace Corvella::Tillora {
class VistaraSwitchController;
class FarmController;
class PinchZoom;
class SceneCamera;
struct FarmControllerPopups;
struct FarmControllerServices;
class IVistaraUIController;
class IUIVistaraHUD;
} // namespace Corvella::Tillora

namespace Corvella::App {

class FarmTaskServices;
class FarmView;

// The top of the installed popup manager's stack (none without a manager or an open popup).
Popups::PopupID TopPopupID();

struct FarmSceneDependencies {
    // The application's one farm loader and the background download over it (the service composition makes
    // them, AM::FarmLoader and AM::FarmBackgroundLoader); the scene loads through them and lends them its farms'
    // folder (the switch controller's), its scene templates and its task rules.
    std::shared_ptr<Tillora::IFarmLoader> Loader;
    std::shared_ptr<Tillora::FarmBackgroundLoader> BackgroundLoader;
    std::shared_ptr<Logging::ILoggerFactory> LoggerFactory;
    std::shared_ptr<IClock> Clock;
    // The resources folder (resources/farms, resources/layouts).
    std::filesystem::path Resources;
    Engine::AddressableAssets* Addressables = nullptr;
    std::shared_ptr<Tillora::FarmDataCollection_SO> FarmData;
    std::weak_ptr<Tillora::Player> Player;
    // A popup is showing (the farm camera takes no drags then); none: never.
    std::function<bool()> HasActivePopups;
    // The "Poor Connection" message (reachable) or the no-connection message after a failed download.
    std::function<void(bool reachable)> ShowLoadFailed;
    std::shared_ptr<Analytics::IAnalyticsProvider> Analytics;
    // The task-cost table's source.
    std::shared_ptr<Data::IDataProvider> ConfigAccess;
    std::shared_ptr<Tillora::PlacementCollection> Placements;
    // Where the scene hands its placement registrations (named by action class) for the start-up's wiring;
    // none: they are registered on Placements at once.
    std::function<void(std::string_view, std::function<void(Tillora::PlacementCollection&)>)> AddPlacementRegistration;
    std::shared_ptr<const Localization::ILocalizationProvider> Localization;
    // The farm switch controller the next-farm placement listeners work through; none (or null): they do
    // nothing.
    std::function<std::shared_ptr<Tillora::VistaraSwitchController>()> SwitchController;
    // The farm's task services: their content controller holds the loaded locations, every farm controller's
    // services start from theirs, the controller of a loaded farm is attached to them and its tutorials become
    // theirs; null: the controllers get the scene's pieces only (they then have no task rules and do nothing).
    FarmTaskServices* Tasks = nullptr;
    // The popups the farm controllers open (each member may be empty); null: none.
    std::shared_ptr<const Tillora::FarmControllerPopups> ControllerPopups;
    // The content-download popup, shown when the first farm cannot be loaded; none: only logged.
    std::function<void()> ShowDownloadContentPopup;
    // Fills what every farm controller reaches of the game beyond the farm (the cloud push, the level download,
    // the error events); none: they have none of it.
    std::function<void(Tillora::FarmControllerServices&)> CompleteControllerServices;
    // The game's design points feature as it is when a choices popup opens (none, or null: no bar).
    std::function<std::shared_ptr<Tillora::DesignPointsFeature>()> DesignPoints;
    // The lobby's farm UI controller and HUD, as the farm controllers and the farm camera reach them (looked up
    // on each call: the lobby may come after the farm); none, or null: the farm has no lobby.
    std::function<Tillora::IVistaraUIController*()> UIController;
    std::function<Tillora::IUIVistaraHUD*()> Hud;
    // Where the loading screen is built (the UI root).
    Engine::GameObject* UiRoot = nullptr;
};

// What the farm loads of the game are made of (FarmScene::CreateLoadServices), for the service composition's
// farm loader, which comes before the farm scene and its task rules.
struct FarmLoadDependencies {
    std::shared_ptr<Logging::ILoggerFactory> LoggerFactory;
    std::shared_ptr<IClock> Clock;
    Engine::AddressableAssets* Addressables = nullptr;
    std::weak_ptr<Tillora::Player> Player;
    // The task-cost table's source.
    std::shared_ptr<Data::IDataProvider> ConfigAccess;
    std::shared_ptr<Analytics::IAnalyticsProvider> Analytics;
    // The farm switch controller of the task conversion (looked up on each call); none: no controller.
    std::function<std::shared_ptr<Tillora::VistaraSwitchController>()> SwitchController;
    std::int32_t ProcessorCount = 1;
};

class FarmScene final : public std::enable_shared_from_this<FarmScene> {
public:
    // The farm loads' services over the built-in farms' addressables (the player's current task locations and
    // completed farms, the task conversion); the loader's farm folder is its owner's to set, and the task rules
    // that take the cost table (TaskCosts) are the game's to set once it has made them, before the first load.
    // ArgumentNullException for a missing addressable system or config access.
    static std::shared_ptr<Tillora::FarmLoadServices> CreateLoadServices(FarmLoadDependencies dependencies);

    static constexpr const char* LoadingSliderKey = "loading_slider";
    // The built-in task animations' catalogue (in resources/farms) and the key of their list.
    static constexpr const char* AnimationsCatalogFile = "animations/animations.catalog.json";
    static constexpr const char* AnimationListKey = "farms/animations/list";

    // ArgumentNullException for a missing farm loader, addressable system, farm data set or config access.
    static std::shared_ptr<FarmScene> Create(FarmSceneDependencies dependencies);
    ~FarmScene();

    // The first farm the application root loaded (through Loader(), behind the loading screen) is handed on
    // and shown, as every later load is: its locations, the switch controller, its controller, the farm view.
    void TakeFirstFarm(const std::shared_ptr<Tillora::IFarmLoadResult>& result);
    // The content-download popup (when the first farm could not be loaded); only logged without one.
    void ShowDownloadContentPopup() const;
    // When the location of the player's current task is downloadable and not here, downloads it at once behind
    // its popup (a failure then says so). The scene is held for each step only, never across a wait: a download
    // that never ends does not keep the scene.
    static Task<> FetchMissingCurrentLocationAsync(std::weak_ptr<FarmScene> weak);

    // The farm root shown with the lobby, hidden in a level.
    void SetVisible(bool visible);

    const std::shared_ptr<Tillora::IFarmLoader>& Loader() const { return dependencies_.Loader; }
    // The farm shown (the switch controller's active farm; before it has one, the last loaded farm), or null.
    std::shared_ptr<Tillora::IFarmLoadResult> Farm() const;
    Engine::GameObject* Root() const { return root_.Get(); }
    // The object of the main scene's services (the sorting controller, the screen manager).
    Engine::GameObject* SceneServicesRoot() const { return sceneServices_.Get(); }
    // The current farm's locations.
    const Tillora::ContentController& Content() const { return *content_; }
    const std::shared_ptr<Tillora::ContentController>& SharedContent() const { return content_; }
    // The active farm's controller, or null.
    Tillora::FarmController* Controller() const;
    // The folder the active farm is instantiated under, and the one of a farm instantiated in advance.
    Engine::GameObject* FarmsRoot() const { return farms_.Get(); }
    Engine::GameObject* NextFarmRoot() const { return nextFarm_.Get(); }
    // The progress receiver of a farm load behind the loading screen (null without the screen).
    std::shared_ptr<Screens::IProgress<float>> LoadingProgress() const;
    FarmView* View() const { return view_.Get(); }
    Tillora::LoadMissingContentController* MissingContent() const { return missing_.Get(); }
    // The background download of the current farm's content (the content download popup follows it).
    const std::shared_ptr<Tillora::FarmBackgroundLoader>& BackgroundLoader() const {
        return dependencies_.BackgroundLoader;
    }
    // Rolls the farm camera to the spot of the location (false when the farm has no camera or no such spot).
    bool RollCameraTo(const std::string& locationId);
    Screens::LoadingScreen* LoadingScreenView() const { return loadingScreen_.Get(); }
    const std::function<void(Tillora::FarmControllerServices&)>& CompleteControllerServices() const {
        return dependencies_.CompleteControllerServices;
    }

    // Completes once the real-time seconds have passed (at once when the farm root is gone).
    Task<> WaitRealTimeAsync(float seconds);

    // The farm becomes the active one, before its controller is initialised: its controller is the task rules'
    // host and its tutorials are theirs. Null (every farm released): the rules have no host until the next one.
    void AttachFarm(const std::shared_ptr<Tillora::IFarmLoadResult>& result);
    // The farm is shown: the fakes of its loaded locations give way to them, its camera is connected and the
    // farm view lists its locations.
    void ShowFarm(const std::shared_ptr<Tillora::IFarmLoadResult>& result);
    // The first pinch zoom under the farm root (the camera of the farm on screen); null without a farm.
    Tillora::PinchZoom* FindPinchZoom() const;
    // The scene's camera, which each shown farm's camera attaches to (initialised then, when the scene's camera
    // is); none: the farms' cameras stay on their own.
    void SetSceneCamera(std::shared_ptr<Tillora::SceneCamera> camera) { sceneCamera_ = std::move(camera); }

private:
    explicit FarmScene(FarmSceneDependencies dependencies);
    void Compose();
    void BuildSceneServices();
    void BuildLoadingScreen();
    void BuildView();
    // The locations handed on and the controller initialised (the switch controller first, on the first load).
    void OnFarmLoaded(const std::shared_ptr<Tillora::IFarmLoadResult>& result, bool firstLoad);
    std::shared_ptr<Tillora::FarmControllerServices> MakeControllerServices();
    // The farm camera (FarmSceneCamera.cpp): the loaded farm's pinch gestures given the popups, its first one
    // attached to the scene's camera, and switched on; the first pinch zoom under the farm root, and the pinch
    // switched on or off.
    void ConnectCamera(Engine::GameObject& farm);
    void SetPinchOn(bool on);
    void CreateMissingContent();

    FarmSceneDependencies dependencies_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<Engine::UI::UILayoutLoader> layouts_;
    Engine::ObjectPtr<Engine::GameObject> root_;
    Engine::ObjectPtr<Engine::GameObject> sceneServices_;
    Engine::ObjectPtr<Engine::GameObject> farms_;
    Engine::ObjectPtr<Engine::GameObject> nextFarm_;
    Engine::ObjectPtr<Engine::Behaviour> host_;
    Engine::ObjectPtr<Screens::LoadingScreen> loadingScreen_;
    Engine::ObjectPtr<FarmView> view_;
    // Shared with what reads it (the view, the download, the locations' services), which may outlive this.
    std::shared_ptr<Tillora::ContentController> content_;
    Engine::ObjectPtr<Tillora::LoadMissingContentController> missing_;
    std::shared_ptr<Tillora::SceneCamera> sceneCamera_;
};

} // namespace Corvella::App
