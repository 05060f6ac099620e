// The store played in a terminal: the lobby's store button (and the level screen's, once a level is won) opens the list
// of coin packs with their prices on their buy buttons, below the coin balance and the stamp card panel; a pack bought
// on the store's sheet closes the store, presents its coins once ("Thank you for your purchase, enjoy!",
// "+1,400 Coins", then the stamp card popup with the pack's stamp, then the purchase confirmation) and the lobby, the
// save and a restart all show the new balance; a cancelled or declined payment leaves the store open and changes
// nothing. And the purchase
// against a killed game: killed after the store's charge, or at each step of the purchase's delivery, the next start
// grants the pack exactly once (the coins grow by the pack, the save's payment history holds the charge once, the store
// has no open transaction), presenting the coins when the grant had not reached the save, and a third start changes
// nothing. In the window (Xvfb), the list popup (over a copy of the shipped files naming it for the store) and its
// sheet as drawn.

#include "BillingLedger.h"
#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "MainRoadSteps.h"
#include "ScreenshotPicture.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"
#include "StoreSession.h"

#include "platform/window/WindowTestSupport.h"
#include "support/BuildPaths.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

constexpr const char* PurchaseConfirmation = "Your purchase is in your inventory.";

// The screen with each line's leading spaces removed.
std::string WithoutIndents(const std::string& screen) {
    std::istringstream lines(screen);
    std::string line;
    std::string text;
    while (std::getline(lines, line)) {
        const std::size_t start = line.find_first_not_of(' ');
        text += (start == std::string::npos ? std::string() : line.substr(start)) + "\n";
    }
    return text;
}

// A pack's card as the store lists it (the screen's lines without their indents): from its name to its buy button,
// empty when the screen has no such card.
std::string StoreCardOf(const std::string& screen, const std::string& pack) {
    const std::string rows = WithoutIndents(screen);
    const std::size_t start = rows.find("\n" + pack + "\n");
    if (start == std::string::npos) {
        return {};
    }
    const std::size_t button = rows.find("\n[", start + 1);
    const std::size_t end = button == std::string::npos ? std::string::npos : rows.find('\n', button + 1);
    return rows.substr(start + 1, end == std::string::npos ? std::string::npos : end - start);
}

// Buys the Bag of coins from the open store's list on `store`: its sheet, the purchase's thanks (the store closed),
// the stamp card's popup (the pack's stamp lands on the card before the confirmation) and the confirmation, each
// closed in turn.
void BuyTheBagOnTheSheet(GameProcess& game, const std::string& store) {
    game.Type(ScrollToStorePackButton(game, store, BoughtPack));
    const std::string sheet = game.WaitForText("Bag of coins $4.99");
    EXPECT_TRUE(Contains(sheet, "] Cancel\n")) << sheet;
    game.Type(ButtonNumber(sheet, "Buy"));
    const std::string thanks = game.WaitForText(PurchaseThanks);
    EXPECT_TRUE(Contains(thanks, "Coins +1400\n")) << thanks;
    EXPECT_FALSE(ShowsStoreList(thanks)) << "the purchase closed the store\n" << thanks;
    const std::string stamp = game.WaitForScreen("the stamp card popup", [](const std::string& s) {
        return Contains(s, "Stamp card\n") && Contains(s, "1/3\n") && Contains(s, "] OK\n");
    });
    std::string confirmation;
    for (int press = 0; confirmation.empty() && press < 20; ++press) {
        // Its button closes it once the stamp and the golden slot have played.
        game.Type(ButtonNumber(stamp, "OK"));
        confirmation = game.WaitForScreenWithin(std::chrono::seconds(2),
                                                [](const std::string& s) { return Contains(s, PurchaseConfirmation); });
    }
    ASSERT_FALSE(confirmation.empty()) << "the purchase's confirmation after the stamp card popup";
    game.Type(ButtonNumber(confirmation, "OK"));
}

class StoreSessionTest : public FarmSession {
protected:
    StoreSessionTest() : FarmSession("store") {}

    fs::path LedgerPath() const { return root_ / "data" / "billing_ledger.json"; }
};

