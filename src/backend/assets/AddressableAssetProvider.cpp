/*
 * Loads assets and downloads their dependencies by key, either as actions on a queue or directly
 * on the engine's addressable system. Both load paths end in the same type check, so a caller gets
 * an asset of the requested type or an error. A loaded asset stays loaded until it is handed to
 * Release.
 */
#include "backend/assets/AddressableAssetProvider.h"

#include "backend/assets/AddressableDownloadDependenciesAction.h"
#include "backend/assets/AddressableExtensions.h"
#include "backend/assets/AddressableLoadAssetAction.h"
#include "backend/data/InvalidCastException.h"
#include "platform/assets/engine/EngineAssets.h"

namespace Corvella::Assets {

AddressableAssetProvider::AddressableAssetProvider(std::shared_ptr<IAsyncActionQueue> downloadQueue,
                                                   std::shared_ptr<IAsyncActionQueue> getQueue)
    : downloadQueue_(std::move(downloadQueue)), getQueue_(std::move(getQueue)) {}

Task<std::shared_ptr<const Engine::Asset>> AddressableAssetProvider::GetAssetAsync(std::string key,
                                                                                   AssetTypeTest isRequestedType,
                                                                                   CancellationToken cancellation) {
    if (getQueue_) {
        // The key is copied, not moved, because Checked still needs it for its error text.
        auto action = std::make_shared<AddressableLoadAssetAction<Engine::Asset>>(key);
        Task<std::shared_ptr<const Engine::Asset>> load =
            getQueue_->InvokeAsync(std::move(action), std::move(cancellation));
        return Checked(std::move(load), std::move(key), isRequestedType);
    }
    const auto handle = Engine::EngineAssets::Addressables().LoadAssetAsync<Engine::Asset>(key);
    Task<std::shared_ptr<const Engine::Asset>> load =
        AddressableExtensions::ToTask(handle, key, std::move(cancellation));
    return Checked(std::move(load), std::move(key), isRequestedType);
}

// A static coroutine with its parameters by value: it uses nothing of the provider, which may be
// gone before the load ends.
Task<std::shared_ptr<const Engine::Asset>>
AddressableAssetProvider::Checked(Task<std::shared_ptr<const Engine::Asset>> load, std::string key,
                                  AssetTypeTest isRequestedType) {
    std::shared_ptr<const Engine::Asset> asset = co_await load;
    // A null asset skips the test and is returned as null; without a test, whatever was loaded is
    // accepted.
    if (asset && isRequestedType && !isRequestedType(*asset)) {
        // Not what was asked for: it is not kept loaded.
        Engine::EngineAssets::Addressables().ReleaseAsset(asset);
        throw Data::InvalidCastException("The asset '" + key + "' is not of the requested type.");
    }
    co_return asset;
}

Task<> AddressableAssetProvider::DownloadAsync(std::string key, CancellationToken cancellation) {
    if (downloadQueue_) {
        auto action = std::make_shared<AddressableDownloadDependenciesAction>(std::move(key));
        return downloadQueue_->InvokeAsync(std::move(action), std::move(cancellation));
    }
    // Nothing here releases the handle afterwards, and the flag is true; the queued action passes
    // false and releases its handle itself.
    const auto handle = Engine::EngineAssets::Addressables().DownloadDependenciesAsync(key, true);
    return AddressableExtensions::ToTask(handle, std::move(key), std::move(cancellation));
}

// Null is ignored, so the result of a load that gave no asset can be passed in.
void AddressableAssetProvider::Release(const std::shared_ptr<const Engine::Asset>& asset) {
    if (asset) {
        Engine::EngineAssets::Addressables().ReleaseAsset(asset);
    }
}

} // namespace Corvella::Assets
