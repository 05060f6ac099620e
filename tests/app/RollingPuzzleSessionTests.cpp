// The rolling puzzle played in a terminal, over a copy of the shipped files with its screens switched on
// ("rolling_puzzle_screens"; the campaign as shipped: opened at a start once the player has won two levels, an
// hour between two openings). A new player's first start opens nothing; a start with two levels won opens the
// popup with the chain from its first step: the free coins, the hammers for coins (no video can show) and the
// money step locked behind them. Each step taken pays once and rolls the row, the farm's "Rolling puzzle" button
// marked exactly while the current step is free; the money step goes through the store's stand-in, is paid once
// and takes the chain back to its first step. A money step whose purchase was
// killed after the charge is granted and taken once at the next start. The popup closed, the farm's button (clear of
// the farm's location buttons) opens it again at the current step; in a window the popup shows its row with only the
// first step's button open.

#include "BillingLedger.h"
#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "LevelSessions.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"
#include "ShippedLevels.h"

#include "ScreenshotPicture.h"

#include "platform/window/WindowTestSupport.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <utility>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

constexpr const char* RollingPuzzleLayer = "+ RollingPuzzlePopup\n";
// The shipped chain as the popup's row reads it (each item's reward, its button, "Locked" while locked), from its
// first, second and third step.
constexpr const char* RollingFromTheFreeStep =
    "Coins x50|Free|Hammer x2|200|Locked|Coins x3000, Fireworks x3|$2.99|Locked|";
constexpr const char* RollingFromTheCoinStep =
    "Hammer x2|200|Coins x3000, Fireworks x3|$2.99|Locked|Coins x50|Free|Locked|";
constexpr const char* RollingFromTheMoneyStep =
    "Coins x3000, Fireworks x3|$2.99|Coins x50|Free|Locked|Hammer x2|200|Locked|";
constexpr std::int64_t RollingStartCoins = 1000;

// The popup's own lines (its layer's, not those of the layers over it), without the buttons' numbers and without
// the time left (or only the time left, with `timeLeft`), joined by "|": "Rolling puzzle|Coins x50|Free|...|Close|".
// Empty without the popup.
std::string RollingPopupText(const std::string& screen, bool timeLeft = false) {
    const std::size_t at = screen.find(RollingPuzzleLayer);
    if (at == std::string::npos) {
        return {};
    }
    std::istringstream lines(screen.substr(at + std::string(RollingPuzzleLayer).size()));
    static const std::regex number(R"(^\[\d+\] )");
    std::string text;
    std::string line;
    int index = 0;
    while (std::getline(lines, line)) {
        if (line.rfind("  ", 0) != 0 || line.rfind("   ", 0) == 0) {
            if (line.rfind("   ", 0) == 0) {
                continue;
            }
            break;
        }
        line = line.substr(2);
        if (line.rfind("+ ", 0) == 0) {
            continue;
        }
        // The second line is the time left.
        if ((index++ == 1) == timeLeft) {
            text += std::regex_replace(line, number, "") + "|";
        }
    }
    return text;
}

// The popup at rest with its row as `row` reads (every button back).
bool ShowsRollingRow(const std::string& screen, const char* row) {
    const std::string text = RollingPopupText(screen);
    return Contains(text, row) && !Contains(text, "(disabled)");
}

// The farm's "[n] Rolling puzzle <time left>" button, with " !" at its end while the current step is free: its
// number and whether it has the mark; an empty number when it is not shown.
std::pair<std::string, bool> RollingLobbyButton(const std::string& screen) {
    std::istringstream lines(screen);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t close = line.find("] Rolling puzzle ");
        if (!line.empty() && line.front() == '[' && close != std::string::npos) {
            return {line.substr(1, close - 1), line.size() >= 2 && line.compare(line.size() - 2, 2, " !") == 0};
        }
    }
    return {};
}

std::int64_t RollingSavedSku(const Json::JsonValue& save, const char* sku) {
    const Json::JsonValue& inventory = save["player"]["inventory"];
    return inventory.is_object() ? inventory.value(sku, std::int64_t{0}) : 0;
}

