// The three-parted promotion played in a terminal over a copy of the shipped files with the promotion switched on
// (the shipped files keep it off for now), whose "One plus two" campaign opens from the fourth won level on: a player
// who has won the first level (which opens nothing) and is set at the third wins the fourth, and the way back to the
// farm opens the X-parted popup with the paid panel, two locked gifts and the time left, over no story; the purchase is
// granted, shown, and the popup reopens with both gifts free; a gift claimed pays once, shows claimed, and stays
// claimed (and paid once) across a restart, where the farm's button opens the popup again; a purchase killed after the
// charge is granted once at the next start. The opening comes through the end of the level's own seam on the way back
// to the farm (a listener's opening would be dropped with the level's queue there) and counts its show. In the game's
// window on a virtual display (Xvfb) the popup draws its header picture and the paid panel's picture from the content
// folder.

#include "BillingLedger.h"
#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelCompletedSession.h"
#include "LevelRoad.h"
#include "MainRoadSteps.h"
#include "ScreenshotPicture.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"
#include "ShippedLevels.h"

#include "support/BuildPaths.h"

#include "platform/window/WindowTestSupport.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

constexpr const char* ThreePartedXLayer = "+ XPartedPromotionPopup\n";
constexpr const char* ThreePartedThanks = "Thank you for your purchase, enjoy!";
// The paid panel's coins (pp.json's "Three-parted chest") and the first gift's hammer.
constexpr std::int64_t ThreePartedChestCoins = 2500;

// The number of the farm's "[n] One plus <time left>" button; empty when it is not shown.
std::string ThreePartedXButtonNumber(const std::string& screen) {
    std::istringstream lines(screen);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t close = line.find("] One plus ");
        if (!line.empty() && line.front() == '[' && close != std::string::npos) {
            return line.substr(1, close - 1);
        }
    }
    return {};
}

// The number of the n-th (from 0) button labelled `label`; empty when there are fewer.
std::string ThreePartedNthButton(const std::string& screen, const std::string& label, int n) {
    std::istringstream lines(screen);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t close = line.find("] " + label);
        if (close != std::string::npos && line.size() == close + 2 + label.size()) {
            const std::size_t open = line.rfind('[', close);
            if (open != std::string::npos && n-- == 0) {
                return line.substr(open + 1, close - open - 1);
            }
        }
    }
    return {};
}

std::int64_t ThreePartedSavedHammers(const Json::JsonValue& save) {
    const Json::JsonValue& inventory = save["player"]["inventory"];
    return inventory.is_object() ? inventory.value("Hammer", std::int64_t{0}) : 0;
}

class ThreePartedPromotionSessionTest : public FarmSession {
protected:
    // The shipped campaign as it is, switched on.
    ThreePartedPromotionSessionTest() : FarmSession("threeparted") {
        WriteShippedFolder(shipped_, [](const std::string& file, std::string& text) {
            if (file == "three_po.json") {
                Json::JsonValue config = Json::JsonValue::parse(text);
                config["f"] = 0;
                text = config.dump();
            }
        });
    }

    // Over the copy; the popup is met rather than closed.
    std::unique_ptr<GameProcess> LaunchTheGame(std::vector<std::string> extra = {}) {
        extra.insert(extra.begin(), {"--shipped", shipped_.string()});
        auto game = Launch(extra);
        game->AnswerThreePartedPromotion(false);
        return game;
    }

    // A new player wins the first level (below the campaign's level gate: no popup) and is set at the third.
    void WinTheFirstLevelAndSkipToTheFourth() {
        {
            auto game = LaunchTheGame();
            WaitForLobbyPlaySkippingStories(*game);
            PlayFromLobby(*game);
            WinShippedLevel(*game, *levels_, 1);
            LeaveWonLevel(*game);
            WaitForLobbyPlaySkippingStories(*game);
            EXPECT_EQ(game->Quit(), 0);
            EXPECT_FALSE(Contains(game->Output(), ThreePartedXLayer)) << "the first won level opens nothing";
        }
        Json::JsonValue save = ReadSave(SavePath());
        ASSERT_TRUE(save.is_object());
        save["player"]["vars"]["level"] = "3";
        WriteSave(SavePath(), save);
    }

    // From the farm to the popup the fourth won level opens on the way back to the farm, over no story.
    std::string WinTheFourthLevelToThePopup(GameProcess& game) {
        WaitForLobbyPlaySkippingStories(game);
        PlayFromLobby(game);
        WinShippedLevel(game, *levels_, 4);
        const std::string popup = WaitSkippingStories(game, "the three-parted popup", [](const std::string& s) {
            return Contains(s, ThreePartedXLayer) && Contains(s, "Ends in ") && Contains(s, "Coins x2500\n") &&
                   Contains(s, "] $9.99\n");
        });
        EXPECT_TRUE(Contains(popup, "One plus two\n")) << popup;
        EXPECT_FALSE(ShowsStory(popup)) << "the popup over a story\n" << popup;
        EXPECT_FALSE(Contains(popup, "+ TutorialPopup\n")) << "the popup over a tutorial\n" << popup;
        return popup;
    }

