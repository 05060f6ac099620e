// Farm and location scene templates as the farm loads them: read and built into a template tree with every
// component a farm template may hold (the farm camera's, the effects' and location effects' scene parts, the
// locations with their task objects, interactables, fakes and hint spots), copied into the scene, run for a few
// frames, then driven: every task object through its states at once and animated, the locations' fades with
// their dependencies (cycles included) and progression, the fakes' arrival, a drag and the wheel; every camera
// spot looked up and rolled to. For any input: refusals only as errors of the framework's hierarchy, nothing
// left behind by a refused template, task objects on a state of their own after an instant change, and the
// camera's centre inside the farm's borders after the player's frames.

#include "EngineScratch.h"
#include "FuzzSupport.h"
#include "QuietConsole.h"

#include "farm/camera/CamLocationHolder.h"
#include "farm/camera/CameraLayouts.h"
#include "farm/camera/PinchZoom.h"
#include "farm/scene/location/LocationBehaviour.h"
#include "farm/scene/location/LocationFakes.h"
#include "farm/scene/location/LocationSceneServices.h"
#include "farm/scene/location/SceneLayouts.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/TouchInput.h"
#include "platform/ui/UILayoutLoader.h"
#include "ui/effects/EffectLayouts.h"

#include "framework/core/Clock.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Random.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

using namespace Corvella;
using namespace Corvella::Engine;

namespace {

// Tells the camera that the popup service is there and that no popup is open, whatever the
// template holds.
class NoPopups final : public Tillora::ICameraPopups {
public:
    bool IsAvailable() const override { return true; }
    bool HasActivePopups() const override { return false; }
    Popups::PopupID TopPopupID() const override { return Popups::PopupID::none; }
};

// One instance serves all inputs of the process, so whatever an input puts into the runtime has to
// be gone again when it ends. The template file is overwritten by each input.
struct Scene {
    Scene() {
        EngineRuntimeOptions options = Fuzz::ScratchEngineOptions();
        // A portrait screen. The drag in the entry function stays within it, with x from 100 to
        // 1000 and y from 0 to 1500.
        options.screenWidth = 1080;
        options.screenHeight = 1920;
        runtime = std::make_unique<EngineRuntime>(options);
        EngineTweens::Install(*runtime);
        Tillora::SceneLayouts::RegisterFarm(loader);
        templateFile = std::filesystem::path(Fuzz::ScratchFolder()) / "scene.json";
    }
    ~Scene() {
        // Members are destroyed only after this body, so the explicit reset is what makes the
        // runtime go while the tweens are still installed.
        runtime.reset();
        EngineTweens::Uninstall();
    }
    std::size_t Roots() const { return runtime->RootObjects().size(); }

