#pragma once

// The transition effect shown over the farm while a farm instantiated in advance takes over: once started it
// destroys its own scene object after LifetimeSeconds of game time.

#include "platform/engine/Behaviour.h"

namespace Corvella::Tillora {

class SwitchToNextFarmEffect final : public Engine::Behaviour {
public:
    static constexpr float LifetimeSeconds = 3.5f;

protected:
    void Start() override;
};

} // namespace Corvella::Tillora
