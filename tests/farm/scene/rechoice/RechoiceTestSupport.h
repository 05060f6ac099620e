/*
 * Holds the fakes and the fixture shared by the re-choice tests. The fixture builds the engine
 * parts, wires the controller to the fake farm through a set of services, and steps time in fixed
 * frames. Input goes in as touches, the controller reacts during the frames, and the effects are
 * collected in plain members: farm calls, popups, saves, seasonal UI calls and log messages. The
 * services capture the fixture, so they must not be used after it is gone. Tests change the farm's
 * members, or swap the services, before they start a re-choice.
 */
#pragma once

// The re-choice's test rig: an engine runtime with the pointer pass and the tweens, a 100 x 100 screen seen
// by a main camera of orthographic size 5 (pixel (50, 50) is the world's origin), the farm camera, a fake farm
// with one location "Garden" and its task "trim_hedges" (options 1, 2, 3 at change costs 100, 200, 300), a
// controller with its slider, and the choices popup replaced by a recorder of what it is opened with.

#include "farm/scene/rechoice/ChangeChoiceController.h"
#include "farm/scene/rechoice/ChangeChoiceCustomTaskHandler.h"
#include "farm/scene/rechoice/ChangeChoiceHandler.h"
#include "farm/scene/rechoice/RechoiceServices.h"

#include "farm/camera/PinchZoom.h"
#include "placements/PlacementCollection.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ColliderPointerInput.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TouchInput.h"

#include "framework/logging/LoggerFactory.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Rechoice::Testing {

// Answers from public members that a test may change between calls, and notes some calls as text
// in the order they arrive.
class FakeFarm final : public IRechoiceFarm {
public:
    FakeFarm() {
        group = std::make_shared<TaskGroup>();
        group->name = "Garden";
        task = std::make_shared<TaskInfo>();
        task->name = "trim_hedges";
        task->groupName = "Garden";
        task->shovels = 3;
        task->animation = VistaraAnimation::Axe;
        task->relatedTask = "fill_pond";
        // The link back to the group is weak, while the group holds its tasks, so the two do not
        // keep each other alive. The farm's own pointer keeps the group.
        task->taskGroup = group;
        std::vector<ChoiceInfo> slot;
        // Costs grow with the id, so a mixed-up option shows at once: option 2 costs 20 at first
        // and 200 to change.
        for (std::int32_t id = 1; id <= 3; ++id) {
            ChoiceInfo c;
            c.name = "Hedge " + std::to_string(id);
            c.groupName = "Garden";
            c.taskName = "trim_hedges";
            c.ordinal = id;
            // Not zero, so that a test can tell a copied option from the rebuilt one, whose old
            // ordinal is 0.
            c.oldOrdinal = 1;
            c.choiceID = id;
            c.initialCoinCost = 10 * id;
            c.changeCoinCost = 100 * id;
            c.changeCoinCostFromConfig = 100 * id;
            c.isAdsRewarded = id == 3;
            c.imageColor = Engine::Color{0.1f * static_cast<float>(id), 0.5f, 0.2f, 1.0f};
            c.selectionImagePath = Engine::AssetReference("icons/hedge_" + std::to_string(id));
            // Only whether an option has design points matters here: a non-null record, never read.
            c.designPointsInfo = std::shared_ptr<const DesignPointsInfo>(
                designPointsMarker, reinterpret_cast<const DesignPointsInfo*>(designPointsMarker.get()));
            slot.push_back(c);
        }
        task->choicesList.push_back(slot);
        group->tasks.push_back(task);
        settings = std::make_shared<FarmCameraSettings>();
        // Borders far wider than the visible 10 x 10 units, so they do not stop the camera at the
        // spots and pans the tests use.
        settings->SetBorders(-1000, 1000, -1000, 1000);
    }

    std::shared_ptr<FarmCameraSettings> CameraSettings() const override { return settings; }
    bool TryGetLocationNameForTask(const std::string& taskId, std::string& location) override {
        // The task orphan_task has a location but GetTask finds no record for it, which lets a
        // test reach the failure between these two steps.
        if (taskId != task->name && taskId != "orphan_task") {
            return false;
        }
        location = "Garden";
        return true;
    }
    TaskPtr GetTask(const std::string& location, const std::string& taskId) override {
        // Returns the farm's own record and not a copy, so a caller that changed it would be
        // caught by tests reading the task afterwards.
        return location == "Garden" && taskId == task->name ? task : nullptr;
    }
    std::int32_t GetRelatedChoiceId(const TaskInfo& of) override {
        // The entry names the task the choice is asked for, so with the default data it reads
        // "related fill_pond".
        calls.push_back("related " + of.relatedTask);
        return relatedChoice;
    }
    bool TryGetCameraObject(const std::string& id, CameraLocationObjectSettings& out) override {
        // No spot is set by default, and the popup then opens without a camera roll. A test turns
        // the roll on by filling the member.
        if (!spot || id != task->name) {
            return false;
        }
        out = *spot;
        return true;
    }
    void EnableLocationAutofade(const std::string& location, bool enabled) override {
        calls.push_back(std::string(enabled ? "autofade on " : "autofade off ") + location);
    }
    void UpdateLocationAutofadeDueToProgression(const std::string& location) override {
        calls.push_back("progression fade " + location);
    }
    // Not added to the calls. The popup factory reads the mode instead, at the moment the popup is
    // made.
    void SetCurrentChoiceSelectionMode(ChoiceSelectionMode m) override { mode = m; }

