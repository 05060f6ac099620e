// The daily chase as the game ships it, played by the game in a terminal, offline (the built-in tutorial level
// answers): a player with fourteen levels won meets no chase on the farm; winning the fifteenth opens it, and back
// on the farm its lobby tutorial points at its button; the tutorial level is played to the chase's reward popup,
// whose "Collect" pays once and takes the player back to the farm; after a restart the done chase's button counts
// down, and pressing it opens the completed popup, whose "OK" gives the farm back.

#include "DailyChaseSession.h"
#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "LevelSessions.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

constexpr const char* ShippedChaseTutorialHint = "A new Daily Chase is here! Tap to play.";
constexpr const char* ShippedChaseCompletedText = "You caught today's Daily Chase! Come back tomorrow for a new one.";
// The levels a player has won when the shipped chase opens (its segment's level range).
constexpr std::int32_t ShippedChaseGateLevel = 15;

class DailyChaseShippedSessionTest : public FarmSession {
protected:
    DailyChaseShippedSessionTest() : FarmSession("dailychase_shipped") {}

    // The number of the chase's button on a line of its own: with `countdown` its completed face ("[n] Daily
    // Chase 23:59:41"), else its play face ("[n] Daily Chase"); none without it.
    static std::optional<std::string> ChaseButton(const std::string& screen, bool countdown) {
        std::istringstream lines(screen);
        std::string line;
        while (std::getline(lines, line)) {
            const std::size_t start = line.find_first_not_of(' ');
            if (start == std::string::npos || line[start] != '[') {
                continue;
            }
            const std::size_t close = line.find("] Daily Chase", start);
            if (close == std::string::npos) {
                continue;
            }
            const std::string face = line.substr(close + 13);
            const bool counting = face.size() > 1 && face[0] == ' ' && std::isdigit(face[1]);
            if ((countdown && counting) || (!countdown && face.empty())) {
                return line.substr(start + 1, close - start - 1);
            }
        }
        return std::nullopt;
    }

    static bool ShowsAnyChaseButton(const std::string& screen) {
        return ChaseButton(screen, false).has_value() || ChaseButton(screen, true).has_value();
    }

    // The word the chase level's tutorial asks for, in lower case; empty without its line.
    static std::string ChaseTutorialWord(const std::string& screen) {
        const std::string before = "Play the word ";
        const std::size_t at = screen.find(before);
        const std::size_t end = at == std::string::npos ? at : screen.find(" to collect a Bee!", at);
        if (end == std::string::npos) {
            return {};
        }
        std::string word = screen.substr(at + before.size(), end - at - before.size());
        for (char& letter : word) {
            letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        }
        return word;
    }

    std::int64_t SavedCoins() const {
        return ReadSave(SavePath())["player"]["inventory"].value("Coins", std::int64_t{0});
    }

    std::string ChaseLog() const { return DailyChaseLogLines(LogText()); }
};