TEST_F(StoreSessionTest, APackBoughtOnTheSheetIsPresentedOnceAndItsCoinsAreInTheLobbyTheSaveAndTheNextStart) {
    std::int64_t coins = 0;
    {
        auto game = Launch({}, GameProcess::LayerNames::AsPlayersSee);
        const std::string store = OpenStore(*game, coins);
        ASSERT_GE(coins, 0) << store;
        // The coin balance, then a card per pack, with what the player reads: its name, badge, items and price on
        // its buy button; no object's name.
        EXPECT_TRUE(Contains(store, "+ Store\n")) << store;
        // (A story the lobby shows again may be under the store, which is then indented below it.)
        const std::string rows = WithoutIndents(store);
        EXPECT_TRUE(Contains(rows, "\nCoins\n" + std::to_string(coins) + "\n")) << store;
        const std::string pile = StoreCardOf(store, "Pile of coins");
        EXPECT_TRUE(Contains(pile, "StampCard x1\n") && Contains(pile, "] $1.99\n")) << store;
        const std::string bag = StoreCardOf(store, BoughtPack);
        EXPECT_TRUE(Contains(bag, "MOST POPULAR\n") && Contains(bag, "] $4.99\n")) << store;
        EXPECT_LT(rows.find("\nPile of coins\n"), rows.find("\nBag of coins\n")) << store;
        EXPECT_FALSE(Contains(store, "StorePopup") || Contains(store, "BundleView")) << store;

        ASSERT_NO_FATAL_FAILURE(BuyTheBagOnTheSheet(*game, store));
        WaitForLobbyCoins(*game, coins + BoughtCoins);
        EXPECT_EQ(game->Quit(), 0);
    }
    const StoreCharges charges = ReadStoreCharges(LedgerPath());
    ASSERT_EQ(charges.charged.size(), 1u);
    EXPECT_EQ(charges.open, 0) << "the store was answered";
    const Json::JsonValue save = ReadSave(SavePath());
    EXPECT_EQ(SavedBalances(save).coins, coins + BoughtCoins) << save.dump();
    EXPECT_EQ(SavedPaymentsOf(save, charges.charged[0]), 1) << save.dump();

    // Started again: the same balance, and the purchase is not presented (nor granted) a second time.
    auto again = Launch({}, GameProcess::LayerNames::AsPlayersSee);
    const std::string lobby = WaitForLobbyCoins(*again, coins + BoughtCoins);
    EXPECT_TRUE(again
                    ->WaitForScreenWithin(std::chrono::seconds(3),
                                          [](const std::string& s) { return Contains(s, PurchaseThanks); })
                    .empty());
    EXPECT_EQ(again->Quit(), 0);
    EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, coins + BoughtCoins);
    EXPECT_EQ(ReadStoreCharges(LedgerPath()).charged.size(), 1u);
}

TEST_F(StoreSessionTest, ACancelledOrDeclinedPaymentLeavesTheStoreOpenAndChangesNothing) {
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        // The player answers on the sheet: its Cancel.
        bool onTheSheet;
    } cases[] = {
        {"the sheet's Cancel", {}, true},
        {"a declined payment", {"--billing", "decline"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root_ / "data");
        std::int64_t coins = 0;
        auto game = Launch(c.arguments, GameProcess::LayerNames::AsPlayersSee);
        const std::string store = OpenStore(*game, coins);
        game->Type(ScrollToStorePackButton(*game, store, BoughtPack));
        if (c.onTheSheet) {
            const std::string sheet = game->WaitForText("Bag of coins $4.99");
            game->Type(ButtonNumber(sheet, "Cancel"));
        }
        // The purchase ended unpaid: the store stays open and presents nothing; its Close takes it away.
        const std::string open = game->WaitForScreen("the store still open", [](const std::string& s) {
            return ShowsStoreList(s) && !Contains(s, "Bag of coins $4.99");
        });
        EXPECT_FALSE(Contains(open, PurchaseThanks)) << open;
        EXPECT_TRUE(
            game->WaitForScreenWithin(std::chrono::seconds(2), [](const std::string& s) { return !ShowsStoreList(s); })
                .empty())
            << "the store closed by itself";
        // By its label: the lobby's first story may have come in under the store meanwhile, its buttons numbered
        // before the store's, so the number read on `open` may name another button now.
        game->Type("Close");
        // The store closed without a purchase brings the starter offer: closed too.
        CloseTheStoreStarterOffer(*game);
        const std::string after = WaitSkippingStories(*game, "the store closed", [](const std::string& s) {
            return ShowsLobbyPlay(s) && !ShowsStoreList(s) && !Contains(s, "Bag of coins $4.99");
        });
        EXPECT_EQ(CounterOf(after, "Coins"), coins) << after;
        EXPECT_FALSE(Contains(after, PurchaseThanks)) << after;
        EXPECT_EQ(game->Quit(), 0);
        EXPECT_TRUE(ReadStoreCharges(LedgerPath()).charged.empty());
        EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, coins);
    }
}

