// The seasonal quest's item on the level board, played in the game's executable over a copy of the shipped
// configuration with "seasonal_quest_board_item_enabled" on (the built-in configuration keeps it off): the first
// level carries the quest's acorn, its cell shows it and its find flies to the quest counter; the won level keeps
// one acorn, as the road does with the item hidden, so the board's collect counts nothing again.

#include "SeasonalQuestSession.h"

#include "GameProcess.h"
#include "LevelRoad.h"
#include "LevelSessions.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

class QuestBoardItemSessionTest : public SeasonalQuestSession {
protected:
    QuestBoardItemSessionTest() : SeasonalQuestSession("quest_board_item") {}

    fs::path BoardItemShipped() const {
        const fs::path shipped = root_ / "shipped";
        WriteShippedFolder(shipped, [](const std::string& file, std::string& text) {
            if (file != "gc.json") {
                return;
            }
            const std::string off = R"("seasonal_quest_board_item_enabled", "False")";
            const std::size_t at = text.find(off);
            ASSERT_NE(at, std::string::npos);
            text.replace(at, off.size(), R"("seasonal_quest_board_item_enabled", "True")");
        });
        return shipped;
    }
};

TEST_F(QuestBoardItemSessionTest, TheFirstLevelsAcornShowsOnTheBoardAndTheWonLevelKeepsItOnce) {
    const std::vector<std::string> shipped{"--shipped", BoardItemShipped().string()};
    {
        auto game = Launch(shipped);
        WaitForLobbyPlay(*game);
        PlayFromLobby(*game);
        const std::string level = game->WaitForScreen("the first level's board with the quest item", [](const auto& s) {
            return !BoardOf(s).empty() && Contains(s, "\nQuest item\n");
        });
        EXPECT_FALSE(level.empty());
        PlayTheFirstLevel(*game, levels_->Words(1));
        const std::string won = LeaveWonLevel(*game);
        EXPECT_FALSE(Contains(won, "\nQuest item\n")) << "the found item has flown to the quest counter";
        game->WaitForText("Level 1 complete!");
        ASSERT_EQ(game->Quit(), 0);
    }
    const Json::JsonValue player = SavedPlayer();
    ASSERT_TRUE(player.is_object());
    EXPECT_EQ(player["inventory"].value("SeasonalQuest", std::int64_t{0}), 1) << "one acorn for one find";
    ASSERT_TRUE(player.contains("currentSeasonalQuest")) << player.dump();
    EXPECT_EQ(player["currentSeasonalQuest"].value("p", std::string()), "1,1");
}

} // namespace
} // namespace Corvella::App::Testing

#endif
