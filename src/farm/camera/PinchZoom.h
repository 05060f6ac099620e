#pragma once

// The farm camera: turns the player's gestures into moves of one orthographic camera (one or more fingers or
// the mouse pan by grabbing the farm, two fingers or the scroll wheel zoom, a released pan glides on and slows
// down), keeps the zoom within the current farm's limits and the view's centre within its borders, and rolls
// the camera to a point or a camera spot for scripted moves (the pan and the zoom animated together in one of
// four zoom styles), notifying when the pan has arrived.
//
// Every frame (Update): nothing while the farm settings are missing or mark the camera static, or while the
// pinch is off; nothing while a popup blocks the camera (any popup on top except the few that leave the farm
// usable, or no popup manager at all); otherwise the glide step or the zoom and pan input. After a changed
// frame the zoom is clamped and the view's centre is pulled back inside the border rectangle.
//
// Main thread only. Scripted moves use the engine's tween manager (EngineTweens).

#include "farm/camera/CameraLocationObjectSettings.h"
#include "farm/camera/CameraSeams.h"
#include "farm/camera/FarmCameraSettings.h"
#include "farm/camera/PintchZoomCameraSettings.h"
#include "framework/core/Event.h"
#include "framework/core/ICompletionAware.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/graphics/Camera.h"
#include "platform/tween/Tween.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Corvella::Tillora {

enum class ZoomMovementMode : std::int32_t { Auto = 0, Linear = 1, Curve = 2, Parabola = 3 };
enum class CamState : std::int32_t { UserInput = 0, Inertia = 1 };

struct PinchZoomServices {
    std::shared_ptr<ICameraPopups> popups;
    std::shared_ptr<IUIVistaraHUD> hud;
    std::function<bool()> isDegradedMode;
    std::function<bool()> isStoryRunning;
    // Touches drive the gestures; otherwise the mouse does.
    bool touchDevice = false;
};

class PinchZoom : public Engine::Behaviour {
public:
    static constexpr float UNIT_DEFAULT_DIST = 1.41f;
    static constexpr float MAX_AVAILABLE_ZOOM = 10.0f;
    static constexpr float DEFAULT_DISTANT_ZOOM_DEPENDENCY = 0.17f;
    static constexpr float DEFAULT_MIN_CAM_MOVE_TIME = 0.5f;
    // The zoom of RollCamera(spot), and the zoom pinned when there are no farm settings.
    static constexpr float DefaultZoom = 6.6f;
    static constexpr float HudShowDelay = 0.7f;

    PinchZoom() = default;
    PinchZoom(Engine::Camera* camera, std::shared_ptr<const PintchZoomCameraSettings> tuning,
              PinchZoomServices services = {});
    PinchZoom(const PinchZoom& other);
    ~PinchZoom() override;

    void SetCamera(Engine::Camera* camera) { cam_.Reset(camera); }
    Engine::Camera* Cam() const noexcept { return cam_.Get(); }
    void SetTuning(std::shared_ptr<const PintchZoomCameraSettings> tuning) { camSet_ = std::move(tuning); }
    void SetServices(PinchZoomServices services) { services_ = std::move(services); }

    void Init();
    void Reinit();
    bool IsInited() const noexcept { return isInited_; }
    void SetCameraSettings(std::shared_ptr<FarmCameraSettings> settings);
    const std::shared_ptr<FarmCameraSettings>& CameraSettings() const noexcept { return farmSet_; }

    bool IsPinchOn() const noexcept { return isPinchOn_; }
    void SetIsPinchOn(bool on);
    bool IsMoving() const noexcept { return hasCameraChanged_; }
    float CurrentZoom() const;
    CamState State() const noexcept { return camState_; }
    bool IsPanInProgress() const noexcept { return isPanInProgress_; }
    Engine::Vector2 DeltaPan() const noexcept { return deltaPan_; }