// The level screen's store button beside its coins, pressed once a level is won, opens the same store over the
// level; the store's Close brings the level back as it was (its board, coins and moves), and the level plays on.
TEST_F(StoreSessionTest, TheLevelScreensStoreButtonOpensTheStoreAndItsCloseReturnsToTheLevelUnchanged) {
    {
        auto game = Launch();
        PlayTheFirstLevelFromTheLobbyAndQuit(*game, levels_->Words(1));
        if (HasFatalFailure()) {
            return;
        }
    }
    auto game = Launch();
    StartTheNextLevel(*game);
    // The second level teaches the hammer first: its tip is followed before the level is played.
    game->WaitForText("] Try it\n");
    const std::string level = WaitForTheLevel(*game, 2);
    const std::string button = ButtonNumber(level, "Store");
    ASSERT_FALSE(button.empty()) << "the level screen has its store button\n" << level;
    // The last of the level's controls: the others keep their numbers.
    EXPECT_EQ(ButtonNumber(level, "Shuffle"), "1") << level;
    EXPECT_GT(std::stoi(button), std::stoi(ButtonNumber(level, "Bonus words"))) << level;

    game->Type(button);
    const std::string store = game->WaitForScreen("the store's list over the level", ShowsStoreList);
    const std::string bag = StoreCardOf(store, BoughtPack);
    EXPECT_TRUE(Contains(bag, "MOST POPULAR\n") && Contains(bag, "] $4.99\n")) << store;
    // The last pack's card below the list's window, scrolled to.
    EXPECT_FALSE(ScrollToStorePackButton(*game, store, "Chest of coins").empty()) << store;
    const std::string chest =
        StoreCardOf(game->WaitForScreen(
                        "the last pack's card",
                        [](const std::string& s) { return Contains(StoreCardOf(s, "Chest of coins"), "] $9.99\n"); }),
                    "Chest of coins");
    EXPECT_TRUE(Contains(chest, "BEST VALUE\n")) << chest;

    // By its label: the scroll has numbered the store's buttons anew.
    game->Type("Close");
    // The first store closed without a purchase brings the starter offer: closed too.
    CloseTheStoreStarterOffer(*game);
    const std::string back = game->WaitForScreen("the level without the store", [](const std::string& s) {
        return Contains(s, "Level 2\n") && ShowsLevelBoard(s) && !ShowsStoreList(s);
    });
    EXPECT_EQ(BoardOf(back), BoardOf(level)) << back;
    EXPECT_EQ(CounterOf(back, "Coins"), CounterOf(level, "Coins")) << back;
    EXPECT_EQ(CounterOf(back, "Moves"), CounterOf(level, "Moves")) << back;
    EXPECT_EQ(ButtonNumber(back, "Store"), button) << back;

    // The level takes its words again: the first fills its cells.
    const std::ptrdiff_t hidden = HiddenCells(BoardOf(back));
    game->Type(levels_->Words(2).front());
    EXPECT_FALSE(game->WaitForScreen("the level's first word on its board",
                                     [hidden](const std::string& s) {
                                         return ShowsLevelBoard(s) && HiddenCells(BoardOf(s)) < hidden;
                                     })
                     .empty());
    EXPECT_EQ(game->Quit(), 0);
}

