#pragma once

// The view loader: loads each view type's object template once through the asset provider, counts its users,
// keeps pooled instances per parent and hands out one instance per request (see IViewAssetLoader). Requests for
// a type whose template is loading wait for that load. Main thread only.
//
// Every request registers two steps in its registry: first the drop of its reference, then the return of its
// instance. A registry runs its steps last registered first, so the instance is back in its pool before the
// reference goes, and the pools are empty when the last reference clears them.

#include "backend/assets/IAssetProvider.h"
#include "backend/assets/IViewAssetLoader.h"
#include "framework/core/CancellationToken.h"
#include "framework/logging/ILogger.h"
#include "framework/logging/ILoggerFactory.h"
#include "framework/platform/ContinuousObjectPool.h"
#include "platform/assets/engine/PrefabAsset.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace Corvella::Assets {

class ViewAssetLoader final : public IViewAssetLoader, public std::enable_shared_from_this<ViewAssetLoader> {
public:
    // The record of one view type.
    struct PrefabRef {
        struct ParentPool {
            Engine::ObjectPtr<Engine::Transform> parent;
            std::unique_ptr<ContinuousObjectPool> pool;
        };

        std::shared_ptr<const Engine::PrefabAsset> Prefab;
        const ViewType* Type = nullptr;
        std::string AssetKey;
        // Requests holding the record, plus one for each load in flight.
        std::int32_t References = 0;
        std::optional<Task<>> PrefabTask;
        std::unique_ptr<CancellationTokenSource> Cts;
        // By the parent's instance id.
        std::map<std::int64_t, ParentPool> Pools;
        std::unique_ptr<ContinuousObjectPool> NullPool;

        bool IsLoaded() const noexcept { return Prefab && Prefab->IsAlive(); }
        // "Type: <name>, References: <n>" and ", State: Loaded" with "(null): taken/capacity" and
        // "(<parent>): taken/capacity" per pool, or ", State: Loading", or ", State: NotLoaded".
        std::string ToString() const;
    };

    // ArgumentNullException "assetProvider" / "loggerFactory".
    static std::shared_ptr<ViewAssetLoader> Create(std::shared_ptr<IAssetProvider> assetProvider,
                                                   std::shared_ptr<Logging::ILoggerFactory> loggerFactory);

    using IViewAssetLoader::GetView;
    Task<Engine::Component*> GetView(const ViewType& viewType, std::shared_ptr<IDisposableRegistry> resources,
                                     Engine::Transform* parent, CancellationToken cancellationToken) override;

    // Diagnostics: the record of a type, or null.
    const PrefabRef* Find(const ViewType& viewType) const;
    std::size_t RecordCount() const noexcept { return prefabs_.size(); }

    // The key of the type's ViewAssetKeyAttribute; InvalidOperationException "Unable to get view key for <type>".
    static std::string GetAssetKey(const ViewType& viewType);

private:
    ViewAssetLoader(std::shared_ptr<IAssetProvider> assetProvider, std::shared_ptr<Logging::ILogger> logger);

    static Task<Engine::Component*> GetViewCore(std::shared_ptr<ViewAssetLoader> self, const ViewType* viewType,
                                                std::shared_ptr<IDisposableRegistry> resources,
                                                Engine::ObjectPtr<Engine::Transform> parent, CancellationToken token);
    // Takes a reference and makes sure the template is loaded.
    static Task<std::shared_ptr<PrefabRef>> LoadPrefab(std::shared_ptr<ViewAssetLoader> self, const ViewType* viewType,
                                                       std::shared_ptr<IDisposableRegistry> resources,
                                                       CancellationToken token);
    // The load itself.
    static Task<> LoadPrefab(std::shared_ptr<ViewAssetLoader> self, const ViewType* viewType,
                             std::shared_ptr<PrefabRef> record, CancellationToken token);
    void DecreaseRef(const std::shared_ptr<PrefabRef>& record);

    std::shared_ptr<IAssetProvider> assetProvider_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::unordered_map<std::type_index, std::shared_ptr<PrefabRef>> prefabs_;
};

} // namespace Corvella::Assets
