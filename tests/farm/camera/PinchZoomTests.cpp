/*
 * Drives the farm camera one frame at a time, with touch or mouse state set by hand, then reads
 * back its position and orthographic size. The fixture puts the component under test on the
 * camera's own object, gives it fakes for the popups and the HUD, and installs the tweens on the
 * test's runtime. Gestures act once farm settings are in place, so the gesture tests set some
 * first. The fakes are shared objects that a test can alter between frames, whereas a changed
 * services struct is handed over again through SetServices. Time advances by the seconds passed to
 * Frame and Frames.
 */
#include "farm/camera/AspectRatioMapper.h"
#include "farm/camera/PinchZoom.h"

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/TouchInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

namespace Corvella::Tillora {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using Engine::UI::Touch;
using Engine::UI::TouchInput;
using Engine::UI::TouchPhase;
using Popups::PopupID;

// An empty top means no popup is active. A top that holds PopupID::none still reports an active
// popup, just without an id, and the popup cases need these two states told apart.
class FakePopups final : public ICameraPopups {
public:
    bool available = true;
    std::optional<PopupID> top;
    bool IsAvailable() const override { return available; }
    bool HasActivePopups() const override { return top.has_value(); }
    PopupID TopPopupID() const override { return top.value_or(PopupID::none); }
};

// Records the calls in order, and the tests compare the whole list, so an extra or repeated call
// fails as surely as a missing one.
class FakeHud final : public IUIVistaraHUD {
public:
    std::vector<std::string> calls;
    void HideHUD() override { calls.push_back("hide"); }
    void ForceShowHUD() override { calls.push_back("show"); }
    void HideBottom() override { calls.push_back("hide bottom"); }
    void ShowBottom() override { calls.push_back("show bottom"); }
};

// Counts instead of keeping a flag, so that a second notification for the same roll shows up.
class CountingCompletion final : public ICompletionAware {
public:
    int completed = 0;
    void SetCompleted() override { ++completed; }
};

class PinchZoomTest : public Engine::Testing::EngineTest {
protected:
    // The tweens go in before the component is created. Switching the pinch on already talks to
    // the HUD, so the recorded calls are cleared last and each test sees just its own.
    PinchZoomTest() {
        Engine::EngineTweens::Install(*runtime);
        auto* cameraObject = Engine::GameObject::Create("farm camera");
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetOrthographicSize(5);
        tuning = std::make_shared<PintchZoomCameraSettings>();
        services.popups = popups;
        services.hud = hud;
        zoom = cameraObject->AddComponent<PinchZoom>(camera, tuning, services);
        zoom->SetIsPinchOn(true);
        hud->calls.clear();
    }
    // Touch input and the tweens are reached through static functions, so their state would leak
    // into the next test. This body runs before the base class is destroyed, so the tweens leave
    // first.
    ~PinchZoomTest() override {
        TouchInput::Reset();
        Engine::EngineTweens::Uninstall();
    }

    // Sets the flag in the fixture's own struct first, so a later SetServices in the same test
    // keeps it.
    void UseTouches() {
        services.touchDevice = true;
        zoom->SetServices(services);
    }
    // Borders at 1000 units keep clamping out of tests that are not about borders. The zoom bounds
    // stay at their defaults, which the tests see as 1 to 10. The returned object is the one the
    // component uses, so changing it takes effect on the next frame.
    std::shared_ptr<FarmCameraSettings> WideFarm() {
        auto farm = std::make_shared<FarmCameraSettings>();
        farm->SetBorders(-1000, 1000, -1000, 1000);
        zoom->SetCameraSettings(farm);
        return farm;
    }
    Vector2 CameraAt() const {
        const Vector3 p = camera->GetTransform()->Position();
        return {p.x, p.y};
    }
    // Sets a state, not an event: the position, button and wheel hold over later frames until the
    // next call.
    void Mouse(Vector2 at, bool pressed, float wheel = 0) { TouchInput::SetMouse({true, at, pressed, wheel}); }

