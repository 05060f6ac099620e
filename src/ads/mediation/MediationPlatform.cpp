/*
 * Starts the mediation SDK and turns its configuration event into a task that other code can
 * await. InitializeAsync leaves a copy of the completion source in a field, so Dispose can cancel
 * a start that is still waiting. AdUnits, Segments, ApsAppId and UserId are plain members that
 * must be filled before the start, since they are read during it or when a show asks for its
 * custom data. The pre-bid request list has its own lock; the other members have none.
 */
#include "ads/mediation/MediationPlatform.h"

#include "ads/mediation/MediationAdInfo.h"
#include "framework/common/StringBuilderPool.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/platform/SyncContextUtility.h"
#include "platform/ads/MediationSdk.h"
#include "platform/ads/PrebidSdk.h"

namespace Corvella::Ads {

// version_ depends on sdk_, which works because sdk_ is declared before it and so is set first.
MediationPlatform::MediationPlatform(std::shared_ptr<Logging::ILogger> logger,
                                     std::shared_ptr<IAdViewFactory> viewFactory,
                                     std::shared_ptr<IUpdateProvider> updateProvider, Services services)
    : logger_(std::move(logger)), viewFactory_(std::move(viewFactory)), updateProvider_(std::move(updateProvider)),
      sdk_(services.Sdk ? services.Sdk : Engine::MediationSdk::Current()),
      prebid_(services.Prebid ? services.Prebid : Engine::PrebidSdk::Current()), runtime_(std::move(services.Runtime)),
      queues_(std::move(services.Queues)), inEditor_(services.InEditor),
      version_(sdk_ ? Engine::MediationSdk::Version : "none") {}

MediationPlatform::~MediationPlatform() {
    initialized_.Dispose();
}

void MediationPlatform::MuteAudio(bool muted) {
    if (sdk_) {
        sdk_->SetMuted(muted);
    }
}

Task<> MediationPlatform::InitializeAsync(CancellationToken) {
    if (!sdk_) {
        return Task<>::FromException(std::make_exception_ptr(MediationInitializeException()));
    }
    if (sdk_->IsInitialized()) {
        return Task<>::CompletedTask();
    }
    SyncContextUtility::ThrowIfNotEngineThread();
    TaskCompletionSource<> completion;
    initializing_ = completion;
    sdk_->SetVerboseLogging(false);
    if (UserId && !UserId->empty()) {
        sdk_->SetUserId(*UserId);
    }
    // The weak pointer keeps the SDK's subscription from owning the platform. It is set only when
    // a shared_ptr owns the platform.
    std::weak_ptr<MediationPlatform> weak = weak_from_this();
    // The handler stays subscribed: the SDK may report its configuration again, which must not complete the
    // task a second time inside the SDK's callback.
    initialized_.Dispose();
    // Subscribing before Initialize means an answer raised inside that call is not missed. The
    // task ends even if the platform is gone; only logging and pre-bid are skipped.
    initialized_ = sdk_->Initialized().Subscribe([weak, completion](const Engine::SdkConfiguration& configuration) {
        const auto self = weak.lock();
        if (!configuration.IsSuccessfullyInitialized) {
            completion.TrySetException(std::make_exception_ptr(MediationInitializeException()));
            return;
        }
        if (self && self->logger_) {
            for (const auto& network : configuration.Networks) {
                self->logger_->LogInformation("Network adapter {NetworkName} ({ClassName} v{Version}): {Status}",
                                              network.Name, network.AdapterClassName, network.AdapterVersion,
                                              network.InitializationStatus);
            }
        }
        // Runs before the task completes, so code that awaited the start finds pre-bid already
        // initialized.
        if (self && self->ApsAppId && !self->ApsAppId->empty() && self->prebid_) {
            self->prebid_->Initialize(*self->ApsAppId);
        }
        completion.TrySetResult();
    });
    sdk_->Initialize(AdUnits);
    return completion.Task();
}

void MediationPlatform::Dispose() {
    initialized_.Dispose();
    // Has no effect on a start that has already ended.
    initializing_.TrySetCanceled();
    if (requestQueue_) {
        requestQueue_->Dispose();
        requestQueue_.reset();
    }
    std::lock_guard lock(apsMutex_);
    for (const auto& request : apsAdRequests_) {
        request->Dispose();
    }
}

const std::shared_ptr<AdRequestQueue>& MediationPlatform::RequestQueue() {
    if (!requestQueue_) {
        requestQueue_ = AdRequestQueue::Create(SharedCooldown, TypeCooldown, runtime_, queues_);
    }
    return requestQueue_;
}

std::string MediationPlatform::GetSegmentData(std::string_view funnel) const {
    if (!Segments) {
        return {};
    }
    // The text is built in a pooled buffer, and the return copies it out before the scope ends.
    // Segments (a, 1) and (b, 2) with funnel "f" give "a:1,b:2,funnel:f"; a present but empty list
    // gives "funnel:f", without a comma.
    auto scope = StringBuilderPool::GetScoped();
    std::string& text = *scope;
    bool first = true;
    for (const auto& [key, value] : *Segments) {
        if (!first) {
            text += ',';
        }
        first = false;
        text.append(key).append(":").append(value);
    }
    if (!funnel.empty()) {
        if (!Segments->empty()) {
            text += ',';
        }
        text.append("funnel:").append(funnel);
    }
    return text;
}

void MediationPlatform::AddApsAdRequest(std::shared_ptr<Engine::PrebidRequest> request) {
    std::lock_guard lock(apsMutex_);
    apsAdRequests_.push_back(std::move(request));
}

// Returns a copy of the list, so the caller can walk it without the lock while requests are added.
// The request objects themselves are shared.
std::vector<std::shared_ptr<Engine::PrebidRequest>> MediationPlatform::ApsAdRequests() const {
    std::lock_guard lock(apsMutex_);
    return apsAdRequests_;
}

} // namespace Corvella::Ads
