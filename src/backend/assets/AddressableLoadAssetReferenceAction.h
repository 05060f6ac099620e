/*
 * Answers from the reference when it holds a live asset and otherwise starts a load through it,
 * after a switch to the engine thread. The load handle is local to each run and not stored in the
 * action, so the action can be invoked repeatedly; runs that find no held asset each call
 * LoadAssetAsync.
 */
#pragma once

// The load of an asset reference's asset, as an action of an action queue. A reference that already holds its
// asset answers it; there is no "already in progress" test. The reference must outlive the action's run.

#include "backend/assets/AddressableExtensions.h"
#include "backend/assets/AssetReferences.h"
#include "framework/app/IAsyncAction.h"
#include "framework/platform/SyncContextUtility.h"
#include "platform/assets/engine/EngineAssets.h"

#include <memory>
#include <string>

namespace Corvella::Assets {

template <typename T>
class AddressableLoadAssetReferenceAction final
    : public IAsyncAction<std::shared_ptr<const T>>,
      public std::enable_shared_from_this<AddressableLoadAssetReferenceAction<T>> {
public:
    AddressableLoadAssetReferenceAction(Engine::AssetReference& assetReference, std::string assetName)
        : assetReference_(&assetReference), assetName_(std::move(assetName)) {}

    std::string AssetNameOrKey() const { return assetName_.empty() ? assetReference_->RuntimeKey() : assetName_; }
    std::string ToString() const override { return "AddressableLoadAssetReferenceAction(" + AssetNameOrKey() + ")"; }

    Task<std::shared_ptr<const T>> InvokeAsync(CancellationToken cancellationToken) override {
        return Run(this->shared_from_this(), std::move(cancellationToken));
    }

private:
    static Task<std::shared_ptr<const T>> Run(std::shared_ptr<AddressableLoadAssetReferenceAction> self,
                                              CancellationToken token);

    // Not owned. With an empty assetName_, ToString also reads the key through this pointer, so
    // the reference must live as long as the action is still being named, not just while it runs.
    Engine::AssetReference* assetReference_;
    std::string assetName_;
};

template <typename T>
Task<std::shared_ptr<const T>>
AddressableLoadAssetReferenceAction<T>::Run(std::shared_ptr<AddressableLoadAssetReferenceAction> self,
                                            CancellationToken token) {
    co_await SyncContextUtility::SwitchToEngineThread();
    // A destroyed template counts as not held and leads to a new load. A live asset of another
    // type makes HeldAsset throw InvalidCastException, which ends the run without loading.
    if (auto held = AssetReferences::HeldAsset<T>(*self->assetReference_)) {
        co_return held;
    }
    auto handle = Engine::EngineAssets::Addressables().LoadAssetAsync<T>(*self->assetReference_);
    Task<std::shared_ptr<const T>> load = AddressableExtensions::ToTask(handle, self->assetName_, token);
    co_return co_await load;
}

} // namespace Corvella::Assets
