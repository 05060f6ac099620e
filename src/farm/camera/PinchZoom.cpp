/*
 * Two separate paths move one camera here. Each frame Step turns touches or the mouse into zoom
 * and pan changes through SetZoom and MoveTo, lets Glide carry on the last pan step after a
 * release, and then clamps the size and the centre. Scripted moves go through Movement,
 * MoveCameraTo and SimpleZoom or ParabolaZoom, which hand the work to one pan tween and one zoom
 * tween that run beside the frame step. Both paths announce themselves on the two shared static
 * events, while changes made by gestures or the glide also raise the instance's own player event.
 * The gesture path rests on deltaPan_, panStartPos_ and camState_, which have to be reset together
 * whenever a gesture is cut short.
 */
#include "farm/camera/PinchZoom.h"

#include "platform/engine/Debug.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/TouchInput.h"
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace Corvella::Tillora {

using Engine::Debug;
using Engine::Vector2;
using Engine::Vector3;
using Engine::UI::TouchInput;
using Engine::UI::TouchPhase;

namespace {

// |a - b| below a millionth of the larger magnitude (or a few of the smallest floats near zero).
bool Approximately(float a, float b) {
    // Against zero the tolerance shrinks with the value itself: for 0.001 and 0 it is 1e-9, so the
    // test fails. Comparisons with 0 in this code therefore catch practically exact zeros, not
    // small values.
    return std::abs(b - a) <
           std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::denorm_min() * 8);
}

// Into [lo, hi]; the middle when the range is empty (a view wider than the borders).
float ClampCentre(float value, float lo, float hi) {
    // std::clamp is undefined when lo exceeds hi, so that case is taken out first: lo 4 and hi 2
    // give 3.
    return lo > hi ? (lo + hi) / 2 : std::clamp(value, lo, hi);
}

// Stream formatting keeps log lines short: 6.6 prints as 6.6, where std::to_string would give
// 6.600000.
std::string Number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

Vector2 Centroid(const std::vector<Engine::UI::Touch>& touches) {
    Vector2 sum{};
    for (const auto& touch : touches) {
        sum += touch.position;
    }
    // The empty case is split off to avoid dividing by a zero count.
    return touches.empty() ? Vector2{} : sum / static_cast<float>(touches.size());
}

} // namespace

// The event is a function-local static, built on first use and shared by all PinchZoom instances,
// so a listener hears every camera that raises it.
Event<float>& PinchZoom::OnCamZoomChange() {
    static Event<float> event;
    return event;
}

Event<Vector3>& PinchZoom::OnCamPanChange() {
    static Event<Vector3> event;
    return event;
}

PinchZoom::PinchZoom(Engine::Camera* camera, std::shared_ptr<const PintchZoomCameraSettings> tuning,
                     PinchZoomServices services)
    : cam_(camera), camSet_(std::move(tuning)), services_(std::move(services)) {}

// The copy takes the references and the pinch switch but no running state: tweens, pan progress,
// the pending HUD coroutine and player-event listeners start from their defaults. isInited_ is
// also false again, so Init does its work on the copy.
PinchZoom::PinchZoom(const PinchZoom& other)
    : Behaviour(other), cam_(other.cam_), camSet_(other.camSet_), farmSet_(other.farmSet_), services_(other.services_),
      isPinchOn_(other.isPinchOn_) {}

PinchZoom::~PinchZoom() {
    StopTweens();
}

void PinchZoom::OnDestroy() {
    StopTweens();
}

void PinchZoom::StopTweens() {
    // The scripted tweens call back into this component: they end with it.
    if (Engine::EngineTweens::IsInstalled()) {
        customPanTween_.Kill();
        customZoomTween_.Kill();
    }
}

// Runs once until Reinit clears the flag. It leaves the pinch off, so gestures are ignored until
// SetIsPinchOn(true).
void PinchZoom::Init() {
    if (isInited_) {
        return;
    }
    isInited_ = true;
    // This has to come before the resets below, because MoveTo sets hasCameraChanged_ when the
    // camera was not already at the origin.
    MoveTo(0, 0, false);
    deltaPan_ = {};
    panStartPos_ = {};
    hasCameraChanged_ = false;
    touchCount_ = 0;
    camState_ = CamState::UserInput;
    isPinchOn_ = false;
    isPanInProgress_ = false;
}

