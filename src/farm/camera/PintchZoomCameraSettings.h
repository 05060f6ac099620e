/*
 * Holds plain values with defaults that already give a working camera, which is why PinchZoom
 * builds a default instance when it has no tuning. The setters store what they are given without
 * checks, so the users of the values guard against extremes such as a zero speed.
 */
#pragma once

// The gesture and roll tuning of the farm camera (a data asset; the camera reads it only).

#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"

namespace Corvella::Tillora {

class PintchZoomCameraSettings {
public:
    bool AllowUIOverlap() const noexcept { return allowUIOverlap_; }
    // View size gained per world unit of a roll, before the difference between the end sizes is
    // taken off.
    float DistanceZoomDependency() const noexcept { return distanceZoomDependency_; }
    // In Auto mode, rolls shorter than this change size directly without swinging out.
    float MinDistForParabola() const noexcept { return minDistForParabola_; }
    // Seconds.
    float MinCameraMoveTime() const noexcept { return minCameraMoveTime_; }
    // Over the distance of a roll; multiplies the distance into its time.
    const Engine::AnimationCurve& DistTimeDependencyCurve() const noexcept { return distTimeDependencyCurve_; }
    Engine::Ease ZoomEasing() const noexcept { return zoomEasing_; }
    Engine::Ease ZoomOutEasing() const noexcept { return zoomOutEasing_; }
    Engine::Ease ZoomInEasing() const noexcept { return zoomInEasing_; }
    Engine::Ease PanEasing() const noexcept { return panEasing_; }
    // Divides the roll time, so 2 halves it, down to the minimum time.
    float Speed() const noexcept { return speed_; }
    float MouseZoomSpeed() const noexcept { return mouseZoomSpeed_; }
    // Size change per screen unit of finger spread, hence a default far below the mouse's, which
    // multiplies scroll steps.
    float TouchZoomSpeed() const noexcept { return touchZoomSpeed_; }
    // Share of the glide step lost per second.
    float InertiaAttenuation() const noexcept { return inertiaAttenuation_; }
    // World units: a glide step below it ends the glide.
    float InertiaTreshold() const noexcept { return inertiaTreshold_; }

    // Authoring (templates, tests).
    void SetDistanceZoomDependency(float v) noexcept { distanceZoomDependency_ = v; }
    void SetMinDistForParabola(float v) noexcept { minDistForParabola_ = v; }
    void SetMinCameraMoveTime(float v) noexcept { minCameraMoveTime_ = v; }
    void SetDistTimeDependencyCurve(Engine::AnimationCurve curve) { distTimeDependencyCurve_ = std::move(curve); }
    void SetZoomOutEasing(Engine::Ease e) noexcept { zoomOutEasing_ = e; }
    void SetZoomInEasing(Engine::Ease e) noexcept { zoomInEasing_ = e; }
    void SetPanEasing(Engine::Ease e) noexcept { panEasing_ = e; }
    void SetSpeed(float v) noexcept { speed_ = v; }
    void SetMouseZoomSpeed(float v) noexcept { mouseZoomSpeed_ = v; }
    void SetTouchZoomSpeed(float v) noexcept { touchZoomSpeed_ = v; }
    void SetInertiaAttenuation(float v) noexcept { inertiaAttenuation_ = v; }
    void SetInertiaTreshold(float v) noexcept { inertiaTreshold_ = v; }

private:
    bool allowUIOverlap_ = false;
    float distanceZoomDependency_ = 1.0f;
    float minDistForParabola_ = 0.0f;
    float minCameraMoveTime_ = 1.0f;
    // Flat at 1, so by default the roll time grows in proportion to the distance.
    Engine::AnimationCurve distTimeDependencyCurve_ = Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
    Engine::Ease zoomEasing_ = Engine::Ease::InOutSine;
    Engine::Ease zoomOutEasing_ = Engine::Ease::OutSine;
    Engine::Ease zoomInEasing_ = Engine::Ease::InOutSine;
    Engine::Ease panEasing_ = Engine::Ease::InOutSine;
    float speed_ = 1.0f;
    float mouseZoomSpeed_ = 1.0f;
    float touchZoomSpeed_ = 0.005f;
    float inertiaAttenuation_ = 0.5f;
    float inertiaTreshold_ = 0.001f;
};

} // namespace Corvella::Tillora
