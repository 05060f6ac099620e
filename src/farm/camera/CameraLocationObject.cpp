/*
 * Gives out settings anchored to its own transform, so a spot's position follows the object while
 * its id and zooms are copies.
 */
#include "farm/camera/CameraLocationObject.h"

#include "platform/engine/GameObject.h"

namespace Corvella::Tillora {

CameraLocationObjectSettings CameraLocationObject::ToSettings() const {
    return {id_, GetTransform(), minZoom_, maxZoom_};
}

bool CameraLocationObject::SetName() {
    const std::string& name = GetGameObject()->Name();
    if (name == id_) {
        return false;
    }
    id_ = name;
    return true;
}

} // namespace Corvella::Tillora
