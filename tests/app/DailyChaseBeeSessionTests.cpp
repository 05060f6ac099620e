// The daily chase's bee played by the game in a terminal, offline (the built-in tutorial level answers), over a
// copy of the shipped files whose chase runs for every player, by a player who has won the first level (so that
// the chase level's own tutorial teaches, not the first level's words tutorial): the bee shows on the board
// ("Bee" under it) and the bar reads "Bees 0/7"; the tutorial names the bee's word, playing it collects the bee,
// the bar moves to "Bees 1/7" and the bee hops on; the won chase pays what its collected bees reached, once: on
// the reward popup, in save.json, and still so after a restart.

#include "DailyChaseSession.h"
#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

constexpr const char* BeeChaseRewardLayer = "+ DailyChaseRewardPopup\n";

class DailyChaseBeeSessionTest : public FarmSession {
protected:
    DailyChaseBeeSessionTest() : FarmSession("dailychase_bee") {
        WriteShippedChaseForEveryPlayer(shipped_);
        fs::create_directory_symlink(fs::path(TILLORA_SHIPPED_DIR) / "dailychase", shipped_ / "dailychase");
    }

    std::int64_t SavedCoins() const {
        return ReadSave(SavePath())["player"]["inventory"].value("Coins", std::int64_t{0});
    }
    std::string ChaseLog() const { return DailyChaseLogLines(LogText()); }

    fs::path shipped_ = root_ / "shipped";
};

// The word the chase tutorial asks for ("Play the word OAT to collect a Bee!"), in lower case.
std::string TutorialWord(const std::string& screen) {
    const std::string before = "Play the word ";
    const std::size_t start = screen.find(before);
    const std::size_t end = start == std::string::npos ? start : screen.find(" to collect a Bee!", start);
    if (end == std::string::npos) {
        return {};
    }
    std::string word = screen.substr(start + before.size(), end - start - before.size());
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return word;
}

