// The level rush played in a terminal over a copy of the shipped files whose rush is on: one SKU campaign of three
// stages paying coins, running 30 days from its activation. The first won level starts the rush without a popup and
// the lobby shows its button ("Rush New"); the second level shows the rush's tip and, won, pays the stage and shows
// the completion popup back in the farm; the button ("Rush Stage 1") then opens the main popup with the three
// stages' rewards, the time per level and the campaign's time left.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"
#include "ShippedLevels.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <string>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

constexpr const char* MainPopupLayer = "+ LevelRushMainPopup\n";
constexpr const char* LevelRushDropdownTip = "Beat the clock for a reward!";

constexpr const char* RushOn = R"({
  "vf": 1, "vh": "session", "ts": 0, "sg": 1,
  "c": [
    {"id": 1, "sg": 1, "it": 0, "sro": true, "d": 2592000, "cd": 0, "stages": [
      {"id": 1, "lc": 3, "lt": 4, "etc": 100, "et": 60, "ra": 50, "r": {"skus": [1, 1]}},
      {"id": 2, "lc": 5, "lt": 3, "etc": 150, "et": 60, "ra": 75, "r": {"skus": [1, 1]}},
      {"id": 3, "lc": 7, "lt": 2, "etc": 200, "et": 60, "ra": 100, "r": {"skus": [1, 1]}}]}
  ]
})";

class LevelRushSessionTest : public FarmSession {
protected:
    LevelRushSessionTest() : FarmSession("levelrush") {
        WriteShippedFolder(shipped_, [](const std::string& file, std::string& text) {
            if (file == "levelRush.json") {
                text = RushOn;
            }
        });
    }

    std::unique_ptr<GameProcess> LaunchOverTheCopy() {
        auto game = Launch({"--shipped", shipped_.string()});
        game->AnswerPromotion(false);
        return game;
    }

    fs::path shipped_ = root_ / "shipped";
};

TEST_F(LevelRushSessionTest, TheFirstWonLevelStartsTheRushTheNextPaysItsStageAndTheLobbyButtonOpensTheMainPopup) {
    auto game = LaunchOverTheCopy();
    const auto words = levels_->Words(1);
    const auto secondWords = levels_->Words(2);
    ASSERT_FALSE(words.empty() || secondWords.empty());
    WaitForLobbyPlaySkippingStories(*game);
    PlayFromLobby(*game);
    PlayTheFirstLevel(*game, words);
    LeaveWonLevel(*game);
    const std::string lobby = WaitSkippingStories(*game, "the rush's button", [](const std::string& s) {
        return Contains(s, "Level 2\n") && CounterOf(s, "Shovels") == 1 && !ButtonNumber(s, "Rush New").empty() &&
               !ShowsStory(s);
    });
    EXPECT_FALSE(Contains(lobby, MainPopupLayer)) << "starting the rush opens no popup\n" << lobby;

    // The second level is timed: its tip shows, and won (the clock waits for the tip) it pays the stage's 50 coins.
    const std::size_t secondStart = game->Output().size();
    BuyTheFountainAndWinTheSecondLevel(*game, CounterOf(lobby, "Coins").value_or(0), secondWords);
    const std::string back = WaitSkippingStories(*game, "the rush's first stage", [](const std::string& s) {
        return Contains(s, "Level 3\n") && !ButtonNumber(s, "Rush Stage 1").empty() && !ShowsStory(s);
    });
    const std::string played = game->Output().substr(secondStart);
    EXPECT_TRUE(Contains(played, LevelRushDropdownTip)) << "the level's tip";
    EXPECT_TRUE(Contains(played, "+ LevelRushCompletePopup\n")) << "the completion popup back in the farm";

    const auto opened = [](const std::string& s) {
        return Contains(s, MainPopupLayer) && Contains(s, "Solve levels in 4 minutes to get more rewards!");
    };
    // A press that met a popup still going (the placements busy) is made again.
    std::string main;
    for (int attempt = 0; attempt < 4 && main.empty(); ++attempt) {
        game->WaitForScreen("the lobby without popups", [](const std::string& s) {
            return !Contains(s, "+ TasksButtonsPopup\n") && !Contains(s, "+ LevelRushCompletePopup\n") &&
                   !ButtonNumber(s, "Rush Stage 1").empty();
        });
        game->Type("Rush Stage 1");
        main = game->WaitForScreenWithin(std::chrono::seconds(10), opened);
    }
    ASSERT_FALSE(main.empty()) << "the button opened no main popup\n" << LastScreen(*game);
    for (const char* reward : {"+50\n", "+75\n", "+100\n"}) {
        EXPECT_TRUE(Contains(main, reward)) << reward << main;
    }
    EXPECT_TRUE(Contains(main, "29d 23h")) << "thirty days from its activation\n" << main;
    game->Type("X");
    game->WaitForScreen("the main popup closed", [](const std::string& s) { return !Contains(s, MainPopupLayer); });
    EXPECT_EQ(game->Quit(), 0);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
