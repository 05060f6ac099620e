// The seasonal quest's element of the level screen's feature dropdown played in the game's executable, in the terminal,
// on the shipped files (the element's switch "seasonal_quest_level_widgets_enabled" is on there): the built-in quest
// runs for every new player and every level carries its acorn. In the second level the events' list
// shows the quest's element with the acorn kept on the first level's win against the first quest level's two; the
// acorn found on the board counts up on it, and the element stays in the list with its new count. A level left
// before its end keeps none of the acorns found in it: the quit popup's badge tells the one that would be lost, and
// the save and the lobby's quest button hold what they held before the level.

#include "DropdownSession.h"
#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "LevelSessions.h"
#include "MainRoadSteps.h"
#include "SeasonalQuestSession.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"
#include "ShippedLevels.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

constexpr const char* QuestSlot = "] Quest\n";

// The value beside the quest's element in the open list ("1/2"); empty while the list does not show it.
std::string QuestElementValue(const std::string& screen) {
    return DropdownSlotValue(screen, "Quest");
}

class DropdownSeasonalQuestSessionTest : public SeasonalQuestSession {
protected:
    DropdownSeasonalQuestSessionTest() : SeasonalQuestSession("dropdown_quest") {}

    // Opens the events' list (the level's opening effects may still hold the screen: pressed until it opens) and
    // gives the screen once it shows the quest's element; empty when it never did.
    static std::string OpenTheList(GameProcess& game) {
        return OpenTheEventsList(game, [](const std::string& s) { return !QuestElementValue(s).empty(); });
    }
    // Waits for the list to close by itself.
    static void WaitForTheListToClose(GameProcess& game) {
        game.WaitForScreen("the list closed by itself", [](const std::string& s) {
            return !EventsHeaderNumber(s).empty() && !Contains(s, QuestSlot);
        });
    }
};

TEST_F(DropdownSeasonalQuestSessionTest, TheQuestsElementCountsTheKeptAcornAndTheOneFoundInTheLevel) {
    auto game = Launch();
    ReachTheSecondLevelsEventsButton(*game, levels_->Words(1));
    const std::string open = OpenTheList(*game);
    ASSERT_FALSE(open.empty()) << "the list never showed the quest\n" << LastScreen(*game);
    EXPECT_TRUE(Contains(open, "] Weekly bonus\n")) << "beside the weekly bonus\n" << open;
    // The first level's acorn against the first quest level's two; the hammer's tip may have smashed the acorn's tile
    // open already.
    std::string counted = QuestElementValue(open);
    ASSERT_TRUE(counted == "1/2" || counted == "2/2") << open;
    WaitForTheListToClose(*game);

    // The level's words one at a time, each typed while the list is open, until the acorn's cell shows (the last word
    // completes the level).
    const auto words = levels_->Words(2);
    ASSERT_FALSE(words.empty());
    bool levelOver = false;
    bool listedAfterTheCount = counted == "2/2";
    for (std::size_t i = 0; i < words.size() && counted != "2/2"; ++i) {
        const std::string listed = OpenTheList(*game);
        ASSERT_FALSE(listed.empty()) << "the quest stays in the list\n" << LastScreen(*game);
        counted = QuestElementValue(listed);
        if (counted == "2/2") {
            // The previous word's acorn, counted while the list closed: the element stayed in the list.
            listedAfterTheCount = true;
            break;
        }
        EXPECT_EQ(counted, "1/2");
        game->Type(words[i]);
        const std::string found = game->WaitForScreenWithin(
            std::chrono::milliseconds(2500), [](const std::string& s) { return QuestElementValue(s) == "2/2"; });
        counted = found.empty() ? QuestElementValue(listed) : "2/2";
        levelOver = i + 1 == words.size();
        if (levelOver) {
            break;
        }
        game->WaitForScreen(words[i] + " on the board",
                            [&words, i](const std::string& s) { return BoardShows(BoardOf(s), words[i]); });
        // The dictionary's tip, which a found word of the level raises, is passed.
        const std::string tip = game->WaitForScreenWithin(std::chrono::seconds(2), [](const std::string& s) {
            return Contains(s, "+ TutorialPopup\n") && Contains(s, "] Next\n");
        });
        if (!tip.empty()) {
            game->Type("Next");
            game->WaitForScreen("the tip passed",
                                [](const std::string& s) { return !Contains(s, "+ TutorialPopup\n"); });
        }
        WaitForTheListToClose(*game);
    }
    EXPECT_EQ(counted, "2/2") << "the acorn found in the level counts on the element\n" << LastScreen(*game);
    if (!levelOver && !listedAfterTheCount) {
        // Counted up, the element stays in the list with its count.
        const std::string again = OpenTheList(*game);
        EXPECT_EQ(QuestElementValue(again), "2/2") << LastScreen(*game);
    }
    ASSERT_EQ(game->Quit(), 0);
}