TEST_F(DailyChaseBeeSessionTest, TheBeeShowsItsWordCollectsItAndTheChasePaysWhatItsBeesReachedOnce) {
    {
        // The first level won over the shipped files (the chase off).
        auto game = Launch();
        PlayTheFirstLevelFromTheLobbyAndQuit(*game, levels_->Words(1));
    }
    auto game = Launch({"--shipped", shipped_.string()});
    std::string screen = WaitForTextSkippingStories(*game, "A new Daily Chase is here! Tap to play.");
    ASSERT_FALSE(screen.empty()) << ChaseLog();
    const std::string play = ButtonNumber(screen, "Play Daily Chase");
    ASSERT_FALSE(play.empty()) << screen;
    game->Type(play);
    screen = WaitSkippingStories(*game, "the bee on the chase level", [](const std::string& s) {
        return !BoardOf(s).empty() && !ShowsStory(s) && Contains(s, "\nBee\n");
    });
    ASSERT_FALSE(screen.empty()) << ChaseLog();
    EXPECT_TRUE(Contains(screen, "Bees 0/7")) << screen;

    screen = game->WaitForText(" to collect a Bee!");
    const std::string word = TutorialWord(screen);
    ASSERT_FALSE(word.empty()) << screen;
    const std::int64_t coinsBefore = SavedCoins();
    std::string board = BoardOf(screen);
    game->Type(word);
    screen = game->WaitForScreen("the bee collected", [](const std::string& s) { return Contains(s, "Bees 1/7"); });
    ASSERT_FALSE(screen.empty()) << ChaseLog();
    EXPECT_TRUE(Contains(screen, "Great! Collect as many Bees as you can!")) << screen;
    // The bee hops on to another word's cell.
    screen = game->WaitForScreen("the next bee", [](const std::string& s) { return Contains(s, "\nBee\n"); });
    ASSERT_FALSE(screen.empty());
    // The second level's first found word may open the dictionary's tip (a word with a definition), over the chase
    // tutorial's second message.
    constexpr const char* DictionaryTip = "Tap a found word to see what it means";
    screen = game->WaitForScreen("the chase tutorial's OK or the dictionary's tip", [](const std::string& s) {
        return Contains(s, DictionaryTip) || !ButtonNumber(s, "OK").empty();
    });
    ASSERT_FALSE(screen.empty());
    if (Contains(screen, DictionaryTip)) {
        game->Type("Next");
        screen = game->WaitForScreen("the dictionary's tip closed", [](const std::string& s) {
            return !Contains(s, DictionaryTip) && !ButtonNumber(s, "OK").empty();
        });
        ASSERT_FALSE(screen.empty());
    }
    // The chase tutorial's second message dims the board until its "OK".
    game->Type(ButtonNumber(screen, "OK"));
    screen = game->WaitForScreen("the chase tutorial closed", [](const std::string& s) {
        return !Contains(s, "Great! Collect as many Bees as you can!") && !BoardOf(s).empty();
    });
    ASSERT_FALSE(screen.empty());

    // The rest of the built-in tutorial level's words (each shows a cell of its own).
    std::vector<std::string> rest;
    for (const char* each : {"coated", "code", "dote", "dot", "doe", "oat", "coat"}) {
        if (word != each) {
            rest.emplace_back(each);
        }
    }
    ASSERT_EQ(rest.size(), 6u) << word;
    board = BoardOf(screen);
    ASSERT_EQ(PlayAllButTheLast(*game, board, rest), rest.size() - 1);
    game->Type(rest.back());
    // The popup pays what the bar's bees reached.
    screen = WaitSkippingStories(*game, "the reward for the bees collected", [](const std::string& s) {
        return ShowsChaseRewardForTheBarsBees(s) && !ShowsStory(s);
    });
    ASSERT_FALSE(screen.empty()) << LastScreen(*game) << ChaseLog();
    const std::int64_t paid = *ChaseRewardCoins(screen);
    const std::string collect = ButtonNumber(screen, "Collect");
    ASSERT_FALSE(collect.empty()) << screen;
    game->Type(collect);
    screen = WaitSkippingStories(*game, "the farm after the chase", [](const std::string& s) {
        return ShowsLobbyPlay(s) && !Contains(s, BeeChaseRewardLayer) && !ShowsStory(s);
    });
    ASSERT_FALSE(screen.empty());
    EXPECT_TRUE(WaitUntilNoTaskIsOwed(SavePath()));
    EXPECT_EQ(SavedCoins() - coinsBefore, paid);
    EXPECT_EQ(game->Quit(), 0);

    game = Launch({"--shipped", shipped_.string()});
    WaitForLobbyPlaySkippingStories(*game);
    EXPECT_EQ(SavedCoins() - coinsBefore, paid) << "paid once";
    EXPECT_EQ(game->Quit(), 0);
}

// With the house videos filling (a rewarded video loaded), the chase level shows its hive, "Free bees", on the
// screen beside the bar.
TEST_F(DailyChaseBeeSessionTest, TheChaseLevelsHiveOffersFreeBeesWhileAVideoIsLoaded) {
    {
        auto game = Launch();
        PlayTheFirstLevelFromTheLobbyAndQuit(*game, levels_->Words(1));
    }
    auto game = Launch({"--shipped", shipped_.string(), "--ads-fill", "house"});
    std::string screen = WaitForTextSkippingStories(*game, "A new Daily Chase is here! Tap to play.");
    ASSERT_FALSE(screen.empty()) << ChaseLog();
    game->Type(ButtonNumber(screen, "Play Daily Chase"));
    screen = WaitSkippingStories(*game, "the hive on the chase level", [](const std::string& s) {
        return !BoardOf(s).empty() && !ShowsStory(s) && Contains(s, "Free bees");
    });
    ASSERT_FALSE(screen.empty()) << LastScreen(*game) << ChaseLog();
    EXPECT_EQ(game->Quit(), 0);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
