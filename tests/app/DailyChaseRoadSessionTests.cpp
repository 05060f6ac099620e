// The daily chase's road played by the game in a terminal, offline (the built-in tutorial level answers), over a
// copy of the shipped files whose chase runs for every player: the lobby tutorial points at the chase's button at
// the first start, its button plays the tutorial level, the won chase's reward popup lists the reward and
// "Collect" takes the player back to the farm with the coins in save.json once; after a restart the button shows
// the completed face, its countdown.

#include "DailyChaseSession.h"
#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

constexpr const char* ChaseTutorialHint = "A new Daily Chase is here! Tap to play.";
constexpr const char* ChasePlay = "Play Daily Chase";
constexpr const char* ChaseRewardLayer = "+ DailyChaseRewardPopup\n";

class DailyChaseRoadSessionTest : public FarmSession {
protected:
    DailyChaseRoadSessionTest() : FarmSession("dailychase_road") {
        WriteShippedChaseForEveryPlayer(shipped_);
        // The chase's built-in level files, the offline answer.
        fs::create_directory_symlink(fs::path(TILLORA_SHIPPED_DIR) / "dailychase", shipped_ / "dailychase");
    }

    std::int64_t SavedCoins() const {
        return ReadSave(SavePath())["player"]["inventory"].value("Coins", std::int64_t{0});
    }

    // The game log's lines of the daily chase, for a failure's message.
    std::string ChaseLog() const { return DailyChaseLogLines(LogText()); }

    fs::path shipped_ = root_ / "shipped";
};

TEST_F(DailyChaseRoadSessionTest, TheTutorialRoadPaysTheChaseOnceAndTheButtonThenShowsItIsDone) {
    auto game = Launch({"--shipped", shipped_.string()});
    // At the first start the lobby tutorial waits for the farm's first story to end; its button is then on top.
    std::string screen = WaitForTextSkippingStories(*game, ChaseTutorialHint);
    ASSERT_FALSE(screen.empty()) << LastScreen(*game) << ChaseLog();
    const std::string play = ButtonNumber(screen, ChasePlay);
    ASSERT_FALSE(play.empty()) << screen;
    game->Type(play);
    // The farm's first story goes on over the level: it is skipped.
    screen = WaitSkippingStories(*game, "the chase's tutorial level",
                                 [](const std::string& s) { return !BoardOf(s).empty() && !ShowsStory(s); });
    ASSERT_FALSE(screen.empty());
    const std::int64_t coinsBefore = SavedCoins();
    // The level's words are played in the order the new player's words tutorial asks for them; the popup pays what
    // the bees the level's bar counts reached.
    screen = FinishTheChaseLevel(*game, screen, ChaseLevelWordsBut());
    ASSERT_FALSE(screen.empty()) << LastScreen(*game) << ChaseLog();
    EXPECT_TRUE(Contains(screen, "  Daily Chase\n")) << screen;
    const std::int64_t paid = *ChaseRewardCoins(screen);
    const std::string collect = ButtonNumber(screen, "Collect");
    ASSERT_FALSE(collect.empty()) << screen;
    game->Type(collect);
    screen = WaitSkippingStories(*game, "the farm after the chase", [](const std::string& s) {
        return ShowsLobbyPlay(s) && !Contains(s, ChaseRewardLayer) && !ShowsStory(s);
    });
    ASSERT_FALSE(screen.empty());
    // The chase pays its milestones reached (50 % 50 coins, 100 % 150 coins) and its own 200 coins, once.
    EXPECT_TRUE(WaitUntilNoTaskIsOwed(SavePath()));
    EXPECT_EQ(SavedCoins() - coinsBefore, paid);
    EXPECT_EQ(game->Quit(), 0);

    // After a restart the done chase's button counts down to the next one (the first level's start popup, which
    // the farm's first story leads to, covers the farm: the press that opens the completed popup is shown by the
    // button's own tests).
    game = Launch({"--shipped", shipped_.string()});
    screen = WaitSkippingStories(*game, "the chase's countdown face", [](const std::string& s) {
        return !ShowsStory(s) && ChaseButton(s, true).has_value();
    });
    ASSERT_FALSE(screen.empty()) << ChaseLog();
    EXPECT_EQ(SavedCoins() - coinsBefore, paid) << "paid once";
    EXPECT_EQ(game->Quit(), 0);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
