/*
 * Keeps a unit's load state and reports each load event to the log, the metrics and the load
 * callbacks. Concrete loaders move the state through SetState, TrySetLoadState or SetLoadState,
 * which differ in what they do when the current state is not the expected one. They then call the
 * matching On method, which logs first and calls the callbacks last. The callbacks are optional,
 * while logger and metrics recorder are always used.
 */
#include "ads/core/AdLoader.h"

#include "ads/core/AdError.h"
#include "ads/core/AdInfo.h"
#include "ads/core/AdLoadRequest.h"
#include "ads/core/AdLoggerExtensions.h"
#include "ads/core/IAdLoadCallbacks.h"
#include "ads/core/IAdMetrics.h"
#include "ads/core/IAdUnitContext.h"
#include "ads/core/IAdUnitInfo.h"
#include "framework/core/Exceptions.h"
#include "framework/logging/NullLogger.h"

namespace Corvella::Ads {
namespace {

// Throws from within the initializer list, before the constructor goes on to use its arguments.
const IAdUnitInfo* RequireLoaderUnit(const std::shared_ptr<IAdUnitInfo>& adUnit) {
    if (!adUnit) {
        throw ArgumentNullException("adUnit");
    }
    return adUnit.get();
}

IAdUnitContext* RequireLoaderContext(const std::shared_ptr<IAdUnitContext>& context) {
    if (!context) {
        throw ArgumentNullException("context");
    }
    return context.get();
}

} // namespace

// Members initialize in the order the class declares them. context_ comes before logger_,
// metricsRecorder_ and loadCallbacks_, so a null context throws before those three dereference it.
AdLoader::AdLoader(const std::shared_ptr<IAdUnitInfo>& adUnit, const std::shared_ptr<IAdUnitContext>& context)
    : adUnitRef_(adUnit), adUnit_(RequireLoaderUnit(adUnit)), context_(RequireLoaderContext(context)),
      logger_(context->Logger() ? context->Logger() : Logging::NullLogger::Instance()),
      metricsRecorder_(&context->MetricsRecorder()), loadCallbacks_(context->LoadCallbacks()) {}

const std::string& AdLoader::AdUnitId() const {
    return adUnit_->AdUnitId();
}

const std::string& AdLoader::AdUnitName() const {
    return adUnit_->AdUnitName();
}

double AdLoader::PeekUnusedValue() const {
    const std::shared_ptr<AdInfo> ad = PeekUnused();
    // This is the revenue as reported, so it can be negative or not a number, unlike the value
    // OnAdLoaded records.
    return ad ? ad->Revenue() : 0;
}

void AdLoader::SetState(AdLoadStates state) {
    // The exchange returns the state it replaced in the same atomic step, so the log names the
    // true predecessor even when two threads set the state at once.
    const auto previous = static_cast<AdLoadStates>(state_.exchange(static_cast<std::int32_t>(state)));
    if (previous != state) {
        AdLoggerExtensions::LogLoadStateChanged(*logger_, *adUnit_, previous, state);
    }
}

bool AdLoader::TrySetLoadState(AdLoadStates state, AdLoadStates expected) {
    auto current = static_cast<std::int32_t>(expected);
    // The strong form doesn't fail spuriously, so false means that the state really was another
    // one. The state is then left alone and nothing is logged.
    if (!state_.compare_exchange_strong(current, static_cast<std::int32_t>(state))) {
        return false;
    }
    AdLoggerExtensions::LogLoadStateChanged(*logger_, *adUnit_, expected, state);
    return true;
}

void AdLoader::SetLoadState(AdLoadStates state, AdLoadStates expected) {
    auto current = static_cast<std::int32_t>(expected);
    if (state_.compare_exchange_strong(current, static_cast<std::int32_t>(state))) {
        AdLoggerExtensions::LogLoadStateChanged(*logger_, *adUnit_, expected, state);
        return;
    }
    // The failed exchange has written the actual state into current, which is what the message
    // prints as a number.
    throw InvalidOperationException(adUnit_->AdUnitName() + " " + adUnit_->Tag() + " is in invalid state " +
                                    std::to_string(current) + " (" + ToString(expected) +
                                    " expected, target state is " + ToString(state) + ")");
}

void AdLoader::ThrowNotLoaded() const {
    throw InvalidOperationException("No ads for " + adUnit_->AdUnitName() + " " + adUnit_->Tag() + " is loaded.");
}

void AdLoader::OnAdLoadStarted(const std::shared_ptr<AdLoadRequest>& request) {
    AdLoggerExtensions::LogLoadStarted(*logger_, *request);
    metricsRecorder_->RecordAdRequest();
}

void AdLoader::OnAdLoaded(const std::shared_ptr<AdLoadRequest>& request, const std::shared_ptr<AdInfo>& ad,
                          bool autoLoaded) {
    AdLoggerExtensions::LogLoaded(*logger_, *request, *ad);
    AdLoggerExtensions::LogWaterfallInfo(*logger_, *request, *ad);
    // Such a load counts its request here; for the others OnAdLoadStarted does it. Passing true
    // after OnAdLoadStarted would count the request twice.
    if (autoLoaded) {
        metricsRecorder_->RecordAdRequest();
    }
    double revenue = ad->Revenue();
    // Written as a negation so that NaN is caught too, since NaN >= 0 is false. Both -1 and NaN
    // are recorded as 0, while 0 passes unchanged.
    if (!(revenue >= 0)) {
        AdLoggerExtensions::LogInvalidRevenue(*logger_, *request, *ad);
        revenue = 0;
    }
    metricsRecorder_->RecordAdLoaded(revenue);
    if (loadCallbacks_ != nullptr) {
        loadCallbacks_->OnAdLoaded(request, ad);
    }
}

// Counts the request as OnAdLoaded does, but records no value. The error is dereferenced for the
// log, so it must not be null.
void AdLoader::OnAdLoadFailed(const std::shared_ptr<AdLoadRequest>& request, const std::shared_ptr<AdError>& error,
                              bool autoLoaded) {
    AdLoggerExtensions::LogLoadFailed(*logger_, *request, *error);
    if (autoLoaded) {
        metricsRecorder_->RecordAdRequest();
    }
    if (loadCallbacks_ != nullptr) {
        loadCallbacks_->OnAdLoadFailed(request, error);
    }
}

void AdLoader::OnAdExpired(const std::shared_ptr<AdLoadRequest>& request, const std::shared_ptr<AdInfo>& ad) {
    // The unit comes from the request, not from the loader's own pointer.
    AdLoggerExtensions::LogExpired(*logger_, *request->AdUnit(), *ad);
    if (loadCallbacks_ != nullptr) {
        loadCallbacks_->OnAdExpired(request, ad);
    }
}

void AdLoader::OnLoadCooldown(const AdLoadRequest& request, std::chrono::nanoseconds cooldown) {
    AdLoggerExtensions::LogLoadCooldown(*logger_, request, cooldown);
}

void AdLoader::OnLoadingStopped(const AdLoadRequest& request, std::string_view reason) {
    AdLoggerExtensions::LogLoadingStopped(*logger_, request, reason);
}

} // namespace Corvella::Ads
