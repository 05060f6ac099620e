// The farm's in-app badge in a window, over a copy of the shipped files whose badges are on: once the terminal shows
// the badge "New!", the window's last picture shows the badge's picture from the offline content (its pink petals)
// at the farm's left edge below the top bar.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "ScreenshotPicture.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"

#include "platform/window/WindowTestSupport.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class InAppBadgeWindowSession : public FarmSession {
protected:
    InAppBadgeWindowSession() : FarmSession("inappbadge_window") {
        WriteShippedFolder(shipped_, [](const std::string& file, std::string& text) {
            if (file == "inAppBadges.json") {
                Json::JsonValue config = Json::JsonValue::parse(text);
                config["sg"] = 2;
                config["s"] = Json::JsonValue::array({0});
                text = config.dump();
            }
        });
    }
    fs::path shipped_ = root_ / "shipped";
};

// The badge picture's petals (resources/content/badges/spring.png: 240, 120, 170).
bool IsBadgePink(const Rgb& c) {
    return c.r >= 215 && c.g >= 95 && c.g <= 145 && c.b >= 145 && c.b <= 195;
}

TEST_F(InAppBadgeWindowSession, TheFarmDrawsTheBadgesPictureAtItsLeftEdge) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    const fs::path shot = root_ / "in_app_badge_farm.png";
    {
        auto game = Launch({"--shipped", shipped_.string(), "--window", "--input", "--screenshot", shot.string()});
        WaitForLobbyPlaySkippingStories(*game);
        const std::string farm = game->WaitForScreen("the farm's badge", [](const std::string& s) {
            return ShowsLobbyPlay(s) && !ShowsStory(s) && !ButtonNumber(s, "New!").empty();
        });
        ASSERT_FALSE(farm.empty());
        EXPECT_EQ(game->EndInput(), 0) << game->Output();
    }
    Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    int atTheLeftEdge = 0;
    int elsewhere = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            if (!IsBadgePink(picture.At(x, y))) {
                continue;
            }
            const bool left = x < picture.Width() * 3 / 10 && y > picture.Height() / 10 && y < picture.Height() / 2;
            (left ? atTheLeftEdge : elsewhere) += 1;
        }
    }
    EXPECT_GT(atTheLeftEdge, 400) << "the badge's petals";
    EXPECT_GT(atTheLeftEdge, 2 * elsewhere) << "a colour of the badge";
}

} // namespace
} // namespace Corvella::App::Testing

#endif
