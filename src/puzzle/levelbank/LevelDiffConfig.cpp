/*
 * Works out which difficulty file a player gets: the player's own letter picks a configuration
 * key, and that key's value may name another group. Both callbacks run on each GetDiffGroup call,
 * so a changed value takes effect at the next call.
 */
#include "puzzle/levelbank/LevelDiffConfig.h"

#include "framework/core/AsciiText.h"
#include "framework/core/Exceptions.h"
#include "puzzle/levelbank/DiffGroupExtensions.h"

#include <array>
#include <string_view>

namespace Corvella::LevelBank::DiffConfig {

namespace {

struct GroupNames {
    LevelDiffGroup Group;
    std::string_view Letter;
    std::string_view KeySuffix;
};

constexpr std::array<GroupNames, 3> Groups{{
    {LevelDiffGroup::A, "A", "a"},
    {LevelDiffGroup::B, "B", "b"},
    {LevelDiffGroup::C, "C", "c"},
}};

} // namespace

std::string DiffGroupExtensions::GetConfigName(LevelDiffGroup group) {
    switch (group) {
    case LevelDiffGroup::B:
        return "difficulties_b";
    case LevelDiffGroup::C:
        return "difficulties_c";
    case LevelDiffGroup::A:
    // Values outside the enum fall back to the file of group A.
    default:
        return "difficulties_a";
    }
}

LevelDiffConfig::LevelDiffConfig(PlayerDiffGroup player, ConfigurationValue configuration, std::string configKeyPrefix)
    : player_(std::move(player)), configuration_(std::move(configuration)),
      configKeyPrefix_(std::move(configKeyPrefix)) {
    if (!player_) {
        throw ArgumentNullException("player");
    }
}

bool LevelDiffConfig::TryParseGroup(const std::string& value, LevelDiffGroup& group) {
    for (const GroupNames& names : Groups) {
        if (AsciiText::EqualsIgnoreCase(value, DiffGroupExtensions::GetConfigName(names.Group)) ||
            AsciiText::EqualsIgnoreCase(value, names.Letter)) {
            group = names.Group;
            return true;
        }
    }
    // On false the caller's group is left as it was.
    return false;
}

LevelDiffGroup LevelDiffConfig::GetDiffGroup() const {
    const std::optional<std::string> playerGroup = player_();
    const GroupNames* own = nullptr;
    if (playerGroup) {
        for (const GroupNames& names : Groups) {
            // The player's letter must match exactly, so "b" counts as no group, while
            // configuration values may differ in case.
            if (*playerGroup == names.Letter) {
                own = &names;
            }
        }
    }
    // Without a known letter there is no key to look up, so the configuration is not asked.
    if (own == nullptr) {
        return LevelDiffGroup::A;
    }
    if (configuration_) {
        const std::optional<std::string> value = configuration_(configKeyPrefix_ + std::string(own->KeySuffix));
        LevelDiffGroup named = LevelDiffGroup::A;
        // A player in "B" with the main prefix reads "level_difficulties_b"; the value
        // "difficulties_c" gives C, an empty or unknown one keeps B.
        if (value && !value->empty() && TryParseGroup(*value, named)) {
            return named;
        }
    }
    return own->Group;
}

} // namespace Corvella::LevelBank::DiffConfig
