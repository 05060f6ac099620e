// The seasonal quest's element of the level screen's feature dropdown played in the game's executable, in the terminal,
// on the shipped files (the element's switch "seasonal_quest_level_widgets_enabled" is on there): the built-in quest
// runs for every new player and every level carries its acorn. In the second level the events' list
// shows the quest's element with the acorn kept on the first level's win against the first quest level's two; the
// acorn found on the board counts up on it, and the element stays in the list with its new count.

#include "DropdownSession.h"
#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <chrono>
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

class DropdownSeasonalQuestSessionTest : public FarmSession {
protected:
    DropdownSeasonalQuestSessionTest() : FarmSession("dropdown_quest") {}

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

} // namespace
} // namespace Corvella::App::Testing

#endif
