// The booster offer played in the game's executable, in the terminal, over a copy of the shipped files whose in-level
// boosters campaign does not sell the hammer on the spot: on the second level both granted hammers are spent, then the hammer
// tapped with none left opens the three offers of the built-in campaign (coins, a video, the BoosterPromotion
// page's option); the coins buy one at once, the booster bar counts it and it reveals a cell.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "LevelSessions.h"
#include "MainRoadSteps.h"
#include "SessionScreens.h"
#include "ShippedConfiguration.h"
#include "ShippedLevels.h"

#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <sstream>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

constexpr const char* TapToSmash = "Tap a tile to smash it open.";

// The first hidden cell of the board, as "tap <row> <column>" (from 1).
std::string TapFirstHiddenCell(const std::string& board) {
    std::istringstream rows(board);
    std::string row;
    for (std::size_t r = 1; std::getline(rows, row); ++r) {
        for (std::size_t i = 0; i < row.size(); i += 2) {
            if (row[i] == '_') {
                return "tap " + std::to_string(r) + " " + std::to_string(i / 2 + 1);
            }
        }
    }
    return {};
}

class BoostersPurchasingSessionTest : public FarmSession {
protected:
    BoostersPurchasingSessionTest() : FarmSession("boosters_purchasing") {
        WriteShippedFolder(shipped_, [](const std::string& file, std::string& text) {
            if (file == "inGameBoosters.json") {
                // The hammer (booster type 0) stays in the level's bar but is not sold on the spot.
                Json::JsonValue config = Json::JsonValue::parse(text);
                for (auto& booster : config["c"][0]["bs"]) {
                    if (booster["bt"] == 0) {
                        booster["ibp"] = 0;
                    }
                }
                text = config.dump();
            }
            if (file == "advertisement.json") {
                // No gap between two videos, so that the video offer is there whenever the popup opens.
                Json::JsonValue ads = Json::JsonValue::parse(text);
                for (auto& budget : ads["generalCaps"]) {
                    budget["cd1"] = 0;
                    budget["cd2"] = 0;
                    budget["cd3"] = 0;
                }
                text = ads.dump();
            }
        });
    }

    // With `videos`, the ad SDK's stand-in fills its ads, so that the video offer shows.
    std::unique_ptr<GameProcess> LaunchOverTheCopy(bool videos = false) {
        if (videos) {
            return Launch({"--shipped", shipped_.string(), "--ads-fill", "house"});
        }
        return Launch({"--shipped", shipped_.string()});
    }

    // Spends one hammer on the first hidden cell; the screen once it has landed and `done` holds.
    std::string SpendHammer(GameProcess& game, const std::string& screen,
                            const std::function<bool(const std::string&)>& done) {
        const std::ptrdiff_t hidden = HiddenCells(BoardOf(screen));
        game.Type("Hammer");
        game.WaitForText(TapToSmash);
        game.Type(TapFirstHiddenCell(BoardOf(screen)));
        return game.WaitForScreen("the hammer spent", [&](const std::string& s) {
            return HiddenCells(BoardOf(s)) < hidden && !Contains(s, TapToSmash) && done(s);
        });
    }

    fs::path shipped_ = root_ / "shipped";
};

TEST_F(BoostersPurchasingSessionTest, AHammerTappedWithNoneLeftIsBoughtForCoinsInTheOffersAndUsed) {
    WinTheFirstLevel(*LaunchOverTheCopy(), *levels_);
    Json::JsonValue save = ReadSave(SavePath());
    ASSERT_TRUE(save.is_object());
    save["player"]["inventory"]["Coins"] = 1000;
    WriteSave(SavePath(), save);

    auto game = LaunchOverTheCopy(true);
    WaitForLobbyPlay(*game);
    PlayFromLobby(*game);
    std::string level = game->WaitForScreen("the second level with two hammers", [](const std::string& s) {
        return Contains(s, "Level 2\n") && Contains(s, "] Hammer 2\n") && !BoardOf(s).empty();
    });
    ASSERT_FALSE(level.empty());
    level = SpendHammer(*game, level, [](const std::string& s) { return Contains(s, "] Hammer 1\n"); });
    level = SpendHammer(*game, level, [](const std::string& s) {
        return !Contains(s, "] Hammer 1\n") && !Contains(s, "] Hammer 2\n");
    });
    ASSERT_FALSE(level.empty());
    EXPECT_EQ(CounterOf(level, "Coins"), 1000) << level;

    // None left: the campaign's three offers.
    game->Type("Hammer");
    const std::string offers = game->WaitForScreen("the three offers", [](const std::string& s) {
        return !ButtonNumber(s, "300 coins").empty() && !ButtonNumber(s, "Watch").empty() &&
               !ButtonNumber(s, "$0.99").empty() && Contains(s, "x3");
    });
    ASSERT_FALSE(offers.empty());
    EXPECT_FALSE(Contains(offers, TapToSmash)) << "no hammer is in use yet\n" << offers;

    // The coins buy one at once; the bar counts it.
    game->Type(ButtonNumber(offers, "300 coins"));
    level = game->WaitForScreen("the hammer bought", [](const std::string& s) {
        return Contains(s, "] Hammer 1\n") && CounterOf(s, "Coins") == 700 && ButtonNumber(s, "300 coins").empty();
    });
    ASSERT_FALSE(level.empty());

    const std::string board = BoardOf(level);
    level = SpendHammer(*game, level, [](const std::string& s) { return !Contains(s, "] Hammer 1\n"); });
    ASSERT_FALSE(level.empty());
    EXPECT_NE(BoardOf(level), board);
    EXPECT_EQ(CounterOf(level, "Coins"), 700) << "the hammer was paid once\n" << level;
    EXPECT_EQ(game->Quit(), 0);
}

} // namespace
} // namespace Corvella::App::Testing

#endif
