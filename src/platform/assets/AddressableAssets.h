#pragma once

// The addressable asset system, headless. A catalogue maps keys (and labels) to files:
//   {"bundles": {"<bundle>": {"size": <bytes>}},
//    "entries": [{"key": "...", "path": "...", "type": "text|json|image|bytes|<custom>",
//                 "bundle": "<bundle, optional>", "labels": ["..."]}]}
// Entries without a bundle are built in and read from the resources folder. Entries of a bundle are read from
// "<download folder>/<bundle>/<path>" once the bundle is downloaded (copied from "<remote folder>/<bundle>"
// at `bytesPerFrame`); loading such an entry downloads its bundle first.
//
// Every request returns a handle at once and ends in a later Update() (one call per frame). A key the
// catalogue does not know fails at once with KeyNotFoundException. Loads are reference-counted per key: the
// asset stays loaded, and every load of it answers the same object, until each successful load is released
// (by handle or by asset). Main thread only.

#include "platform/assets/Asset.h"
#include "platform/assets/AsyncOperationHandle.h"

#include "framework/core/Exceptions.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Corvella::Engine {

struct AddressablesOptions {
    std::filesystem::path resourcesRoot;
    std::filesystem::path downloadRoot;
    std::filesystem::path remoteRoot;
    std::int64_t bytesPerFrame = 1 << 20;
};

// A key kept by a scene or an asset, with the asset it has loaded.
class AssetReference {
public:
    AssetReference() = default;
    explicit AssetReference(std::string runtimeKey) : key_(std::move(runtimeKey)) {}
    const std::string& RuntimeKey() const noexcept { return key_; }
    // A key that can be asked for: not empty, no control characters (whether the catalogue has it is
    // answered by the load).
    bool RuntimeKeyIsValid() const;
    // The asset this reference holds loaded, or null.
    const std::shared_ptr<const Asset>& LoadedAsset() const noexcept { return asset_; }
    void SetLoadedAsset(std::shared_ptr<const Asset> asset) { asset_ = std::move(asset); }

private:
    std::string key_;
    std::shared_ptr<const Asset> asset_;
};

class AddressableAssets {
public:
    using Loader =
        std::function<std::shared_ptr<const Asset>(const std::filesystem::path& file, const std::string& key)>;

    explicit AddressableAssets(AddressablesOptions options);

    // Adds the entries of a catalogue (JSON text); a bad catalogue fails with InvalidDataException and adds
    // nothing.
    void AddCatalog(const std::string& json);
    // Reads a catalogue file.
    void LoadCatalog(const std::filesystem::path& file);
    // A loader for a custom entry type.
    void RegisterLoader(const std::string& type, Loader loader);

    bool HasKey(const std::string& key) const;

    template <typename T>
    requires std::is_base_of_v<Asset, T> AsyncOperationHandle<std::shared_ptr<const T>>
    LoadAssetAsync(const std::string& key) {
        return LoadTyped<T>(key, nullptr);
    }
    // Loads the asset of a reference and keeps it in the reference (which must outlive the load); a reference
    // that already holds its asset answers a completed handle that adds no reference count.
    template <typename T>
    requires std::is_base_of_v<Asset, T> AsyncOperationHandle<std::shared_ptr<const T>>
    LoadAssetAsync(AssetReference& reference) {
        if (auto held = std::dynamic_pointer_cast<const T>(reference.LoadedAsset())) {
            auto state = std::make_shared<TypedOperationState<std::shared_ptr<const T>>>();
            state->debugName = reference.RuntimeKey();
            state->result = held;
            state->Finish(AsyncOperationStatus::Succeeded);
            return AsyncOperationHandle<std::shared_ptr<const T>>(state);
        }
        return LoadTyped<T>(reference.RuntimeKey(), &reference);
    }

    // Bytes still to download for the bundles of the key (or label); 0 when everything is here.
    AsyncOperationHandle<std::int64_t> GetDownloadSizeAsync(const std::string& key);
    // Downloads the bundles of the key (or label). With `autoRelease` the handle is released when it ends; one
    // that fails at once (a key or label of no entry) stays valid, so that its failure can be read.
    AsyncOperationHandle<> DownloadDependenciesAsync(const std::string& key, bool autoRelease = false);

    // Releases a handle: a successful load gives back its reference. Answers false (and does nothing) for an
    // invalid or already released handle.
    template <typename T> bool Release(const AsyncOperationHandle<T>& handle) { return ReleaseState(handle.State()); }
    // Releases one load of the asset. False when the asset is not loaded through this system (or null).
    bool ReleaseAsset(const std::shared_ptr<const Asset>& asset);

    bool IsLoaded(const std::string& key) const;
    std::int32_t ReferenceCount(const std::string& key) const;
    std::int32_t LoadedAssetCount() const noexcept { return static_cast<std::int32_t>(loaded_.size()); }
    bool IsBundleDownloaded(const std::string& bundle) const;

    // Advances the running operations by one frame and ends those that are ready.
    void Update();
    std::size_t PendingOperationCount() const noexcept { return jobs_.size(); }

private:
    struct Entry {
        std::string key;
        std::string path;
        std::string type;
        std::string bundle;
        std::vector<std::string> labels;
    };
    struct Loaded {
        std::shared_ptr<const Asset> asset;
        std::int32_t references = 0;
        std::vector<std::weak_ptr<OperationState>> holders; // loads not yet released
    };
    enum class JobKind { Load, Download, Size };
    struct Job {
        JobKind kind;
        std::shared_ptr<OperationState> state;
        std::string key;
        std::function<bool(const std::shared_ptr<const Asset>&)> accept;
        std::vector<std::string> bundles; // still to download, first one in progress
        std::int64_t bundleBytesDone = 0;
        std::int64_t totalBytes = 0;
        std::int64_t doneBytes = 0;
        bool autoRelease = false;
        bool firstFrame = true;
    };

    template <typename T>
    AsyncOperationHandle<std::shared_ptr<const T>> LoadTyped(const std::string& key, AssetReference* reference) {
        auto state = std::make_shared<TypedOperationState<std::shared_ptr<const T>>>();
        auto* raw = state.get();
        Start(state, key, [raw, reference](const std::shared_ptr<const Asset>& asset) {
            auto typed = std::dynamic_pointer_cast<const T>(asset);
            if (!typed) {
                return false;
            }
            if (reference != nullptr) {
                reference->SetLoadedAsset(typed);
            }
            raw->result = std::move(typed);
            return true;
        });
        return AsyncOperationHandle<std::shared_ptr<const T>>(state);
    }
    void Start(std::shared_ptr<OperationState> state, const std::string& key,
               std::function<bool(const std::shared_ptr<const Asset>&)> accept);
    std::vector<const Entry*> Resolve(const std::string& key) const;
    std::vector<std::string> MissingBundles(const std::vector<const Entry*>& entries) const;
    std::int64_t BundleSize(const std::string& bundle) const;
    // True when the job has ended.
    bool Step(Job& job);
    void CopyBundle(const std::string& bundle) const;
    void FinishLoad(Job& job);
    bool ReleaseState(const std::shared_ptr<OperationState>& state);
    static std::exception_ptr InvalidKey(const std::string& key);

    AddressablesOptions options_;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<std::string, std::int64_t> bundles_;
    std::unordered_map<std::string, Loader> loaders_;
    std::unordered_map<std::string, Loaded> loaded_;
    std::vector<Job> jobs_;
};

} // namespace Corvella::Engine
