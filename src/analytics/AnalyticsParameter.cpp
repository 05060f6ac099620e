/*
 * Renders a parameter as "name=value" by testing which alternative Data holds: text, boolean, then
 * double, with std::int64_t as the remaining case.
 */
#include "analytics/AnalyticsParameter.h"

#include <array>
#include <charconv>

namespace Corvella::Analytics {

std::string AnalyticsParameter::ToString() const {
    std::string text = Name;
    text += '=';
    if (const auto* value = std::get_if<std::string>(&Data)) {
        text += *value;
    } else if (const auto* flag = std::get_if<bool>(&Data)) {
        text += *flag ? "True" : "False";
    } else if (const auto* number = std::get_if<double>(&Data)) {
        std::array<char, 32> digits{};
        // Gives the shortest digits that read back as the same double, so 0.5 prints as "0.5".
        const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), *number);
        text.append(digits.data(), written.ptr);
    } else {
        text += std::to_string(std::get<std::int64_t>(Data));
    }
    return text;
}

} // namespace Corvella::Analytics