    std::shared_ptr<FakePopups> popups = std::make_shared<FakePopups>();
    std::shared_ptr<FakeHud> hud = std::make_shared<FakeHud>();
    PinchZoomServices services;
    std::shared_ptr<PintchZoomCameraSettings> tuning;
    Engine::Camera* camera = nullptr;
    PinchZoom* zoom = nullptr;
};

struct AspectCase {
    float ratio;
    float mapped;
    float zoom; // MapZoom(3, 5)
};

// The expected values follow 1 - (0.75 - ratio) / 0.32, held within 0 to 1, and the zoom goes from
// 5 at 0 to 3 at 1. For 0.59 that is 1 - 0.16 / 0.32 = 0.5, halfway, so 4. The ratio 9/21 is about
// 0.429, just under the lower end at 0.43, and shows the clamp.
TEST(AspectRatioMapperTest, NarrowScreensTakeTheSecondZoomWideOnesTheFirstLinearBetween) {
    const AspectCase cases[] = {
        {9.0f / 21.0f, 0.0f, 5.0f}, {0.43f, 1.0f - 0.32f / 0.32f, 5.0f}, {0.59f, 0.5f, 4.0f}, {0.75f, 1.0f, 3.0f},
        {1.5f, 1.0f, 3.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(AspectRatioMapper::MappedAspectRatio(c.ratio), c.mapped, 1e-5) << c.ratio;
        EXPECT_NEAR(AspectRatioMapper::MapZoom(3, 5, c.ratio), c.zoom, 1e-5) << c.ratio;
        // The last mapped value is static, so it is read right after the calls with the same
        // ratio.
        EXPECT_NEAR(AspectRatioMapper::LastMappedAspectRatio(), c.mapped, 1e-5) << c.ratio;
    }
}

// The field stored is the top zoom expected back from the farm settings after the component has
// taken them.
struct SettingsCase {
    const char* name;
    float zoomMaxBound;
    bool degraded;
    bool overriden;
    float degradedMax;
    float stored;
};

// The top bound is held within 0 to 10. The degraded maximum replaces the 10 only when the mode
// and the override are both on: 25 becomes 7 with both, and 10 with either one alone.
TEST_F(PinchZoomTest, TakingFarmSettingsClampsTheirTopZoomIntoTheAsset) {
    const SettingsCase cases[] = {
        {"above the top", 25, false, false, 0, 10},
        {"degraded with an override", 25, true, true, 7, 7},
        {"override outside degraded mode", 25, false, true, 7, 10},
        {"degraded without an override", 25, true, false, 7, 10},
        {"negative", -3, false, false, 0, 0},
        {"within", 8, false, false, 0, 8},
    };
    for (const auto& c : cases) {
        // The flag is captured by value, so the function the component holds does not depend on
        // the loop variable.
        services.isDegradedMode = [degraded = c.degraded] { return degraded; };
        zoom->SetServices(services);
        auto farm = std::make_shared<FarmCameraSettings>();
        farm->SetZoomMaxBound(c.zoomMaxBound);
        farm->SetDegradedMaxZoom(c.degradedMax, c.overriden);
        zoom->SetCameraSettings(farm);
        EXPECT_FLOAT_EQ(farm->ZoomMaxBound(), c.stored) << c.name;
        // In the negative case the stored top is 0, below the lower bound of 1, so the zoom is
        // compared with the larger of the two.
        EXPECT_LE(zoom->CurrentZoom(), std::max(c.stored, farm->ZoomMinBound())) << c.name;
    }
    EXPECT_TRUE(log->Contains(Engine::LogType::Log, "set camera settings: ZoomMin[1], ZoomMax[7],  CLAMP_TOP = 7"));

    // Empty settings are refused with an error and the earlier ones stay in use.
    const auto kept = zoom->CameraSettings();
    zoom->SetCameraSettings(nullptr);
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "Trying to set empty camera settings"));
    EXPECT_EQ(zoom->CameraSettings(), kept);
}

// The wheel is set once and stays at 1 for the whole test, so each frame would zoom if nothing
// held it back. This lets the unchanged frames prove that missing settings, a static camera and a
// switched off pinch each stop the gesture.
TEST_F(PinchZoomTest, WithoutFarmSettingsOrWithAStaticCameraGesturesDoNothing) {
    Mouse({500, 900}, false, 1);
    Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(zoom->CurrentZoom(), 5) << "no farm settings yet";
    auto farm = WideFarm();
    farm->SetCameraStatic(true);
    Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(zoom->CurrentZoom(), 5);
    farm->SetCameraStatic(false);
    Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(zoom->CurrentZoom(), 4) << "the wheel away from the player zooms in by its speed";
    zoom->SetIsPinchOn(false);
    Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(zoom->CurrentZoom(), 4);
}

