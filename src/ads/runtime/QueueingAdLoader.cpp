/*
 * Keeps one loaded ad ready for a unit and fetches the next through a request queue, retrying
 * after failures. Initialize, Load or an expired ad sets the state to Scheduled and starts
 * LoadAdAsync; its retry loop queues a QueueingAdRequest, which calls back into LoadInternal when
 * its turn comes. A success reaches KeepLoaded on the main thread, and Pop hands the ad out and
 * returns the state to Idle. The held ad is guarded by adMutex_, while the load state decides
 * whether a new load may start, so both must be moved in step.
 */
#include "ads/runtime/QueueingAdLoader.h"

#include "ads/core/AdError.h"
#include "ads/core/AdInfo.h"
#include "ads/core/AdLoadRequest.h"
#include "ads/core/AdLoadResult.h"
#include "ads/core/IAdUnitContext.h"
#include "ads/core/IAdUnitInfo.h"
#include "ads/runtime/AdRequestQueue.h"
#include "framework/common/HashUtility.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "framework/logging/LoggerExtensions.h"

#include <algorithm>

namespace Corvella::Ads {
namespace {

// The action the queue runs for one request of the loader.
class QueueingAdRequest final : public AdRequest {
public:
    // Shares ownership of the loader, which therefore lives at least as long as its request in the
    // queue.
    QueueingAdRequest(std::shared_ptr<QueueingAdLoader> loader, std::shared_ptr<AdLoadRequest> request)
        : AdRequest(std::move(request)), loader_(std::move(loader)) {}

