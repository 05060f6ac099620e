#include "puzzle/levelbank/DiffGroupExtensions.h"
#include "puzzle/levelbank/LevelDiffConfig.h"

#include <gtest/gtest.h>

#include <map>

namespace Corvella::LevelBank::DiffConfig {
namespace {

TEST(LevelDiffConfigTest, GroupFromThePlayerAndTheConfiguration) {
    struct Case {
        const char* what;
        std::optional<std::string> playerGroup;
        std::string prefix;
        std::map<std::string, std::string> values;
        std::string file;
    };
    const std::string main = LevelDiffConfig::MainLevelsPrefix;
    const std::string saga = LevelDiffConfig::SagaLevelsPrefix;
    const Case cases[] = {
        {"file name moves the group", "B", main, {{"level_difficulties_b", "difficulties_c"}}, "difficulties_c"},
        {"letter, any case", "B", main, {{"level_difficulties_b", "c"}}, "difficulties_c"},
        {"file name, any case", "A", main, {{"level_difficulties_a", "DIFFICULTIES_B"}}, "difficulties_b"},
        {"value naming no group", "B", main, {{"level_difficulties_b", "hard"}}, "difficulties_b"},
        {"empty value", "C", main, {{"level_difficulties_c", ""}}, "difficulties_c"},
        {"no value", "C", main, {}, "difficulties_c"},
        {"lower-case player group asks nothing", "b", main, {{"level_difficulties_b", "C"}}, "difficulties_a"},
        {"no player group", std::nullopt, main, {{"level_difficulties_a", "C"}}, "difficulties_a"},
        {"saga key", "A", saga, {{"saga_level_difficulties_a", "B"}, {"level_difficulties_a", "C"}}, "difficulties_b"},
        {"main key does not serve the saga", "A", saga, {{"level_difficulties_a", "C"}}, "difficulties_a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto values = c.values;
        LevelDiffConfig config([&] { return c.playerGroup; },
                               [values](const std::string& key) -> std::optional<std::string> {
                                   const auto found = values.find(key);
                                   if (found == values.end()) {
                                       return std::nullopt;
                                   }
                                   return found->second;
                               },
                               c.prefix);
        EXPECT_EQ(DiffGroupExtensions::GetConfigName(config.GetDiffGroup()), c.file);
    }
}

TEST(LevelDiffConfigTest, WithoutConfigurationThePlayersGroupServes) {
    LevelDiffConfig config([] { return std::optional<std::string>("C"); }, {}, LevelDiffConfig::MainLevelsPrefix);
    EXPECT_EQ(config.GetDiffGroup(), LevelDiffGroup::C);
    EXPECT_EQ(DiffGroupExtensions::GetConfigName(static_cast<LevelDiffGroup>(7)), "difficulties_a");
}

} // namespace
} // namespace Corvella::LevelBank::DiffConfig
