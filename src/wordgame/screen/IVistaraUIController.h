#pragma once

// What the level screen's shovel counter uses of the farm HUD: its shovel counter refresh.

#include <cstdint>

namespace Corvella::Tillora::Presentation {

class IVistaraUIController {
public:
    virtual ~IVistaraUIController() = default;
    virtual void SetShovelsText(std::int64_t value) = 0;
    // Refreshes the counter from the player's shovels (animated from the last shown value when asked).
    virtual void UpdateShovelText(bool animate) = 0;
};

} // namespace Corvella::Tillora::Presentation