// The fingers go from 200 to 400 pixels apart, and those 200 extra pixels take the size from 5 to
// 4. They sit evenly around x = 540, the middle of the screen, so the zoom brings no pan.
TEST_F(PinchZoomTest, TwoFingersMovingApartBy200PixelsZoomInByOne) {
    UseTouches();
    WideFarm();
    int playerMoves = 0;
    auto sub = zoom->PlayerChangedCamera().Subscribe([&] { ++playerMoves; });
    std::vector<float> zooms;
    auto zoomSub = PinchZoom::OnCamZoomChange().Subscribe([&](float size) { zooms.push_back(size); });
    TouchInput::SetTouches({Touch{0, {440, 960}, TouchPhase::Began}, Touch{1, {640, 960}, TouchPhase::Began}});
    Frame(1.0f / 60);
    TouchInput::SetTouches({Touch{0, {340, 960}, TouchPhase::Moved, {}, {-100, 0}},
                            Touch{1, {740, 960}, TouchPhase::Moved, {}, {100, 0}}});
    Frame(1.0f / 60);
    EXPECT_NEAR(zoom->CurrentZoom(), 4, 1e-5);
    EXPECT_EQ(zooms, (std::vector<float>{4}));
    EXPECT_EQ(playerMoves, 1);
    EXPECT_TRUE(zoom->IsMoving());
    EXPECT_NEAR(CameraAt().x, 0, 1e-4) << "the centroid stayed put, so the grabbed point did not move";

    // The distance grows from 400 to 1900 pixels. At one unit per 200 pixels that asks for 4 - 7.5
    // = -3.5, well below the bound of 1.
    TouchInput::SetTouches({Touch{0, {100, 960}, TouchPhase::Moved, {}, {-240, 0}},
                            Touch{1, {2000, 960}, TouchPhase::Moved, {}, {1260, 0}}});
    Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(zoom->CurrentZoom(), 1) << "clamped to the farm's lower bound";
}

// At size 5 the view is 10 units high on 1920 pixels, so a drag of 100 pixels to the left moves
// the camera about 0.52 units to the right. That step is what the glide starts from.
TEST_F(PinchZoomTest, AReleasedDragGlidesOnLosingItsShareEachFrameUntilBelowTheThreshold) {
    WideFarm();
    Mouse({500, 900}, true);
    Frame(1.0f / 60);
    Mouse({400, 900}, true);
    Frame(1.0f / 60);
    const Vector2 afterDrag = CameraAt();
    const float dragStep = zoom->DeltaPan().x;
    EXPECT_NEAR(afterDrag.x, 100.0f / 1920 * 10, 1e-4) << "the grabbed point stays under the cursor";
    Mouse({400, 900}, false);
    Frame(1.0f / 60);
    EXPECT_EQ(zoom->State(), CamState::Inertia);
    EXPECT_NEAR(CameraAt().x, afterDrag.x, 1e-6) << "the release frame does not move";

    // Half of the speed is lost per second, spread over frames of 1/60 s: each step is about
    // 0.9917 of the one before.
    const float keep = 1.0f - 0.5f / 60;
    float expected = dragStep;
    Vector2 before = CameraAt();
    for (int i = 0; i < 3; ++i) {
        Mouse({400, 900}, false);
        Frame(1.0f / 60);
        expected *= keep;
        EXPECT_NEAR(CameraAt().x - before.x, expected, 1e-5) << "glide frame " << i;
        before = CameraAt();
    }
    int frames = 0;
    // The frame limit ends the loop should the glide never stop.
    while (zoom->State() == CamState::Inertia && frames < 5000) {
        Frame(1.0f / 60);
        ++frames;
    }
    // Solves step x keep^n = 0.001 for n. After three glide frames the step is about 0.508, which
    // gives about 745 more frames. The check allows one frame either way for rounding.
    const int expectedFrames =
        static_cast<int>(std::ceil(std::log(0.001f / (dragStep * std::pow(keep, 3.0f))) / std::log(keep)));
    EXPECT_NEAR(frames, expectedFrames, 1);
    EXPECT_EQ(zoom->DeltaPan(), Vector2{});
}

