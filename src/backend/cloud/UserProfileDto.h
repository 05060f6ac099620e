/*
 * Holds player and team statistics as plain values, together with the field list for their JSON
 * conversion.
 */
#pragma once

// A player's public profile in the user-profile shard (users/<uid>), read by this client only.

#include "framework/json/JsonFields.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Corvella::Cloud {

struct UserProfileDto {
    // Both names are optional, so an absent name can be told from an empty one. The numbers start
    // at 0, where an unset value and a real zero look the same.
    std::optional<std::string> user_name;
    std::int32_t level = 0;
    std::int32_t user_icon = 0;
    std::optional<std::string> team_name;
    // The two _ts fields and last_update are 64 bits wide, unlike the 32-bit counters around them.
    std::int64_t install_ts = 0;
    std::int32_t active_days = 0;
    std::int64_t last_update = 0;
    std::int32_t farms_completed = 0;
    std::int32_t bonus_words_found = 0;
    float avg_genius_points = 0.0f;
    float world_avg_genius_points = 0.0f;
    std::int32_t collections_completed = 0;
    std::int32_t challenges_completed = 0;
    float avg_shovels_collected = 0.0f;
    std::int32_t best_tournament_score = 0;
    std::int32_t first_place_wins = 0;
    std::int64_t team_joined_ts = 0;
    std::int32_t team_best_score = 0;
    std::int32_t team_tournament_first_place_wins = 0;
    std::int32_t team_helps_made = 0;
    std::int32_t team_helps_received = 0;
};
// The macro sees just the names given here, so a field added to the struct has to be added to this
// list as well.
CORVELLA_JSON_FIELDS(UserProfileDto, user_name, level, user_icon, team_name, install_ts, active_days, last_update,
                     farms_completed, bonus_words_found, avg_genius_points, world_avg_genius_points,
                     collections_completed, challenges_completed, avg_shovels_collected, best_tournament_score,
                     first_place_wins, team_joined_ts, team_best_score, team_tournament_first_place_wins,
                     team_helps_made, team_helps_received)

} // namespace Corvella::Cloud
