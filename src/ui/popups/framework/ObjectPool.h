#pragma once

// A pool of copies of one template object under a container, made on demand and never destroyed by the
// pool (they go with their container). A pooled copy is hidden either by deactivating it or by making its
// group opacity transparent and inert. GetObject hands out the first pooled copy in creation order.
// Main thread only.

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvella::Larkspire {

class ObjectPool;

enum class PoolBehaviour : std::int32_t {
    // Hidden by deactivating the object.
    GameObject = 0,
    // Hidden by a transparent group opacity that is neither interactive nor blocking input.
    CanvasGroup = 1,
};

// Added to every copy the pool makes.
class PoolObject : public Engine::Behaviour {
public:
    bool isInPool = false;
    // The owning pool; null once the pool is gone.
    ObjectPool* pool = nullptr;
    Engine::ObjectPtr<Engine::UI::CanvasGroup> canvasGroup;
};

class ObjectPool {
public:
    // Makes `initialCount` copies at once, each hidden in the pool.
    ObjectPool(const Engine::GameObject& templateObject, std::int32_t initialCount, Engine::Transform& container,
               PoolBehaviour behaviour);
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    ~ObjectPool();

    // A new inactive object named `name` under `parent` (keeping its world position). Callers name it
    // "pool_container".
    static Engine::Transform* CreatePoolContainer(Engine::Transform& parent, std::string name);

    // A pooled copy, shown; `created` tells whether it had to be made.
    Engine::GameObject* GetObject(bool& created);
    // The same, moved under `parent` (not keeping its world position).
    Engine::GameObject* GetObject(Engine::Transform* parent);
    Engine::GameObject* GetObject(Engine::Transform* parent, bool& created);
    template <typename T> T* GetObject(Engine::Transform* parent) { return GetObject(parent)->GetComponent<T>(); }

    // Back under the container, hidden. Null does nothing.
    void ReturnObjectToPool(PoolObject* poolObject);
    // Every copy that still exists.
    void ReturnAllObjectsToPool();

    // The copies in creation order (a copy destroyed from outside reads as null).
    const std::vector<Engine::ObjectPtr<PoolObject>>& Objects() const noexcept { return objects_; }
    PoolBehaviour Behaviour() const noexcept { return behaviour_; }

private:
    PoolObject& Create();
    void Hide(PoolObject& poolObject) const;
    void Reveal(PoolObject& poolObject) const;

    Engine::ObjectPtr<Engine::GameObject> template_;
    Engine::ObjectPtr<Engine::Transform> container_;
    PoolBehaviour behaviour_;
    std::vector<Engine::ObjectPtr<PoolObject>> objects_;
};

} // namespace Corvella::Larkspire
