// The store's starter offer played in a terminal: the store closed without a purchase shows the offer on its card
// (its name, items, countdown, price and Close); Close takes it away and the lobby lists the offer's button with its
// timer, which shows it again; its price runs the store's sheet, the reward and the grown balance, and the lobby's
// button goes. The offer runs once: after its purchase, also at the next start, a store closed unbought shows
// nothing. And the offer's purchase against a killed game: killed at each step of its delivery, the next start
// grants it exactly once and the offer stays bought. In the window (Xvfb), the offer's popup as drawn.

#include "BillingLedger.h"
#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "MainRoadSteps.h"
#include "ScreenshotPicture.h"
#include "SessionScreens.h"

#include "platform/window/WindowTestSupport.h"
#include "support/BuildPaths.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

constexpr const char* StarterOffer = "Store starter offer";
constexpr std::int64_t StarterOfferCoins = 2500;
constexpr const char* OfferPurchaseThanks = "Thank you for your purchase, enjoy!";

bool ShowsStarterOffer(const std::string& screen) {
    return Contains(screen, std::string("+ ") + StarterOffer + "\n") && Contains(screen, "] $4.99\n");
}

bool ShowsOfferStoreList(const std::string& screen) {
    return Contains(screen, "Bag of coins\n") && Contains(screen, "] Close\n") && !ShowsStarterOffer(screen);
}

// The lobby's button of the running offer ("Offer <time left>"): its number, empty without one.
std::string OfferButtonOf(const std::string& screen) {
    std::istringstream lines(screen);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t start = line.find_first_not_of(' ');
        const std::string shown = start == std::string::npos ? std::string() : line.substr(start);
        const std::size_t close = shown.find("] Offer ");
        if (!shown.empty() && shown.front() == '[' && close != std::string::npos) {
            return shown.substr(1, close - 1);
        }
    }
    return {};
}

class StoreOfferSessionTest : public FarmSession {
protected:
    StoreOfferSessionTest() : FarmSession("store_offer") {}

    // From the lobby (stories skipped), the store opened and closed with its Close: the screen after it, once the
    // store's list has gone. `coins`: the lobby's balance before.
    std::string OpenAndCloseTheStore(GameProcess& game, std::int64_t& coins) {
        const std::string lobby = WaitForLobbyPlaySkippingStories(game);
        coins = CounterOf(lobby, "Coins").value_or(-1);
        game.Type(ButtonNumber(lobby, "Store"));
        const std::string store = game.WaitForScreen("the store's list", ShowsOfferStoreList);
        game.Type(ButtonNumber(store, "Close"));
        return game.WaitForScreen("the store closed", [](const std::string& s) { return !ShowsOfferStoreList(s); });
    }
    // The offer bought on the store's sheet from its popup.
    static void BuyTheOffer(GameProcess& game, const std::string& popup) {
        game.Type(ButtonNumber(popup, "$4.99"));
        const std::string sheet = game.WaitForText(std::string(StarterOffer) + " $4.99");
        game.Type(ButtonNumber(sheet, "Buy"));
    }
    static std::string WaitForLobbyWithCoins(GameProcess& game, std::int64_t coins) {
        return WaitSkippingStories(game, "the lobby with " + std::to_string(coins) + " coins",
                                   [coins](const std::string& s) {
                                       return ShowsLobbyPlay(s) && CounterOf(s, "Coins") == coins &&
                                              !ShowsStarterOffer(s) && !Contains(s, OfferPurchaseThanks);
                                   });
    }
    // The saved ids of the bought offers.
    Json::JsonValue SavedBoughtOffers() const {
        const Json::JsonValue state = SavedFeatureState(ReadSave(SavePath()), "StoreOffer");
        return state.is_object() ? state["bo"] : Json::JsonValue();
    }
    // At a start whose offer is bought: the lobby with `coins`, no offer button and no offer shown by itself.
    static void ExpectTheOfferGone(GameProcess& game, std::int64_t coins) {
        const std::string lobby = WaitForLobbyWithCoins(game, coins);
        EXPECT_TRUE(OfferButtonOf(lobby).empty()) << lobby;
        EXPECT_TRUE(game.WaitForScreenWithin(std::chrono::seconds(3), ShowsStarterOffer).empty());
    }
};

