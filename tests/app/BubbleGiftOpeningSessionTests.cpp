// The bubble gift's paid openings in the game's executable, each over a configuration archive of the test's own:
// with the ad SDK's house inventory and no gaps between videos (from the second level on), the first gift's popup
// offers "Watch", and a video watched to its end pays the gift's coins once (one closed before its reward pays
// nothing and leaves the popup to be opened); with the first gift priced at 20 coins and
// coins in the save, its popup offers "Open" for 20 coins, which takes the price and pays the reward once. Neither pays
// again after a restart. And the gift bought in the store ("Open Now $1.99", through the billing stand-in) against a
// killed game: killed after the store's charge or at each step of the purchase's delivery, the next start has the
// gift's coins and the payment in the save together, once, the store's charge closed, and a third start changes
// nothing.

#include "BillingLedger.h"
#include "BubbleGiftSession.h"
#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "LevelSessions.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

// What the SDK's stand-in writes before the title of the full-screen ad it shows.
constexpr const char* GiftVideoAdMark = "Ad \xC2\xB7 ";

bool ShowsTheGiftsVideo(const std::string& screen) {
    return Contains(screen, GiftVideoAdMark) && Contains(screen, "Reward in ") &&
           !ButtonNumber(screen, "Close").empty();
}

// The first gift's price in coins when it is made a coin gift.
constexpr std::int64_t CoinGiftPrice = 20;

class BubbleGiftOpeningSessionTest : public FarmSession {
protected:
    BubbleGiftOpeningSessionTest() : FarmSession("bubblegift_open") {}

    enum class FirstGift { Video, Coins, Store };

    // The shipped configuration, the ad budget's gaps taken away; the first gift opens as `first` says (the store
    // gift over the payment page option of the built-in store gift; the video gift without the low-value offers).
    void WriteConfiguration(FirstGift firstGift) {
        WriteShippedFolder(shipped_, [firstGift](const std::string& file, std::string& text) {
            // Without the collection events: an event's item on the second level's board takes the mark ("*") the
            // session reads as the butterfly's cell.
            if (LeaveTheCollectionEventsOut(file, text)) {
                return;
            }
            if (file == "advertisement.json") {
                RemoveTheGapsBetweenVideos(text);
            } else if (file == "lowEcpmRV.json" && firstGift == FirstGift::Video) {
                // No low-value offer campaign: the house video's value would have it take the video's place.
                Json::JsonValue offers = Json::JsonValue::parse(text);
                offers["c"] = Json::JsonValue::array();
                text = offers.dump();
            } else if (file == "BubbleGift.json" && firstGift != FirstGift::Video) {
                Json::JsonValue gifts = Json::JsonValue::parse(text);
                Json::JsonValue& first = gifts["c"][0]["i"][0];
                if (firstGift == FirstGift::Coins) {
                    first["ot"] = 0;
                    first["op"] = CoinGiftPrice;
                } else {
                    first["ot"] = 2;
                    first["ppid"] = gifts["c"][0]["i"][2]["ppid"];
                }
                text = gifts.dump();
            }
        });
    }

    // `video`: the SDK fills from its house inventory (else it fills nothing, and no banner lies over the level).
    // `extra`: more arguments (the billing stand-in's).
    std::unique_ptr<GameProcess> LaunchOwn(bool video = false, const std::vector<std::string>& extra = {}) {
        std::vector<std::string> arguments{"--shipped", shipped_.string()};
        if (video) {
            arguments.insert(arguments.end(), {"--ads-fill", "house"});
        }
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return Launch(arguments);
    }

    fs::path LedgerPath() const { return root_ / "data" / "billing_ledger.json"; }

    std::int64_t SavedCoins() const { return SavedBalances(ReadSave(SavePath())).coins; }

