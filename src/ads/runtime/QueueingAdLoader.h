#pragma once

// The loader of a unit whose loads go through the platform's request queue: it queues a request, waits for its
// result, keeps the loaded ad, and retries failed loads with growing delays (2, 4, 8 ... 64 s for a default unit;
// attempt x segment x 12 s for a segmented one) until its limit of attempts. An InternalError or SetupError
// stops it for the run, as does any unexpected failure. The adapter derives the format's loader and implements
// LoadAsync (the SDK's load).
//
// States: Initial -Initialize-> Scheduled -queued-> Queued -run-> Loading -> Loaded (-Pop-> Idle -Load->
// Scheduled), RetryCooldown (-> Scheduled), RetryLimitReached or Stopped (final).
//
// Threads: the queue runs the loads on its workers, and the loop goes on there (the state and the held ad are
// changed atomically). Its notifications (loaded, failed, expired: log, metrics and plugins) are handed to the
// main thread through the runtime, and so is the keeping of a loaded ad, so that the plugins and the unit see
// the ads framework's events on one thread, in order.

#include "ads/core/AdLoader.h"
#include "ads/runtime/AdRequest.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace Corvella::Ads {

class AdRequestQueue;

class QueueingAdLoader : public AdLoader, public std::enable_shared_from_this<QueueingAdLoader> {
public:
    static constexpr std::int32_t UnlimitedAttempts = 2147483647;
    static constexpr const char* RetryLimitReachedReason = "RetryLimitReached";

    // ArgumentNullException "queue"; ArgumentOutOfRangeException "maxAttempts" below 1.
    QueueingAdLoader(const std::shared_ptr<IAdUnitInfo>& adUnit, const std::shared_ptr<IAdUnitContext>& context,
                     std::shared_ptr<AdRequestQueue> queue, std::int32_t maxAttempts);
    ~QueueingAdLoader() override;

    void Dispose() override { Disposable::Dispose(); }

    std::int32_t MaxAttempts() const noexcept { return maxAttempts_; }

    // Initial -> Scheduled (the invalid-state error otherwise), then the first load starts.
    void Initialize() override;
    // From Idle a new load starts; in any other state nothing happens. ObjectDisposedException once disposed.
    void Load() override;
    bool IsLoaded() const override;
    std::shared_ptr<AdInfo> Peek() const override;
    double PeekUnusedValue() const override;
    // The held ad, taken away; InvalidOperationException "Ad is not loaded." without one. Loaded -> Idle.
    std::shared_ptr<AdLoadResult> Pop() override;
    // Removes a held ad that reports itself expired (the expiry is logged and told), and loads again; whether one
    // was removed. The adapter calls it once a second.
    bool CheckExpired();

    // Run by the queue: Queued -> Loading, the load counted, then LoadAsync.
    Task<AdRequestResult> LoadInternal(std::shared_ptr<AdLoadRequest> request, CancellationToken cancellationToken);

    // 2^min(6, attempt) seconds for a default unit; attempt x segment x 12 s for a segmented one.
    static std::chrono::milliseconds GetRetryDelay(std::int32_t retryAttempt, std::int32_t segment);

protected:
    // The SDK's load of one request.
    virtual Task<AdRequestResult> LoadAsync(std::shared_ptr<AdLoadRequest> request,
                                            CancellationToken cancellationToken) = 0;
    virtual std::shared_ptr<AdLoadRequest> CreateLoadRequest(std::int32_t retryAttempt, std::string loadFunnel);

    void Dispose(bool disposing) override;

private:
    static Task<> LoadAdAsync(std::shared_ptr<QueueingAdLoader> self);
    static Task<> LoadAndRetryAsync(std::shared_ptr<QueueingAdLoader> self, CancellationToken cancellationToken);
    // Runs the notification on the main thread while the loader and its unit live.
    void OnMainThread(std::function<void(QueueingAdLoader&)> notification);
    // Keeps a loaded ad (main thread): told to the plugins, kept, Loading -> Loaded.
    void KeepLoaded(const std::shared_ptr<AdLoadRequest>& request, const std::shared_ptr<AdLoadResult>& loaded);
    std::shared_ptr<AdLoadResult> Exchange(std::shared_ptr<AdLoadResult> ad);

    std::shared_ptr<AdRequestQueue> queue_;
    std::int32_t maxAttempts_;
    CancellationTokenSource disposeSource_;
    CancellationToken disposeToken_;
    mutable std::mutex adMutex_;
    std::shared_ptr<AdLoadResult> loadedAd_;
};

} // namespace Corvella::Ads
