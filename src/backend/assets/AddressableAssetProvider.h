#pragma once

// The asset provider over the engine's addressable system. Loads go through the get queue and dependency
// downloads through the download queue when those are given; without a queue they start at once.

#include "backend/assets/IAssetProvider.h"
#include "framework/app/IAsyncActionQueue.h"

#include <memory>

namespace Corvella::Assets {

class AddressableAssetProvider final : public IAssetProvider {
public:
    AddressableAssetProvider(std::shared_ptr<IAsyncActionQueue> downloadQueue,
                             std::shared_ptr<IAsyncActionQueue> getQueue);

    using IAssetProvider::GetAsync;
    Task<std::shared_ptr<const Engine::Asset>> GetAssetAsync(std::string key, AssetTypeTest isRequestedType,
                                                             CancellationToken cancellation) override;
    Task<> DownloadAsync(std::string key, CancellationToken cancellation) override;
    void Release(const std::shared_ptr<const Engine::Asset>& asset) override;

private:
    static Task<std::shared_ptr<const Engine::Asset>> Checked(Task<std::shared_ptr<const Engine::Asset>> load,
                                                              std::string key, AssetTypeTest isRequestedType);

    std::shared_ptr<IAsyncActionQueue> downloadQueue_;
    std::shared_ptr<IAsyncActionQueue> getQueue_;
};

} // namespace Corvella::Assets
