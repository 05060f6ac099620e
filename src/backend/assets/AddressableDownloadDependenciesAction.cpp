/*
 * Runs one dependency download on the engine thread, optionally measuring its size first. The
 * operation handle doubles as the in-flight mark: it is set when the download starts and cleared
 * when it ends.
 */
#include "backend/assets/AddressableDownloadDependenciesAction.h"

#include "backend/assets/AddressableExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/platform/SyncContextUtility.h"
#include "platform/assets/engine/EngineAssets.h"

namespace Corvella::Assets {

Task<> AddressableDependenciesDownload::InvokeAsync(CancellationToken cancellationToken) {
    // The shared pointer keeps the action alive while the coroutine is suspended, so the object
    // must already be owned by one.
    return Run(shared_from_this(), std::move(cancellationToken));
}

Task<> AddressableDependenciesDownload::Run(std::shared_ptr<AddressableDependenciesDownload> self,
                                            CancellationToken token) {
    co_await SyncContextUtility::SwitchToEngineThread();
    if (self->downloadOp_.IsValid()) {
        throw InvalidOperationException("The download operation is already in progress for " + self->AssetNameOrKey());
    }
    Engine::AddressableAssets& assets = Engine::EngineAssets::Addressables();
    if (self->checkDownloadSize_) {
        const auto sizeOp = assets.GetDownloadSizeAsync(self->key_);
        std::int64_t size = -1;
        std::exception_ptr failure;
        try {
            Task<std::int64_t> measure = AddressableExtensions::ToTask(sizeOp, self->assetName_, token);
            size = co_await measure;
        } catch (...) {
            // The error is held back so that the handle is released on success, failure and
            // cancellation alike, then rethrown.
            failure = std::current_exception();
        }
        assets.Release(sizeOp);
        if (failure) {
            std::rethrow_exception(failure);
        }
        if (size == 0) {
            co_return;
        }
    }
    self->downloadOp_ = assets.DownloadDependenciesAsync(self->key_, false);
    std::exception_ptr failure;
    try {
        Task<> download = AddressableExtensions::ToTask(self->downloadOp_, self->assetName_, token);
        co_await download;
    } catch (...) {
        failure = std::current_exception();
    }
    assets.Release(self->downloadOp_);
    // Cleared before the rethrow, so the action can run again after a failed or cancelled
    // download.
    self->downloadOp_ = {};
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace Corvella::Assets
