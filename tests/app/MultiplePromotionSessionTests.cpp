// The multiple promotion played in a terminal: the second won level of a new player opens the built-in promotion
// with its time left and its window of three offers; the free offer's claim pays its coins once, turns its panel
// claimed and opens the next one, priced in coins while no video can show; closed, it stays closed, and the farm's
// button reopens it. The paid offer runs the store's sheet and the product-purchased popup, and is granted once
// with its stage, also when the game is killed after the charge.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"
#include "ShippedLevels.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

constexpr const char* PromotionLayer = "+ MultiplePromotionPopup\n";
// The product-purchased popup's text.
constexpr const char* PurchasePresented = "Your purchase is in your inventory.";
// The reward popup of a purchase delivered at the start.
constexpr const char* DeliveryPresented = "Thank you for your purchase, enjoy!";
// The coins of the store option the paid offer sells (pp.json's "Promotion chest").
constexpr std::int64_t PaidOfferCoins = 2500;

// The number of the farm's "[n] Promotion <time left>" button; empty when it is not shown.
std::string PromotionButtonNumber(const std::string& screen) {
    std::istringstream lines(screen);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t close = line.find("] Promotion ");
        if (!line.empty() && line.front() == '[' && close != std::string::npos) {
            return line.substr(1, close - 1);
        }
    }
    return {};
}

// The built-in promotion, opened by completed levels and on the way back to the lobby, which these sessions meet
// (the others close it); over a copy of the shipped files, whose paid offer comes right after the free one when
// `paidSecond`.
class MultiplePromotionSessionTest : public FarmSession {
protected:
    explicit MultiplePromotionSessionTest(bool paidSecond = false) : FarmSession("promotion") {
        WriteShippedFolder(shipped_, [paidSecond](const std::string& file, std::string& text) {
            if (file == "multiplePromotion.json" && paidSecond) {
                Json::JsonValue config = Json::JsonValue::parse(text);
                Json::JsonValue& promotion = config["Promotions"][0];
                std::swap(promotion["Offers"][1], promotion["Offers"][2]);
                text = config.dump();
            }
        });
    }

    std::unique_ptr<GameProcess> LaunchOverTheCopy(std::vector<std::string> extra = {}) {
        extra.insert(extra.begin(), {"--shipped", shipped_.string()});
        auto game = Launch(extra);
        game->AnswerPromotion(false);
        return game;
    }

    // From a new player's start to the promotion the second won level opens; the screen showing it.
    std::string WinTwoLevelsToThePromotion(GameProcess& game) {
        const auto words = levels_->Words(1);
        const auto secondWords = levels_->Words(2);
        EXPECT_FALSE(words.empty() || secondWords.empty());
        WaitForLobbyPlaySkippingStories(game);
        PlayFromLobby(game);
        PlayTheFirstLevel(game, words);
        LeaveWonLevel(game);
        const std::string won = WaitSkippingStories(game, "the lobby after the first level", [](const std::string& s) {
            return Contains(s, "Level 2\n") && CounterOf(s, "Shovels") == 1 && !ShowsStory(s);
        });
        EXPECT_FALSE(Contains(won, PromotionLayer)) << "the first won level opens no promotion\n" << won;
        BuyTheFountainAndWinTheSecondLevel(game, CounterOf(won, "Coins").value_or(0), secondWords);
        return WaitSkippingStories(game, "the promotion", [](const std::string& s) {
            return Contains(s, PromotionLayer) && Contains(s, "Ends in ") && Contains(s, "Free: 50 Coins\n") &&
                   Contains(s, "] Claim");
        });
    }

