/*
 * Wraps an engine load handle as a task: InvokeAsync passes shared ownership of the action to the
 * static coroutine Run, which moves to the engine thread, starts the load and awaits its handle.
 * The handle in loadOp_ is state shared between runs, and its validity is how a later run learns
 * that a load was already started.
 */
#pragma once

// One load of an asset by key, as an action of an action queue. Single use: the handle stays valid after the
// load (the asset stays loaded until it is released by its object), so a second run fails.

#include "backend/assets/AddressableExtensions.h"
#include "framework/app/IAsyncAction.h"
#include "framework/core/Exceptions.h"
#include "framework/platform/SyncContextUtility.h"
#include "platform/assets/engine/EngineAssets.h"

#include <memory>
#include <string>

namespace Corvella::Assets {

template <typename T>
class AddressableLoadAssetAction final : public IAsyncAction<std::shared_ptr<const T>>,
                                         public std::enable_shared_from_this<AddressableLoadAssetAction<T>> {
public:
    explicit AddressableLoadAssetAction(std::string key) : key_(std::move(key)) {}

    const std::string& AssetNameOrKey() const noexcept { return assetName_.empty() ? key_ : assetName_; }
    std::string ToString() const override { return "AddressableLoadAssetAction(" + AssetNameOrKey() + ")"; }
    const Engine::AsyncOperationHandle<std::shared_ptr<const T>>& Operation() const noexcept { return loadOp_; }

    Task<std::shared_ptr<const T>> InvokeAsync(CancellationToken cancellationToken) override {
        // The action must be owned by a shared_ptr before this call; otherwise shared_from_this
        // throws std::bad_weak_ptr.
        return Run(this->shared_from_this(), std::move(cancellationToken));
    }

private:
    // Static with self by value, so the coroutine frame owns a share and the queue may drop the
    // action while the load is pending.
    static Task<std::shared_ptr<const T>> Run(std::shared_ptr<AddressableLoadAssetAction> self,
                                              CancellationToken token);

    std::string key_;
    std::string assetName_;
    Engine::AsyncOperationHandle<std::shared_ptr<const T>> loadOp_;
};

template <typename T>
Task<std::shared_ptr<const T>> AddressableLoadAssetAction<T>::Run(std::shared_ptr<AddressableLoadAssetAction> self,
                                                                  CancellationToken token) {
    co_await SyncContextUtility::SwitchToEngineThread();
    // Nothing suspends between this test and the assignment to loadOp_, so two overlapping runs on
    // the engine thread cannot both pass it.
    if (self->loadOp_.IsValid()) {
        throw InvalidOperationException("The download operation is already in progress for " + self->AssetNameOrKey());
    }
    self->loadOp_ = Engine::EngineAssets::Addressables().LoadAssetAsync<T>(self->key_);
    Task<std::shared_ptr<const T>> load = AddressableExtensions::ToTask(self->loadOp_, self->assetName_, token);
    co_return co_await load;
}

} // namespace Corvella::Assets
