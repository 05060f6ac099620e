#pragma once

// The id under which a popup is registered and shown (32-bit). The popup registry lists the members with
// their values; until then ids travel as their numbers.

#include <cstdint>

namespace Corvella::Popups {

enum class PopupID : std::int32_t {};

} // namespace Corvella::Popups