    // From a player who won the first level: the second level's butterfly caught, its gift's popup open.
    std::string OpenTheCaughtGift(GameProcess& game) {
        WaitForLobbyPlaySkippingStories(game);
        PlayFromLobby(game);
        std::string screen = WaitForTheLevel(game, 2);
        EXPECT_TRUE(ShowsButterfly(screen)) << screen;
        CatchTheButterfly(game, screen, levels_->Words(2));
        const std::string level = game.WaitForScreen("the gift's button", [](const std::string& s) {
            return GiftButton(s).has_value() && !Contains(s, GameProcess::BubbleGiftTipText);
        });
        game.Type(*GiftButton(level));
        return game.WaitForScreen("the gift's popup",
                                  [](const std::string& s) { return Contains(s, "BubbleGiftPopup"); });
    }

    // The reward flown out and "Tap" pressed: the popup closes, the button goes; then the game quits.
    void TakeTheRewardAndQuit(GameProcess& game) {
        game.WaitForScreen("the reward out", [](const std::string& s) { return Contains(s, "] Tap\n"); });
        game.Type("Tap");
        game.WaitForScreen("the gift's button gone",
                           [](const std::string& s) { return ShowsLevelBoard(s) && !GiftButton(s).has_value(); });
        EXPECT_EQ(game.Quit(), 0);
    }

    // After a restart the next level shows no gift button, and the coins are as saved.
    void ExpectNothingMoreAfterARestart(std::int64_t coins) {
        {
            auto game = LaunchOwn();
            WaitForLobbyPlaySkippingStories(*game);
            PlayFromLobby(*game);
            const std::string level = WaitForTheLevel(*game, 2);
            EXPECT_FALSE(GiftButton(level).has_value()) << level;
            EXPECT_EQ(game->Quit(), 0);
        }
        EXPECT_EQ(SavedCoins(), coins);
    }

    fs::path shipped_ = root_ / "shipped";
};

TEST_F(BubbleGiftOpeningSessionTest, AVideoWatchedToItsEndOpensTheGiftAndPaysItsCoinsOnce) {
    WriteConfiguration(FirstGift::Video);
    {
        auto game = LaunchOwn();
        PlayTheFirstLevelFromTheLobbyAndQuit(*game, levels_->Words(1));
    }
    const std::int64_t before = SavedCoins();
    {
        auto game = LaunchOwn(true);
        const std::string popup = OpenTheCaughtGift(*game);
        const std::string watch = ButtonNumber(popup, "Watch");
        ASSERT_FALSE(watch.empty()) << popup;
        EXPECT_TRUE(Contains(popup, "Coins " + std::to_string(FirstGiftCoins) + "\n")) << popup;
        game->Type(watch);
        game->WaitForScreen("the gift's video", ShowsTheGiftsVideo);
        const std::string ad = game->WaitForText("Reward earned");
        game->Type(ButtonNumber(ad, "Close"));
        TakeTheRewardAndQuit(*game);
    }
    const std::int64_t paid = SavedCoins();
    EXPECT_EQ(paid, before + FirstGiftCoins);
    ExpectNothingMoreAfterARestart(paid);
}

