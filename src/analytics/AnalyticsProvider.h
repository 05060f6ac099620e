#pragma once

// The base of every analytics destination. LogEvent drops a nameless event silently, filters the rest
// (ShouldLogEvent: the blacklist, then the whitelist, then the conversion-only mode) and hands what passes to
// OnLogEvent; SetUserPropertyValue drops a nameless property, clears one whose value is a null text
// (OnResetUserProperty) and sets any other (OnSetUserProperty). An error of the destination never reaches the
// caller: it is logged at Error (LogEventException with "OnLogEvent", LogSetPropertyException with
// "OnResetUserProperty" or "OnSetUserProperty"). Errors of ShouldLogEvent itself are not caught. After Dispose
// both calls fail with ObjectDisposedException naming the provider's class.
//
// A subclass writes OnLogEvent, OnResetUserProperty and OnSetUserProperty, and ShouldLogEvent only to add a
// condition (calling the base filter for the rest). LogEvent may be called from any thread.

#include "analytics/AnalyticsOptions.h"
#include "analytics/IAnalyticsProvider.h"

#include "framework/common/Disposable.h"
#include "framework/logging/ILogger.h"

#include <memory>
#include <string>

namespace Corvella::Analytics {

class AnalyticsProvider : public Disposable, public virtual IAnalyticsProvider {
public:
    using IAnalyticsEventLogger::LogEvent;

    void LogEvent(const AnalyticsEvent& eventData) final;
    void SetUserPropertyValue(const AnalyticsEventParameter& property) final;
    void Dispose() override { Disposable::Dispose(); }

protected:
    // ArgumentNullException "logger".
    explicit AnalyticsProvider(std::shared_ptr<Logging::ILogger> logger);
    AnalyticsProvider(std::shared_ptr<Logging::ILogger> logger, const AnalyticsOptions& options);

    Logging::ILogger& Logger() const noexcept { return *logger_; }
    const std::shared_ptr<Logging::ILogger>& LoggerPtr() const noexcept { return logger_; }
    // True when the conversion set is present and holds the name.
    bool IsConversionEvent(const std::string& eventName) const;

    virtual bool ShouldLogEvent(const std::string& eventName, bool conversionEvent);
    virtual void OnLogEvent(const AnalyticsEvent& eventData, bool conversionEvent) = 0;
    virtual void OnResetUserProperty(const std::string& propName) = 0;
    // The property's name is Name(); its value is never a null text.
    virtual void OnSetUserProperty(const AnalyticsEventParameter& property) = 0;

private:
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<const AnalyticsEventNames> conversionEvents_;
    std::shared_ptr<const AnalyticsEventNames> blacklistedEvents_;
    std::shared_ptr<const AnalyticsEventNames> whitelistedEvents_;
    bool sendConversionEventsOnly_ = false;
};

} // namespace Corvella::Analytics
