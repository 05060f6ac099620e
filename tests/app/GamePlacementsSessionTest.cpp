// The popup flow as the root wires it, in a terminal session: a won level's "LevelCompleted" and the lobby's
// "BackToLobby" still run the game's own actions, each once, and "AppLoaded" runs the next-farm check; the
// level's end fails at none of its message's recipients.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelCompletedSession.h"
#include "LevelRoad.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class GamePlacementsSessionTest : public FarmSession {
protected:
    GamePlacementsSessionTest() : FarmSession("gameplacements") {}

    // The actions (their class, without a popup's tag) the log shows invoked while `placement` runs; the
    // placement's start line reads "<placement>(<parameter>) started" or "<placement> started".
    static std::vector<std::string> InvokedAt(const std::string& log, const std::string& placement) {
        std::vector<std::string> invoked;
        const std::string prefix = "[Placements] ";
        const std::string invoke = prefix + "Invoke ";
        std::size_t at = 0;
        while ((at = log.find(prefix + placement, at)) != std::string::npos) {
            const std::size_t next = at + prefix.size() + placement.size();
            if (log.compare(next, 1, "(") != 0 && log.compare(next, 8, " started") != 0) {
                at = next;
                continue;
            }
            const std::size_t end = log.find(prefix + placement + " ended", next);
            for (std::size_t line = log.find(invoke, next); line != std::string::npos && line < end;
                 line = log.find(invoke, line)) {
                line += invoke.size();
                const std::size_t stop = std::min(log.find('\n', line), log.find('(', line));
                invoked.push_back(log.substr(line, stop - line));
            }
            at = end == std::string::npos ? log.size() : end;
        }
        return invoked;
    }
};

TEST_F(GamePlacementsSessionTest, AWonLevelAndTheWayBackToTheLobbyRunTheGamesActionsOnce) {
    auto game = Launch();
    WaitForLobbyPlaySkippingStories(*game);
    PlayFromLobby(*game);
    WinShippedLevel(*game, *levels_, 1);
    LeaveWonLevel(*game);
    // The way back to the lobby ends with the play button's switch to the next level: quit only after it.
    WaitForLobbyPlayOfLevelSkippingStories(*game, 2);
    EXPECT_EQ(game->Quit(), 0);

    const std::string log = LogText();
    const auto appLoaded = InvokedAt(log, "AppLoaded");
    EXPECT_EQ(std::count(appLoaded.begin(), appLoaded.end(), "GoToNextFarmAction"), 1) << log;
    const auto completed = InvokedAt(log, "LevelCompleted");
    EXPECT_EQ(std::count(completed.begin(), completed.end(), "EndLevelCelebrationPopupAction"), 1) << log;
    const auto back = InvokedAt(log, "BackToLobby");
    EXPECT_EQ(std::count(back.begin(), back.end(), "LobbyPlayButtonAction"), 1) << log;
    // The level's end reached every recipient of its message (the handlers under the features among them).
    EXPECT_EQ(log.find("InitPlacements stopped"), std::string::npos) << log;
    for (std::size_t at = log.find("LevelCompletedMessage("); at != std::string::npos;
         at = log.find("LevelCompletedMessage(", at + 1)) {
        const std::string line = log.substr(at, log.find('\n', at) - at);
        EXPECT_EQ(line.find(" failed"), std::string::npos) << line;
    }
}

} // namespace
} // namespace Corvella::App::Testing

#endif
