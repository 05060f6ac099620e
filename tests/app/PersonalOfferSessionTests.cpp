// The personal offers played in a terminal over a copy of the shipped files (every player in the offers' segment 51,
// the personal-offer page's "Coin rescue" for the out-of-coins offer) whose hammer is sold on the spot: a player past
// level 12 with 10 coins who taps a booster the coins
// cannot pay gets the store for lack of coins and, queued behind it, the out-of-coins offer popup with its time and
// contents. Bought on the store's sheet, the offer pays its goods once (presented, in the level and the save, its
// state bought) and a relaunch keeps it bought; killed after the store's charge or at any step of the delivery, the
// next start grants it exactly once.

#include "BillingLedger.h"
#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "LevelSessions.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"
#include "ShippedLevels.h"

#include "backend/http/LoopbackServer.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

// A hammer sold on the spot, which the coins cannot pay: the road to the out-of-coins placement.
void SellTheHammer(const std::string& file, std::string& text) {
    if (file == "inGameBoosters.json") {
        SellTheHammerOnTheSpot(text, 150);
    }
}

bool ShowsTheOffer(const std::string& screen) {
    return Contains(screen, "+ PersonalOfferPopup\n") && Contains(screen, "Coin rescue\n") &&
           Contains(screen, "] Buy $2.99\n");
}

class PersonalOfferSessionTest : public FarmSession {
protected:
    PersonalOfferSessionTest() : FarmSession("personal_offer") { WriteShippedFolder(shipped_, SellTheHammer); }

    std::unique_ptr<GameProcess> LaunchOverTheCopy(std::vector<std::string> extra = {}) {
        extra.insert(extra.begin(), {"--shipped", shipped_.string()});
        return Launch(extra);
    }

    // A player whose last won level is 12, with 10 coins.
    void SaveAtLevelTwelveWithTenCoins() {
        WinTheFirstLevel(*LaunchOverTheCopy(), *levels_);
        Json::JsonValue save = ReadSave(SavePath());
        ASSERT_TRUE(save.is_object());
        save["player"]["inventory"]["Coins"] = 10;
        save["player"]["vars"]["level"] = "12";
        WriteSave(SavePath(), save);
    }

    // On level 13, the hammers held are spent, and a hammer the 10 coins cannot pay is tapped: the offer popup.
    std::string TapABoosterTheCoinsCannotPay(GameProcess& game) {
        WaitForLobbyPlaySkippingStories(game);
        PlayFromLobby(game);
        std::string level = WaitForTheLevel(game, 13);
        for (int owned = 2; owned > 0; --owned) {
            if (!Contains(level, "] Hammer " + std::to_string(owned) + "\n")) {
                continue;
            }
            const std::ptrdiff_t hidden = HiddenCells(BoardOf(level));
            const std::string board = BoardOf(level);
            game.Type("Hammer");
            game.WaitForText("Tap a tile to smash it open.");
            game.Type(TapFirstHiddenCell(board));
            const std::string next = owned > 1 ? "] Hammer " + std::to_string(owned - 1) + "\n" : " coins\n";
            level = game.WaitForScreen("a hammer spent", [hidden, &next](const std::string& s) {
                return HiddenCells(BoardOf(s)) < hidden && !Contains(s, "Tap a tile to smash it open.") &&
                       Contains(s, next);
            });
        }
        EXPECT_TRUE(Contains(level, " coins\n")) << "the hammer is sold for coins now\n" << level;
        game.Type("Hammer");
        // The store opens at once for lack of coins; the offer queued behind it shows once it is closed.
        const std::string store = game.WaitForScreen("the store or the offer", [](const std::string& s) {
            return ShowsTheOffer(s) || Contains(s, "You don't have enough coins");
        });
        if (ShowsTheOffer(store)) {
            return store;
        }
        game.Type(ButtonNumber(store, "Close"));
        return game.WaitForScreen("the personal offer", ShowsTheOffer);
    }

    fs::path LedgerPath() const { return root_ / "data" / "billing_ledger.json"; }

    fs::path shipped_ = root_ / "shipped";
};

// What the offer's option pays: 1200 coins and an ant.
constexpr std::int64_t OfferCoins = 1200;
constexpr const char* OfferSheet = "Coin rescue $2.99";
constexpr const char* OfferThanks = "Thank you for your purchase, enjoy!";
constexpr const char* OfferConfirmation = "Your purchase is in your inventory.";

// The saved state of the out-of-coins offer (group 0, offer 1): whether it is there and bought.
std::optional<bool> SavedOfferBought(const Json::JsonValue& save) {
    const Json::JsonValue state = SavedFeatureState(save, "PersonalOffer");
    if (!state.is_object() || !state["pos"].is_array()) {
        return std::nullopt;
    }
    for (const Json::JsonValue& entry : state["pos"]) {
        if (entry.is_object() && entry.value("po", 0) == 1) {
            return entry.value("b", false);
        }
    }
    return std::nullopt;
}