TEST_F(DailyChaseShippedSessionTest, TheChaseOpensOnceTheFifteenthLevelIsWonPaysOnceAndIsCompletedAfterARestart) {
    WinTheFirstLevel(*Launch(), *levels_);
    {
        Json::JsonValue save = ReadSave(SavePath());
        ASSERT_TRUE(save.is_object());
        save["player"]["vars"]["level"] = std::to_string(ShippedChaseGateLevel - 1);
        WriteSave(SavePath(), save);
    }
    const auto words = levels_->Words(ShippedChaseGateLevel);
    ASSERT_GE(words.size(), 2u);

    auto game = Launch();
    std::string screen = WaitForLobbyPlayOfLevelSkippingStories(*game, ShippedChaseGateLevel);
    ASSERT_FALSE(screen.empty());
    // Below the gate the farm has no chase: its button and popups wait for the fifteenth won level.
    game->Watch(std::chrono::seconds(3));
    EXPECT_FALSE(ShowsAnyChaseButton(LastScreen(*game))) << LastScreen(*game);
    EXPECT_FALSE(Contains(LastScreen(*game), ShippedChaseTutorialHint)) << LastScreen(*game);

    PlayFromLobby(*game);
    screen = WaitForTheLevel(*game, ShippedChaseGateLevel);
    ASSERT_FALSE(screen.empty());
    ASSERT_EQ(PlayAllButTheLast(*game, BoardOf(screen), words), words.size() - 1);
    game->Type(words.back());
    LeaveWonLevel(*game);

    // Back on the farm the chase is open: its lobby tutorial lifts the chase's button over the farm.
    screen = WaitForTextSkippingStories(*game, ShippedChaseTutorialHint);
    ASSERT_FALSE(screen.empty()) << LastScreen(*game) << ChaseLog();
    const std::string play = ButtonNumber(screen, "Play Daily Chase");
    ASSERT_FALSE(play.empty()) << screen;
    game->Type(play);
    screen = WaitSkippingStories(*game, "the chase's tutorial level with its guide", [](const std::string& s) {
        return !BoardOf(s).empty() && !ChaseTutorialWord(s).empty() && !ShowsStory(s);
    });
    ASSERT_FALSE(screen.empty());
    EXPECT_TRUE(Contains(screen, ShippedChaseBarText(0))) << "the shipped chase's bar\n" << screen;
    const std::int64_t coinsBefore = SavedCoins();
    // The level's tutorial lets only the word of the bee's cell through ("Play the word CODE to collect a Bee!");
    // once it is played the tutorial's last message waits for its "OK".
    const std::string guided = ChaseTutorialWord(screen);
    game->Type(guided);
    screen = game->WaitForScreen("the chase tutorial's last message", [](const std::string& s) {
        return Contains(s, "Great! Collect as many Bees as you can!\n") && Contains(s, "] OK\n");
    });
    ASSERT_FALSE(screen.empty()) << LastScreen(*game);
    game->Type(ButtonNumber(screen, "OK"));
    screen = game->WaitForScreen("the chase level after its tutorial", [](const std::string& s) {
        return !BoardOf(s).empty() && !Contains(s, "Great! Collect as many Bees as you can!");
    });
    std::vector<std::string> chaseWords;
    for (const char* word : {"coated", "code", "dote", "dot", "doe", "oat", "coat"}) {
        if (word != guided) {
            chaseWords.emplace_back(word);
        }
    }
    ASSERT_EQ(chaseWords.size(), 6u) << guided;
    ASSERT_EQ(PlayAllButTheLast(*game, BoardOf(screen), chaseWords), chaseWords.size() - 1);
    game->Type(chaseWords.back());
    screen = WaitSkippingStories(*game, "the chase's reward popup", [](const std::string& s) {
        return ShowsChaseRewardForTheBarsBees(s) && !ShowsStory(s);
    });
    ASSERT_FALSE(screen.empty()) << LastScreen(*game) << ChaseLog();
    const std::int64_t paid = *ChaseRewardCoins(screen);
    const std::string collect = ButtonNumber(screen, "Collect");
    ASSERT_FALSE(collect.empty()) << screen;
    game->Type(collect);
    screen = WaitSkippingStories(*game, "the farm with the done chase", [](const std::string& s) {
        return ShowsLobbyPlay(s) && ChaseButton(s, true).has_value() && !Contains(s, "Popup\n") && !ShowsStory(s);
    });
    ASSERT_FALSE(screen.empty()) << LastScreen(*game) << ChaseLog();
    EXPECT_TRUE(WaitUntilNoTaskIsOwed(SavePath()));
    EXPECT_EQ(SavedCoins() - coinsBefore, paid);
    EXPECT_EQ(game->Quit(), 0);

    // After a restart the done chase's button counts down; a press opens the completed popup, not a level.
    game = Launch();
    screen = WaitSkippingStories(*game, "the chase's countdown face", [](const std::string& s) {
        return ShowsLobbyPlay(s) && ChaseButton(s, true).has_value() && !Contains(s, "Popup\n") && !ShowsStory(s);
    });
    ASSERT_FALSE(screen.empty()) << LastScreen(*game) << ChaseLog();
    EXPECT_EQ(SavedCoins() - coinsBefore, paid) << "paid once";
    game->Type(*ChaseButton(screen, true));
    screen = WaitSkippingStories(*game, "the chase's completed popup", [](const std::string& s) {
        return Contains(s, ShippedChaseCompletedText) && Contains(s, "] OK\n");
    });
    ASSERT_FALSE(screen.empty()) << LastScreen(*game) << ChaseLog();
    EXPECT_TRUE(Contains(screen, "Completed\n")) << screen;
    EXPECT_TRUE(BoardOf(screen).empty()) << "no level started\n" << screen;
    game->Type(ButtonNumber(screen, "OK"));
    screen = WaitSkippingStories(*game, "the farm after the completed popup", [](const std::string& s) {
        return ShowsLobbyPlay(s) && ChaseButton(s, true).has_value() && !Contains(s, ShippedChaseCompletedText);
    });
    ASSERT_FALSE(screen.empty()) << LastScreen(*game);
    EXPECT_EQ(SavedCoins() - coinsBefore, paid);
    EXPECT_EQ(game->Quit(), 0);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
