#include "backend/assets/AddressablePrefabLoader.h"

#include "backend/assets/AddressableExtensions.h"
#include "platform/assets/engine/EngineAssets.h"

namespace Corvella::Assets {

AddressablePrefabLoader::AddressablePrefabLoader(const AddressablePrefabLoader& other)
    : PrefabLoader(other), prefabReference_(other.prefabReference_.RuntimeKey()) {}

void AddressablePrefabLoader::Load() {
    if (!prefabReference_.RuntimeKeyIsValid()) {
        SetLoaded(nullptr);
        return;
    }
    // Loaded by key: the handler below, not the reference inside this component, receives the asset, so a
    // component destroyed meanwhile is never written to.
    op_ = Engine::EngineAssets::Addressables().LoadAssetAsync<Engine::PrefabAsset>(prefabReference_.RuntimeKey());
    using Handle = Engine::AsyncOperationHandle<std::shared_ptr<const Engine::PrefabAsset>>;
    // The subscription is kept by its own handler, not by this component, so the outcome is handled also when
    // the component is gone by then; the handler ends it when it runs.
    auto subscription = std::make_shared<EventSubscription>();
    const Engine::ObjectPtr<AddressablePrefabLoader> self(this);
    *subscription = op_.Completed([self, subscription](const Handle& done) {
        subscription->Dispose();
        AddressablePrefabLoader* loader = self.Get();
        if (loader == nullptr) {
            Engine::EngineAssets::Addressables().Release(done);
            return;
        }
        if (done.Status() == Engine::AsyncOperationStatus::Succeeded && done.Result()) {
            loader->prefabReference_.SetLoadedAsset(done.Result());
            loader->SetLoaded(done.Result()->Template());
        } else if (done.Status() == Engine::AsyncOperationStatus::Succeeded) {
            loader->SetLoaded(nullptr);
        } else {
            std::exception_ptr error = done.OperationException();
            loader->SetLoadError(error ? error : AddressableExtensions::GetDefaultException(done.DebugName()));
        }
    });
}

void AddressablePrefabLoader::Release(Engine::GameObject* prefab) {
    (void)prefab;
    if (op_.IsValid() && op_.IsDone()) {
        Engine::EngineAssets::Addressables().Release(op_);
        prefabReference_.SetLoadedAsset(nullptr);
    }
}

} // namespace Corvella::Assets