std::int64_t SavedAnts(const Json::JsonValue& save) {
    const Json::JsonValue& inventory = save["player"]["inventory"];
    return inventory.is_object() ? inventory.value("Ant", std::int64_t{0}) : 0;
}

// From the offer's reward on: the confirmation and whatever follows are closed until the screen shows `done`.
std::string CloseThePurchasePopupsUntil(GameProcess& game, const std::string& what,
                                        const std::function<bool(const std::string&)>& done) {
    std::string screen;
    for (int step = 0; step < 40; ++step) {
        screen = game.WaitForScreen(what, [&done](const std::string& s) {
            return done(s) || Contains(s, OfferConfirmation) || Contains(s, "Stamp card\n");
        });
        if (done(screen)) {
            return screen;
        }
        game.Type(ButtonNumber(screen, "OK").empty() ? ButtonNumber(screen, "Ok") : ButtonNumber(screen, "OK"));
        game.WaitForScreenWithin(std::chrono::seconds(2), [&screen](const std::string& s) { return s != screen; });
    }
    ADD_FAILURE() << what << " never came\n" << screen;
    return screen;
}

TEST_F(PersonalOfferSessionTest, ABoosterTheCoinsCannotPayQueuesTheOfferPopupWithItsTimeAndContents) {
    SaveAtLevelTwelveWithTenCoins();
    auto game = LaunchOverTheCopy();
    const std::string offer = TapABoosterTheCoinsCannotPay(*game);
    // Its time left (of an hour), its contents and its buy button.
    EXPECT_TRUE(std::regex_search(offer, std::regex(R"(\n *5[0-9]m( [0-9]+s)?\n)"))) << offer;
    EXPECT_TRUE(Contains(offer, "Ant x1\n")) << offer;
    game->Type(ButtonNumber(offer, "Close"));
    const std::string level = game->WaitForScreen("the level without the offer", [](const std::string& s) {
        return Contains(s, "Level 13\n") && ShowsLevelBoard(s) && !ShowsTheOffer(s);
    });
    EXPECT_EQ(CounterOf(level, "Coins"), 10) << level;
    EXPECT_EQ(game->Quit(), 0);
}

// With a content address, the offer's background picture (pre-warmed by the offer, shown by the popup) is the one of
// the offline copy of the content server's pictures: none is missing.
TEST_F(PersonalOfferSessionTest, TheOffersBackgroundIsTheOfflineCopysPictureUnderTheContentAddress) {
    Corvella::Testing::LoopbackServer server;
    server.Start();
    SaveAtLevelTwelveWithTenCoins();
    auto game = LaunchOverTheCopy({"--content-server", server.Url("/")});
    const std::string offer = TapABoosterTheCoinsCannotPay(*game);
    game->Type(ButtonNumber(offer, "Close"));
    game->WaitForScreen("the level without the offer", [](const std::string& s) {
        return Contains(s, "Level 13\n") && ShowsLevelBoard(s) && !ShowsTheOffer(s);
    });
    EXPECT_EQ(game->Quit(), 0);
    server.Stop();
    const std::string text = LogText();
    EXPECT_TRUE(Contains(text, "[ContentImages]")) << "the game's content pictures are asked for";
    std::istringstream log(text);
    for (std::string line; std::getline(log, line);) {
        EXPECT_FALSE(Contains(line, "[ContentImages]") && Contains(line, "po_out_of_coins")) << line;
    }
}

