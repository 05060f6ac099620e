// The VIP subscription played in a terminal over a copy of the shipped files whose game configuration binds the
// redesigned store to "store" (the shipped VIP campaigns as they are: a player who is not a subscriber sees the VIP
// card, a subscriber gets x1.5 level rewards): the store's VIP card opens the offer with the weekly and the monthly
// plan; the weekly plan bought on the store's sheet closes it into its sign-up coins; the next won level pays its
// coins x1.5, saved; a relaunch is still a subscriber (the store's ledger keeps the subscription). Killed right
// after the charge, the next start grants the sign-up coins once. In the window (Xvfb), the offer as drawn.

#include "FarmSession.h"
#include "GameProcess.h"
#include "InLevelRewardCoins.h"
#include "LevelCompletedSession.h"
#include "LevelRoad.h"
#include "MainRoadSteps.h"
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

constexpr const char* VipOfferHeader = "Become a VIP!";
constexpr std::int64_t VipWeeklyCoins = 500;

// The game configuration of the copy names the redesigned popup for "store", whose campaign lists the VIP card
// first (the terminal shows the top of the store's list).
void BindTheRedesignedStoreForVip(const std::string& file, std::string& text) {
    if (file == "gc.json") {
        AddGameSetting(text, "store_popup_template", "store_popup_redesign");
    } else if (file == "store.json") {
        Json::JsonValue config = Json::JsonValue::parse(text);
        Json::JsonValue& sections = config["c"][0]["b"];
        Json::JsonValue order = Json::JsonValue::array({Json::JsonValue::parse(R"({"t": 2})")});
        for (const auto& section : sections) {
            if (section["t"] != 2) {
                order.push_back(section);
            }
        }
        sections = order;
        text = config.dump();
    }
}

class VipSubscriptionSessionTest : public FarmSession {
protected:
    VipSubscriptionSessionTest() : FarmSession("vip_subscription") {
        WriteShippedFolder(shipped_, BindTheRedesignedStoreForVip);
    }

    std::unique_ptr<GameProcess> LaunchOverTheCopy(std::vector<std::string> extra = {}) {
        extra.insert(extra.begin(), {"--shipped", shipped_.string()});
        return Launch(extra);
    }

    // From the lobby (stories skipped), the store's VIP card pressed: the offer's screen. `coins`: the lobby's
    // balance before.
    std::string OpenTheOffer(GameProcess& game, std::int64_t& coins) {
        const std::string lobby = WaitForLobbyPlaySkippingStories(game);
        coins = CounterOf(lobby, "Coins").value_or(-1);
        game.Type(ButtonNumber(lobby, "Store"));
        const std::string store = game.WaitForScreen("the store with the VIP card", [](const std::string& s) {
            return Contains(s, "Bag of coins\n") && Contains(s, "VIP weekly\n");
        });
        // The card sells the first plan and opens the offer in the store's place.
        game.Type(ButtonNumber(store, "$2.99"));
        return game.WaitForText(VipOfferHeader);
    }

    // On the offer's screen: the weekly plan selected (its sign-up coins shown), bought on the store's sheet.
    static void BuyTheWeeklyPlan(GameProcess& game, const std::string& offer) {
        game.Type(ButtonNumber(offer, "Per Week $2.99"));
        const std::string weekly = game.WaitForText("Sign up Bonus  500 coins!");
        game.Type(ButtonNumber(weekly, "Buy"));
        const std::string sheet = game.WaitForText("VIP weekly $2.99");
        game.Type(ButtonNumber(sheet, "Buy"));
    }

    fs::path shipped_ = root_ / "shipped";
};

