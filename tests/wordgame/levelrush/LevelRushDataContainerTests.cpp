// The level rush's pictures and names looked up by an index that comes from remote configuration (the rush's type)
// or from a stage: outside the lists, or on an empty entry, none (or "NONE") rather than a read past the end.

#include "wordgame/levelrush/LevelRushDataContainer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Corvella::Tillora::Presentation {
namespace {

TEST(LevelRushDataContainerTest, LooksUpByTypeAndCrownWithinTheListsOnly) {
    LevelRushDataContainer container;
    container._featuresSprites = {"coins", "", "seasonal"};
    container._crownSprites = {"bronze", "silver", ""};
    container._featuresNames = {"Coins", "Trophies"};
    container._featuresLocalized = {"level_rush.coins", "level_rush.trophies", "level_rush.seasonal"};
    const struct {
        std::int32_t index;
        std::optional<std::string> icon;
        std::optional<std::string> crown;
        std::string name;
    } cases[] = {
        {0, "coins", "bronze", "Coins"},          {1, std::nullopt, "silver", "Trophies"},
        {2, "seasonal", std::nullopt, "NONE"},    {3, std::nullopt, std::nullopt, "NONE"},
        {-1, std::nullopt, std::nullopt, "NONE"}, {1000, std::nullopt, std::nullopt, "NONE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(container.GetFeatureIcon(c.index), c.icon);
        EXPECT_EQ(container.GetCrowIcon(c.index), c.crown);
        EXPECT_EQ(container.GetFeatureName(c.index, nullptr), c.name);
    }
    // The localized name, with the default handed to the localization.
    const auto localize = [](const std::string& key, const std::string& fallback) { return key + "|" + fallback; };
    EXPECT_EQ(container.GetFeatureName(1, localize), "level_rush.trophies|Trophies");
    EXPECT_EQ(container.GetFeatureName(2, localize), "NONE");
}

} // namespace
} // namespace Corvella::Tillora::Presentation
