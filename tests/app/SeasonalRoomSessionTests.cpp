// The seasonal room played in a terminal: from level 10 the farm offers "Enter SpringGarden"; inside the
// room its single task shows with its price, "Hint" buys it (its story runs), the task with choices asks for
// one, and "Back to farm" leads back to the farm held behind the room without a load. A restart keeps the
// room's progress: the next task is the one on offer; once the room is completed its reward shows in the reward
// popup, and claimed, the way leads back to the farm.

#include "FarmSession.h"
#include "LevelRoad.h"
#include "SessionScreens.h"

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class SeasonalRoomSessionTest : public FarmSession {
protected:
    SeasonalRoomSessionTest() : FarmSession("seasonal_room") {}

    // The room with its task on offer.
    static bool InRoomWith(const std::string& screen, const std::string& task) {
        return Contains(screen, "] " + task + "  ") && Contains(screen, "] Hint\n") &&
               Contains(screen, "] Back to farm\n");
    }
};

TEST_F(SeasonalRoomSessionTest, TheRoomIsEnteredFromTheFarmItsTasksAreBoughtOneAtATimeAndItsProgressIsKept) {
    const auto words = levels_->Words(1);
    ASSERT_FALSE(words.empty());
    {
        auto game = Launch();
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);
        PlayTheFirstLevel(*game, words);
        LeaveWonLevel(*game);
        const std::string won = WaitForTextSkippingStories(*game, "] Tasks\n");
        EXPECT_FALSE(Contains(won, "Enter SpringGarden")) << "the room opens from level 10\n" << won;
        EXPECT_EQ(game->Quit(), 0);
    }
    const fs::path file = root_ / "data" / "save.json";
    Json::JsonValue save = ReadSave(file);
    ASSERT_TRUE(save.is_object());
    save["player"]["inventory"]["Coins"] = 500;
    save["player"]["inventory"]["Shovel"] = 10;
    save["player"]["vars"]["level"] = "10";
    WriteSave(file, save);

    {
        auto game = Launch();
        const std::string farm = WaitSkippingStories(*game, "the farm with the room's entry", [](const std::string& s) {
            return Contains(s, "] Enter SpringGarden\n");
        });
        ASSERT_FALSE(farm.empty());
        game->Type("Enter SpringGarden");
        const std::string room = WaitSkippingStories(*game, "the room with its first task", [](const std::string& s) {
            return InRoomWith(s, "Fix the glass roof");
        });
        ASSERT_FALSE(room.empty());
        EXPECT_TRUE(Contains(room, "] Fix the glass roof  2\n")) << room;
        EXPECT_TRUE(Contains(room, "Greenhouse (0/3)\n")) << "the room's first location is shown\n" << room;
        EXPECT_TRUE(Contains(room, "\n0/7\n")) << "the progress of the harbor the room belongs to\n" << room;
        EXPECT_FALSE(Contains(room, "Town square")) << "the farm is held hidden\n" << room;
        EXPECT_FALSE(Contains(room, "] Plant tulips  ")) << "one task at a time\n" << room;
        EXPECT_TRUE(Contains(room, "] Options\n")) << "the seasonal screens' buttons show in the room\n" << room;
        EXPECT_TRUE(Contains(room, "] Share\n")) << room;
        EXPECT_TRUE(Contains(room, "] Info\n")) << "the room's info button shows while the room is active\n" << room;

        // A picture of the room is shared (the stand-in share sheet writes it to the data folder); closing the
        // photo leads back to the room as it was.
        game->Type("Share");
        game->WaitForScreen("the share popup", [](const std::string& s) { return Contains(s, "] Share picture\n"); });
        game->Type("Share picture");
        game->Type("Close photo");
        const std::string shared = WaitSkippingStories(*game, "the room after the share", [](const std::string& s) {
            return InRoomWith(s, "Fix the glass roof") && !Contains(s, "+ ShareSeasonalPopup");
        });
        ASSERT_FALSE(shared.empty());
        EXPECT_TRUE(Contains(shared, "] Options\n")) << shared;
        EXPECT_TRUE(fs::exists(root_ / "data" / "Image.png")) << "the shared picture is written";

        game->Type("Hint");
        // After a completed task the room's tasks popup opens by itself and offers the next one.
        const std::string next =
            WaitSkippingStories(*game, "the next task after the first one's story", [](const std::string& s) {
                return Contains(s, "] Plant tulips  ") && Contains(s, "+ SeasonalRoomTaskPopup") &&
                       Contains(s, "] Next task\n") && Contains(s, "] Back to farm\n");
            });
        ASSERT_FALSE(next.empty());
        EXPECT_TRUE(Contains(next, "Greenhouse (1/3)\n")) << next;
        EXPECT_TRUE(Contains(next, "\n1/7\n")) << "the room's done task counts once\n" << next;

        game->Type("Next task");
        const std::string choices = WaitSkippingStories(*game, "the tulips' choices", [](const std::string& s) {
            return Contains(s, "] Red ") && Contains(s, "] OK");
        });
        ASSERT_FALSE(choices.empty());
        game->Type("Red");
        game->WaitForScreen("red tulips chosen", [](const std::string& s) { return Contains(s, "] OK\n"); });
        game->Type("OK");
        WaitSkippingStories(*game, "the tasks popup after the choice", [](const std::string& s) {
            return Contains(s, "] Sweep the greenhouse  ") && Contains(s, "] Next task\n") &&
                   Contains(s, "] Back to farm\n");
        });
        game->Type("Close");
        const std::string chosen =
            WaitSkippingStories(*game, "the third task after the choice", [](const std::string& s) {
                return InRoomWith(s, "Sweep the greenhouse") && !Contains(s, "+ SeasonalRoomTaskPopup");
            });
        ASSERT_FALSE(chosen.empty());
        EXPECT_TRUE(Contains(chosen, "  Tulips: red\n")) << chosen;
        EXPECT_TRUE(Contains(chosen, "  Glass: clear\n")) << chosen;

        game->Type("Back to farm");
        const std::string back = WaitSkippingStories(*game, "the farm again", [](const std::string& s) {
            return Contains(s, "Town square (") && Contains(s, "] Enter SpringGarden\n");
        });
        ASSERT_FALSE(back.empty());
        EXPECT_FALSE(Contains(back, "Greenhouse (")) << back;
        EXPECT_EQ(game->Quit(), 0);
    }
    const std::string log = LogText();
    EXPECT_TRUE(Contains(log, "The seasonal room SpringGarden is shown")) << log;
    // The room's entry ran to its end ("EnteredSeasonal" takes no arguments).
    EXPECT_FALSE(Contains(log, "The seasonal room could not be loaded")) << log;
    EXPECT_TRUE(Contains(log, "fix_glass_post.txt")) << "the task's story ran\n" << log;
    EXPECT_TRUE(Contains(log, "SeasonalTaskCompleted")) << log;

    {
        auto game = Launch();
        WaitSkippingStories(*game, "the farm after the restart",
                            [](const std::string& s) { return Contains(s, "] Enter SpringGarden\n"); });
        game->Type("Enter SpringGarden");
        const std::string again = WaitSkippingStories(*game, "the room where it was left", [](const std::string& s) {
            return InRoomWith(s, "Sweep the greenhouse");
        });
        ASSERT_FALSE(again.empty());
        EXPECT_TRUE(Contains(again, "  Tulips: red\n")) << again;

        // The room's last two tasks, by the pond; the last one completes the room, whose reward (500 coins and
        // five of its second item) shows in the reward popup before the way back to the farm.
        // The room's next tasks, each bought with "Hint" once the room is ready again, until the room is
        // completed: its reward (500 coins, 5 shovels) shows in the reward popup, and once claimed the way leads
        // back to the farm.
        std::string reward;
        for (int task = 0; task < 3 && reward.empty(); ++task) {
            SCOPED_TRACE("task " + std::to_string(task));
            const std::string ready =
                WaitSkippingStories(*game, "the room ready for its next task", [](const std::string& s) {
                    return Contains(s, "] Hint\n") && Contains(s, "] Back to farm\n") &&
                           !Contains(s, "+ SeasonalRoomTaskPopup");
                });
            ASSERT_FALSE(ready.empty());
            game->Type("Hint");
            const std::string after =
                WaitSkippingStories(*game, "the tasks popup or the room's reward", [](const std::string& s) {
                    return Contains(s, "+ SeasonalRoomTaskPopup") || Contains(s, "Seasonal room completed");
                });
            ASSERT_FALSE(after.empty());
            if (Contains(after, "Seasonal room completed")) {
                reward = after;
            } else {
                // Close takes presses once it has scaled in: pressed until the popup goes.
                PressSkippingStories(*game, "Close", "the tasks popup closed",
                                     [](const std::string& s) { return !Contains(s, "+ SeasonalRoomTaskPopup"); });
            }
        }
        ASSERT_FALSE(reward.empty());
        EXPECT_TRUE(Contains(reward, "Coins +500\n")) << reward;
        game->Type("Tap to Claim!");
        const std::string farm = WaitSkippingStories(*game, "the farm after the room's end", [](const std::string& s) {
            return Contains(s, "Town square (") && !Contains(s, "Seasonal room completed");
        });
        ASSERT_FALSE(farm.empty());
        EXPECT_EQ(game->Quit(), 0);
    }
}

} // namespace
} // namespace Corvella::App::Testing

#endif
