/*
 * Turns ad events into structured log entries: a readable message plus named properties and an
 * event id. Load and initialize events build their entry directly with a state builder, adding the
 * unit, request, ad or error through the shared Add helpers. Presentation events compose only
 * their message and pass it to LogPresentState, which attaches the common properties. Nearly every
 * method tests the level first, so that a disabled level costs no text building. Nothing is stored
 * between calls.
 */
#include "ads/core/AdLoggerExtensions.h"

#include "ads/core/AdError.h"
#include "ads/core/AdExtensions.h"
#include "ads/core/AdInfo.h"
#include "ads/core/AdLoadRequest.h"
#include "ads/core/AdPresentResult.h"
#include "ads/core/IAdProviderPlugin.h"
#include "ads/core/IAdUnitInfo.h"
#include "framework/common/TypeNames.h"
#include "framework/logging/InvariantFormat.h"
#include "framework/logging/LoggerExtensions.h"

#include <typeindex>

namespace Corvella::Ads {
namespace {

using Logging::EventId;
using Logging::LogLevel;

// Ids are grouped: 10000 to 10002 for paid, error and timeout, 10010 to 10012 for initializing,
// 10020 to 10027 for loading and 10030 to 10041 for presenting. The two initialize events share
// 10010 and differ by name only.
constexpr EventId AdPaidEvent{10000, "AdPaid"};
constexpr EventId AdErrorEvent{10001, "AdError"};
constexpr EventId WatchdogTimeoutEvent{10002, "WatchdogTimeout"};
constexpr EventId AdInitializeEvent{10010, "AdInitialize"};
constexpr EventId AdUnitInitializeEvent{10010, "AdUnitInitialize"};
constexpr EventId AdInitializedEvent{10011, "AdInitialized"};
constexpr EventId AdInitializeFailedEvent{10012, "AdInitializeFailed"};
constexpr EventId AdLoadStartedEvent{10020, "AdLoadStarted"};
constexpr EventId AdLoadedEvent{10021, "AdLoaded"};
constexpr EventId AdLoadFailedEvent{10022, "AdLoadFailed"};
constexpr EventId AdExpiredEvent{10023, "AdExpired"};
constexpr EventId AdLoadStateChangedEvent{10024, "AdLoadStateChanged"};
constexpr EventId AdLoadStoppedEvent{10025, "AdLoadStopped"};
constexpr EventId AdLoadCooldownEvent{10026, "AdLoadCooldown"};
constexpr EventId AdWaterfallEvent{10027, "AdWaterfall"};
constexpr EventId AdInvokedEvent{10030, "AdInvoked"};
constexpr EventId AdCompletedEvent{10031, "AdCompleted"};
constexpr EventId AdPresentedEvent{10032, "AdPresented"};
constexpr EventId AdFailedEvent{10033, "AdFailed"};
constexpr EventId AdDismissedEvent{10034, "AdDismissed"};
constexpr EventId AdRefreshedEvent{10035, "AdRefreshed"};
constexpr EventId AdImpressionRecordedEvent{10036, "AdImpressionRecorded"};
constexpr EventId AdRewardedEvent{10037, "AdRewarded"};
constexpr EventId AdClickedEvent{10038, "AdClicked"};
constexpr EventId AdExpandedEvent{10039, "AdExpanded"};
constexpr EventId AdCollapsedEvent{10040, "AdCollapsed"};
constexpr EventId AdRotateEvent{10041, "AdRotate"};

// Both tests must pass. Callers use this before they compose a message, because the strings are
// the costly part of an entry that would be dropped.
bool IsOn(const Logging::ILogger& logger, LogLevel level) {
    return logger.PassesMinimumLevel(level) && logger.IsEnabled(level);
}

// The format AdInfo::ToString uses for revenue, so amounts look the same in both texts.
void AppendFixed8(std::string& out, double value) {
    Logging::InvariantFormat::AppendDouble(out, value, "F8");
}

void AppendSeconds(std::string& out, std::int64_t milliseconds) {
    // Dividing by a floating 1000.0 keeps the fraction: 1500 ms is formatted from 1.5, where an
    // integer division would give 1.
    Logging::InvariantFormat::AppendDouble(out, static_cast<double>(milliseconds) / 1000.0, "N");
}

// "{unit name} {tag}".
std::string UnitText(const IAdUnitDefinition& adUnit) {
    std::string text;
    // The extra 48 characters leave room for what callers append, such as " loaded: ", often
    // without a second allocation.
    text.reserve(adUnit.AdUnitName().size() + adUnit.Tag().size() + 48);
    text += adUnit.AdUnitName();
    text += ' ';
    text += adUnit.Tag();
    return text;
}

void AddRequest(Logging::LoggerStateBuilder& builder, const AdLoadRequest& request) {
    // The property holds the attempt counted from 0, while the message of LogLoadFailed counts
    // from 1: a first attempt is 0 here and "(1)" there.
    builder.AddProperty("RetryAttempt", request.RetryAttempt());
    builder.AddProperty("LoadFunnel", std::string_view(request.LoadFunnel()));
}

void WithErrorInfo(std::string& message, std::string_view errorInfo) {
    // Without details the message stays on one line; otherwise they follow on a new line, indented
    // by a tab.
    if (!errorInfo.empty()) {
        message += "\n\t";
        message += errorInfo;
    }
}

bool CarriesEventLog(const EventId& eventId) noexcept {
    // Compares ids only. These three events are the ones whose entries get the EventLog property
    // in LogPresentState.
    return eventId.Id == AdCompletedEvent.Id || eventId.Id == AdFailedEvent.Id || eventId.Id == AdDismissedEvent.Id;
}

// "{D}" followed by the text, as one present-state entry about the ad.
void LogPresentText(Logging::ILogger& logger, LogLevel level, EventId eventId, const AdPresentResult& result,
                    const AdInfo& ad, std::string_view text) {
    // LogPresentState repeats this test, but by then the message would already have been built.
    if (!IsOn(logger, level)) {
        return;
    }
    std::string message = result.Description();
    message += text;
    AdLoggerExtensions::LogPresentState(logger, level, eventId, result, &ad, nullptr, message);
}

} // namespace

// Shares the provider, unit name and unit id properties with AddAdInfo, so an entry uses one of
// the two, not both.
void AdLoggerExtensions::AddAdUnit(LoggerStateBuilder& builder, const IAdUnitDefinition& adUnit) {
    builder.AddProperty("AdProvider", std::string_view(adUnit.AdProvider()));
    builder.AddProperty("AdUnitName", std::string_view(adUnit.AdUnitName()));
    builder.AddProperty("AdUnitId", std::string_view(adUnit.AdUnitId()));
    builder.AddProperty("Tag", std::string_view(adUnit.Tag()));
}

// Covers the ad and its load funnel but not the unit's tag, which AdInfo doesn't hold; callers add
// Tag themselves.
void AdLoggerExtensions::AddAdInfo(LoggerStateBuilder& builder, const AdInfo& ad) {
    builder.AddProperty("AdProvider", std::string_view(ad.AdProvider()));
    builder.AddProperty("AdUnitName", std::string_view(ad.AdUnitName()));
    builder.AddProperty("AdUnitId", std::string_view(ad.AdUnitId()));
    builder.AddProperty("AdId", std::string_view(ad.AdId()));
    builder.AddProperty("AdFormat", std::string_view(ad.AdFormat()));
    builder.AddProperty("AdSource", std::string_view(ad.AdSource()));
    builder.AddProperty("AdSourceInstanceId", std::string_view(ad.AdSourceInstanceId()));
    builder.AddProperty("AdSourceInstanceName", std::string_view(ad.AdSourceInstanceName()));
    // An unset creative id is passed as a null pointer, which keeps it distinct from an empty one.
    // Texts read through TextOrEmpty, such as AdSource, lose that difference.
    builder.AddProperty("CreativeId", ad.CreativeId() ? ad.CreativeId()->c_str() : nullptr);
    builder.AddProperty("Revenue", ad.Revenue());
    builder.AddProperty("RevenuePrecision", ad.RevenuePrecision() ? ad.RevenuePrecision()->c_str() : nullptr);
    builder.AddProperty("CurrencyCode", std::string_view(ad.CurrencyCode()));
    builder.AddProperty("LoadFunnel", std::string_view(ad.LoadFunnel()));
    builder.AddProperty("Latency", std::chrono::nanoseconds(ad.Latency()));
    // Computed at the time of logging, so two entries about the same ad show different ages as
    // time passes.
    builder.AddProperty("Age", std::chrono::nanoseconds(ad.Age()));
    // ExtraDataStr returns a copy. The local keeps it alive while its character pointer is passed
    // on.
    const std::optional<std::string> extraData = ad.ExtraDataStr();
    builder.AddProperty("ExtraData", extraData ? extraData->c_str() : nullptr);
}

// Adds code, message and category only. The error's inner exception goes to the builder's Log call
// instead, so callers pass it there.
void AdLoggerExtensions::AddAdError(LoggerStateBuilder& builder, const AdError& error) {
    builder.AddProperty("ErrorCode", error.ErrorCode());
    builder.AddProperty("ErrorMessage", std::string_view(error.ErrorMessage()));
    builder.AddProperty("ErrorCategory", std::string_view(ToString(error.ErrorCategory())));
}

// The common end of the presentation events. The ad and the error are both optional: a null one
// simply leaves its properties out. The result must have a unit, whose tag is read unchecked.
void AdLoggerExtensions::LogPresentState(ILogger& logger, LogLevel level, Logging::EventId eventId,
                                         const AdPresentResult& result, const AdInfo* ad, const AdError* error,
                                         std::string_view message) {
    // Tested here as well because this method can be called directly, not only through the
    // wrappers that have tested already.
    if (!IsOn(logger, level)) {
        return;
    }
    auto builder = LoggerExtensions::GetStateBuilder(logger, message);
    builder.AddProperty("Tag", std::string_view(result.AdUnit()->Tag()));
    builder.AddProperty("Placement", std::string_view(result.PlacementId()));
    builder.AddProperty("Position", std::string_view(ToString(result.Placement().Position())));
    builder.AddProperty("Funnel", std::string_view(result.Funnel()));
    builder.AddProperty("ShouldReward", result.ShouldReward());
    if (ad != nullptr) {
        AddAdInfo(builder, *ad);
    }
    if (error != nullptr) {
        AddAdError(builder, *error);
    }
    // Present only when the result has an original unit, so the absence of the property carries
    // meaning.
    if (result.OriginalAdUnit()) {
        builder.AddProperty("OriginalAdUnitName", std::string_view(result.OriginalAdUnit()->AdUnitName()));
    }
    if (result.IsCompleted()) {
        // Even a completed result may have no time to report, so the property depends on both
        // tests.
        if (const auto sinceCompleted = result.TimeSinceCompleted()) {
            builder.AddProperty("TimeSinceCompleted", std::chrono::nanoseconds(*sinceCompleted));
        }
    }
    // Limited to the completed, failed and dismissed events, which spares the other entries the
    // conversion to CSV.
    if (CarriesEventLog(eventId)) {
        builder.AddProperty("EventLog", std::string_view(AdExtensions::ToCsv(result.EventLog())));
    }
    // The exception comes from the error, so an entry without an error has none.
    builder.Log(level, eventId, error != nullptr ? error->InnerException() : nullptr);
}

// With a revenue of 0.0125 the message is the description, " paid: USD " and the amount in the F8
// format. The ad's full data goes along as properties.
void AdLoggerExtensions::LogPaid(ILogger& logger, const AdPresentResult& result, const AdInfo& ad) {
    if (!IsOn(logger, LogLevel::Information)) {
        return;
    }
    std::string message = result.Description();
    message += " paid: ";
    message += ad.CurrencyCode();
    message += ' ';
    AppendFixed8(message, ad.Revenue());
    LogPresentState(logger, LogLevel::Information, AdPaidEvent, result, &ad, nullptr, message);
}

void AdLoggerExtensions::LogInvalidPaidRevenue(ILogger& logger, const AdPresentResult& result, const AdInfo& ad) {
    if (!IsOn(logger, LogLevel::Warning)) {
        return;
    }
    std::string message = result.Description();
    message += " paid an invalid revenue (";
    // Printed without the F8 format of LogPaid. The entry keeps the AdPaid event id, so the level
    // and the text tell it from a normal payment.
    Logging::InvariantFormat::AppendDouble(message, ad.Revenue(), {});
    message += "): recorded as 0";
    LogPresentState(logger, LogLevel::Warning, AdPaidEvent, result, &ad, nullptr, message);
}

void AdLoggerExtensions::LogPresentError(ILogger& logger, const AdPresentResult& result, const AdInfo& ad,
                                         std::string_view error, std::string_view errorInfo) {
    if (!IsOn(logger, LogLevel::Error)) {
        return;
    }
    std::string message = result.Description();
    message += " error: ";
    message += error;
    WithErrorInfo(message, errorInfo);
    // Wraps the plain text in an error so that the entry gets the same error properties as other
    // failures. The extra details appear in the message only.
    const AdError adError(AdError::UnknownErrorCode, std::string(error), AdErrorCategories::InternalError);
    LogPresentState(logger, LogLevel::Error, AdErrorEvent, result, &ad, &adError, message);
}

// Works without a level test, so the message is composed on every call.
void AdLoggerExtensions::LogPluginException(ILogger& logger, const IAdProviderPlugin& plugin,
                                            std::string_view operation, const std::exception_ptr& exception) {
    // typeid on the reference yields the concrete plugin class, so the message names the
    // implementation rather than the interface.
    const std::type_index type(typeid(plugin));
    std::string message = "Unhandled plugin exception at ";
    message += TypeNames::FullName(type);
    message += '.';
    message += operation;
    auto builder = LoggerExtensions::GetStateBuilder(logger, message);
    // The property takes the short type name, while the message has the full one followed by the
    // operation.
    builder.AddProperty("Plugin", std::string_view(TypeNames::ShortName(type)));
    builder.Log(LogLevel::Error, AdErrorEvent, exception);
}

void AdLoggerExtensions::LogWatchdogTimeout(ILogger& logger, const AdPresentResult& result, std::string_view reason,
                                            std::string_view errorInfo) {
    if (!IsOn(logger, LogLevel::Warning)) {
        return;
    }
    std::string message = result.Description();
    message += " timeout: ";
    message += reason;
    WithErrorInfo(message, errorInfo);
    // The timeout category separates this from LogPresentError, which builds its error the same
    // way but as an internal one.
    const AdError adError(AdError::UnknownErrorCode, std::string(reason), AdErrorCategories::TimeoutError);
    // The ad is taken from the result and may be null; LogPresentState then leaves out the ad
    // properties.
    LogPresentState(logger, LogLevel::Warning, WatchdogTimeoutEvent, result, result.Ad().get(), &adError, message);
}

// The provider's own start is logged at Information; the overload for a single unit uses Debug.
void AdLoggerExtensions::LogInitializeStarted(ILogger& logger, std::string_view providerId) {
    if (!IsOn(logger, LogLevel::Information)) {
        return;
    }
    auto builder = LoggerExtensions::GetStateBuilder(logger, "Initializing");
    builder.AddProperty("AdProvider", providerId);
    builder.Log(LogLevel::Information, AdInitializeEvent, nullptr);
}

void AdLoggerExtensions::LogInitializeStarted(ILogger& logger, const IAdUnitDefinition& adUnit) {
    if (!IsOn(logger, LogLevel::Debug)) {
        return;
    }
    // For a unit "Banner" with tag "main" and id "u1" this gives "Initializing Banner main (u1)".
    std::string message = "Initializing ";
    message += UnitText(adUnit);
    message += " (";
    message += adUnit.AdUnitId();
    message += ')';
    auto builder = LoggerExtensions::GetStateBuilder(logger, message);
    AddAdUnit(builder, adUnit);
    builder.Log(LogLevel::Debug, AdUnitInitializeEvent, nullptr);
}

void AdLoggerExtensions::LogInitialized(ILogger& logger, std::string_view providerId) {
    if (!IsOn(logger, LogLevel::Information)) {
        return;
    }
    auto builder = LoggerExtensions::GetStateBuilder(logger, "Initialized");
    builder.AddProperty("AdProvider", providerId);
    builder.Log(LogLevel::Information, AdInitializedEvent, nullptr);
}

void AdLoggerExtensions::LogInitializeFailed(ILogger& logger, std::string_view providerId, const AdError& error) {
    if (!IsOn(logger, LogLevel::Warning)) {
        return;
    }
    auto builder = LoggerExtensions::GetStateBuilder(logger, "Initialize failed: " + error.ToString());
    builder.AddProperty("AdProvider", providerId);
    AddAdError(builder, error);
    // The inner exception is passed separately because AddAdError doesn't include it.
    builder.Log(LogLevel::Warning, AdInitializeFailedEvent, error.InnerException());
}

// The unit comes from the request, so the request must be one built with a unit, which its
// constructor enforces.
void AdLoggerExtensions::LogLoadStarted(ILogger& logger, const AdLoadRequest& request) {
    if (!IsOn(logger, LogLevel::Debug)) {
        return;
    }
    const IAdUnitInfo& adUnit = *request.AdUnit();
    auto builder = LoggerExtensions::GetStateBuilder(logger, UnitText(adUnit) + " load started");
    AddRequest(builder, request);
    AddAdUnit(builder, adUnit);
    builder.Log(LogLevel::Debug, AdLoadStartedEvent, nullptr);
}

void AdLoggerExtensions::LogLoaded(ILogger& logger, const AdLoadRequest& request, const AdInfo& ad) {
    if (!IsOn(logger, LogLevel::Information)) {
        return;
    }
    const IAdUnitInfo& adUnit = *request.AdUnit();
    std::string message = UnitText(adUnit);
    message += " loaded: ";
    message += ad.AdSource();
    message += " (";
    message += ad.CurrencyCode();
    message += ' ';
    AppendFixed8(message, ad.Revenue());
    message += ')';
    auto builder = LoggerExtensions::GetStateBuilder(logger, message);
    AddAdInfo(builder, ad);
    // AddRequest isn't used here: it would add LoadFunnel a second time, after AddAdInfo has
    // already added the ad's.
    builder.AddProperty("RetryAttempt", request.RetryAttempt());
    builder.AddProperty("Tag", std::string_view(adUnit.Tag()));
    builder.Log(LogLevel::Information, AdLoadedEvent, nullptr);
}

// AdLoader::OnAdLoaded calls this after LogLoaded, so an ad with a bad revenue gives two entries
// with the AdLoaded event, the second a warning. The Revenue property still shows the value as
// reported.
void AdLoggerExtensions::LogInvalidRevenue(ILogger& logger, const AdLoadRequest& request, const AdInfo& ad) {
    if (!IsOn(logger, LogLevel::Warning)) {
        return;
    }
    const IAdUnitInfo& adUnit = *request.AdUnit();
    std::string message = UnitText(adUnit);
    message += " loaded with an invalid revenue (";
    Logging::InvariantFormat::AppendDouble(message, ad.Revenue(), {});
    message += "): recorded as 0";
    auto builder = LoggerExtensions::GetStateBuilder(logger, message);
    AddAdInfo(builder, ad);
    builder.AddProperty("RetryAttempt", request.RetryAttempt());
    builder.AddProperty("Tag", std::string_view(adUnit.Tag()));
    builder.Log(LogLevel::Warning, AdLoadedEvent, nullptr);
}

void AdLoggerExtensions::LogLoadFailed(ILogger& logger, const AdLoadRequest& request, const AdError& error) {
    // No fill is logged as Information, a setup error as Error and any other category as Warning.
    // The level has to be known before it can be tested below.
    const LogLevel level = error.ErrorCategory() == AdErrorCategories::NoFill       ? LogLevel::Information
                           : error.ErrorCategory() == AdErrorCategories::SetupError ? LogLevel::Error
                                                                                    : LogLevel::Warning;
    if (!IsOn(logger, level)) {
        return;
    }
    const IAdUnitInfo& adUnit = *request.AdUnit();
    std::string message = UnitText(adUnit);
    message += " load failed (";
    // Counts from 1 for the reader: attempt 0 prints "(1)". Widening to 64 bits before adding
    // keeps the largest attempt from overflowing.
    message += std::to_string(static_cast<std::int64_t>(request.RetryAttempt()) + 1);
    message += "): ";
    message += error.ToString();
    auto builder = LoggerExtensions::GetStateBuilder(logger, message);
    AddRequest(builder, request);
    AddAdUnit(builder, adUnit);
    AddAdError(builder, error);
    builder.Log(level, AdLoadFailedEvent, error.InnerException());
}

// Takes the unit directly instead of a request, so both AdLoadResult::Present and
// AdLoader::OnAdExpired can use it.
void AdLoggerExtensions::LogExpired(ILogger& logger, const IAdUnitDefinition& adUnit, const AdInfo& ad) {
    if (!IsOn(logger, LogLevel::Warning)) {
        return;
    }
    auto builder = LoggerExtensions::GetStateBuilder(logger, UnitText(adUnit) + " expired");
    AddAdInfo(builder, ad);
    builder.AddProperty("Tag", std::string_view(adUnit.Tag()));
    builder.Log(LogLevel::Warning, AdExpiredEvent, nullptr);
}

void AdLoggerExtensions::LogLoadStateChanged(ILogger& logger, const IAdUnitDefinition& adUnit, AdLoadStates from,
                                             AdLoadStates to) {
    if (!IsOn(logger, LogLevel::Trace)) {
        return;
    }
    // The names are kept in locals because they serve twice, in the message and as the StateFrom
    // and StateTo properties.
    const std::string fromName = ToString(from);
    const std::string toName = ToString(to);
    auto builder =
        LoggerExtensions::GetStateBuilder(logger, UnitText(adUnit) + " state changed: " + fromName + " -> " + toName);
    builder.AddProperty("StateFrom", std::string_view(fromName));
    builder.AddProperty("StateTo", std::string_view(toName));
    AddAdUnit(builder, adUnit);
    builder.Log(LogLevel::Trace, AdLoadStateChangedEvent, nullptr);
}

void AdLoggerExtensions::LogLoadingStopped(ILogger& logger, const AdLoadRequest& request, std::string_view reason) {
    if (!IsOn(logger, LogLevel::Warning)) {
        return;
    }
    const IAdUnitInfo& adUnit = *request.AdUnit();
    std::string message = UnitText(adUnit);
    message += " loading stopped: ";
    message += reason;
    auto builder = LoggerExtensions::GetStateBuilder(logger, message);
    AddRequest(builder, request);
    // The reason is in the message too; the separate property lets entries be filtered by it
    // without parsing text.
    builder.AddProperty("Reason", reason);
    AddAdUnit(builder, adUnit);
    builder.Log(LogLevel::Warning, AdLoadStoppedEvent, nullptr);
}

void AdLoggerExtensions::LogLoadCooldown(ILogger& logger, const AdLoadRequest& request,
                                         std::chrono::nanoseconds cooldown) {
    if (!IsOn(logger, LogLevel::Debug)) {
        return;
    }
    const IAdUnitInfo& adUnit = *request.AdUnit();
    std::string message = UnitText(adUnit);
    message += " load cooldown ";
    // Converted to floating seconds for the message, so 1500000000 ns is formatted from 1.5. The
    // Cooldown property keeps the exact duration.
    Logging::InvariantFormat::AppendDouble(message, std::chrono::duration<double>(cooldown).count(), "N");
    message += 's';
    auto builder = LoggerExtensions::GetStateBuilder(logger, message);
    AddRequest(builder, request);
    builder.AddProperty("Cooldown", cooldown);
    AddAdUnit(builder, adUnit);
    builder.Log(LogLevel::Debug, AdLoadCooldownEvent, nullptr);
}

void AdLoggerExtensions::LogWaterfallInfo(ILogger& logger, const AdLoadRequest& request, const AdInfo& ad) {
    const std::shared_ptr<const AdWaterfallInfo>& waterfall = ad.WaterfallInfo();
    // An ad without waterfall data is normal, so it is passed over silently. AdLoader::OnAdLoaded
    // relies on this and calls for every ad.
    if (!waterfall || !IsOn(logger, LogLevel::Debug)) {
        return;
    }
    const IAdUnitInfo& adUnit = *request.AdUnit();
    auto builder = LoggerExtensions::GetStateBuilder(logger, UnitText(adUnit) + " waterfall: " + waterfall->ToString());
    AddAdInfo(builder, ad);
    // As in LogLoaded, the load funnel is already among the ad's properties, so only the attempt
    // and the tag are added besides the waterfall name.
    builder.AddProperty("WaterfallName", std::string_view(waterfall->Name()));
    builder.AddProperty("RetryAttempt", request.RetryAttempt());
    builder.AddProperty("Tag", std::string_view(adUnit.Tag()));
    builder.Log(LogLevel::Debug, AdWaterfallEvent, nullptr);
}

void AdLoggerExtensions::LogPresentStarted(ILogger& logger, const AdPresentResult& result, const AdInfo& ad) {
    if (!IsOn(logger, LogLevel::Information)) {
        return;
    }
    std::string message = result.Description();
    message += " invoked";
    // An override must have an original unit, since it is dereferenced here. The text names that
    // unit and its value, so the entry shows what the chosen ad was preferred to.
    if (result.IsOverride()) {
        message += " (overrides ";
        message += result.OriginalAdUnit()->AdUnitName();
        message += ' ';
        AppendFixed8(message, result.OriginalAdUnit()->Value());
        message += ')';
    }
    LogPresentState(logger, LogLevel::Information, AdInvokedEvent, result, &ad, nullptr, message);
}

// Logged at Information whether or not the presentation went well; the outcome shows in the
// attached error. The explicit error wins over the exception, which is used only when there is no
// error.
void AdLoggerExtensions::LogPresentCompleted(ILogger& logger, const AdPresentResult& result,
                                             const AdError* presentError, const std::exception_ptr& exception) {
    if (!IsOn(logger, LogLevel::Information)) {
        return;
    }
    std::string message = result.Description();
    message += " completed";
    // Zero means that there is no time to report, and the " after ...s" part is left out.
    if (const std::int32_t sinceRefresh = result.TimeSinceRefreshMs(); sinceRefresh != 0) {
        message += " after ";
        AppendSeconds(message, sinceRefresh);
        message += 's';
    }
    message += result.ShouldReward() ? " (ShouldReward=True)" : " (ShouldReward=False)";
    if (presentError == nullptr && exception) {
        // The error lives only in this block, so the entry is written here, while the pointer to
        // it is still valid.
        const AdError fromException(exception);
        LogPresentState(logger, LogLevel::Information, AdCompletedEvent, result, result.Ad().get(), &fromException,
                        message);
        return;
    }
    LogPresentState(logger, LogLevel::Information, AdCompletedEvent, result, result.Ad().get(), presentError, message);
}

void AdLoggerExtensions::LogPresented(ILogger& logger, const AdPresentResult& result, const AdInfo& ad) {
    // The fixed-text events, this one and several below, share LogPresentText and differ only in
    // level, event and wording.
    LogPresentText(logger, LogLevel::Information, AdPresentedEvent, result, ad, " presented");
}

// The ad is a reference here, unlike in LogPresentCompleted, so a failure entry always has the
// ad's properties. Its event id also brings in the event log.
void AdLoggerExtensions::LogPresentFailed(ILogger& logger, const AdPresentResult& result, const AdInfo& ad,
                                          const AdError& error) {
    if (!IsOn(logger, LogLevel::Warning)) {
        return;
    }
    std::string message = result.Description();
    message += " failed: ";
    message += error.ToString();
    LogPresentState(logger, LogLevel::Warning, AdFailedEvent, result, &ad, &error, message);
}

void AdLoggerExtensions::LogDismissed(ILogger& logger, const AdPresentResult& result, const AdInfo& ad) {
    // The dismissed event is one of those in CarriesEventLog, so this entry includes the event log
    // although its message is fixed.
    LogPresentText(logger, LogLevel::Information, AdDismissedEvent, result, ad, " dismissed");
}

void AdLoggerExtensions::LogRefreshed(ILogger& logger, const AdPresentResult& result, const AdInfo& ad) {
    if (!IsOn(logger, LogLevel::Debug)) {
        return;
    }
    std::string message = result.Description();
    message += " refreshed";
    // Same rule as in LogPresentCompleted: 0 leaves the time out, and 2500 ms is formatted from
    // 2.5 seconds.
    if (const std::int32_t sinceRefresh = result.TimeSinceRefreshMs(); sinceRefresh != 0) {
        message += " after ";
        AppendSeconds(message, sinceRefresh);
        message += 's';
    }
    LogPresentState(logger, LogLevel::Debug, AdRefreshedEvent, result, &ad, nullptr, message);
}

void AdLoggerExtensions::LogImpressionRecorded(ILogger& logger, const AdPresentResult& result, const AdInfo& ad) {
    // Logged at Debug, like the reward below, while clicks, expansions and collapses are logged at
    // Information.
    LogPresentText(logger, LogLevel::Debug, AdImpressionRecordedEvent, result, ad, " impression recorded");
}

void AdLoggerExtensions::LogRewarded(ILogger& logger, const AdPresentResult& result, const AdInfo& ad) {
    LogPresentText(logger, LogLevel::Debug, AdRewardedEvent, result, ad, " rewarded");
}

void AdLoggerExtensions::LogClicked(ILogger& logger, const AdPresentResult& result, const AdInfo& ad) {
    LogPresentText(logger, LogLevel::Information, AdClickedEvent, result, ad, " clicked");
}

void AdLoggerExtensions::LogExpanded(ILogger& logger, const AdPresentResult& result, const AdInfo& ad) {
    LogPresentText(logger, LogLevel::Information, AdExpandedEvent, result, ad, " expanded");
}

void AdLoggerExtensions::LogCollapsed(ILogger& logger, const AdPresentResult& result, const AdInfo& ad) {
    LogPresentText(logger, LogLevel::Information, AdCollapsedEvent, result, ad, " collapsed");
}

// The properties describe the ad now visible. The target unit appears only by its tag, and only in
// the message.
void AdLoggerExtensions::LogRotate(ILogger& logger, const AdPresentResult& visible, const IAdUnitDefinition& target,
                                   std::string_view reason) {
    if (!IsOn(logger, LogLevel::Debug)) {
        return;
    }
    std::string message = visible.Description();
    message += " will be rotated to ";
    message += target.Tag();
    message += ": ";
    message += reason;
    LogPresentState(logger, LogLevel::Debug, AdRotateEvent, visible, visible.Ad().get(), nullptr, message);
}

} // namespace Corvella::Ads
