#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace Corvella::Analytics {

// One named value of an analytics event: a text, a boolean, a 64-bit integer (time spans and dates are
// turned into integers when they are added) or a floating-point number.
struct AnalyticsParameter {
    using Value = std::variant<std::string, bool, std::int64_t, double>;

    std::string Name;
    Value Data;

    bool operator==(const AnalyticsParameter&) const = default;

    // "name=text", "name=True" / "name=False", "name=12", "name=1.25" (the shortest text that reads back as the
    // same number, with a point whatever the locale).
    std::string ToString() const;
};

} // namespace Corvella::Analytics
