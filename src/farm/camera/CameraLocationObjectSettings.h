#pragma once

// A camera spot: an id, a scene anchor or a fixed position, and two zooms, one for a 3:4 screen and one for a
// 9:21 screen, blended by the screen's shape (AspectRatioMapper).

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"

#include <string>

namespace Corvella::Tillora {

class CameraLocationObjectSettings {
public:
    static constexpr float DEFAULT_MAX_ZOOM = 6.6f;
    static constexpr float DEFAULT_MIN_ZOOM = 6.6f;

    CameraLocationObjectSettings() = default;
    CameraLocationObjectSettings(std::string id, Engine::Transform* anchor, float minZoom, float maxZoom);
    CameraLocationObjectSettings(std::string id, float x, float y, float minZoom, float maxZoom);

    // Empty id, no anchor, both zooms 4, at the origin.
    static CameraLocationObjectSettings Default();

    const std::string& Id() const noexcept { return id_; }
    // Null when there is none (or it was destroyed).
    Engine::Transform* Anchor() const noexcept { return transform_.Get(); }
    float MinZoom() const noexcept { return minZoom_; }
    float MaxZoom() const noexcept { return maxZoom_; }
    // The anchor's world x and y while it exists, else the fixed position.
    Engine::Vector2 Position() const;
    float Zoom() const;

    // The same spot with new zooms (an anchored copy keeps the anchor, a fixed one its position).
    CameraLocationObjectSettings CopyWithNewZoom(float minZoom, float maxZoom) const;
    CameraLocationObjectSettings CopyWithNewZoom(float zoom) const { return CopyWithNewZoom(zoom, zoom); }

private:
    std::string id_;
    Engine::ObjectPtr<Engine::Transform> transform_;
    bool hasAnchor_ = false;
    float minZoom_ = 0.0f;
    float maxZoom_ = 0.0f;
    Engine::Vector2 position_{};
};

} // namespace Corvella::Tillora
