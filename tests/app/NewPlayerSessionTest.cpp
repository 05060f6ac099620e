// A new player's first steps in the game's executable, in the terminal, each tutorial once: the farm's first
// tutorial, the "GameIntro" story before the first puzzle, the first level's words tutorial (the guide names a
// word, only the lifted letters take a swipe, the rest of the screen is blocked; after the first word it asks for
// the next one), and the hammer's first use on the second level. After a restart none of them comes back.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

constexpr const char* NextWordLine = "Can you find the last word?";
constexpr const char* HammerTipLine = "If you get stuck, try tapping the booster";

class NewPlayerSessionTest : public FarmSession {
protected:
    NewPlayerSessionTest() : FarmSession("new_player") {}

    std::vector<std::string> Watched() const {
        const Json::JsonValue save = ReadSave(SavePath());
        std::vector<std::string> names;
        if (save.is_object() && save["player"]["tutorials"].is_array()) {
            for (const auto& name : save["player"]["tutorials"]) {
                names.push_back(name.get<std::string>());
            }
        }
        return names;
    }
};

TEST_F(NewPlayerSessionTest, EachFirstTutorialShowsOnceAndNoneAgainAfterARestart) {
    const std::vector<std::string> words = levels_->Words(1);
    ASSERT_GE(words.size(), 3u) << "the words tutorial guides two words on a level of three or more";
    {
        auto game = Launch();
        const std::string farm = game->WaitForText(FarmTutorialLine);
        ASSERT_TRUE(ShowsStory(farm)) << farm;
        game->Type("Skip");
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);

        // The story before the first puzzle stands over the level's board.
        const std::string intro = game->WaitForText(GameIntroLine);
        ASSERT_TRUE(ShowsStory(intro)) << intro;
        EXPECT_TRUE(Contains(intro, "Level 1\n")) << intro;
        game->Type("Skip");

        // Past it, the words tutorial: the guide names the level's first word and blocks the level's buttons.
        const std::string guide = WaitForTheFirstLevelsGuide(*game);
        const std::string guided = GuidedWord(guide);
        EXPECT_EQ(guided, words.front()) << guide;
        EXPECT_TRUE(Contains(guide, "- Shuffle\n")) << guide;
        EXPECT_FALSE(Contains(guide, "] Shuffle\n")) << guide;
        EXPECT_TRUE(Contains(guide, "- Bonus words")) << guide;

        // The guided word; the guide then asks for the next one, the buttons still blocked.
        const GuidedLevel level = PlayTheGuidedWord(*game, words, guide);
        ASSERT_FALSE(level.screen.empty());
        const std::string next = Contains(level.screen, NextWordLine) ? level.screen : game->WaitForText(NextWordLine);
        EXPECT_TRUE(Contains(next, "- Shuffle\n")) << next;
        PlayAllButTheLast(*game, BoardOf(next), level.rest);
        game->Type(level.rest.back());
        LeaveWonLevel(*game);
        const std::string won = WaitSkippingStories(*game, "the lobby after the first level", [](const std::string& s) {
            return Contains(s, "Level 1 complete!") && ShowsLobbyPlay(s) && !ShowsStory(s);
        });
        EXPECT_FALSE(Contains(won, NextWordLine)) << won;

        // The hammer unlocks on the second level and its first use is taught.
        PlayFromLobby(*game);
        const std::string tip = game->WaitForScreen("the hammer's tip", [](const std::string& s) {
            return Contains(s, "Level 2\n") && Contains(s, HammerTipLine) && Contains(s, "] Try it\n") &&
                   !BoardOf(s).empty();
        });
        ASSERT_FALSE(tip.empty());
        EXPECT_TRUE(GuidedWord(tip).empty()) << "the words tutorial is the first level's alone\n" << tip;
        game->Type("Try it");
        const std::string hammer = game->WaitForScreen("the hammer waiting for a tile", [](const std::string& s) {
            return Contains(s, "Tap to reveal a letter") && !Contains(s, "] Try it\n");
        });
        ASSERT_FALSE(hammer.empty());
        const auto hidden = HiddenCells(BoardOf(hammer));
        game->Type(TapOnFirstHiddenCell(BoardOf(hammer)));
        game->WaitForScreen("the tile smashed", [&](const std::string& s) {
            return HiddenCells(BoardOf(s)) < hidden && !Contains(s, HammerTipLine);
        });
        EXPECT_EQ(game->Quit(), 0);
    }
    const std::vector<std::string> watched = Watched();
    for (const std::string name : {"FirstTutorial_Venice", "GameIntro", "Hammer"}) {
        EXPECT_NE(std::find(watched.begin(), watched.end(), name), watched.end()) << name;
    }
    const std::string log = LogText();
    EXPECT_TRUE(Contains(log, "RunTutorial : running tutorial - GameIntro")) << log;
    EXPECT_TRUE(Contains(log, "Level 1 starts the tutorial WordsLevel")) << log;

    // After a restart: the farm without its first tutorial, the second level without the hammer's tip, the guide
    // or a story.
    auto game = Launch();
    const std::string farm = WaitForLobbyPlay(*game);
    EXPECT_FALSE(Contains(farm, FarmTutorialLine)) << farm;
    // The level left in progress goes on at once; one not saved yet opens with its start popup.
    PressLobbyPlay(*game);
    const auto onLevel = [](const std::string& s) {
        return Contains(s, "Level 2\n") && !BoardOf(s).empty() && Contains(s, "] Shuffle\n");
    };
    const std::string opened = game->WaitForScreen("the second level again", [&](const std::string& s) {
        return onLevel(s) || Contains(s, "StartLevelPopup") || Contains(s, "StartLevelPreGameBoostersPopup");
    });
    if (!onLevel(opened)) {
        game->Type("Play");
    }
    const std::string level = onLevel(opened) ? opened : game->WaitForScreen("the second level again", onLevel);
    ASSERT_FALSE(level.empty());
    const std::vector<std::string> second = levels_->Words(2);
    ASSERT_FALSE(second.empty());
    const std::string word = second.front();
    game->Type(word);
    const std::string played = game->WaitForScreen(
        word + " on the board", [&word](const std::string& s) { return BoardShows(BoardOf(s), word); });
    for (const std::string& screen : {level, played}) {
        EXPECT_FALSE(Contains(screen, HammerTipLine)) << screen;
        EXPECT_TRUE(GuidedWord(screen).empty()) << screen;
        EXPECT_FALSE(ShowsStory(screen)) << screen;
    }
    EXPECT_EQ(game->Quit(), 0);
}