    std::shared_ptr<TaskGroup> group;
    std::shared_ptr<TaskInfo> task;
    std::shared_ptr<FarmCameraSettings> settings;
    // Empty means that the task has no camera spot.
    std::optional<CameraLocationObjectSettings> spot;
    std::int32_t relatedChoice = 7;
    ChoiceSelectionMode mode = ChoiceSelectionMode::None;
    std::vector<std::string> calls;
    // The options' design points share ownership of this number through the aliasing constructor
    // of shared_ptr. Although declared last, it exists before the constructor body runs, because
    // member initializers come first.
    std::shared_ptr<int> designPointsMarker = std::make_shared<int>(0);
};

// What the choices popup was opened with, and the farm's selection mode at that moment.
struct OpenedPopup {
    ChoicePopupRequest request;
    // A copy taken at opening, since the farm's mode may change again before a test looks at it.
    ChoiceSelectionMode farmMode = ChoiceSelectionMode::None;
    // Shared, because the popup is copied into the list while the action keeps its own pointer.
    // Both then see the same flag.
    std::shared_ptr<bool> ran = std::make_shared<bool>(false);
};

class RecordingPopupAction final : public IAsyncAction<> {
public:
    explicit RecordingPopupAction(std::shared_ptr<bool> ran) : ran_(std::move(ran)) {}
    // Sets the flag only when the action is run, so making the popup and running it can be checked
    // apart.
    Task<> InvokeAsync(CancellationToken) override {
        *ran_ = true;
        co_return;
    }
    std::string ToString() const override { return "RecordingPopupAction"; }

private:
    std::shared_ptr<bool> ran_;
};

class RechoiceTest : public Engine::Testing::EngineTest {
public:
    // One frame, 50 to a second. The 0.2 s delay of a hold is thus 10 frames, and time checks
    // allow for a frame or two.
    static constexpr float Step = 0.02f;

    RechoiceTest() {
        Engine::EngineTweens::Install(*runtime);
        pointerPass = Engine::ColliderPointerInput::Install(*runtime);
        Engine::Screen::SetResolution(100, 100);
        auto* cameraObject = Engine::GameObject::Create("camera");
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetMain(true);
        camera->SetOrthographicSize(5);
        zoom = cameraObject->AddComponent<PinchZoom>(camera, std::make_shared<PintchZoomCameraSettings>());
        // The zoom and the farm start with the same settings object.
        zoom->SetCameraSettings(farm.settings);
        // Pinching starts enabled, so a test can see the re-choice switch it off and give it back.
        zoom->SetIsPinchOn(true);

        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
        loggerFactory = factory;
        logs = recorder;
        placements = std::make_shared<PlacementCollection>(loggerFactory->CreateLogger("Placements"));
        // The placements step their queues once the game has raised its first placement.
        placements->AddPlacement("AppLoaded");
        placements->Invoke("AppLoaded");

        auto* sliderObject = Engine::GameObject::Create("slider");
        slider = sliderObject->AddComponent<Engine::UI::Slider>();
        auto* controllerObject = Engine::GameObject::Create("rechoice");
        controller = controllerObject->AddComponent<ChangeChoiceController>();
        // The slider and the services are in place before Init is called.
        controller->_slider.Reset(slider);
        controller->SetServices(MakeServices());
        controller->Init();
    }
    // Touches, the touch gate and the tweens are reached through static calls and not through
    // members, so they are put back here to keep one test from affecting the next.
    ~RechoiceTest() override {
        Engine::UI::TouchInput::Reset();
        RechoiceTouchGate::Install(nullptr);
        Engine::EngineTweens::Uninstall();
    }

