#pragma once

// The request queue of a mediation platform. Waiting requests are kept sorted by their unit's priority (see
// GetAdPriority); one worker, started by the first request, takes the highest one whenever the cooldowns let it:
// at most one load per shared cooldown, a default unit's load at least the type cooldown after the previous load
// of its format, a segmented unit's at least the type cooldown after the previous load of any format. The
// highest request waits for its cooldown with everything behind it. The loads themselves run in the shared
// action queues (two default units at once, one segmented unit).
//
// Thread-safe: requests come from any thread, the worker runs on the runtime's background. The clock and the
// waits are the runtime's. Disposal stops the worker and cancels the requests still waiting.

#include "ads/runtime/AdRequestQueue.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace Corvella::Ads {

class IAdUnitInfo;

class DefaultRequestQueue final : public AdRequestQueue, public std::enable_shared_from_this<DefaultRequestQueue> {
public:
    DefaultRequestQueue(std::chrono::milliseconds globalCooldown, std::chrono::milliseconds typeCooldown,
                        const AdRuntime& runtime, Queues queues);
    ~DefaultRequestQueue() override;

    Task<AdRequestResult> ExecuteAsync(std::shared_ptr<AdRequest> request,
                                       CancellationToken cancellationToken) override;
    void Dispose() override { Disposable::Dispose(); }

    // 1000 for a default unit, else 1000 - 100 x segment; plus the format's weight (RewardedVideo 90,
    // Interstitial 80, Banner 70, MRec 60, AppOpen 50, RewardedInterstitial 40, Native 30, Offerwall 20, others
    // 0); minus, for a segmented unit, 10 per recorded ad request, at most 100.
    static std::int32_t GetAdPriority(const IAdUnitInfo& adUnit);
    static std::int32_t GetFormatWeight(std::string_view adUnitName);

    // The requests waiting, lowest priority first (tests, the debug view).
    std::vector<std::shared_ptr<AdRequest>> Waiting() const;
    // The worker's step on its own (benchmarks): the highest request when its cooldown has passed at `now`, taken
    // off the list and stamped but not run; otherwise none, and the milliseconds to wait in `delay`.
    std::shared_ptr<AdRequest> TryDequeue(std::int32_t now, std::int32_t& delay);
    bool IsWorkerStarted() const noexcept { return workerStarted_.load() != 0; }

protected:
    void Dispose(bool disposing) override;

private:
    struct LoadState {
        std::atomic<std::int32_t> Timestamp{0};
        std::int32_t GetRemainingCooldown(std::int32_t now, std::int32_t cooldown) const;
    };
    class LoadItem;

    LoadState& StateOf(std::string_view adUnitName);
    void StartWorker();
    static Task<> RunWorker(std::shared_ptr<DefaultRequestQueue> self);
    // Under the lock: the highest item when its cooldown has passed (stamped), else the time to wait.
    bool TryDequeue(std::int32_t now, std::shared_ptr<LoadItem>& item, std::int32_t& delay);
    void Invoke(std::shared_ptr<LoadItem> item);

    const AdRuntime runtime_;
    const Queues queues_;
    const std::int32_t typeCooldown_;
    const std::int32_t sharedCooldown_;
    CancellationTokenSource disposeSource_;
    const CancellationToken disposeToken_;
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<LoadItem>> waiting_;
    LoadState rewardedVideo_;
    LoadState interstitial_;
    LoadState appOpen_;
    LoadState banner_;
    LoadState mrec_;
    LoadState default_;
    std::atomic<std::int32_t> workerStarted_{0};
};

} // namespace Corvella::Ads
