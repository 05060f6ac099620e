// Switching farms in a terminal: after a won level the player types "farm Villa", the second farm shows with its
// own task on offer, the shovel the level paid buys that task by its typed name, its object takes the new look,
// and "farm Venice" brings the first farm back with its controller going on (its first task on offer). The save
// keeps the task done on the second farm and names the farm shown last.

#include "FarmSession.h"
#include "LevelRoad.h"

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class FarmSwitchSessionTest : public FarmSession {
protected:
    FarmSwitchSessionTest() : FarmSession("farm_switch") {}
};

TEST_F(FarmSwitchSessionTest, ATaskBoughtOnTheSecondFarmRunsAndIsSavedAndTheFirstFarmGoesOnWhenSwitchedBack) {
    const auto words = levels_->Words(1);
    ASSERT_FALSE(words.empty());
    {
        auto game = Launch();
        WaitForTextSkippingStories(*game, "Town square (0/2)");
        PlayFromLobby(*game);
        PlayTheFirstLevel(*game, words);
        LeaveWonLevel(*game);
        WaitSkippingStories(*game, "the first farm after the won level", [](const std::string& s) {
            return Contains(s, "Level 2\n") && Contains(s, "] Tasks\n") && !ShowsStory(s);
        });

        game->Type("farm Villa");
        const std::string villa =
            WaitSkippingStories(*game, "the second farm with its first task on offer", [](const std::string& s) {
                // The farm's first story ends with the buttons of its tasks over it.
                return Contains(s, "Villa gate (0/1)\n") && Contains(s, "] Tasks\n") && !ShowsStory(s) &&
                       Contains(s, "+ TasksButtonsPopup\n");
            });
        EXPECT_FALSE(Contains(villa, "Town square")) << "the first farm is gone\n" << villa;
        EXPECT_TRUE(Contains(villa, "  Gate: rusted shut\n")) << villa;

        BuyTaskFromRows(*game, "Open the gate");
        const std::string opened = WaitSkippingStories(*game, "the gate in its new look", [](const std::string& s) {
            return Contains(s, "Villa gate (1/1)") && !Contains(s, "  Gate: rusted shut\n") && !ShowsStory(s);
        });
        EXPECT_FALSE(Contains(opened, "] Open the gate  ")) << "a bought task is no longer on offer\n" << opened;

        game->Type("farm Venice");
        const std::string back =
            WaitSkippingStories(*game, "the first farm again with its task on offer", [](const std::string& s) {
                return Contains(s, "Town square (0/2)\n") && Contains(s, "] Tasks\n") && !ShowsStory(s);
            });
        EXPECT_FALSE(Contains(back, "Villa gate")) << back;
        EXPECT_TRUE(Contains(back, "  Fountain: dry\n")) << back;
        EXPECT_EQ(game->Quit(), 0);
    }
    const std::string log = LogText();
    EXPECT_TRUE(Contains(log, "The player buys the task open_gate")) << log;
    EXPECT_TRUE(Contains(log, "open_gate_post.txt")) << "the task's script runs on the second farm\n" << log;
    EXPECT_TRUE(Contains(log, "The farm Venice is shown")) << log;

    const Json::JsonValue save = ReadSave(SavePath());
    ASSERT_TRUE(save.is_object());
    bool gateDone = false;
    for (const auto& status : save["player"].value("taskStatuses", Json::JsonValue::array())) {
        gateDone = gateDone || (status.value("t", std::string()) == "open_gate" && status.value("ic", false));
    }
    EXPECT_TRUE(gateDone) << "the second farm's task is saved as completed: " << save.dump();
    EXPECT_EQ(save["player"].value("currentFarm", std::string()), "Venice") << "the farm shown last";
}

} // namespace
} // namespace Corvella::App::Testing

#endif
