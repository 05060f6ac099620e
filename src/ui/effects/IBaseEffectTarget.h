#pragma once

// Aims an effect at an object chosen at run time (a reward's destination, say).

namespace Corvella::Engine {
class Transform;
}

namespace Corvella::Effects {

class IBaseEffectTarget {
public:
    virtual ~IBaseEffectTarget() = default;
    virtual void SetTarget(Engine::Transform* target) = 0;
};

} // namespace Corvella::Effects
