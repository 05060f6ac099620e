#pragma once

// Farm loading's asset system in the game: the addressable assets. Two entry types carry farm content:
//   "farm_scene"  a farm or location scene template (a layout file), built by the layout loader given to
//                 RegisterLoaders and answered as an Engine::PrefabAsset;
//   "farm_tasks"  a farm's tasks file, read by FarmDataReader (the reader of every farm content) with its
//                 story scripts beside it, answered as a FarmTasksAsset.
// The built-in catalogue (resources/farms/farms.catalog.json) lists every built-in farm's scene, tasks and
// locations; the entries of a downloadable farm sit in a bundle named after the farm. Main thread only.

#include "farm/loading/IFarmAssets.h"

#include "platform/assets/AddressableAssets.h"
#include "platform/ui/UILayoutLoader.h"

#include "framework/logging/ILogger.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

// A farm's task collection as an addressable asset.
class FarmTasksAsset final : public Engine::Asset {
public:
    static constexpr const char* EntryType = "farm_tasks";

    FarmTasksAsset(std::string name, std::shared_ptr<const TaskCollection_SO> tasks)
        : Engine::Asset(std::move(name)), tasks_(std::move(tasks)) {}
    const std::shared_ptr<const TaskCollection_SO>& Tasks() const noexcept { return tasks_; }

private:
    std::shared_ptr<const TaskCollection_SO> tasks_;
};

class AddressableFarmAssets final : public IFarmAssets {
public:
    static constexpr const char* SceneEntryType = "farm_scene";
    // The built-in farms' catalogue, in the built-in farm folder.
    static constexpr const char* BuiltInCatalogFile = "farms.catalog.json";

    // Registers both entry types. Templates are built by `layouts` (kept; it must hold every component type
    // the templates use); a file that is not a template or a tasks file fails its load with the reader's
    // error. The tasks file's key is its path in the farm content (as the farm file names it, "Venice/tasks.json"):
    // the scripts it names are read from beside it. `prepare` (when given) sees every template once it is
    // built, before any instance is made of it (the game adds its stand-ins there).
    using Prepare = std::function<void(Engine::GameObject& sceneTemplate, const std::string& key)>;
    static void RegisterLoaders(Engine::AddressableAssets& assets,
                                std::shared_ptr<const Engine::UI::UILayoutLoader> layouts,
                                std::shared_ptr<Logging::ILogger> logger, Prepare prepare = nullptr);

    // The asset system is asked for at each call (the engine's, while it is installed); ArgumentNullException
    // for an empty function.
    explicit AddressableFarmAssets(std::function<Engine::AddressableAssets&()> assets);

    TemplateHandle LoadTemplateAsync(const Engine::AssetReference& asset) override;
    TasksHandle LoadTasksAsync(const Engine::AssetReference& asset) override;
    SizeHandle GetDownloadSizeAsync(const Engine::AssetReference& asset) override;
    DownloadHandle DownloadDependenciesAsync(const Engine::AssetReference& asset) override;
    void Release(const std::shared_ptr<Engine::OperationState>& handle) override;

    // Task loads not yet released.
    std::size_t HeldTaskLoadCount() const noexcept { return tasks_.size(); }

private:
    struct HeldTasks {
        std::shared_ptr<Engine::TypedOperationState<std::shared_ptr<const TaskCollection_SO>>> outer;
        Engine::AsyncOperationHandle<std::shared_ptr<const FarmTasksAsset>> inner;
        EventSubscription subscription;
    };

    std::function<Engine::AddressableAssets&()> assets_;
    std::vector<std::shared_ptr<HeldTasks>> tasks_;
};

} // namespace Corvella::Tillora
