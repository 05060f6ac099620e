#pragma once

// The two Error entries of a provider whose destination failed, with the exception attached:
//   59887212 LogEventException        "Unexpected exception at {MethodName}({EventName})"
//   685546577 LogSetPropertyException "Unexpected exception at {MethodName}({PropertyName}, {PropertyValue})"
// The state of each (AnalyticsLogState) gives its named values in the order EventName, MethodName (and
// PropertyName, PropertyValue, MethodName), then the template under "{OriginalFormat}"; At(index) past them
// fails with IndexOutOfRangeException.

#include "framework/logging/ILogState.h"
#include "framework/logging/ILogger.h"

#include <array>
#include <exception>
#include <optional>
#include <string_view>
#include <utility>

namespace Corvella::Analytics {

// A named value of an entry: its name and a view of its value (none: null).
struct AnalyticsLogValue {
    std::string_view Name;
    std::optional<std::string_view> Value;
};

template <std::size_t N> class AnalyticsLogState final : public Logging::ILogState {
public:
    // `arguments` are the values in the order the template names them; `values` in the state's own order.
    AnalyticsLogState(std::string_view messageTemplate, std::array<AnalyticsLogValue, N> values,
                      std::array<Logging::LogArg, N> arguments)
        : template_(messageTemplate), values_(values), arguments_(arguments) {}

    // The named values and the template.
    static constexpr std::size_t Count() noexcept { return N + 1; }
    std::pair<std::string_view, Logging::LogValue> At(std::size_t index) const;

    void FormatMessage(std::string& out, const std::exception_ptr&) const override;
    void VisitProperties(IPropertySink& sink) const override;

private:
    std::string_view template_;
    std::array<AnalyticsLogValue, N> values_;
    std::array<Logging::LogArg, N> arguments_;
};

struct AnalyticsLoggerExtensions {
    static constexpr Logging::EventId LogEventExceptionEvent{59887212, "LogEventException"};
    static constexpr Logging::EventId LogSetPropertyExceptionEvent{685546577, "LogSetPropertyException"};
    static constexpr std::string_view LogEventExceptionTemplate = "Unexpected exception at {MethodName}({EventName})";
    static constexpr std::string_view LogSetPropertyExceptionTemplate =
        "Unexpected exception at {MethodName}({PropertyName}, {PropertyValue})";

    static AnalyticsLogState<2> EventExceptionState(std::string_view eventName, std::string_view methodName);
    static AnalyticsLogState<3> SetPropertyExceptionState(std::string_view propertyName,
                                                          std::optional<std::string_view> propertyValue,
                                                          std::string_view methodName);

    static void LogEventException(Logging::ILogger& logger, const std::exception_ptr& exception,
                                  std::string_view eventName, std::string_view methodName);
    // A null value (a property being cleared) is written "(null)".
    static void LogSetPropertyException(Logging::ILogger& logger, const std::exception_ptr& exception,
                                        std::string_view propertyName, std::optional<std::string_view> propertyValue,
                                        std::string_view methodName);
};

extern template class AnalyticsLogState<2>;
extern template class AnalyticsLogState<3>;

} // namespace Corvella::Analytics
