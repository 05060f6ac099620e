#pragma once

// The level rush's pictures and names: the crowns by stage (bronze, silver, gold) and, by rush type (the
// campaign's `it`, from remote configuration), the reward's picture and name. Lookups by an index outside the lists,
// or of an empty entry, log and give none ("NONE" for a name). Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {

class LevelRushDataContainer {
public:
    enum class LevelRushCrownLevelIcon : std::int32_t { Bronze = 0, Silver = 1, Gold = 2 };

    // Sprite names by crown index, and by rush type.
    std::vector<std::string> _crownSprites;
    std::vector<std::string> _featuresSprites;
    // Default names and their localization keys, by rush type.
    std::vector<std::string> _featuresNames;
    std::vector<std::string> _featuresLocalized;

    // The game's pictures: the crowns "level_rush/crown_bronze", "level_rush/crown_silver", "level_rush/crown_gold"
    // (coloured shapes until their art comes) and the rush types' rewards and names (coins, trophies, seasonal).
    static const LevelRushDataContainer& Game();

    // The picture of the rush type `id`; none (logging "No icon founded with this ID") outside the list or empty.
    std::optional<std::string> GetFeatureIcon(std::int32_t id) const;
    // The crown of `index` (a stage's id less one); none outside the list (logging "No icon founded with this ID =
    // {index}") or for an empty entry.
    std::optional<std::string> GetCrowIcon(std::int32_t index) const;
    // The localized name of the rush type `id` (`localize(key, default)`; none: the default), or "NONE" (logging
    // "No feature with this ID") when the type has no name or key.
    std::string
    GetFeatureName(std::int32_t id,
                   const std::function<std::string(const std::string&, const std::string&)>& localize) const;
};

} // namespace Corvella::Tillora::Presentation
