// The in-app badge played in a terminal over the shipped files, whose spring badge shows for every player: the farm
// and the level screen show the badge "New!" with its picture from the offline content; a tap opens its message
// ("Spring is here" with its "OK"), reports the click in the event log, and the badge, hidden on its first click, is
// gone from both screens, also after a restart (its id saved in "ub").

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "LevelSessions.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <string>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

constexpr const char* BadgeCaption = "New!";
constexpr const char* SpringNewsTitle = "Spring is here";
constexpr const char* SpringNewsBody = "New flowers bloom on the farm this season.";
constexpr std::int32_t SpringBadgeId = 7;

class InAppBadgeSessionTest : public FarmSession {
protected:
    InAppBadgeSessionTest() : FarmSession("inappbadge") {}

    Json::JsonValue SavedBadges() const { return SavedFeatureState(ReadSave(SavePath()), "InAppBadges"); }
};

TEST_F(InAppBadgeSessionTest, TheFarmsBadgeOpensItsMessageAndIsGoneForGoodAfterItsTap) {
    {
        auto game = Launch();
        WaitForLobbyPlaySkippingStories(*game);
        const std::string farm = game->WaitForScreen("the farm's badge", [](const std::string& s) {
            return ShowsLobbyPlay(s) && !ShowsStory(s) && !ButtonNumber(s, BadgeCaption).empty();
        });
        game->Type(ButtonNumber(farm, BadgeCaption));
        const std::string message = game->WaitForScreen("the badge's message", [](const std::string& s) {
            return Contains(s, SpringNewsTitle) && !ButtonNumber(s, "OK").empty();
        });
        EXPECT_TRUE(Contains(message, SpringNewsBody)) << message;
        game->Type(ButtonNumber(message, "OK"));
        const std::string after = game->WaitForScreen("the farm without the badge", [](const std::string& s) {
            return ShowsLobbyPlay(s) && !Contains(s, SpringNewsTitle) && ButtonNumber(s, BadgeCaption).empty();
        });
        EXPECT_FALSE(after.empty());
        EXPECT_EQ(game->Quit(), 0);
    }
    const Json::JsonValue badges = SavedBadges();
    ASSERT_TRUE(badges.is_object()) << badges.dump();
    EXPECT_EQ(badges["ub"], Json::JsonValue::array({SpringBadgeId})) << badges.dump();
    const auto clicks = EventLogRecordsNamed(root_ / "data" / "AnalyticsV2", "icon_clicked");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_TRUE(Contains(clicks.front().dump(), "\"Lobby\"")) << clicks.front().dump();
    EXPECT_TRUE(Contains(clicks.front().dump(), "\"click\"")) << clicks.front().dump();

    auto restarted = Launch();
    WaitForLobbyPlaySkippingStories(*restarted);
    restarted->Watch(std::chrono::seconds(6));
    const std::string farm = LastScreen(*restarted);
    EXPECT_TRUE(ShowsLobbyPlay(farm)) << farm;
    EXPECT_TRUE(ButtonNumber(farm, BadgeCaption).empty()) << farm;
    EXPECT_EQ(restarted->Quit(), 0);
}

TEST_F(InAppBadgeSessionTest, TheLevelScreensBadgeOpensItsMessageOverTheLevelAndIsGoneFromBothScreens) {
    WinTheFirstLevel(*Launch(), *levels_);
    {
        auto game = Launch();
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);
        const std::string level =
            WaitSkippingStories(*game, "the second level with the badge", [](const std::string& s) {
                return !BoardOf(s).empty() && !ShowsStory(s) && !ButtonNumber(s, BadgeCaption).empty();
            });
        ASSERT_FALSE(level.empty()) << LastScreen(*game);
        game->Type(ButtonNumber(level, BadgeCaption));
        const std::string message = game->WaitForScreen("the badge's message over the level", [](const std::string& s) {
            return Contains(s, SpringNewsTitle) && !ButtonNumber(s, "OK").empty();
        });
        ASSERT_FALSE(message.empty()) << LastScreen(*game);
        EXPECT_TRUE(Contains(message, SpringNewsBody)) << message;
        game->Type(ButtonNumber(message, "OK"));
        const std::string after = game->WaitForScreen("the level without the badge", [](const std::string& s) {
            return !BoardOf(s).empty() && !Contains(s, SpringNewsTitle) && ButtonNumber(s, BadgeCaption).empty();
        });
        EXPECT_FALSE(after.empty()) << LastScreen(*game);
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(SavedBadges()["ub"], Json::JsonValue::array({SpringBadgeId})) << SavedBadges().dump();
    const auto clicks = EventLogRecordsNamed(root_ / "data" / "AnalyticsV2", "icon_clicked");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_TRUE(Contains(clicks.front().dump(), "\"Level\"")) << clicks.front().dump();

    // The farm after a restart: the badge clicked away in the level is gone here too.
    auto restarted = Launch();
    WaitForLobbyPlaySkippingStories(*restarted);
    restarted->Watch(std::chrono::seconds(6));
    EXPECT_TRUE(ButtonNumber(LastScreen(*restarted), BadgeCaption).empty()) << LastScreen(*restarted);
    EXPECT_EQ(restarted->Quit(), 0);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