    std::unique_ptr<EngineRuntime> runtime;
    std::filesystem::path templateFile;
    UI::UILayoutLoader loader;
};

// Works out where the camera's centre may lie so that the whole view stays inside the farm. Meant
// to be called right after a zoom's Step, before anything else moves the camera.
void CheckInBounds(const Tillora::PinchZoom& zoom) {
    const Camera* camera = zoom.Cam();
    const auto& farm = zoom.CameraSettings();
    // Only frames the player's step changed have been pulled back inside.
    if (camera == nullptr || farm == nullptr || !zoom.IsMoving()) {
        return;
    }
    const Vector3 centre = camera->GetTransform()->Position();
    // The viewport's opposite corners in world space give the distance from the centre to each
    // edge of the view.
    const Vector3 low = camera->ViewportToWorldPoint({0, 0, 0});
    const Vector3 high = camera->ViewportToWorldPoint({1, 1, 0});
    // The tolerance grows with the coordinates, as float rounding does: a centre at (100, 50) is
    // allowed 0.151.
    const float slack = 1e-3f * (1 + std::abs(centre.x) + std::abs(centre.y));
    const auto inside = [slack](float value, float lo, float hi) {
        // Borders that are not finite, or a farm smaller than the view, leave no range to hold the
        // centre to and pass. With borders at -5 and 5 and a half width of 8, lo is 3 and hi is
        // -3. A centre that is not a number fails against a usable range.
        return !std::isfinite(lo) || !std::isfinite(hi) || lo > hi || (value >= lo - slack && value <= hi + slack);
    };
    // Each border is moved inwards by half the view: with borders at -10 and 10 and a half width
    // of 3, the centre may lie between -7 and 7.
    Fuzz::Check(inside(centre.x, farm->MaxLeftBorderPos() + (centre.x - low.x),
                       farm->MaxRightBorderPos() - (high.x - centre.x)),
                "the camera's centre left the farm's borders sideways");
    Fuzz::Check(inside(centre.y, farm->MaxBottomBorderPos() + (centre.y - low.y),
                       farm->MaxTopBorderPos() - (high.y - centre.y)),
                "the camera's centre left the farm's borders up or down");
}

// The copied tree's locations as the farm's, no player progress but the first task's completion.
class TreeLocations final : public Tillora::ILocationSceneServices {
public:
    // Plain pointers into the copied tree, valid only while that tree lives.
    std::vector<Tillora::LocationBehaviour*> locations;
    bool HasLocationList() const override { return true; }
    std::vector<Tillora::LocationBehaviour*> SceneLocations() const override { return locations; }
    // Any id gets data, newly made at each call. The order number is the id's length, so the
    // template's ids decide the order and a run can be repeated exactly.
    Tillora::LocationDataPtr GetLocationDataById(const std::string& id) const override {
        auto data = std::make_shared<Tillora::LocationData_SO>();
        data->_locationId = id;
        data->_locationOrderNumber = static_cast<std::int32_t>(id.size());
        return data;
    }
    bool HasPlayer() const override { return true; }
    std::string CurrentLocationId(const std::string&) const override {
        return locations.empty() ? std::string() : locations.back()->Id();
    }
    // The two completion queries answer by the parity of the name's length and always disagree:
    // "dig" has three letters, so it is not completed here but is completed for the current farm.
    bool IsTaskCompleted(const std::string& task, const std::string&) const override { return task.size() % 2 == 0; }
    bool IsCurrentFarmTaskCompleted(const std::string& task) const override { return task.size() % 2 == 1; }
    std::optional<TilloraShared::Objects::StateData> SavedState(const std::string& objId) const override {
        // The saved state is the length of the id modulo 3, so it is 0, 1 or 2 even for a task
        // object with fewer states.
        return TilloraShared::Objects::StateData(objId, static_cast<std::int32_t>(objId.size() % 3));
    }
    float CurrentZoom() const override { return 3; }
    void ForceCallUpdateCamEvent() override {}
};

// Installs the services for the whole process, drives fakes, hint spots and locations, runs the
// frames that let the changes play, and removes the services again.
void DriveLocations(GameObject& live, Scene& scene) {
    auto services = std::make_shared<TreeLocations>();
    services->locations = live.GetComponentsInChildren<Tillora::LocationBehaviour>(true);
    Tillora::ILocationSceneServices::Install(services);
    for (Tillora::LocationFakeComponent* fake : live.GetComponentsInChildren<Tillora::LocationFakeComponent>(true)) {
        fake->IsValid("fuzz");
        fake->InitializeFake();
        fake->OnLocationLoaded();
    }
    for (Tillora::HintTaskLocationsHolder* holder :
         live.GetComponentsInChildren<Tillora::HintTaskLocationsHolder>(true)) {
        for (const auto& spot : holder->_hintTaskLocations) {
            // An empty spot in the list is still asked for, under an empty id.
            holder->GetHintTaskPosition(spot ? spot->ID() : std::string());
        }
    }
    for (Tillora::LocationBehaviour* location : services->locations) {
        location->UpdateLocationFadeDueToProgression();
        location->SetAutoFadeEnabled(true);
        location->OnCamStateChange(1.0f, true);
        location->Fade(true);
        location->FadeVisual(false, false);
        location->UpdateFakeTasksState();
        for (const std::string& id : location->GetTaskIDs()) {
            Tillora::DefaultTaskContainer* task = nullptr;
            if (!location->TryGetTask(id, task)) {
                continue;
            }
            const std::int32_t count = task->GetStatesCount();
            // Runs from one below the first state to two past the last, so that out-of-range
            // requests are covered: three states give -1 to 4. The cap of 12 keeps a template with
            // very many states from taking too long.
            for (std::int32_t state = -1; state <= count + 1 && state < 12; ++state) {
                location->SetState(TilloraShared::Objects::StateData(id, state), false, state % 2 == 0, nullptr, -1);
                const std::int32_t shown = task->CurStateIndex();
                // A task object without states has no valid index to show, so only one with states
                // is checked.
                Fuzz::Check(count == 0 || (shown >= 0 && shown < count),
                            "an instant change left a task object off its states");
                // No frame runs inside this loop, so the next instant change comes while this
                // animated one has had no time to play.
                location->SetState(TilloraShared::Objects::StateData(id, state), true, false, nullptr, 0.2f);
            }
            location->HighlightItem(id, true);
            location->HighlightItem(id, false);
            location->GetTaskState(id);
            location->GetTasksAmount(id);
        }
        location->OnPlayEffectBecameVisible();
        location->OnPlayEffectBecameInvisible();
    }
    // One and a half seconds in all, longer than the 0.2 seconds given to the animated changes.
    // The services have to stay installed until these frames are done.
    for (int frame = 0; frame < 6; ++frame) {
        scene.runtime->RunFrame(0.25f);
    }
    // The services point into the copied tree, which the caller destroys later, so they must not
    // stay installed for the next input.
    Tillora::ILocationSceneServices::Install(nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietConsole();
    static Scene scene;
    {
        // The inner scope closes the stream, so the whole template is on disk before the loader
        // opens it.
        std::ofstream out(scene.templateFile, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // Counted before the template is loaded, so both the template and its copy have to be gone for
    // the count to match at the end.
    const std::size_t roots = scene.Roots();
    GameObject* sceneTemplate = nullptr;
    try {
        sceneTemplate = scene.loader.LoadTemplate(scene.templateFile);
    } catch (const Exception& error) {
        Fuzz::Refused(error);
        // A frame runs before the count, so that removals put off until a frame have taken place.
        scene.runtime->RunFrame(0.1f);
        Fuzz::Check(scene.Roots() == roots, "a refused template left objects in the scene");
        return 0;
    }
    GameObject* live = GameObject::Instantiate(*sceneTemplate);
    DriveLocations(*live, scene);
    Tillora::PinchZoomServices services;
    services.popups = std::make_shared<NoPopups>();
    const auto zooms = live->GetComponentsInChildren<Tillora::PinchZoom>(true);
    for (Tillora::PinchZoom* zoom : zooms) {
        zoom->SetServices(services);
        zoom->SetIsPinchOn(true);
    }
    for (Tillora::CamLocationHolder* holder : live->GetComponentsInChildren<Tillora::CamLocationHolder>(true)) {
        holder->Init();
        // Every holder is asked for every spot, and each one found starts a roll on the first
        // camera. No frame runs in between, so a later roll starts over one that has not moved
        // yet.
        for (Tillora::CameraLocationObject* spot : live->GetComponentsInChildren<Tillora::CameraLocationObject>(true)) {
            Tillora::CameraLocationObjectSettings found;
            if (holder->TryGetCamPosition(spot->ID(), found) && !zooms.empty()) {
                zooms.front()->CustomRollCamera(found, 0.3f, Tillora::ZoomMovementMode::Auto, Ease::InOutSine, nullptr);
            }
        }
    }
    // These 0.8 seconds outlast the 0.3 second rolls, so the drag starts after them.
    for (int frame = 0; frame < 8; ++frame) {
        scene.runtime->RunFrame(0.1f);
    }
    const float xs[] = {540, 900, 100, 100, 1000, 1000};
    for (int frame = 0; frame < 6; ++frame) {
        // The button is held for frames 0 to 4 and released in frame 5, while the wheel alternates
        // between 1 and -3 so that both directions are stepped through.
        UI::TouchInput::SetMouse({true, {xs[frame], 300.0f * frame}, frame < 5, frame % 2 == 0 ? 1.0f : -3.0f});
        // The player's step alone (tweens not advanced), as the frame runs it.
        for (Tillora::PinchZoom* zoom : zooms) {
            zoom->Step(1.0f / 60);
            CheckInBounds(*zoom);
        }
    }
    // The mouse state is shared by the process; without the reset the next input would begin with
    // this one's last position and wheel.
    UI::TouchInput::Reset();
    Object::DestroyImmediate(live);
    Object::DestroyImmediate(sceneTemplate);
    // Four seconds of frames with both trees gone: a tween or callback that still refers to a
    // destroyed object gets the time to run here.
    for (int frame = 0; frame < 8; ++frame) {
        scene.runtime->RunFrame(0.5f);
    }
    Fuzz::Check(scene.Roots() == roots, "a copied template was not removed with its objects");
    return 0;
}
