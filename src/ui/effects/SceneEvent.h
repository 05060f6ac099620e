#pragma once

// A scene-bound event: a list of bindings, each naming an operation of a scene object or component. The
// bindings come from content, so invoking one runs only operations allowed by the installed
// SceneOperationRegistry; a binding with a name that is not allowed is logged and skipped.

#include "platform/engine/Object.h"

#include <string>
#include <vector>

namespace Corvella::Effects {

struct SceneEventBinding {
    Engine::ObjectPtr<Engine::Object> target;
    std::string operation;
};

class SceneEvent {
public:
    std::vector<SceneEventBinding> bindings;

    bool Empty() const noexcept { return bindings.empty(); }
    // Runs the bindings in the order they were bound; a binding whose target is gone is skipped.
    void Invoke(const Engine::Object* context = nullptr) const;
};

} // namespace Corvella::Effects
