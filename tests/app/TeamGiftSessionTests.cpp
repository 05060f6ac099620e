// The team gift offer played in a terminal, over a copy of the shipped files whose three-parted campaign is a team
// gift of two paid chests without a trigger: the farm's "Team gift" button opens the team gift popup with both
// panels and the time left; a chest bought in the store is granted once (the coins in the save), shown with the
// purchase thanks, and the popup comes back with that chest's panel gone; once the second chest is bought too the
// popup and the button are gone, also after a restart. A chest charged as the game ends is granted, and its gift
// asked for, once at the next start. In the window the panels draw the offers' background pictures.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "MainRoadSteps.h"
#include "ScreenshotPicture.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"

#include "support/BuildPaths.h"

#include "platform/window/WindowTestSupport.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

constexpr const char* TeamGiftLayer = "+ TeamsGiftOfferPopup\n";
constexpr const char* TeamGiftThanks = "Thank you for your purchase, enjoy!";
// The chest's coins (the shipped campaign's paid offer, pp.json's "Three-parted chest").
constexpr std::int64_t TeamGiftChestCoins = 2500;

// The number of the farm's "[n] Team gift <time left>" button; empty when it is not shown.
std::string TeamGiftButtonNumber(const std::string& screen) {
    std::istringstream lines(screen);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t close = line.find("] Team gift");
        if (!line.empty() && line.front() == '[' && close != std::string::npos) {
            return line.substr(1, close - 1);
        }
    }
    return {};
}

int TeamGiftCount(const std::string& screen, const std::string& text) {
    int count = 0;
    for (std::size_t at = screen.find(text); at != std::string::npos; at = screen.find(text, at + text.size())) {
        ++count;
    }
    return count;
}

class TeamGiftSessionTest : public FarmSession {
protected:
    TeamGiftSessionTest() : FarmSession("teamgift") {
        WriteShippedFolder(shipped_, [](const std::string& file, std::string& text) {
            if (file != "three_po.json") {
                return;
            }
            Json::JsonValue config = Json::JsonValue::parse(text);
            config["f"] = 0;
            Json::JsonValue& campaign = config["c"][0];
            campaign["vt"] = 5;
            campaign["tr"] = 0;
            // Two paid chests.
            Json::JsonValue offers = Json::JsonValue::array();
            offers.push_back(campaign["offers"][0]);
            Json::JsonValue second = campaign["offers"][0];
            second["id"] = 2;
            offers.push_back(second);
            campaign["offers"] = offers;
            text = config.dump();
        });
    }

    std::unique_ptr<GameProcess> LaunchOverTheCopy(std::vector<std::string> extra = {}) {
        extra.insert(extra.begin(), {"--shipped", shipped_.string()});
        return Launch(extra);
    }

    std::string OpenFromTheFarm(GameProcess& game) {
        const std::string lobby = game.WaitForScreen("the farm's team gift button", [](const std::string& s) {
            return !TeamGiftButtonNumber(s).empty() && ShowsLobbyPlay(s) && !ShowsStory(s) &&
                   !Contains(s, TeamGiftLayer);
        });
        game.Type(TeamGiftButtonNumber(lobby));
        return game.WaitForScreen("the team gift popup",
                                  [](const std::string& s) { return Contains(s, TeamGiftLayer); });
    }

    // The lines of this start's log that ask the team service for a gift.
    int GiftRequestsLogged() const { return TeamGiftCount(LogText(), "[TeamGift] no team: the gift of offer"); }

    fs::path shipped_ = root_ / "shipped";
};

