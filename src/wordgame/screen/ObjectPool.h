#pragma once

// A pool of reusable scene objects made from one template. Idle objects are inactive and live under the
// pool's parent; GetObject hands out the first idle one (or makes a new one) and activates it, and
// ReturnObjectToPool puts it back. The pool does not own the objects: they belong to the scene, and one
// destroyed from outside is skipped. Main thread only.

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvella::Lexiweave {

class ObjectPool {
public:
    // Makes `initialCount` objects from `prefab`, each under `parent` and inactive.
    ObjectPool(const Engine::GameObject& prefab, std::int32_t initialCount, Engine::Transform* parent);
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // The first object made that is not active (a new one when every one is), activated.
    Engine::GameObject* GetObject();
    // The same, then placed under `parent` keeping its local placement.
    Engine::GameObject* GetObject(Engine::Transform* parent);
    template <typename T> T* GetObject() { return GetObject()->GetComponent<T>(); }
    template <typename T> T* GetObject(Engine::Transform* parent) { return GetObject(parent)->GetComponent<T>(); }

    // Deactivates the object and puts it back under the pool's parent (nothing for null).
    void ReturnObjectToPool(Engine::GameObject* object);
    // Every object made, in the order made.
    void ReturnAllObjectsToPool();
    // Destroys every object made and forgets them.
    void DestroyAllObjects();

    // The objects made, in the order made (entries of destroyed objects read null).
    const std::vector<Engine::ObjectPtr<Engine::GameObject>>& InstantiatedObjects() const noexcept {
        return instantiatedObjects_;
    }
    Engine::Transform* Parent() const { return parent_.Get(); }

    // A new empty object named `name` under `parent`.
    static Engine::Transform* CreatePoolContainer(Engine::Transform* parent, const std::string& name);

private:
    Engine::GameObject* CreateObject();

    const Engine::GameObject* objectPrefab_;
    Engine::ObjectPtr<Engine::GameObject> prefabAlive_;
    std::vector<Engine::ObjectPtr<Engine::GameObject>> instantiatedObjects_;
    Engine::ObjectPtr<Engine::Transform> parent_;
};

} // namespace Corvella::Lexiweave