void PinchZoom::Reinit() {
    isInited_ = false;
    Init();
}

float PinchZoom::CurrentZoom() const {
    const Engine::Camera* camera = cam_.Get();
    return camera != nullptr ? camera->OrthographicSize() : 0.0f;
}

// A null argument leaves the earlier settings in force.
void PinchZoom::SetCameraSettings(std::shared_ptr<FarmCameraSettings> settings) {
    if (!settings) {
        Debug::LogError("Trying to set empty camera settings", this);
        return;
    }
    farmSet_ = std::move(settings);
    // In degraded mode with the override set, the farm's own limit replaces the general ceiling of
    // 10.
    float top = MAX_AVAILABLE_ZOOM;
    if (farmSet_->IsDegradedZoomOverriden() && services_.isDegradedMode && services_.isDegradedMode()) {
        top = farmSet_->DegradedMaxZoom();
    }
    // The capped limit is written back into the shared settings object, so its other holders see
    // it too. A farm limit of 12 becomes 10, and a negative one becomes 0.
    farmSet_->SetZoomMaxBound(std::max(0.0f, std::min(farmSet_->ZoomMaxBound(), top)));
    Debug::Log("set camera settings: ZoomMin[" + Number(farmSet_->ZoomMinBound()) + "], ZoomMax[" +
                   Number(farmSet_->ZoomMaxBound()) + "],  CLAMP_TOP = " + Number(top),
               this);
    // Size first, then position: the view's extents, and with them the allowed centre range,
    // depend on the size.
    ClampZoom();
    KeepInBounds();
}

// Switching either way drops the drag in progress and its leftover step, so no old motion resumes
// later. The HUD follows the switch: hidden when off, shown when on, with a delay while a story
// runs and this object is active.
void PinchZoom::SetIsPinchOn(bool on) {
    Debug::Log(std::string("Pinch is ") + (on ? "True" : "False"), this);
    isPinchOn_ = on;
    isPanInProgress_ = false;
    deltaPan_ = {};
    const std::shared_ptr<IUIVistaraHUD> hud = services_.hud;
    if (!hud) {
        return;
    }
    // A show that is still waiting is cancelled first; otherwise switching off within 0.7 seconds
    // of switching on would hide the HUD and then see it pop up again.
    if (delayedShowCoroutine_) {
        StopCoroutine(delayedShowCoroutine_);
        delayedShowCoroutine_ = {};
    }
    if (!on) {
        hud->HideHUD();
    } else if (services_.isStoryRunning && services_.isStoryRunning() && GetGameObject()->ActiveInHierarchy()) {
        delayedShowCoroutine_ = StartCoroutine([hud]() -> Engine::Routine {
            Engine::WaitForSeconds wait{HudShowDelay};
            co_await wait;
            hud->ForceShowHUD();
        });
    } else {
        hud->ForceShowHUD();
    }
}

void PinchZoom::Update() {
    Step(GetGameObject()->Runtime().DeltaTime());
}

void PinchZoom::Step(float deltaTime) {
    // The press and release edges are worked out before any early return. A button held down while
    // the camera was static or the pinch was off is then not mistaken for a fresh press once
    // gestures work again.
    const bool pressed = TouchInput::Mouse().present && TouchInput::Mouse().pressed;
    mouseWentDown_ = pressed && !mouseWasPressed_;
    mouseWentUp_ = !pressed && mouseWasPressed_;
    mouseWasPressed_ = pressed;

    if (!farmSet_ || farmSet_->IsCameraStatic() || !cam_) {
        return;
    }
    // The flag covers one step: whatever set it since the last one, such as SetCameraPosition or
    // ForceCallUpdateCamEvent, is cleared here.
    hasCameraChanged_ = false;
    if (!isPinchOn_) {
        return;
    }
    if (!IsBlockedByPopup()) {
        // Glide also handles input that arrives during inertia, so that state goes there
        // regardless of touches. A drag already in progress skips the UI test and keeps going when
        // the finger crosses a button; a new one must start off the UI.
        if (camState_ == CamState::Inertia || !UserInputDetected()) {
            Glide(deltaTime);
        } else if (isPanInProgress_ || !PointerOverUI()) {
            // Zoom comes before pan because the pan converts screen points to world points with
            // the camera's current size.
            ZoomInput();
            PanInput();
        }
    }
    if (hasCameraChanged_) {
        ClampZoom();
        KeepInBounds();
    }
}

