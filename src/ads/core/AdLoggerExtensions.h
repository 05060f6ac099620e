#pragma once

// The log entries of the ads framework, one operation per entry, each with its fixed event id and level, a
// finished message text and its named properties in a fixed order, so that the logs can be searched by unit,
// funnel and ad. Except for the plugin failure, an operation returns before building anything when its level
// is off for the logger.
//
// Property groups: the unit ("AdProvider", "AdUnitName", "AdUnitId", "Tag"); the ad ("AdProvider" ...
// "ExtraData"); the error ("ErrorCode", "ErrorMessage", "ErrorCategory"); and the present state of every
// presentation entry ("Tag", "Placement", "Position", "Funnel", "ShouldReward", the ad, the error when there is
// one, "OriginalAdUnitName" for an override, "TimeSinceCompleted" once complete, and "EventLog" on the
// completed, failed and dismissed entries), which also carries the error's inner exception.

#include "ads/core/AdEnums.h"
#include "framework/logging/ILogger.h"
#include "framework/logging/LoggerStateBuilder.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <string_view>

namespace Corvella::Ads {

class AdError;
class AdInfo;
class AdLoadRequest;
class AdPresentResult;
class IAdProviderPlugin;
class IAdUnitDefinition;

struct AdLoggerExtensions {
    using ILogger = Logging::ILogger;
    using LogLevel = Logging::LogLevel;
    using LoggerStateBuilder = Logging::LoggerStateBuilder;

    // 10000 AdPaid, Information.
    static void LogPaid(ILogger& logger, const AdPresentResult& result, const AdInfo& ad);
    // 10000 AdPaid, Warning: a paid impression whose revenue is negative or not a number (recorded as 0).
    static void LogInvalidPaidRevenue(ILogger& logger, const AdPresentResult& result, const AdInfo& ad);
    // 10001 AdError, Error: an invalid, unmatched or other presentation error.
    static void LogPresentError(ILogger& logger, const AdPresentResult& result, const AdInfo& ad,
                                std::string_view error, std::string_view errorInfo);
    // 10001 AdError, Error, always written: a plugin raised in the operation.
    static void LogPluginException(ILogger& logger, const IAdProviderPlugin& plugin, std::string_view operation,
                                   const std::exception_ptr& exception);
    // 10002 WatchdogTimeout, Warning.
    static void LogWatchdogTimeout(ILogger& logger, const AdPresentResult& result, std::string_view reason,
                                   std::string_view errorInfo);
    // 10010 AdInitialize, Information (the provider); 10010 AdUnitInitialize, Debug (a unit).
    static void LogInitializeStarted(ILogger& logger, std::string_view providerId);
    static void LogInitializeStarted(ILogger& logger, const IAdUnitDefinition& adUnit);
    // 10011 AdInitialized, Information.
    static void LogInitialized(ILogger& logger, std::string_view providerId);
    // 10012 AdInitializeFailed, Warning.
    static void LogInitializeFailed(ILogger& logger, std::string_view providerId, const AdError& error);
    // 10020 AdLoadStarted, Debug.
    static void LogLoadStarted(ILogger& logger, const AdLoadRequest& request);
    // 10021 AdLoaded, Information.
    static void LogLoaded(ILogger& logger, const AdLoadRequest& request, const AdInfo& ad);
    // 10021 AdLoaded, Warning: the SDK reported a revenue that is negative or not a number.
    static void LogInvalidRevenue(ILogger& logger, const AdLoadRequest& request, const AdInfo& ad);
    // 10022 AdLoadFailed: Information for NoFill, Error for SetupError, Warning otherwise.
    static void LogLoadFailed(ILogger& logger, const AdLoadRequest& request, const AdError& error);
    // 10023 AdExpired, Warning.
    static void LogExpired(ILogger& logger, const IAdUnitDefinition& adUnit, const AdInfo& ad);
    // 10024 AdLoadStateChanged, Trace.
    static void LogLoadStateChanged(ILogger& logger, const IAdUnitDefinition& adUnit, AdLoadStates from,
                                    AdLoadStates to);
    // 10025 AdLoadStopped, Warning.
    static void LogLoadingStopped(ILogger& logger, const AdLoadRequest& request, std::string_view reason);
    // 10026 AdLoadCooldown, Debug.
    static void LogLoadCooldown(ILogger& logger, const AdLoadRequest& request, std::chrono::nanoseconds cooldown);
    // 10027 AdWaterfall, Debug; nothing when the ad has no waterfall.
    static void LogWaterfallInfo(ILogger& logger, const AdLoadRequest& request, const AdInfo& ad);
    // 10030 AdInvoked, Information.
    static void LogPresentStarted(ILogger& logger, const AdPresentResult& result, const AdInfo& ad);
    // 10031 AdCompleted, Information: with the present error, or an error made of the exception.
    static void LogPresentCompleted(ILogger& logger, const AdPresentResult& result, const AdError* presentError,
                                    const std::exception_ptr& exception);
    // 10032 AdPresented, Information.
    static void LogPresented(ILogger& logger, const AdPresentResult& result, const AdInfo& ad);
    // 10033 AdFailed, Warning.
    static void LogPresentFailed(ILogger& logger, const AdPresentResult& result, const AdInfo& ad,
                                 const AdError& error);
    // 10034 AdDismissed, Information.
    static void LogDismissed(ILogger& logger, const AdPresentResult& result, const AdInfo& ad);
    // 10035 AdRefreshed, Debug.
    static void LogRefreshed(ILogger& logger, const AdPresentResult& result, const AdInfo& ad);
    // 10036 AdImpressionRecorded, Debug.
    static void LogImpressionRecorded(ILogger& logger, const AdPresentResult& result, const AdInfo& ad);
    // 10037 AdRewarded, Debug.
    static void LogRewarded(ILogger& logger, const AdPresentResult& result, const AdInfo& ad);
    // 10038 AdClicked, 10039 AdExpanded, 10040 AdCollapsed, Information.
    static void LogClicked(ILogger& logger, const AdPresentResult& result, const AdInfo& ad);
    static void LogExpanded(ILogger& logger, const AdPresentResult& result, const AdInfo& ad);
    static void LogCollapsed(ILogger& logger, const AdPresentResult& result, const AdInfo& ad);
    // 10041 AdRotate, Debug: the visible result will be replaced by the target unit's ad.
    static void LogRotate(ILogger& logger, const AdPresentResult& visible, const IAdUnitDefinition& target,
                          std::string_view reason);

    // The shared builders.
    static void AddAdUnit(LoggerStateBuilder& builder, const IAdUnitDefinition& adUnit);
    static void AddAdInfo(LoggerStateBuilder& builder, const AdInfo& ad);
    static void AddAdError(LoggerStateBuilder& builder, const AdError& error);
    static void LogPresentState(ILogger& logger, LogLevel level, Logging::EventId eventId,
                                const AdPresentResult& result, const AdInfo* ad, const AdError* error,
                                std::string_view message);
};

} // namespace Corvella::Ads
