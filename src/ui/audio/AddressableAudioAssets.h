#pragma once

// The audio controller's loads over an addressable asset system (the engine's by default). The addressable
// system belongs to the main thread: the controller asks from there, and a load that a queue starts on
// another thread is handed back to the thread that asked.

#include "framework/core/SynchronizationContext.h"
#include "framework/core/TaskCompletionSource.h"
#include "ui/audio/IAudioAssets.h"

namespace Corvella::Audio {

class AddressableAudioAssets final : public IAudioAssets {
public:
    // `assets` must outlive this object and every load it started.
    explicit AddressableAudioAssets(Engine::AddressableAssets& assets) : assets_(&assets) {}

    Task<std::shared_ptr<const AudioItemCollectionSO>>
    LoadCollectionAsync(Engine::AssetReference reference, std::shared_ptr<IAsyncActionQueue> queue, std::string name,
                        CancellationToken cancellationToken) override;
    Task<std::shared_ptr<const Engine::AudioClipAsset>> LoadClipAsync(Engine::AssetReference reference) override;
    void Release(const std::shared_ptr<const Engine::Asset>& asset) override;

    // Loads the asset of `key`, starting the load on `context` (at once when that is the calling thread's
    // context, or when there is none), and ends with the load: its result, or its error.
    template <typename T>
    static Task<std::shared_ptr<const T>> LoadAsync(SynchronizationContext* context, Engine::AddressableAssets* assets,
                                                    std::string key);

private:
    Engine::AddressableAssets* assets_;
};

template <typename T>
Task<std::shared_ptr<const T>> AddressableAudioAssets::LoadAsync(SynchronizationContext* context,
                                                                 Engine::AddressableAssets* assets, std::string key) {
    struct Pending {
        TaskCompletionSource<std::shared_ptr<const T>> done;
        // Removes the handler when the waiting coroutine goes; the handler itself holds this only weakly, so
        // that dropping the handler never ends this inside the operation's event.
        EventSubscription subscription;
    };
    auto pending = std::make_shared<Pending>();
    auto start = [pending, assets, key] {
        try {
            auto handle = assets->LoadAssetAsync<T>(key);
            std::weak_ptr<Pending> weak = pending;
            pending->subscription = handle.Completed([weak](const auto& finished) {
                const std::shared_ptr<Pending> waiting = weak.lock();
                if (!waiting) {
                    return;
                }
                if (finished.Status() == Engine::AsyncOperationStatus::Succeeded) {
                    waiting->done.TrySetResult(finished.Result());
                    return;
                }
                std::exception_ptr error = finished.OperationException();
                waiting->done.TrySetException(
                    error ? error
                          : std::make_exception_ptr(InvalidOperationException("The asset '" + finished.DebugName() +
                                                                              "' could not be loaded.")));
            });
        } catch (...) {
            pending->done.TrySetException(std::current_exception());
        }
    };
    if (context == nullptr || SynchronizationContext::Current() == context) {
        start();
    } else {
        context->Post(start);
    }
    auto task = pending->done.Task();
    co_return co_await task;
}

} // namespace Corvella::Audio
