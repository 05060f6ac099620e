// The in-level rewards as the game ships them: a fresh player is in the segments of all three, and their built-in
// campaigns pay as the first levels show them: the end-level reward's 30 coins at the first level-completed screen
// and five levels later, a coin item of 15 on the third level and every third level after, and the four-letter
// words' Great, then Smart.

#include "InLevelTestSupport.h"

#include "support/BuildPaths.h"

#include "framework/json/FieldBasedJson.h"
#include "framework/json/Json.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

std::string ShippedInLevelData(const char* name) {
    std::ifstream in(std::filesystem::path(TILLORA_RESOURCES_DIR) / "configuration" / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The shipped segments that hold every player (expression "true"), with the campaigns' own segment 0.
std::vector<std::int32_t> EveryPlayersShippedSegments() {
    const Json::JsonValue config = Json::JsonValue::parse(ShippedInLevelData("segments.json"));
    std::vector<std::int32_t> ids{0};
    for (const auto& segment : config["segments"]) {
        if (segment.value("e", std::string()) == "true") {
            ids.push_back(segment.value("id", 0));
        }
    }
    return ids;
}

// The world over the shipped data set `file` and the shipped segments of every player.
template <typename World, typename Config> void UseTheShippedFiles(World& world, const char* file) {
    world.records->config = std::make_shared<Config>(Json::FieldBased::FromJson<Config>(ShippedInLevelData(file)));
    world.segments->members = EveryPlayersShippedSegments();
}

TEST(ShippedInLevelRewardsTest, TheEndLevelRewardPaysAFreshPlayerAtTheFirstLevelCompletedScreenAndFiveLevelsLater) {
    EndLevelWorld world;
    UseTheShippedFiles<EndLevelWorld, EndLevelRewardConfig>(world, "endLevelReward.json");
    auto feature = world.Start();
    ASSERT_TRUE(feature->IsInitializedAndEnabled()) << "a fresh player is in its segment";
    std::vector<std::int64_t> paid;
    for (std::int32_t level = 1; level <= 7; ++level) {
        world.player->SetLevel(level);
        paid.push_back(world.Screen(*feature));
    }
    EXPECT_EQ(paid, (std::vector<std::int64_t>{30, 0, 0, 0, 0, 30, 0}));
}

TEST(ShippedInLevelRewardsTest, TheRewardItemComesOnTheThirdLevelAndEveryThirdLevelAfter) {
    InGameRewardsWorld world;
    UseTheShippedFiles<InGameRewardsWorld, InGameRewardConfig>(world, "inGameReward.json");
    world.player->SetLevel(0);
    auto feature = world.Start();
    ASSERT_TRUE(feature->IsInitializedAndEnabled()) << "a fresh player is in its segment";
    std::vector<std::vector<std::int64_t>> offered;
    // The player's level as each level starts: levels 1 to 7.
    for (std::int32_t won = 0; won <= 6; ++won) {
        world.player->SetLevel(won);
        offered.push_back(world.StartLevel(*feature));
    }
    using Coins = std::vector<std::int64_t>;
    EXPECT_EQ(offered, (std::vector<Coins>{{}, {}, {15}, {}, {}, {15}, {}}));
}

TEST(ShippedInLevelRewardsTest, FourLetterWordsAreGreatThenSmartAndSixLetterWordsKeepTheirList) {
    ExcellentWordWorld world;
    UseTheShippedFiles<ExcellentWordWorld, ExcellentWordConfig>(world, "excellentWord.json");
    auto feature = world.Start();
    ASSERT_TRUE(feature->IsInitializedAndEnabled()) << "a fresh player is in its segment";
    std::vector<ExcellentWordType> shown;
    for (const std::int32_t letters : {4, 4, 4, 3, 6}) {
        ExcellentWordType type = ExcellentWordType::None;
        feature->TryGetCongratulation(letters, type);
        shown.push_back(type);
    }
    using T = ExcellentWordType;
    EXPECT_EQ(shown, (std::vector<T>{T::Great, T::Smart, T::Great, T::None, T::Brilliant}));
}

} // namespace
} // namespace Corvella::Tillora::Testing
