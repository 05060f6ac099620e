// The game's analytics as its log shows them in a terminal session: the attribution SDK's start (never its key or
// secret) with the player's uid and "app_version", the game's events translated for it, and the milestone of the
// fifth level once it is won; the second level won in one run is counted.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelCompletedSession.h"
#include "LevelRoad.h"
#include "LevelSessions.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class AnalyticsSessionTest : public FarmSession {
protected:
    AnalyticsSessionTest() : FarmSession("analytics") {}
};

TEST_F(AnalyticsSessionTest, TheAttributionStartsWithoutItsKeyAndHearsTheTranslatedEventsAndTheMilestones) {
    {
        auto game = Launch();
        WinTheFirstLevel(*game, *levels_);
    }
    const std::string firstLog = LogText();
    EXPECT_EQ(firstLog.find("level_ended_"), std::string::npos) << "no milestone for the first level";

    // A player who has won four levels wins the fifth.
    Json::JsonValue save = ReadSave(SavePath());
    ASSERT_TRUE(save.is_object());
    save["player"]["vars"]["level"] = "4";
    // The tasks tutorial the fifth level starts is not this test's road.
    save["player"]["tutorials"].push_back("Tasks");
    WriteSave(SavePath(), save);
    auto game = Launch();
    // The fifth level's reward comes over the farm and closes by itself, the sixth's level-completed popup goes
    // home.
    for (const auto& [won, leave] : {std::pair{5, ""}, std::pair{6, "Home"}}) {
        SCOPED_TRACE(won);
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);
        WinShippedLevel(*game, *levels_, won);
        game->WaitForScreen("the won level's end",
                            [](const std::string& s) { return ShowsWonLevelReward(s) || ShowsLevelCompletedPopup(s); });
        if (*leave != '\0') {
            game->Type(leave);
        } else {
            WaitForTheWonLevelRewardToClose(*game);
        }
    }
    WaitForLobbyPlayOfLevelSkippingStories(*game, 7);
    EXPECT_EQ(game->Quit(), 0);

    const std::string log = LogText();
    const std::string uid = save["player"].value("user_id", std::string());
    ASSERT_FALSE(uid.empty());
    // The game's build information makes it a release build: the SDK's own logging is off and the translated
    // stream of the game's events reaches it ("session", the won level's "level_ended_a").
    const std::vector<std::string> lines{"Attribution start logging=False session_timeout=1200 att_wait=120\n",
                                         "Attribution custom_user_id " + uid + "\n",
                                         "Attribution global_property app_version=",
                                         "Attribution session_started\n",
                                         "Attribution level_ended_5\n",
                                         "Attribution level_up [level, 5]\n",
                                         "Attribution 2_levels_completed\n"};
    for (const std::string& line : lines) {
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    }
    // The key and the secret of the build's settings.
    EXPECT_EQ(log.find("placeholder_key_00000000"), std::string::npos);
    EXPECT_EQ(log.find("00000000000000000000000000000000"), std::string::npos);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