bool PinchZoom::IsBlockedByPopup() const {
    const ICameraPopups* popups = services_.popups.get();
    if (popups == nullptr || !popups->IsAvailable()) {
        return true;
    }
    if (!popups->HasActivePopups()) {
        return false;
    }
    // Just the top popup is judged, so one of these lying over a blocking popup lets gestures
    // through.
    switch (popups->TopPopupID()) {
    case Popups::PopupID::task_complete:
    case Popups::PopupID::ingame_notification:
    case Popups::PopupID::non_blocking_reward_popup:
    case Popups::PopupID::choose_tasks_popup:
    case Popups::PopupID::seasonal_room_tasks_popup:
        return false;
    default:
        return true;
    }
}

bool PinchZoom::UserInputDetected() const {
    if (services_.touchDevice) {
        return TouchInput::TouchCount() >= 1;
    }
    // The release edge counts as input: PanInput has to run on that frame to end the drag and
    // start the inertia.
    return (TouchInput::Mouse().present && TouchInput::Mouse().pressed) || mouseWentDown_ || mouseWentUp_ ||
           !Approximately(TouchInput::MouseScrollDelta(), 0);
}

bool PinchZoom::PointerOverUI() const {
    const Engine::UI::UISystem* ui = Engine::UI::UISystem::Current();
    if (ui == nullptr) {
        return false;
    }
    if (services_.touchDevice) {
        // One finger over the UI is enough to hold back the whole gesture.
        return std::any_of(TouchInput::Touches().begin(), TouchInput::Touches().end(),
                           [&](const Engine::UI::Touch& touch) { return ui->Raycast(touch.position) != nullptr; });
    }
    return ui->Raycast(TouchInput::Mouse().position) != nullptr;
}

void PinchZoom::ZoomInput() {
    const float touchSpeed = camSet_ ? camSet_->TouchZoomSpeed() : PintchZoomCameraSettings{}.TouchZoomSpeed();
    const float mouseSpeed = camSet_ ? camSet_->MouseZoomSpeed() : PintchZoomCameraSettings{}.MouseZoomSpeed();
    const auto& touches = TouchInput::Touches();
    if (services_.touchDevice && touches.size() == 2) {
        const Vector2 p0 = touches[0].position;
        const Vector2 p1 = touches[1].position;
        // Subtracting each finger's movement gives its place in the previous frame. Fingers
        // spreading from 100 to 140 apart give a diff of -40, and at the default touch speed of
        // 0.005 the size drops by 0.2, from 6.6 to 6.4, which brings the farm closer.
        const Vector2 previous0 = p0 - touches[0].deltaPosition;
        const Vector2 previous1 = p1 - touches[1].deltaPosition;
        const float diff = (previous0 - previous1).Magnitude() - (p0 - p1).Magnitude();
        ZoomBy(diff, touchSpeed);
        return;
    }
    if (const float axis = TouchInput::MouseScrollDelta(); !Approximately(axis, 0)) {
        // The sign is flipped so that a positive scroll shrinks the view size and zooms in.
        ZoomBy(-axis, mouseSpeed);
    }
}

void PinchZoom::ZoomBy(float diff, float speed) {
    if (Approximately(diff, 0)) {
        return;
    }
    SetZoom(CurrentZoom() + diff * speed, true);
}

