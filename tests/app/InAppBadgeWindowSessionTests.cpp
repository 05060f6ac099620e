// The in-app badge in a window, on the farm and on the level screen: once the terminal shows the badge "New!", the
// window's last picture shows the badge's picture from the offline content: its pink petals, one flower of the
// badge's size (on the level screen at its left edge, clear of the board).

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "LevelSessions.h"
#include "MainRoadSteps.h"
#include "ScreenshotPicture.h"
#include "SessionScreens.h"

#include "platform/window/WindowTestSupport.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class InAppBadgeWindowSession : public FarmSession {
protected:
    InAppBadgeWindowSession() : FarmSession("inappbadge_window") {}
};

// The badge picture's petals (resources/content/badges/spring.png: 240, 120, 170).
bool IsBadgePink(const Rgb& c) {
    return c.r >= 215 && c.g >= 95 && c.g <= 145 && c.b >= 145 && c.b <= 195;
}

// The middle of the one flower of the badge's size in the picture at `shot`; none (with a failure) without it.
struct FlowerAt {
    int x;
    int y;
};
std::optional<FlowerAt> BadgeFlower(const fs::path& shot) {
    Picture picture(shot);
    if (!picture.Loaded()) {
        ADD_FAILURE() << IMG_GetError();
        return std::nullopt;
    }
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
    if (xs.size() <= 5000u) {
        ADD_FAILURE() << "the badge's petals: " << xs.size() << " pixels";
        return std::nullopt;
    }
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
    if (inTheFlower * 10 <= xs.size() * 9) {
        ADD_FAILURE() << "not one flower of the badge's size around " << midX << ", " << midY;
        return std::nullopt;
    }
    return FlowerAt{midX, midY};
}

TEST_F(InAppBadgeWindowSession, TheFarmDrawsTheBadgesPicture) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    const fs::path shot = root_ / "in_app_badge_farm.png";
    {
        auto game = Launch({"--window", "--input", "--screenshot", shot.string()});
        WaitForLobbyPlaySkippingStories(*game);
        const std::string farm = game->WaitForScreen("the farm's badge", [](const std::string& s) {
            return ShowsLobbyPlay(s) && !ShowsStory(s) && !ButtonNumber(s, "New!").empty();
        });
        ASSERT_FALSE(farm.empty());
        EXPECT_EQ(game->EndInput(), 0) << game->Output();
    }
    ASSERT_TRUE(BadgeFlower(shot).has_value());
}

TEST_F(InAppBadgeWindowSession, TheLevelScreenDrawsTheBadgesPictureAtItsLeftEdgeClearOfTheBoard) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    WinTheFirstLevel(*Launch(), *levels_);
    const fs::path shot = root_ / "in_app_badge_level.png";
    std::string level;
    {
        auto game = Launch({"--window", "--input", "--screenshot", shot.string()});
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);
        level = WaitSkippingStories(
            *game, "the second level with the badge and the hammer's tip", [](const std::string& s) {
                return ShowsLevelBoard(s) && !ShowsStory(s) && !ButtonNumber(s, "New!").empty() && Contains(s, TipText);
            });
        ASSERT_FALSE(level.empty()) << LastScreen(*game);
        // The tip's shade would darken the picture: the hammer it points at is used on a hidden tile.
        game->Type(ButtonNumber(level, "Hammer 2"));
        const std::string hammer = game->WaitForScreen("the hammer waiting for a tile", [](const std::string& s) {
            return Contains(s, "Tap a tile to smash it open.");
        });
        ASSERT_FALSE(hammer.empty()) << LastScreen(*game);
        game->Type(TapOnFirstHiddenCell(BoardOf(hammer)));
        level = game->WaitForScreen("the level with the badge and no tip", [](const std::string& s) {
            return ShowsLevelBoard(s) && !ButtonNumber(s, "New!").empty() && !Contains(s, TipText) &&
                   !Contains(s, "Tap a tile to smash it open.");
        });
        ASSERT_FALSE(level.empty()) << LastScreen(*game);
        EXPECT_EQ(game->EndInput(), 0) << game->Output();
    }
    const auto flower = BadgeFlower(shot);
    ASSERT_TRUE(flower.has_value());
    // At the left edge, in the band between the level's header and the board.
    EXPECT_LT(flower->x, 300) << flower->y;
}

} // namespace
} // namespace Corvella::App::Testing

#endif
