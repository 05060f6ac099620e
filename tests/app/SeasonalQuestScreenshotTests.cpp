// The seasonal quest's popups in the game's window on a virtual display (Xvfb), over a copy of the configuration
// whose first quest level needs no acorn, for a player past the first level: the quest popup after its level-up (its
// cream window, the rows' list and the red close button) and the season pass's popup opened from its pass button
// (its blue window over the quest popup, the pass card's frame and buy button).

#include "SeasonalQuestSession.h"

#include "GameProcess.h"
#include "LevelSessions.h"
#include "ScreenshotPicture.h"
#include "SessionScreens.h"

#include "platform/window/UIRenderer.h"
#include "platform/window/WindowTestSupport.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

class SeasonalQuestScreenshotTest : public SeasonalQuestSession {
protected:
    SeasonalQuestScreenshotTest() : SeasonalQuestSession("seasonal_quest_window") {}

    static int Placeholders(const Picture& picture, const char* sprite) {
        const Engine::Color art = Engine::Window::UIRenderer::PlaceholderColor(sprite);
        return picture.Count(ToRgb(art.r, art.g, art.b));
    }
};

TEST_F(SeasonalQuestScreenshotTest, TheQuestPopupAndThePassPopupShowTheirPanelsAndButtons) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    const std::vector<std::string> shipped{"--shipped", FirstLevelReachedShipped().string()};
    WinTheFirstLevel(*Launch(shipped), *levels_);
    const auto windowed = [&shipped](const fs::path& shot) {
        std::vector<std::string> arguments = shipped;
        arguments.insert(arguments.end(), {"--window", "--input", "--screenshot", shot.string()});
        return arguments;
    };

    const fs::path questShot = root_ / "seasonal_quest_popup.png";
    {
        auto game = Launch(windowed(questShot));
        OpenTheQuestAfterItsLevelUp(*game);
        EXPECT_EQ(game->EndInput(), 0) << game->Output();
    }
    const fs::path passShot = root_ / "bramwells_pass_popup.png";
    {
        auto game = Launch(windowed(passShot));
        OpenTheQuestAfterASavedLevelUp(*game);
        game->Type("Get pass");
        game->WaitForScreen("the pass popup", [](const std::string& s) {
            return Contains(s, PassLayer) && Contains(s, "] Buy $4.99\n");
        });
        EXPECT_EQ(game->EndInput(), 0) << game->Output();
    }

    Picture quest(questShot);
    ASSERT_TRUE(quest.Loaded()) << IMG_GetError();
    const int questWindow = quest.Count(ToRgb(0.98f, 0.95f, 0.87f));
    const int list = quest.Count(ToRgb(0.9f, 0.86f, 0.78f));
    const int close = quest.Count(ToRgb(0.8f, 0.3f, 0.3f));
    EXPECT_GT(questWindow, 20000) << "the quest's window";
    EXPECT_GT(list, 20000) << "the rows' list";
    EXPECT_GT(close, 1000) << "the close button";
    EXPECT_LT(quest.Count(ToRgb(0.86f, 0.92f, 0.98f)), 1000) << "no pass popup yet";

    Picture pass(passShot);
    ASSERT_TRUE(pass.Loaded()) << IMG_GetError();
    const int passWindow = pass.Count(ToRgb(0.86f, 0.92f, 0.98f));
    EXPECT_GT(passWindow, 20000) << "the pass popup's window";
    EXPECT_LT(pass.Count(ToRgb(0.9f, 0.86f, 0.78f)), list) << "the pass popup covers the rows' list";
    EXPECT_GT(Placeholders(pass, "store_card_frame"), 5000) << "the pass card";
    EXPECT_GT(Placeholders(pass, "store_buy_button_green"), 1000) << "the card's buy button";
}

} // namespace
} // namespace Corvella::App::Testing

#endif
