#pragma once

// Sets the scale of the choice indicator of the lobby. Main thread only.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Transform.h"

namespace Corvella::Tillora::Presentation {

class ChoiceIndicator : public Engine::Behaviour {
public:
    // The indicator's placement is its own transform (GetTransform).
    void SetScale(float x, float y, float z) { GetTransform()->SetLocalScale({x, y, z}); }
};

} // namespace Corvella::Tillora::Presentation
