#pragma once

// A scene component that obtains one object template, places one instance of it under a chosen parent (its
// own object unless a root is set), reports the outcome, and gives the template back when it is released or
// destroyed. How the template is obtained is the subclass's (Load, Release); it reports with SetLoaded or
// SetLoadError. Errors of Release and of the handlers and their subscribers are written to the console and do
// not stop the sequence. Main thread only.

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"

#include <any>
#include <exception>
#include <memory>

namespace Corvella::Assets {

// The outcome of a template load: the template, or the error and whether it was a cancellation.
struct PrefabLoadedEventArgs {
    explicit PrefabLoadedEventArgs(Engine::GameObject* prefab) : Prefab(prefab) {}
    PrefabLoadedEventArgs(std::exception_ptr error, bool cancelled) : Error(std::move(error)), Cancelled(cancelled) {}

    std::exception_ptr Error;
    bool Cancelled = false;
    std::any UserState;
    Engine::GameObject* Prefab = nullptr;
};

class PrefabLoader : public Engine::Behaviour {
public:
    PrefabLoader(const PrefabLoader& other);
    ~PrefabLoader() override = default;

    // Starts loading unless a load runs or a live template is held.
    bool TryLoad();
    // Gives the template back and destroys the instance; false while loading or when nothing was held.
    bool TryRelease();

    Event<PrefabLoader&, const PrefabLoadedEventArgs&>& LoadCompleted() noexcept { return loadCompleted_; }
    Event<PrefabLoader&>& Instantiated() noexcept { return instantiated_; }

    Engine::GameObject* Prefab() const noexcept { return prefabGo_.Get(); }
    Engine::GameObject* Go() const noexcept { return prefabInstance_.Get(); }
    bool IsLoading() const noexcept { return loading_; }
    bool IsLoaded() const noexcept { return static_cast<bool>(prefabGo_); }

    bool LoadOnAwake() const noexcept { return loadOnAwake_; }
    void SetLoadOnAwake(bool value) noexcept { loadOnAwake_ = value; }
    void SetInstantiateRoot(Engine::Transform* root) { instantiateRoot_.Reset(root); }

protected:
    PrefabLoader() = default;

    virtual void Load() = 0;
    virtual void Release(Engine::GameObject* prefab) = 0;
    // Default: the innermost error to the console, then LoadCompleted with the error.
    virtual void OnLoadError(std::exception_ptr error);
    // Default: LoadCompleted with the template.
    virtual void OnPrefabLoaded(Engine::GameObject* prefab);
    // Default: Instantiated.
    virtual void OnPrefabInstantiated(Engine::GameObject* instance);
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

    // The outcome of Load: a template (none ends the load silently) or an error.
    void SetLoaded(Engine::GameObject* prefab);
    void SetLoadError(std::exception_ptr error);

private:
    // Release, with its errors written to the console.
    void GiveBack(Engine::GameObject* prefab);

    bool loadOnAwake_ = true;
    Engine::ObjectPtr<Engine::Transform> instantiateRoot_;
    Engine::ObjectPtr<Engine::GameObject> prefabGo_;
    Engine::ObjectPtr<Engine::GameObject> prefabInstance_;
    bool loading_ = false;
    Event<PrefabLoader&, const PrefabLoadedEventArgs&> loadCompleted_;
    Event<PrefabLoader&> instantiated_;
};

} // namespace Corvella::Assets
