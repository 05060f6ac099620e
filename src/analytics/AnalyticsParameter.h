#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace Corvella::Analytics {

// One named value of an analytics event: a text, a boolean or a 64-bit integer (time spans and dates are
// turned into integers when they are added).
struct AnalyticsParameter {
    using Value = std::variant<std::string, bool, std::int64_t>;

    std::string Name;
    Value Data;

    bool operator==(const AnalyticsParameter&) const = default;

    // "name=text", "name=True" / "name=False", "name=12".
    std::string ToString() const;
};

} // namespace Corvella::Analytics
