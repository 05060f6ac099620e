// The no-ads product in the game's executable, in the terminal, on the built-in configuration: the level screen's
// "No ads"; and, with the house banner (the ad SDK filling nothing), the banner's "X", which sells the product on the
// billing stand-in: the reward popup, the banner and its X gone, the farm's button showing the time left, and after a
// restart still no banner. With a week of no-ads and an interstitial seen, the pre-level boosters popup shows the time
// left each time it opens. At the first start, once the farm's welcome story has ended, the tooltip leads to the
// store, and only once.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "LevelSessions.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"
#include "ShippedLevels.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#if defined(TILLORA_EXECUTABLE) && defined(TILLORA_SHIPPED_DIR)

namespace Corvella::App::Testing {
namespace {

// What the house banner's strip writes before its picture's name.
constexpr const char* HouseBannerMark = "Banner \xC2\xB7 ";
// The farm's no-ads button once a week of no-ads was bought (resources/configuration pp.json, page 2).
constexpr const char* FarmNoAdsTimer = "] No ads 6d 23h\n";

// The last screen the game wrote so far.
std::string LastScreenOf(const GameProcess& game) {
    const std::string& out = game.Output();
    const std::size_t last = out.rfind("----\n");
    return last == std::string::npos ? out : out.substr(last + 5);
}

class NoAdsSessionTest : public FarmSession {
protected:
    NoAdsSessionTest() : FarmSession("no_ads") {}
};

// The level screen sells the product ("vm" 12: the level screens only); the farm does not while none was bought.
TEST_F(NoAdsSessionTest, TheLevelScreenShowsTheNoAdsButton) {
    auto game = Launch();
    const std::string lobby = WaitForLobbyPlaySkippingStories(*game);
    EXPECT_FALSE(Contains(lobby, "No ads")) << lobby;
    PlayFromLobby(*game);
    const std::string level = WaitForTheFirstLevelsGuide(*game);
    EXPECT_TRUE(Contains(level, " No ads\n")) << level;
    EXPECT_EQ(game->Quit(), 0);
}

// With the house banner up, its "X" opens the billing sheet; "Buy" brings the purchase's reward popup, and the
// banner and its X go while the farm's button shows the week's time left. A restart keeps it so: no banner.
TEST_F(NoAdsSessionTest, TheBannersXSellsNoAdsWhichTakesTheBannerAwayAlsoAfterARestart) {
    {
        auto game = Launch({"--house-ads", "on"});
        WaitSkippingStories(*game, "the house banner with its X", [](const std::string& s) {
            return ShowsLobbyPlay(s) && Contains(s, HouseBannerMark) && Contains(s, "] X\n") && !ShowsStory(s);
        });
        game->Type("X");
        const std::string sheet = game->WaitForText("No ads $2.99");
        game->Type(ButtonNumber(sheet, "Buy"));
        game->WaitForText("Thank you for your purchase, enjoy!");
        const std::string farm = WaitSkippingStories(*game, "the farm without the banner", [](const std::string& s) {
            return Contains(s, FarmNoAdsTimer) && !Contains(s, HouseBannerMark) && !ShowsStory(s);
        });
        EXPECT_FALSE(Contains(farm, "] X\n")) << farm;
        EXPECT_EQ(game->Quit(), 0);
    }
    {
        auto game = Launch({"--house-ads", "on"});
        WaitSkippingStories(*game, "the farm's time left", [](const std::string& s) {
            return ShowsLobbyPlay(s) && Contains(s, FarmNoAdsTimer) && !ShowsStory(s);
        });
        // The banner decides once a second.
        game->Watch(std::chrono::seconds(3));
        const std::string last = LastScreenOf(*game);
        EXPECT_FALSE(Contains(last, HouseBannerMark)) << last;
        EXPECT_FALSE(Contains(last, "] X\n")) << last;
        EXPECT_EQ(game->Quit(), 0);
    }
}

// The pre-level boosters popup's part of a screen; empty when the popup is not on it.
std::string BoostersPopupOf(const std::string& screen) {
    const std::size_t at = screen.find("StartLevelPreGameBoostersPopup");
    return at == std::string::npos ? std::string() : screen.substr(at);
}

// The timer shows while no-ads runs, the player has seen an interstitial and is in "no_ads_timer_segments" (the
// built-in configuration: every player). The popup is closed and opened again: the timer is there each time.
TEST_F(NoAdsSessionTest, TheBoostersPopupShowsTheNoAdsTimeLeftEachTimeItOpens) {
    WinTheFirstLevel(*Launch(), *levels_);
    Json::JsonValue save = ReadSave(SavePath());
    ASSERT_TRUE(save.is_object());
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    save["player"]["inventory"]["NoAds"] = InventoryTimerEpochSeconds + now + 7 * 24 * 3600;
    // One interstitial seen (the ads feature's lifetime count); a first level shows none and saves no state.
    ASSERT_TRUE(SavedFeatureState(save, "Ads").is_null()) << save.dump();
    save["player"]["features"].push_back({{"f", "Ads"}, {"s", "{'ic':1}"}});
    WriteSave(SavePath(), save);

    auto game = Launch();
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        WaitSkippingStories(*game, "the lobby with its play button",
                            [](const std::string& s) { return ShowsLobbyPlay(s) && BoostersPopupOf(s).empty(); });
        PressLobbyPlay(*game);
        const std::string popup =
            BoostersPopupOf(game->WaitForScreen("the boosters popup with its timer", [](const std::string& s) {
                const std::string part = BoostersPopupOf(s);
                return Contains(part, "] Play\n") && Contains(part, "6d 23h");
            }));
        EXPECT_TRUE(Contains(popup, "No ads")) << popup;
        game->Type(ButtonNumber(popup, "Close"));
    }
    EXPECT_EQ(game->Quit(), 0);
}

// The first start's tooltip, shown as the store's no-ads tutorial.
constexpr const char* TooltipText = "Tired of ads? Get rid of them in the store!\n";

// At the first start the tooltip comes once the farm's welcome story has ended, never over it; its "Go to store"
// opens the store (the funnel "no_ads_bundle_tutorial", "icon_clicked", "store"), whose close unbought brings the
// store's starter offer. The tooltip's one show finishes its campaign: the next start shows none.
TEST_F(NoAdsSessionTest, TheFirstStartsTooltipFollowsTheWelcomeStoryAndOpensTheStoreOnce) {
    // The shipped record keeps the tooltip off: a copy with the gate every player passes, as the server turns it on.
    const fs::path shipped = root_ / "shipped";
    WriteShippedFolder(shipped, [](const std::string& file, std::string& text) {
        if (file == "noads_tooltip.json") {
            Json::JsonValue record = Json::JsonValue::parse(text);
            record["sg"] = 1;
            record["s"] = Json::JsonValue::parse("[0]");
            text = record.dump();
        }
    });
    {
        auto game = Launch({"--shipped", shipped.string()});
        game->AnswerNoAdsTooltip(false);
        const std::string tooltip = WaitSkippingStories(*game, "the no-ads tooltip", [](const std::string& s) {
            return Contains(s, TooltipText) && Contains(s, "] Go to store\n");
        });
        EXPECT_FALSE(ShowsStory(tooltip)) << tooltip;
        const std::string before = game->Output().substr(0, game->Output().find(TooltipText));
        EXPECT_TRUE(Contains(before, "+ StoryLayer\n")) << "the welcome story ran first";
        game->Type(ButtonNumber(tooltip, "Go to store"));
        const std::string store = game->WaitForScreen("the store after the tooltip", [](const std::string& s) {
            return !Contains(s, TooltipText) && Contains(s, "Pile of coins") && Contains(s, "] Close\n");
        });
        game->Type(ButtonNumber(store, "Close"));
        CloseTheStoreStarterOffer(*game);
        const std::string lobby = WaitSkippingStories(*game, "the lobby after the tooltip's store",
                                                      [](const std::string& s) { return ShowsLobbyPlay(s); });
        EXPECT_FALSE(Contains(lobby, TooltipText)) << lobby;
        EXPECT_EQ(game->Quit(), 0);
    }
    const std::string log = LogText();
    const std::size_t closed = log.find("[POPUP] no_ads_bundle_tutorial_popup closed.");
    ASSERT_NE(closed, std::string::npos) << log;
    EXPECT_NE(log.find("Invoke StoreAction(store)", closed), std::string::npos) << "the store followed the tooltip";
    const Json::JsonValue state = SavedFeatureState(ReadSave(SavePath()), "NoAdsTooltip");
    ASSERT_TRUE(state.is_object()) << state.dump();
    EXPECT_EQ(state["fc"], Json::JsonValue::parse("[1]")) << state.dump();
    {
        auto game = Launch({"--shipped", shipped.string()});
        game->AnswerNoAdsTooltip(false);
        WaitForLobbyPlaySkippingStories(*game);
        game->Watch(std::chrono::seconds(4));
        EXPECT_FALSE(Contains(game->Output(), TooltipText)) << "shown once";
        EXPECT_EQ(game->Quit(), 0);
    }
}

} // namespace
} // namespace Corvella::App::Testing

#endif