TEST_F(PersonalOfferSessionTest, TheOfferBoughtOnTheSheetPaysItsGoodsOnceAndARelaunchKeepsItBought) {
    SaveAtLevelTwelveWithTenCoins();
    const std::int64_t ants = SavedAnts(ReadSave(SavePath()));
    {
        auto game = LaunchOverTheCopy();
        const std::string offer = TapABoosterTheCoinsCannotPay(*game);
        game->Type(ButtonNumber(offer, "Buy $2.99"));
        const std::string sheet = game->WaitForText(OfferSheet);
        game->Type(ButtonNumber(sheet, "Buy"));
        const std::string thanks = game->WaitForText(OfferThanks);
        EXPECT_TRUE(Contains(thanks, "Coins +1200\n")) << thanks;
        EXPECT_FALSE(ShowsTheOffer(thanks)) << "the purchase closed the offer\n" << thanks;
        CloseThePurchasePopupsUntil(*game, "the level with the offer's coins", [](const std::string& s) {
            return Contains(s, "Level 13\n") && ShowsLevelBoard(s) && CounterOf(s, "Coins") == 10 + OfferCoins &&
                   !Contains(s, OfferThanks) && !Contains(s, OfferConfirmation) && !ShowsTheOffer(s);
        });
        EXPECT_EQ(game->Quit(), 0);
    }
    const StoreCharges charges = ReadStoreCharges(LedgerPath());
    ASSERT_EQ(charges.charged.size(), 1u);
    EXPECT_EQ(charges.open, 0) << "the store was answered";
    const Json::JsonValue save = ReadSave(SavePath());
    EXPECT_EQ(SavedBalances(save).coins, 10 + OfferCoins);
    EXPECT_EQ(SavedAnts(save), ants + 1);
    EXPECT_EQ(SavedPaymentsOf(save, charges.charged[0]), 1);
    EXPECT_EQ(SavedOfferBought(save), std::optional<bool>(true)) << SavedFeatureState(save, "PersonalOffer").dump();

    // Started again: the same goods, no reward a second time, and the lobby has no offer to show.
    auto again = LaunchOverTheCopy();
    const std::string lobby = WaitForLobbyPlaySkippingStories(*again);
    EXPECT_EQ(CounterOf(lobby, "Coins"), 10 + OfferCoins) << lobby;
    EXPECT_TRUE(again
                    ->WaitForScreenWithin(
                        std::chrono::seconds(3),
                        [](const std::string& s) { return Contains(s, OfferThanks) || Contains(s, "] Offer "); })
                    .empty())
        << LastScreen(*again);
    EXPECT_EQ(again->Quit(), 0);
    const Json::JsonValue kept = ReadSave(SavePath());
    EXPECT_EQ(SavedBalances(kept).coins, 10 + OfferCoins);
    EXPECT_EQ(SavedAnts(kept), ants + 1);
    EXPECT_EQ(SavedOfferBought(kept), std::optional<bool>(true));
    EXPECT_EQ(ReadStoreCharges(LedgerPath()).charged.size(), 1u);
}

// The offer's purchase, records in their order: (1) the pending purchase in the preferences, flushed; (2) the store
// asked; (3) the store's charge in its ledger, then the delivery; (4) the offer's consumer adds the goods, marks the
// offer bought and writes its state into the player's features, and the payment is recorded, all one change of the
// player; (5) the save file; (6) the pending purchase removed; (7) the store answered, which finishes the charge.
// Killed after (3) and before (5), the charge stays open and the next start delivers it again to the consumer, which
// grants it once; killed after (5), the save holds the payment and the delivery grants nothing more.
TEST_F(PersonalOfferSessionTest, AKilledPurchaseOfTheOfferIsGrantedExactlyOnceAtTheNextStart) {
    SaveAtLevelTwelveWithTenCoins();
    const std::int64_t ants = SavedAnts(ReadSave(SavePath()));
    const fs::path prepared = root_ / "prepared";
    fs::copy(root_ / "data", prepared, fs::copy_options::recursive);
    for (const PurchaseKill& c : PurchaseKills()) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root_ / "data");
        fs::copy(prepared, root_ / "data", fs::copy_options::recursive);
        {
            auto game = LaunchOverTheCopy(c.arguments);
            const std::string offer = TapABoosterTheCoinsCannotPay(*game);
            game->Type(ButtonNumber(offer, "Buy $2.99"));
            EXPECT_NE(game->WaitForExit(), 0) << "the game was killed in the purchase";
        }
        ASSERT_EQ(ReadStoreCharges(LedgerPath()).charged.size(), 1u) << "the store charged before the kill";
        {
            auto game = LaunchOverTheCopy();
            if (!c.saved) {
                WaitSkippingStories(*game, "the offer presented", [](const std::string& s) {
                    return Contains(s, OfferThanks) && Contains(s, "Coins +1200\n");
                });
            }
            CloseThePurchasePopupsUntil(*game, "the lobby with the offer's coins", [](const std::string& s) {
                return ShowsLobbyPlay(s) && CounterOf(s, "Coins") == 10 + OfferCoins && !Contains(s, OfferThanks) &&
                       !Contains(s, OfferConfirmation);
            });
            EXPECT_EQ(game->Quit(), 0);
        }
        const StoreCharges charges = ReadStoreCharges(LedgerPath());
        ASSERT_EQ(charges.charged.size(), 1u);
        const Json::JsonValue save = ReadSave(SavePath());
        EXPECT_EQ(SavedBalances(save).coins, 10 + OfferCoins);
        EXPECT_EQ(SavedAnts(save), ants + 1);
        EXPECT_EQ(SavedPaymentsOf(save, charges.charged[0]), 1) << save["player"]["payments"].dump();
        EXPECT_EQ(SavedOfferBought(save), std::optional<bool>(true)) << SavedFeatureState(save, "PersonalOffer").dump();
        // A third start: nothing more.
        {
            auto game = LaunchOverTheCopy();
            const std::string lobby = WaitForLobbyPlaySkippingStories(*game);
            EXPECT_EQ(CounterOf(lobby, "Coins"), 10 + OfferCoins) << lobby;
            EXPECT_EQ(game->Quit(), 0);
        }
        EXPECT_EQ(ReadStoreCharges(LedgerPath()).open, 0) << "the store was answered at last";
        EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, 10 + OfferCoins);
    }
}

} // namespace
} // namespace Corvella::App::Testing

#endif
