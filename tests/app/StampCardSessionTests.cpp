// The stamp card played in the game's executable, in the terminal: a save holding a complete card (three stamps
// worth 100 coins each, the built-in campaign's multiplier 1.5) opens the stamp card popup at start; it reaches
// "3/3" and "Claim 250", and claiming shows the reward in the collect popup (the 250 coins and the built-in card's
// bundle: 500 coins and a life) and puts it into the save once, with the card gone; the next start opens nothing and
// holds the same coins. And the card filled in the store: a pack bought (its stamp worth the pack's 1,400 coins), the
// panel's video on position 2 (a stamp worth the card's default 30), a pack bought again; each ends in the stamp
// card popup ("1/3", "2/3", "3/3"), the full card's claim pays (1400 + 30 + 1400) / 3 × 2.5 = 2357 coins and the
// card's bundle, and the save holds the coins once, across a restart. The built-in advertising shows payers no
// rewarded video, so that road runs over a copy of the shipped files whose payers may watch one.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "LevelSessions.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

// The card's 250 coins and the 500 of the built-in card's bundle (resources/configuration/stampCard.json).
constexpr std::int64_t CardCoins = 750;

// The saved "StampCard" state's text; empty when there is none.
std::string SavedStampCard(const Json::JsonValue& save) {
    const Json::JsonValue& features = save["player"]["features"];
    if (!features.is_array()) {
        return {};
    }
    for (const auto& feature : features) {
        if (feature.value("f", std::string()) == "StampCard") {
            return feature.value("s", std::string());
        }
    }
    return {};
}

class StampCardSessionTest : public FarmSession {
protected:
    StampCardSessionTest() : FarmSession("stamp_card") {}

    // The store's list from the lobby, with the card panel on it.
    static std::string OpenStore(GameProcess& game) {
        const std::string lobby = WaitForLobbyPlaySkippingStories(game);
        game.Type(ButtonNumber(lobby, "Store"));
        return game.WaitForScreen("the store with its stamp card", [](const std::string& s) {
            return Contains(s, "Bag of coins\n") && Contains(s, "Stamp card\n");
        });
    }
    // Plays on until a screen satisfies `goal`, taking what comes between as the player would: the collect popup's
    // "Tap to Claim!" and the store offer (which a store closed unbought shows) closed.
    static std::string PlayOnTo(GameProcess& game, const std::string& what,
                                const std::function<bool(const std::string&)>& goal) {
        for (int step = 0; step < 90; ++step) {
            const std::string screen =
                game.WaitForScreenWithin(std::chrono::seconds(2), [](const std::string&) { return true; });
            if (screen.empty()) {
                continue;
            }
            if (goal(screen)) {
                return screen;
            }
            // The store offer comes over the collect popup: closed first.
            if (Contains(screen, "StoreOfferPopup")) {
                game.Type(ButtonNumber(screen, "Close"));
            } else if (Contains(screen, "] Tap to Claim!\n")) {
                game.Type("Tap to Claim!");
            }
        }
        ADD_FAILURE() << "no screen with " << what;
        return {};
    }
    // A purchase's confirmation, which follows its stamp card popup, closed.
    static void ConfirmPurchase(GameProcess& game) {
        const std::string confirmation = game.WaitForText("Your purchase is in your inventory.");
        game.Type(ButtonNumber(confirmation, "OK"));
    }
    // The stamp card popup once its stamps have landed, closed with its button.
    static std::string CloseStampPopup(GameProcess& game, const std::string& counter) {
        const std::string popup =
            WaitSkippingStories(game, "the stamp card popup at " + counter, [counter](const std::string& s) {
                return Contains(s, "StampCardPopup") && Contains(s, counter + "\n") && Contains(s, "] OK\n");
            });
        // The button closes the popup once its stamps and golden slot have played: pressed again until it does.
        for (int press = 0; !popup.empty() && press < 20; ++press) {
            game.Type(ButtonNumber(popup, "OK"));
            if (!game.WaitForScreenWithin(std::chrono::seconds(2),
                                          [](const std::string& s) { return !Contains(s, "StampCardPopup"); })
                     .empty()) {
                return popup;
            }
        }
        ADD_FAILURE() << "the stamp card popup at " << counter << " did not close\n" << popup;
        return {};
    }
};

// The pack bought twice and the video's stamp, as the card reads them.
constexpr std::int64_t PackCoins = 1400;
constexpr std::int64_t FullCardCoins = 2357 + 500;

