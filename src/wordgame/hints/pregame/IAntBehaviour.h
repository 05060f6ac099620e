#pragma once

// One ant of the ants booster, as the ants hint drives it: a component of the ant's object that carries a
// letter from a start point to a board cell and back to a dying point, then hands its object to the callback.
// The ant's component in the pre-game booster folder implements it.

#include "platform/engine/Vector3.h"

#include <functional>
#include <string>

namespace Corvella::Engine {
class GameObject;
}

namespace Corvella::Engine::UI {
class RectTransform;
}

namespace Corvella::Lexiweave {

class IAntBehaviour {
public:
    virtual ~IAntBehaviour() = default;
    // The walk takes `lifetime` seconds after `startDelay`; the target is read from `target` when called.
    virtual void SetAntToHisDestiny(Engine::Vector3 startPosition, Engine::UI::RectTransform* target,
                                    Engine::Vector3 dyingPoint, float lifetime, const std::string& letter,
                                    std::function<void(Engine::GameObject*)> dieCallback, float startDelay) = 0;
};

} // namespace Corvella::Lexiweave