// A player who reads every story through with "Next" (never "Skip"): the farm's first story, the one before the
// first puzzle, the first level, then the task the game offers after it, bought from the popup that opens by
// itself. Its story plays over the lobby to its end and pays its coins; the shovel counter shows the price paid at
// once; the tasks button works again. After a restart the look, the coins and the shovels are as they were.
TEST_F(NewPlayerSessionTest, TheFirstTaskBoughtFromTheOfferedPopupPlaysItsStoryToItsRewards) {
    const std::vector<std::string> words = levels_->Words(1);
    ASSERT_GE(words.size(), 3u);
    std::int64_t coins = 0;
    {
        auto game = Launch();
        // The farm's first story, read through.
        game->WaitForText(FarmTutorialLine);
        WaitSkippingStories(
            *game, "the lobby after the farm's first story",
            [](const std::string& s) { return ShowsLobbyPlay(s) && !ShowsStory(s) && !Contains(s, "StoryLayer"); },
            "Next");
        PlayFromLobby(*game);
        const std::string guide = WaitSkippingStories(
            *game, "the first level's guide after its story",
            [](const std::string& s) { return !GuidedWord(s).empty() && !BoardOf(s).empty() && !ShowsStory(s); },
            "Next");
        // The in-level character by its name, not its animation.
        EXPECT_FALSE(Contains(guide, "Bramwell (")) << guide;
        const GuidedLevel level = PlayTheGuidedWord(*game, words, guide);
        ASSERT_FALSE(level.screen.empty());
        PlayAllButTheLast(*game, BoardOf(level.screen), level.rest);
        game->Type(level.rest.back());
        // The level's reward, under a title a player reads.
        const std::string reward = LeaveWonLevel(*game);
        EXPECT_FALSE(Contains(reward, "StandIn")) << reward;
        const std::size_t paid = reward.find(" Coins\n");
        const std::size_t plus = paid == std::string::npos ? paid : reward.rfind('+', paid);
        ASSERT_TRUE(plus != std::string::npos) << reward;
        // The level's coins, and the daily bonus's day 1 that its popup collects on the way back to the lobby.
        coins = std::stoll(reward.substr(plus + 1, paid - plus - 1)) + DailyBonusDayOneCoins;

        // The task buttons the game offers after the level, then the fountain's task tab and its Start.
        const std::string offered = game->WaitForScreen("the task buttons over the farm", [](const std::string& s) {
            return Contains(s, "+ TasksButtonsPopup") && !NumberOfButtonStarting(s, "Clean the fountain").empty();
        });
        game->Type(NumberOfButtonStarting(offered, "Clean the fountain"));
        const std::string tab = game->WaitForScreen("the fountain's task tab", [](const std::string& s) {
            return Contains(s, "+ ChooseTaskPopup") && !NumberOfButtonStarting(s, "Start").empty();
        });
        game->Type(NumberOfButtonStarting(tab, "Start"));

        // Its story plays over the lobby, and the shovel it cost is gone from the counter at once.
        const std::string story = game->WaitForScreen(
            "the fountain's story", [](const std::string& s) { return ShowsStory(s) && !StoryLineOf(s).empty(); });
        ASSERT_FALSE(story.empty());
        if (const auto shovels = CounterOf(story, "Shovels")) {
            EXPECT_EQ(*shovels, 0) << story;
        }
        ChooseOption(*game, "Gold");
        const std::string done =
            WaitSkippingStories(*game, "the fountain's story to its end", [coins](const std::string& s) {
                return Contains(s, "Town square (1/2)") && !ShowsStory(s) && !Contains(s, "+ GenericMessagePopup\n") &&
                       CounterOf(s, "Coins") == coins + 25;
            });
        ASSERT_FALSE(done.empty());
        EXPECT_EQ(CounterOf(done, "Shovels"), std::optional<std::int64_t>(0)) << done;
        // The tasks button takes presses again: its rows open.
        PressSkippingStories(*game, "Tasks", "the task rows",
                             [](const std::string& s) { return Contains(s, "] Fix the benches  "); });
        EXPECT_EQ(game->Quit(), 0);
    }
    const Json::JsonValue save = ReadSave(SavePath());
    EXPECT_EQ(SavedLook(save, "clean_fountain"), 3) << "Gold";
    EXPECT_EQ(SavedBalances(save).coins, coins + 25);
    EXPECT_EQ(SavedBalances(save).shovels, 0);

    auto game = Launch();
    const std::string lobby = WaitForLobbyPlaySkippingStories(*game);
    EXPECT_EQ(CounterOf(lobby, "Coins"), std::optional<std::int64_t>(coins + 25)) << lobby;
    EXPECT_EQ(CounterOf(lobby, "Shovels"), std::optional<std::int64_t>(0)) << lobby;
    EXPECT_FALSE(ShowsStory(LastScreen(*game))) << "no story is owed";
    EXPECT_EQ(game->Quit(), 0);
    EXPECT_EQ(SavedLook(ReadSave(SavePath()), "clean_fountain"), 3);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