struct PopupCase {
    const char* name;
    bool available;
    std::optional<PopupID> top;
    bool blocked;
};

// A missing popup manager blocks just as a blocking popup does. Each case checks the answer of
// IsBlockedByPopup and also its effect, by turning the wheel half a notch and seeing whether the
// zoom changed.
TEST_F(PinchZoomTest, OnlyAFewPopupsOnTopLeaveTheGesturesWorking) {
    const PopupCase cases[] = {
        {"no popup manager", false, std::nullopt, true},
        {"no popup", true, std::nullopt, false},
        {"task complete", true, PopupID::task_complete, false},
        {"in-game notification", true, PopupID::ingame_notification, false},
        {"non-blocking reward", true, PopupID::non_blocking_reward_popup, false},
        {"choose tasks", true, PopupID::choose_tasks_popup, false},
        {"seasonal room tasks", true, PopupID::seasonal_room_tasks_popup, false},
        {"settings", true, PopupID::settings, true},
        {"a popup gone from the stack", true, PopupID::none, true},
    };
    WideFarm();
    for (const auto& c : cases) {
        popups->available = c.available;
        popups->top = c.top;
        EXPECT_EQ(zoom->IsBlockedByPopup(), c.blocked) << c.name;
        const float before = zoom->CurrentZoom();
        Mouse({500, 900}, false, 0.5f);
        Frame(1.0f / 60);
        EXPECT_EQ(zoom->CurrentZoom() == before, c.blocked) << c.name;
        // Brings the zoom back so that each case starts from 5 whatever the one before it did.
        zoom->SetCameraZoom(5);
    }
}

struct BorderCase {
    const char* name;
    Vector2 from;
    Vector2 to;
    Vector2 limit; // the centre's limit along the dragged axis (the other stays 0)
};

// The centre may go as far as the border less half the view: 6.8 - 2.8125 = 3.9875 sideways and
// 6.8 - 5 = 1.8 up or down. The drags ask for about 5.2 and 9.9 units, so each would overshoot
// without the clamp.
TEST_F(PinchZoomTest, DragsAndGlidesStopAtTheFarmBorders) {
    // Size 5 on a 1080 x 1920 screen: the view is 5.625 x 10; the borders are at +-6.8.
    const float halfWidth = 5 * 1080.0f / 1920;
    const BorderCase cases[] = {
        {"to the right", {1000, 900}, {0, 900}, {6.8f - halfWidth, 0}},
        {"to the left", {0, 900}, {1000, 900}, {-6.8f + halfWidth, 0}},
        {"up", {500, 1900}, {500, 0}, {0, 6.8f - 5}},
        {"down", {500, 0}, {500, 1900}, {0, -6.8f + 5}},
    };
    zoom->SetCameraSettings(std::make_shared<FarmCameraSettings>());
    for (const auto& c : cases) {
        zoom->SetCameraPosition(0, 0);
        Mouse(c.from, true);
        Frame(1.0f / 60);
        Mouse(c.to, true);
        Frame(1.0f / 60);
        EXPECT_NEAR(CameraAt().x, c.limit.x, 1e-4) << c.name;
        EXPECT_NEAR(CameraAt().y, c.limit.y, 1e-4) << c.name;
        EXPECT_FALSE(zoom->IsOutOfBounds()) << c.name;
        Mouse(c.to, false);
        // Half a second of frames after the release, during which the leftover speed must not
        // carry the camera over the border.
        for (int i = 0; i < 30; ++i) {
            Frame(1.0f / 60);
        }
        EXPECT_NEAR(CameraAt().x, c.limit.x, 1e-4) << c.name << ", after the glide";
        EXPECT_NEAR(CameraAt().y, c.limit.y, 1e-4) << c.name << ", after the glide";
    }

    zoom->SetCameraPosition(0, 0);
    Mouse({500, 900}, false, -100); // as far out as the bounds allow: the view is wider than the borders
    Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(zoom->CurrentZoom(), 10);
    EXPECT_NEAR(CameraAt().x, 0, 1e-4) << "centred when the view cannot fit";
}

