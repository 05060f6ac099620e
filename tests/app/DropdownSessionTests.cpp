// The level screen's feature dropdown played in the game's executable, in the terminal, on the shipped files (the
// weekly bonus runs for every player): the second level carries "[n] Events" under its top panel; pressed, it lists
// the running events' elements (the weekly bonus with its "n/5" letters; the seasonal quest's, once its quest is read,
// which DropdownSeasonalQuestSessionTest follows) and closes by itself after 3 s.

#include "DropdownSession.h"
#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <string>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

class DropdownSessionTest : public FarmSession {
protected:
    DropdownSessionTest() : FarmSession("dropdown") {}
};

// The weekly bonus' element, the one event a new player's second level runs.
bool ListsTheElements(const std::string& screen) {
    return Contains(screen, "] Weekly bonus\n");
}

// The weekly bonus' element with its count of the campaign's five letters beside it (the list hangs inside the
// screen: hung past its right edge, the count was cut off).
bool CountsTheWeeklyLetters(const std::string& screen) {
    const std::string next = DropdownSlotValue(screen, "Weekly bonus");
    return next.size() == 3 && next[0] >= '0' && next[0] <= '5' && next.substr(1) == "/5";
}

TEST_F(DropdownSessionTest, TheLevelsEventsListTheRunningElementsAndCloseByThemselves) {
    auto game = Launch();
    const auto words = levels_->Words(1);
    ASSERT_FALSE(words.empty());
    // The first level's words tutorial covers the screen: the second level shows the list.
    const std::string level = ReachTheSecondLevelsEventsButton(*game, words);
    EXPECT_FALSE(ListsTheElements(level)) << "the list starts closed";
    const std::string open = OpenTheEventsList(*game, ListsTheElements);
    EXPECT_TRUE(ListsTheElements(open)) << open;
    EXPECT_TRUE(CountsTheWeeklyLetters(open)) << open;
    ASSERT_FALSE(open.empty()) << "the list never opened\n" << LastScreen(*game);
    game->WaitForScreen("the list closed by itself", [](const std::string& s) {
        return !EventsHeaderNumber(s).empty() && !Contains(s, "] Weekly bonus\n");
    });
    ASSERT_EQ(game->Quit(), 0);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
