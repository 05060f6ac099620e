#pragma once

// Assets by key: load one, download the dependencies of a key, give a loaded asset back. A loaded asset stays
// loaded until it is released.
//
//   auto prefab = co_await provider->GetAsync<Engine::PrefabAsset>("Popups/Store", token);
//   ...
//   provider->Release(prefab);

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "platform/assets/Asset.h"

#include <memory>
#include <string>
#include <type_traits>

namespace Corvella::Assets {

class IAssetProvider {
public:
    // Whether a loaded asset is of the requested type.
    using AssetTypeTest = bool (*)(const Engine::Asset& asset);

    virtual ~IAssetProvider() = default;

    // The asset of type T under the key; an asset of another type fails with InvalidCastException and is given
    // back.
    template <typename T>
    requires std::is_base_of_v<Engine::Asset, T> Task<std::shared_ptr<const T>>
    GetAsync(std::string key, CancellationToken cancellation) {
        Task<std::shared_ptr<const Engine::Asset>> load =
            GetAssetAsync(std::move(key), &IsOfType<T>, std::move(cancellation));
        return Cast<T>(std::move(load));
    }
    virtual Task<std::shared_ptr<const Engine::Asset>> GetAssetAsync(std::string key, AssetTypeTest isRequestedType,
                                                                     CancellationToken cancellation) = 0;
    virtual Task<> DownloadAsync(std::string key, CancellationToken cancellation) = 0;
    // Gives a loaded asset back; none is ignored.
    virtual void Release(const std::shared_ptr<const Engine::Asset>& asset) = 0;

private:
    template <typename T> static bool IsOfType(const Engine::Asset& asset) {
        return dynamic_cast<const T*>(&asset) != nullptr;
    }
    template <typename T> static Task<std::shared_ptr<const T>> Cast(Task<std::shared_ptr<const Engine::Asset>> load) {
        const std::shared_ptr<const Engine::Asset> asset = co_await load;
        co_return std::dynamic_pointer_cast<const T>(asset);
    }
};

} // namespace Corvella::Assets