    // Builds a new set at each call, so a test can alter one service and install the result with
    // SetServices.
    std::shared_ptr<ChangeChoiceServices> MakeServices() {
        auto s = std::make_shared<ChangeChoiceServices>();
        s->Logger = loggerFactory->CreateLogger("Rechoice");
        // The farm is a member of the fixture, so the pointer lasts as long as the test and nobody
        // may delete it.
        s->ActiveFarm = [this]() -> IRechoiceFarm* { return &farm; };
        s->Camera = [this] { return zoom; };
        s->SavedState = [this](const std::string& id) {
            const auto it = saved.find(id);
            // An id that was not saved gives 0, which is none of the option ids 1 to 3.
            return it == saved.end() ? 0 : it->second;
        };
        s->MakeChoicePopupAction = [this](ChoicePopupRequest request) -> UiActionPtr {
            OpenedPopup opened;
            opened.request = std::move(request);
            // Noted before the popup goes into the list, so it tells what the farm's mode was
            // while the popup was being made.
            opened.farmMode = farm.mode;
            popups.push_back(opened);
            return std::make_shared<RecordingPopupAction>(opened.ran);
        };
        s->Placements = placements.get();
        s->SaveLocal = [this] { ++saves; };
        s->ActivateSeasonalUI = [this](bool visible) { seasonalUi.push_back(visible); };
        return s;
    }

    // A regular touch area for the task at the world point: a 2 x 2 box, enabled.
    ChangeChoiceHandler* TaskObject(const std::string& name, const std::string& taskId, Engine::Vector3 at = {}) {
        auto* go = Engine::GameObject::Create(name);
        go->GetTransform()->SetPosition(at);
        go->AddComponent<Engine::BoxCollider2D>(Engine::Vector2{2, 2});
        auto* handler = go->AddComponent<ChangeChoiceHandler>();
        // The task id is set before the handler is checked and enabled, the state in which presses
        // are expected to reach it.
        handler->SetReChoiceInfo(taskId);
        handler->IsValid("test");
        handler->SetIsEnabled(true);
        return handler;
    }

    // An orthographic size of 5 shows 10 units over 100 pixels, so a unit is 10 pixels. The point
    // (0.5, 0.5) becomes (55, 55). This holds for a camera at the origin and does not follow a
    // pan.
    static Engine::Vector2 ScreenOf(Engine::Vector2 world) { return {50 + world.x * 10, 50 + world.y * 10}; }

    // One finger: down at the point in this frame, then held.
    void Press(Engine::Vector2 screen) {
        Engine::UI::TouchInput::SetTouches({{0, screen, Engine::UI::TouchPhase::Began}});
        Frame(Step);
        // The touch counts as new for a single frame only. From the next frame on it is a resting
        // finger, so one press cannot begin twice.
        Engine::UI::TouchInput::SetTouches({{0, screen, Engine::UI::TouchPhase::Stationary}});
    }
    void Lift() {
        auto touches = Engine::UI::TouchInput::Touches();
        for (auto& t : touches) {
            // The touches stay for one more frame in their ended phase, so the release can be
            // noticed, and are removed after it.
            t.phase = Engine::UI::TouchPhase::Ended;
        }
        Engine::UI::TouchInput::SetTouches(touches);
        Frame(Step);
        Engine::UI::TouchInput::SetTouches({});
    }
    // Frames of Step until `seconds` have passed.
    void Hold(float seconds) {
        // Times between frames are rounded up: 0.95 s runs 48 frames, 0.96 s. The small margin
        // keeps rounding errors in the sum from adding a frame, so 0.1 s is 5 frames.
        for (float t = 0; t < seconds - 1e-4f; t += Step) {
            Frame(Step);
        }
    }
    bool SliderShown() const { return slider->GetGameObject()->ActiveSelf(); }
    bool LogContains(const std::string& part) const {
        for (const std::string& m : logs->Messages()) {
            // A part of a message is enough, so tests need not repeat the whole text.
            if (m.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    EventSubscription pointerPass;
    FakeFarm farm;
    Engine::Camera* camera = nullptr;
    PinchZoom* zoom = nullptr;
    std::shared_ptr<Logging::LoggerFactory> loggerFactory;
    std::shared_ptr<Logging::RecordingLoggerTarget> logs;
    std::shared_ptr<PlacementCollection> placements;
    Engine::UI::Slider* slider = nullptr;
    ChangeChoiceController* controller = nullptr;
    // Option 2 is the saved one by default, so it is the option offered free when the task is
    // reopened.
    std::map<std::string, std::int32_t> saved{{"trim_hedges", 2}};
    std::vector<OpenedPopup> popups;
    int saves = 0;
    // One entry for each call, in order: false hides the seasonal UI and true brings it back.
    std::vector<bool> seasonalUi;
};

} // namespace Corvella::Tillora::Rechoice::Testing
