// The redesigned store played in a terminal over a copy of the shipped files whose game configuration binds it to
// "store": the lobby's store button opens it with the coin balance and a card per pack in the store campaign's
// order; the middle pack bought on the store's sheet closes it, presents its coins once, and the lobby and the save
// hold them. In the window (Xvfb), the store as drawn, and the free card's reward drawn over the store that opened it.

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
    // The middle pack's coins, its card scrolled wholly into the list's window.
    game->Type("scroll down");
    const std::string coinsShown = game->WaitForScreen("the middle pack's coins", [](const std::string& s) {
        const std::string shown = RedesignRows(s);
        const std::size_t at = shown.find("\nBag of coins\n");
        return at != std::string::npos && Contains(shown.substr(at), "x1400\n");
    });
    EXPECT_FALSE(coinsShown.empty()) << store;
    EXPECT_FALSE(Contains(store, "StorePopupRedesign") || Contains(store, "BundleView")) << store;

    ASSERT_FALSE(ButtonNumber(coinsShown, "$4.99").empty()) << coinsShown;
    game->Type("$4.99");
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
// brown header, the coin panel (gold), the stamp card panel (tan) and the packs' cards.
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
    EXPECT_GT(store.Count(ToRgb(0.93f, 0.84f, 0.68f)), 150000) << "the stamp card panel the list popup shares";
}

// The free card's video watched in the window (Xvfb): the reward popup, opened while the store stays open, is drawn
// over the store: its dark brown header and hint at full light, the store's header dimmed behind the reward's shade.
TEST_F(StorePopupRedesignSessionTest, TheWindowDrawsTheFreeCardsRewardOverTheStoreThatStaysOpen) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    const fs::path shot = root_ / "store_reward.png";
    auto game = LaunchOverTheCopy({"--ads-fill", "house", "--window", "--input", "--screenshot", shot.string(),
                                   "--screenshot-when", "Enjoy Your Reward!"});
    std::int64_t coins = 0;
    const std::string store = OpenStore(*game, coins);
    ASSERT_FALSE(ButtonNumber(store, "Watch").empty()) << store;
    game->Type(ButtonNumber(store, "Watch"));
    const std::string ad = game->WaitForText("Reward earned");
    game->Type(ButtonNumber(ad, "Close"));
    const std::string reward = game->WaitForScreen("the free coins", [](const std::string& s) {
        return Contains(s, "Enjoy Your Reward!") && Contains(s, "Coins +20\n");
    });
    // The store under it: read first, the reward's layer after it.
    const std::string rows = RedesignRows(reward);
    const std::size_t storeAt = rows.find("\nBag of coins\n");
    ASSERT_NE(storeAt, std::string::npos) << reward;
    EXPECT_LT(storeAt, rows.find("Enjoy Your Reward!")) << reward;
    // The picture is the frame once the reward's show has settled (it then closes by itself).
    EXPECT_EQ(game->EndInput(), 0) << game->Output();
    Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    // Over the store's list, the reward's window (cream) with its title (dark brown) and its coins' picture (gold);
    // the store's header above it stays as it is (the reward shows its coins without a shade).
    const int w = picture.Width();
    const int h = picture.Height();
    EXPECT_GT(picture.CountIn(ToRgb(0.36f, 0.22f, 0.12f), w * 2 / 10, h * 24 / 100, w * 8 / 10, h * 29 / 100), 2000)
        << "the reward's title";
    EXPECT_GT(picture.CountIn(ToRgb(0.95f, 0.77f, 0.2f), w * 2 / 10, h * 34 / 100, w * 32 / 100, h * 40 / 100, 24),
              3000)
        << "the reward's coins";
    EXPECT_GT(picture.CountIn(ToRgb(0.98f, 0.95f, 0.87f), w * 1 / 10, h * 45 / 100, w * 9 / 10, h * 75 / 100),
              w * 8 / 10 * h * 30 / 100 * 9 / 10)
        << "the reward's window covers the store's cards";
}

} // namespace
} // namespace Corvella::App::Testing

#endif
