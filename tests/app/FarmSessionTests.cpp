// The farm played in a terminal: a new player's first level is won from the farm, the shovels it pays buy the
// first task by its typed name from the lobby's task rows, the task's script gives its object the new look, the save
// keeps the task's status, and the next start shows the farm as it was left.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class FarmSessionTest : public FarmSession {
protected:
    FarmSessionTest() : FarmSession("farm") {}
};

// The first entry of a list of the player's save whose `key` names `id`, or null.
const Json::JsonValue* EntryOf(const Json::JsonValue& save, const std::string& list, const std::string& key,
                               const std::string& id) {
    const Json::JsonValue& player = save["player"];
    if (!player.is_object() || !player.contains(list) || !player[list].is_array()) {
        return nullptr;
    }
    for (const auto& entry : player[list]) {
        if (entry.is_object() && entry.value(key, std::string()) == id) {
            return &entry;
        }
    }
    return nullptr;
}

TEST_F(FarmSessionTest, AWonLevelPaysShovelsThatBuyATaskByItsNameWhoseObjectTakesItsNewLookAndKeepsIt) {
    const auto words = levels_->Words(1);
    ASSERT_FALSE(words.empty());
    {
        auto game = Launch();
        const std::string farm = WaitForLobbyPlaySkippingStories(*game);
        EXPECT_TRUE(Contains(farm, "Town square (0/2)\n  Fountain: dry\n")) << farm;
        EXPECT_FALSE(Contains(farm, "] Tasks\n")) << "no task before the first won level\n" << farm;
        PlayFromLobby(*game);
        PlayTheFirstLevel(*game, words);
        LeaveWonLevel(*game);
        const std::string won =
            WaitSkippingStories(*game, "the farm with its first task on offer", [](const std::string& s) {
                return Contains(s, "Level 2\n") && Contains(s, "] Tasks\n") && !ShowsStory(s);
            });
        EXPECT_TRUE(Contains(won, "Town square (0/2)\n  Fountain: dry\n")) << won;

        BuyTaskFromRows(*game, "Clean the fountain");
        ChooseOption(*game, "Gold");
        const std::string done = WaitSkippingStories(*game, "the fountain in its new look", [](const std::string& s) {
            return Contains(s, "Town square (1/2)") && !Contains(s, "  Fountain: dry\n") && !ShowsStory(s);
        });
        EXPECT_FALSE(Contains(done, "] Clean the fountain  ")) << "a bought task is no longer on offer\n" << done;
        EXPECT_EQ(game->Quit(), 0);
    }
    const std::string log = LogText();
    EXPECT_TRUE(Contains(log, "Sku awarded: Shovel=1")) << "the won level pays a shovel\n" << log;
    EXPECT_TRUE(Contains(log, "The player buys the task clean_fountain")) << log;
    EXPECT_TRUE(Contains(log, "Sku consumed: Shovel=1")) << "the task is paid in shovels\n" << log;
    EXPECT_TRUE(Contains(log, "clean_fountain_post.txt")) << "the task's script runs\n" << log;

    const Json::JsonValue save = ReadSave(root_ / "data" / "save.json");
    ASSERT_TRUE(save.is_object());
    EXPECT_EQ(save["player"]["vars"].value("level", std::string()), "1");
    const Json::JsonValue* status = EntryOf(save, "taskStatuses", "t", "clean_fountain");
    ASSERT_NE(status, nullptr) << save.dump();
    EXPECT_TRUE(status->value("ic", false)) << "the task is saved as completed: " << status->dump();
    const Json::JsonValue* look = EntryOf(save, "vistara", "objId", "clean_fountain");
    ASSERT_NE(look, nullptr) << save.dump();
    EXPECT_GT(look->value("stateId", 0), 0) << "the object's new look is saved: " << look->dump();

    // The next start shows the farm as it was left, the bought task done.
    auto again = Launch();
    const std::string farm = WaitForTextSkippingStories(*again, "Town square (1/2)");
    EXPECT_FALSE(Contains(farm, "  Fountain: dry\n")) << farm;
    EXPECT_TRUE(Contains(farm, "Level 2\n")) << farm;
    EXPECT_EQ(again->Quit(), 0);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