// The purchase's records, in their order: (1) the pending purchase in the preferences, flushed; (2) the store asked;
// (3) the store's charge in its ledger, then the delivery; (4) the grant and its payment in the player, one change;
// (5) the save file; (6) the pending purchase removed, the preferences flushed; (7) the store answered, which
// finishes the charge in its ledger; (8) the purchase completed. A kill anywhere after (3) leaves the charge open
// until the save holds the payment: the next start delivers it again and grants it unless the save holds it.
TEST_F(StoreSessionTest, AKilledPurchaseIsGrantedExactlyOnceAtTheNextStart) {
    for (const PurchaseKill& c : PurchaseKills()) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root_ / "data");
        std::int64_t coins = 0;
        {
            auto game = Launch(c.arguments);
            const std::string store = OpenStore(*game, coins);
            game->Type(ScrollToStorePackButton(*game, store, BoughtPack));
            EXPECT_NE(game->WaitForExit(), 0) << "the game was killed in the purchase";
        }
        ASSERT_EQ(ReadStoreCharges(LedgerPath()).charged.size(), 1u) << "the store charged before the kill";
        {
            auto game = Launch();
            if (!c.saved) {
                WaitSkippingStories(*game, "the pack presented", [](const std::string& s) {
                    return Contains(s, PurchaseThanks) && Contains(s, "Coins +1400\n");
                });
            }
            WaitForLobbyCoins(*game, coins + BoughtCoins);
            EXPECT_EQ(game->Quit(), 0);
        }
        // A charge delivered again while the save was still starting stays open (the save could not be written
        // before the store was answered) until the next start finds it in the save.
        const StoreCharges charges = ReadStoreCharges(LedgerPath());
        ASSERT_EQ(charges.charged.size(), 1u);
        const Json::JsonValue save = ReadSave(SavePath());
        EXPECT_EQ(SavedBalances(save).coins, coins + BoughtCoins) << save.dump();
        EXPECT_EQ(SavedPaymentsOf(save, charges.charged[0]), 1) << save.dump();

        // A third start neither grants nor presents anything.
        auto third = Launch();
        WaitForLobbyCoins(*third, coins + BoughtCoins);
        EXPECT_TRUE(third
                        ->WaitForScreenWithin(std::chrono::seconds(3),
                                              [](const std::string& s) { return Contains(s, PurchaseThanks); })
                        .empty());
        EXPECT_EQ(third->Quit(), 0);
        EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, coins + BoughtCoins);
        const StoreCharges confirmed = ReadStoreCharges(LedgerPath());
        EXPECT_EQ(confirmed.charged.size(), 1u);
        EXPECT_EQ(confirmed.open, 0) << "the charge was confirmed";
    }
}

// With a video to show, the store's first row is the free card; its video watched to its end pays the card's 20
// coins, which the reward popup shows over the store that stays open under it; the reward gone, the store is back
// on top, and once it is closed the lobby's counter and the save hold them.
TEST_F(StoreSessionTest, TheFreeCardsWatchedVideoShowsItsCoinsInTheRewardPopupAndTheLobbyCounts) {
    auto game = Launch({"--ads-fill", "house"}, GameProcess::LayerNames::AsPlayersSee);
    std::int64_t coins = 0;
    const std::string store = OpenStore(*game, coins);
    const std::string rows = WithoutIndents(store);
    // The free card is the list's first card.
    EXPECT_TRUE(Contains(rows, "\nFree coins\nx20\n")) << store;
    EXPECT_LT(rows.find("\nFree coins\n"), rows.find("\nPile of coins\n")) << store;
    game->Type(ButtonNumber(store, "Watch"));
    const std::string ad = game->WaitForText("Reward earned");
    game->Type(ButtonNumber(ad, "Close"));
    const std::string reward = WaitSkippingStories(*game, "the free coins presented", [](const std::string& s) {
        return Contains(s, "Enjoy Your Reward!") && Contains(s, "Coins +20\n");
    });
    // The store stays open under the free coins: read first, the reward's layer after it.
    const std::string rewardRows = WithoutIndents(reward);
    const std::size_t storeAt = rewardRows.find(std::string("\n") + BoughtPack + "\n");
    ASSERT_NE(storeAt, std::string::npos) << reward;
    EXPECT_LT(storeAt, rewardRows.find("Enjoy Your Reward!")) << "the reward is drawn over the store\n" << reward;
    // The reward closes by itself and leaves the store.
    const std::string storeAgain = game->WaitForScreen("the store again", [](const std::string& s) {
        return ShowsStoreList(s) && !Contains(s, "Enjoy Your Reward!");
    });
    // Its Close brings the lobby, which counts them.
    game->Type(ButtonNumber(storeAgain, "Close"));
    WaitForLobbyCoins(*game, coins + 20);
    EXPECT_EQ(game->Quit(), 0);
    EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, coins + 20);
}

