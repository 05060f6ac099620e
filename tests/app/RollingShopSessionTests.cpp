// The rolling shop played in a terminal, over a copy of the shipped files with the redesigned store bound to "store"
// and the rolling shop switched on ("rolling_shop_screens"; the campaign as shipped: slot 1 the free coins, then
// hammers and fireworks for 300 coins; slot 2 the money chest). The store shows both slots with their current
// offers; the free one taken pays its coins once, and its slot (only it) rolls on to the coin offer, which the save
// keeps across the next start. Over a copy whose slot 2 has a second offer after the money chest (a hammer for 50
// coins), the chest bought through the store's stand-in pays its coins once and rolls slot 2 on; a chest whose
// purchase was killed after the charge is granted and rolled on once at the next start.

#include "BillingLedger.h"
#include "FarmSession.h"
#include "GameProcess.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

std::string RollingSection(const std::string& screen);

bool ShowsStoreWithRollingShop(const std::string& screen) {
    return Contains(screen, "Pile of coins\n") && Contains(screen, "] Close\n") && Contains(screen, "Coins x2500\n");
}

class RollingShopSessionTest : public FarmSession {
protected:
    RollingShopSessionTest() : FarmSession("rolling_shop") { WriteTheCopy(false); }

    // With `moneySlotRolls`, slot 2 offers a hammer for 50 coins after its money chest.
    void WriteTheCopy(bool moneySlotRolls) {
        WriteShippedFolder(shipped_, [moneySlotRolls](const std::string& file, std::string& text) {
            if (file == "gc.json") {
                AddGameSetting(text, "store_popup_template", "store_popup_redesign");
                AddGameSetting(text, "rolling_shop_screens", "true");
            } else if (file == "rolling_shop.json" && moneySlotRolls) {
                Json::JsonValue config = Json::JsonValue::parse(text);
                config["c"][0]["slots"][1]["offers"].push_back(Json::JsonValue::parse(
                    R"({"id": 4, "t": 1, "ft": 1, "ppo": 0, "cp": 50, "backUrl": "rolling_shop/soft.png", "sb": false,
                        "r": {"skus": [6, 1]}})"));
                text = config.dump();
            }
        });
    }

    std::unique_ptr<GameProcess> LaunchOverTheCopy(std::vector<std::string> extra = {}) {
        extra.insert(extra.begin(), {"--shipped", shipped_.string()});
        return Launch(extra, GameProcess::LayerNames::AsPlayersSee);
    }

    fs::path LedgerPath() const { return root_ / "data" / "billing_ledger.json"; }
    // The "rolling_shop_collected" events of slot 2's money chest.
    std::size_t ChestsCollected() const {
        std::size_t count = 0;
        for (const auto& record : EventLogRecordsNamed(root_ / "data" / "AnalyticsV2", "rolling_shop_collected")) {
            const std::string text = record.dump();
            count += Contains(text, "\"slot_id\":2") && Contains(text, "\"item_id\":3") ? 1 : 0;
        }
        return count;
    }

    // From the lobby (stories skipped), the store with its rolling section starting with `section`; `coins`: the
    // lobby's balance before. A press covered by a popup the start opened over the lobby is tried again.
    std::string OpenStore(GameProcess& game, std::int64_t& coins, const char* section = "Coins x25|") {
        const std::string lobby = WaitForLobbyPlaySkippingStories(game);
        coins = CounterOf(lobby, "Coins").value_or(-1);
        const std::string button = ButtonNumber(lobby, "Store");
        EXPECT_FALSE(button.empty()) << lobby;
        const auto opened = [section](const std::string& s) {
            return ShowsStoreWithRollingShop(s) && !ShowsStory(s) && RollingSection(s).rfind(section, 0) == 0;
        };
        for (int attempt = 0; attempt < 3; ++attempt) {
            game.Type(button);
            const std::string screen =
                WaitSkippingStories(game, "the store or its button covered", [&opened](const std::string& s) {
                    return opened(s) || Contains(s, "] Store is covered\n");
                });
            if (!Contains(screen, "] Store is covered\n")) {
                return screen;
            }
            game.WaitForScreenWithin(std::chrono::milliseconds(500), [](const std::string&) { return false; });
        }
        ADD_FAILURE() << "the store's button stayed covered";
        return {};
    }

