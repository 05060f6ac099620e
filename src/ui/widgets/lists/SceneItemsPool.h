#pragma once

// A plain get/return pool of instances of one template: Get hands out the most recently returned instance
// (or a new one under the container). Main thread only.

#include "platform/engine/GameObject.h"

#include <functional>
#include <vector>

namespace Corvella::Widgets {

class SceneItemsPool {
public:
    SceneItemsPool(Engine::Transform& container, const Engine::GameObject& prefab)
        : container_(&container), prefab_(&prefab) {}
    SceneItemsPool(const SceneItemsPool&) = delete;
    SceneItemsPool& operator=(const SceneItemsPool&) = delete;

    // `beforeEnable` runs before the instance is activated.
    Engine::GameObject& Get(const std::function<void(Engine::GameObject&)>& beforeEnable = nullptr);
    // Fails with "Game object in not in pool." for an instance that is not handed out.
    void Return(Engine::GameObject& instance);
    void ReturnAll();
    // Destroys the free instances; fails with "Before clear all instances should be returned" while any is
    // handed out.
    void Clear();

    const std::vector<Engine::ObjectPtr<Engine::GameObject>>& Taken() const noexcept { return taken_; }
    const std::vector<Engine::ObjectPtr<Engine::GameObject>>& Free() const noexcept { return free_; }

private:
    Engine::ObjectPtr<Engine::Transform> container_;
    const Engine::GameObject* prefab_;
    std::vector<Engine::ObjectPtr<Engine::GameObject>> taken_;
    std::vector<Engine::ObjectPtr<Engine::GameObject>> free_;
};

} // namespace Corvella::Widgets