// The completion belongs to the pan, not to the zoom: it arrives while the zoom is still under
// way. The checks fall at 0.5, 0.7 and 1.2 s, on either side of both ends.
TEST_F(PinchZoomTest, ARollToTheCameraItselfPansOver0Point6SecondsAndZoomsOverTheMinimumMoveTime) {
    WideFarm();
    auto done = std::make_shared<CountingCompletion>();
    zoom->RollCamera(0, 0, 7, done);
    Frames(5, 0.1f); // 0.5 s
    EXPECT_EQ(done->completed, 0);
    Frames(2, 0.1f);
    EXPECT_EQ(done->completed, 1) << "the pan tween of 0.5 + 0.1 s has ended";
    EXPECT_LT(zoom->CurrentZoom(), 7) << "the zoom lasts the minimum move time of 1 s";
    Frames(5, 0.1f);
    EXPECT_FLOAT_EQ(zoom->CurrentZoom(), 7);
    EXPECT_EQ(done->completed, 1) << "notified once";
}

TEST_F(PinchZoomTest, AutoRollsRiseInAParabolaOnlyWhenFarAndTheRiseIsNotZero) {
    WideFarm();
    tuning->SetMinCameraMoveTime(0.5f);
    // Far: rise = 1 x 8 - |5 - 5| = 8 (within the top bound 10), so the zoom peaks at 5 + 8.
    float peak = 0;
    auto sub = PinchZoom::OnCamZoomChange().Subscribe([&](float size) { peak = std::max(peak, size); });
    zoom->RollCamera(8, 0, 5, nullptr); // 8 / 1.41 s
    Frames(120, 0.05f);
    // The peak is sampled once per frame and may miss the top of the curve slightly, hence the
    // wide tolerance. It lies above the zoom bound of 10, which limits the rise and not the
    // resulting zoom.
    EXPECT_NEAR(peak, 13, 0.1f);
    EXPECT_FLOAT_EQ(zoom->CurrentZoom(), 5);
    EXPECT_NEAR(CameraAt().x, 8, 1e-4);

    // Below the parabola distance the zoom goes straight.
    tuning->SetMinDistForParabola(20);
    peak = 0;
    zoom->RollCamera(0, 0, 6, nullptr);
    Frames(120, 0.05f);
    EXPECT_NEAR(peak, 6, 1e-4);
    EXPECT_NEAR(zoom->RollTime(8), std::max(8 / PinchZoom::UNIT_DEFAULT_DIST, 0.5f), 1e-5);
    EXPECT_FLOAT_EQ(zoom->RollTime(0), 0.5f);
}

TEST_F(PinchZoomTest, AMoveToAPointPansEvenlyKeepsTheZoomAndALaterMoveTakesOver) {
    WideFarm();
    zoom->MoveCameraTo({10, -4}, 1.0f);
    Frames(5, 0.1f); // half way
    EXPECT_NEAR(CameraAt().x, 5, 1e-3) << "an even speed, not eased";
    EXPECT_NEAR(CameraAt().y, -2, 1e-3);
    EXPECT_FLOAT_EQ(zoom->CurrentZoom(), 5);

    // The second move starts halfway through the first. The next full second outlasts both, so a
    // first move still running would show in the final position.
    zoom->MoveCameraTo({0, 0}, 0.5f);
    Frames(10, 0.1f);
    EXPECT_NEAR(CameraAt().x, 0, 1e-4) << "the first move no longer pulls the camera";
    EXPECT_NEAR(CameraAt().y, 0, 1e-4);

    zoom->MoveCameraTo({6, 0}, 1.0f);
    Frames(3, 0.1f);
    zoom->StopCameraPan();
    const Vector2 stopped = CameraAt();
    Frames(10, 0.1f);
    EXPECT_FLOAT_EQ(CameraAt().x, stopped.x) << "stopping the pan stops the move";
    EXPECT_FLOAT_EQ(zoom->CurrentZoom(), 5);
}

struct SpotZoomCase {
    int width;
    int height;
    float customZoom;
};

