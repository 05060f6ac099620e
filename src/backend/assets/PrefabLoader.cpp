/*
 * Carries a template through load, placement and release, with loading_, prefabGo_ and
 * prefabInstance_ as the state. TryLoad calls the subclass's Load, which may report through
 * SetLoaded or SetLoadError before it returns or at a later time. SetLoaded first clears what an
 * earlier load left, then stores the template, notifies, instantiates and notifies again.
 */
#include "backend/assets/PrefabLoader.h"

#include "backend/assets/AddressableExtensions.h"
#include "framework/core/CancellationToken.h"
#include "platform/engine/Debug.h"

namespace Corvella::Assets {

namespace {

template <typename F> void Guarded(const Engine::Object* context, F&& call) {
    try {
        call();
    } catch (...) {
        Engine::Debug::LogException(std::current_exception(), context);
    }
}

} // namespace

// Only the settings are copied. The clone starts with no template, instance or subscribers, so it
// never gives back a template that the original holds.
PrefabLoader::PrefabLoader(const PrefabLoader& other)
    : Engine::Behaviour(other), loadOnAwake_(other.loadOnAwake_), instantiateRoot_(other.instantiateRoot_) {}

void PrefabLoader::OnCloned(const Engine::CloneMap& map) {
    instantiateRoot_.Reset(map.Remap(instantiateRoot_.Get()));
}

bool PrefabLoader::TryLoad() {
    if (loading_ || IsLoaded()) {
        return false;
    }
    // Set before Load because Load may finish inside the call, as AddressablePrefabLoader does for
    // an invalid key; setting it afterwards would leave the loader marked as loading for good.
    loading_ = true;
    try {
        Load();
    } catch (...) {
        SetLoadError(std::current_exception());
        return false;
    }
    // True means that Load returned without throwing; the outcome may still be pending or may
    // already be an error.
    return true;
}

void PrefabLoader::SetLoadError(std::exception_ptr error) {
    loading_ = false;
    Guarded(this, [&] { OnLoadError(std::move(error)); });
}

void PrefabLoader::OnLoadError(std::exception_ptr error) {
    // The console gets the base exception, while subscribers receive the error as it was reported.
    Engine::Debug::LogException(AddressableExtensions::GetBaseException(error), this);
    if (loadCompleted_.HandlerCount() > 0) {
        const PrefabLoadedEventArgs args(error, IsOperationCanceled(error));
        loadCompleted_.Raise(*this, args);
    }
}

void PrefabLoader::GiveBack(Engine::GameObject* prefab) {
    Guarded(this, [&] { Release(prefab); });
}

void PrefabLoader::SetLoaded(Engine::GameObject* prefab) {
    loading_ = false;
    if (Engine::GameObject* held = prefabGo_.Get()) {
        GiveBack(held);
    }
    prefabGo_.Reset();
    if (Engine::GameObject* instance = prefabInstance_.Get()) {
        Engine::Object::Destroy(instance);
    }
    prefabInstance_.Reset();
    if (prefab == nullptr || !prefab->IsAlive()) {
        return;
    }
    // The component was destroyed during the load, so its OnDestroy has already passed and the
    // template has to be given back here.
    if (!IsAlive()) {
        GiveBack(prefab);
        return;
    }
    // Stored before the handler runs, so subscribers to LoadCompleted already see it through
    // Prefab(), while Go() is still null.
    prefabGo_.Reset(prefab);
    Guarded(this, [&] { OnPrefabLoaded(prefab); });
    Engine::Transform* root = instantiateRoot_ ? instantiateRoot_.Get() : GetTransform();
    Engine::GameObject* instance = Engine::GameObject::Instantiate(*prefab, root->GetGameObject());
    prefabInstance_.Reset(instance);
    Guarded(this, [&] { OnPrefabInstantiated(instance); });
}

void PrefabLoader::OnPrefabLoaded(Engine::GameObject* prefab) {
    if (loadCompleted_.HandlerCount() > 0) {
        const PrefabLoadedEventArgs args(prefab);
        loadCompleted_.Raise(*this, args);
    }
}

void PrefabLoader::OnPrefabInstantiated(Engine::GameObject* instance) {
    (void)instance;
    if (instantiated_.HandlerCount() > 0) {
        instantiated_.Raise(*this);
    }
}

bool PrefabLoader::TryRelease() {
    // A running load will still report its outcome, so there is nothing settled to release yet.
    if (loading_) {
        return false;
    }
    bool released = false;
    if (Engine::GameObject* held = prefabGo_.Get()) {
        GiveBack(held);
        released = true;
    }
    prefabGo_.Reset();
    if (Engine::GameObject* instance = prefabInstance_.Get()) {
        Engine::Object::Destroy(instance);
        prefabInstance_.Reset();
        return true;
    }
    return released;
}

void PrefabLoader::Awake() {
    if (loadOnAwake_) {
        TryLoad();
    }
}

void PrefabLoader::OnDestroy() {
    if (Engine::GameObject* held = prefabGo_.Get()) {
        GiveBack(held);
    }
}

} // namespace Corvella::Assets
