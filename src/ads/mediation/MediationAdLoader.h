#pragma once

// The loader of a full-screen mediation unit (an interstitial or a rewarded video) over the platform's request
// queue: each queued load becomes one SDK load of the unit and waits for the SDK's answer (the pending request,
// at most one at a time). The default unit's first load, when the format has a pre-bid slot and the pre-bid SDK
// is up, first asks the pre-bid SDK and passes its answer to the SDK ("amazon_ad_response" or
// "amazon_ad_error"); every later load and retry is a plain load. Once a second it takes away a held ad the SDK
// no longer reports ready.
//
// LoadAsync may be called on a worker of the queue; the SDK is only called on the main thread.

#include "ads/mediation/MediationAdUnitOptions.h"
#include "ads/mediation/MediationFormat.h"
#include "ads/runtime/QueueingAdLoader.h"
#include "framework/core/Event.h"
#include "framework/core/IDisposable.h"
#include "framework/core/TaskCompletionSource.h"

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Corvella::Ads {

class MediationPlatform;

class MediationAdLoader : public QueueingAdLoader {
public:
    MediationAdLoader(const std::shared_ptr<IAdUnitInfo>& adUnit, const std::shared_ptr<IAdUnitContext>& context,
                      std::shared_ptr<MediationPlatform> platform, std::int32_t maxAttempts, MediationFormat format);
    ~MediationAdLoader() override;
    using QueueingAdLoader::Dispose;

    // The SDK's loaded and failed events, the first load (the base), then the expiry check once a second.
    void Initialize() override;
    bool HasPendingRequest() const;

    const std::shared_ptr<MediationPlatform>& Platform() const noexcept { return platform_; }
    MediationFormat Format() const noexcept { return format_; }
    // The unit's context while it lives.
    std::shared_ptr<IAdUnitContext> LockContext() const noexcept { return contextRef_.lock(); }

protected:
    // InvalidOperationException "An ad request is already in progress for {name} {tag}." while one is pending;
    // once the loader is disposed, a request ends cancelled at once.
    Task<AdRequestResult> LoadAsync(std::shared_ptr<AdLoadRequest> request,
                                    CancellationToken cancellationToken) override;
    // Starts the SDK's load (main thread).
    virtual void LoadAd() = 0;
    void LoadCore();
    virtual std::shared_ptr<AdLoadResult> CreateLoadResult(std::shared_ptr<AdLoadRequest> request,
                                                           std::shared_ptr<AdInfo> ad) = 0;
    void Dispose(bool disposing) override;

private:
    struct Pending {
        TaskCompletionSource<AdRequestResult> Completion;
        std::shared_ptr<AdLoadRequest> Request;
    };
    std::optional<Pending> TakePending(const char* operation);
    void OnLoaded(const Engine::SdkAdRecord& record);
    void OnLoadFailed(const Engine::SdkErrorRecord& error);

    std::shared_ptr<MediationPlatform> platform_;
    MediationFormat format_;
    std::weak_ptr<IAdUnitContext> contextRef_;
    mutable std::mutex pendingMutex_;
    std::optional<Pending> pending_;
    bool disposed_ = false; // set under pendingMutex_: no load is taken after it
    EventSubscription loaded_;
    EventSubscription failed_;
    std::shared_ptr<IDisposable> update_;
};

// The loader of the two full-screen formats.
class MediationFullscreenAdLoader final : public MediationAdLoader {
public:
    MediationFullscreenAdLoader(const std::shared_ptr<IAdUnitInfo>& adUnit,
                                const std::shared_ptr<IAdUnitContext>& context,
                                std::shared_ptr<MediationPlatform> platform,
                                std::shared_ptr<const MediationAdUnitOptions> options, std::int32_t maxAttempts,
                                MediationFormat format);
    ~MediationFullscreenAdLoader() override;

    // The pre-bid request was made (it is made at most once).
    bool PrebidInvoked() const noexcept { return loadAmazonInvoked_; }

protected:
    void LoadAd() override;
    std::shared_ptr<AdLoadResult> CreateLoadResult(std::shared_ptr<AdLoadRequest> request,
                                                   std::shared_ptr<AdInfo> ad) override;

private:
    std::shared_ptr<const MediationAdUnitOptions> options_;
    bool loadAmazonInvoked_ = false;
    std::vector<EventSubscription> prebidAnswers_;
};

} // namespace Corvella::Ads
