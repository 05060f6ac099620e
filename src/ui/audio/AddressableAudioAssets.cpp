/*
 * Turns asset references into loaded audio collections and clips, both through the LoadAsync
 * template. A collection comes from the reference if it is already loaded; otherwise an action
 * loads it, run directly or by the given queue. The asking thread's context travels with the
 * action, so that LoadAsync can post the load back to it from a queue's thread.
 */
#include "ui/audio/AddressableAudioAssets.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Audio {
namespace {

// The load of one collection as an action of a queue.
class LoadCollectionAction final : public IAsyncAction<std::shared_ptr<const AudioItemCollectionSO>> {
public:
    LoadCollectionAction(SynchronizationContext* context, Engine::AddressableAssets& assets, std::string key,
                         std::string name)
        : context_(context), assets_(&assets), key_(std::move(key)), name_(std::move(name)) {}
    LoadCollectionAction(const LoadCollectionAction&) = delete;
    LoadCollectionAction& operator=(const LoadCollectionAction&) = delete;

    Task<std::shared_ptr<const AudioItemCollectionSO>> InvokeAsync(CancellationToken cancellationToken) override {
        // Run is static and takes the key by value, so a load under way doesn't depend on the
        // action staying alive.
        return Run(context_, assets_, key_, std::move(cancellationToken));
    }
    std::string ToString() const override { return "LoadAsset(" + name_ + ")"; }

private:
    static Task<std::shared_ptr<const AudioItemCollectionSO>> Run(SynchronizationContext* context,
                                                                  Engine::AddressableAssets* assets, std::string key,
                                                                  CancellationToken cancellationToken) {
        // The token counts only up to this point: once the load has started, a cancellation
        // doesn't stop it.
        cancellationToken.ThrowIfCancellationRequested();
        auto load = AddressableAudioAssets::LoadAsync<AudioItemCollectionSO>(context, assets, std::move(key));
        co_return co_await load;
    }

    SynchronizationContext* context_;
    Engine::AddressableAssets* assets_;
    std::string key_;
    std::string name_;
};

} // namespace

Task<std::shared_ptr<const AudioItemCollectionSO>>
AddressableAudioAssets::LoadCollectionAsync(Engine::AssetReference reference, std::shared_ptr<IAsyncActionQueue> queue,
                                            std::string name, CancellationToken cancellationToken) {
    // An asset already held skips both the queue and the token. One of another type is an error,
    // not a reason to load again.
    if (const auto& held = reference.LoadedAsset()) {
        auto typed = std::dynamic_pointer_cast<const AudioItemCollectionSO>(held);
        if (!typed) {
            throw InvalidCastException("The asset '" + name + "' is not an audio collection.");
        }
        co_return typed;
    }
    // The context is read here, on the asking thread; inside the action, Current() could be that
    // of the queue's thread.
    auto action = std::make_shared<LoadCollectionAction>(SynchronizationContext::Current(), *assets_,
                                                         reference.RuntimeKey(), std::move(name));
    if (!queue) {
        auto direct = action->InvokeAsync(cancellationToken);
        co_return co_await direct;
    }
    auto queued = queue->InvokeAsync(action, cancellationToken);
    co_return co_await queued;
}

Task<std::shared_ptr<const Engine::AudioClipAsset>>
AddressableAudioAssets::LoadClipAsync(Engine::AssetReference reference) {
    // Clips take no queue, no token and no shortcut for a held asset: each call starts a load.
    return LoadAsync<Engine::AudioClipAsset>(SynchronizationContext::Current(), assets_, reference.RuntimeKey());
}

void AddressableAudioAssets::Release(const std::shared_ptr<const Engine::Asset>& asset) {
    assets_->ReleaseAsset(asset);
}

} // namespace Corvella::Audio