class RollingPuzzleSessionTest : public FarmSession {
protected:
    RollingPuzzleSessionTest() : FarmSession("rolling") {
        WriteShippedFolder(shipped_, [](const std::string& file, std::string& text) {
            if (file != "gc.json") {
                return;
            }
            const std::string values = "\"values\": [";
            const std::size_t at = text.find(values);
            ASSERT_NE(at, std::string::npos);
            text.insert(at + values.size(), "\n    \"rolling_puzzle_screens\", \"true\",");
        });
    }

    std::unique_ptr<GameProcess> LaunchOverTheCopy(std::vector<std::string> extra = {}) {
        extra.insert(extra.begin(), {"--shipped", shipped_.string()});
        auto game = Launch(extra);
        // The session meets the popup itself.
        game->AnswerRollingPuzzle(false);
        return game;
    }

    // A new player's start opens no popup; then the save is a player's who has won two levels, with coins for the
    // coin step.
    void WinTwoLevelsWithCoins() {
        WinTheFirstLevel(*LaunchOverTheCopy(), *levels_);
        EXPECT_FALSE(Contains(LogText(), "rolling_puzzle_popup")) << "no opening before the second level";
        Json::JsonValue save = ReadSave(SavePath());
        ASSERT_TRUE(save.is_object());
        save["player"]["vars"]["level"] = "2";
        // The tasks tutorial that would dim the farm is not this test's road.
        save["player"]["tutorials"].push_back("Tasks");
        save["player"]["inventory"]["Coins"] = RollingStartCoins;
        WriteSave(SavePath(), save);
    }

    // The popup opened at a start waits for the story running then (the farm's story), never covering it.
    std::string WaitForThePopup(GameProcess& game, const char* row) {
        const std::string popup = WaitSkippingStories(game, "the rolling puzzle popup",
                                                      [row](const std::string& s) { return ShowsRollingRow(s, row); });
        EXPECT_FALSE(ShowsStory(popup)) << "the popup over a story\n" << popup;
        return popup;
    }

    // Presses the first item's button and waits for the row rolled to `next` with `coins` on the counter.
    std::string Take(GameProcess& game, const std::string& screen, const std::string& button, const char* next,
                     std::int64_t coins) {
        const std::string number = ButtonNumber(screen, button);
        EXPECT_FALSE(number.empty()) << button << "\n" << screen;
        game.Type(number);
        return game.WaitForScreen("the row rolled after the take", [next, coins](const std::string& s) {
            return ShowsRollingRow(s, next) && CounterOf(s, "Coins") == coins;
        });
    }

    // The id of the current step in the saved campaign (`fao`), or -1.
    std::int32_t SavedCurrentStep() const {
        const Json::JsonValue state = SavedFeatureState(ReadSave(SavePath()), "RollingPuzzle");
        return state.is_object() && state.contains("c") ? state["c"].value("fao", -1) : -1;
    }

    fs::path LedgerPath() const { return root_ / "data" / "billing_ledger.json"; }
    std::vector<Json::JsonValue> StepsCollected(std::int32_t step) const {
        std::vector<Json::JsonValue> found;
        for (const auto& record :
             EventLogRecordsNamed(root_ / "data" / "AnalyticsV2", "rolling_puzzle_step_collected")) {
            if (record.dump().find("\"step\":" + std::to_string(step)) != std::string::npos) {
                found.push_back(record);
            }
        }
        return found;
    }

    fs::path shipped_ = root_ / "shipped";
};

