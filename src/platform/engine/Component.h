#pragma once

// A part of a scene object. Components are added with GameObject::AddComponent<T>(args...) and owned by
// their object. Instantiate copies a component through Clone(): by default through the component's copy
// constructor when its type has one; a type without one overrides Clone(). After a whole tree has been
// copied, every copy gets OnCloned with the map from originals to copies, so that references between
// objects of the tree can be moved to the copies.

#include "platform/engine/ComponentTypeKey.h"
#include "platform/engine/Object.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Corvella::Engine {

class CloneMap;

class Component : public Object {
public:
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    const std::string& Name() const override;
    void SetName(std::string name) override;

    GameObject* GetGameObject() const noexcept { return gameObject_; }
    Transform* GetTransform() const noexcept;

    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponents() const;

    // The number of this component's dynamic type (ComponentTypeKey.h).
    std::uint32_t TypeKey() const noexcept { return typeKey_ != 0 ? typeKey_ : FindTypeKey(); }

    // A copy of this component for Instantiate; null when the component cannot be copied (it is then left
    // out of the copy, with a warning).
    virtual std::unique_ptr<Component> Clone() const { return cloner_ ? cloner_(*this) : nullptr; }
    // Called on the copy after the whole tree was copied, before any lifecycle callback of the copy.
    virtual void OnCloned(const CloneMap& map) { (void)map; }

protected:
    Component() = default;
    Component(const Component& other) : Object(other), cloner_(other.cloner_) {}
    void DestroyImmediateCore() override;

private:
    friend class GameObject;
    std::uint32_t FindTypeKey() const noexcept;

    GameObject* gameObject_ = nullptr;
    Cloner cloner_ = nullptr;
    // Given by AddComponent, or found on the first lookup (a copy starts without one: it may be of another type).
    mutable std::uint32_t typeKey_ = 0;
};

// What dynamic_cast<T*>(component) gives (null for null), answered from the component's type key.
template <typename T> [[gnu::always_inline]] inline T* ComponentAs(Component* component) noexcept {
    if constexpr (std::is_base_of_v<std::remove_cv_t<T>, Component>) {
        return component;
    } else {
        return component ? ComponentTypeKeys::Cast<T>(component, component->TypeKey()) : nullptr;
    }
}

// The originals of an Instantiate and their copies: a flat list filled while the tree is copied and sorted at the
// first lookup (a later pairing of the same original wins). Its room is kept for the next copy of the thread.
class CloneMap {
public:
    CloneMap();
    ~CloneMap();
    CloneMap(const CloneMap&) = delete;
    CloneMap& operator=(const CloneMap&) = delete;

    void Reserve(std::size_t count) { entries_.reserve(count); }
    void Add(const Object* original, Object* copy) {
        entries_.push_back(Entry{original, copy, added_++});
        sorted_ = false;
    }
    // The copy of `original`, or `original` itself when it is not part of the copied tree.
    template <typename T> T* Remap(T* original) const {
        if (!original) {
            return nullptr;
        }
        Object* copy = Find(static_cast<const Object*>(original));
        if (copy == nullptr) {
            return original;
        }
        // A component's copy is a component (Clone): its type key answers, without walking the type hierarchy.
        if constexpr (std::is_base_of_v<Component, std::remove_cv_t<T>>) {
            return ComponentAs<std::remove_cv_t<T>>(static_cast<Component*>(copy));
        } else {
            return dynamic_cast<T*>(copy);
        }
    }
    Object* Find(const Object* original) const;

    struct Entry {
        const Object* original;
        Object* copy;
        std::size_t order;
    };

private:
    void Sort() const;

    mutable std::vector<Entry> entries_;
    std::size_t added_ = 0;
    mutable bool sorted_ = true;
};

} // namespace Corvella::Engine
