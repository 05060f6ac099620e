// The seasonal room screens in a terminal session: the farm map switches to its seasonal tab and back to its
// farms; the room's Options and Share buttons stay off the farm screen, and so does the lobby's room button
// while no room runs.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "SessionScreens.h"

#include <gtest/gtest.h>

#include <string>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class SeasonalScreensSessionTest : public FarmSession {
protected:
    SeasonalScreensSessionTest() : FarmSession("seasonal_screens") {}
};

TEST_F(SeasonalScreensSessionTest, TheFarmMapSwitchesToItsSeasonalTabAndBackWhileTheRoomButtonsStayOffTheFarm) {
    auto game = Launch();
    const std::string lobby = WaitForLobbyPlaySkippingStories(*game);
    EXPECT_FALSE(Contains(lobby, "] Options\n")) << lobby;
    EXPECT_FALSE(Contains(lobby, "] Share\n")) << lobby;
    EXPECT_FALSE(Contains(lobby, "] Seasonal room\n")) << "no room runs for a new player\n" << lobby;

    // A story may begin over the map (the farm's first visit): its presses are made again once it is skipped.
    const std::string map = PressSkippingStories(*game, "Map", "the map", [](const std::string& s) {
        return Contains(s, "] Seasonal rooms") && !ShowsStory(s);
    });
    EXPECT_TRUE(Contains(map, "Coming Soon")) << map;

    // A new player is below the rooms' minimum level: the tab shows its locker with that level.
    const std::string seasonal =
        PressSkippingStories(*game, "Seasonal rooms", "the rooms' tab", [](const std::string& s) {
            return Contains(s, "Seasonal rooms open after level") && !ShowsStory(s);
        });
    EXPECT_FALSE(Contains(seasonal, "Coming Soon")) << "the farm list gives way to the rooms\n" << seasonal;
    EXPECT_TRUE(Contains(seasonal, "10\n")) << "SpringGarden's minimum level\n" << seasonal;
    const std::string farms = PressSkippingStories(*game, "Farms", "the farms' tab", [](const std::string& s) {
        return Contains(s, "Coming Soon") && !ShowsStory(s);
    });
    EXPECT_FALSE(Contains(farms, "Seasonal rooms open after level")) << farms;
}

} // namespace
} // namespace Corvella::App::Testing

#endif
