#pragma once

// The player's avatar and switches inside the player's transfer record ("settings").

#include "framework/json/JsonFields.h"

#include <cstdint>

namespace Corvella::Tillora {

struct PlayerSettingsDto {
    // -1 for none.
    std::int32_t avatar = -1;
    // Reminder notifications allowed.
    bool notifications = true;
    // Advertising allowed.
    bool ads = true;
};
CORVELLA_JSON_FIELDS(PlayerSettingsDto, avatar, notifications, ads)

} // namespace Corvella::Tillora