// The list popup, the store of a configuration naming it, and the store's sheet in the game's window on a virtual
// display (Xvfb): the store's cream window over the dimmed lobby with its brown header, the shared stamp card panel and
// a card per pack; the sheet's white panel over the store, with its two answer boxes.
TEST_F(StoreSessionTest, TheWindowDrawsTheStoreOverTheLobbyAndTheSheetOverTheStore) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    const fs::path storeShot = root_ / "store.png";
    const fs::path sheetShot = root_ / "sheet.png";
    // The list popup stays the store of a configuration that names it.
    const fs::path shipped = root_ / "shipped";
    WriteShippedFolder(shipped, [](const std::string& file, std::string& text) {
        if (file == "gc.json") {
            AddGameSetting(text, "store_popup_template", "store_popup");
        }
    });
    for (const fs::path& shot : {storeShot, sheetShot}) {
        SCOPED_TRACE(shot.filename().string());
        fs::remove_all(root_ / "data");
        auto game = Launch({"--shipped", shipped.string(), "--window", "--input", "--screenshot", shot.string()},
                           GameProcess::LayerNames::AsPlayersSee);
        std::int64_t coins = 0;
        const std::string store = OpenStore(*game, coins);
        if (shot == sheetShot) {
            game->Type(StoreBuyButtonOf(store, BoughtPack));
            game->WaitForText("Bag of coins $4.99");
        }
        EXPECT_EQ(game->EndInput(), 0) << game->Output();
    }

    Picture store(storeShot);
    ASSERT_TRUE(store.Loaded()) << IMG_GetError();
    // The window (960 x 1500, cream) with its header (brown, 900 x 150), the stamp card panel (tan, 900 x 340) with
    // its four slots (white), three pack cards with a coin picture (yellow) and a buy button (green) each, and the
    // two badges (red).
    EXPECT_GT(store.Count(ToRgb(0.98f, 0.95f, 0.87f)), 400000) << "the store's window";
    EXPECT_GT(store.Count(ToRgb(0.93f, 0.84f, 0.68f)), 150000) << "the stamp card panel";
    EXPECT_GT(store.Count(Rgb{255, 255, 255}), 4 * 20000) << "the card's slots";
    EXPECT_GT(store.Count(ToRgb(0.55f, 0.35f, 0.18f)), 80000) << "the store's header";
    EXPECT_GT(store.Count(ToRgb(0.95f, 0.77f, 0.2f)), 3 * 12000) << "the packs' coin pictures";
    EXPECT_GT(store.Count(ToRgb(0.3f, 0.68f, 0.33f)), 3 * 12000) << "the packs' buy buttons";
    EXPECT_GT(store.Count(ToRgb(0.85f, 0.2f, 0.25f)), 2 * 5000) << "MOST POPULAR and BEST VALUE";

    Picture sheet(sheetShot);
    ASSERT_TRUE(sheet.Loaded()) << IMG_GetError();
    // The sheet's panel (white, 0.9 x 0.4 of the screen) with its Buy and Cancel boxes (pale blue), and the store
    // dimmed behind it: no cream left at full light.
    const int screen = sheet.Width() * sheet.Height();
    EXPECT_GT(sheet.Count(Rgb{255, 255, 255}), screen / 5) << "the sheet's panel";
    EXPECT_GT(sheet.Count(ToRgb(0.85f, 0.88f, 0.95f)), screen / 20) << "the sheet's Buy and Cancel";
    EXPECT_LT(sheet.Count(ToRgb(0.98f, 0.95f, 0.87f)), 1000) << "the store is dimmed behind the sheet";
}