// Applies the size as given. Gesture frames are clamped at the end of Step, whereas SetCameraZoom
// and SetCameraLocation keep the requested value at this point. Without a camera nothing changes
// and no event is raised.
void PinchZoom::SetZoom(float size, bool byPlayer) {
    Engine::Camera* camera = cam_.Get();
    if (camera == nullptr) {
        return;
    }
    camera->SetOrthographicSize(size);
    hasCameraChanged_ = true;
    OnCamZoomChange().Raise(size);
    if (byPlayer) {
        playerChangedCamera_.Raise();
    }
}

Vector2 PinchZoom::ScreenToWorld(Vector2 screen) const {
    const Vector3 world = cam_->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {world.x, world.y};
}

// Keeps the grabbed world point under the finger. If the grab was at x = 5 and the finger now
// projects to x = 3, the camera moves by +2 and the finger projects to 5 again, so the anchor
// needs no update between frames. The step stays in deltaPan_ as the starting speed of a glide.
void PinchZoom::PanStep(Vector2 screen) {
    deltaPan_ = panStartPos_ - ScreenToWorld(screen);
    MoveBy(deltaPan_);
}

void PinchZoom::PanInput() {
    if (services_.touchDevice) {
        const auto& touches = TouchInput::Touches();
        const auto count = static_cast<std::int32_t>(touches.size());
        const Vector2 centroid = Centroid(touches);
        // Adding or lifting a finger makes the centroid jump: fingers at 100 and 300 have it at
        // 200, not 100. Taking a new anchor on each change of count keeps the camera from jumping
        // along.
        if (count != touchCount_) {
            touchCount_ = count;
            panStartPos_ = ScreenToWorld(centroid);
        }
        PanStep(count >= 2 || touches.empty() ? centroid : touches.front().position);
        isPanInProgress_ = true;
        const bool allEnded = std::all_of(touches.begin(), touches.end(), [](const Engine::UI::Touch& touch) {
            return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        });
        // With the last finger gone, the step just computed seeds the glide, and the zeroed count
        // forces a new anchor on the next touch.
        if (allEnded) {
            isPanInProgress_ = false;
            touchCount_ = 0;
            camState_ = CamState::Inertia;
        }
        return;
    }
    const Vector2 cursor = TouchInput::Mouse().position;
    // Covers a drag that begins without a press edge, such as a button already held when gestures
    // become allowed.
    if (!isPanInProgress_) {
        panStartPos_ = ScreenToWorld(cursor);
    }
    isPanInProgress_ = true;
    // A fresh press takes a new anchor even if a pan is still marked as in progress.
    if (mouseWentDown_) {
        panStartPos_ = ScreenToWorld(cursor);
    }
    if (TouchInput::Mouse().pressed) {
        PanStep(cursor);
    }
    // The release frame does not pan, so deltaPan_ still holds the step of the last held frame for
    // the glide.
    if (mouseWentUp_) {
        isPanInProgress_ = false;
        camState_ = CamState::Inertia;
    }
}

// Serves both dragging and gliding, so glide steps raise the player event as well.
void PinchZoom::MoveBy(Vector2 delta) {
    const Vector3 position = cam_->GetTransform()->Position();
    MoveTo(position.x + delta.x, position.y + delta.y, true);
}

void PinchZoom::MoveTo(float x, float y, bool byPlayer) {
    Engine::Camera* camera = cam_.Get();
    if (camera == nullptr) {
        return;
    }
    Engine::Transform* transform = camera->GetTransform();
    const Vector3 position = transform->Position();
    // A move to the same spot returns early, raising no events and leaving the changed flag alone.
    if (Approximately(Vector2::Distance({position.x, position.y}, {x, y}), 0)) {
        return;
    }
    // The depth is kept; pans change x and y alone.
    transform->SetPosition({x, y, position.z});
    hasCameraChanged_ = true;
    OnCamPanChange().Raise(transform->Position());
    if (byPlayer) {
        playerChangedCamera_.Raise();
    }
}

