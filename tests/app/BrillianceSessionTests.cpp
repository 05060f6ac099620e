// The brilliance points played in the game's executable, in the terminal: the level's bar beside the board counts
// each found word's points ("Brilliance 10"), a word found after the first won level flies its points in ("+10",
// then "X15 Great!" for the second in a row), and the points are paid into the save only when the level is won; a
// level left half-way pays nothing, and a game killed after the level's last word keeps the level and its points
// together. The lobby's top bar shows the balance.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "LevelSessions.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

// The built-in campaign: 10 points a word, 5 more for each word found in a row before it.
constexpr std::int64_t PointsPerWord = 10;
constexpr std::int64_t StreakBonus = 5;

// The points of a level whose words are all found in a row, none wrong.
std::int64_t PointsInARow(std::size_t words) {
    std::int64_t points = 0;
    for (std::size_t k = 0; k < words; ++k) {
        points += PointsPerWord + StreakBonus * static_cast<std::int64_t>(k);
    }
    return points;
}

std::int64_t SavedBrilliance(const fs::path& save) {
    const Json::JsonValue record = ReadSave(save);
    if (!record.is_object()) {
        ADD_FAILURE() << "no save";
        return -1;
    }
    return record["player"]["inventory"].value("Brilliance", std::int64_t{0});
}

class BrillianceSessionTest : public FarmSession {
protected:
    BrillianceSessionTest() : FarmSession("brilliance") {}
};

TEST_F(BrillianceSessionTest, AWonLevelPaysItsWordsPointsOnceAndALevelLeftHalfWayPaysNothing) {
    // A new player's first level: counted on the bar, nothing flies before the first win.
    const std::vector<std::string> first = levels_->Words(1);
    {
        auto game = Launch();
        WaitForLobbyPlay(*game);
        PlayFromLobby(*game);
        const std::string start = WaitForTheFirstLevelsGuide(*game);
        EXPECT_TRUE(Contains(start, "Brilliance 0\n")) << start;
        const GuidedLevel guided = PlayTheGuidedWord(*game, first, start);
        const std::string counted = game->WaitForScreen(
            "the first word's points on the bar", [](const std::string& s) { return Contains(s, "Brilliance 10\n"); });
        EXPECT_FALSE(Contains(counted, "+10\n")) << counted;
        PlayAllButTheLast(*game, BoardOf(guided.screen), guided.rest);
        game->Type(guided.rest.back());
        LeaveWonLevel(*game);
        game->WaitForText("Level 1 complete!");
        EXPECT_EQ(game->Quit(), 0);
    }
    const std::int64_t afterFirst = SavedBrilliance(SavePath());
    EXPECT_EQ(afterFirst, PointsInARow(first.size()));

    // The third level (the second is skipped in the save, with the hammer's tip it teaches: else that tip comes over
    // the third level a moment after it shows, and on a slow machine over the first word's flight): the points fly
    // in; left half-way, they are gone.
    Json::JsonValue save = ReadSave(SavePath());
    save["player"]["vars"]["level"] = "2";
    save["player"]["tutorials"].push_back("Hammer");
    WriteSave(SavePath(), save);
    const std::vector<std::string> third = levels_->Words(3);
    ASSERT_GE(third.size(), 3u);
    {
        auto game = Launch();
        const std::string lobby = WaitForLobbyPlaySkippingStories(*game);
        EXPECT_TRUE(Contains(lobby, "Brilliance " + std::to_string(afterFirst) + "\n")) << lobby;
        PlayFromLobby(*game);
        const std::string before = BoardOf(WaitForTheLevel(*game, 3));
        game->Type(third[0]);
        const std::string flying = game->WaitForScreen("the word's points flying in",
                                                       [](const std::string& s) { return Contains(s, "+10\n"); });
        EXPECT_FALSE(before.empty());
        game->Type(third[1]);
        game->WaitForScreen("the praise of the second word in a row",
                            [](const std::string& s) { return Contains(s, "X15 Great!\n"); });
        game->WaitForScreen("both words on the bar",
                            [](const std::string& s) { return Contains(s, "Brilliance 25\n"); });
        game->Type("back");
        game->WaitForText("The progress of this level will be lost.");
        game->Type("Leave");
        const std::string left = WaitForLobbyPlay(*game);
        EXPECT_TRUE(Contains(left, "Brilliance " + std::to_string(afterFirst) + "\n")) << left;
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(SavedBrilliance(SavePath()), afterFirst);

    // The third level played again and won: its own words' points only.
    {
        auto game = Launch();
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);
        const std::string level = WaitForTheLevel(*game, 3);
        PlayAllButTheLast(*game, BoardOf(level), third);
        game->Type(third.back());
        LeaveWonLevel(*game);
        game->WaitForText("Level 3 complete!");
        // The lobby's counter counts the won level up.
        const std::string counted = "Brilliance " + std::to_string(afterFirst + PointsInARow(third.size())) + "\n";
        EXPECT_FALSE(game->WaitForScreen("the lobby's counter counted up",
                                         [&counted](const std::string& s) {
                                             return Contains(s, counted) && !Contains(s, "Moves\n");
                                         })
                         .empty());
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(SavedBrilliance(SavePath()), afterFirst + PointsInARow(third.size()));
}

// The won level's points are written into the player record before the level's save, in the same step that counts
// the level won: a game killed at any moment after the last word holds both or neither, and the next start pays
// nothing again.
TEST_F(BrillianceSessionTest, AGameKilledAfterTheLastWordKeepsTheLevelAndItsPointsTogether) {
    const std::vector<std::string> first = levels_->Words(1);
    for (const int delay : {0, 30, 120, 400, 1500}) {
        SCOPED_TRACE("killed " + std::to_string(delay) + " ms after the last word");
        fs::remove_all(root_ / "data");
        fs::remove_all(root_ / "cache");
        {
            auto game = Launch();
            WaitForLobbyPlay(*game);
            PlayFromLobby(*game);
            const GuidedLevel guided = PlayTheGuidedWord(*game, first);
            PlayAllButTheLast(*game, BoardOf(guided.screen), guided.rest);
            game->Type(guided.rest.back());
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            game->Kill();
        }
        const Json::JsonValue killed = ReadSave(SavePath());
        const bool won = killed.is_object() && killed["player"]["vars"].value("level", std::string("0")) == "1";
        const std::int64_t points = killed.is_object() ? SavedBrilliance(SavePath()) : 0;
        EXPECT_EQ(points, won ? PointsInARow(first.size()) : 0) << "level won: " << won;

        // The next start: the lobby, and nothing paid twice.
        auto game = Launch();
        WaitForLobbyPlaySkippingStories(*game);
        EXPECT_EQ(game->Quit(), 0);
        EXPECT_EQ(SavedBrilliance(SavePath()), points);
    }
}

} // namespace
} // namespace Corvella::App::Testing

#endif
