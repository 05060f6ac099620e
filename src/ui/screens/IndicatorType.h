#pragma once

// The kinds of new-content badges. A value's name is also its key in the stored preferences.

#include <cstdint>
#include <string>

namespace Corvella::Screens {

enum class IndicatorType : std::int32_t { None = 0, NewMapSeasonal = 1 };

// "None", "NewMapSeasonal"; the number as text for any other value.
std::string IndicatorTypeName(IndicatorType type);

} // namespace Corvella::Screens
