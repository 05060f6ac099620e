#pragma once

// The application's degraded-mode flag (decided at start-up from a preference, the device's memory and its
// graphics memory). The application shell implements it.

namespace Corvella::Effects {

class IDegradedMode {
public:
    virtual ~IDegradedMode() = default;
    virtual bool IsDegradedMode() const = 0;
};

} // namespace Corvella::Effects
