#pragma once

// A scene object: a name, an active flag, a Transform, components and child objects. Objects are owned by
// the engine runtime (roots) or by their parent; create them with GameObject::Create and end them with
// Object::Destroy. Main thread only.
//
// Template objects (CreateTemplate) stand for stored object templates: they are never active in the scene
// (no lifecycle callbacks), survive scene loads, and Instantiate turns them into live scene objects.

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Corvella::Engine {

class Behaviour;
class EngineRuntime;

class GameObject final : public Object {
public:
    enum class RootKind : std::int32_t { Scene = 0, Persistent = 1, Template = 2 };

    // A new active object in the current runtime's scene, under `parent` when one is given.
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    // A new template object (see above).
    static GameObject* CreateTemplate(std::string name);
    // A deep copy of `original` with all its components and children, under `parent` (or a scene root).
    // The copy of a root gets the name suffix "(Clone)". Copies of active objects wake at once.
    static GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    // Copies the object of `component` and returns the copy's counterpart of `component`.
    template <typename T>
    requires std::is_base_of_v<Component, T>
    static T* Instantiate(const T& component, GameObject* parent = nullptr) {
        CloneMap map;
        InstantiateWithMap(*component.GetGameObject(), parent, map);
        return dynamic_cast<T*>(map.Find(&component));
    }
    // The first active object with that name, or, for a path "a/b/c", the object at that path from a root.
    static GameObject* Find(std::string_view nameOrPath);

    ~GameObject() override;

    EngineRuntime& Runtime() const noexcept { return *runtime_; }
    Transform* GetTransform() const noexcept { return transform_; }

    bool ActiveSelf() const noexcept { return activeSelf_; }
    bool ActiveInHierarchy() const noexcept { return activeInHierarchy_; }
    void SetActive(bool active);
    RootKind Kind() const noexcept;
    bool IsTemplate() const noexcept { return Kind() == RootKind::Template; }

    GameObject* Parent() const noexcept { return parent_; }
    GameObject* Root() noexcept;
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const noexcept { return children_.size(); }
    GameObject* GetChild(std::size_t index) const;
    std::size_t GetSiblingIndex() const;
    // Moves the object among its siblings; an index past the end makes it the last.
    void SetSiblingIndex(std::size_t index);
    // A descendant by path ("a/b"), including inactive ones; null when absent.
    GameObject* FindChild(std::string_view path) const;
    // "root/child/grandchild".
    std::string Path() const;

    template <typename T, typename... Args> T* AddComponent(Args&&... args);
    // Lookups by type (a class or an interface) answer from each component's type key (ComponentTypeKey.h):
    // no type comparison once a type has been asked about, and nothing allocated but a returned list.
    template <typename T> T* GetComponent() const;
    // Every component that is a T, in order: in a new list, or in `out` (cleared first; a buffer kept by the caller
    // keeps its room, so that a lookup allocates nothing once it is warm).
    template <typename T> std::vector<T*> GetComponents() const;
    template <typename T> void GetComponents(std::vector<T*>& out) const;
    // Calls `visit(T&)` for every component that is a T, in order, without a list. The visit must not add or
    // remove components of this object.
    template <typename T, typename F> void ForEachComponent(F&& visit) const;
    // Searches this object, then its descendants depth first; inactive objects only when asked.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Calls `visit(T&)` for every component that GetComponentsInChildren<T> would list, in its order, without a list.
    // The visit must not change the tree below this object.
    template <typename T, typename F> void ForEachComponentInChildren(F&& visit, bool includeInactive = false) const;
    // Searches this object, then its parents.
    template <typename T> T* GetComponentInParent(bool includeInactive = false) const;

    std::size_t ComponentCount() const noexcept { return components_.size(); }
    Component* GetComponentAt(std::size_t index) const { return components_.at(index).get(); }

private:
    friend class EngineRuntime;
    friend class Object;
    friend class Component;
    friend class Behaviour;

    void DestroyImmediateCore() override { DestroyNow(); }

    GameObject(EngineRuntime& runtime, std::string name);
    // An object without its transform yet, for a copy (CloneTree gives it the original's transform's copy).
    struct WithoutTransform {};
    GameObject(EngineRuntime& runtime, std::string name, WithoutTransform);

    static GameObject* InstantiateWithMap(const GameObject& original, GameObject* parent, CloneMap& map);
    static std::unique_ptr<GameObject> CloneTree(const GameObject& original, CloneMap& map);
    static void SyncLifecycle(Behaviour& behaviour);
    void CollectBehaviours(std::vector<Behaviour*>& out) const;

    template <typename T> static std::unique_ptr<Component> CloneAs(const Component& c) {
        auto copy = std::make_unique<T>(static_cast<const T&>(c));
        static_cast<Component*>(copy.get())->typeKey_ = ComponentTypeKeys::Of<T>();
        return copy;
    }
    template <typename T> [[gnu::always_inline]] inline T* ComponentAsAt(std::size_t index) const noexcept;
    template <typename T>
    [[gnu::always_inline]] static inline T* TypedComponent(const std::unique_ptr<Component>& component,
                                                           std::uint32_t key) noexcept;
    void AttachComponent(std::unique_ptr<Component> component);
    Transform* ReplaceTransform(std::unique_ptr<Transform> transform);

    // Brings the cached hierarchy state and the lifecycle of every behaviour below this object in line
    // with the active flags.
    void RefreshActivation();
    void CollectSubtree(std::vector<GameObject*>& out);
    bool ComputeActiveInHierarchy() const noexcept;

    void DestroyNow();
    void DestroyComponentNow(Component& component);
    std::unique_ptr<GameObject> DetachFromParent();
    void NotifyParentChanged();
    void NotifyChildrenChanged();

    EngineRuntime* runtime_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    // The type key of each component, beside it: a lookup reads these and the tables, and no component but the
    // one it finds.
    std::vector<std::uint32_t> typeKeys_;
    Transform* transform_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    RootKind rootKind_ = RootKind::Scene;
};

// Component lookups.

template <typename T, typename... Args> T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    if constexpr (std::is_base_of_v<Transform, T>) {
        if (auto* existing = dynamic_cast<T*>(transform_)) {
            return existing;
        }
    }
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    static_cast<Component*>(raw)->typeKey_ = ComponentTypeKeys::Of<T>();
    if constexpr (std::is_copy_constructible_v<T>) {
        static_cast<Component*>(raw)->cloner_ = &GameObject::CloneAs<T>;
    }
    if constexpr (std::is_base_of_v<Transform, T>) {
        ReplaceTransform(std::move(component));
    } else {
        AttachComponent(std::move(component));
    }
    return raw;
}

