/*
 * Keeps a growing list of template copies and lends them out, with each copy's isInPool flag
 * telling whether it is free. Create adds a copy and sends it through ReturnObjectToPool, so a new
 * copy and a returned one reach the same hidden, free state. GetObject then takes a free copy or
 * creates one, reveals it and clears the flag.
 */
#include "ui/popups/framework/ObjectPool.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Larkspire {

using Engine::GameObject;

// The template is held without const only because the handle needs it; Create reads it as const. A
// count of 0 or less makes no copies up front.
ObjectPool::ObjectPool(const GameObject& templateObject, std::int32_t initialCount, Engine::Transform& container,
                       PoolBehaviour behaviour)
    : template_(const_cast<GameObject*>(&templateObject)), container_(&container), behaviour_(behaviour) {
    for (std::int32_t i = 0; i < initialCount; ++i) {
        Create();
    }
}

ObjectPool::~ObjectPool() {
    // The copies can outlive the pool, so their back pointers are cleared to keep them from
    // dangling.
    for (const auto& object : objects_) {
        if (PoolObject* poolObject = object.Get()) {
            poolObject->pool = nullptr;
        }
    }
}

Engine::Transform* ObjectPool::CreatePoolContainer(Engine::Transform& parent, std::string name) {
    GameObject* container = GameObject::Create(std::move(name));
    container->SetActive(false);
    container->SetParent(parent.GetGameObject(), true);
    return container->GetTransform();
}

PoolObject& ObjectPool::Create() {
    const GameObject* original = template_.Get();
    Engine::Transform* container = container_.Get();
    // Only making a copy needs both objects; GetObject still hands out free copies without
    // reaching this check.
    if (original == nullptr || container == nullptr) {
        throw InvalidOperationException("The pool's template or container has been destroyed.");
    }
    GameObject* copy = GameObject::Instantiate(*original, container->GetGameObject());
    auto* poolObject = copy->AddComponent<PoolObject>();
    poolObject->pool = this;
    // The group must be set before the copy is returned below, because Hide and Reveal do nothing
    // in this mode without one. A group the template already has is reused.
    if (behaviour_ == PoolBehaviour::CanvasGroup) {
        auto* group = copy->GetComponent<Engine::UI::CanvasGroup>();
        poolObject->canvasGroup.Reset(group != nullptr ? group : copy->AddComponent<Engine::UI::CanvasGroup>());
    }
    objects_.emplace_back(poolObject);
    ReturnObjectToPool(poolObject);
    return *poolObject;
}

void ObjectPool::Hide(PoolObject& poolObject) const {
    if (behaviour_ == PoolBehaviour::GameObject) {
        poolObject.GetGameObject()->SetActive(false);
    } else if (Engine::UI::CanvasGroup* group = poolObject.canvasGroup.Get()) {
        group->SetAlpha(0);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
}

void ObjectPool::Reveal(PoolObject& poolObject) const {
    if (behaviour_ == PoolBehaviour::GameObject) {
        poolObject.GetGameObject()->SetActive(true);
    } else if (Engine::UI::CanvasGroup* group = poolObject.canvasGroup.Get()) {
        group->SetAlpha(1);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
}

GameObject* ObjectPool::GetObject(bool& created) {
    created = false;
    PoolObject* found = nullptr;
    for (const auto& object : objects_) {
        if (PoolObject* candidate = object.Get(); candidate != nullptr && candidate->isInPool) {
            found = candidate;
            break;
        }
    }
    // With 2 initial copies and none returned, the first two calls give those copies with created
    // false, and the third makes another with created true.
    if (found == nullptr) {
        found = &Create();
        created = true;
    }
    Reveal(*found);
    found->isInPool = false;
    return found->GetGameObject();
}

GameObject* ObjectPool::GetObject(Engine::Transform* parent) {
    bool created = false;
    return GetObject(parent, created);
}

GameObject* ObjectPool::GetObject(Engine::Transform* parent, bool& created) {
    GameObject* object = GetObject(created);
    // A null parent leaves the object with no parent.
    object->SetParent(parent != nullptr ? parent->GetGameObject() : nullptr, false);
    return object;
}

void ObjectPool::ReturnObjectToPool(PoolObject* poolObject) {
    if (poolObject == nullptr) {
        return;
    }
    // With the container gone the copy stays where it is, but is still hidden and marked free.
    if (Engine::Transform* container = container_.Get()) {
        poolObject->GetGameObject()->SetParent(container->GetGameObject(), false);
    }
    Hide(*poolObject);
    poolObject->isInPool = true;
}

void ObjectPool::ReturnAllObjectsToPool() {
    for (const auto& object : objects_) {
        if (PoolObject* poolObject = object.Get()) {
            ReturnObjectToPool(poolObject);
        }
    }
}

} // namespace Corvella::Larkspire