// The offer as the shipped campaign of a player who is not a subscriber has it (the weekly plan, the monthly one
// with its price per week and saving, selected first with its sign-up coins); the weekly plan bought; the first won
// level's coins x1.5, saved; at the next start the ledger's subscription makes the player a subscriber again: the
// store shows no VIP card.
TEST_F(VipSubscriptionSessionTest,
       TheWeeklyPlanBoughtOnTheSheetPaysItsCoinsTheNextWonLevelHalfAgainAndARelaunchKeepsIt) {
    std::int64_t coins = 0;
    {
        auto game = LaunchOverTheCopy();
        const std::string offer = OpenTheOffer(*game, coins);
        ASSERT_GE(coins, 0) << offer;
        EXPECT_TRUE(Contains(offer, "] Per Month $10 2.31 USD/week\n")) << offer;
        EXPECT_TRUE(Contains(offer, "\n  25%\n")) << "the monthly plan's saving\n" << offer;
        EXPECT_TRUE(Contains(offer, "Sign up Bonus  2000 coins!")) << "the monthly plan starts selected\n" << offer;
        BuyTheWeeklyPlan(*game, offer);
        const std::int64_t subscribed = coins + VipWeeklyCoins;
        WaitSkippingStories(*game, "the lobby with the sign-up coins", [subscribed](const std::string& s) {
            return ShowsLobbyPlay(s) && CounterOf(s, "Coins") == subscribed && !Contains(s, VipOfferHeader) &&
                   !Contains(s, "Enjoy Your Reward!");
        });
        CloseTheStoreStarterOffer(*game);
        WaitForLobbyPlaySkippingStories(*game);
        PlayFromLobby(*game);
        WinShippedLevel(*game, *levels_, 1);
        // The daily bonus the first won level opens, collected on the way.
        WaitSkippingStories(*game, "the lobby after the first level and the daily bonus", [](const std::string& s) {
            return Contains(s, "Level 2\n") && ShowsLobbyPlay(s) && !Contains(s, WonLevelRewardLayer) &&
                   Contains(s, "] Daily bonus Next ");
        });
        EXPECT_EQ(game->Quit(), 0);
    }
    const Json::JsonValue saved = ReadSave(SavePath());
    const std::int64_t levelCoins = CoinsOf(levels_->Rules(1, saved["player"].value("dif_group", std::string())));
    // (1.5 - 1) x the level's coins, halves away from zero, on top of the level's own and the daily bonus's; the
    // end-level reward, where it runs, with the same share of it.
    const std::int64_t endLevel = EndLevelRewardCoinsPaid(Json::JsonValue(), saved);
    EXPECT_EQ(SavedBalances(saved).coins, coins + VipWeeklyCoins + levelCoins + (levelCoins + 1) / 2 +
                                              DailyBonusDayOneCoins + endLevel + (endLevel + 1) / 2);
    {
        auto game = LaunchOverTheCopy();
        const std::string lobby = WaitForLobbyPlaySkippingStories(*game);
        game->Type(ButtonNumber(lobby, "Store"));
        const std::string store = game->WaitForScreen("the store", [](const std::string& s) {
            return Contains(s, "Bag of coins\n") && Contains(s, "] Close\n");
        });
        EXPECT_FALSE(Contains(store, "VIP weekly")) << "a subscriber sees no VIP card\n" << store;
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_TRUE(Contains(LogText(), "Vip subscription is active: Weekly 11401"));
}

// Charged, and the game ends at once: the store's ledger keeps the charge unconfirmed and the save holds no grant, so
// the next start hands the subscription to the VIP feature, which grants its sign-up coins, counts it and writes its
// state in one change of the player's stores before the purchase manager saves and then confirms the charge; the
// start after that grants nothing more, and the player is a subscriber.
TEST_F(VipSubscriptionSessionTest, ASubscriptionInterruptedAfterTheChargeIsGrantedOnceAtTheNextStart) {
    std::int64_t coins = 0;
    {
        auto game = LaunchOverTheCopy({"--billing", "interrupt"});
        const std::string offer = OpenTheOffer(*game, coins);
        ASSERT_GE(coins, 0) << offer;
        game->Type(ButtonNumber(offer, "Per Week $2.99"));
        const std::string weekly = game->WaitForText("Sign up Bonus  500 coins!");
        game->Type(ButtonNumber(weekly, "Buy"));
        EXPECT_NE(game->WaitForExit(), 0) << "the game was killed in the purchase";
    }
    EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, coins) << "nothing granted before the delivery";
    const std::int64_t granted = coins + VipWeeklyCoins;
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "the start that delivers" : "the start after it");
        auto game = LaunchOverTheCopy();
        WaitSkippingStories(*game, "the lobby with the sign-up coins", [granted](const std::string& s) {
            return ShowsLobbyPlay(s) && CounterOf(s, "Coins") == granted && !Contains(s, "Enjoy Your Reward!");
        });
        EXPECT_EQ(game->Quit(), 0);
        EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, granted);
        EXPECT_TRUE(Contains(LogText(), "Vip subscription is active: Weekly 11401"));
    }
}

// The offer in the game's window on a virtual display (Xvfb): the purple window over the dimmed lobby, with the
// plans' pale cards and the green buy button.
TEST_F(VipSubscriptionSessionTest, TheWindowDrawsTheOfferOverTheLobby) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    const fs::path shot = root_ / "vip_offer.png";
    auto game = LaunchOverTheCopy({"--window", "--input", "--screenshot", shot.string()});
    std::int64_t coins = 0;
    OpenTheOffer(*game, coins);
    EXPECT_EQ(game->EndInput(), 0) << game->Output();
    Picture offer(shot);
    ASSERT_TRUE(offer.Loaded()) << IMG_GetError();
    EXPECT_GT(offer.Count(ToRgb(0.35f, 0.1f, 0.45f)), 600000) << "the offer's window";
    EXPECT_GT(offer.Count(ToRgb(0.96f, 0.93f, 1.0f)), 100000) << "the plans' cards";
    EXPECT_GT(offer.Count(ToRgb(0.3f, 0.75f, 0.3f)), 40000) << "the buy button, revealed by the selected plan";
}

} // namespace
} // namespace Corvella::App::Testing

#endif
