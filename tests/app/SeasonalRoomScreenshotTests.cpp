// The seasonal room in the game's window on a virtual display (Xvfb): a player at level 10 enters SpringGarden
// from the farm; the screenshot shows the room's coloured controls (its task on offer, the hint, the way back,
// the options and share buttons) and not the farm's entry, and a shared picture is the window's own frame.

#include "FarmSession.h"
#include "LevelSessions.h"
#include "ScreenshotPicture.h"

#include "platform/window/WindowTestSupport.h"

#include <SDL_image.h>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class SeasonalRoomScreenshotTest : public FarmSession {
protected:
    SeasonalRoomScreenshotTest() : FarmSession("seasonal_room_window") {}
};

TEST_F(SeasonalRoomScreenshotTest, TheRoomShowsItsTaskHintWayBackAndButtonsInTheirColours) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    // A first level won in the terminal makes the save the room's level is written into.
    WinTheFirstLevel(*Launch(), *levels_);
    Json::JsonValue save = ReadSave(SavePath());
    ASSERT_TRUE(save.is_object());
    save["player"]["inventory"]["Shovel"] = 10;
    save["player"]["vars"]["level"] = "10";
    WriteSave(SavePath(), save);

    const fs::path shot = root_ / "room.png";
    {
        auto game = Launch({"--window", "--input", "--screenshot", shot.string()});
        WaitSkippingStories(*game, "the farm with the room's entry",
                            [](const std::string& s) { return Contains(s, "] Enter SpringGarden\n"); });
        game->Type("Enter SpringGarden");
        const std::string room = WaitSkippingStories(*game, "the room with its first task", [](const std::string& s) {
            return Contains(s, "] Fix the glass roof  ") && Contains(s, "] Back to farm\n") && Contains(s, "] Share\n");
        });
        ASSERT_FALSE(room.empty());
        // A picture of the room shared from the window is the window's own frame.
        game->Type("Share");
        game->WaitForScreen("the share popup", [](const std::string& s) { return Contains(s, "] Share picture\n"); });
        game->Type("Share picture");
        game->Type("Close photo");
        WaitSkippingStories(*game, "the room after the share", [](const std::string& s) {
            return Contains(s, "] Fix the glass roof  ") && !Contains(s, "+ ShareSeasonalPopup");
        });
        EXPECT_EQ(game->EndInput(), 0) << game->Output();
    }

    Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    // The room's lines are nearly opaque shapes (within a wider tolerance for the farm behind them); the
    // options and share buttons are opaque.
    EXPECT_GT(picture.Count(ToRgb(0.85f, 0.62f, 0.2f), 20), 5000) << "the task on offer";
    EXPECT_GT(picture.Count(ToRgb(0.95f, 0.85f, 0.3f), 20), 5000) << "the hint";
    EXPECT_GT(picture.Count(ToRgb(0.3f, 0.45f, 0.75f), 20), 5000) << "the way back";
    EXPECT_GT(picture.Count(ToRgb(0.55f, 0.8f, 0.55f)), 5000) << "options";
    EXPECT_GT(picture.Count(ToRgb(0.95f, 0.75f, 0.4f)), 5000) << "share";
    EXPECT_LT(picture.Count(ToRgb(0.55f, 0.82f, 0.49f), 6), 500) << "no entry line inside the room";

    Picture shared(root_ / "data" / "Image.png");
    ASSERT_TRUE(shared.Loaded()) << IMG_GetError();
    EXPECT_EQ(shared.Width(), picture.Width()) << "a capture of the whole screen";
    EXPECT_LT(shared.Count(shared.At(0, 0), 0), shared.Width() * shared.Height() * 9 / 10) << "not a blank picture";
}

} // namespace
} // namespace Corvella::App::Testing

#endif
