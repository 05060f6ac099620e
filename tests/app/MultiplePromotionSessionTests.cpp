// The multiple promotion played in a terminal: the second won level of a new player opens the built-in promotion
// with its time left and its window of three offers; the free offer's claim pays its coins once, turns its panel
// claimed and opens the next one, priced in coins while no video can show.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"
#include "ShippedLevels.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <string>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

// The built-in promotion, opened by completed levels and on the way back to the lobby (the shipped one waits for
// the level road's sessions to close it).
class MultiplePromotionSessionTest : public FarmSession {
protected:
    MultiplePromotionSessionTest() : FarmSession("promotion") {
        WriteShippedFolder(shipped_, [](const std::string& file, std::string& text) {
            if (file == "multiplePromotion.json") {
                Json::JsonValue config = Json::JsonValue::parse(text);
                config["Promotions"][0]["t"] = 2;
                config["Promotions"][0]["IsAutoBtlJump"] = true;
                text = config.dump();
            }
        });
    }

    fs::path shipped_ = root_ / "shipped";
};

constexpr const char* PromotionLayer = "+ MultiplePromotionPopup\n";

TEST_F(MultiplePromotionSessionTest, TheSecondWonLevelOpensThePromotionWhoseFreeOfferPaysOnce) {
    const auto words = levels_->Words(1);
    const auto secondWords = levels_->Words(2);
    ASSERT_FALSE(words.empty());
    ASSERT_FALSE(secondWords.empty());
    auto game = Launch({"--shipped", shipped_.string()});

    WaitForLobbyPlaySkippingStories(*game);
    PlayFromLobby(*game);
    PlayTheFirstLevel(*game, words);
    LeaveWonLevel(*game);
    const std::string won = WaitSkippingStories(*game, "the lobby after the first level", [](const std::string& s) {
        return Contains(s, "Level 2\n") && CounterOf(s, "Shovels") == 1 && !ShowsStory(s);
    });
    EXPECT_FALSE(Contains(won, PromotionLayer)) << "the first won level opens no promotion\n" << won;

    BuyTheFountainAndWinTheSecondLevel(*game, CounterOf(won, "Coins").value_or(0), secondWords);
    const std::string promotion = WaitSkippingStories(*game, "the promotion", [](const std::string& s) {
        return Contains(s, PromotionLayer) && Contains(s, "Ends in ") && Contains(s, "Free: 50 Coins\n") &&
               Contains(s, "] Claim");
    });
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
    EXPECT_EQ(game->Quit(), 0);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
