#pragma once

// A data asset: an engine object outside the scene that holds values set up ahead of time (build
// information, level bank settings). It is shared by whoever loaded it; it is enabled when created and
// disabled and destroyed when Object::DestroyImmediate is called on it or its last reference goes.
// Errors of its callbacks go to the console.

#include "platform/engine/Object.h"

#include <memory>
#include <utility>

namespace Corvella::Engine {

class ScriptableObject : public Object {
public:
    template <typename T, typename... Args>
    requires std::is_base_of_v<ScriptableObject, T>
    static std::shared_ptr<T> CreateInstance(Args&&... args) {
        std::shared_ptr<T> asset(new T(std::forward<Args>(args)...), [](T* p) {
            static_cast<ScriptableObject*>(p)->End();
            delete p;
        });
        static_cast<ScriptableObject*>(asset.get())->Begin();
        return asset;
    }

    bool IsEnabled() const noexcept { return enabled_; }

protected:
    ScriptableObject() = default;
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    void DestroyImmediateCore() override { End(); }

private:
    void Begin();
    void End();

    bool enabled_ = false;
    bool ended_ = false;
};

} // namespace Corvella::Engine
