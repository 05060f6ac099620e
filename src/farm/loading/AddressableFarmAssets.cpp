/*
 * Registers the loaders that turn scene and tasks files into assets, and passes farm loads, size
 * queries and downloads on to the asset system. Template, size and download handles are the
 * system's own and are not recorded here. A tasks load is different: its caller wants the task
 * collection rather than the asset around it, so a record in tasks_ ties the system's handle
 * (inner) to the one given out (outer). Release therefore looks in tasks_ first and sorts the
 * remaining handles by their run-time type.
 */
#include "farm/loading/AddressableFarmAssets.h"

#include "farm/data/FarmDataReader.h"
#include "farm/loading/MappedLoad.h"

#include "platform/assets/Asset.h"
#include "platform/assets/engine/PrefabAsset.h"

#include "framework/core/Exceptions.h"

#include <algorithm>
#include <filesystem>

namespace Corvella::Tillora {

namespace {

// Reads the files of farm content laid out around one file: `file` is the content's `key`, and any other
// content path is read relative to the key's folder.
FarmDataReader::ReadText Beside(const std::filesystem::path& file, const std::string& key) {
    // Paths are compared as text, without looking at the disk. With the key "Venice/tasks.json",
    // the path "Venice/story/a.txt" becomes "story/a.txt" and is read below the folder of the
    // tasks file, while "Rome/a.txt" becomes "../Rome/a.txt" and is refused. The key itself
    // becomes "tasks.json".
    const std::filesystem::path keyFolder = std::filesystem::path(key).parent_path();
    const std::filesystem::path folder = file.parent_path();
    return [folder, keyFolder](const std::string& path) {
        const std::filesystem::path relative = std::filesystem::path(path).lexically_relative(keyFolder);
        if (relative.empty() || *relative.begin() == "..") {
            throw InvalidDataException("The farm file '" + path + "' is not beside its tasks file");
        }
        return Engine::AssetFiles::Read(Engine::AssetFiles::SafeJoin(folder, relative.generic_string(), "path"));
    };
}

} // namespace

void AddressableFarmAssets::RegisterLoaders(Engine::AddressableAssets& assets,
                                            std::shared_ptr<const Engine::UI::UILayoutLoader> layouts,
                                            std::shared_ptr<Logging::ILogger> logger, Prepare prepare) {
    // Checked before either loader is registered, so a throw here leaves the asset system
    // unchanged.
    if (!layouts) {
        throw ArgumentNullException("layouts");
    }
    assets.RegisterLoader(SceneEntryType, [layouts, prepare = std::move(prepare)](const std::filesystem::path& file,
                                                                                  const std::string& key) {
        auto asset = std::make_shared<const Engine::PrefabAsset>(key, layouts->LoadTemplate(file));
        if (prepare && asset->Template()) {
            prepare(*asset->Template(), key);
        }
        return asset;
    });
    assets.RegisterLoader(FarmTasksAsset::EntryType,
                          [logger](const std::filesystem::path& file, const std::string& key) {
                              // Each load gets its own reader, since the reader is bound to the
                              // folder of this one file.
                              FarmDataReader reader(Beside(file, key), logger);
                              return std::make_shared<const FarmTasksAsset>(key, reader.ReadTasks(key));
                          });
}

AddressableFarmAssets::AddressableFarmAssets(std::function<Engine::AddressableAssets&()> assets)
    : assets_(std::move(assets)) {
    if (!assets_) {
        throw ArgumentNullException("assets");
    }
}

TemplateHandle AddressableFarmAssets::LoadTemplateAsync(const Engine::AssetReference& asset) {
    return assets_().LoadAssetAsync<Engine::PrefabAsset>(asset.RuntimeKey());
}

TasksHandle AddressableFarmAssets::LoadTasksAsync(const Engine::AssetReference& asset) {
    // Until Release is called, the record keeps the inner handle, the outer state and the
    // subscription between them together.
    auto held = std::make_shared<HeldTasks>();
    held->outer = std::make_shared<Engine::TypedOperationState<std::shared_ptr<const TaskCollection_SO>>>();
    held->outer->debugName = asset.RuntimeKey();
    held->inner = assets_().LoadAssetAsync<FarmTasksAsset>(asset.RuntimeKey());
    tasks_.push_back(held);
    // The held load's own subscription: dropped with it on release, so the handler never outlives it.
    held->subscription =
        EndFrom(held->inner, std::weak_ptr(held->outer), [](const FarmTasksAsset& loaded) { return loaded.Tasks(); });
    return TasksHandle(held->outer);
}

SizeHandle AddressableFarmAssets::GetDownloadSizeAsync(const Engine::AssetReference& asset) {
    return assets_().GetDownloadSizeAsync(asset.RuntimeKey());
}

DownloadHandle AddressableFarmAssets::DownloadDependenciesAsync(const Engine::AssetReference& asset) {
    return assets_().DownloadDependenciesAsync(asset.RuntimeKey(), false);
}

void AddressableFarmAssets::Release(const std::shared_ptr<Engine::OperationState>& handle) {
    // A tasks handle is marked invalid when it is released, so releasing it a second time stops
    // here.
    if (!handle || !handle->valid) {
        return;
    }
    // Matched by identity, because the outer state was made by this class: the asset system has to
    // be given the inner handle instead.
    const auto found = std::find_if(tasks_.begin(), tasks_.end(),
                                    [&](const std::shared_ptr<HeldTasks>& held) { return held->outer == handle; });
    if (found != tasks_.end()) {
        // Copied before erase, which destroys the list's own pointer and makes the iterator
        // unusable.
        const std::shared_ptr<HeldTasks> held = *found;
        tasks_.erase(found);
        held->subscription = {};
        if (held->inner.IsValid()) {
            assets_().Release(held->inner);
        }
        held->outer->valid = false;
        return;
    }
    // The handles this class answers are the asset system's own: a template load, a size or a download.
    using TemplateState = Engine::TypedOperationState<std::shared_ptr<const Engine::PrefabAsset>>;
    using SizeState = Engine::TypedOperationState<std::int64_t>;
    using DownloadState = Engine::TypedOperationState<std::monostate>;
    // The base pointer does not tell which typed handle the system needs, so the cast that
    // succeeds decides. A state of another type is ignored.
    if (auto typed = std::dynamic_pointer_cast<TemplateState>(handle)) {
        assets_().Release(TemplateHandle(typed));
    } else if (auto size = std::dynamic_pointer_cast<SizeState>(handle)) {
        assets_().Release(SizeHandle(size));
    } else if (auto download = std::dynamic_pointer_cast<DownloadState>(handle)) {
        assets_().Release(DownloadHandle(download));
    }
}

} // namespace Corvella::Tillora
