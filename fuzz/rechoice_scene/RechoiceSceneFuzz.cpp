// Farm scene templates with re-choice touch areas, as the farm loads them (the farm scene's components and the
// re-choice's): read, copied into the scene, each touch area validated, switched on and off, then pressed and
// held at its collider for as long as a hold takes, with the popup's hide run at once. For any input: refusals
// only as errors of the framework's hierarchy, colliders taking part exactly while their area is enabled and
// not faded, no hold left running after the finger is lifted, and nothing left behind.

#include "EngineScratch.h"
#include "FuzzSupport.h"
#include "QuietConsole.h"

#include "farm/camera/PinchZoom.h"
#include "farm/scene/location/SceneLayouts.h"
#include "farm/scene/rechoice/ChangeChoiceController.h"
#include "farm/scene/rechoice/ChangeChoiceTouchArea.h"
#include "farm/scene/rechoice/RechoiceLayouts.h"
#include "placements/PlacementCollection.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/physics/ColliderPointerInput.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/TouchInput.h"
#include "platform/ui/UILayoutLoader.h"

#include "framework/core/Exceptions.h"

#include <filesystem>
#include <fstream>
#include <memory>

using namespace Corvella;
using namespace Corvella::Engine;
using namespace Corvella::Tillora::Rechoice;

namespace {

// A farm that knows every task and has no camera spots.
class AnyFarm final : public IRechoiceFarm {
public:
    // Hands out the same settings object on each call, so a change made through one caller is seen
    // by the next.
    std::shared_ptr<Tillora::FarmCameraSettings> CameraSettings() const override { return settings; }
    // The location is written even when the answer is false: "t1" gives "location of t1" and true,
    // an empty id gives "location of " and false.
    bool TryGetLocationNameForTask(const std::string& taskId, std::string& location) override {
        location = "location of " + taskId;
        return !taskId.empty();
    }
    // Builds a new task per call, so nothing a caller changes in one carries over to the next. The
    // task has one list of two default choices.
    TaskPtr GetTask(const std::string& location, const std::string& taskId) override {
        auto task = std::make_shared<Tillora::TaskInfo>();
        task->name = taskId;
        task->groupName = location;
        task->choicesList.push_back(std::vector<Tillora::ChoiceInfo>(2));
        return task;
    }
    std::int32_t GetRelatedChoiceId(const Tillora::TaskInfo&) override { return 0; }
    bool TryGetCameraObject(const std::string&, Tillora::CameraLocationObjectSettings&) override { return false; }
    void EnableLocationAutofade(const std::string&, bool) override {}
    void UpdateLocationAutofadeDueToProgression(const std::string&) override {}
    void SetCurrentChoiceSelectionMode(Tillora::ChoiceSelectionMode) override {}

    std::shared_ptr<Tillora::FarmCameraSettings> settings = std::make_shared<Tillora::FarmCameraSettings>();
};

// One instance serves all inputs of the process, so each input must leave it as it found it; the
// count of root objects is how that is checked.
struct Scene {
    Scene() {
        // The runtime comes first: the tweens and the pointer input are installed on it, and the
        // game objects below are created after it.
        runtime = std::make_unique<EngineRuntime>(Fuzz::ScratchEngineOptions());
        EngineTweens::Install(*runtime);
        pointer = ColliderPointerInput::Install(*runtime);
        Tillora::SceneLayouts::RegisterFarm(loader);
        RechoiceLayouts::Register(loader);
        templateFile = std::filesystem::path(Fuzz::ScratchFolder()) / "rechoice.json";
        auto* cameraObject = GameObject::Create("camera");
        camera = cameraObject->AddComponent<Camera>();
        camera->SetMain(true);
        camera->SetOrthographicSize(5);
        // The placement has to be added before it can be invoked, and both happen before the
        // controller is given the collection.
        placements.AddPlacement("AppLoaded");
        placements.Invoke("AppLoaded");
        auto services = std::make_shared<ChangeChoiceServices>();
        services->ActiveFarm = [this]() -> IRechoiceFarm* { return &farm; };
        // Depends on the length of the id alone, so the same id answers the same on every call:
        // "ab" gives 2, "abc" gives 0.
        services->SavedState = [](const std::string& id) { return static_cast<std::int32_t>(id.size() % 3); };
        services->Placements = &placements;
        // The popup hides at once.
        services->MakeChoicePopupAction = [](ChoicePopupRequest request) -> Tillora::UiActionPtr {
            if (request.OnHidden) {
                request.OnHidden();
            }
            return nullptr;
        };
        controller = GameObject::Create("rechoice")->AddComponent<ChangeChoiceController>();
        controller->SetServices(services);
        controller->Init();
    }
    // The runtime is ended by hand while the farm and the placements still exist, because the
    // controller's services point at both. Left to member destruction they would go first, being
    // declared after it.
    ~Scene() {
        pointer = {};
        runtime.reset();
        EngineTweens::Uninstall();
    }
    std::size_t Roots() const { return runtime->RootObjects().size(); }

