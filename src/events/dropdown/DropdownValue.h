#pragma once

// What a controller hands a dropdown element: a text ("3/12", "0:45"), a progress (found, total) or a number
// (the "+n" of a fly item). Empty: nothing.

#include "framework/common/IntProgress.h"

#include <cstdint>
#include <string>
#include <variant>

namespace Corvella::Tillora::Presentation {

using DropdownValue = std::variant<std::monostate, std::string, IntProgress, std::int32_t>;

} // namespace Corvella::Tillora::Presentation
