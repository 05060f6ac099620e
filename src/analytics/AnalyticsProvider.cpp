/*
 * Filters events, then passes events and user properties to the subclass hooks, turning an
 * exception from a hook into an Error entry. The disposed check comes first in both public calls,
 * so even a nameless item fails after Dispose.
 */
#include "analytics/AnalyticsProvider.h"

#include "analytics/AnalyticsLoggerExtensions.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Analytics {

AnalyticsProvider::AnalyticsProvider(std::shared_ptr<Logging::ILogger> logger) : logger_(std::move(logger)) {
    if (!logger_) {
        throw ArgumentNullException("logger");
    }
}

// The delegated constructor rejects a null logger before the options are read. The pointers and
// the flag are taken once, so assigning a different set to the options later has no effect here.
AnalyticsProvider::AnalyticsProvider(std::shared_ptr<Logging::ILogger> logger, const AnalyticsOptions& options)
    : AnalyticsProvider(std::move(logger)) {
    conversionEvents_ = options.ConversionEvents;
    blacklistedEvents_ = options.BlacklistedEvents();
    whitelistedEvents_ = options.WhitelistedEvents();
    sendConversionEventsOnly_ = options.SendConversionEventsOnly;
}

bool AnalyticsProvider::IsConversionEvent(const std::string& eventName) const {
    return conversionEvents_ && conversionEvents_->contains(eventName);
}

// The blacklist wins over the whitelist, and a whitelisted event must still pass the
// conversion-only mode. In that mode an absent conversion set lets nothing through, as
// IsConversionEvent then answers false.
bool AnalyticsProvider::ShouldLogEvent(const std::string& eventName, bool conversionEvent) {
    if (blacklistedEvents_ && blacklistedEvents_->contains(eventName)) {
        return false;
    }
    if (whitelistedEvents_ && !whitelistedEvents_->contains(eventName)) {
        return false;
    }
    return !sendConversionEventsOnly_ || conversionEvent;
}

void AnalyticsProvider::LogEvent(const AnalyticsEvent& eventData) {
    ThrowIfDisposed();
    const std::string& name = eventData.Name();
    if (name.empty()) {
        return;
    }
    const bool conversion = IsConversionEvent(name);
    if (!ShouldLogEvent(name, conversion)) {
        return;
    }
    try {
        OnLogEvent(eventData, conversion);
    } catch (...) {
        AnalyticsLoggerExtensions::LogEventException(*logger_, std::current_exception(), name, "OnLogEvent");
    }
}

void AnalyticsProvider::SetUserPropertyValue(const AnalyticsEventParameter& property) {
    ThrowIfDisposed();
    const std::string& name = property.Name();
    if (name.empty()) {
        return;
    }
    // The name is known to be non-empty here, so this means a null text; an empty text is set, not
    // reset.
    if (property.IsNull()) {
        try {
            OnResetUserProperty(name);
        } catch (...) {
            AnalyticsLoggerExtensions::LogSetPropertyException(*logger_, std::current_exception(), name, std::nullopt,
                                                               "OnResetUserProperty");
        }
        return;
    }
    try {
        OnSetUserProperty(property);
    } catch (...) {
        AnalyticsLoggerExtensions::LogSetPropertyException(*logger_, std::current_exception(), name,
                                                           property.ToString(), "OnSetUserProperty");
    }
}

} // namespace Corvella::Analytics
