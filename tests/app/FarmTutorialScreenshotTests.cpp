// The farm's tasks tutorial in the game's window on a virtual display (Xvfb): the lobby dimmed, with its tasks
// button drawn in its own colour above the dimming and the arrow pointing at it.

#include "FarmTutorialSession.h"
#include "ScreenshotPicture.h"

#include "platform/window/WindowTestSupport.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class FarmTutorialScreenshotTest : public FarmTutorialSession {
protected:
    FarmTutorialScreenshotTest() : FarmTutorialSession("farm_tutorial_window") {}
};

TEST_F(FarmTutorialScreenshotTest, TheTasksButtonIsLiftedOverTheDimmedLobby) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    SaveBeforeTheTasksTutorial();
    const fs::path shot = root_ / "tasks_tutorial.png";
    {
        auto game = Launch({"--window", "--input", "--screenshot", shot.string()});
        WinTheTutorialLevel(*game, "the tasks tutorial", ShowsTasksTutorial);
        EXPECT_EQ(game->EndInput(), 0) << game->Output();
    }
    Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    const int pixels = picture.Width() * picture.Height();
    // The tasks button keeps the lobby layout's orange; the farms button beside it, as blue as the map button,
    // is only seen through the dimming.
    EXPECT_GT(picture.Count(ToRgb(0.85f, 0.55f, 0.25f)), pixels / 100) << "tasks button";
    // The arrow pointing at it, drawn whole beside it.
    EXPECT_GT(picture.Count(ToRgb(1.0f, 0.55f, 0.1f)), pixels / 400) << "arrow";
    EXPECT_LT(picture.Count(ToRgb(0.25f, 0.5f, 0.8f)), pixels / 1000) << "farms and map buttons";
}

} // namespace
} // namespace Corvella::App::Testing

#endif
