/*
 * Builds the log states for failed events and user properties and writes them at Error level. Each
 * state carries its values twice: named, for sinks that read properties, and in template order,
 * for the rendered message. The states hold views of the names and values, so the caller's strings
 * must outlive them; the two Log methods build the state inside the Log call, which keeps it alive
 * until that call returns.
 */
#include "analytics/AnalyticsLoggerExtensions.h"

#include "framework/core/Exceptions.h"
#include "framework/logging/MessageTemplate.h"

#include <string>

namespace Corvella::Analytics {

namespace {

Logging::LogArg ArgOf(std::optional<std::string_view> value) {
    return value ? Logging::LogArg(*value) : Logging::LogArg(std::monostate{});
}

// Copies the text, so the returned value does not depend on the caller's string; a missing one
// becomes monostate.
Logging::LogValue ValueOf(std::optional<std::string_view> value) {
    return value ? Logging::LogValue(std::string(*value)) : Logging::LogValue(std::monostate{});
}

} // namespace

template <std::size_t N>
std::pair<std::string_view, Logging::LogValue> AnalyticsLogState<N>::At(std::size_t index) const {
    // With N = 2, indexes 0 and 1 are the named values, 2 is the template and 3 throws.
    if (index < N) {
        return {values_[index].Name, ValueOf(values_[index].Value)};
    }
    if (index == N) {
        return {"{OriginalFormat}", std::string(template_)};
    }
    throw IndexOutOfRangeException();
}

template <std::size_t N> void AnalyticsLogState<N>::FormatMessage(std::string& out, const std::exception_ptr&) const {
    Logging::MessageTemplate::Render(out, template_, arguments_);
}

template <std::size_t N> void AnalyticsLogState<N>::VisitProperties(IPropertySink& sink) const {
    for (std::size_t index = 0; index < Count(); ++index) {
        auto [name, value] = At(index);
        sink.Add(name, std::move(value));
    }
}

// The member bodies live in this file and the header declares these instantiations extern, so a
// state with another N needs its own line here to link.
template class AnalyticsLogState<2>;
template class AnalyticsLogState<3>;

AnalyticsLogState<2> AnalyticsLoggerExtensions::EventExceptionState(std::string_view eventName,
                                                                    std::string_view methodName) {
    // The two lists differ in order on purpose: the message names the method first. Event "start"
    // failing in "OnLogEvent" reads "Unexpected exception at OnLogEvent(start)". Swapping the
    // arguments would compile and give a wrong message.
    return AnalyticsLogState<2>(LogEventExceptionTemplate, {{{"EventName", eventName}, {"MethodName", methodName}}},
                                {Logging::LogArg(methodName), Logging::LogArg(eventName)});
}

AnalyticsLogState<3> AnalyticsLoggerExtensions::SetPropertyExceptionState(std::string_view propertyName,
                                                                          std::optional<std::string_view> propertyValue,
                                                                          std::string_view methodName) {
    return AnalyticsLogState<3>(
        LogSetPropertyExceptionTemplate,
        {{{"PropertyName", propertyName}, {"PropertyValue", propertyValue}, {"MethodName", methodName}}},
        {Logging::LogArg(methodName), Logging::LogArg(propertyName), ArgOf(propertyValue)});
}

void AnalyticsLoggerExtensions::LogEventException(Logging::ILogger& logger, const std::exception_ptr& exception,
                                                  std::string_view eventName, std::string_view methodName) {
    // Checked first so that no state is built for an entry the logger would drop.
    if (!logger.PassesMinimumLevel(Logging::LogLevel::Error)) {
        return;
    }
    logger.Log(Logging::LogLevel::Error, LogEventExceptionEvent, EventExceptionState(eventName, methodName), exception);
}

void AnalyticsLoggerExtensions::LogSetPropertyException(Logging::ILogger& logger, const std::exception_ptr& exception,
                                                        std::string_view propertyName,
                                                        std::optional<std::string_view> propertyValue,
                                                        std::string_view methodName) {
    if (!logger.PassesMinimumLevel(Logging::LogLevel::Error)) {
        return;
    }
    logger.Log(Logging::LogLevel::Error, LogSetPropertyExceptionEvent,
               SetPropertyExceptionState(propertyName, propertyValue, methodName), exception);
}

} // namespace Corvella::Analytics