TEST_F(StoreOfferSessionTest, AStoreClosedUnboughtShowsTheOfferWhichIsBoughtOnceAndNeverComesBack) {
    std::int64_t coins = 0;
    {
        auto game = Launch({}, GameProcess::LayerNames::AsPlayersSee);
        OpenAndCloseTheStore(*game, coins);
        ASSERT_GE(coins, 0);
        const std::string popup = game->WaitForScreen("the starter offer", ShowsStarterOffer);
        // Its card: the items (two boosters and the coins), the countdown, the price and the Close.
        EXPECT_TRUE(Contains(popup, "x2 x2\n")) << popup;
        EXPECT_TRUE(Contains(popup, "x2500\n")) << popup;
        EXPECT_TRUE(Contains(popup, "23h 59m\n")) << popup;
        EXPECT_TRUE(Contains(popup, "] Close\n")) << popup;
        EXPECT_FALSE(Contains(popup, "StoreOfferPopup") || Contains(popup, "BundleView")) << popup;

        game->Type(ButtonNumber(popup, "Close"));
        const std::string lobby = game->WaitForScreen("the lobby's offer button", [](const std::string& s) {
            return !ShowsStarterOffer(s) && !OfferButtonOf(s).empty();
        });
        EXPECT_TRUE(Contains(lobby, "] Offer 23h 59m\n")) << lobby;
        EXPECT_EQ(CounterOf(lobby, "Coins"), coins) << lobby;

        // The button shows as the offer closes, while the store's placement still ends behind it: a press before
        // the queue is idle is ignored, so it is pressed again until the offer comes.
        std::string again;
        for (int press = 0; again.empty() && press < 20; ++press) {
            game->Type(OfferButtonOf(lobby));
            again = game->WaitForScreenWithin(std::chrono::seconds(5), ShowsStarterOffer);
        }
        ASSERT_FALSE(again.empty()) << "the offer again from the lobby's button";
        BuyTheOffer(*game, again);
        const std::string reward = game->WaitForText(OfferPurchaseThanks);
        EXPECT_TRUE(Contains(reward, "Coins +2500\n")) << reward;
        WaitForLobbyWithCoins(*game, coins + StarterOfferCoins);
        const std::string gone = game->WaitForScreen("the offer's button gone",
                                                     [](const std::string& s) { return OfferButtonOf(s).empty(); });
        EXPECT_FALSE(ShowsStarterOffer(gone)) << gone;
        EXPECT_EQ(game->Quit(), 0);
    }
    const Json::JsonValue save = ReadSave(SavePath());
    EXPECT_EQ(SavedBalances(save).coins, coins + StarterOfferCoins) << save.dump();
    EXPECT_EQ(SavedBoughtOffers(), Json::JsonValue::parse("[1]")) << save.dump();

    // Started again: bought, the offer shows neither by itself nor behind the lobby's button.
    auto restarted = Launch({}, GameProcess::LayerNames::AsPlayersSee);
    ExpectTheOfferGone(*restarted, coins + StarterOfferCoins);
    EXPECT_EQ(restarted->Quit(), 0);
    EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, coins + StarterOfferCoins);
}