// A pack's card without its buttons' numbers (they follow what else the screen shows).
std::string UnnumberedCardOf(const std::string& screen, const std::string& pack) {
    return std::regex_replace(StoreCardOf(screen, pack), std::regex(R"(\[\d+\] )"), "[] ");
}

// The times the game's log tells of the store popup being built from its template.
int StoreBuilds(const std::string& log) {
    int builds = 0;
    for (std::size_t at = log.find("Initializing : store\n"); at != std::string::npos;
         at = log.find("Initializing : store\n", at + 1)) {
        ++builds;
    }
    return builds;
}

// The lobby's store stays built while the player stays in the lobby, and a level releases it. Its second showing
// (after a first one left scrolled to its last pack, whose close brought the starter offer into the list) reads as
// the store built anew after the level, which lists the same: at the top of its list, each pack's card the same. A
// pack bought in that second showing is charged, presented and paid once.
TEST_F(StoreSessionTest, TheLobbysStoreReadsTheSameAtEachShowingPaysOncePerPurchaseAndIsBuiltAgainAfterALevel) {
    const char* packs[] = {"Pile of coins", BoughtPack, "Chest of coins"};
    std::int64_t coins = 0;
    auto game = Launch();
    const std::string first = OpenStore(*game, coins);
    ASSERT_GE(coins, 0) << first;
    ASSERT_FALSE(StoreCardOf(first, "Pile of coins").empty()) << first;
    ASSERT_FALSE(ScrollToStorePackButton(*game, first, "Chest of coins").empty()) << first;
    game->Type("Close");
    CloseTheStoreStarterOffer(*game);
    WaitForLobbyCoins(*game, coins);

    std::int64_t coinsAgain = 0;
    const std::string second = OpenStore(*game, coinsAgain);
    EXPECT_EQ(coinsAgain, coins) << second;
    ASSERT_FALSE(UnnumberedCardOf(second, "Pile of coins").empty()) << "the list's top\n" << second;
    EXPECT_TRUE(Contains(WithoutIndents(second), "\nCoins\n" + std::to_string(coins) + "\n")) << second;

    ASSERT_NO_FATAL_FAILURE(BuyTheBagOnTheSheet(*game, second));
    const std::int64_t bought = coins + BoughtCoins;
    WaitForLobbyCoins(*game, bought);
    EXPECT_EQ(StoreBuilds(LogText()), 1) << "built once for the lobby's three showings";

    PlayFromLobby(*game);
    PlayTheFirstLevel(*game, levels_->Words(1));
    LeaveWonLevel(*game);
    WaitForLobbyPlayOfLevelSkippingStories(*game, 2);
    std::int64_t coinsAfterTheLevel = 0;
    const std::string third = OpenStore(*game, coinsAfterTheLevel);
    EXPECT_GT(coinsAfterTheLevel, bought) << "the level's coins" << third;
    for (const char* pack : packs) {
        EXPECT_EQ(UnnumberedCardOf(second, pack), UnnumberedCardOf(third, pack)) << pack << "\n"
                                                                                 << second << "\n"
                                                                                 << third;
    }
    EXPECT_EQ(StoreBuilds(LogText()), 2) << "released by the level, built again for the lobby";
    game->Type("Close");
    WaitSkippingStories(*game, "the store closed",
                        [](const std::string& s) { return ShowsLobbyPlay(s) && !ShowsStoreList(s); });
    EXPECT_EQ(game->Quit(), 0);

    const StoreCharges charges = ReadStoreCharges(LedgerPath());
    ASSERT_EQ(charges.charged.size(), 1u) << "one charge for the one purchase";
    EXPECT_EQ(charges.open, 0);
    const Json::JsonValue save = ReadSave(SavePath());
    EXPECT_EQ(SavedPaymentsOf(save, charges.charged[0]), 1) << save.dump();
    EXPECT_EQ(SavedBalances(save).coins, coinsAfterTheLevel) << save.dump();
}

} // namespace
} // namespace Corvella::App::Testing

#endif
