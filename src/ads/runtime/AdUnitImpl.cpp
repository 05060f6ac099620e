/*
 * Takes one ad unit through its cycle: load, check, present, follow the presentation's events,
 * load again. Present moves the loaded ad from the loader into presentedAd_ and keeps a running
 * presentation in presentResult_; the event methods clear these as the ad fails, closes or
 * completes, then ask the loader for the next one. A full-screen presentation also marks the
 * context busy until it ends. InitializeAsync has to run before Present. Events reach the plugins
 * through Forward, which lets no exception back to whoever raised them.
 */
#include "ads/runtime/AdUnitImpl.h"

#include "ads/core/AdExtensions.h"
#include "ads/core/AdInfo.h"
#include "ads/core/AdLoadResult.h"
#include "ads/core/AdLoader.h"
#include "ads/core/AdLoggerExtensions.h"
#include "ads/core/AdPresentResult.h"
#include "ads/core/AdProviderPluginCollection.h"
#include "ads/core/IAdUnitClient.h"
#include "ads/core/IAdView.h"
#include "ads/runtime/AdUnitContext.h"
#include "framework/app/IReadOnlyKeyValueStorage.h"
#include "framework/common/HashUtility.h"
#include "framework/core/Exceptions.h"
#include "framework/logging/InvariantFormat.h"
#include "framework/logging/LoggerExtensions.h"

#include "backend/settings/IKeyValueStorage.h"

#include <cmath>

