#pragma once

// A farm's camera settings per location, in its locations' order (a seasonal room takes the setting of the
// location it shows when it switches). Placed in scene templates as
//   LocationCameraSettings {locations: [farm settings, ...]}
// (see CameraLayouts for the farm settings' members). Main thread only.

#include "farm/camera/FarmCameraSettings.h"

#include "platform/engine/Behaviour.h"

#include <memory>
#include <vector>

namespace Corvella::Tillora {

class LocationCameraSettings final : public Engine::Behaviour {
public:
    std::vector<std::shared_ptr<FarmCameraSettings>> locations;
};

} // namespace Corvella::Tillora
