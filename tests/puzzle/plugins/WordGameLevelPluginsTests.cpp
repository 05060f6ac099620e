/*
 * Checks which plugins a new level gets and in what order. NewLevelPluginIds turns the level's
 * conditions into a list of ids, and CreateNewLevelPlugins follows that order and calls the
 * factory registered for an id. The tests pin both steps and the refusal of a factory that makes
 * the wrong plugin.
 */
#include "PluginTestSupport.h"

#include "puzzle/plugins/TilloraPuzzlePlugin.h"
#include "puzzle/plugins/WordGameLevelPlugins.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using Conditions = WordGameLevelPlugins::Conditions;
using Ids = std::vector<std::string>;

TEST(WordGameLevelPlugins, ANewLevelCarriesItsPluginsInTheFixedOrder) {
    struct Case {
        const char* name;
        Conditions conditions;
        Ids ids;
    };
    const Ids regular{"WordGameAnalytics", "Config",        "Letters",    "BonusWords", "Beetle",     "InGameRewards",
                      "Collections",       "SeasonalQuest", "BubbleGift", "LevelRush",  "Tournaments"};
    // Takes the ids by value, so regular itself stays unchanged from case to case.
    const auto with = [](Ids ids, std::initializer_list<const char*> more) {
        ids.insert(ids.end(), more.begin(), more.end());
        return ids;
    };
    // The three flags are, in order, a daily chase level, its campaign present, and saves wanted.
    // The chase set needs both of the first two.
    const std::vector<Case> cases = {
        {"main level with saves", {false, false, true}, with(regular, {"Save", "SyncModel"})},
        {"main level without saves", {false, false, false}, with(regular, {"SyncModel"})},
        {"daily chase with its campaign",
         {true, true, true},
         {"WordGameAnalytics", "Config", "Letters", "BonusWords", "DailyChase", "Save", "SyncModel"}},
        {"daily chase with its campaign, no saves",
         {true, true, false},
         {"WordGameAnalytics", "Config", "Letters", "BonusWords", "DailyChase", "SyncModel"}},
        // Without a campaign the chase cannot run: the level gets the regular set.
        {"daily chase without a campaign", {true, false, true}, with(regular, {"Save", "SyncModel"})},
        {"a campaign but no chase level", {false, true, false}, with(regular, {"SyncModel"})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WordGameLevelPlugins::NewLevelPluginIds(c.conditions), c.ids) << c.name;
    }
}

// Carries nothing but an id, which is enough to check the order of the plugins made.
class NamedPlugin final : public TilloraPuzzlePlugin {
public:
    explicit NamedPlugin(std::string id) : TilloraPuzzlePlugin(std::move(id)) {}
};

TEST(WordGameLevelPlugins, PluginsAreMadeInLevelOrderAndThoseWithoutAFactoryAreLeftOut) {
    WordGameLevelPlugins::Factories factories;
    // Given in another order than the level's.
    for (const char* id : {"SyncModel", "Tournaments", "DailyChase", "Save", "WordGameAnalytics", "Beetle"}) {
        factories[id] = [id] { return std::make_shared<NamedPlugin>(id); };
    }
    Ids made;
    for (const auto& plugin : WordGameLevelPlugins::CreateNewLevelPlugins({false, false, true}, factories)) {
        made.push_back(plugin->Id());
    }
    EXPECT_EQ(made, (Ids{"WordGameAnalytics", "Beetle", "Tournaments", "Save", "SyncModel"}));
}

TEST(WordGameLevelPlugins, AFactoryMustMakeThePluginOfItsId) {
    WordGameLevelPlugins::Factories factories{{"Config", [] { return std::make_shared<NamedPlugin>("Letters"); }}};
    EXPECT_THROW(WordGameLevelPlugins::CreateNewLevelPlugins({}, factories), InvalidOperationException);
    // A factory that returns null is refused in the same way as one with the wrong id.
    factories = {{"Config", [] { return WordPuzzle::PluginPtr{}; }}};
    EXPECT_THROW(WordGameLevelPlugins::CreateNewLevelPlugins({}, factories), InvalidOperationException);
}

} // namespace
} // namespace Corvella::Tillora::Testing