    Json::JsonValue SavedThreeParted() const { return SavedFeatureState(ReadSave(SavePath()), "ThreePO"); }
    // The claims of an offer of the saved campaign (`cc`), or -1.
    std::int32_t SavedClaims(std::int32_t offer) const {
        const Json::JsonValue state = SavedThreeParted();
        if (!state.is_object() || !state.contains("c") || !state["c"].contains("o") || !state["c"]["o"].is_array()) {
            return -1;
        }
        for (const auto& entry : state["c"]["o"]) {
            if (entry.value("id", 0) == offer) {
                return entry.value("cc", 0);
            }
        }
        return -1;
    }

    fs::path LedgerPath() const { return root_ / "data" / "billing_ledger.json"; }

    fs::path shipped_ = root_ / "shipped";
};

TEST_F(ThreePartedPromotionSessionTest, ThePaidPanelIsBoughtOnceAndAGiftClaimedStaysPaidOnceAcrossARestart) {
    std::int64_t coins = 0;
    std::int64_t hammers = 0;
    {
        WinTheFirstLevelAndSkipToTheFourth();
        auto game = LaunchTheGame({"--billing", "buy"});
        const std::string popup = WinTheFourthLevelToThePopup(*game);
        EXPECT_TRUE(Contains(popup, "Hammer x1\n")) << popup;
        EXPECT_TRUE(Contains(popup, "Fireworks x1\n")) << popup;
        EXPECT_FALSE(ThreePartedNthButton(popup, "Locked", 1).empty()) << "both gifts locked\n" << popup;
        EXPECT_TRUE(ThreePartedNthButton(popup, "Free", 0).empty()) << popup;
        EXPECT_TRUE(Contains(popup, "] Close\n")) << popup;
        coins = CounterOf(popup, "Coins").value_or(0);

        game->Type(ButtonNumber(popup, "$9.99"));
        game->WaitForText(ThreePartedThanks);
        const std::string open = game->WaitForScreen("the popup again with both gifts open", [](const std::string& s) {
            return Contains(s, ThreePartedXLayer) && !Contains(s, ThreePartedThanks) &&
                   !ThreePartedNthButton(s, "Free", 1).empty();
        });
        EXPECT_EQ(CounterOf(open, "Coins"), coins + ThreePartedChestCoins) << open;
        EXPECT_EQ(SavedClaims(1), 1) << SavedThreeParted().dump();
        hammers = ThreePartedSavedHammers(ReadSave(SavePath()));

        game->Type(ThreePartedNthButton(open, "Free", 0));
        game->WaitForText(ThreePartedThanks);
        const std::string claimed =
            game->WaitForScreen("the popup with the first gift claimed", [](const std::string& s) {
                return Contains(s, ThreePartedXLayer) && !Contains(s, ThreePartedThanks) &&
                       !ThreePartedNthButton(s, "Free", 0).empty() && ThreePartedNthButton(s, "Free", 1).empty();
            });
        EXPECT_TRUE(ThreePartedNthButton(claimed, "Locked", 0).empty()) << "claimed, not locked\n" << claimed;
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, coins + ThreePartedChestCoins);
    EXPECT_EQ(ThreePartedSavedHammers(ReadSave(SavePath())), hammers + 1) << "the gift paid once";
    EXPECT_EQ(SavedClaims(2), 1) << SavedThreeParted().dump();

    auto again = LaunchTheGame();
    const std::string lobby = again->WaitForScreen("the farm's button", [](const std::string& s) {
        return !ThreePartedXButtonNumber(s).empty() && !Contains(s, ThreePartedXLayer) && !ShowsStory(s);
    });
    again->Type(ThreePartedXButtonNumber(lobby));
    const std::string reopened = again->WaitForScreen("the popup from the farm", [](const std::string& s) {
        return Contains(s, ThreePartedXLayer) && !ThreePartedNthButton(s, "Free", 0).empty();
    });
    EXPECT_TRUE(ThreePartedNthButton(reopened, "Free", 1).empty()) << "the first gift stays claimed\n" << reopened;
    EXPECT_EQ(CounterOf(reopened, "Coins"), coins + ThreePartedChestCoins) << reopened;
    EXPECT_EQ(again->Quit(), 0);
    EXPECT_EQ(ThreePartedSavedHammers(ReadSave(SavePath())), hammers + 1);
    EXPECT_EQ(SavedClaims(2), 1);
}

