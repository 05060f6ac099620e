// The lobby's play button in a terminal session: "Level N" for the next level, the level it starts, the next
// number once the lobby is back after a win, and the "Hard" ribbon of a hard level.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "SessionScreens.h"

#include <gtest/gtest.h>

#include <string>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class LobbyPlayButtonSessionTest : public FarmSession {
protected:
    LobbyPlayButtonSessionTest() : FarmSession("play_button") {}

    // The first level of the given difficulty and above, from level 2 on, for the player's difficulty group;
    // 0 when the shipped pack has none within the first 60.
    std::int32_t FirstLevelFrom(std::int32_t difficulty, const std::string& group) const {
        for (std::int32_t level = 2; level <= 60; ++level) {
            if (levels_->Rules(level, group).d >= difficulty) {
                return level;
            }
        }
        return 0;
    }
};

TEST_F(LobbyPlayButtonSessionTest, TheButtonStartsItsLevelAndShowsTheNextOnceTheLobbyIsBack) {
    {
        auto game = Launch();
        const std::string lobby = WaitForLobbyPlaySkippingStories(*game);
        EXPECT_TRUE(Contains(lobby, "] Level 1")) << lobby;
        EXPECT_FALSE(Contains(lobby, "] Play\n")) << "the plain button is gone\n" << lobby;
        PlayFromLobby(*game);
        const std::string level = game->WaitForScreen(
            "the first level", [](const std::string& s) { return Contains(s, "Letters: ") && !BoardOf(s).empty(); });
        EXPECT_FALSE(ShowsLobbyPlay(level)) << level;
        PlayTheFirstLevel(*game, levels_->Words(1));
        LeaveWonLevel(*game);
        const std::string back = WaitForLobbyPlayOfLevelSkippingStories(*game, 2);
        EXPECT_FALSE(Contains(back, "] Level 1")) << back;
        EXPECT_EQ(game->Quit(), 0);
    }

    // A player about to play a hard level sees its ribbon beside the number.
    const fs::path file = root_ / "data" / "save.json";
    Json::JsonValue save = ReadSave(file);
    ASSERT_TRUE(save.is_object());
    const std::string group = save["player"].value("dif_group", std::string());
    ASSERT_FALSE(group.empty());
    const std::int32_t hard = FirstLevelFrom(1, group);
    if (hard == 0) {
        GTEST_SKIP() << "no hard level in the shipped pack";
    }
    const std::string number = std::to_string(hard);
    save["player"]["vars"]["level"] = std::to_string(hard - 1);
    WriteSave(file, save);
    auto game = Launch();
    const std::string lobby = WaitSkippingStories(*game, "the hard level's ribbon", [&number](const std::string& s) {
        return Contains(s, "] Level " + number + " Hard\n") || Contains(s, "] Level " + number + " Tough\n");
    });
    EXPECT_TRUE(ShowsLobbyPlay(lobby)) << lobby;
    EXPECT_EQ(game->Quit(), 0);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