    fs::path shipped_ = root_ / "shipped";
};

// The store's rolling section in its order: slot 1's current offer (reward and button), slot 2's (reward, badge,
// price), read from the store's lines without indentation.
std::string RollingSection(const std::string& screen) {
    std::istringstream lines(screen);
    std::string line;
    std::string text;
    bool in = false;
    static const std::regex number(R"(^\[\d+\] )");
    while (std::getline(lines, line)) {
        line.erase(0, line.find_first_not_of(' ') == std::string::npos ? line.size() : line.find_first_not_of(' '));
        if (line == "Pile of coins") {
            break;
        }
        in = in || line.rfind("Coins x25", 0) == 0 || line.rfind("Hammer x", 0) == 0;
        if (in) {
            text += std::regex_replace(line, number, "") + "|";
        }
    }
    return text;
}

constexpr const char* FromTheFreeOffer = "Coins x25|Free|Coins x2500|Popular|$9.99|";
constexpr const char* FromTheCoinOffer = "Hammer x2|Best value|300|Coins x2500|Popular|$9.99|";

std::vector<std::int32_t> SavedCurrentOffers(const Json::JsonValue& save) {
    const Json::JsonValue state = SavedFeatureState(save, "RollingShop");
    std::vector<std::int32_t> ids;
    if (state.is_object() && state.contains("c") && state["c"].contains("cao")) {
        for (const auto& id : state["c"]["cao"]) {
            ids.push_back(id.get<std::int32_t>());
        }
    }
    return ids;
}

TEST_F(RollingShopSessionTest, TheStoresFreeRollingOfferPaysOnceAndRollsOnlyItsSlot) {
    std::int64_t coins = 0;
    {
        auto game = LaunchOverTheCopy();
        const std::string store = OpenStore(*game, coins);
        ASSERT_GE(coins, 0) << store;
        EXPECT_EQ(RollingSection(store).rfind(FromTheFreeOffer, 0), 0u) << store;
        game->Type(ButtonNumber(store, "Free"));
        const std::string rolled = game->WaitForScreen("the slot rolled on", [coins](const std::string& s) {
            return RollingSection(s).rfind(FromTheCoinOffer, 0) == 0 && CounterOf(s, "Coins") == coins + 25;
        });
        EXPECT_FALSE(Contains(rolled, " is covered\n")) << rolled;
        EXPECT_EQ(game->Quit(), 0);
    }
    const Json::JsonValue save = ReadSave(SavePath());
    EXPECT_EQ(SavedBalances(save).coins, coins + 25);
    EXPECT_EQ(SavedCurrentOffers(save), (std::vector<std::int32_t>{2, 3})) << "slot 2 did not move";
    // The next start restores the slots as they were left.
    auto game = LaunchOverTheCopy();
    WaitForLobbyPlaySkippingStories(*game);
    EXPECT_EQ(game->Quit(), 0);
    const Json::JsonValue restarted = ReadSave(SavePath());
    EXPECT_EQ(SavedBalances(restarted).coins, coins + 25) << "paid once";
    EXPECT_EQ(SavedCurrentOffers(restarted), (std::vector<std::int32_t>{2, 3}));
}

constexpr const char* FromTheFreeOfferTheChestRolledOn = "Coins x25|Free|Hammer x1|50|";

