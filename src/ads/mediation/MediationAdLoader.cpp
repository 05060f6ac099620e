/*
 * Joins the queue's awaited loads to the SDK's event callbacks. LoadAsync stores a completion in
 * pending_ and sends LoadAd to the engine thread; later the loaded event, the failed event or
 * Dispose takes the completion out and answers it. Whoever takes it empties pending_ under
 * pendingMutex_, so a request has one taker. The callbacks hold weak references, so an outstanding
 * SDK or pre-bid answer does not keep the loader alive.
 */
#include "ads/mediation/MediationAdLoader.h"

#include "ads/core/AdLoadRequest.h"
#include "ads/core/IAdUnitContext.h"
#include "ads/core/IAdUnitInfo.h"
#include "ads/mediation/MediationAdInfo.h"
#include "ads/mediation/MediationAdLoadResult.h"
#include "ads/mediation/MediationExtensions.h"
#include "ads/mediation/MediationPlatform.h"
#include "framework/app/UpdateExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/platform/SyncContextUtility.h"

namespace Corvella::Ads {

MediationAdLoader::MediationAdLoader(const std::shared_ptr<IAdUnitInfo>& adUnit,
                                     const std::shared_ptr<IAdUnitContext>& context,
                                     std::shared_ptr<MediationPlatform> platform, std::int32_t maxAttempts,
                                     MediationFormat format)
    : QueueingAdLoader(adUnit, context, platform->RequestQueue(), maxAttempts), platform_(std::move(platform)),
      format_(format), contextRef_(context) {}

MediationAdLoader::~MediationAdLoader() = default;

// Call this only once a shared_ptr owns the loader: before that weak_from_this is empty and the
// handlers would silently do nothing.
void MediationAdLoader::Initialize() {
    std::weak_ptr<QueueingAdLoader> weak = weak_from_this();
    if (Engine::MediationSdk* sdk = platform_->Sdk()) {
        Engine::SdkAdEvents& events = format_.Events(*sdk);
        loaded_ = events.Loaded.Subscribe([weak](const std::string& adUnitId, const Engine::SdkAdRecord& record) {
            // The events are shared by the units of the format, so the id is compared before the
            // loader acts on one.
            if (const auto self = weak.lock(); self && adUnitId == self->AdUnitId()) {
                static_cast<MediationAdLoader&>(*self).OnLoaded(record);
            }
        });
        failed_ = events.LoadFailed.Subscribe([weak](const std::string& adUnitId, const Engine::SdkErrorRecord& error) {
            if (const auto self = weak.lock(); self && adUnitId == self->AdUnitId()) {
                static_cast<MediationAdLoader&>(*self).OnLoadFailed(error);
            }
        });
    }
    // The handlers are subscribed before this call because the base starts the first load, whose
    // answer could otherwise come with nobody listening.
    QueueingAdLoader::Initialize();
    if (const auto& updates = platform_->UpdateProvider()) {
        update_ = UpdateExtensions::Subscribe(
            *updates,
            [weak] {
                if (const auto self = weak.lock()) {
                    self->CheckExpired();
                }
            },
            std::chrono::seconds(1));
    }
}

bool MediationAdLoader::HasPendingRequest() const {
    std::lock_guard lock(pendingMutex_);
    return pending_.has_value();
}

// Returns a task that is completed later, from an SDK event or from Dispose, not by the load call
// itself.
Task<AdRequestResult> MediationAdLoader::LoadAsync(std::shared_ptr<AdLoadRequest> request, CancellationToken) {
    TaskCompletionSource<AdRequestResult> completion;
    {
        // disposed_ is tested and pending_ is set under one lock, and Dispose changes both under
        // the same lock. So either Dispose finds the request and cancels it, or this method sees
        // disposed_; no request can slip in between.
        std::lock_guard lock(pendingMutex_);
        if (disposed_) {
            // The queue's worker may hand over a request it took just before the loader went: nothing would
            // ever answer it (and the wait would keep the loader alive), so it ends cancelled at once.
            completion.TrySetCanceled();
            return completion.Task();
        }
        if (pending_) {
            // This throws straight to the caller instead of failing a returned task, and the
            // request already pending stays untouched.
            throw InvalidOperationException("An ad request is already in progress for " + AdUnitName() + " " +
                                            AdUnit().Tag() + ".");
        }
        pending_ = Pending{completion, std::move(request)};
    }
    // The lock is already released here. pendingMutex_ is not recursive, so if the call ran inline
    // and the SDK answered during it, TakePending would otherwise lock the mutex twice on one
    // thread.
    std::weak_ptr<QueueingAdLoader> weak = weak_from_this();
    SyncContextUtility::InvokeOnEngineThread([weak] {
        if (const auto self = weak.lock()) {
            try {
                static_cast<MediationAdLoader&>(*self).LoadAd();
            } catch (...) {
                MediationExtensions::LogException(static_cast<MediationAdLoader&>(*self).Logger(),
                                                  std::current_exception());
            }
        }
    });
    return completion.Task();
}

void MediationAdLoader::LoadCore() {
    if (Engine::MediationSdk* sdk = platform_->Sdk()) {
        format_.Load(*sdk, AdUnitId());
    }
}

// Moves the pending request out, leaving pending_ empty, so that a new load can be accepted even
// before the old one is answered. An event with no request behind it gives nullopt and a log
// entry: if a failed event follows a loaded one for the same request, the second finds nothing and
// is logged as unexpected at "OnAdLoadFailed".
std::optional<MediationAdLoader::Pending> MediationAdLoader::TakePending(const char* operation) {
    std::optional<Pending> pending;
    {
        std::lock_guard lock(pendingMutex_);
        pending.swap(pending_);
    }
    if (!pending) {
        MediationExtensions::LogException(
            Logger(), std::make_exception_ptr(
                          InvalidOperationException("Unexpected " + AdUnitName() + " at " + std::string(operation))));
    }
    return pending;
}

void MediationAdLoader::OnLoaded(const Engine::SdkAdRecord& record) {
    std::optional<Pending> pending = TakePending("OnAdLoaded");
    if (!pending) {
        return;
    }
    try {
        // The unit and the funnel come from the request that was waiting, so the ad is described
        // by the load that asked for it.
        auto ad = std::make_shared<MediationAdInfo>(*pending->Request->AdUnit(), record, pending->Request->LoadFunnel(),
                                                    Context().Runtime().Clock);
        pending->Completion.TrySetResult(AdRequestResult(CreateLoadResult(pending->Request, std::move(ad))));
    } catch (...) {
        // The request has already left pending_, so no later event could answer it. A throw while
        // the ad or its result is built must therefore fail the task here, or the waiter would
        // never wake.
        pending->Completion.TrySetException(std::current_exception());
    }
}

void MediationAdLoader::OnLoadFailed(const Engine::SdkErrorRecord& error) {
    std::optional<Pending> pending = TakePending("OnAdLoadFailed");
    if (!pending) {
        return;
    }
    // An SDK failure is an ordinary result holding an error, not a task exception; TrySetException
    // is kept for failures while building the loaded ad.
    pending->Completion.TrySetResult(AdRequestResult(std::make_shared<MediationAdError>(error)));
}

void MediationAdLoader::Dispose(bool disposing) {
    if (disposing) {
        // Events and the expiry check are cut off first, so they do not start new work while the
        // pending request is being ended.
        loaded_.Dispose();
        failed_.Dispose();
        if (update_) {
            update_->Dispose();
            update_.reset();
        }
        // A load the SDK never answers would keep the load loop waiting for good: it ends with the loader.
        std::optional<Pending> pending;
        {
            std::lock_guard lock(pendingMutex_);
            disposed_ = true;
            pending.swap(pending_);
        }
        if (pending) {
            // Cancelled outside the lock, because a continuation that runs inline may call back
            // into LoadAsync or HasPendingRequest, which take the same mutex.
            pending->Completion.TrySetCanceled();
        }
    }
    QueueingAdLoader::Dispose(disposing);
}

MediationFullscreenAdLoader::MediationFullscreenAdLoader(const std::shared_ptr<IAdUnitInfo>& adUnit,
                                                         const std::shared_ptr<IAdUnitContext>& context,
                                                         std::shared_ptr<MediationPlatform> platform,
                                                         std::shared_ptr<const MediationAdUnitOptions> options,
                                                         std::int32_t maxAttempts, MediationFormat format)
    : MediationAdLoader(adUnit, context, std::move(platform), maxAttempts, format), options_(std::move(options)) {}

MediationFullscreenAdLoader::~MediationFullscreenAdLoader() = default;

// Chooses between a plain load and one preceded by a pre-bid request. With a slot id, segment 0
// and a player build, the first call goes to the pre-bid SDK; a retry finds loadAmazonInvoked_ set
// and goes directly to LoadCore.
void MediationFullscreenAdLoader::LoadAd() {
    const std::string slot = options_ ? options_->ApsSlotId : std::string();
    if (Platform()->InEditor() || slot.empty() || AdUnit().Segment() != 0 || loadAmazonInvoked_) {
        LoadCore();
        return;
    }
    // Set before the readiness check, so a pre-bid SDK that is not up at this point is not asked
    // on later loads either.
    loadAmazonInvoked_ = true;
    Engine::PrebidSdk* prebid = Platform()->Prebid();
    bool ready = false;
    try {
        // If the check throws, ready stays false and the load goes on without pre-bid.
        ready = prebid && prebid->IsInitialized();
    } catch (...) {
        MediationExtensions::LogException(Logger(), std::current_exception());
    }
    if (!ready) {
        LoadCore();
        return;
    }
    const MediationFormat format = Format();
    auto request = prebid->CreateRequest(format.PrebidKind(), format.PrebidWidth(), format.PrebidHeight(), slot,
                                         MediationPrebid::Network);
    Platform()->AddApsAdRequest(request);
    std::weak_ptr<QueueingAdLoader> weak = weak_from_this();
    prebidAnswers_.push_back(
        request->Succeeded().Subscribe([weak](const std::shared_ptr<const Engine::PrebidResponse>& response) {
            if (const auto self = weak.lock()) {
                auto& loader = static_cast<MediationFullscreenAdLoader&>(*self);
                if (Engine::MediationSdk* sdk = loader.Platform()->Sdk()) {
                    // The answer must be attached to the unit before LoadCore, so that it is there
                    // when the load starts.
                    sdk->SetLocalExtraParameter(loader.AdUnitId(), MediationPrebid::ResponseParameter, response);
                }
                loader.LoadCore();
            }
        }));
    prebidAnswers_.push_back(
        request->Failed().Subscribe([weak](const std::shared_ptr<const Engine::PrebidError>& error) {
            // A failed pre-bid does not fail the ad load: the error is passed on and the SDK load
            // still follows.
            if (const auto self = weak.lock()) {
                auto& loader = static_cast<MediationFullscreenAdLoader&>(*self);
                if (Engine::MediationSdk* sdk = loader.Platform()->Sdk()) {
                    sdk->SetLocalExtraParameter(loader.AdUnitId(), MediationPrebid::ErrorParameter, error);
                }
                loader.LoadCore();
            }
        }));
    // Started only after both handlers are attached, so an answer raised during this call is not
    // missed.
    request->LoadAd();
}

std::shared_ptr<AdLoadResult> MediationFullscreenAdLoader::CreateLoadResult(std::shared_ptr<AdLoadRequest> request,
                                                                            std::shared_ptr<AdInfo> ad) {
    // The ad shares the loader's options and platform, and gets a strong reference to the context,
    // of which the loader's own field is only weak.
    return std::make_shared<MediationFullscreenAd>(std::move(request), std::move(ad), LockContext(), Platform(),
                                                   options_, Format());
}

} // namespace Corvella::Ads
