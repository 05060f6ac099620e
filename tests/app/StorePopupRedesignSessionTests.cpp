// The redesigned store played in a terminal over a copy of the shipped files whose game configuration binds it to
// "store": the lobby's store button opens it with the coin balance and a card per pack in the store campaign's
// order; the middle pack bought on the store's sheet closes it, presents its coins once, and the lobby and the save
// hold them. In the window (Xvfb), the store as drawn.

#include "FarmSession.h"
#include "GameProcess.h"
#include "MainRoadSteps.h"
#include "ScreenshotPicture.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"

#include "platform/window/WindowTestSupport.h"
#include "support/BuildPaths.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

constexpr const char* RedesignThanks = "Thank you for your purchase, enjoy!";

// The screen with each line's leading spaces removed.
std::string RedesignRows(const std::string& screen) {
    std::istringstream lines(screen);
    std::string line;
    std::string text;
    while (std::getline(lines, line)) {
        const std::size_t start = line.find_first_not_of(' ');
        text += (start == std::string::npos ? std::string() : line.substr(start)) + "\n";
    }
    return text;
}

bool ShowsRedesignedStore(const std::string& screen) {
    return Contains(screen, "Bag of coins\n") && Contains(screen, "] Close\n") && Contains(screen, "Coins\n");
}

// The game configuration of the copy names the redesigned popup for "store".
void BindTheRedesignedStore(const std::string& file, std::string& text) {
    if (PutThePiggysStoreSectionLast(file, text)) {
        return;
    }
    if (file == "gc.json") {
        AddGameSetting(text, "store_popup_template", "store_popup_redesign");
    }
}

class StorePopupRedesignSessionTest : public FarmSession {
protected:
    StorePopupRedesignSessionTest() : FarmSession("store_redesign") {
        WriteShippedFolder(shipped_, BindTheRedesignedStore);
    }

    std::unique_ptr<GameProcess> LaunchOverTheCopy(std::vector<std::string> extra = {}) {
        extra.insert(extra.begin(), {"--shipped", shipped_.string()});
        return Launch(extra, GameProcess::LayerNames::AsPlayersSee);
    }

    // From the lobby (stories skipped), the store: its screen. `coins`: the lobby's balance before.
    std::string OpenStore(GameProcess& game, std::int64_t& coins) {
        const std::string lobby = WaitForLobbyPlaySkippingStories(game);
        coins = CounterOf(lobby, "Coins").value_or(-1);
        const std::string button = ButtonNumber(lobby, "Store");
        EXPECT_FALSE(button.empty()) << lobby;
        game.Type(button);
        return game.WaitForScreen("the redesigned store", ShowsRedesignedStore);
    }

    fs::path shipped_ = root_ / "shipped";
};

TEST_F(StorePopupRedesignSessionTest, TheLobbysStoreOpensTheRedesignedStoreWhoseMiddlePackIsBoughtOnceOnTheSheet) {
    std::int64_t coins = 0;
    auto game = LaunchOverTheCopy();
    const std::string store = OpenStore(*game, coins);
    ASSERT_GE(coins, 0) << store;
    const std::string rows = RedesignRows(store);
    // The coin balance, then the packs in the page's order, each with its items and its price on the buy button.
    EXPECT_TRUE(Contains(rows, "+ Store\nCoins\n" + std::to_string(coins) + "\n")) << store;
    const std::size_t pile = rows.find("\nPile of coins\n");
    const std::size_t bag = rows.find("\nBag of coins\nMOST POPULAR\n");
    const std::size_t chest = rows.find("\nChest of coins\nBEST VALUE\n");
    ASSERT_TRUE(pile != std::string::npos && bag != std::string::npos && chest != std::string::npos) << store;
    EXPECT_TRUE(pile < bag && bag < chest) << store;
    EXPECT_TRUE(Contains(rows.substr(bag), "x1400\n[")) << store;
    EXPECT_FALSE(Contains(store, "StorePopupRedesign") || Contains(store, "BundleView")) << store;

    const std::string buy = ButtonNumber(store, "$4.99");
    ASSERT_FALSE(buy.empty()) << store;
    game->Type(buy);
    const std::string sheet = game->WaitForText("Bag of coins $4.99");
    game->Type(ButtonNumber(sheet, "Buy"));
    const std::string thanks = game->WaitForText(RedesignThanks);
    EXPECT_TRUE(Contains(thanks, "Coins +1400\n")) << thanks;
    EXPECT_FALSE(ShowsRedesignedStore(thanks)) << "the purchase closed the store\n" << thanks;
    // The stamp card and the confirmation follow; each OK is answered until the lobby shows the new balance.
    const std::int64_t bought = coins + 1400;
    for (int press = 0; press < 40; ++press) {
        const std::string screen =
            game->WaitForScreen("the lobby or a popup to answer", [bought](const std::string& s) {
                return (ShowsLobbyPlay(s) && CounterOf(s, "Coins") == bought && !Contains(s, "] OK\n")) ||
                       Contains(s, "] OK\n");
            });
        if (!Contains(screen, "] OK\n")) {
            break;
        }
        game->Type(ButtonNumber(screen, "OK"));
        game->WaitForScreenWithin(std::chrono::milliseconds(500), [](const std::string&) { return false; });
    }
    WaitSkippingStories(*game, "the lobby with the pack's coins", [bought](const std::string& s) {
        return ShowsLobbyPlay(s) && CounterOf(s, "Coins") == bought && !Contains(s, RedesignThanks);
    });
    EXPECT_EQ(game->Quit(), 0);
    EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, bought);
}

// The store in the game's window on a virtual display (Xvfb): the cream window over the dimmed lobby with its
// brown header, the coin panel (gold) and the packs' cards.
TEST_F(StorePopupRedesignSessionTest, TheWindowDrawsTheRedesignedStoreOverTheLobby) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    const fs::path shot = root_ / "store_redesign.png";
    auto game = LaunchOverTheCopy({"--window", "--input", "--screenshot", shot.string()});
    std::int64_t coins = 0;
    OpenStore(*game, coins);
    EXPECT_EQ(game->EndInput(), 0) << game->Output();
    Picture store(shot);
    ASSERT_TRUE(store.Loaded()) << IMG_GetError();
    EXPECT_GT(store.Count(ToRgb(0.98f, 0.95f, 0.87f)), 200000) << "the store's window";
    EXPECT_GT(store.Count(ToRgb(0.55f, 0.35f, 0.18f)), 80000) << "the store's header";
    EXPECT_GT(store.Count(ToRgb(0.93f, 0.8f, 0.45f)), 20000) << "the coin panel";
}

} // namespace
} // namespace Corvella::App::Testing

#endif
