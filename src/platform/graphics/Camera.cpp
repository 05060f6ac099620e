/*
 * Keeps a list of the live cameras, which answers what the main camera is and whether a renderer
 * is seen, and converts points between screen, viewport and world. Screen conversions go by way of
 * the viewport, so the view's size and aspect enter only in the viewport-world pair. ViewRect uses
 * that same pair, and Sees tests against its rectangle.
 */
#include "platform/graphics/Camera.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Renderer.h"

#include <algorithm>
#include <cmath>

namespace Corvella::Engine {

// Cameras stand in order of construction, and Main depends on that order when it has to choose
// between several.
std::vector<Camera*>& Camera::All() {
    static std::vector<Camera*> cameras;
    return cameras;
}

Camera::Camera() {
    All().push_back(this);
}

// A copy has to register its own address, or Main and AnySees would never find it. The main mark
// is copied too, so of two marked cameras that are both enabled the earlier constructed one wins.
Camera::Camera(const Camera& other)
    : Behaviour(other), orthographicSize_(other.orthographicSize_), nearClipPlane_(other.nearClipPlane_),
      aspect_(other.aspect_), main_(other.main_) {
    All().push_back(this);
}

Camera::~Camera() {
    std::erase(All(), this);
}

Camera* Camera::Main() {
    Camera* first = nullptr;
    for (Camera* camera : All()) {
        if (camera->GetGameObject() == nullptr || !camera->IsActiveAndEnabled()) {
            continue;
        }
        if (camera->main_) {
            return camera;
        }
        // Only remembered, not returned: a marked camera may still follow later in the list.
        if (first == nullptr) {
            first = camera;
        }
    }
    return first;
}

bool Camera::AnySees(const Renderer& renderer) {
    return std::any_of(All().begin(), All().end(), [&](const Camera* camera) {
        return camera->GetGameObject() != nullptr && camera->IsActiveAndEnabled() && camera->Sees(renderer);
    });
}

float Camera::Aspect() const {
    if (aspect_) {
        return *aspect_;
    }
    const float height = PixelHeight();
    return height > 0 ? PixelWidth() / height : 1.0f;
}

float Camera::PixelWidth() const {
    return static_cast<float>(Screen::Width());
}
float Camera::PixelHeight() const {
    return static_cast<float>(Screen::Height());
}

Vector2 Camera::ScreenToViewportPoint(Vector2 screen) const {
    const float w = PixelWidth();
    const float h = PixelHeight();
    return {w > 0 ? screen.x / w : 0.0f, h > 0 ? screen.y / h : 0.0f};
}

// Maps 0..1 to -1..1 and scales by half the view. With the centre at x = 0, size 5 and aspect 2,
// viewport x 0.75 gives 0.5 * 10 = 5.
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Vector3 centre = GetTransform()->Position();
    const float halfHeight = orthographicSize_;
    const float halfWidth = orthographicSize_ * Aspect();
    return {centre.x + (viewport.x * 2 - 1) * halfWidth, centre.y + (viewport.y * 2 - 1) * halfHeight,
            centre.z + viewport.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 centre = GetTransform()->Position();
    const float halfHeight = orthographicSize_;
    const float halfWidth = orthographicSize_ * Aspect();
    // A view without width or height puts every point at its middle instead of dividing by zero.
    const float vx = halfWidth != 0 ? ((world.x - centre.x) / halfWidth + 1) / 2 : 0.5f;
    const float vy = halfHeight != 0 ? ((world.y - centre.y) / halfHeight + 1) / 2 : 0.5f;
    return {vx, vy, world.z - centre.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector2 viewport = ScreenToViewportPoint({screen.x, screen.y});
    return ViewportToWorldPoint({viewport.x, viewport.y, screen.z});
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 viewport = WorldToViewportPoint(world);
    return {viewport.x * PixelWidth(), viewport.y * PixelHeight(), viewport.z};
}

// A negative size or aspect swaps the corners, so they are sorted to keep min below max.
Camera::WorldRect Camera::ViewRect() const {
    const Vector3 low = ViewportToWorldPoint({0, 0, 0});
    const Vector3 high = ViewportToWorldPoint({1, 1, 0});
    return {std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x), std::max(low.y, high.y)};
}

bool Camera::Sees(const Renderer& renderer) const {
    const Transform* transform = renderer.GetTransform();
    if (transform == nullptr) {
        return false;
    }
    const Vector3 centre = transform->Position();
    const Vector3 scale = transform->LossyScale();
    // A mirrored object has a negative scale; without the absolute value its half extent would be
    // negative and the overlap test wrong.
    const float halfW = std::abs(renderer.Size().x * scale.x) / 2;
    const float halfH = std::abs(renderer.Size().y * scale.y) / 2;
    const WorldRect view = ViewRect();
    // Touching edges count as seen. Depth and the near clip plane play no part.
    return centre.x + halfW >= view.xMin && centre.x - halfW <= view.xMax && centre.y + halfH >= view.yMin &&
           centre.y - halfH <= view.yMax;
}

} // namespace Corvella::Engine