void PinchZoom::Glide(float deltaTime) {
    // New input ends the glide at once. The old step is dropped and the same frame goes on to the
    // gesture code, so no input frame is lost.
    if (UserInputDetected()) {
        deltaPan_ = {};
        panStartPos_ = {};
        camState_ = CamState::UserInput;
        ZoomInput();
        PanInput();
        return;
    }
    const float attenuation = camSet_ ? camSet_->InertiaAttenuation() : PintchZoomCameraSettings{}.InertiaAttenuation();
    const float threshold = camSet_ ? camSet_->InertiaTreshold() : PintchZoomCameraSettings{}.InertiaTreshold();
    // With attenuation 0.5 and a 0.02 second frame the factor is 0.99, so a step of 0.1 becomes
    // 0.099. The clamp matters on a very long frame: 3 seconds would give -0.5 and send the glide
    // backwards, so it becomes 0.
    deltaPan_ = deltaPan_ * std::clamp(1.0f - attenuation * deltaTime, 0.0f, 1.0f);
    MoveBy(deltaPan_);
    // The small last step has already been applied when the glide ends. A step zeroed by
    // KeepInBounds also ends up here on the next frame, given a positive threshold.
    if (deltaPan_.Magnitude() < threshold) {
        camState_ = CamState::UserInput;
        deltaPan_ = {};
    } else {
        hasCameraChanged_ = true;
    }
}

void PinchZoom::ClampZoom() {
    Engine::Camera* camera = cam_.Get();
    if (camera == nullptr) {
        return;
    }
    const float lo = farmSet_ ? farmSet_->ZoomMinBound() : DefaultZoom;
    const float hi = farmSet_ ? farmSet_->ZoomMaxBound() : DefaultZoom;
    // When the limits cross, the upper one wins: a minimum of 8 with a maximum capped to 6 gives
    // 6. The change is made directly on the camera, without a zoom event.
    camera->SetOrthographicSize(lo > hi ? hi : std::clamp(camera->OrthographicSize(), lo, hi));
}

// Needs a valid camera; IsOutOfBounds checks that before calling.
void PinchZoom::ComputeViewBounds() {
    const Engine::Camera& camera = *cam_;
    const float near = camera.NearClipPlane();
    upperLeft_ = camera.ViewportToWorldPoint({0, 1, near});
    upperRight_ = camera.ViewportToWorldPoint({1, 1, near});
    lowerLeft_ = camera.ViewportToWorldPoint({0, 0, near});
    const Vector3 centre = camera.GetTransform()->Position();
    // These distances are signed: right and top are positive, left and bottom negative, for an
    // upright view.
    distToRight_ = upperRight_.x - centre.x;
    distToLeft_ = upperLeft_.x - centre.x;
    distToTop_ = upperLeft_.y - centre.y;
    distToBot_ = lowerLeft_.y - centre.y;
}

// Returns false without a camera or farm settings, and KeepInBounds relies on that for its own
// null checks. It also refreshes the four distances that KeepInBounds then uses.
bool PinchZoom::IsOutOfBounds() {
    if (!cam_ || !farmSet_) {
        return false;
    }
    ComputeViewBounds();
    const Vector3 centre = cam_->GetTransform()->Position();
    // Subtracting a signed distance shrinks the border rectangle to the range allowed for the
    // centre. With borders at -20 and 20 and a view reaching 8 each way, the centre may lie from
    // -12 to 12.
    return centre.x > farmSet_->MaxRightBorderPos() - distToRight_ ||
           centre.x < farmSet_->MaxLeftBorderPos() - distToLeft_ ||
           centre.y > farmSet_->MaxTopBorderPos() - distToTop_ ||
           centre.y < farmSet_->MaxBottomBorderPos() - distToBot_;
}

void PinchZoom::KeepInBounds() {
    if (!IsOutOfBounds()) {
        return;
    }
    const Vector3 centre = cam_->GetTransform()->Position();
    const float x =
        ClampCentre(centre.x, farmSet_->MaxLeftBorderPos() - distToLeft_, farmSet_->MaxRightBorderPos() - distToRight_);
    const float y =
        ClampCentre(centre.y, farmSet_->MaxBottomBorderPos() - distToBot_, farmSet_->MaxTopBorderPos() - distToTop_);
    // The correction raises the pan event but not the player event.
    MoveTo(x, y, false);
    // A pulled-back glide stops at the border instead of pressing on against it.
    deltaPan_ = {};
}

