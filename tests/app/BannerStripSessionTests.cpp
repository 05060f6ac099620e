// The banner strip of the level-completed popup, over the shipped files (the rolling banners ship on): a player who has
// won five levels wins the sixth, the popup shows the strip's page of the store banner (its call-to-action button
// "Open") with its dots, and the button opens the store over the popup; in the game's window on a virtual display
// (Xvfb) the page draws the store banner's picture from the content folder.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelCompletedSession.h"
#include "LevelRoad.h"
#include "ScreenshotPicture.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"

#include "platform/window/WindowTestSupport.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

// The dots of the strip: the current page's marker first, one dot per shown page.
constexpr const char* StripMarkerFirst = "\xE2\x97\x8F";

// The store's list, as the store banner opens it.
bool ShowsBannerStoreList(const std::string& screen) {
    return Contains(screen, "Bag of coins\n") && Contains(screen, "] Close\n");
}

class LevelCompletedBannerStripSessionTest : public FarmSession {
protected:
    LevelCompletedBannerStripSessionTest() : FarmSession("bannerstrip") {}

    std::unique_ptr<GameProcess> LaunchTheGame() { return Launch(); }

    // What the game logged of the banners and their pictures, to tell why a strip did not show.
    std::string BannerLog() const {
        std::istringstream lines(LogText());
        std::string found;
        for (std::string line; std::getline(lines, line);) {
            if (Contains(line, "[RollingBanners]") || Contains(line, "rolling_banner_")) {
                found += line + "\n";
            }
        }
        return found;
    }

    // A player who has won the first level, set at level 5 as one who has won five.
    void PlayTheFirstLevelAndSkipToTheSixth() {
        {
            auto game = LaunchTheGame();
            WaitForLobbyPlaySkippingStories(*game);
            PlayFromLobby(*game);
            WinShippedLevel(*game, *levels_, 1);
            LeaveWonLevel(*game);
            WaitForLobbyPlaySkippingStories(*game);
            EXPECT_EQ(game->Quit(), 0);
        }
        Json::JsonValue save = ReadSave(SavePath());
        ASSERT_TRUE(save.is_object());
        save["player"]["vars"]["level"] = "5";
        WriteSave(SavePath(), save);
    }

    static bool ShowsTheStrip(const std::string& screen) {
        return ShowsLevelCompletedPopup(screen) && Contains(screen, "] Open\n") && Contains(screen, StripMarkerFirst);
    }
};

TEST_F(LevelCompletedBannerStripSessionTest, TheSixthWonLevelShowsTheStoreBannerWhoseButtonOpensTheStore) {
    PlayTheFirstLevelAndSkipToTheSixth();
    auto game = LaunchTheGame();
    WaitForLobbyPlaySkippingStories(*game);
    PlayFromLobby(*game);
    WinShippedLevel(*game, *levels_, 6);
    const std::string strip = game->WaitForScreen("the popup's banner strip", ShowsTheStrip);
    ASSERT_FALSE(strip.empty()) << BannerLog();
    // The next-level button comes with the bottom panel, after the piggy button's count when the piggy shows.
    const std::string popup = game->WaitForScreen("the popup's next-level button",
                                                  [](const std::string& s) { return Contains(s, "] Level "); });
    EXPECT_TRUE(ShowsTheStrip(popup)) << "the strip leaves the next-level button\n" << popup;
    EXPECT_TRUE(Contains(popup, "] Home\n")) << "the strip leaves the home button\n" << popup;
    game->Type(ButtonNumber(popup, "Open"));
    const std::string store = game->WaitForScreen("the store over the popup", ShowsBannerStoreList);
    EXPECT_FALSE(store.empty());
    EXPECT_EQ(game->Quit(), 0);
}

// The store banner's picture is an orange gradient (resources/content/end_of_level_banner/banners/store.png); a
// page without it would draw a grey-blue placeholder box.
TEST_F(LevelCompletedBannerStripSessionTest, TheWindowDrawsTheStoreBannersPictureInTheStrip) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    PlayTheFirstLevelAndSkipToTheSixth();
    const fs::path shot = root_ / "banner_strip.png";
    {
        auto game = Launch({"--window", "--input", "--screenshot", shot.string()});
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);
        WinShippedLevel(*game, *levels_, 6);
        EXPECT_FALSE(game->WaitForScreen("the popup's banner strip", ShowsTheStrip).empty()) << BannerLog();
        EXPECT_EQ(game->EndInput(), 0) << game->Output();
    }
    Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    int orange = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const Rgb c = picture.At(x, y);
            orange += c.r > 185 && c.g > 70 && c.g < 185 && c.b < 90 && c.r - c.g > 40 ? 1 : 0;
        }
    }
    EXPECT_GT(orange, 5000) << "the strip's page draws the banner's picture";
}

} // namespace
} // namespace Corvella::App::Testing

#endif
