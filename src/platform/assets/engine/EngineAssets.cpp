/*
 * Keeps one process-wide Installation that owns the resource store, the addressable system and the
 * frame subscription that drives its updates. Install replaces the whole set, and the accessors
 * throw while none is installed. References handed out end with the next Install or Uninstall.
 */
#include "platform/assets/engine/EngineAssets.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Engine {
namespace {

struct Installation {
    std::unique_ptr<ResourceStore> resources;
    std::unique_ptr<AddressableAssets> addressables;
    EventSubscription frame;
};

std::unique_ptr<Installation>& Current() {
    static std::unique_ptr<Installation> current;
    return current;
}

Installation& Require() {
    if (!Current()) {
        throw InvalidOperationException("The asset system is not installed.");
    }
    return *Current();
}

} // namespace

AddressableAssets& EngineAssets::Install(EngineRuntime& runtime, std::filesystem::path remoteRoot,
                                         std::int64_t bytesPerFrame) {
    // The old set goes before the new one is built, so a constructor that throws leaves nothing
    // installed.
    Uninstall();
    const auto& options = runtime.Options();
    auto installation = std::make_unique<Installation>();
    installation->resources = std::make_unique<ResourceStore>(options.streamingAssetsPath);
    installation->addressables = std::make_unique<AddressableAssets>(
        AddressablesOptions{options.streamingAssetsPath, options.temporaryCachePath / "Addressables",
                            std::move(remoteRoot), bytesPerFrame});
    // The frame callback holds this plain pointer, which stays good when the unique_ptr moves
    // because the object itself does not.
    AddressableAssets* addressables = installation->addressables.get();
    installation->frame = runtime.AddFrameSystem(FramePhase::EarlyUpdate, [addressables] { addressables->Update(); });
    Current() = std::move(installation);
    return *addressables;
}

void EngineAssets::Uninstall() {
    if (auto& current = Current()) {
        // The subscription ends first, because its callback would otherwise reach a destroyed
        // AddressableAssets.
        current->frame.Dispose();
        current.reset();
    }
}

bool EngineAssets::IsInstalled() noexcept {
    return Current() != nullptr;
}

AddressableAssets& EngineAssets::Addressables() {
    return *Require().addressables;
}

ResourceStore& EngineAssets::Resources() {
    return *Require().resources;
}

} // namespace Corvella::Engine