    void RollCamera(const CameraLocationObjectSettings& spot, std::shared_ptr<ICompletionAware> callback);
    void RollCamera(float x, float y, float zoom, std::shared_ptr<ICompletionAware> callback);
    void CustomRollCamera(const CameraLocationObjectSettings& spot, float duration, ZoomMovementMode zoomMode,
                          Engine::Ease panEase, std::shared_ptr<ICompletionAware> callback);
    void StabiliseZoom(std::shared_ptr<ICompletionAware> callback);
    // A straight pan to the point over the seconds at an even speed, the zoom left as it is (a scene's own
    // flight, such as a seasonal room's to its task); a later move or StopCameraPan ends it.
    void MoveCameraTo(Engine::Vector2 point, float seconds);
    void StopCameraPan();

    void SetCameraPosition(float x, float y);
    void SetCameraLocation(const CameraLocationObjectSettings& spot);
    void SetCameraZoom(float zoom);
    void EnableCamera(bool state);
    void ForceCallUpdateCamEvent() noexcept { hasCameraChanged_ = true; }
    void ReleaseInputData();

    // The time a roll over `distance` takes with the tuning.
    float RollTime(float distance) const;
    // Whether the popup stack stops gestures now.
    bool IsBlockedByPopup() const;
    // The view's centre lies outside the border rectangle (recomputes the view bounds).
    bool IsOutOfBounds();

    static Event<float>& OnCamZoomChange();
    static Event<Engine::Vector3>& OnCamPanChange();
    Event<>& PlayerChangedCamera() noexcept { return playerChangedCamera_; }

    // One frame of the per-frame step (what Update runs).
    void Step(float deltaTime);

protected:
    void Update() override;
    void OnDestroy() override;
    // A copy drives the copy of its camera (a template's zoom names the template's own camera).
    void OnCloned(const Engine::CloneMap& map) override { cam_.Reset(map.Remap(cam_.Get())); }

private:
    bool UserInputDetected() const;
    bool PointerOverUI() const;
    void ZoomInput();
    void ZoomBy(float diff, float speed);
    void SetZoom(float size, bool byPlayer);
    void PanInput();
    void PanStep(Engine::Vector2 screen);
    void MoveBy(Engine::Vector2 delta);
    void MoveTo(float x, float y, bool byPlayer);
    void Glide(float deltaTime);
    void ClampZoom();
    void ComputeViewBounds();
    // The pan check of player frames: the centre back into the border rectangle.
    void KeepInBounds();
    Engine::Vector2 ScreenToWorld(Engine::Vector2 screen) const;

    void Movement(Engine::Vector2 target, float zoom, float time, ZoomMovementMode mode, Engine::Ease ease,
                  float distance, float rise, float upper, std::shared_ptr<ICompletionAware> callback);
    void SimpleZoom(float target, float time, Engine::Ease ease, std::shared_ptr<ICompletionAware> callback);
    void ParabolaZoom(float target, float peak, float time);
    void StopCameraZoom();
    void StopTweens();
    float MinMoveTime() const;
    float ZoomMaxBound() const;
    void WarnZeroZoom(const CameraLocationObjectSettings& spot, const char* lead);

    Engine::ObjectPtr<Engine::Camera> cam_;
    std::shared_ptr<const PintchZoomCameraSettings> camSet_;
    std::shared_ptr<FarmCameraSettings> farmSet_;
    PinchZoomServices services_;

    Engine::Vector2 deltaPan_{};
    Engine::Vector2 panStartPos_{};
    bool hasCameraChanged_ = false;
    Engine::Vector3 upperLeft_{}, upperRight_{}, lowerLeft_{};
    float distToRight_ = 0, distToLeft_ = 0, distToTop_ = 0, distToBot_ = 0;
    Engine::Tween customPanTween_;
    Engine::Tween customZoomTween_;
    std::int32_t touchCount_ = 0;
    CamState camState_ = CamState::UserInput;
    bool isPinchOn_ = true;
    bool isPanInProgress_ = false;
    Engine::Coroutine delayedShowCoroutine_;
    Event<> playerChangedCamera_;
    bool isInited_ = false;

    bool mouseWasPressed_ = false;
    bool mouseWentDown_ = false;
    bool mouseWentUp_ = false;
};

} // namespace Corvella::Tillora