    // Presses the farm's button once the lobby shows it uncovered (a purchase delivered at the start is presented
    // first: the product-purchased popup is answered, the delivery's reward closes by itself); the promotion it
    // opens, as `wanted` reads it. A press that met a popup still coming in is made again.
    static std::string OpenFromTheFarm(GameProcess& game, const std::function<bool(const std::string&)>& wanted) {
        const auto uncovered = [](const std::string& s) {
            return !PromotionButtonNumber(s).empty() && !Contains(s, PromotionLayer) && !ShowsStory(s) &&
                   !Contains(s, PurchasePresented) && !Contains(s, DeliveryPresented);
        };
        const auto opened = [&wanted](const std::string& s) { return Contains(s, PromotionLayer) && wanted(s); };
        for (int attempt = 0; attempt < 3; ++attempt) {
            const std::string lobby = game.WaitForScreen("the promotion's button", [&](const std::string& s) {
                return uncovered(s) || Contains(s, PurchasePresented) || opened(s);
            });
            if (opened(lobby)) {
                // An earlier press came through late.
                return lobby;
            }
            if (Contains(lobby, PurchasePresented)) {
                game.Type(ButtonNumber(lobby, "OK"));
                continue;
            }
            // The campaign runs for years: its time left is counted in whole years (how many depends on today).
            EXPECT_TRUE(std::regex_search(lobby, std::regex(R"(\] Promotion [1-9][0-9]*y\n)"))) << "its time left\n"
                                                                                                << lobby;
            game.Type(PromotionButtonNumber(lobby));
            const std::string promotion = game.WaitForScreenWithin(std::chrono::seconds(20), opened);
            if (!promotion.empty()) {
                return promotion;
            }
        }
        return game.WaitForScreen("the promotion from its button", opened);
    }

    Json::JsonValue SavedPromotion() const { return SavedFeatureState(ReadSave(SavePath()), "MultiplePromotion"); }

    fs::path shipped_ = root_ / "shipped";
};

TEST_F(MultiplePromotionSessionTest, TheSecondWonLevelOpensThePromotionWhoseFreeOfferPaysOnce) {
    auto game = LaunchOverTheCopy();
    const std::string promotion = WinTwoLevelsToThePromotion(*game);
    EXPECT_TRUE(Contains(promotion, "Hammer 3/3 locked")) << promotion;
    EXPECT_TRUE(Contains(promotion, "$4.99 locked")) << promotion;
    EXPECT_TRUE(Contains(promotion, "] Close")) << promotion;
    const std::int64_t coins = CounterOf(promotion, "Coins").value_or(0);

    game->Type("Claim");
    // The counter counts the coins up.
    const std::string claimed = game->WaitForScreen("the claimed free offer", [coins](const std::string& s) {
        return Contains(s, "Free: 50 Coins claimed") && Contains(s, "] 150") && CounterOf(s, "Coins") == coins + 50;
    });
    EXPECT_FALSE(Contains(claimed, "] Claim")) << "the free offer pays once\n" << claimed;
    EXPECT_TRUE(Contains(claimed, "Hammer 3/3\n")) << "the next offer opens\n" << claimed;

    // Closed, the promotion stays closed: the way back to the farm that brought it opens it no second time.
    game->Type("Close");
    const std::string lobby = WaitSkippingStories(*game, "the lobby after the promotion", [](const std::string& s) {
        return !Contains(s, PromotionLayer) && Contains(s, "Level 3\n") && !ShowsStory(s);
    });
    EXPECT_FALSE(Contains(lobby, PromotionLayer)) << lobby;
    const std::string again = game->WaitForScreenWithin(
        std::chrono::seconds(3), [](const std::string& s) { return Contains(s, PromotionLayer); });
    EXPECT_TRUE(again.empty()) << "the promotion opened again\n" << again;

    // The farm's button with the time left opens it again, as it was left.
    const std::string reopened = OpenFromTheFarm(
        *game, [](const std::string& s) { return Contains(s, "Free: 50 Coins claimed") && Contains(s, "] 150"); });
    EXPECT_FALSE(reopened.empty());
    EXPECT_EQ(game->Quit(), 0);
}

class MultiplePromotionPaidSessionTest : public MultiplePromotionSessionTest {
protected:
    MultiplePromotionPaidSessionTest() : MultiplePromotionSessionTest(true) {}