// Drops the gesture without a glide: the state is Inertia but the step is zero. The next finger or
// press takes a new anchor, since the count and the progress flag are cleared.
void PinchZoom::ReleaseInputData() {
    touchCount_ = 0;
    camState_ = CamState::Inertia;
    isPanInProgress_ = false;
    deltaPan_ = {};
}

void PinchZoom::SetCameraPosition(float x, float y) {
    MoveTo(x, y, false);
    // Marks a change even when MoveTo found the camera already there.
    hasCameraChanged_ = true;
}

void PinchZoom::SetCameraLocation(const CameraLocationObjectSettings& spot) {
    const Vector2 position = spot.Position();
    MoveTo(position.x, position.y, false);
    SetZoom(spot.Zoom(), false);
}

void PinchZoom::SetCameraZoom(float zoom) {
    SetZoom(zoom, false);
}

void PinchZoom::EnableCamera(bool state) {
    if (Engine::Camera* camera = cam_.Get()) {
        camera->SetEnabled(state);
    }
}

float PinchZoom::MinMoveTime() const {
    // The fallback of 0.5 seconds is shorter than the 1 second of default-built tuning.
    return camSet_ ? camSet_->MinCameraMoveTime() : DEFAULT_MIN_CAM_MOVE_TIME;
}

float PinchZoom::ZoomMaxBound() const {
    return farmSet_ ? farmSet_->ZoomMaxBound() : MAX_AVAILABLE_ZOOM;
}

float PinchZoom::RollTime(float distance) const {
    if (Approximately(distance, 0)) {
        return 0.5f;
    }
    const PintchZoomCameraSettings defaults;
    const PintchZoomCameraSettings& tuning = camSet_ ? *camSet_ : defaults;
    // A speed of zero counts as 1 to avoid a division by zero.
    const float speed = Approximately(tuning.Speed(), 0) ? 1.0f : tuning.Speed();
    const float time = distance * tuning.DistTimeDependencyCurve().Evaluate(distance) / UNIT_DEFAULT_DIST / speed;
    return std::max(time, tuning.MinCameraMoveTime());
}

// Logs and nothing more; the roll goes ahead afterwards.
void PinchZoom::WarnZeroZoom(const CameraLocationObjectSettings& spot, const char* lead) {
    if (Approximately(spot.MinZoom(), 0) || Approximately(spot.MaxZoom(), 0)) {
        Debug::LogWarning(std::string("<b><color=#A20000>") + lead + spot.Id() +
                              " zoom is set to 0 which is not allowed </color></b>",
                          this);
    }
}

void PinchZoom::RollCamera(const CameraLocationObjectSettings& spot, std::shared_ptr<ICompletionAware> callback) {
    WarnZeroZoom(spot, "  ");
    const Vector2 position = spot.Position();
    RollCamera(position.x, position.y, DefaultZoom, std::move(callback));
}

void PinchZoom::RollCamera(float x, float y, float zoom, std::shared_ptr<ICompletionAware> callback) {
    if (!cam_) {
        return;
    }
    const Vector3 position = cam_->GetTransform()->Position();
    const float distance = Vector2::Distance({position.x, position.y}, {x, y});
    const float time = camSet_ ? RollTime(distance) : 0.5f;
    const Engine::Ease ease = camSet_ ? camSet_->PanEasing() : Engine::Ease::InOutSine;
    const float dependency = camSet_ ? camSet_->DistanceZoomDependency() : DEFAULT_DISTANT_ZOOM_DEPENDENCY;
    const float size = CurrentZoom();
    // How far the zoom swings out above the larger end size: longer rolls rise more, and a size
    // difference uses part of that up. Without tuning, 10 units from size 6 to 6.6 give 1.7 - 0.6
    // = 1.1, so the peak is 6.6 + 1.1 = 7.7. A short roll with a large size change comes out
    // negative and becomes 0.
    const float rise = std::max(0.0f, std::min(dependency * distance - std::abs(size - zoom), ZoomMaxBound()));
    Movement({x, y}, zoom, time, ZoomMovementMode::Auto, ease, distance, rise, std::max(size, zoom),
             std::move(callback));
}