// RollCamera ends at the default zoom and ignores the spot's own 3 and 5, while CustomRollCamera
// maps them by aspect ratio: 900 / 2100 gives 5, 750 / 1000 gives 3 and 590 / 1000 gives 4.
TEST_F(PinchZoomTest, SpotRollsEndAtTheDefaultZoomOrAtTheSpotsZoomForTheScreen) {
    WideFarm();
    const CameraLocationObjectSettings spot{"barn", 2, 1, 3, 5};
    const SpotZoomCase cases[] = {{900, 2100, 5}, {750, 1000, 3}, {590, 1000, 4}};
    for (const auto& c : cases) {
        Engine::Screen::SetResolution(c.width, c.height);
        zoom->SetCameraLocation(CameraLocationObjectSettings::Default());
        zoom->RollCamera(spot, nullptr);
        Frames(40, 0.1f);
        EXPECT_NEAR(zoom->CurrentZoom(), PinchZoom::DefaultZoom, 1e-4) << c.width;
        zoom->CustomRollCamera(spot, 1, ZoomMovementMode::Linear, Engine::Ease::Linear, nullptr);
        Frames(40, 0.1f);
        EXPECT_NEAR(zoom->CurrentZoom(), c.customZoom, 1e-4) << c.width;
        EXPECT_NEAR(CameraAt().x, 2, 1e-4);
        EXPECT_NEAR(CameraAt().y, 1, 1e-4);
    }
    // One zoom of 0 is enough for the warning. The two texts differ by a space before the name,
    // which shows which call logged each.
    const CameraLocationObjectSettings flat{"well", 0, 0, 0, 4};
    zoom->RollCamera(flat, nullptr);
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning,
                              "<b><color=#A20000>  well zoom is set to 0 which is not allowed </color></b>"));
    zoom->CustomRollCamera(flat, 1, ZoomMovementMode::Auto, Engine::Ease::Linear, nullptr);
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning,
                              "<b><color=#A20000> well zoom is set to 0 which is not allowed </color></b>"));
}

// SetCameraZoom does not clamp, which is how the test gets to 14, outside the bounds. Stabilising
// from there takes time and ends at the upper bound, and the notification waits for it.
TEST_F(PinchZoomTest, StabilisingNotifiesAtOnceWithinTheBoundsAndAfterTheZoomOutside) {
    WideFarm();
    auto done = std::make_shared<CountingCompletion>();
    zoom->StabiliseZoom(done);
    EXPECT_EQ(done->completed, 1);
    zoom->SetCameraZoom(14);
    zoom->StabiliseZoom(done);
    EXPECT_EQ(done->completed, 1);
    Frames(12, 0.1f);
    EXPECT_EQ(done->completed, 2);
    EXPECT_FLOAT_EQ(zoom->CurrentZoom(), 10);
}

TEST_F(PinchZoomTest, SwitchingThePinchDropsTheDragAndShowsTheHudLaterDuringAStory) {
    bool story = false;
    // Captures story by reference, so flipping the variable later needs no new SetServices.
    services.isStoryRunning = [&] { return story; };
    zoom->SetServices(services);
    zoom->SetIsPinchOn(false);
    zoom->SetIsPinchOn(true);
    EXPECT_EQ(hud->calls, (std::vector<std::string>{"hide", "show"}));
    EXPECT_TRUE(log->Contains(Engine::LogType::Log, "Pinch is False"));

    hud->calls.clear();
    story = true;
    // The pinch is already on here, and switching it on again still schedules a show.
    zoom->SetIsPinchOn(true);
    Frames(6, 0.1f);
    EXPECT_TRUE(hud->calls.empty());
    Frames(2, 0.1f);
    EXPECT_EQ(hud->calls, (std::vector<std::string>{"show"})) << "0.7 s later";

    hud->calls.clear();
    zoom->SetIsPinchOn(true);
    zoom->SetIsPinchOn(false); // the pending show is dropped
    Frames(10, 0.1f);
    EXPECT_EQ(hud->calls, (std::vector<std::string>{"hide"}));
}

// Init takes effect once, and the second call leaves both position and pinch alone. Reinit passes
// the guard and sends the camera home again.
TEST_F(PinchZoomTest, InitPutsTheCameraHomeWithThePinchOffOnce) {
    zoom->SetCameraPosition(3, 4);
    zoom->Init();
    EXPECT_EQ(CameraAt(), (Vector2{0, 0}));
    EXPECT_FALSE(zoom->IsPinchOn());
    zoom->SetIsPinchOn(true);
    zoom->SetCameraPosition(3, 4);
    zoom->Init();
    EXPECT_EQ(CameraAt(), (Vector2{3, 4})) << "guarded";
    zoom->Reinit();
    EXPECT_EQ(CameraAt(), (Vector2{0, 0}));
}

} // namespace
} // namespace Corvella::Tillora