    // To the open paid panel; the coins then.
    std::int64_t ClaimTheFreeOffer(GameProcess& game) {
        const std::string promotion = WinTwoLevelsToThePromotion(game);
        const std::int64_t coins = CounterOf(promotion, "Coins").value_or(0);
        game.Type("Claim");
        const std::string paid = game.WaitForScreen("the paid offer open", [coins](const std::string& s) {
            return Contains(s, "Free: 50 Coins claimed") && !ButtonNumber(s, "$4.99").empty() &&
                   CounterOf(s, "Coins") == coins + 50;
        });
        return CounterOf(paid, "Coins").value_or(0);
    }
    void PressThePaidOffer(GameProcess& game) {
        const std::string paid = game.WaitForScreen(
            "the paid offer's button", [](const std::string& s) { return !ButtonNumber(s, "$4.99").empty(); });
        game.Type(ButtonNumber(paid, "$4.99"));
    }
    // The stage of the paid offer (id 3) as the saved feature state holds it: its stages claimed, or -1.
    std::int32_t SavedPaidStages() const {
        const Json::JsonValue state = SavedPromotion();
        if (!state.is_object() || !state.contains("o") || !state["o"].is_array()) {
            return -1;
        }
        for (const auto& entry : state["o"]) {
            if (entry.value("id", 0) == 3) {
                return entry.value("sc", 0);
            }
        }
        return -1;
    }
};

TEST_F(MultiplePromotionPaidSessionTest, ThePaidOfferRunsTheSheetAndIsGrantedWithItsStageOnce) {
    std::int64_t coins = 0;
    {
        auto game = LaunchOverTheCopy();
        coins = ClaimTheFreeOffer(*game);
        PressThePaidOffer(*game);
        const std::string sheet = game->WaitForText("+ StoreSheet\n");
        const std::string buy = ButtonNumber(sheet, "Buy");
        ASSERT_FALSE(buy.empty()) << sheet;
        game->Type(buy);
        const std::string thanks = game->WaitForText(PurchasePresented);
        game->Type(ButtonNumber(thanks, "OK"));
        const std::string claimed = game->WaitForScreen("the paid offer claimed", [coins](const std::string& s) {
            return Contains(s, PromotionLayer) && Contains(s, "$4.99 claimed") &&
                   CounterOf(s, "Coins") == coins + PaidOfferCoins;
        });
        EXPECT_TRUE(Contains(claimed, "Hammer 3/3\n")) << "the next offer opens\n" << claimed;
        EXPECT_EQ(game->Quit(), 0);
    }
    EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, coins + PaidOfferCoins);
    EXPECT_EQ(SavedPaidStages(), 1) << SavedPromotion().dump();

    auto again = LaunchOverTheCopy();
    const std::string reopened =
        OpenFromTheFarm(*again, [](const std::string& s) { return Contains(s, "$4.99 claimed"); });
    EXPECT_EQ(CounterOf(reopened, "Coins"), coins + PaidOfferCoins) << reopened;
    EXPECT_EQ(again->Quit(), 0);
}

// Charged, and the game ends at once: the next start delivers the purchase, grants its coins with the offer's stage
// once, and the panel shows claimed.
TEST_F(MultiplePromotionPaidSessionTest, AnInterruptedPurchaseIsGrantedOnceAtTheNextStart) {
    std::int64_t coins = 0;
    {
        auto game = LaunchOverTheCopy({"--billing", "interrupt"});
        coins = ClaimTheFreeOffer(*game);
        PressThePaidOffer(*game);
        EXPECT_NE(game->WaitForExit(), 0) << "the game was killed in the purchase";
    }
    EXPECT_EQ(SavedPaidStages(), -1) << "nothing granted before the delivery\n" << SavedPromotion().dump();
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "the start that delivers" : "the start after it");
        auto game = LaunchOverTheCopy();
        const std::string reopened = OpenFromTheFarm(*game, [](const std::string& s) {
            return Contains(s, "$4.99 claimed") && !Contains(s, PurchasePresented);
        });
        EXPECT_EQ(CounterOf(reopened, "Coins"), coins + PaidOfferCoins) << reopened;
        EXPECT_EQ(game->Quit(), 0);
        EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, coins + PaidOfferCoins);
        EXPECT_EQ(SavedPaidStages(), 1) << SavedPromotion().dump();
    }
}

} // namespace
} // namespace Corvella::App::Testing

#endif
