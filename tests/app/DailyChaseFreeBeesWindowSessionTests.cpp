// The hive's free-bees popup in a window, over a copy of the shipped files whose chase runs for every player and
// whose house videos fill (the low-eCPM offer's app installed, so that the popup offers the video itself): the
// chase level's hive pressed, the window's last picture shows the popup's cream window over the dimmed level, its
// blue "Watch a video" below the middle of the window and its red close button at the window's top right.

#include "DailyChaseSession.h"
#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "MainRoadSteps.h"
#include "ScreenshotPicture.h"
#include "SessionScreens.h"

#include "platform/window/WindowTestSupport.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class DailyChaseFreeBeesWindowSession : public FarmSession {
protected:
    DailyChaseFreeBeesWindowSession() : FarmSession("dailychase_free_bees_window") {
        WriteShippedFolder(shipped_, [](const std::string& file, std::string& text) {
            OpenTheChaseToEveryPlayer(file, text);
            if (file == "advertisement.json") {
                RemoveTheGapsBetweenVideos(text);
            } else if (file == "segments.json") {
                LeaveTheVideoGiftOut(text);
            }
        });
        fs::create_directory_symlink(fs::path(TILLORA_SHIPPED_DIR) / "dailychase", shipped_ / "dailychase");
    }
    // The session meets the chase's lobby tooltip itself: its "Play Daily Chase" takes it into the level.
    std::unique_ptr<GameProcess> Launch(const std::vector<std::string>& extra = {}) {
        auto game = FarmSession::Launch(extra);
        game->AnswerDailyChase(false);
        return game;
    }
    fs::path shipped_ = root_ / "shipped";
};

TEST_F(DailyChaseFreeBeesWindowSession, TheHivesPopupDrawsItsWatchViewOverTheChaseLevel) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    {
        // The first level won in the terminal (the chase off), so that the chase level's own tutorial teaches.
        auto game = Launch();
        PlayTheFirstLevelFromTheLobbyAndQuit(*game, levels_->Words(1));
    }
    const fs::path shot = root_ / "daily_chase_free_bees.png";
    {
        auto game = Launch({"--shipped", shipped_.string(), "--ads-fill", "house", "--installed-apps",
                            "com.example.garden", "--window", "--input", "--screenshot", shot.string()});
        std::string screen = WaitSkippingStories(*game, "the lobby's chase button", [](const std::string& s) {
            return !ButtonNumber(s, "Play Daily Chase").empty() && !ShowsStory(s);
        });
        ASSERT_FALSE(screen.empty()) << DailyChaseLogLines(LogText());
        game->Type(ButtonNumber(screen, "Play Daily Chase"));
        screen = WaitSkippingStories(*game, "the hive on the chase level", [](const std::string& s) {
            return !BoardOf(s).empty() && !ShowsStory(s) && !ButtonNumber(s, "Free bees").empty();
        });
        ASSERT_FALSE(screen.empty()) << LastScreen(*game) << DailyChaseLogLines(LogText());
        game->Type(ButtonNumber(screen, "Free bees"));
        screen = game->WaitForScreen("the free bees popup", [](const std::string& s) {
            return Contains(s, "+ BeesForRvPopup\n") && !ButtonNumber(s, "Watch a video").empty();
        });
        ASSERT_FALSE(screen.empty()) << LastScreen(*game);
        // The popup's fade-in ends.
        game->Watch(std::chrono::milliseconds(1500));
        EXPECT_EQ(game->EndInput(), 0) << game->Output();
    }
    Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    long cream = 0;
    long creamRows = 0;
    long blue = 0;
    long blueRows = 0;
    long red = 0;
    long redRows = 0;
    long redColumns = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const Rgb c = picture.At(x, y);
            if (c.r >= 235 && c.g >= 226 && c.b >= 200 && c.b <= 236 && c.r - c.b >= 12) {
                ++cream;
                creamRows += y;
            } else if (c.b >= 190 && c.g >= 105 && c.g <= 150 && c.r >= 30 && c.r <= 75) {
                ++blue;
                blueRows += y;
            } else if (c.r >= 180 && c.g >= 55 && c.g <= 95 && c.b >= 45 && c.b <= 85) {
                ++red;
                redRows += y;
                redColumns += x;
            }
        }
    }
    const long all = static_cast<long>(picture.Width()) * picture.Height();
    ASSERT_GT(cream, all / 6) << "the popup's window over the level";
    ASSERT_GT(blue, all / 200) << "its Watch a video button";
    EXPECT_GT(blueRows / blue, creamRows / cream) << "the button below the middle of the window";
    ASSERT_GT(red, all / 2000) << "its close button";
    EXPECT_LT(redRows / red, creamRows / cream) << "the close button above the middle of the window";
    EXPECT_GT(redColumns / red, picture.Width() / 2) << "the close button on the window's right";
}

} // namespace
} // namespace Corvella::App::Testing

#endif
