#pragma once

// What farm loading asks of the asset system: object templates (the farm scene and its locations), the farm's
// task collection, download sizes and dependency downloads, and the release of what it loaded. Every request
// answers a handle at once; the operation ends on a later frame.

#include "tasks/model/TaskCollection_SO.h"

#include "platform/assets/AddressableAssets.h"
#include "platform/assets/AsyncOperationHandle.h"
#include "platform/assets/engine/PrefabAsset.h"

#include "framework/core/Event.h"

#include <cstdint>
#include <memory>

namespace Corvella::Tillora {

using TemplateHandle = Engine::AsyncOperationHandle<std::shared_ptr<const Engine::PrefabAsset>>;
using TasksHandle = Engine::AsyncOperationHandle<std::shared_ptr<const TaskCollection_SO>>;
using DownloadHandle = Engine::AsyncOperationHandle<>;
using SizeHandle = Engine::AsyncOperationHandle<std::int64_t>;

class IFarmAssets {
public:
    virtual ~IFarmAssets() = default;
    virtual TemplateHandle LoadTemplateAsync(const Engine::AssetReference& asset) = 0;
    virtual TasksHandle LoadTasksAsync(const Engine::AssetReference& asset) = 0;
    virtual SizeHandle GetDownloadSizeAsync(const Engine::AssetReference& asset) = 0;
    // Not released automatically: the caller releases it.
    virtual DownloadHandle DownloadDependenciesAsync(const Engine::AssetReference& asset) = 0;
    // Gives back what a handle holds; nothing for an invalid or already released handle.
    virtual void Release(const std::shared_ptr<Engine::OperationState>& handle) = 0;
};

// Releases a handle once it has completed (at once when it already has), while the answered subscription is
// kept. A handle that is invalid by then is left alone.
[[nodiscard]] EventSubscription ReleaseWhenDone(const std::shared_ptr<IFarmAssets>& assets,
                                                const std::shared_ptr<Engine::OperationState>& handle);

} // namespace Corvella::Tillora