    std::unique_ptr<EngineRuntime> runtime;
    EventSubscription pointer;
    std::filesystem::path templateFile;
    UI::UILayoutLoader loader;
    Camera* camera = nullptr;
    AnyFarm farm;
    Tillora::PlacementCollection placements;
    ChangeChoiceController* controller = nullptr;
};

// Enabled and not faded means on; the other three combinations mean off. Empty collider slots are
// passed over.
void CheckColliders(const ChangeChoiceTouchArea& area) {
    const bool on = area.IsEnabled() && !area.IsFaded();
    for (const auto& collider : area.colliders) {
        Fuzz::Check(!collider || collider->Enabled() == on, "a collider takes part against its area's switches");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietConsole();
    // Built at the first input and kept, as setting up an engine per input would be slow.
    static Scene scene;
    {
        // The inner block closes the file, and so flushes it, before the loader reads it.
        // Truncating drops the tail of a longer earlier input.
        std::ofstream out(scene.templateFile, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::size_t roots = scene.Roots();
    GameObject* sceneTemplate = nullptr;
    try {
        sceneTemplate = scene.loader.LoadTemplate(scene.templateFile);
    } catch (const Exception& error) {
        // Exceptions outside the framework's hierarchy are not caught here and so end the run as a
        // failure.
        Fuzz::Refused(error);
        scene.runtime->RunFrame(0.1f);
        Fuzz::Check(scene.Roots() == roots, "a refused template left objects in the scene");
        return 0;
    }
    GameObject* live = GameObject::Instantiate(*sceneTemplate);
    scene.runtime->RunFrame(0.1f);
    for (ChangeChoiceTouchArea* area : live->GetComponentsInChildren<ChangeChoiceTouchArea>(true)) {
        // The verdict is dropped on purpose: the area is exercised whether it is valid or not, and
        // validation just has to return.
        area->IsValid("fuzz");
        // The order matters. The first pass (faded, disabled) expects the colliders off; the
        // second (not faded, enabled) expects them on and leaves the area ready for the press
        // below. Reversed, the finger would meet disabled colliders.
        for (const bool faded : {true, false}) {
            area->SetIsFaded(faded);
            area->SetIsEnabled(!faded);
            CheckColliders(*area);
        }
        Engine::Collider2D* collider = area->colliders.empty() ? nullptr : area->colliders.front().Get();
        if (collider == nullptr) {
            continue;
        }
        const Vector3 at = collider->GetTransform()->Position();
        const Vector3 screen = scene.camera->WorldToScreenPoint({at.x, at.y, 0});
        // The touch keeps id 0 through its phases, so the frames below see one finger that lands,
        // rests and lifts.
        UI::TouchInput::SetTouches({{0, {screen.x, screen.y}, UI::TouchPhase::Began}});
        scene.runtime->RunFrame(0.05f);
        UI::TouchInput::SetTouches({{0, {screen.x, screen.y}, UI::TouchPhase::Stationary}});
        // 25 frames of 0.05 s rest the finger for 1.25 s, on top of the frame in which it landed.
        for (int frame = 0; frame < 25; ++frame) {
            scene.runtime->RunFrame(0.05f);
        }
        UI::TouchInput::SetTouches({{0, {screen.x, screen.y}, UI::TouchPhase::Ended}});
        scene.runtime->RunFrame(0.05f);
        // The lifted touch is cleared and one more frame runs before the check, so the controller
        // has seen both the end of the touch and its absence.
        UI::TouchInput::Reset();
        scene.runtime->RunFrame(0.05f);
        Fuzz::Check(!scene.controller->IsHolding(), "a hold runs on after the finger is lifted");
    }
    // The controller stays for the next input, so it is told to finish before the areas it worked
    // with are destroyed.
    scene.controller->SetCompleted();
    UI::TouchInput::Reset();
    Object::DestroyImmediate(live);
    Object::DestroyImmediate(sceneTemplate);
    // Four frames of 0.5 s give two seconds for delayed work to end before the roots are counted
    // against the number taken before loading.
    for (int frame = 0; frame < 4; ++frame) {
        scene.runtime->RunFrame(0.5f);
    }
    Fuzz::Check(scene.Roots() == roots, "a copied template was not removed with its objects");
    return 0;
}