    Task<AdRequestResult> InvokeAsync(CancellationToken cancellationToken) override {
        return loader_->LoadInternal(LoadRequest(), std::move(cancellationToken));
    }

private:
    std::shared_ptr<QueueingAdLoader> loader_;
};

// Lets the constructor refuse a null queue while it is still initialising its members.
std::shared_ptr<AdRequestQueue> RequireQueue(std::shared_ptr<AdRequestQueue> queue) {
    if (!queue) {
        throw ArgumentNullException("queue");
    }
    return queue;
}

} // namespace

QueueingAdLoader::QueueingAdLoader(const std::shared_ptr<IAdUnitInfo>& adUnit,
                                   const std::shared_ptr<IAdUnitContext>& context,
                                   std::shared_ptr<AdRequestQueue> queue, std::int32_t maxAttempts)
    : AdLoader(adUnit, context), queue_(RequireQueue(std::move(queue))), maxAttempts_(maxAttempts),
      disposeToken_(disposeSource_.Token()) {
    // The limit counts the first load too, so 1 means no retry.
    if (maxAttempts < 1) {
        throw ArgumentOutOfRangeException("maxAttempts");
    }
}

QueueingAdLoader::~QueueingAdLoader() = default;

std::chrono::milliseconds QueueingAdLoader::GetRetryDelay(std::int32_t retryAttempt, std::int32_t segment) {
    using std::chrono::seconds;
    // A default unit doubles its delay: 2 s after the first failure, 4 s after the second, 64 s
    // from the sixth on. A segmented unit grows linearly without a cap: attempt 2 of segment 3
    // waits 2 x 3 x 12 = 72 s.
    if (segment == 0) {
        return seconds(std::int64_t{1} << std::clamp(retryAttempt, 0, 6));
    }
    return seconds(static_cast<std::int64_t>(retryAttempt) * segment * 12);
}

void QueueingAdLoader::Initialize() {
    ThrowIfDisposed();
    SetLoadState(AdLoadStates::Scheduled, AdLoadStates::Initial);
    // The coroutine gets an owning pointer, so the loader stays alive until the load and its
    // retries are over.
    Forget(LoadAdAsync(shared_from_this()));
}

void QueueingAdLoader::Load() {
    ThrowIfDisposed();
    // Leaving Idle is what permits a load; a call while one is under way or an ad is held does
    // nothing.
    if (TrySetLoadState(AdLoadStates::Scheduled, AdLoadStates::Idle)) {
        Forget(LoadAdAsync(shared_from_this()));
    }
}

bool QueueingAdLoader::IsLoaded() const {
    std::lock_guard lock(adMutex_);
    return loadedAd_ != nullptr;
}

std::shared_ptr<AdInfo> QueueingAdLoader::Peek() const {
    std::lock_guard lock(adMutex_);
    return loadedAd_ ? loadedAd_->Ad() : nullptr;
}

double QueueingAdLoader::PeekUnusedValue() const {
    std::lock_guard lock(adMutex_);
    return loadedAd_ ? loadedAd_->Ad()->Revenue() : 0;
}

// Ownership of the former ad passes to the caller, who can dispose it outside the lock.
std::shared_ptr<AdLoadResult> QueueingAdLoader::Exchange(std::shared_ptr<AdLoadResult> ad) {
    std::lock_guard lock(adMutex_);
    return std::exchange(loadedAd_, std::move(ad));
}

std::shared_ptr<AdLoadResult> QueueingAdLoader::Pop() {
    ThrowIfDisposed();
    // The ad is taken first: when there is none, the call throws with the state untouched.
    std::shared_ptr<AdLoadResult> ad = Exchange(nullptr);
    if (!ad) {
        throw InvalidOperationException("Ad is not loaded.");
    }
    SetLoadState(AdLoadStates::Idle, AdLoadStates::Loaded);
    return ad;
}

bool QueueingAdLoader::CheckExpired() {
    std::shared_ptr<AdLoadResult> expired;
    {
        // The test and the removal share one lock, so Pop cannot hand out an ad that is being
        // expired.
        std::lock_guard lock(adMutex_);
        if (!loadedAd_ || !loadedAd_->IsExpired()) {
            return false;
        }
        expired = std::exchange(loadedAd_, nullptr);
    }
    OnMainThread([expired](QueueingAdLoader& loader) {
        loader.OnAdExpired(expired->LoadRequest(), expired->Ad());
        expired->Dispose();
    });
    // Goes straight to Scheduled, so the replacement load needs no call of Load.
    if (TrySetLoadState(AdLoadStates::Scheduled, AdLoadStates::Loaded)) {
        Forget(LoadAdAsync(shared_from_this()));
    }
    return true;
}

std::shared_ptr<AdLoadRequest> QueueingAdLoader::CreateLoadRequest(std::int32_t retryAttempt, std::string loadFunnel) {
    auto unit = LockAdUnit();
    // LoadAdAsync catches this and stops the loader: without its unit there is nothing to load
    // for.
    if (!unit) {
        throw ObjectDisposedException(TypeName());
    }
    auto request = std::make_shared<AdLoadRequest>(std::move(unit), std::move(loadFunnel));
    request->SetRetryAttempt(retryAttempt);
    return request;
}

Task<AdRequestResult> QueueingAdLoader::LoadInternal(std::shared_ptr<AdLoadRequest> request,
                                                     CancellationToken cancellationToken) {
    SetLoadState(AdLoadStates::Loading, AdLoadStates::Queued);
    // Reported before LoadAsync starts, so the start precedes the outcome; request is moved from
    // only in the last step.
    OnAdLoadStarted(request);
    return LoadAsync(std::move(request), std::move(cancellationToken));
}

void QueueingAdLoader::OnMainThread(std::function<void(QueueingAdLoader&)> notification) {
    // A pending notification does not keep the loader alive. It is skipped when the loader or its
    // unit is gone or the loader is disposed, and the locked unit is held until the notification
    // returns.
    const std::weak_ptr<QueueingAdLoader> weak = weak_from_this();
    Context().Runtime().InvokeOnMainThread([weak, notification = std::move(notification)] {
        const auto self = weak.lock();
        const auto unit = self ? self->LockAdUnit() : nullptr;
        if (!unit || self->IsDisposed()) {
            return;
        }
        try {
            notification(*self);
        } catch (...) {
            LoggerExtensions::LogException(self->Logger(), std::current_exception());
        }
    });
}

void QueueingAdLoader::KeepLoaded(const std::shared_ptr<AdLoadRequest>& request,
                                  const std::shared_ptr<AdLoadResult>& loaded) {
    OnAdLoaded(request, loaded->Ad(), false);
    // The ad is put in place before the state says Loaded, so that Pop finds it from then on. An
    // ad still held here is replaced and disposed.
    if (std::shared_ptr<AdLoadResult> replaced = Exchange(loaded)) {
        replaced->Dispose();
    }
    try {
        SetLoadState(AdLoadStates::Loaded, AdLoadStates::Loading);
    } catch (...) {
        LoggerExtensions::LogException(Logger(), std::current_exception());
        // Without this a refused state change would leave the loader in Loading.
        SetState(AdLoadStates::Stopped);
    }
}

// Nobody awaits this task, so failures are logged here and end in Stopped, a state Load does not
// start from.
Task<> QueueingAdLoader::LoadAdAsync(std::shared_ptr<QueueingAdLoader> self) {
    try {
        if (self->IsLoaded()) {
            throw InvalidOperationException(self->AdUnitName() + " " + self->AdUnit().Tag() + " is already loaded.");
        }
        co_await LoadAndRetryAsync(self, self->disposeToken_);
    } catch (const OperationCanceledException&) {
        // A cancellation caused by disposal is expected and not logged.
        if (!self->disposeToken_.IsCancellationRequested()) {
            LoggerExtensions::LogException(self->Logger(), std::current_exception());
        }
        self->SetState(AdLoadStates::Stopped);
    } catch (...) {
        LoggerExtensions::LogException(self->Logger(), std::current_exception());
        self->SetState(AdLoadStates::Stopped);
    }
}

Task<> QueueingAdLoader::LoadAndRetryAsync(std::shared_ptr<QueueingAdLoader> self,
                                           CancellationToken cancellationToken) {
    // One id for the whole series, so that the retries can be told to belong together.
    const std::string funnel = HashUtility::GenerateHash32();
    std::int32_t retryAttempt = 0;
    while (!cancellationToken.IsCancellationRequested()) {
        std::shared_ptr<AdLoadRequest> request = self->CreateLoadRequest(retryAttempt, funnel);
        self->SetLoadState(AdLoadStates::Queued, AdLoadStates::Scheduled);
        std::optional<AdRequestResult> result;
        try {
            result = co_await self->queue_
                         ->ExecuteAsync(std::make_shared<QueueingAdRequest>(self, request), cancellationToken)
                         .ConfigureAwait(false);
        } catch (const OperationCanceledException&) {
            // Disposal ends the loop. Another cancellation, such as a load refused by a full
            // action queue, becomes a failed result and goes through the retry rules below.
            if (self->disposeToken_.IsCancellationRequested()) {
                throw;
            }
            result = AdRequestResult::FromException(std::current_exception());
        }

        std::shared_ptr<AdLoadResult> loaded;
        std::shared_ptr<AdError> error;
        if (result->TryGetResult(loaded, error)) {
            // The state stays Loading until KeepLoaded has run on the main thread.
            self->OnMainThread([request, loaded](QueueingAdLoader& loader) { loader.KeepLoaded(request, loaded); });
            co_return;
        }

        // A request the queue could not run (a full shared queue) fails as a load would.
        self->TrySetLoadState(AdLoadStates::Loading, AdLoadStates::Queued);
        self->OnMainThread(
            [request, error](QueueingAdLoader& loader) { loader.OnAdLoadFailed(request, error, false); });
        const AdErrorCategories category = error->ErrorCategory();
        // Errors of these two categories end the series at once, without a retry.
        if (category == AdErrorCategories::InternalError || category == AdErrorCategories::SetupError) {
            self->OnLoadingStopped(*request, error->ErrorMessage());
            self->SetLoadState(AdLoadStates::Stopped, AdLoadStates::Loading);
            co_return;
        }
        ++retryAttempt;
        // Counted up before the test: with a limit of 3 the third failure stops the loader, after
        // three loads and two delays.
        if (retryAttempt == self->maxAttempts_) {
            self->OnLoadingStopped(*request, RetryLimitReachedReason);
            self->SetLoadState(AdLoadStates::RetryLimitReached, AdLoadStates::Loading);
            co_return;
        }
        const std::chrono::milliseconds delay = GetRetryDelay(retryAttempt, self->AdUnit().Segment());
        self->OnLoadCooldown(*request, delay);
        self->SetLoadState(AdLoadStates::RetryCooldown, AdLoadStates::Loading);
        // Disposal cancels this wait, and the exception leaves through LoadAdAsync.
        co_await self->Context().Runtime().Wait(delay, cancellationToken).ConfigureAwait(false);
        self->SetLoadState(AdLoadStates::Scheduled, AdLoadStates::RetryCooldown);
    }
}

void QueueingAdLoader::Dispose(bool disposing) {
    if (IsDisposed()) {
        return;
    }
    if (disposing) {
        // Cancelling first ends a pending retry; an exception from a callback must not keep the
        // held ad from being disposed.
        try {
            disposeSource_.Cancel();
        } catch (...) {
        }
        if (std::shared_ptr<AdLoadResult> held = Exchange(nullptr)) {
            held->Dispose();
        }
    }
    AdLoader::Dispose(disposing);
}

} // namespace Corvella::Ads
