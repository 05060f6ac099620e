#pragma once

// An orthographic world camera on a scene object: it looks down the z axis from its object's world position,
// `OrthographicSize()` is half the height of the view in world units and the width follows the screen's
// aspect (width / height of the runtime's screen, or a fixed aspect set on the camera). Screen points are
// pixels from the bottom-left corner; viewport points run from (0,0) bottom-left to (1,1) top-right. The
// camera's object is not rotated or scaled for these conversions. Main thread only.
//
// `Main()` is the first enabled camera of an active object marked as the main one (SetMain), else the first
// enabled camera of an active object, else null.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

#include <optional>
#include <vector>

namespace Corvella::Engine {

class Renderer;

class Camera : public Behaviour {
public:
    static constexpr float DefaultOrthographicSize = 5.0f;
    static constexpr float DefaultNearClipPlane = 0.3f;

    Camera();
    Camera(const Camera& other);
    ~Camera() override;

    static Camera* Main();

    float OrthographicSize() const noexcept { return orthographicSize_; }
    void SetOrthographicSize(float size) noexcept { orthographicSize_ = size; }
    float NearClipPlane() const noexcept { return nearClipPlane_; }
    void SetNearClipPlane(float value) noexcept { nearClipPlane_ = value; }
    bool IsMain() const noexcept { return main_; }
    void SetMain(bool main) noexcept { main_ = main; }

    // Screen width over height (1 when the screen has no height), unless a fixed aspect is set.
    float Aspect() const;
    void SetAspect(float aspect) noexcept { aspect_ = aspect; }
    void ResetAspect() noexcept { aspect_.reset(); }
    float PixelWidth() const;
    float PixelHeight() const;

    // Screen point (pixels, z the distance in front of the camera) to the world point.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector2 ScreenToViewportPoint(Vector2 screen) const;

    // The world rectangle seen: left, bottom, width, height.
    struct WorldRect {
        float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    };
    WorldRect ViewRect() const;
    // Whether the renderer's drawn shape (its size scaled by its object, centred on it) overlaps the view.
    bool Sees(const Renderer& renderer) const;
    // Whether any enabled camera of an active object sees it.
    static bool AnySees(const Renderer& renderer);

private:
    static std::vector<Camera*>& All();

    float orthographicSize_ = DefaultOrthographicSize;
    float nearClipPlane_ = DefaultNearClipPlane;
    std::optional<float> aspect_;
    bool main_ = false;
};

} // namespace Corvella::Engine