TEST_F(BubbleGiftOpeningSessionTest, AVideoClosedBeforeItsRewardOpensNothing) {
    WriteConfiguration(FirstGift::Video);
    {
        auto game = LaunchOwn();
        PlayTheFirstLevelFromTheLobbyAndQuit(*game, levels_->Words(1));
    }
    const std::int64_t before = SavedCoins();
    {
        auto game = LaunchOwn(true);
        const std::string popup = OpenTheCaughtGift(*game);
        const std::string watch = ButtonNumber(popup, "Watch");
        ASSERT_FALSE(watch.empty()) << popup;
        game->Type(watch);
        const std::string ad = game->WaitForScreen("the gift's video", ShowsTheGiftsVideo);
        game->Type(ButtonNumber(ad, "Close"));
        // Back on the popup, still to be opened (by a video once one is loaded again, for coins without one, or
        // for nothing once its time has run out): no reward flies, no "Tap".
        const std::string again = game->WaitForScreen("the popup again", [](const std::string& s) {
            return Contains(s, "BubbleGiftPopup") && !ShowsTheGiftsVideo(s) &&
                   (!ButtonNumber(s, "Watch").empty() || !ButtonNumber(s, "Open").empty() ||
                    !ButtonNumber(s, "Open Now").empty());
        });
        EXPECT_FALSE(Contains(again, "] Tap\n")) << again;
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(SavedCoins(), before);
}

TEST_F(BubbleGiftOpeningSessionTest, ACoinGiftOpensForItsPriceAndPaysItsRewardOnce) {
    WriteConfiguration(FirstGift::Coins);
    {
        auto game = LaunchOwn();
        PlayTheFirstLevelFromTheLobbyAndQuit(*game, levels_->Words(1));
    }
    // Coins in the save: enough for the price.
    Json::JsonValue save = ReadSave(SavePath());
    ASSERT_TRUE(save["player"]["inventory"].is_object()) << save.dump();
    save["player"]["inventory"]["Coins"] = 100;
    WriteSave(SavePath(), save);
    {
        auto game = LaunchOwn();
        const std::string popup = OpenTheCaughtGift(*game);
        EXPECT_TRUE(ButtonNumber(popup, "Watch").empty()) << popup;
        const std::string open = ButtonStartingWith(popup, "Open").value_or("");
        ASSERT_FALSE(open.empty()) << popup;
        EXPECT_TRUE(Contains(popup, "] Open " + std::to_string(CoinGiftPrice) + " coins\n")) << popup;
        game->Type(open);
        TakeTheRewardAndQuit(*game);
    }
    const std::int64_t paid = SavedCoins();
    EXPECT_EQ(paid, 100 - CoinGiftPrice + FirstGiftCoins);
    ExpectNothingMoreAfterARestart(paid);
}

// The gift's purchase records, in their order, as every store purchase: (1) the pending purchase in the
// preferences; (2) the store asked; (3) the store's charge in its ledger, then the delivery to the gift's feature;
// (4) the gift's coins, the opened gift and the payment in the player, one change; (5) the save file; (6) the pending
// purchase removed; (7) the store answered, which finishes the charge; (8) the purchase completed.
//
// Killed before the save, the next start's store delivers the charge again while the game is still composing its
// features, often before the gift's feature exists: the purchase waits for it (paid by the option's empty bundle
// instead, the payment would be recorded and the gift never opened).
TEST_F(BubbleGiftOpeningSessionTest, AGiftBoughtInAKilledGameHasItsCoinsAndItsPaymentTogetherOnce) {
    WriteConfiguration(FirstGift::Store);
    for (const PurchaseKill& c : PurchaseKills()) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root_ / "data");
        {
            auto game = LaunchOwn();
            PlayTheFirstLevelFromTheLobbyAndQuit(*game, levels_->Words(1));
        }
        const std::int64_t before = SavedCoins();
        {
            auto game = LaunchOwn(false, c.arguments);
            const std::string popup = OpenTheCaughtGift(*game);
            const std::string buy = ButtonStartingWith(popup, "Open Now $").value_or("");
            ASSERT_FALSE(buy.empty()) << popup;
            game->Type(buy);
            EXPECT_NE(game->WaitForExit(), 0) << "the game was killed in the purchase";
        }
        ASSERT_EQ(ReadStoreCharges(LedgerPath()).charged.size(), 1u) << "the store charged before the kill";
        for (int start = 2; start <= 3; ++start) {
            SCOPED_TRACE(start);
            {
                auto game = LaunchOwn();
                WaitForLobbyPlaySkippingStories(*game);
                EXPECT_EQ(game->Quit(), 0);
            }
            const StoreCharges charges = ReadStoreCharges(LedgerPath());
            ASSERT_EQ(charges.charged.size(), 1u);
            const Json::JsonValue save = ReadSave(SavePath());
            EXPECT_EQ(SavedBalances(save).coins, before + FirstGiftCoins) << save.dump();
            EXPECT_EQ(SavedPaymentsOf(save, charges.charged[0]), 1) << save.dump();
            EXPECT_FALSE(SavedFeatureState(save, "BubbleGift").value("isbc", true)) << "the gift is opened";
        }
        EXPECT_EQ(ReadStoreCharges(LedgerPath()).open, 0) << "the charge was confirmed";
    }
}

} // namespace
} // namespace Corvella::App::Testing

#endif
