/*
 * Takes a loaded farm into the running scene and handles the loading screen and the late download
 * of missing content. One load result travels through OnFarmLoaded: the content controller gets
 * its locations, on the first load the switcher gets its start, the task services get its
 * controller and tutorials, the controller is started, and only then are the camera and the
 * location buttons connected. Later steps read what earlier ones set, so the order matters. The
 * button callback and the download coroutine hold the scene weakly and stop once it is gone.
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

// How long the missing-content download waits for its popup to come up: at most 40 waits of 50 ms.
constexpr int MissingContentPopupWaits = 40;
// 40 waits of 0.05 s make 2 s at most; then the download starts even if the popup is not up.
constexpr float MissingContentPopupWaitSeconds = 0.05f;

// The loading screen as the farm load's progress receiver, while the screen exists.
class ScreenProgress final : public Tillora::FloatProgress {
public:
    explicit ScreenProgress(Screens::LoadingScreen* screen) : screen_(screen) {}
    void Report(float value) override {
        if (Screens::LoadingScreen* screen = screen_.Get()) {
            screen->Report(value);
        }
    }

private:
    Engine::ObjectPtr<Screens::LoadingScreen> screen_;
};

} // namespace

// The switcher's active farm comes first; without a switcher, or while it has no active farm, the
// loader's last result is the answer, which can be null.
std::shared_ptr<Tillora::IFarmLoadResult> FarmScene::Farm() const {
    // (A farm instantiated in advance is the loader's last load while another farm is shown.)
    if (const auto switcher = dependencies_.SwitchController ? dependencies_.SwitchController() : nullptr) {
        if (switcher->ActiveFarmLoadResult()) {
            return switcher->ActiveFarmLoadResult();
        }
    }
    return dependencies_.Loader->LastLoadResult();
}

// Null both while no farm is loaded and when the farm's controller is of another type, so callers
// have to check.
Tillora::FarmController* FarmScene::Controller() const {
    const auto result = Farm();
    return result ? dynamic_cast<Tillora::FarmController*>(result->Farm()) : nullptr;
}

// Null without a loading screen. Each receiver made here tracks the screen through an engine
// pointer, so a report after the screen is gone does nothing.
std::shared_ptr<Tillora::FloatProgress> FarmScene::LoadingProgress() const {
    return loadingScreen_ ? std::make_shared<ScreenProgress>(loadingScreen_.Get()) : nullptr;
}

void FarmScene::OnFarmLoaded(const std::shared_ptr<Tillora::IFarmLoadResult>& result, bool firstLoad) {
    if (!result) {
        return;
    }
    // Comes before ShowFarm, which looks the locations up in content_ to retire their fakes.
    content_->SetLocations(&result->Locations());
    if (firstLoad && dependencies_.SwitchController) {
        if (const auto switcher = dependencies_.SwitchController()) {
            switcher->Initialize(result);
        }
    }
    // The task services get the controller before it is initialised: the task rules find their
    // host through them, and would otherwise find the previous farm's or none during the start.
    AttachFarm(result);
    if (Tillora::FarmController* controller = dynamic_cast<Tillora::FarmController*>(result->Farm())) {
        controller->Initialize(result, true);
    } else if (Tillora::IFarmController* other = result->Farm()) {
        other->UpdateFarmOnNewLocationInstantiated(result);
    }
    ShowFarm(result);
}

// A result whose farm is not a FarmController detaches the last one and clears the tutorial list,
// so nothing of the previous farm stays in the task services.
void FarmScene::AttachFarm(const std::shared_ptr<Tillora::IFarmLoadResult>& result) {
    FarmTaskServices* tasks = dependencies_.Tasks;
    if (!tasks) {
        return;
    }
    auto* controller = result ? dynamic_cast<Tillora::FarmController*>(result->Farm()) : nullptr;
    tasks->AttachFarmController(controller);
    if (!controller) {
        tasks->SetTutorialList(nullptr);
        return;
    }
    const std::weak_ptr<Tillora::IFarmLoadResult> loaded = result;
    tasks->SetTutorialList([loaded]() -> std::shared_ptr<const Story::TutorialDataHolder> {
        const auto farm = loaded.lock();
        return farm ? farm->Tutorials() : nullptr;
    });
}

// Without a farm object only the location buttons are set; without a view only the fakes and the
// camera are handled.
void FarmScene::ShowFarm(const std::shared_ptr<Tillora::IFarmLoadResult>& result) {
    if (!result) {
        return;
    }
    if (Engine::GameObject* farm = result->FarmGo()) {
        // The fakes of the locations that are here give way to them.
        for (Tillora::LocationFakeComponent* fake : farm->GetComponentsInChildren<Tillora::LocationFakeComponent>()) {
            Tillora::LocationBehaviourPtr location;
            // Being known to content_ is not enough: the location object may be gone already, and
            // its fake then stays.
            if (content_->TryGetLocation(fake->FakeId(), location) && location && location->IsAlive()) {
                fake->OnLocationLoaded();
            }
        }
        ConnectCamera(*farm);
    }
    if (!view_) {
        return;
    }
    std::vector<FarmView::Location> locations;
    for (const auto& location : result->Locations()) {
        if (!location || !location->IsAlive()) {
            continue;
        }
        const auto data = location->LocationData();
        // The pair is id and label. An id "barn" named "Old Barn" gives {"barn", "Old Barn"}; with
        // an empty name it gives {"barn", "barn"}.
        locations.push_back(
            {location->Id(), data && !data->DisplayName().empty() ? data->DisplayName() : location->Id()});
    }
    const std::weak_ptr<FarmScene> weak = weak_from_this();
    view_->SetLocations(locations, [weak](const std::string& id) {
        if (const auto self = weak.lock()) {
            self->RollCameraTo(id);
        }
    });
}

// A failure here is logged and goes no further: loadingScreen_ stays as it was, and while it is
// empty LoadingProgress gives null.
void FarmScene::BuildLoadingScreen() {
    if (!dependencies_.UiRoot) {
        return;
    }
    const auto layouts = dependencies_.Resources / "layouts";
    try {
        // The key is added once per asset store: a second call with the same store finds it and
        // adds no second entry.
        if (!dependencies_.Addressables->HasKey(LoadingSliderKey)) {
            dependencies_.Addressables->AddCatalog(
                R"({"entries": [{"key": ")" + std::string(LoadingSliderKey) + R"(", "path": "layouts/)" +
                Screens::LoadingScreenLayout::SliderLayoutFile + R"(", "type": "json"}]})");
        }
        const auto layout =
            Engine::UI::UILayoutLoader::ReadLayout(layouts / Screens::LoadingScreenLayout::ScreenLayoutFile);
        Screens::LoadingScreen* screen =
            Screens::LoadingScreenLayout::Build(layout, dependencies_.UiRoot, Engine::AssetReference(LoadingSliderKey));
        screen->SetAnalytics(dependencies_.Analytics);
        screen->SetAddressables(dependencies_.Addressables);
        // The shipped loading tips, read when the screen starts.
        screen->loadingTipsJson = App::AMLoadingTips::Load(dependencies_.Resources);
        // Shown only while a farm loads.
        screen->GetGameObject()->SetActive(false);
        // Set last, so progress reports never reach a screen whose set-up threw halfway.
        loadingScreen_.Reset(screen);
    } catch (const Exception& error) {
        logger_->LogError("The loading screen could not be built: {Error}", std::string(error.what()));
    }
}

void FarmScene::TakeFirstFarm(const std::shared_ptr<Tillora::IFarmLoadResult>& result) {
    OnFarmLoaded(result, true);
    if (result) {
        logger_->LogInformation("The farm {Farm} is loaded with {Locations} locations{Incomplete}", result->FarmId(),
                                static_cast<std::int64_t>(result->Locations().size()),
                                std::string(result->IsIncomplete() ? " (incomplete)" : ""));
    }
}

void FarmScene::ShowDownloadContentPopup() const {
    if (dependencies_.ShowDownloadContentPopup) {
        dependencies_.ShowDownloadContentPopup();
    }
}

// The scene is locked only inside short blocks and released before each co_await, so this
// coroutine does not itself hold a closed scene while it waits. After each wait the scene is
// locked or checked again, and the coroutine ends if it is gone.
Task<> FarmScene::FetchMissingCurrentLocationAsync(std::weak_ptr<FarmScene> weak) {
    Engine::ObjectPtr<Tillora::LoadMissingContentController> missing;
    {
        const std::shared_ptr<FarmScene> self = weak.lock();
        if (!self) {
            co_return;
        }
        const std::string farmId = self->Farm() ? self->Farm()->FarmId() : std::string();
        // The content of the player's current location is downloadable and not here yet: fetched now.
        missing = self->missing_;
        if (!missing || !self->Farm() || !self->Farm()->Farm() || missing->IsCurrentLocationLoaded()) {
            co_return;
        }
        self->logger_->LogInformation("The current location of {Farm} is not here: downloading it", farmId);
    }
    // The download reports to its popup and ends it (a failure then says so): the popup is up first.
    Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
    // If the popup cannot be shown, the wait is skipped and the download runs without it.
    if (manager != nullptr && manager->Show(Popups::PopupID::missing_content_download_popup,
                                            std::make_shared<Tillora::DownloadMissingContentPopupInData>(
                                                missing->LastReportedLocationLoadingProgress()))) {
        // The manager is fetched anew for each check, since it may change while the coroutine
        // waits. The loop ends as soon as the popup is up.
        for (int wait = 0; wait < MissingContentPopupWaits &&
                           !Tillora::DownloadMissingContentPopup::ShownOn(Popups::PopupEnvironment::Manager());
             ++wait) {
            // The optional lets the wait be made while the scene is locked and awaited after the
            // lock has ended.
            std::optional<Task<>> frame;
            {
                const std::shared_ptr<FarmScene> self = weak.lock();
                if (!self) {
                    co_return;
                }
                frame = self->WaitRealTimeAsync(MissingContentPopupWaitSeconds);
            }
            co_await *frame;
        }
    }
    if (!missing || weak.expired()) {
        co_return;
    }
    auto download = missing->DownloadMissingContentAsync();
    co_await download;
}

// Root and view are switched independently, as either can be missing. For the view it is the
// parent object that is switched.
void FarmScene::SetVisible(bool visible) {
    if (Engine::GameObject* root = root_.Get()) {
        root->SetActive(visible);
    }
    if (Engine::GameObject* view = view_ ? view_->GetGameObject()->Parent() : nullptr) {
        view->SetActive(visible);
    }
}

} // namespace Corvella::App
