// The three-parted promotion played in a terminal, over a copy of the shipped files with its "One plus two"
// campaign switched on, opened on the way back to the farm without its level gate: the first won level opens the
// X-parted popup with the paid panel, two locked gifts and the time left; the purchase is granted, shown, and the
// popup reopens with both gifts free; a gift claimed pays once, shows claimed, and stays claimed (and paid once)
// across a restart, where the farm's button opens the popup again; a purchase killed after the charge is granted
// once at the next start. Opened by the completed level instead, the popup comes through the end of the level's own
// seam on the way back to the farm (a listener's opening would be dropped with the level's queue there).

#include "BillingLedger.h"
#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"
#include "ShippedLevels.h"

#include "support/BuildPaths.h"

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
    // The campaign's trigger: 6 the way back to the farm, 1 a completed level.
    explicit ThreePartedPromotionSessionTest(int trigger = 6) : FarmSession("threeparted") {
        WriteShippedFolder(shipped_, [trigger](const std::string& file, std::string& text) {
            if (file != "three_po.json") {
                return;
            }
            Json::JsonValue config = Json::JsonValue::parse(text);
            config["f"] = 0;
            // Opened by the trigger, without the level gate.
            config["c"][0]["tr"] = trigger;
            config["c"][0]["aInt"] = 0;
            text = config.dump();
        });
    }

    std::unique_ptr<GameProcess> LaunchOverTheCopy(std::vector<std::string> extra = {}) {
        extra.insert(extra.begin(), {"--shipped", shipped_.string()});
        return Launch(extra);
    }

    // From a new player's start to the popup the first won level opens.
    std::string WinTheFirstLevelToThePopup(GameProcess& game) {
        const auto words = levels_->Words(1);
        EXPECT_FALSE(words.empty());
        WaitForLobbyPlaySkippingStories(game);
        PlayFromLobby(game);
        PlayTheFirstLevel(game, words);
        LeaveWonLevel(game);
        return WaitSkippingStories(game, "the three-parted popup", [](const std::string& s) {
            return Contains(s, ThreePartedXLayer) && Contains(s, "Ends in ") && Contains(s, "Coins x2500\n") &&
                   Contains(s, "] $9.99\n");
        });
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
        auto game = LaunchOverTheCopy({"--billing", "buy"});
        const std::string popup = WinTheFirstLevelToThePopup(*game);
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

    auto again = LaunchOverTheCopy();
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
        auto game = LaunchOverTheCopy({"--billing", "interrupt"});
        const std::string popup = WinTheFirstLevelToThePopup(*game);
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
        auto game = LaunchOverTheCopy();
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

class ThreePartedLevelTriggerSessionTest : public ThreePartedPromotionSessionTest {
protected:
    ThreePartedLevelTriggerSessionTest() : ThreePartedPromotionSessionTest(1) {}
};

TEST_F(ThreePartedLevelTriggerSessionTest, AWonLevelOpensThePopupOnTheWayBackToTheFarmAndCountsTheShow) {
    auto game = LaunchOverTheCopy();
    const std::string popup = WinTheFirstLevelToThePopup(*game);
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

} // namespace
} // namespace Corvella::App::Testing

#endif
