/*
 * Loads a prefab, instantiates it and keeps the resulting object, with all mutable data in a State
 * block that load callbacks reach through a weak pointer. LoadInstance tries its routes in order:
 * the live instance, a missing reference, a load that has succeeded, then a wait on the handle.
 * Outcomes go through Finish or Fail, which call the handlers inside a try block.
 */
#include "app/modes/AssetInfo.h"

#include "framework/core/Exceptions.h"

#include "platform/engine/Debug.h"

namespace Corvella::App {

AssetInfo::AssetInfo(std::string assetName, std::optional<Engine::AssetReference> assetRef, bool releaseOnClose,
                     Engine::AddressableAssets& assets)
    : state_(std::make_shared<State>()) {
    state_->assetName = std::move(assetName);
    state_->assetRef = std::move(assetRef);
    state_->releaseOnClose = releaseOnClose;
    state_->assets = &assets;
}

AssetInfo::~AssetInfo() {
    // A callback in progress holds a strong reference to State, which can then outlive this
    // destructor, so the subscriptions are dropped here explicitly.
    state_->completions.clear();
}

// Callers must have checked assetRef, because dereferencing an empty optional is undefined. A
// valid handle is kept whatever its status, so Preload followed by LoadInstance makes one request.
void AssetInfo::StartLoad(State& state) {
    if (state.handle.IsValid()) {
        return;
    }
    state.handle = state.assets->LoadAssetAsync<Engine::PrefabAsset>(*state.assetRef);
}

void AssetInfo::Preload() {
    if (!state_->assetRef) {
        Engine::Debug::LogError(NullReferenceError);
        return;
    }
    try {
        StartLoad(*state_);
    } catch (...) {
        // A key the catalogue does not know: the load that follows reports it.
        Engine::Debug::LogException(std::current_exception());
    }
}

Engine::GameObject* AssetInfo::Instantiate(State& state, Engine::GameObject* parent) {
    const auto& prefab = state.handle.Result();
    Engine::GameObject* templateObject = prefab ? prefab->Template() : nullptr;
    if (templateObject == nullptr) {
        return nullptr;
    }
    // Callers arrive with no live instance: LoadInstance and its callback test for one, and Reload
    // resets it first.
    state.instance.Reset(Engine::GameObject::Instantiate(*templateObject, parent));
    return state.instance.Get();
}

void AssetInfo::Fail(const std::string& error, const LoadFailedHandler& failed) {
    Engine::Debug::LogError(error);
    if (!failed) {
        return;
    }
    try {
        failed(error);
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
    }
}

void AssetInfo::Finish(State& state, Engine::GameObject* parent, const LoadFinishedHandler& handler) {
    if (!handler) {
        return;
    }
    try {
        handler(parent, state.instance.Get());
    } catch (...) {
        Engine::Debug::LogException(std::current_exception());
    }
}

void AssetInfo::LoadInstance(Engine::GameObject* parent, LoadFinishedHandler handler, LoadFailedHandler failed) {
    State& state = *state_;
    if (state.instance) {
        Finish(state, parent, handler);
        return;
    }
    if (!state.assetRef) {
        Fail(NullReferenceError, failed);
        return;
    }
    // On this route the handler runs before LoadInstance returns; a pending or failed handle falls
    // through to the subscription below.
    if (state.handle.IsValid() && state.handle.Status() == Engine::AsyncOperationStatus::Succeeded) {
        if (Instantiate(state, parent) == nullptr) {
            Fail(std::string(NotFoundError) + state.assetName + " ", failed);
            return;
        }
        Finish(state, parent, handler);
        return;
    }
    try {
        StartLoad(state);
    } catch (...) {
        Fail(std::string(NotFoundError) + state.assetName + " " + ExceptionMessage(std::current_exception()), failed);
        return;
    }
    // Capturing state_ itself would let a pending callback keep State alive after the holder is
    // gone.
    std::weak_ptr<State> weak = state_;
    state.completions.push_back(state.handle.Completed(
        [weak, parent, handler = std::move(handler), failed = std::move(failed)](const auto& handle) {
            auto self = weak.lock();
            if (!self) {
                return;
            }
            // Several waiters of one load share one instance.
            if (self->instance) {
                // If calls with parents P1 and P2 wait and P1's callback runs first, the instance
                // is made under P1, yet P2's handler receives P2 together with that same instance.
                Finish(*self, parent, handler);
                return;
            }
            // The order matters: Instantiate reads the handle's result, so it runs only once the
            // status is known to be Succeeded.
            if (handle.Status() != Engine::AsyncOperationStatus::Succeeded || Instantiate(*self, parent) == nullptr) {
                Fail(std::string(NotFoundError) + self->assetName + " " + ExceptionMessage(handle.OperationException()),
                     failed);
                return;
            }
            Finish(*self, parent, handler);
        }));
}

Engine::GameObject* AssetInfo::Reload(Engine::GameObject* parent) {
    State& state = *state_;
    if (!state.instance) {
        return nullptr;
    }
    Engine::Object::Destroy(state.instance.Get());
    state.instance.Reset();
    return Instantiate(state, parent);
}

void AssetInfo::Release() {
    State& state = *state_;
    // Cleared first, so that a load still pending cannot create an instance after the release.
    state.completions.clear();
    if (state.assetRef && state.handle.IsValid() && state.releaseOnClose) {
        state.assets->Release(state.handle);
        // An empty handle makes the next LoadInstance start a new load; when releaseOnClose is
        // false the old handle stays and is reused.
        state.handle = {};
        state.assetRef->SetLoadedAsset(nullptr);
    }
    if (state.instance) {
        Engine::Object::Destroy(state.instance.Get());
        state.instance.Reset();
    }
}

} // namespace Corvella::App