template <typename T>
T* GameObject::TypedComponent(const std::unique_ptr<Component>& component, std::uint32_t key) noexcept {
    if constexpr (std::is_base_of_v<std::remove_cv_t<T>, Component>) {
        return component.get();
    } else {
        const std::int32_t entry = ComponentTypeKeys::Entry<T>(key);
        if (entry == ComponentTypeKeys::NotOne) {
            return nullptr;
        }
        return entry != 0 ? ComponentTypeKeys::At<T>(component.get(), entry)
                          : ComponentTypeKeys::Learn<T>(component.get(), key);
    }
}

template <typename T> T* GameObject::ComponentAsAt(std::size_t index) const noexcept {
    return TypedComponent<T>(components_[index], typeKeys_[index]);
}

template <typename T> T* GameObject::GetComponent() const {
    // Nothing here changes the lists: they are read through pointers taken once.
    const std::uint32_t* keys = typeKeys_.data();
    const std::unique_ptr<Component>* components = components_.data();
    const std::size_t count = typeKeys_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (T* found = TypedComponent<T>(components[i], keys[i])) {
            return found;
        }
    }
    return nullptr;
}

template <typename T, typename F> void GameObject::ForEachComponent(F&& visit) const {
    // The count is read again after each visit, so that one that broke the rule reads no memory past the list.
    for (std::size_t i = 0; i < typeKeys_.size(); ++i) {
        if (T* found = ComponentAsAt<T>(i)) {
            visit(*found);
        }
    }
}

template <typename T> void GameObject::GetComponents(std::vector<T*>& out) const {
    out.clear();
    const std::uint32_t* keys = typeKeys_.data();
    const std::unique_ptr<Component>* components = components_.data();
    const std::size_t count = typeKeys_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (T* found = TypedComponent<T>(components[i], keys[i])) {
            out.push_back(found);
        }
    }
}

template <typename T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    GetComponents<T>(out);
    return out;
}

template <typename T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) {
        return nullptr;
    }
    if (auto* found = GetComponent<T>()) {
        return found;
    }
    for (const auto& child : children_) {
        if (auto* found = child->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <typename T, typename F> void GameObject::ForEachComponentInChildren(F&& visit, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) {
        return;
    }
    ForEachComponent<T>(visit);
    for (const auto& child : children_) {
        child->template ForEachComponentInChildren<T>(visit, includeInactive);
    }
}

template <typename T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    ForEachComponentInChildren<T>([&out](T& found) { out.push_back(&found); }, includeInactive);
    return out;
}

template <typename T> T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go; go = go->parent_) {
        if (!includeInactive && !go->activeInHierarchy_) {
            continue;
        }
        if (auto* found = go->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <typename T> T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}

template <typename T> T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>(includeInactive) : nullptr;
}

template <typename T> std::vector<T*> Component::GetComponents() const {
    return gameObject_ ? gameObject_->GetComponents<T>() : std::vector<T*>{};
}

} // namespace Corvella::Engine
