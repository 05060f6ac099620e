#pragma once

// The difficulty group of one level sequence for one player. The player's own group ("A", "B" or "C") picks
// the remote configuration key prefix + "a"/"b"/"c"; a value there that names a group (its file base name or
// its letter, ignoring case) moves the player to that group's file. The main levels use the prefix
// "level_difficulties_", the saga levels "saga_level_difficulties_".

#include "puzzle/levelbank/LevelDiffGroup.h"

#include <functional>
#include <optional>
#include <string>

namespace Corvella::LevelBank::DiffConfig {

class LevelDiffConfig final : public ILevelDiffConfig {
public:
    // The player's difficulty group text ("A", "B", "C" or anything else when none is set).
    using PlayerDiffGroup = std::function<std::optional<std::string>()>;
    // The configuration's text value of a key, absent when the key has none.
    using ConfigurationValue = std::function<std::optional<std::string>(const std::string& key)>;

    inline static const std::string MainLevelsPrefix = "level_difficulties_";
    inline static const std::string SagaLevelsPrefix = "saga_level_difficulties_";

    // player must be given; configuration may be empty (no configuration).
    LevelDiffConfig(PlayerDiffGroup player, ConfigurationValue configuration, std::string configKeyPrefix);

    LevelDiffGroup GetDiffGroup() const override;

    // The group a configuration value names, compared ignoring case against "difficulties_a" / "A", then B, C.
    static bool TryParseGroup(const std::string& value, LevelDiffGroup& group);

private:
    PlayerDiffGroup player_;
    ConfigurationValue configuration_;
    std::string configKeyPrefix_;
};

} // namespace Corvella::LevelBank::DiffConfig
