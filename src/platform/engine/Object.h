#pragma once

// Base of everything the engine owns: scene objects, their components and data assets. Objects are owned
// by the engine; game code keeps raw pointers for the current frame and ObjectPtr<T> for anything longer,
// which reads as null once the object has been destroyed.

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Engine {

class GameObject;
class Object;
class Transform;

namespace detail {
struct ObjectControl {
    Object* target = nullptr;
};
} // namespace detail

class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    virtual const std::string& Name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    std::int64_t InstanceId() const noexcept { return instanceId_; }
    // False once the object has been destroyed (immediately, or at the end of the frame after Destroy).
    bool IsAlive() const noexcept { return alive_; }

    // Destroys a scene object or component at the end of the frame (or after `delaySeconds` of game time).
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    // Destroys it now: OnDisable and OnDestroy run before this returns. Memory is released at the end of
    // the frame, so a caller still on the stack of the destroyed object stays safe.
    static void DestroyImmediate(Object* object);
    // Keeps a root scene object (and its children) across scene loads.
    static void DontDestroyOnLoad(Object* object);

    // The block that ObjectPtr shares; made at the first ask (most copies of a template are never pointed at
    // from outside their tree). Main thread, as every object.
    const std::shared_ptr<detail::ObjectControl>& Control() const {
        if (!control_) {
            MakeControl();
        }
        return control_;
    }

protected:
    Object();
    explicit Object(std::string name);
    // A copy has the same name and a new identity.
    Object(const Object& other);
    void MarkDestroyed() noexcept {
        alive_ = false;
        if (control_) {
            control_->target = nullptr;
        }
    }
    // Ends the object now; by default it is only marked destroyed.
    virtual void DestroyImmediateCore() { MarkDestroyed(); }

private:
    friend class GameObject;
    void MakeControl() const;

    std::string name_;
    std::int64_t instanceId_;
    mutable std::shared_ptr<detail::ObjectControl> control_;
    bool alive_ = true;
};

// A pointer to an engine object that reads as null once the object has been destroyed.
template <typename T> class ObjectPtr {
public:
    ObjectPtr() = default;
    ObjectPtr(std::nullptr_t) {}
    ObjectPtr(T* object) { Reset(object); }

    void Reset(T* object = nullptr) {
        raw_ = object;
        control_ = object ? static_cast<const Object*>(object)->Control() : nullptr;
    }
    T* Get() const noexcept { return control_ && control_->target ? raw_ : nullptr; }
    T* operator->() const noexcept { return Get(); }
    T& operator*() const noexcept { return *Get(); }
    explicit operator bool() const noexcept { return Get() != nullptr; }
    bool operator==(const ObjectPtr& other) const noexcept { return Get() == other.Get(); }
    bool operator==(const T* other) const noexcept { return Get() == other; }

private:
    T* raw_ = nullptr;
    std::shared_ptr<detail::ObjectControl> control_;
};

} // namespace Corvella::Engine