TEST_F(StampCardSessionTest, ABuyAVideoAndABuyFillTheCardInTheStoreAndItsClaimPaysOnceAcrossARestart) {
    const fs::path shipped = root_ / "shipped";
    WriteShippedFolder(shipped, [](const std::string& file, std::string& text) {
        if (file == "advertisement.json") {
            Json::JsonValue config = Json::JsonValue::parse(text);
            config["rves"] = Json::JsonValue::array();
            text = config.dump();
        } else if (file == "segments.json") {
            // No double gift over the lobby (the house video is there for it too): not this session's matter.
            LeaveTheVideoGiftOut(text);
        }
    });
    std::int64_t before = 0;
    {
        auto game = Launch({"--shipped", shipped.string(), "--billing", "buy,buy", "--ads-fill", "house"});
        const std::string lobby = WaitForLobbyPlaySkippingStories(*game);
        before = CounterOf(lobby, "Coins").value_or(-1);
        const std::string store = OpenStore(*game);
        // The pack's card scrolled into the list's window, its price pressed by its label (the list moves as the
        // stamp card panel folds).
        ASSERT_FALSE(ScrollToStorePackButton(*game, store, "Bag of coins").empty()) << store;
        game->Type("$4.99");
        const std::string first = CloseStampPopup(*game, "1/3");
        ASSERT_FALSE(first.empty());
        ConfirmPurchase(*game);

        const std::string again = OpenStore(*game);
        game->Type(ButtonNumber(again, "Watch video"));
        const std::string ad = game->WaitForText("Reward earned");
        game->Type(ButtonNumber(ad, "Close"));
        PlayOnTo(*game, "the video's stamp on the stamp card popup",
                 [](const std::string& s) { return Contains(s, "StampCardPopup") && Contains(s, "2/3\n"); });
        const std::string second = CloseStampPopup(*game, "2/3");
        ASSERT_FALSE(second.empty());

        const std::string third = OpenStore(*game);
        // The pack's card scrolled into the list's window, its price pressed by its label (the list moves as the
        // stamp card panel folds).
        ASSERT_FALSE(ScrollToStorePackButton(*game, third, "Bag of coins").empty()) << third;
        game->Type("$4.99");
        const std::string full = WaitSkippingStories(*game, "the full card's claim",
                                                     [](const std::string& s) { return Contains(s, "] Claim 2357"); });
        ASSERT_FALSE(full.empty());
        EXPECT_TRUE(Contains(full, "3/3")) << full;
        // Claimed once the golden slot has counted up.
        for (int press = 0; press < 20; ++press) {
            game->Type("Claim 2357");
            if (!game->WaitForScreenWithin(std::chrono::seconds(2),
                                           [](const std::string& s) { return !Contains(s, "StampCardPopup"); })
                     .empty()) {
                break;
            }
        }
        ConfirmPurchase(*game);
        const std::int64_t paid = before + 2 * PackCoins + FullCardCoins;
        const std::string counted =
            WaitSkippingStories(*game, "the card's coins counted", [paid](const std::string& s) {
                return ShowsLobbyPlay(s) && CounterOf(s, "Coins") == paid && !Contains(s, "Claim");
            });
        ASSERT_FALSE(counted.empty());
        EXPECT_EQ(game->Quit(), 0);
    }
    const Json::JsonValue save = ReadSave(SavePath());
    EXPECT_EQ(SavedBalances(save).coins, before + 2 * PackCoins + FullCardCoins);
    EXPECT_EQ(SavedStampCard(save), "") << "the paid card is not saved again";
    {
        auto game = Launch({"--shipped", shipped.string()});
        const std::string lobby = WaitForLobbyPlaySkippingStories(*game);
        EXPECT_FALSE(Contains(lobby, "Claim")) << lobby;
        EXPECT_EQ(CounterOf(lobby, "Coins"), before + 2 * PackCoins + FullCardCoins) << lobby;
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, before + 2 * PackCoins + FullCardCoins);
}

TEST_F(StampCardSessionTest, ASavedCompleteCardOpensThePopupAtStartAndItsClaimPaysOnceAcrossARestart) {
    {
        auto game = Launch({"--debug"});
        WinTheFirstLevel(*game, *levels_);
    }
    Json::JsonValue save = ReadSave(SavePath());
    const std::int64_t before = SavedBalances(save).coins;
    Json::JsonValue& features = save["player"]["features"];
    if (!features.is_array()) {
        features = Json::JsonValue::array();
    }
    // The feature states are stored with single quotes; the card ends in 2100.
    features.push_back({{"f", "StampCard"},
                        {"s", "{'id':1,'stampCards':[{'s':34,'a':100},{'s':34,'a':100},{'s':34,'a':100}],"
                              "'finishTime':4102444800}"}});
    WriteSave(SavePath(), save);
    {
        auto game = Launch();
        const std::string popup = WaitSkippingStories(*game, "the stamp card popup's claim",
                                                      [](const std::string& s) { return Contains(s, "] Claim 250"); });
        ASSERT_FALSE(popup.empty());
        EXPECT_TRUE(Contains(popup, "3/3")) << popup;
        game->Type("Claim 250");
        const std::string shown = game->WaitForScreen(
            "the reward shown", [](const std::string& s) { return Contains(s, "WelcomeBackGiftPopup"); });
        ASSERT_FALSE(shown.empty());
        const std::int64_t paid = before + CardCoins;
        const std::string lobby = WaitSkippingStories(*game, "the coins counted", [paid](const std::string& s) {
            return ShowsLobbyPlay(s) && CounterOf(s, "Coins") == paid && !Contains(s, "Claim");
        });
        ASSERT_FALSE(lobby.empty());
        EXPECT_EQ(game->Quit(), 0);
    }
    const Json::JsonValue claimed = ReadSave(SavePath());
    EXPECT_EQ(SavedBalances(claimed).coins, before + CardCoins);
    EXPECT_EQ(SavedStampCard(claimed), "") << "the paid card is not saved again";
    {
        auto game = Launch();
        const std::string lobby = WaitForLobbyPlaySkippingStories(*game);
        EXPECT_FALSE(Contains(lobby, "Claim")) << lobby;
        EXPECT_EQ(CounterOf(lobby, "Coins"), before + CardCoins) << lobby;
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, before + CardCoins);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
