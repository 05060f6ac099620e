// The stamp card played in the game's executable, in the terminal: a save holding a complete card (three stamps
// worth 100 coins each, the built-in campaign's multiplier 1.5) opens the stamp card popup at start; it reaches
// "3/3" and "Claim 250", and claiming shows the reward in the collect popup (the 250 coins and the built-in card's
// bundle: 500 coins and a life) and puts it into the save once, with the card gone; the next start opens nothing and
// holds the same coins.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "LevelSessions.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <cstdint>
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
};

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
