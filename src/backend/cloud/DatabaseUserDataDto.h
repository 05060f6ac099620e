#pragma once

// The user-data record of the cloud database (users/<uid>/data): the player's whole save with the facts that
// decide, at sign-in, whether the cloud copy or the device's copy wins. Written as a JSON object whose keys
// are the field names, in this order.

#include "framework/json/JsonFields.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Corvella::Cloud {

struct DatabaseUserDataDto {
    // UTC time of the save in ticks (100-nanosecond units since 0001-01-01).
    std::int64_t ts = 0;
    // Application version text of the writer.
    std::optional<std::string> v;
    // The writer's version code without its patch part (version code / 100).
    std::int32_t vf = 0;
    // Last level won.
    std::int32_t level = 0;
    // The whole save: the save JSON, gzip-compressed, then Base64.
    std::optional<std::string> data;
    // The user id the player first had; kept across account switches.
    std::optional<std::string> original_uid;
    // The player's data already lives in a users shard.
    bool is_user_migrated = false;
    std::int32_t avatar = 0;
};
CORVELLA_JSON_FIELDS(DatabaseUserDataDto, ts, v, vf, level, data, original_uid, is_user_migrated, avatar)

} // namespace Corvella::Cloud
