#pragma once

// A component that places an instance of an object template under itself, possibly frames after it woke up:
// the template loaders of the content layer implement it, so that view controllers find a view that a loader
// instantiates later without knowing how templates are loaded.

#include "framework/core/Event.h"
#include "platform/engine/GameObject.h"

#include <functional>

namespace Corvella::Mvc {

class IPrefabInstanceSource {
public:
    virtual ~IPrefabInstanceSource() = default;

    // The instance; none until it exists.
    virtual Engine::GameObject* Go() const = 0;
    // Calls the handler right after each new instance was created, until the subscription ends.
    [[nodiscard]] virtual EventSubscription SubscribeInstantiated(std::function<void()> handler) = 0;
    // Whether the template is a downloadable (addressable) one.
    virtual bool IsAddressable() const { return false; }
};

} // namespace Corvella::Mvc
