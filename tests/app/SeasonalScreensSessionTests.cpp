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

    game->Type("Map");
    const std::string map = WaitForTextSkippingStories(*game, "] Seasonal rooms");
    EXPECT_TRUE(Contains(map, "Coming Soon")) << map;
    game->Type("Seasonal rooms");
    // A new player is below the rooms' minimum level: the tab shows its locker with that level.
    const std::string seasonal = WaitForTextSkippingStories(*game, "Seasonal rooms open after level");
    EXPECT_FALSE(Contains(seasonal, "Coming Soon")) << "the farm list gives way to the rooms\n" << seasonal;
    EXPECT_TRUE(Contains(seasonal, "10\n")) << "SpringGarden's minimum level\n" << seasonal;
    game->Type("Farms");
    const std::string farms = WaitForTextSkippingStories(*game, "Coming Soon");
    EXPECT_FALSE(Contains(farms, "Seasonal rooms open after level")) << farms;
}

} // namespace
} // namespace Corvella::App::Testing

#endif
