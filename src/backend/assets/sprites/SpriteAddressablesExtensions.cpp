/*
 * Starts an addressable sprite load and turns it into a disposable reference, or gives the load
 * back when the wait is cancelled. LoadAsync starts the load and AwaitLoad waits for it. On
 * success the handle moves into the reference, which then owns the release; on cancellation it
 * goes to ReleaseWhenLoaded, which keeps its own copy until the load ends.
 */
#include "backend/assets/sprites/SpriteAddressablesExtensions.h"

#include "backend/assets/AddressableExtensions.h"

#include "framework/core/Exceptions.h"
#include "framework/core/TaskExtensions.h"
#include "framework/core/TaskUtilities.h"
#include "platform/assets/engine/EngineAssets.h"

namespace Corvella::Assets {

namespace {

using Handle = AddressablesSpriteRef::Handle;
using Load = Task<std::shared_ptr<const SpriteAsset>>;

// Without an installed engine the release is skipped, because there is no addressable system to
// reach.
void Release(const Handle& handle) {
    if (Engine::EngineAssets::IsInstalled()) {
        Engine::EngineAssets::Addressables().Release(handle);
    }
}

// Waits for a load nobody waits for any more and gives it back.
Task<> ReleaseWhenLoaded(Handle handle, Load load) {
    try {
        co_await load;
    } catch (...) {
        co_return; // a failed load holds nothing
    }
    Release(handle);
}

Task<std::shared_ptr<ISpriteReference>> AwaitLoad(Handle handle, std::string name,
                                                  std::shared_ptr<Logging::ILogger> logger,
                                                  CancellationToken cancellationToken) {
    // The load itself is awaited without the token, so that a cancelled wait can still give it back.
    const Load load = AddressableExtensions::ToTask(handle, name, CancellationToken());
    bool cancelled = false;
    try {
        // Only this wait ends with the token; load stays available for the clean-up below.
        Load wait = TaskExtensions::WithCancellation(load, cancellationToken);
        co_await wait;
    } catch (const OperationCanceledException&) {
        // A load that itself ends as cancelled also lands here; ReleaseWhenLoaded then meets the
        // same failure and releases nothing.
        cancelled = true;
    }
    if (cancelled) {
        Forget(ReleaseWhenLoaded(handle, load));
        throw OperationCanceledException(cancellationToken);
    }
    co_return std::make_shared<AddressablesSpriteRef>(std::move(handle), ImageId(std::move(name), std::nullopt),
                                                      std::move(logger));
}

} // namespace

Task<std::shared_ptr<ISpriteReference>>
SpriteAddressablesExtensions::LoadAsync(Engine::AssetReference& assetReference, std::string name,
                                        std::shared_ptr<Logging::ILogger> logger, CancellationToken cancellationToken) {
    Handle handle = Engine::EngineAssets::Addressables().LoadAssetAsync<SpriteAsset>(assetReference);
    return AwaitLoad(std::move(handle), std::move(name), std::move(logger), std::move(cancellationToken));
}

} // namespace Corvella::Assets
