#include "analytics/AnalyticsParameter.h"

namespace Corvella::Analytics {

std::string AnalyticsParameter::ToString() const {
    std::string text = Name;
    text += '=';
    if (const auto* value = std::get_if<std::string>(&Data)) {
        text += *value;
    } else if (const auto* flag = std::get_if<bool>(&Data)) {
        text += *flag ? "True" : "False";
    } else {
        text += std::to_string(std::get<std::int64_t>(Data));
    }
    return text;
}

} // namespace Corvella::Analytics