TEST_F(StoreOfferSessionTest, AClosedOfferRunsOnBehindTheLobbysButtonAlsoAtTheNextStartWithoutShowingItself) {
    {
        auto game = Launch({}, GameProcess::LayerNames::AsPlayersSee);
        std::int64_t coins = 0;
        OpenAndCloseTheStore(*game, coins);
        const std::string popup = game->WaitForScreen("the starter offer", ShowsStarterOffer);
        game->Type(ButtonNumber(popup, "Close"));
        game->WaitForScreen("the offer closed",
                            [](const std::string& s) { return !ShowsStarterOffer(s) && !OfferButtonOf(s).empty(); });
        EXPECT_EQ(game->Quit(), 0);
    }
    const Json::JsonValue state = SavedFeatureState(ReadSave(SavePath()), "StoreOffer");
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["oao"], Json::JsonValue::parse("[1]")) << state.dump();
    EXPECT_EQ(state["lo"], Json::JsonValue::parse("[1]")) << state.dump();
    ASSERT_TRUE(state["ao"].is_array() && state["ao"].size() == 1u) << state.dump();
    EXPECT_EQ(state["ao"][0].value("d", 0), 86400) << state.dump();

    auto again = Launch({}, GameProcess::LayerNames::AsPlayersSee);
    const std::string lobby = again->WaitForScreen(
        "the offer's button", [](const std::string& s) { return ShowsLobbyPlay(s) && !OfferButtonOf(s).empty(); });
    EXPECT_TRUE(Contains(lobby, "] Offer 23h 5")) << lobby;
    EXPECT_TRUE(again->WaitForScreenWithin(std::chrono::seconds(3), ShowsStarterOffer).empty());
    EXPECT_EQ(again->Quit(), 0);
}

// The offer's purchase in its order of records: the offer's start is in the feature's state before the purchase;
// the purchase manager's steps (the pending purchase, the store's charge, the grant, which writes the offer as bought
// into the player's features with the coins, the save, the pending purchase gone, the store's answer) each reach
// the disk before the next. Killed anywhere, the next start grants the offer's coins once and the offer is bought.
TEST_F(StoreOfferSessionTest, AKilledOfferPurchaseIsGrantedExactlyOnceAndTheOfferStaysBought) {
    for (const PurchaseKill& c : PurchaseKills()) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root_ / "data");
        std::int64_t coins = 0;
        {
            auto game = Launch(c.arguments, GameProcess::LayerNames::AsPlayersSee);
            OpenAndCloseTheStore(*game, coins);
            const std::string popup = game->WaitForScreen("the starter offer", ShowsStarterOffer);
            // The store answers as the arguments say: no sheet.
            game->Type(ButtonNumber(popup, "$4.99"));
            EXPECT_NE(game->WaitForExit(), 0) << "the game was killed in the purchase";
        }
        {
            auto game = Launch({}, GameProcess::LayerNames::AsPlayersSee);
            WaitForLobbyWithCoins(*game, coins + StarterOfferCoins);
            EXPECT_EQ(game->Quit(), 0);
        }
        const Json::JsonValue save = ReadSave(SavePath());
        EXPECT_EQ(SavedBalances(save).coins, coins + StarterOfferCoins) << save.dump();
        EXPECT_EQ(SavedBoughtOffers(), Json::JsonValue::parse("[1]")) << save.dump();

        // A third start grants nothing more, and the bought offer never shows again.
        auto third = Launch({}, GameProcess::LayerNames::AsPlayersSee);
        ExpectTheOfferGone(*third, coins + StarterOfferCoins);
        EXPECT_EQ(third->Quit(), 0);
        EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, coins + StarterOfferCoins);
    }
}

// The offer's popup in the game's window on a virtual display (Xvfb): its cream window over the dimmed lobby, the
// card's buy button and its red Close.
// Its name marks it as a window session (cmake/WindowTestsWithoutLeakChecks.cmake).
using StoreOfferWindowSession = StoreOfferSessionTest;

TEST_F(StoreOfferWindowSession, DrawsTheOfferOverTheLobby) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    const fs::path shot = root_ / "store_offer.png";
    auto game = Launch({"--window", "--input", "--screenshot", shot.string()}, GameProcess::LayerNames::AsPlayersSee);
    std::int64_t coins = 0;
    OpenAndCloseTheStore(*game, coins);
    game->WaitForScreen("the starter offer", ShowsStarterOffer);
    EXPECT_EQ(game->EndInput(), 0) << game->Output();

    Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    EXPECT_GT(picture.Count(ToRgb(0.98f, 0.93f, 0.82f)), 300000) << "the offer's window";
    EXPECT_GT(picture.Count(ToRgb(0.8f, 0.3f, 0.3f)), 5000) << "its Close";
}

} // namespace
} // namespace Corvella::App::Testing

#endif
