/*
 * Connects the SDK's show events to a presentation for as long as it runs. Show reports the start,
 * subscribes the handlers and only then asks the SDK to show the ad. Each event passes through
 * Guarded, has its record turned into an ad info by AdOf, and ends in one of the base's
 * notification methods. Completion drops the subscriptions.
 */
#include "ads/mediation/MediationAdPresentResult.h"

#include "ads/core/AdInfo.h"
#include "ads/core/IAdUnitInfo.h"
#include "ads/mediation/MediationAdInfo.h"
#include "ads/mediation/MediationExtensions.h"
#include "ads/mediation/MediationPlatform.h"

namespace Corvella::Ads {

MediationAdPresentResult::MediationAdPresentResult(const AdLoadResult* loadResult,
                                                   std::shared_ptr<IAdUnitInfo> originalAdUnit, AdPlacement placement,
                                                   std::optional<std::string> funnel,
                                                   std::shared_ptr<MediationPlatform> platform,
                                                   Engine::SdkAdFormat format)
    : AdPresentResult(loadResult, std::move(originalAdUnit), std::move(placement), std::move(funnel)),
      platform_(std::move(platform)), format_(format) {}

MediationAdPresentResult::~MediationAdPresentResult() = default;

std::shared_ptr<AdInfo> MediationAdPresentResult::AdOf(const Engine::SdkAdRecord& record) {
    return MediationExtensions::GetOrCreateAdInfo(*AdUnit(), record, Ad(), Runtime().Clock);
}

// A handler of the presentation's unit: other units' events are ignored, and what raises is logged.
template <typename Handler> auto MediationAdPresentResult::Guarded(Handler handler) {
    // This object owns the subscriptions, so a strong pointer inside a handler would form a cycle
    // and keep the presentation alive.
    std::weak_ptr<AdPresentResult> weak = weak_from_this();
    // The trailing arguments differ by event: a click passes one record, a display failure an
    // error and a record, a reward the reward and a record. The generic pack lets one wrapper
    // serve them all.
    return [weak, handler](const std::string& adUnitId, const auto&... args) {
        // Holding the strong pointer for the whole call keeps the presentation alive even if the
        // handler completes it and its other owners let go.
        const auto locked = weak.lock();
        if (!locked) {
            return;
        }
        auto& self = static_cast<MediationAdPresentResult&>(*locked);
        if (adUnitId != self.AdUnit()->AdUnitId()) {
            return;
        }
        try {
            handler(self, args...);
        } catch (...) {
            MediationExtensions::LogException(self.Logger(), std::current_exception());
        }
    };
}

// Adds the handlers for one kind of presentation. One call with an SDK present leaves HandlerCount
// at 4 for Banner, 5 for Fullscreen and 6 for FullscreenRewarded; without an SDK nothing is added.
void MediationAdPresentResult::Subscribe(Handlers handlers) {
    Engine::MediationSdk* sdk = platform_->Sdk();
    if (!sdk) {
        return;
    }
    Engine::SdkAdEvents& events = sdk->Events(format_);
    using Record = Engine::SdkAdRecord;
    subscriptions_.push_back(events.Clicked.Subscribe(
        Guarded([](MediationAdPresentResult& self, const Record& record) { self.OnAdClicked(self.AdOf(record)); })));
    subscriptions_.push_back(
        events.RevenuePaid.Subscribe(Guarded([](MediationAdPresentResult& self, const Record& record) {
            // One ad info serves both notifications, so the impression and the payment refer to
            // the same object. If the first call throws, the second is skipped and Guarded logs
            // the exception.
            const auto ad = self.AdOf(record);
            self.OnAdImpressionRecorded(ad);
            self.OnAdPaid(ad);
        })));
    if (handlers == Handlers::Banner) {
        subscriptions_.push_back(events.Expanded.Subscribe(Guarded(
            [](MediationAdPresentResult& self, const Record& record) { self.OnAdExpanded(self.AdOf(record)); })));
        subscriptions_.push_back(events.Collapsed.Subscribe(Guarded(
            [](MediationAdPresentResult& self, const Record& record) { self.OnAdCollapsed(self.AdOf(record)); })));
        // Banners stop here and do not listen for the displayed, hidden or display-failed events.
        return;
    }
    subscriptions_.push_back(events.Displayed.Subscribe(
        Guarded([](MediationAdPresentResult& self, const Record& record) { self.OnAdPresented(self.AdOf(record)); })));
    subscriptions_.push_back(events.Hidden.Subscribe(
        Guarded([](MediationAdPresentResult& self, const Record& record) { self.OnAdDismissed(self.AdOf(record)); })));
    subscriptions_.push_back(events.DisplayFailed.Subscribe(
        Guarded([](MediationAdPresentResult& self, const Engine::SdkErrorRecord& error, const Record& record) {
            self.OnAdPresentFailed(self.AdOf(record), std::make_shared<MediationAdError>(error));
        })));
    if (handlers == Handlers::FullscreenRewarded) {
        subscriptions_.push_back(events.ReceivedReward.Subscribe(
            Guarded([](MediationAdPresentResult& self, const Engine::SdkReward&, const Record& record) {
                self.OnAdRewarded(self.AdOf(record));
            })));
    }
}

void MediationAdPresentResult::OnTaskCompleted(const std::shared_ptr<AdError>& presentError,
                                               const std::exception_ptr& exception) {
    // The handlers go before the base finishes, so an SDK event raised during completion no longer
    // reaches this presentation.
    Unsubscribe();
    AdPresentResult::OnTaskCompleted(presentError, exception);
}

MediationFullscreenPresentResult::MediationFullscreenPresentResult(
    const AdLoadResult* loadResult, std::shared_ptr<IAdUnitInfo> originalAdUnit, AdPlacement placement,
    std::optional<std::string> funnel, std::shared_ptr<MediationPlatform> platform, MediationFormat format)
    : MediationAdPresentResult(loadResult, std::move(originalAdUnit), std::move(placement), std::move(funnel),
                               std::move(platform), format.Format),
      format_(format) {}

MediationFullscreenPresentResult::~MediationFullscreenPresentResult() = default;

void MediationFullscreenPresentResult::Show(const std::string& customData) {
    OnAdPresentStarted(Ad());
    // A token cancelled before the start completes the presentation there: the ad is not shown.
    if (IsCompleted()) {
        return;
    }
    // Subscribing after the completion check leaves no handlers on a presentation that has already
    // ended; subscribing before the SDK's show means an event raised during that call is still
    // received.
    Subscribe(format_.IsRewarded() ? Handlers::FullscreenRewarded : Handlers::Fullscreen);
    if (Engine::MediationSdk* sdk = Platform()->Sdk()) {
        // This is the same unit id that Guarded compares with, so the events of this show pass its
        // filter.
        format_.Show(*sdk, AdUnit()->AdUnitId(), PlacementId(), customData);
    }
}

} // namespace Corvella::Ads
