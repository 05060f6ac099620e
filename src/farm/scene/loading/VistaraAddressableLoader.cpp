/*
 * Loads a template asset by key and places an instance of it in the scene, showing a loading
 * object meanwhile. `Reload` is the way in and `OnLoaded` finishes the work. `handle_` keeps the
 * asset between calls, so a later `Reload` can make a new instance without loading again;
 * `OnDestroy` gives it back.
 */
#include "farm/scene/loading/VistaraAddressableLoader.h"

#include "platform/assets/engine/PrefabAsset.h"
#include "platform/engine/Debug.h"

#include <exception>
#include <string>

namespace Corvella::Tillora {

// The handle, the instance and the loading flag are not copied: a copy does its own load and never
// releases the original's.
VistaraAddressableLoader::VistaraAddressableLoader(const VistaraAddressableLoader& other)
    : Engine::Behaviour(other), assets_(other.assets_), sceneMainAsset_(other.sceneMainAsset_.RuntimeKey()),
      loadingObject_(other.loadingObject_.Get()) {}

void VistaraAddressableLoader::OnCloned(const Engine::CloneMap& map) {
    loadingObject_.Reset(map.Remap(loadingObject_.Get()));
}

// Expects `handle_` to hold a finished, successful load; both callers check that first.
void VistaraAddressableLoader::MakeInstance() {
    const auto& asset = handle_.Result();
    Engine::GameObject* original = asset ? asset->Template() : nullptr;
    if (!original) {
        Engine::Debug::LogError("[SCENE LOADER] The scene asset '" + sceneMainAsset_.RuntimeKey() + "' holds no object",
                                this);
        return;
    }
    // No parent: the instance is a root object of the scene.
    sceneObject_ = Engine::GameObject::Instantiate(*original);
}

// A call during a load is ignored. With a live instance and a loaded asset, the instance is simply
// replaced; otherwise a new load starts.
void VistaraAddressableLoader::Reload() {
    if (loading_) {
        return;
    }
    if (Engine::GameObject* current = sceneObject_.Get();
        current && handle_.IsDone() && handle_.Status() == Engine::AsyncOperationStatus::Succeeded) {
        Engine::Object::Destroy(current);
        sceneObject_.Reset();
        MakeInstance();
        return;
    }
    if (!assets_) {
        Engine::Debug::LogError("[SCENE LOADER] No asset system to load the scene from", this);
        return;
    }
    if (Engine::GameObject* loading = loadingObject_.Get()) {
        loading->SetActive(true);
    }
    if (handle_.IsValid()) {
        // A failed earlier load: given back before the next try.
        assets_->Release(handle_.State());
    }
    // Set before the load starts: if the handler ran at once, setting it afterwards would leave it
    // true and block every later `Reload`.
    loading_ = true;
    handle_ = assets_->LoadTemplateAsync(sceneMainAsset_);
    // The handler captures a raw `this`, which is why `OnDestroy` has to drop the subscription.
    // `handle_` must already be assigned here, since `MakeInstance` reads it.
    completed_ = handle_.Completed([this](const TemplateHandle& done) { OnLoaded(done); });
}

void VistaraAddressableLoader::OnLoaded(const TemplateHandle& handle) {
    loading_ = false;
    if (handle.Status() != Engine::AsyncOperationStatus::Succeeded) {
        // This text remains when there is no exception or it isn't a std::exception.
        std::string reason = "unknown error";
        if (const std::exception_ptr error = handle.OperationException()) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                reason = e.what();
            } catch (...) {
            }
        }
        Engine::Debug::LogError("[SCENE LOADER] The scene asset '" + sceneMainAsset_.RuntimeKey() +
                                    "' could not be loaded: " + reason,
                                this);
        return;
    }
    if (Engine::GameObject* current = sceneObject_.Get()) {
        Engine::Object::Destroy(current);
    }
    MakeInstance();
    if (Engine::GameObject* loading = loadingObject_.Get()) {
        loading->SetActive(false);
    }
}

void VistaraAddressableLoader::OnDestroy() {
    // The handler goes first: a release never reaches a loader that is gone.
    completed_ = {};
    if (assets_ && handle_.IsValid()) {
        assets_->Release(handle_.State());
    }
    handle_ = {};
    loading_ = false;
}

} // namespace Corvella::Tillora
