// The puzzle promotion played in a terminal, over a copy of the built-in configuration whose promotion is a puzzle:
// the second won level of a new player opens its picture with the time left, its pieces and the close button; the
// free piece, pressable once the popup takes input, pays its coins once and turns claimed, and the next piece opens,
// priced in coins while no video can show.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"
#include "ShippedLevels.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <string>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

constexpr const char* PuzzleLayer = "+ PuzzlePromotionPopup\n";

// The built-in promotion as a puzzle, opened by completed levels and on the way back to the lobby.
class PuzzlePromotionSessionTest : public FarmSession {
protected:
    PuzzlePromotionSessionTest() : FarmSession("puzzle_promotion") {
        WriteShippedFolder(shipped_, [](const std::string& file, std::string& text) {
            if (file == "multiplePromotion.json") {
                Json::JsonValue config = Json::JsonValue::parse(text);
                Json::JsonValue& promotion = config["Promotions"][0];
                promotion["Type"] = 1;
                text = config.dump();
            }
        });
    }

    fs::path shipped_ = root_ / "shipped";
};

TEST_F(PuzzlePromotionSessionTest, TheSecondWonLevelOpensThePuzzleWhoseFreePiecePaysOnceAndOpensTheNext) {
    auto game = Launch({"--shipped", shipped_.string()});
    game->AnswerPromotion(false);
    const auto words = levels_->Words(1);
    const auto secondWords = levels_->Words(2);
    ASSERT_FALSE(words.empty() || secondWords.empty());
    WaitForLobbyPlaySkippingStories(*game);
    PlayFromLobby(*game);
    PlayTheFirstLevel(*game, words);
    LeaveWonLevel(*game);
    const std::string won = WaitSkippingStories(*game, "the lobby after the first level", [](const std::string& s) {
        return Contains(s, "Level 2\n") && CounterOf(s, "Shovels") == 1 && !ShowsStory(s);
    });
    EXPECT_FALSE(Contains(won, PuzzleLayer)) << "the first won level opens no puzzle\n" << won;
    BuyTheFountainAndWinTheSecondLevel(*game, CounterOf(won, "Coins").value_or(0), secondWords);

    // Its free piece can be pressed once the popup takes input.
    const std::string puzzle = WaitSkippingStories(*game, "the puzzle", [](const std::string& s) {
        return Contains(s, PuzzleLayer) && Contains(s, "Ends in ") && Contains(s, "Free: 50 Coins\n") &&
               Contains(s, "] Claim") && Contains(s, "] Close\n");
    });
    EXPECT_TRUE(Contains(puzzle, "Hammer 3/3 locked")) << puzzle;
    EXPECT_TRUE(Contains(puzzle, "Puzzle Promotion")) << puzzle;
    const std::int64_t coins = CounterOf(puzzle, "Coins").value_or(0);

    // The piece takes no press while the popup's input is blocked (its first seconds): a press that met the block
    // is made again; the piece pays once however often it is pressed.
    const auto opened = [coins](const std::string& s) {
        return Contains(s, PuzzleLayer) && Contains(s, "Free: 50 Coins claimed") && Contains(s, "Hammer 3/3\n") &&
               Contains(s, "] 150") && CounterOf(s, "Coins") == coins + 50;
    };
    std::string next;
    for (int attempt = 0; attempt < 3 && next.empty(); ++attempt) {
        const std::string screen = game->WaitForScreen("the free piece's button", [&opened](const std::string& s) {
            return opened(s) || (Contains(s, PuzzleLayer) && Contains(s, "] Claim"));
        });
        if (opened(screen)) {
            next = screen;
            break;
        }
        game->Type("Claim");
        next = game->WaitForScreenWithin(std::chrono::seconds(15), opened);
    }
    ASSERT_FALSE(next.empty()) << "the next piece did not open";
    EXPECT_FALSE(Contains(next, "] Claim")) << "the free piece pays once\n" << next;

    // The close button takes input again two seconds after the claim's presentation began.
    game->WaitForScreen("the close button enabled",
                        [](const std::string& s) { return Contains(s, PuzzleLayer) && Contains(s, "] Close\n"); });
    game->Type("Close");
    const std::string lobby = WaitSkippingStories(*game, "the lobby after the puzzle", [](const std::string& s) {
        return !Contains(s, PuzzleLayer) && Contains(s, "Level 3\n") && !ShowsStory(s);
    });
    EXPECT_EQ(CounterOf(lobby, "Coins"), coins + 50) << lobby;
    EXPECT_EQ(game->Quit(), 0);
    EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, coins + 50);
    const Json::JsonValue state = SavedFeatureState(ReadSave(SavePath()), "MultiplePromotion");
    EXPECT_EQ(state, Json::JsonValue::parse(R"({"pid":1,"o":[{"id":1,"sc":1,"c":true}]})")) << state.dump();
}

} // namespace
} // namespace Corvella::App::Testing

#endif
