/*
 * Recycles scene objects, using each object's own active flag as the record of whether it is in
 * use. GetObject scans the tracked objects and falls back to CreateObject, while the return
 * methods deactivate objects without removing their entries. There is no separate free list, so
 * deactivating a pooled object elsewhere also makes it available again.
 */
#include "wordgame/screen/ObjectPool.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Lexiweave {

using Engine::GameObject;
using Engine::Transform;

ObjectPool::ObjectPool(const GameObject& prefab, std::int32_t initialCount, Transform* parent)
    : objectPrefab_(&prefab), prefabAlive_(const_cast<GameObject*>(&prefab)), parent_(parent) {
    for (std::int32_t i = 0; i < initialCount; ++i) {
        CreateObject()->SetActive(false);
    }
}

GameObject* ObjectPool::CreateObject() {
    // The template is held by plain pointer, so the tracked pointer beside it is tested first to
    // avoid copying a destroyed object.
    if (!prefabAlive_) {
        throw InvalidOperationException("The pool's template object has been destroyed.");
    }
    Transform* parent = parent_.Get();
    // The copy keeps the template's local placement under the parent.
    GameObject* made = GameObject::Instantiate(*objectPrefab_, parent ? parent->GetGameObject() : nullptr);
    instantiatedObjects_.emplace_back(made);
    return made;
}

GameObject* ObjectPool::GetObject() {
    GameObject* found = nullptr;
    // Entries of destroyed objects read null and are passed over; they stay in the list until
    // DestroyAllObjects. With entries destroyed, active, idle, the third is returned.
    for (const auto& entry : instantiatedObjects_) {
        GameObject* object = entry.Get();
        if (object != nullptr && !object->ActiveSelf()) {
            found = object;
            break;
        }
    }
    if (found == nullptr) {
        found = CreateObject();
    }
    found->SetActive(true);
    return found;
}

GameObject* ObjectPool::GetObject(Transform* parent) {
    GameObject* object = GetObject();
    object->SetParent(parent ? parent->GetGameObject() : nullptr, false);
    return object;
}

void ObjectPool::ReturnObjectToPool(GameObject* object) {
    if (object == nullptr || !object->IsAlive()) {
        return;
    }
    object->SetActive(false);
    Transform* parent = parent_.Get();
    object->SetParent(parent ? parent->GetGameObject() : nullptr, false);
}

void ObjectPool::ReturnAllObjectsToPool() {
    for (const auto& entry : instantiatedObjects_) {
        ReturnObjectToPool(entry.Get());
    }
}

void ObjectPool::DestroyAllObjects() {
    for (const auto& entry : instantiatedObjects_) {
        if (GameObject* object = entry.Get()) {
            Engine::Object::Destroy(object);
        }
    }
    // Clearing the list leaves the pool usable: the next GetObject makes a new object if the
    // template is still alive.
    instantiatedObjects_.clear();
}

Transform* ObjectPool::CreatePoolContainer(Transform* parent, const std::string& name) {
    return GameObject::Create(name, parent ? parent->GetGameObject() : nullptr)->GetTransform();
}

} // namespace Corvella::Lexiweave
