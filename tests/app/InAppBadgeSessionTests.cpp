// The in-app badge played in a terminal, over a copy of the shipped files whose badges are on (the shipped badge
// record with a segment gate the player passes): the farm shows the spring badge "New!" with its picture from the
// offline content; a tap opens its message ("Spring is here" with its "OK"), reports the click in the event log,
// and the badge, hidden on its first click, is gone, also after a restart (its id saved in "ub").

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"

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
    InAppBadgeSessionTest() : FarmSession("inappbadge") {
        WriteShippedFolder(shipped_, [](const std::string& file, std::string& text) {
            if (file != "inAppBadges.json") {
                return;
            }
            Json::JsonValue config = Json::JsonValue::parse(text);
            // Every player: segment 0 under the "or" gate, as the built-in messages are.
            config["sg"] = 2;
            config["s"] = Json::JsonValue::array({0});
            text = config.dump();
        });
    }

    std::unique_ptr<GameProcess> LaunchOverTheCopy() { return Launch({"--shipped", shipped_.string()}); }

    Json::JsonValue SavedBadges() const { return SavedFeatureState(ReadSave(SavePath()), "InAppBadges"); }

    fs::path shipped_ = root_ / "shipped";
};

TEST_F(InAppBadgeSessionTest, TheFarmsBadgeOpensItsMessageAndIsGoneForGoodAfterItsTap) {
    {
        auto game = LaunchOverTheCopy();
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

    auto restarted = LaunchOverTheCopy();
    WaitForLobbyPlaySkippingStories(*restarted);
    restarted->Watch(std::chrono::seconds(6));
    const std::string farm = LastScreen(*restarted);
    EXPECT_TRUE(ShowsLobbyPlay(farm)) << farm;
    EXPECT_TRUE(ButtonNumber(farm, BadgeCaption).empty()) << farm;
    EXPECT_EQ(restarted->Quit(), 0);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