TEST_F(TeamGiftSessionTest, TheChestIsBoughtOnceItsPanelGoesAndTheButtonGoesWithTheLastOffer) {
    std::int64_t coins = 0;
    {
        auto game = LaunchOverTheCopy({"--billing", "buy,buy"});
        WaitForLobbyPlaySkippingStories(*game);
        const std::string popup = OpenFromTheFarm(*game);
        EXPECT_TRUE(Contains(popup, "Team gift\n")) << popup;
        EXPECT_EQ(TeamGiftCount(popup, "] $9.99\n"), 2) << popup;
        EXPECT_EQ(TeamGiftCount(popup, "Coins x2500\n"), 2) << popup;
        coins = CounterOf(popup, "Coins").value_or(0);

        game->Type(ButtonNumber(popup, "$9.99"));
        game->WaitForText(TeamGiftThanks);
        const std::string again = game->WaitForScreen("the popup again with one chest", [](const std::string& s) {
            return Contains(s, TeamGiftLayer) && !Contains(s, TeamGiftThanks) && TeamGiftCount(s, "] $9.99\n") == 1;
        });
        EXPECT_EQ(TeamGiftCount(again, "Coins x2500\n"), 1) << again;
        EXPECT_EQ(CounterOf(again, "Coins"), coins + TeamGiftChestCoins) << again;
        EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, coins + TeamGiftChestCoins) << "granted once, saved";

        game->Type(ButtonNumber(again, "$9.99"));
        game->WaitForText(TeamGiftThanks);
        const std::string farm =
            game->WaitForScreen("the farm without the popup and the button", [](const std::string& s) {
                return ShowsLobbyPlay(s) && !Contains(s, TeamGiftLayer) && !Contains(s, TeamGiftThanks) &&
                       TeamGiftButtonNumber(s).empty();
            });
        EXPECT_EQ(CounterOf(farm, "Coins"), coins + 2 * TeamGiftChestCoins) << farm;
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, coins + 2 * TeamGiftChestCoins);

    auto restarted = LaunchOverTheCopy();
    const std::string lobby = WaitForLobbyPlaySkippingStories(*restarted);
    EXPECT_TRUE(TeamGiftButtonNumber(lobby).empty()) << lobby;
    EXPECT_EQ(CounterOf(lobby, "Coins"), coins + 2 * TeamGiftChestCoins) << lobby;
    EXPECT_EQ(restarted->Quit(), 0);
}

// Charged, and the game ends at once: the next start delivers the purchase, grants the chest's coins and asks for the
// teammates' gift once; the start after it does neither again.
TEST_F(TeamGiftSessionTest, AnInterruptedChestIsGrantedAndItsGiftAskedForOnceAtTheNextStart) {
    std::int64_t coins = 0;
    {
        auto game = LaunchOverTheCopy({"--billing", "interrupt"});
        WaitForLobbyPlaySkippingStories(*game);
        const std::string popup = OpenFromTheFarm(*game);
        coins = CounterOf(popup, "Coins").value_or(0);
        game->Type(ButtonNumber(popup, "$9.99"));
        EXPECT_NE(game->WaitForExit(), 0) << "the game was killed in the purchase";
    }
    EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, coins) << "nothing granted before the delivery";
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "the start that delivers" : "the start after it");
        auto game = LaunchOverTheCopy();
        WaitForLobbyPlaySkippingStories(*game);
        const std::string farm = game->WaitForScreen("the farm with the chest's coins", [coins](const std::string& s) {
            return CounterOf(s, "Coins") == coins + TeamGiftChestCoins;
        });
        EXPECT_FALSE(farm.empty());
        EXPECT_EQ(game->Quit(), 0);
        EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, coins + TeamGiftChestCoins);
        EXPECT_EQ(GiftRequestsLogged(), start == 0 ? 1 : 0) << LogText();
    }
}

// Both chests' panels lay their background picture (resources/content/three_po/paid.png, a gold band) over their
// plate; without it each plate would show its pale built-in shade.
TEST_F(TeamGiftSessionTest, TheWindowDrawsBothPanelsOverTheirOffersBackgroundPicture) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    const fs::path shot = root_ / "team_gift.png";
    {
        auto game = LaunchOverTheCopy({"--window", "--input", "--screenshot", shot.string()});
        WaitForLobbyPlaySkippingStories(*game);
        const std::string popup = OpenFromTheFarm(*game);
        EXPECT_EQ(TeamGiftCount(popup, "] $9.99\n"), 2) << popup;
        // The pictures arrive from the content folder a moment after the popup shows.
        game->Watch(std::chrono::milliseconds(1500));
        EXPECT_EQ(game->EndInput(), 0) << game->Output();
    }
    Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    int gold = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const Rgb c = picture.At(x, y);
            gold += c.r > 190 && c.g > 110 && c.g < 225 && c.b < 110 && c.r - c.b > 120 ? 1 : 0;
        }
    }
    // One plate's picture covers about 135000 pixels of the 1080 x 1920 window.
    EXPECT_GT(gold, 200000) << "both panels draw their offer's background picture";
}

} // namespace
} // namespace Corvella::App::Testing

#endif
