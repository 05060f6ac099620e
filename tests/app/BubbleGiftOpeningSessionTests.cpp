// The bubble gift's paid openings in the game's executable, each over a configuration archive of the test's own:
// with the ad SDK's house inventory and no gaps between videos (from the second level on), the first gift's popup offers "Watch", and a video
// watched to its end pays the gift's coins once; with the first gift priced at 20 coins and coins in the save, its
// popup offers "Open" for 20 coins, which takes the price and pays the reward once. Neither pays again after a
// restart.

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
    return Contains(screen, GiftVideoAdMark) && Contains(screen, "Reward in ") && !ButtonNumber(screen, "Close").empty();
}

// The first gift's price in coins when it is made a coin gift.
constexpr std::int64_t CoinGiftPrice = 20;

class BubbleGiftOpeningSessionTest : public FarmSession {
protected:
    BubbleGiftOpeningSessionTest() : FarmSession("bubblegift_open") {}

    // The shipped configuration, the ad budget's gaps taken away; `coinGift`: the first gift opens for 20 coins.
    void WriteConfiguration(bool coinGift) {
        WriteShippedFolder(shipped_, [coinGift](const std::string& file, std::string& text) {
            if (file == "advertisement.json") {
                Json::JsonValue ads = Json::JsonValue::parse(text);
                for (auto& budget : ads["generalCaps"]) {
                    budget["cd1"] = 0;
                    budget["cd2"] = 0;
                    budget["cd3"] = 0;
                }
                text = ads.dump();
            } else if (file == "BubbleGift.json" && coinGift) {
                Json::JsonValue gifts = Json::JsonValue::parse(text);
                Json::JsonValue& first = gifts["c"][0]["i"][0];
                first["ot"] = 0;
                first["op"] = CoinGiftPrice;
                text = gifts.dump();
            }
        });
    }

    // `video`: the SDK fills from its house inventory (else it fills nothing, and no banner lies over the level).
    std::unique_ptr<GameProcess> LaunchOwn(bool video = false) {
        std::vector<std::string> arguments{"--shipped", shipped_.string()};
        if (video) {
            arguments.insert(arguments.end(), {"--ads-fill", "house"});
        }
        return Launch(arguments);
    }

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
    WriteConfiguration(false);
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

TEST_F(BubbleGiftOpeningSessionTest, ACoinGiftOpensForItsPriceAndPaysItsRewardOnce) {
    WriteConfiguration(true);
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

} // namespace
} // namespace Corvella::App::Testing

#endif
