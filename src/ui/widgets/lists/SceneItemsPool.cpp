/*
 * Moves instances between a handed-out list and a free list, so they are switched off and reused
 * rather than destroyed. Get fills the first list, Return and ReturnAll move entries back, and
 * Clear requires the first list to be empty.
 */
#include "ui/widgets/lists/SceneItemsPool.h"

#include "framework/core/Exceptions.h"

#include <algorithm>

namespace Corvella::Widgets {

using Engine::GameObject;

GameObject& SceneItemsPool::Get(const std::function<void(GameObject&)>& beforeEnable) {
    GameObject* instance = nullptr;
    while (instance == nullptr && !free_.empty()) {
        instance = free_.back().Get(); // one destroyed from outside is skipped
        free_.pop_back();
    }
    if (instance == nullptr) {
        Engine::Transform* container = container_.Get();
        if (container == nullptr) {
            throw InvalidOperationException("The pool's container has been destroyed.");
        }
        instance = GameObject::Instantiate(*prefab_, container->GetGameObject());
        instance->SetActive(false); // bound before it is switched on
    }
    // Recorded before the callback runs, so an instance whose callback throws can still be
    // returned.
    taken_.emplace_back(instance);
    if (beforeEnable) {
        beforeEnable(*instance);
    }
    instance->SetActive(true);
    return *instance;
}

// Matches by address among the handed-out entries, so returning the same instance twice throws
// instead of listing it as free twice.
void SceneItemsPool::Return(GameObject& instance) {
    const auto it = std::find_if(taken_.begin(), taken_.end(),
                                 [&](const Engine::ObjectPtr<GameObject>& t) { return t.Get() == &instance; });
    if (it == taken_.end()) {
        throw InvalidOperationException("Game object in not in pool.");
    }
    taken_.erase(it);
    free_.emplace_back(&instance);
    instance.SetActive(false);
}

// Entries destroyed elsewhere are dropped. After taking A, B and C, the next Get yields C.
void SceneItemsPool::ReturnAll() {
    for (auto& instance : taken_) {
        if (GameObject* go = instance.Get()) {
            go->SetActive(false);
            free_.push_back(instance);
        }
    }
    taken_.clear();
}

void SceneItemsPool::Clear() {
    // An entry destroyed while handed out still counts here until ReturnAll removes it.
    if (!taken_.empty()) {
        throw InvalidOperationException("Before clear all instances should be returned");
    }
    for (auto& instance : free_) {
        if (GameObject* go = instance.Get()) {
            Engine::Object::Destroy(go);
        }
    }
    free_.clear();
}

} // namespace Corvella::Widgets