namespace Corvella::Ads {

// Sets up all but the loader, which Create adds. The default placement is rebuilt from its id and
// position alone, so no other property of the one passed in is kept.
AdUnitImpl::AdUnitImpl(Options options)
    : context_(std::move(options.Context)), client_(std::move(options.Client)), storage_(std::move(options.Storage)),
      providerId_(std::move(options.ProviderId)), adUnitName_(std::move(options.AdUnitName)),
      adUnitId_(options.Definition.AdUnitId()), segment_(options.Segment), flags_(options.Flags),
      defaultPlacement_(options.DefaultPlacement.Id(), options.DefaultPlacement.Position()) {
    if (!context_) {
        throw ArgumentNullException("context");
    }
    if (!client_) {
        throw ArgumentNullException("client");
    }
    // The definition's own tag wins, then the segment's, then an empty one. The metrics key
    // contains the tag, so the tag is settled first: provider p, unit Banner and tag t give
    // p:Banner:t:Metrics.
    tag_ = options.Definition.Tag().value_or(AdUnitDefinition::GetSegmentTag(segment_).value_or(""));
    metricsKey_ = providerId_ + ":" + adUnitName_ + ":" + tag_ + ":Metrics";
}

std::shared_ptr<AdUnitImpl> AdUnitImpl::Create(Options options) {
    std::shared_ptr<AdUnitImpl> unit(new AdUnitImpl(std::move(options)));
    // The client receives the unit as a shared pointer, so a shared pointer must own it before the
    // loader is made. loader_ is still null during this call; Value, LoadedAd and LoadState then
    // answer 0, null and Initial.
    unit->loader_ = unit->client_->CreateLoader(unit, unit);
    if (!unit->loader_) {
        throw InvalidOperationException(unit->adUnitName_ + " " + unit->tag_ + " has no loader");
    }
    return unit;
}

AdUnitImpl::~AdUnitImpl() = default;

void AdUnitImpl::Dispose(bool disposing) {
    if (IsDisposed()) {
        return;
    }
    if (disposing) {
        // The subscription goes first, so that a view closing during the rest of the teardown no
        // longer calls into the unit.
        viewDismissed_.Dispose();
        if (loader_) {
            loader_->Dispose();
        }
        presentedAd_.reset();
        presentResult_.reset();
        ReleaseBusy();
    }
    Disposable::Dispose(disposing);
}

double AdUnitImpl::Value() const {
    return loader_ ? loader_->PeekUnusedValue() : 0;
}

std::shared_ptr<AdInfo> AdUnitImpl::LoadedAd() const {
    return loader_ ? loader_->PeekUnused() : nullptr;
}

AdLoadStates AdUnitImpl::LoadState() const {
    return loader_ ? loader_->State() : AdLoadStates::Initial;
}

const std::shared_ptr<Logging::ILogger>& AdUnitImpl::Logger() const {
    return context_->Logger();
}

IAdLoadCallbacks* AdUnitImpl::LoadCallbacks() const {
    return &context_->Callbacks();
}

const AdRewardOptions& AdUnitImpl::RewardOptions() const {
    return context_->RewardOptions();
}

const AdWatchdogOptions& AdUnitImpl::WatchdogOptions() const {
    return context_->WatchdogOptions();
}

const AdRuntime& AdUnitImpl::Runtime() const {
    return context_->Runtime();
}

// Setting the current value again does nothing, not even a dismissal. The flag changes before the
// ad is dismissed, so code reached from the dismissal already sees the unit as disabled.
void AdUnitImpl::SetEnabled(bool enabled) {
    ThrowIfDisposed();
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (!enabled) {
        DismissPresentedAd();
    }
}

// The first check that fails gives the reason, so their order decides what the caller is told: a
// disabled unit whose placement is also capped reports Disabled.
bool AdUnitImpl::CanPresentCommon(const AdPlacement& placement, AdUnavailableReason& reason) const {
    if (IsDisposed()) {
        reason = AdUnavailableReason::Disposed;
        return false;
    }
    if (!initialized_) {
        reason = AdUnavailableReason::NotInitialized;
        return false;
    }
    if (!enabled_) {
        reason = AdUnavailableReason::Disabled;
        return false;
    }
    const std::string& placementId = placement.Id().empty() ? defaultPlacement_.Id() : placement.Id();
    // A busy context stops only full-screen presentations, whether the unit or the placement makes
    // them so. A unit without the flag, asked for an ordinary placement, goes on to the next
    // check.
    if (context_->IsBusy() && (HasFlag(flags_, AdUnitFlags::Fullscreen) || placement.IsFullscreen())) {
        reason = AdUnavailableReason::AdProviderBusy;
        return false;
    }
    if (client_->IsPlacementCapped(placementId)) {
        reason = AdUnavailableReason::PlacementCapped;
        return false;
    }
    if (presentResult_) {
        reason = AdUnavailableReason::AlreadyPresented;
        return false;
    }
    reason = AdUnavailableReason::Unknown;
    return true;
}

bool AdUnitImpl::CanPresent(const AdPlacement& placement, AdUnavailableReason& reason) const {
    if (!CanPresentCommon(placement, reason)) {
        return false;
    }
    if (!loader_->IsLoaded()) {
        reason = AdUnavailableReason::NotLoaded;
        return false;
    }
    return true;
}

// Also reports the loaded ad's revenue, which lets a caller check and compare in one step. The
// value is 0 on every refusal.
bool AdUnitImpl::CanPresent(const AdPlacement& placement, double& value, AdUnavailableReason& reason) const {
    value = 0;
    if (!CanPresentCommon(placement, reason)) {
        return false;
    }
    const std::shared_ptr<AdInfo> ad = loader_->Peek();
    if (!ad) {
        reason = AdUnavailableReason::NotLoaded;
        return false;
    }
    value = ad->Revenue();
    return true;
}

// Repeats the state and cap checks of CanPresentCommon as exceptions, since a caller may come here
// without asking first. It does not test whether the context is busy; that is left to CanPresent.
std::shared_ptr<AdPresentResult> AdUnitImpl::Present(const AdPlacement& placement,
                                                     std::shared_ptr<IAdUnitInfo> originalAdUnit,
                                                     std::optional<std::string> funnel,
                                                     CancellationToken cancellationToken) {
    ThrowIfDisposed();
    if (!initialized_) {
        throw InvalidOperationException(adUnitName_ + " " + tag_ + " is not initialized");
    }
    if (!enabled_) {
        throw InvalidOperationException(adUnitName_ + " " + tag_ + " is disabled");
    }
    if (presentedAd_ || presentResult_) {
        throw InvalidOperationException(adUnitName_ + " " + tag_ + " is already presented.");
    }
    // When this unit stands in for one of another format, the requested unit's flags decide the
    // layout. A full-screen unit standing in for a banner takes the banner's position; a banner
    // standing in for a full-screen unit gets Default.
    const AdUnitFlags governing = originalAdUnit ? originalAdUnit->Flags() : flags_;
    const bool governedFullscreen = HasFlag(governing, AdUnitFlags::Fullscreen);
    const AdViewPosition position = governedFullscreen                                ? AdViewPosition::Default
                                    : placement.Position() == AdViewPosition::Default ? defaultPlacement_.Position()
                                                                                      : placement.Position();
    const std::string placementId = placement.Id().empty() ? defaultPlacement_.Id() : placement.Id();
    if (client_->IsPlacementCapped(placementId)) {
        throw InvalidOperationException(adUnitName_ + " for placement " + placementId + " is capped");
    }
    if (!funnel || funnel->empty()) {
        funnel = HashUtility::GenerateHash32();
    }
    // Any of the three is enough: this unit, the unit it stands in for, or the placement. The mark
    // is set before the ad is taken, so a Pop that throws has to release it again.
    if (HasFlag(flags_, AdUnitFlags::Fullscreen) || governedFullscreen || placement.IsFullscreen()) {
        context_->SetBusy(this);
    }
    try {
        presentedAd_ = loader_->Pop();
    } catch (...) {
        ReleaseBusy();
        throw;
    }
    // The local pointer keeps the ad alive through the call below: a failure or dismissal reported
    // from inside Present resets presentedAd_.
    const std::shared_ptr<AdLoadResult> ad = presentedAd_;
    try {
        std::shared_ptr<AdPresentResult> result =
            ad->Present(AdPlacement(placementId, position, placement.IsFullscreen()), std::move(originalAdUnit),
                        std::move(funnel), std::move(cancellationToken));
        if (!result) {
            throw InvalidOperationException(adUnitName_ + " " + tag_ + " presented no result");
        }
        // The presentation ended before Present returned. presentResult_ was not yet set, so
        // OnAdPresentCompleted could not recognise the result as current; the clean-up and the
        // next load are done here instead.
        if (result->IsCompleted()) {
            ad->Dispose();
            presentedAd_.reset();
            ReleaseBusy();
            loader_->Load();
            return result;
        }
        const std::shared_ptr<IAdView> view = result->View();
        if (view && view->CanBeDismissed()) {
            // Weak pointers keep the handler from owning the unit or the ad, as the unit itself
            // holds the subscription. The comparison with presentedAd_ makes a late notice from an
            // earlier view harmless to an ad shown since.
            const std::weak_ptr<AdUnitImpl> weak = weak_from_this();
            const std::weak_ptr<AdLoadResult> shown = ad;
            viewDismissed_ = view->SubscribeDismissed([weak, shown] {
                const auto self = weak.lock();
                const auto held = shown.lock();
                if (self && held && self->presentedAd_ == held) {
                    self->DismissPresentedAd();
                }
            });
        }
        presentResult_ = std::move(result);
        return presentResult_;
    } catch (...) {
        // Undoes all that was set above, also for the null result thrown on earlier, so the unit
        // does not stay marked as presented or the context busy.
        ad->Dispose();
        presentedAd_.reset();
        viewDismissed_.Dispose();
        ReleaseBusy();
        throw;
    }
}

void AdUnitImpl::Dismiss() {
    DismissPresentedAd();
}

void AdUnitImpl::DismissPresentedAd() {
    // The field is emptied before the ad is told to dismiss itself, so a nested or repeated call
    // finds nothing to do. presentResult_ stays set until OnAdPresentCompleted arrives for it.
    const std::shared_ptr<AdLoadResult> ad = std::exchange(presentedAd_, nullptr);
    if (ad) {
        ad->Dismiss();
    }
}

// Called at the end of presentations that never set the mark too, hence the unit names itself to
// the context.
void AdUnitImpl::ReleaseBusy() noexcept {
    if (context_) {
        context_->ResetBusy(this);
    }
}

Task<> AdUnitImpl::InitializeAsync(CancellationToken) {
    ThrowIfDisposed();
    if (storage_) {
        // Unreadable metrics must not stop the unit from working: the error is logged and the
        // loader starts all the same. An empty stored text counts as none.
        try {
            std::string stored;
            if (storage_->TryGetValue(metricsKey_, stored) && !stored.empty()) {
                metrics_.DeserializeFromCsv(stored);
            }
        } catch (...) {
            LoggerExtensions::LogException(*context_->Logger(), std::current_exception());
        }
    }
    loader_->Initialize();
    initialized_ = true;
    return Task<>::CompletedTask();
}

void AdUnitImpl::OnApplicationPause(bool paused) {
    if (!initialized_ || !enabled_ || !HasFlag(flags_, AdUnitFlags::Fullscreen) || !presentResult_) {
        return;
    }
    // The copy keeps the result alive if the call completes the presentation and
    // OnAdPresentCompleted resets the field.
    const std::shared_ptr<AdPresentResult> result = presentResult_;
    if (paused) {
        result->OnApplicationPause();
    } else {
        result->OnApplicationResume();
    }
}

std::string AdUnitImpl::ToString() const {
    std::string text = adUnitName_ + " " + tag_ + " (" + adUnitId_ + ")";
    const std::shared_ptr<AdInfo> ad = LoadedAd();
    if (!ad) {
        return text;
    }
    text += " LoadState=";
    text += Ads::ToString(LoadState());
    text += " Value=";
    // The reference stays valid because ad is held to the end of the method. Without a currency
    // code, the space after it is left out as well.
    const std::string& currency = ad->CurrencyCode();
    if (!currency.empty()) {
        text += currency;
        text += ' ';
    }
    Logging::InvariantFormat::AppendDouble(text, ad->Revenue(), "N");
    return text;
}

// Runs one step of an event and logs what it throws under the operation's name. The method is
// noexcept, so an exception from the logging itself would end the process; the inner try stops it.
template <typename Call> void AdUnitImpl::Forward(std::string_view operation, const Call& call) noexcept {
    try {
        call(context_->Callbacks());
    } catch (...) {
        try {
            LoggerExtensions::LogException(*context_->Logger(), std::current_exception(), operation);
        } catch (...) {
            // A failing log target must not reach the ad flow.
        }
    }
}

// Writes the whole metrics text under the unit's key. It runs inside a paid event, so a storage
// error is logged and goes no further.
void AdUnitImpl::StoreMetrics() noexcept {
    if (!storage_) {
        return;
    }
    try {
        storage_->SetValue(metricsKey_, metrics_.SerializeToCsv());
    } catch (...) {
        try {
            LoggerExtensions::LogException(*context_->Logger(), std::current_exception(), "OnAdPaid");
        } catch (...) {
        }
    }
}

void AdUnitImpl::OnAdPresentStarted(const Result& result, const Ad& ad) {
    Forward("OnAdPresentStarted", [&](IAdPresentCallbacks& plugins) { plugins.OnAdPresentStarted(result, ad); });
}

void AdUnitImpl::OnAdPresentCompleted(const Result& result, const Ad& ad, const std::shared_ptr<AdError>& error,
                                      const std::exception_ptr& exception) {
    // Decided before the fields are cleared, because the reload below depends on it. A completion
    // of some other result leaves the current presentation's ad, result and subscription alone.
    const bool current = presentResult_ == result;
    if (current) {
        presentResult_.reset();
        viewDismissed_.Dispose();
        // A presentation that ends without the SDK's dismissal or failure (a watchdog's time-out) would leave its
        // ad taken and the unit idle: the unit could not present again for the run.
        presentedAd_.reset();
    }
    // Released before the plugins hear of the completion, so a plugin that starts another
    // presentation from its callback is not refused because of this one.
    ReleaseBusy();
    Forward("OnAdPresentCompleted",
            [&](IAdPresentCallbacks& plugins) { plugins.OnAdPresentCompleted(result, ad, error, exception); });
    if (current && !IsDisposed()) {
        // Forward serves here only as an exception guard: a load that throws is logged. The
        // plugins are told first, and a plugin may have disposed of the unit, hence the check
        // after them.
        Forward("OnAdPresentCompleted", [&](IAdPresentCallbacks&) { loader_->Load(); });
    }
}

void AdUnitImpl::OnAdPresented(const Result& result, const Ad& ad) {
    Forward("OnAdPresented", [&](IAdPresentCallbacks& plugins) { plugins.OnAdPresented(result, ad); });
}

void AdUnitImpl::OnAdRefreshed(const Result& result, const Ad& ad) {
    Forward("OnAdRefreshed", [&](IAdPresentCallbacks& plugins) { plugins.OnAdRefreshed(result, ad); });
}

void AdUnitImpl::OnAdPresentFailed(const Result& result, const Ad& ad, const std::shared_ptr<AdError>& error) {
    // Only the ad is let go here; until the completion arrives, CanPresentCommon still answers
    // AlreadyPresented for the remaining result.
    presentedAd_.reset();
    Forward("OnAdPresentFailed", [&](IAdPresentCallbacks& plugins) { plugins.OnAdPresentFailed(result, ad, error); });
    if (!IsDisposed()) {
        Forward("OnAdPresentFailed", [&](IAdPresentCallbacks&) { loader_->Load(); });
    }
}

void AdUnitImpl::OnAdPresentError(const Result& result, const Ad& ad, std::string_view error,
                                  std::string_view errorInfo) {
    Forward("OnAdPresentError",
            [&](IAdPresentCallbacks& plugins) { plugins.OnAdPresentError(result, ad, error, errorInfo); });
}

void AdUnitImpl::OnAdImpressionRecorded(const Result& result, const Ad& ad) {
    Forward("OnAdImpressionRecorded",
            [&](IAdPresentCallbacks& plugins) { plugins.OnAdImpressionRecorded(result, ad); });
}

void AdUnitImpl::OnAdPaid(const Result& result, const Ad& ad) {
    // The metrics are updated before the plugins are called, so a plugin that reads them finds
    // this impression counted. Each step has its own Forward: an error in one does not skip the
    // other or the storing.
    Forward("OnAdPaid", [&](IAdPresentCallbacks&) {
        double revenue = ad ? ad->Revenue() : 0;
        // The negated comparison catches NaN as well as negative numbers, and isfinite catches
        // infinity. Such revenue, say -0.5, is logged and recorded as 0, so the impression still
        // counts and the sum is not spoiled. The plugins get the ad unchanged.
        if (!(revenue >= 0) || !std::isfinite(revenue)) {
            if (ad && result) {
                AdLoggerExtensions::LogInvalidPaidRevenue(*context_->Logger(), *result, *ad);
            }
            revenue = 0;
        }
        metrics_.RecordImpression(revenue);
    });
    Forward("OnAdPaid", [&](IAdPresentCallbacks& plugins) { plugins.OnAdPaid(result, ad); });
    StoreMetrics();
}

void AdUnitImpl::OnAdRewarded(const Result& result, const Ad& ad) {
    Forward("OnAdRewarded", [&](IAdPresentCallbacks& plugins) { plugins.OnAdRewarded(result, ad); });
}

void AdUnitImpl::OnAdClicked(const Result& result, const Ad& ad) {
    Forward("OnAdClicked", [&](IAdPresentCallbacks& plugins) { plugins.OnAdClicked(result, ad); });
}

void AdUnitImpl::OnAdExpanded(const Result& result, const Ad& ad) {
    Forward("OnAdExpanded", [&](IAdPresentCallbacks& plugins) { plugins.OnAdExpanded(result, ad); });
}

void AdUnitImpl::OnAdCollapsed(const Result& result, const Ad& ad) {
    Forward("OnAdCollapsed", [&](IAdPresentCallbacks& plugins) { plugins.OnAdCollapsed(result, ad); });
}

void AdUnitImpl::OnAdDismissed(const Result& result, const Ad& ad) {
    // Cleared before the plugins are called, so a Dismiss made from their callbacks finds no ad
    // and does nothing.
    presentedAd_.reset();
    Forward("OnAdDismissed", [&](IAdPresentCallbacks& plugins) { plugins.OnAdDismissed(result, ad); });
    if (!IsDisposed()) {
        Forward("OnAdDismissed", [&](IAdPresentCallbacks&) { loader_->Load(); });
    }
}

} // namespace Corvella::Ads