TEST_F(RollingPuzzleSessionTest, EachStepIsPaidOnceAndTheMoneyStepGoesThroughTheStoreOnce) {
    WinTwoLevelsWithCoins();
    const std::int64_t hammers = RollingSavedSku(ReadSave(SavePath()), "Hammer");
    const std::int64_t fireworks = RollingSavedSku(ReadSave(SavePath()), "Fireworks");
    auto game = LaunchOverTheCopy({"--billing", "buy"});
    // The farm's button under the popup marks the free step.
    const std::string popup =
        WaitSkippingStories(*game, "the rolling puzzle popup over the farm's button", [](const std::string& s) {
            return ShowsRollingRow(s, RollingFromTheFreeStep) && RollingLobbyButton(s).second;
        });
    EXPECT_FALSE(ShowsStory(popup)) << "the popup over a story\n" << popup;
    EXPECT_EQ(RollingPopupText(popup).rfind("Rolling puzzle|", 0), 0u) << popup;
    // The day's campaign just started: the game's short timer of the time left (a whole day reads "1d").
    EXPECT_TRUE(RollingPopupText(popup, true) == "23h 59m|" || RollingPopupText(popup, true) == "1d|") << popup;
    EXPECT_TRUE(Contains(RollingPopupText(popup), "|Close|")) << popup;
    EXPECT_EQ(CounterOf(popup, "Coins"), RollingStartCoins) << popup;
    const std::string coinStep = Take(*game, popup, "Free", RollingFromTheCoinStep, RollingStartCoins + 50);
    // Over the coin step the farm's button loses its mark.
    game->WaitForScreen("the farm's button without its mark", [](const std::string& s) {
        return ShowsRollingRow(s, RollingFromTheCoinStep) && !RollingLobbyButton(s).first.empty() &&
               !RollingLobbyButton(s).second;
    });
    const std::string moneyStep = Take(*game, coinStep, "200", RollingFromTheMoneyStep, RollingStartCoins + 50 - 200);
    Take(*game, moneyStep, "$2.99", RollingFromTheFreeStep, RollingStartCoins + 50 - 200 + 3000);
    game->WaitForScreen("the farm's button marked again", [](const std::string& s) {
        return ShowsRollingRow(s, RollingFromTheFreeStep) && RollingLobbyButton(s).second;
    });
    EXPECT_EQ(game->Quit(), 0);

    const Json::JsonValue save = ReadSave(SavePath());
    EXPECT_EQ(SavedBalances(save).coins, RollingStartCoins + 50 - 200 + 3000);
    EXPECT_EQ(RollingSavedSku(save, "Hammer"), hammers + 2);
    EXPECT_EQ(RollingSavedSku(save, "Fireworks"), fireworks + 3);
    EXPECT_EQ(SavedCurrentStep(), 1) << "the last step taken: the chain starts again";
    const StoreCharges charges = ReadStoreCharges(LedgerPath());
    ASSERT_EQ(charges.charged.size(), 1u);
    EXPECT_EQ(charges.open, 0) << "the charge was confirmed";
    EXPECT_EQ(SavedPaymentsOf(save, charges.charged[0]), 1) << save.dump();
    EXPECT_EQ(StepsCollected(3).size(), 1u) << "the money step reported once";
}

// Charged, and the game ends at once: the save holds neither the step's coins nor its take, and the charge stays
// open. The next start delivers it: the feature grants the step and takes it in one change of the player, which the
// purchase manager saves before it answers the store, so the start after it finds the charge confirmed and grants
// nothing.
TEST_F(RollingPuzzleSessionTest, AnInterruptedMoneyStepIsGrantedAndTakenOnceAtTheNextStart) {
    WinTwoLevelsWithCoins();
    constexpr std::int64_t before = RollingStartCoins + 50 - 200;
    {
        auto game = LaunchOverTheCopy({"--billing", "interrupt"});
        const std::string popup = WaitForThePopup(*game, RollingFromTheFreeStep);
        const std::string coinStep = Take(*game, popup, "Free", RollingFromTheCoinStep, RollingStartCoins + 50);
        const std::string moneyStep = Take(*game, coinStep, "200", RollingFromTheMoneyStep, before);
        game->Type(ButtonNumber(moneyStep, "$2.99"));
        EXPECT_NE(game->WaitForExit(), 0) << "the game was killed in the purchase";
    }
    StoreCharges charges = ReadStoreCharges(LedgerPath());
    ASSERT_EQ(charges.charged.size(), 1u) << "the store charged before the kill";
    EXPECT_EQ(charges.open, 1);
    EXPECT_EQ(SavedBalances(ReadSave(SavePath())).coins, before) << "nothing granted before the delivery";
    EXPECT_EQ(SavedCurrentStep(), 3);
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "the start that delivers" : "the start after it");
        auto game = LaunchOverTheCopy();
        game->WaitForScreen("the farm with the step's coins",
                            [](const std::string& s) { return CounterOf(s, "Coins") == before + 3000; });
        EXPECT_EQ(game->Quit(), 0);
        const Json::JsonValue save = ReadSave(SavePath());
        EXPECT_EQ(SavedBalances(save).coins, before + 3000);
        EXPECT_EQ(SavedCurrentStep(), 1) << "the money step taken: the chain starts again";
        EXPECT_EQ(SavedPaymentsOf(save, charges.charged[0]), 1) << save.dump();
    }
    charges = ReadStoreCharges(LedgerPath());
    EXPECT_EQ(charges.charged.size(), 1u);
    EXPECT_EQ(charges.open, 0) << "the charge was confirmed";
    EXPECT_EQ(StepsCollected(3).size(), 1u) << "the money step reported once";
}

