// The farm's in-app badge in a window, over a copy of the shipped files whose badges are on: once the terminal shows
// the badge "New!", the window's last picture shows the badge's picture from the offline content: its pink petals,
// one flower of the badge's size.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "ScreenshotPicture.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"

#include "platform/window/WindowTestSupport.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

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

TEST_F(InAppBadgeWindowSession, TheFarmDrawsTheBadgesPicture) {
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
    std::vector<int> xs;
    std::vector<int> ys;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            if (IsBadgePink(picture.At(x, y))) {
                xs.push_back(x);
                ys.push_back(y);
            }
        }
    }
    // The badge is 150 canvas units wide (about 190 pixels of a 1080-wide window), its petals most of it.
    ASSERT_GT(xs.size(), 5000u) << "the badge's petals";
    std::vector<int> sortedX = xs;
    std::vector<int> sortedY = ys;
    std::nth_element(sortedX.begin(), sortedX.begin() + sortedX.size() / 2, sortedX.end());
    std::nth_element(sortedY.begin(), sortedY.begin() + sortedY.size() / 2, sortedY.end());
    const int midX = sortedX[sortedX.size() / 2];
    const int midY = sortedY[sortedY.size() / 2];
    std::size_t inTheFlower = 0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        inTheFlower += std::abs(xs[i] - midX) <= 160 && std::abs(ys[i] - midY) <= 160 ? 1 : 0;
    }
    EXPECT_GT(inTheFlower * 10, xs.size() * 9) << "one flower of the badge's size around " << midX << ", " << midY;
}

} // namespace
} // namespace Corvella::App::Testing

#endif