// Bought through the store's stand-in, slot 2's chest pays its 2,500 coins once, is charged and confirmed once,
// reported once, and slot 2 (only it) rolls on to its next offer, as the save keeps it.
TEST_F(RollingShopSessionTest, TheStoresRollingMoneyOfferIsBoughtOnceAndRollsItsSlotOn) {
    WriteTheCopy(true);
    std::int64_t coins = 0;
    {
        auto game = LaunchOverTheCopy({"--billing", "buy"});
        const std::string store = OpenStore(*game, coins);
        ASSERT_GE(coins, 0) << store;
        EXPECT_EQ(RollingSection(store).rfind(FromTheFreeOffer, 0), 0u) << store;
        game->Type(ButtonNumber(store, "$9.99"));
        const std::string rolled = game->WaitForScreen("the chest's slot rolled on", [coins](const std::string& s) {
            return RollingSection(s).rfind(FromTheFreeOfferTheChestRolledOn, 0) == 0 &&
                   CounterOf(s, "Coins") == coins + 2500;
        });
        EXPECT_FALSE(Contains(rolled, " is covered\n")) << rolled;
        EXPECT_EQ(game->Quit(), 0);
    }
    const Json::JsonValue save = ReadSave(SavePath());
    EXPECT_EQ(SavedBalances(save).coins, coins + 2500);
    EXPECT_EQ(SavedCurrentOffers(save), (std::vector<std::int32_t>{1, 4})) << "slot 1 did not move";
    const StoreCharges charges = ReadStoreCharges(LedgerPath());
    ASSERT_EQ(charges.charged.size(), 1u);
    EXPECT_EQ(charges.open, 0) << "the charge was confirmed";
    EXPECT_EQ(SavedPaymentsOf(save, charges.charged[0]), 1) << save.dump();
    EXPECT_EQ(ChestsCollected(), 1u) << "the chest reported once";
}

// Charged, and the game ends at once: the save holds neither the chest's coins nor the roll, and the charge stays
// open. The next start delivers it: the shop grants the chest and rolls its slot on in one change of the player,
// saved before the store is answered, so the start after it finds the charge confirmed and grants nothing.
TEST_F(RollingShopSessionTest, AnInterruptedRollingMoneyOfferIsGrantedAndRolledOnOnceAtTheNextStart) {
    WriteTheCopy(true);
    std::int64_t coins = 0;
    {
        auto game = LaunchOverTheCopy({"--billing", "interrupt"});
        const std::string store = OpenStore(*game, coins);
        ASSERT_GE(coins, 0) << store;
        game->Type(ButtonNumber(store, "$9.99"));
        EXPECT_NE(game->WaitForExit(), 0) << "the game was killed in the purchase";
    }
    StoreCharges charges = ReadStoreCharges(LedgerPath());
    ASSERT_EQ(charges.charged.size(), 1u) << "the store charged before the kill";
    EXPECT_EQ(charges.open, 1);
    const Json::JsonValue killed = ReadSave(SavePath());
    EXPECT_EQ(SavedBalances(killed).coins, coins) << "nothing granted before the delivery";
    // Not rolled on: the slots as the campaign starts them (a state not yet written, or written so).
    const std::vector<std::int32_t> slots = SavedCurrentOffers(killed);
    EXPECT_TRUE(slots.empty() || slots == (std::vector<std::int32_t>{1, 3})) << killed.dump();
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "the start that delivers" : "the start after it");
        auto game = LaunchOverTheCopy();
        game->WaitForScreen("the farm with the chest's coins",
                            [coins](const std::string& s) { return CounterOf(s, "Coins") == coins + 2500; });
        EXPECT_EQ(game->Quit(), 0);
        const Json::JsonValue save = ReadSave(SavePath());
        EXPECT_EQ(SavedBalances(save).coins, coins + 2500);
        EXPECT_EQ(SavedCurrentOffers(save), (std::vector<std::int32_t>{1, 4})) << "rolled on once";
        EXPECT_EQ(SavedPaymentsOf(save, charges.charged[0]), 1) << save.dump();
    }
    charges = ReadStoreCharges(LedgerPath());
    EXPECT_EQ(charges.charged.size(), 1u);
    EXPECT_EQ(charges.open, 0) << "the charge was confirmed";
    EXPECT_EQ(ChestsCollected(), 1u) << "the chest reported once";
}

} // namespace
} // namespace Corvella::App::Testing

#endif