// Unlike RollCamera, this takes the duration and easing from the caller, the target size from the
// spot, and the rise from the fixed 0.17 factor instead of the tuning.
void PinchZoom::CustomRollCamera(const CameraLocationObjectSettings& spot, float duration, ZoomMovementMode zoomMode,
                                 Engine::Ease panEase, std::shared_ptr<ICompletionAware> callback) {
    if (!cam_) {
        return;
    }
    WarnZeroZoom(spot, " ");
    const float zoom = spot.Zoom();
    const Vector2 target = spot.Position();
    const Vector3 position = cam_->GetTransform()->Position();
    const float distance = Vector2::Distance({position.x, position.y}, target);
    const float size = CurrentZoom();
    const float rise =
        std::max(0.0f, std::min(DEFAULT_DISTANT_ZOOM_DEPENDENCY * distance - std::abs(size - zoom), ZoomMaxBound()));
    Movement(target, zoom, duration, zoomMode, panEase, distance, rise, std::max(size, zoom), std::move(callback));
}

// Starts the pan and the zoom as two separate tweens. The old pan is killed here, the old zoom
// inside SimpleZoom or ParabolaZoom. The callback hangs on the pan, which runs 0.1 seconds past
// the given time to leave the zoom room to finish first.
void PinchZoom::Movement(Vector2 target, float zoom, float time, ZoomMovementMode mode, Engine::Ease ease,
                         float distance, float rise, float upper, std::shared_ptr<ICompletionAware> callback) {
    StopCameraPan();
    Engine::TweenManager& tweens = Engine::EngineTweens::Manager();
    Engine::Transform* transform = cam_->GetTransform();
    const Engine::ObjectPtr<Engine::Transform> held(transform);
    const Vector3 end{target.x, target.y, transform->Position().z};
    customPanTween_ = tweens.To([held] { return held ? held->Position() : Vector3{}; },
                                [held](Vector3 value) {
                                    if (held) {
                                        held->SetPosition(value);
                                    }
                                },
                                end, time + 0.1f);
    customPanTween_.SetEase(ease)
        .OnUpdate([this] {
            // Called to refresh the view distances; the result is ignored, so a scripted pan may
            // cross the borders.
            IsOutOfBounds();
            OnCamPanChange().Raise(cam_->GetTransform()->Position());
        })
        .OnComplete([callback] {
            if (callback) {
                callback->SetCompleted();
            }
        });

    switch (mode) {
    case ZoomMovementMode::Auto:
        // Auto swings out only for a roll that is long enough and has some rise; otherwise the
        // size goes straight to its target with the pan's easing.
        if (distance >= (camSet_ ? camSet_->MinDistForParabola() : 0.0f) && !Approximately(rise, 0)) {
            ParabolaZoom(zoom, rise + upper, time);
        } else {
            SimpleZoom(zoom, time, ease, nullptr);
        }
        break;
    case ZoomMovementMode::Linear:
        SimpleZoom(zoom, time, Engine::Ease::Linear, nullptr);
        break;
    case ZoomMovementMode::Curve:
        SimpleZoom(zoom, time, Engine::Ease::InOutSine, nullptr);
        break;
    case ZoomMovementMode::Parabola:
        // With a rise of 0 the peak is the larger end size: from 6 to 6.6, the first half reaches
        // 6.6 and the second stays there.
        ParabolaZoom(zoom, rise + upper, time);
        break;
    }
}

void PinchZoom::MoveCameraTo(Vector2 point, float seconds) {
    if (!cam_) {
        return;
    }
    // Only the pan is replaced; a zoom tween already running carries on.
    StopCameraPan();
    Engine::Transform* transform = cam_->GetTransform();
    const Engine::ObjectPtr<Engine::Transform> held(transform);
    const Vector3 end{point.x, point.y, transform->Position().z};
    customPanTween_ = Engine::EngineTweens::Manager().To([held] { return held ? held->Position() : Vector3{}; },
                                                         [held](Vector3 value) {
                                                             if (held) {
                                                                 held->SetPosition(value);
                                                             }
                                                         },
                                                         end, std::max(seconds, 0.0f));
    customPanTween_.SetEase(Engine::Ease::Linear).OnUpdate([this] {
        IsOutOfBounds();
        OnCamPanChange().Raise(cam_->GetTransform()->Position());
    });
}

