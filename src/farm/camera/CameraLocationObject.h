#pragma once

// A named camera spot placed in a farm scene: its object is the anchor, its zooms are for a 3:4 and a 9:21
// screen.

#include "farm/camera/CameraLocationObjectSettings.h"
#include "platform/engine/Behaviour.h"

#include <string>

namespace Corvella::Tillora {

class CameraLocationObject : public Engine::Behaviour {
public:
    CameraLocationObject() = default;
    CameraLocationObject(std::string id, float minZoom, float maxZoom)
        : id_(std::move(id)), minZoom_(minZoom), maxZoom_(maxZoom) {}
    CameraLocationObject(const CameraLocationObject&) = default;

    const std::string& ID() const noexcept { return id_; }
    float MinZoom() const noexcept { return minZoom_; }
    float MaxZoom() const noexcept { return maxZoom_; }
    void SetZooms(float minZoom, float maxZoom) noexcept {
        minZoom_ = minZoom;
        maxZoom_ = maxZoom;
    }
    CameraLocationObjectSettings ToSettings() const;
    // Takes the object's name as id when it differs; tells whether it changed.
    using Engine::Component::SetName;
    bool SetName();

private:
    std::string id_;
    float minZoom_ = CameraLocationObjectSettings::DEFAULT_MIN_ZOOM;
    float maxZoom_ = CameraLocationObjectSettings::DEFAULT_MAX_ZOOM;
};

} // namespace Corvella::Tillora