// The second level played but for its last word, the quest's element read, and the level left. The acorn's cell is
// drawn at random: while the element shows the acorn uncounted (its cell on the last word alone), the quit popup has
// no badge and the level is started again (four tries at most); once counted, the badge reads "-1". Left, the level
// keeps nothing: the lobby's button and the save hold the first level's acorn alone.
TEST_F(DropdownSeasonalQuestSessionTest, ALevelLeftAfterItsAcornCountedKeepsNoneOfItsAcorns) {
    // Over a copy without the collection events, whose items found in the level badge the quit popup alike.
    const fs::path shipped = root_ / "shipped";
    WriteShippedFolder(shipped, LeaveTheCollectionEventsOut);
    const std::vector<std::string> overTheCopy{"--shipped", shipped.string()};
    WinTheFirstLevel(*Launch(overTheCopy), *levels_);
    const Json::JsonValue before = SavedPlayer();
    ASSERT_EQ(before["inventory"].value("SeasonalQuest", std::int64_t{0}), 1) << "the won level's acorn";
    const std::string progress = before["currentSeasonalQuest"].value("p", std::string());
    ASSERT_EQ(progress, "1,1");
    const std::vector<std::string> words = levels_->Words(2);
    ASSERT_GE(words.size(), 2u);
    auto game = Launch(overTheCopy);
    bool counted = false;
    for (int attempt = 0; attempt < 4 && !counted; ++attempt) {
        WaitForLobbyPlaySkippingStories(*game);
        const std::string line = QuestLine(game->WaitForScreen(
            "the lobby's quest button", [](const std::string& s) { return !QuestLine(s).empty(); }));
        ASSERT_EQ(line.rfind("Quest 1/2 ", 0), 0u) << "attempt " << attempt << ": " << line;
        PlayFromLobby(*game);
        if (attempt == 0) {
            // The hammer's tip covers the level's first start (the level teaches its booster: a tile smashed).
            game->WaitForScreen("the hammer's tip", [](const std::string& s) { return Contains(s, "] Try it\n"); });
        }
        WaitForTheLevel(*game, 2);
        const std::string level = game->WaitForScreen("the level's events button", [](const std::string& s) {
            return ShowsLevelBoard(s) && !EventsHeaderNumber(s).empty() && !Contains(s, "] Try it\n");
        });
        // The words but the last one, the dictionary's tip (which a found word of the level raises) passed.
        std::string board = BoardOf(level);
        for (std::size_t i = 0; i + 1 < words.size(); ++i) {
            const auto hidden = HiddenCells(board);
            const std::string& word = words[i];
            game->Type(word);
            board = BoardOf(game->WaitForScreen(word + " on the board", [hidden, &word](const std::string& s) {
                return BoardShows(BoardOf(s), word) && HiddenCells(BoardOf(s)) < hidden;
            }));
            ASSERT_FALSE(board.empty()) << LastScreen(*game);
            const std::string tip = game->WaitForScreenWithin(std::chrono::seconds(2), [](const std::string& s) {
                return Contains(s, "+ TutorialPopup\n") && Contains(s, "] Next\n");
            });
            if (!tip.empty()) {
                game->Type("Next");
                game->WaitForScreen("the tip passed",
                                    [](const std::string& s) { return !Contains(s, "+ TutorialPopup\n"); });
            }
        }
        const std::string listed = OpenTheList(*game);
        ASSERT_FALSE(listed.empty()) << "the list never showed the quest\n" << LastScreen(*game);
        const std::string value = QuestElementValue(listed);
        ASSERT_TRUE(value == "1/2" || value == "2/2") << listed;
        counted = value == "2/2";
        WaitForTheListToClose(*game);

        game->Type("back");
        const std::string quit = game->WaitForText("The progress of this level will be lost.");
        ASSERT_TRUE(Contains(quit, "] Leave\n")) << quit;
        EXPECT_EQ(Contains(quit, " -1\n"), counted)
            << "the badge tells the acorn found in the level, and only then (attempt " << attempt << ")\n"
            << quit;
        game->Type("Leave");
        const std::string left = game->WaitForScreen("the lobby after the left level", [](const std::string& s) {
            return ShowsLobbyPlay(s) && !QuestLine(s).empty();
        });
        EXPECT_EQ(QuestLine(left).rfind("Quest 1/2 ", 0), 0u)
            << "nothing kept from the left level: " << QuestLine(left);
    }
    ASSERT_TRUE(counted) << "the acorn lay on the last word in every try";
    EXPECT_EQ(game->Quit(), 0);
    const Json::JsonValue after = SavedPlayer();
    EXPECT_EQ(after["inventory"].value("SeasonalQuest", std::int64_t{0}), 1) << "nothing kept from the left level";
    EXPECT_EQ(after["currentSeasonalQuest"].value("p", std::string()), progress);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
