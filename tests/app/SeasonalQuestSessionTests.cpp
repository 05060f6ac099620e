// The seasonal quest played in the game's executable, in the terminal: the start's fetch begins the built-in quest 1
// "Harvest" (open until 2036), the lobby's button shows the items toward the first quest level and the time left,
// every level carries the acorn and a won level keeps it (the SeasonalQuest balance and the quest record in the
// save), and after a restart the quest comes back with its progress.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "SessionScreens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

// The lobby's quest button line ("[n] Quest 0/2 · 3286d 23:59"), from "Quest" to its end; empty when not shown.
std::string QuestLine(const std::string& screen) {
    const std::size_t at = screen.find("] Quest ");
    if (at == std::string::npos) {
        return {};
    }
    return screen.substr(at + 2, screen.find('\n', at) - at - 2);
}

class SeasonalQuestSessionTest : public FarmSession {
protected:
    SeasonalQuestSessionTest() : FarmSession("seasonal_quest") {}

    Json::JsonValue SavedPlayer() const {
        const Json::JsonValue save = ReadSave(SavePath());
        return save.is_object() && save.contains("player") ? save["player"] : Json::JsonValue();
    }
};

TEST_F(SeasonalQuestSessionTest, TheQuestRunsFromTheStartAndAWonLevelKeepsItsAcorn) {
    {
        auto game = Launch();
        const std::string lobby = game->WaitForScreen("the lobby's quest button", [](const std::string& s) {
            return !QuestLine(s).empty() && ShowsLobbyPlay(s);
        });
        const std::string line = QuestLine(lobby);
        EXPECT_EQ(line.rfind("Quest 0/2 \xC2\xB7 ", 0), 0u) << line;
        EXPECT_NE(line.find("d "), std::string::npos) << "the days left to the window's end: " << line;
        PlayTheFirstLevelFromTheLobbyAndQuit(*game, levels_->Words(1));
    }
    const Json::JsonValue player = SavedPlayer();
    ASSERT_TRUE(player.is_object());
    EXPECT_EQ(player["inventory"].value("SeasonalQuest", std::int64_t{0}), 1) << "the won level's acorn is kept";
    ASSERT_TRUE(player.contains("currentSeasonalQuest")) << player.dump();
    const Json::JsonValue& quest = player["currentSeasonalQuest"];
    EXPECT_EQ(quest["q"].value("id", 0), 1);
    EXPECT_EQ(quest.value("p", std::string()), "1,1");
    EXPECT_EQ(quest.value("s", 0), 1) << "active";
    EXPECT_EQ(player["usedSeasonalQuests"], Json::JsonValue::parse("[1]"));

    // After a restart the quest is back with its progress, not a new one.
    auto game = Launch();
    const std::string lobby =
        game->WaitForScreen("the lobby's quest button with the kept acorn",
                            [](const std::string& s) { return QuestLine(s).rfind("Quest 1/2 ", 0) == 0; });
    EXPECT_FALSE(lobby.empty());
    EXPECT_EQ(game->Quit(), 0);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