// Charged, and the game ends at once: the save holds neither the chest's coins nor the claim, and the charge stays
// open. The next start delivers it: the feature grants and claims in one change of the player, which the purchase
// manager saves before it answers the store, so the start after it finds the charge confirmed and grants nothing.
TEST_F(ThreePartedPromotionSessionTest, AnInterruptedPaidPanelIsGrantedAndClaimedOnceAtTheNextStart) {
    std::int64_t coins = 0;
    {
        WinTheFirstLevelAndSkipToTheFourth();
        auto game = LaunchTheGame({"--billing", "interrupt"});
        const std::string popup = WinTheFourthLevelToThePopup(*game);
        coins = CounterOf(popup, "Coins").value_or(-1);
        game->Type(ButtonNumber(popup, "$9.99"));
        EXPECT_NE(game->WaitForExit(), 0) << "the game was killed in the purchase";
    }
    StoreCharges charges = ReadStoreCharges(LedgerPath());
    ASSERT_EQ(charges.charged.size(), 1u) << "the store charged before the kill";
    EXPECT_EQ(charges.open, 1);
    EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, coins) << "nothing granted before the delivery";
    EXPECT_LE(SavedClaims(1), 0) << SavedThreeParted().dump();
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "the start that delivers" : "the start after it");
        auto game = LaunchTheGame();
        game->WaitForScreen("the farm with the chest's coins", [coins](const std::string& s) {
            return ShowsLobbyPlay(s) && CounterOf(s, "Coins") == coins + ThreePartedChestCoins;
        });
        EXPECT_EQ(game->Quit(), 0);
        const Json::JsonValue save = ReadSave(SavePath());
        EXPECT_EQ(SavedBalances(save).coins, coins + ThreePartedChestCoins);
        EXPECT_EQ(SavedClaims(1), 1) << SavedThreeParted().dump();
        EXPECT_EQ(SavedPaymentsOf(save, charges.charged[0]), 1) << save.dump();
    }
    charges = ReadStoreCharges(LedgerPath());
    EXPECT_EQ(charges.charged.size(), 1u);
    EXPECT_EQ(charges.open, 0) << "the charge was confirmed";
}

using ThreePartedLevelTriggerSessionTest = ThreePartedPromotionSessionTest;

TEST_F(ThreePartedLevelTriggerSessionTest, AWonLevelOpensThePopupOnTheWayBackToTheFarmAndCountsTheShow) {
    WinTheFirstLevelAndSkipToTheFourth();
    auto game = LaunchTheGame();
    const std::string popup = WinTheFourthLevelToThePopup(*game);
    EXPECT_FALSE(ThreePartedNthButton(popup, "Locked", 1).empty()) << "both gifts locked\n" << popup;
    game->Type(ButtonNumber(popup, "Close"));
    game->WaitForScreen("the farm without the popup", [](const std::string& s) {
        return !Contains(s, ThreePartedXLayer) && !ThreePartedXButtonNumber(s).empty();
    });
    EXPECT_EQ(game->Quit(), 0);
    const Json::JsonValue state = SavedThreeParted();
    ASSERT_TRUE(state.is_object() && state.contains("c")) << state.dump();
    EXPECT_EQ(state["c"].value("ic", 0), 1) << "one show of the campaign's trigger\n" << state.dump();
}

// The header picture is a lavender band and the paid panel's a gold one (resources/content/three_po): without them the
// header shows its plain colour and the panel a pale one.
TEST_F(ThreePartedPromotionSessionTest, TheWindowDrawsThePopupsHeaderAndPaidPanelPictures) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    WinTheFirstLevelAndSkipToTheFourth();
    const fs::path shot = root_ / "three_parted.png";
    {
        auto game = LaunchTheGame({"--window", "--input", "--screenshot", shot.string()});
        EXPECT_FALSE(WinTheFourthLevelToThePopup(*game).empty());
        // The pictures arrive from the content folder a moment after the popup shows.
        game->Watch(std::chrono::milliseconds(1500));
        EXPECT_EQ(game->EndInput(), 0) << game->Output();
    }
    Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    int lavender = 0;
    int gold = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const Rgb c = picture.At(x, y);
            lavender += c.r > 175 && c.r < 245 && c.g > 135 && c.g < 215 && c.b > 220 ? 1 : 0;
            gold += c.r > 190 && c.g > 110 && c.g < 225 && c.b < 110 && c.r - c.b > 120 ? 1 : 0;
        }
    }
    EXPECT_GT(lavender, 2000) << "the header draws the campaign's header picture";
    EXPECT_GT(gold, 2000) << "the paid panel draws its picture";
}

} // namespace
} // namespace Corvella::App::Testing

#endif
