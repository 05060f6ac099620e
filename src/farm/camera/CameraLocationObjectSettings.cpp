/*
 * Holds a spot as a value whose position and zoom are worked out on each call, from the live
 * anchor and the current screen.
 */
#include "farm/camera/CameraLocationObjectSettings.h"

#include "farm/camera/AspectRatioMapper.h"

namespace Corvella::Tillora {

// hasAnchor_ records how the spot was made and stays true after the anchor is destroyed.
CameraLocationObjectSettings::CameraLocationObjectSettings(std::string id, Engine::Transform* anchor, float minZoom,
                                                           float maxZoom)
    : id_(std::move(id)), transform_(anchor), hasAnchor_(anchor != nullptr), minZoom_(minZoom), maxZoom_(maxZoom) {}

CameraLocationObjectSettings::CameraLocationObjectSettings(std::string id, float x, float y, float minZoom,
                                                           float maxZoom)
    : id_(std::move(id)), minZoom_(minZoom), maxZoom_(maxZoom), position_{x, y} {}

CameraLocationObjectSettings CameraLocationObjectSettings::Default() {
    return {"", 0.0f, 0.0f, 4.0f, 4.0f};
}

Engine::Vector2 CameraLocationObjectSettings::Position() const {
    if (const Engine::Transform* anchor = transform_.Get()) {
        const Engine::Vector3 world = anchor->Position();
        return {world.x, world.y};
    }
    // An anchored spot never had position_ set, so once its anchor is gone it reports the origin.
    return position_;
}

float CameraLocationObjectSettings::Zoom() const {
    // minZoom_ is the 3:4 value and maxZoom_ the 9:21 one; neither needs to be the smaller.
    return AspectRatioMapper::MapZoom(minZoom_, maxZoom_);
}

CameraLocationObjectSettings CameraLocationObjectSettings::CopyWithNewZoom(float minZoom, float maxZoom) const {
    if (hasAnchor_) {
        return {id_, transform_.Get(), minZoom, maxZoom};
    }
    return {id_, position_.x, position_.y, minZoom, maxZoom};
}

} // namespace Corvella::Tillora
