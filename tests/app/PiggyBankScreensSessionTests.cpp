// The piggy's screens played in a terminal over a copy of the shipped files that turns them on (the game
// configuration's "piggy_bank_screens"), with a first piggy of 2,000 coins that takes 1,200 a won level, the popup
// on return once it is full ("show_popup_when_filled") and its "Piggy2" option (11201, $4.99): the intro popup
// shows once; after the first won level the lobby's button reads "Piggy 1,200/2,000"; after the second (the
// fountain bought before it, as on the main road) the full piggy's popup opens on the way back ("Maxed Out!"), and
// buying it on the store's sheet breaks it once: its 2,000 coins reach the lobby and the save, and the next piggy
// starts empty. With the game killed right after the charge, the next start pays the break once. In the window
// (Xvfb), the full piggy's popup as drawn.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelCompletedSession.h"
#include "LevelRoad.h"
#include "MainRoadSteps.h"
#include "PiggyScreensSession.h"
#include "ScreenshotPicture.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"
#include "ShippedLevels.h"

#include "platform/window/WindowTestSupport.h"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

class PiggyBankScreensSessionTest : public FarmSession {
protected:
    PiggyBankScreensSessionTest() : FarmSession("piggy_screens") {
        WriteShippedFolder(shipped_, TurnThePiggyScreensOnForTheLobby);
    }

    // The piggy's popups are read here, not answered.
    std::unique_ptr<GameProcess> LaunchOverTheCopy(std::vector<std::string> extra = {}) {
        extra.insert(extra.begin(), {"--shipped", shipped_.string()});
        auto game = Launch(extra);
        game->AnswerPiggyBank(false);
        return game;
    }

    std::string PlayToTheFullPiggy(GameProcess& game) { return Testing::PlayToTheFullPiggy(game, *levels_); }

    fs::path shipped_ = root_ / "shipped";
};

TEST_F(PiggyBankScreensSessionTest, TheLobbyCountsThePiggyAFullOneOpensOnReturnAndItsBreakIsBoughtOnce) {
    auto game = LaunchOverTheCopy();
    const std::string full = PlayToTheFullPiggy(*game);
    const std::int64_t coins = CounterOf(full, "Coins").value_or(-1);
    const std::string buy = ButtonNumber(full, "$4.99");
    ASSERT_FALSE(buy.empty()) << full;
    game->Type(buy);
    const std::string sheet = game->WaitForText("+ StoreSheet\n");
    game->Type(ButtonNumber(sheet, "Buy"));
    const std::int64_t paid = coins + PiggyScreensCapacity;
    const std::string lobby = SmashToTheLobby(*game, paid);
    ASSERT_FALSE(lobby.empty());
    EXPECT_FALSE(Contains(lobby, PiggyFull)) << lobby;
    EXPECT_EQ(game->Quit(), 0);
    EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, paid);
}

// Charged, and the game ends at once: the billing ledger keeps the charge unconfirmed and the save holds no grant,
// so the next start hands the purchase to the piggy bank, which pays the piggy's coins once with its state in the
// same save; the start after that pays nothing more.
TEST_F(PiggyBankScreensSessionTest, ABreakInterruptedAfterTheChargeIsPaidOnceAtTheNextStart) {
    std::int64_t coins = 0;
    {
        auto game = LaunchOverTheCopy({"--billing", "interrupt"});
        const std::string full = PlayToTheFullPiggy(*game);
        coins = CounterOf(full, "Coins").value_or(-1);
        const std::string buy = ButtonNumber(full, "$4.99");
        ASSERT_FALSE(buy.empty()) << full;
        game->Type(buy);
        EXPECT_NE(game->WaitForExit(), 0) << "the game was killed in the purchase";
    }
    EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, coins) << "nothing paid before the delivery";
    const std::int64_t paid = coins + PiggyScreensCapacity;
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "the start that delivers" : "the start after it");
        auto game = LaunchOverTheCopy();
        const std::string lobby = SmashToTheLobby(*game, paid);
        ASSERT_FALSE(lobby.empty());
        EXPECT_EQ(game->Quit(), 0);
        EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, paid);
    }
}

// The full piggy's popup in the game's window on a virtual display (Xvfb): the cream window over the dimmed lobby
// with the full piggy's gold picture.
TEST_F(PiggyBankScreensSessionTest, TheWindowDrawsTheFullPiggysPopupOverTheLobby) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    const fs::path shot = root_ / "piggy_full.png";
    auto game = LaunchOverTheCopy({"--window", "--input", "--screenshot", shot.string()});
    PlayToTheFullPiggy(*game);
    EXPECT_EQ(game->EndInput(), 0) << game->Output();
    Picture popup(shot);
    ASSERT_TRUE(popup.Loaded()) << IMG_GetError();
    EXPECT_GT(popup.Count(ToRgb(0.98f, 0.95f, 0.87f)), 200000) << "the popup's window";
    EXPECT_GT(popup.Count(ToRgb(1.0f, 0.8f, 0.2f)), 20000) << "the full piggy's picture";
}

} // namespace
} // namespace Corvella::App::Testing

#endif
