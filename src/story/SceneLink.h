#pragma once

// A story environment's link to a scene service (the story scene controller, the character controller, the
// farm scene, the camera, the player, ...). Three kinds of service:
// - one the link keeps alive (a shared pointer);
// - one that is, or belongs to, an engine object: the link reads as null once that object is destroyed, so
//   a command never reaches a farm scene that a farm switch has removed;
// - one that outlives every script (the player): a plain pointer.

#include "platform/engine/Object.h"

#include <concepts>
#include <cstddef>
#include <memory>

namespace Corvella::Story {

template <typename T> class SceneLink {
public:
    SceneLink() = default;
    SceneLink(std::nullptr_t) {}
    template <typename U>
    requires std::convertible_to<U*, T*> SceneLink(std::shared_ptr<U> service) : shared_(std::move(service)) {}
    SceneLink(T* service, const Engine::Object& owner) : raw_(service), owner_(const_cast<Engine::Object*>(&owner)) {}

    // A service that outlives every script.
    static SceneLink Unowned(T* service) {
        SceneLink link;
        link.raw_ = service;
        link.unowned_ = true;
        return link;
    }

    T* Get() const noexcept {
        if (shared_) {
            return shared_.get();
        }
        if (unowned_) {
            return raw_;
        }
        return owner_ ? raw_ : nullptr;
    }
    T* operator->() const noexcept { return Get(); }
    explicit operator bool() const noexcept { return Get() != nullptr; }
    void Reset() noexcept { *this = SceneLink(); }

private:
    std::shared_ptr<T> shared_;
    T* raw_ = nullptr;
    Engine::ObjectPtr<Engine::Object> owner_;
    bool unowned_ = false;
};

} // namespace Corvella::Story