// The start's popup closed, the farm's "Rolling puzzle" button opens it again, at the step the player left it.
TEST_F(RollingPuzzleSessionTest, TheFarmsButtonOpensThePopupAgainAtTheCurrentStep) {
    WinTwoLevelsWithCoins();
    auto game = LaunchOverTheCopy();
    const std::string popup = WaitForThePopup(*game, RollingFromTheFreeStep);
    const std::string coinStep = Take(*game, popup, "Free", RollingFromTheCoinStep, RollingStartCoins + 50);
    game->Type(ButtonNumber(coinStep, "Close"));
    const std::string farm =
        game->WaitForScreen("the farm with its button, the popup closed", [](const std::string& s) {
            return !Contains(s, RollingPuzzleLayer) && !RollingLobbyButton(s).first.empty();
        });
    EXPECT_FALSE(RollingLobbyButton(farm).second) << "no mark over the coin step\n" << farm;
    game->Type(RollingLobbyButton(farm).first);
    const std::string again = WaitForThePopup(*game, RollingFromTheCoinStep);
    EXPECT_FALSE(Contains(again, " is covered\n")) << again;
    EXPECT_EQ(game->Quit(), 0);
    EXPECT_EQ(SavedCurrentStep(), 2);
}

class RollingPuzzleWindowSession : public RollingPuzzleSessionTest {};

// The popup drawn in a window over the farm: its cream window with the row's three items, and one green buy button
// in full, the first step's; the two locked steps' buttons lie under their grey lockers.
TEST_F(RollingPuzzleWindowSession, ThePopupShowsItsRowWithOnlyTheFirstStepOpen) {
    Engine::Window::Testing::XvfbDisplay display;
    if (!display.Ready()) {
        GTEST_SKIP() << display.Error();
    }
    WinTwoLevelsWithCoins();
    const fs::path shot = root_ / "rolling_puzzle_popup.png";
    {
        auto game = LaunchOverTheCopy({"--window", "--input", "--screenshot", shot.string()});
        ASSERT_FALSE(WaitForThePopup(*game, RollingFromTheFreeStep).empty());
        EXPECT_EQ(game->EndInput(), 0) << game->Output();
    }
    Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << IMG_GetError();
    // Window (250, 230, 191), items (255, 247, 230), buy button (77, 173, 84): a 1000 by 1150 window holding three
    // 300 by 640 items, each with a 240 by 90 button, in canvas units of about a pixel each.
    EXPECT_GT(picture.Count(Rgb{250, 230, 191}, 12), 300'000) << "the popup's window";
    EXPECT_GT(picture.Count(Rgb{255, 247, 230}, 8), 3 * 120'000) << "three items";
    const auto green = picture.Count(Rgb{77, 173, 84}, 12);
    EXPECT_GT(green, 14'000) << "the open step's button";
    EXPECT_LT(green, 32'000) << "one button only: the locked steps' lie under their lockers";
}

} // namespace
} // namespace Corvella::App::Testing

#endif