void PinchZoom::StopCameraPan() {
    customPanTween_.Kill();
}

void PinchZoom::StopCameraZoom() {
    customZoomTween_.Kill();
}

void PinchZoom::SimpleZoom(float target, float time, Engine::Ease ease, std::shared_ptr<ICompletionAware> callback) {
    StopCameraZoom();
    // The tween holds its own reference, so it keeps driving the camera it started with even if
    // SetCamera changes cam_.
    const Engine::ObjectPtr<Engine::Camera> camera = cam_;
    customZoomTween_ =
        Engine::EngineTweens::Manager().To([camera] { return camera ? camera->OrthographicSize() : 0.0f; },
                                           [camera](float value) {
                                               if (camera) {
                                                   camera->SetOrthographicSize(value);
                                               }
                                           },
                                           target, std::max(time, MinMoveTime()));
    // The requested time may have been stretched: the 0.5 seconds asked by StabiliseZoom become 1
    // with default tuning.
    customZoomTween_.SetEase(ease)
        .OnUpdate([this] {
            IsOutOfBounds();
            OnCamZoomChange().Raise(CurrentZoom());
        })
        .OnComplete([callback] {
            if (callback) {
                callback->SetCompleted();
            }
        });
}

void PinchZoom::ParabolaZoom(float target, float peak, float time) {
    StopCameraZoom();
    // The minimum applies to the whole swing, not to each half: a time of 0.6 with a minimum of 1
    // gives two halves of 0.5.
    const float half = std::max(time, MinMoveTime()) / 2;
    const Engine::ObjectPtr<Engine::Camera> camera = cam_;
    auto getter = [camera] { return camera ? camera->OrthographicSize() : 0.0f; };
    auto setter = [camera](float value) {
        if (camera) {
            camera->SetOrthographicSize(value);
        }
    };
    const Engine::Ease outEase = camSet_ ? camSet_->ZoomOutEasing() : Engine::Ease::OutSine;
    const Engine::Ease inEase = camSet_ ? camSet_->ZoomInEasing() : Engine::Ease::InOutSine;
    customZoomTween_ = Engine::EngineTweens::Manager().To(getter, setter, peak, half);
    customZoomTween_.SetEase(outEase)
        .OnUpdate([this] {
            IsOutOfBounds();
            OnCamZoomChange().Raise(CurrentZoom());
        })
        .OnComplete([this, camera, getter, setter, target, half, inEase] {
            if (!camera) {
                return;
            }
            // The way back starts when the way out completes, and it takes over the same handle so
            // that StopCameraZoom can end either half.
            customZoomTween_ = Engine::EngineTweens::Manager().To(getter, setter, target, half);
            customZoomTween_.SetEase(inEase).OnUpdate([this] {
                IsOutOfBounds();
                OnCamPanChange().Raise(cam_->GetTransform()->Position());
                OnCamZoomChange().Raise(CurrentZoom());
            });
        });
}

// Brings the size into the farm's limits with an animation, where ClampZoom would snap. A size
// already inside completes the callback right away, before this returns; 12 with limits 5 to 10 is
// animated to 10 and completes at the end.
void PinchZoom::StabiliseZoom(std::shared_ptr<ICompletionAware> callback) {
    const float size = CurrentZoom();
    const float lo = farmSet_ ? farmSet_->ZoomMinBound() : DefaultZoom;
    const float hi = farmSet_ ? farmSet_->ZoomMaxBound() : DefaultZoom;
    if (size >= lo && size <= hi) {
        if (callback) {
            callback->SetCompleted();
        }
        return;
    }
    SimpleZoom(lo > hi ? hi : std::clamp(size, lo, hi), 0.5f, Engine::Ease::InOutSine, std::move(callback));
}

} // namespace Corvella::Tillora
