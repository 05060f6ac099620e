#pragma once

// The holder of one addressable object template and its single live instance (the word-game screen is one).
//
// LoadInstance hands the live instance to its handler; without one it makes one from the template, loading
// the template first when it is not loaded yet. A holder without a reference logs "Asset reference is NULL";
// a load that gives no template logs "Addressable object not found for :" with the asset name and the load's
// error. In both cases the ready handler is not called and the failure handler (when given) is, so that a
// caller waiting for the instance learns that none will come. An error thrown by either handler is logged and
// goes no further. Completions that arrive after a Release are dropped.
//
// Main thread only; load completions come in the frame's asset update.

#include "platform/assets/AddressableAssets.h"
#include "platform/assets/engine/PrefabAsset.h"
#include "platform/engine/GameObject.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::App {

class AssetInfo {
public:
    // Given the parent and the instance once the instance is ready.
    using LoadFinishedHandler = std::function<void(Engine::GameObject* parent, Engine::GameObject* instance)>;
    // Given the logged error text when no instance can be made.
    using LoadFailedHandler = std::function<void(const std::string& error)>;

    static constexpr const char* NullReferenceError = "Asset reference is NULL";
    static constexpr const char* NotFoundError = "Addressable object not found for :";

    // `assets` is the addressable asset system the template is loaded through (it must outlive the holder);
    // no reference stands for a holder set up without one.
    AssetInfo(std::string assetName, std::optional<Engine::AssetReference> assetRef, bool releaseOnClose,
              Engine::AddressableAssets& assets);
    ~AssetInfo();
    AssetInfo(const AssetInfo&) = delete;
    AssetInfo& operator=(const AssetInfo&) = delete;

    const std::string& AssetName() const noexcept { return state_->assetName; }
    // The live instance, or null.
    Engine::GameObject* Instance() const noexcept { return state_->instance.Get(); }

    // Starts loading the template unless a load was started already.
    void Preload();
    void LoadInstance(Engine::GameObject* parent, LoadFinishedHandler handler, LoadFailedHandler failed = {});
    // Without a live instance: null. Otherwise the instance is destroyed and a new one made under the parent.
    Engine::GameObject* Reload(Engine::GameObject* parent);
    // Gives the load back (when releaseOnClose is set) and destroys the live instance.
    void Release();

private:
    struct State {
        std::string assetName;
        std::optional<Engine::AssetReference> assetRef;
        bool releaseOnClose = false;
        Engine::AddressableAssets* assets = nullptr;
        Engine::AsyncOperationHandle<std::shared_ptr<const Engine::PrefabAsset>> handle;
        Engine::ObjectPtr<Engine::GameObject> instance;
        std::vector<EventSubscription> completions;
    };

    static void StartLoad(State& state);
    static Engine::GameObject* Instantiate(State& state, Engine::GameObject* parent);
    static void Fail(const std::string& error, const LoadFailedHandler& failed);
    static void Finish(State& state, Engine::GameObject* parent, const LoadFinishedHandler& handler);

    std::shared_ptr<State> state_;
};

} // namespace Corvella::App
